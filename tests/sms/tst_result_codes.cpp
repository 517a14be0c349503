// The reason the send results show for a carrier's result code.
#include "sms/result_codes.h"

#include <QtTest>

// Turns a carrier's result code into the reason text shown for it, one code per row of
// reason_data. An empty code and the two delivered codes give an empty text, a listed code gives
// its reason, and a code without an entry gives 기타오류 with that code in brackets.
class TestResultCodes : public QObject {
    Q_OBJECT
private slots:
    void reason_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no result yet") << "" << "";
        QTest::newRow("delivered 4100") << "4100" << "";
        QTest::newRow("delivered 6600") << "6600" << "";
        QTest::newRow("first of 44xx") << "4400" << "음영지역";
        QTest::newRow("4410") << "4410" << "잘못된 번호";
        QTest::newRow("6606, the same reason") << "6606" << "잘못된 번호";
        QTest::newRow("4421") << "4421" << "타임아웃";
        QTest::newRow("6601, the same reason") << "6601" << "타임아웃";
        QTest::newRow("last of 44xx") << "4443" << "KISA 스팸 차단";
        QTest::newRow("6670") << "6670" << "첨부파일 사이즈 초과(60KB)";
        QTest::newRow("9022") << "9022" << "데이터 형식오류(특수문자·공백)";
        QTest::newRow("9070") << "9070" << "선불 잔액부족";
        QTest::newRow("last of the table") << "9215" << "잘못된 식별코드";
        // 4429 lies between the first and last 44xx codes tested but has no entry. The lookup must
        // match exactly, not take a neighbouring entry.
        QTest::newRow("between entries 4429") << "4429" << "기타오류(4429)";
        QTest::newRow("between entries 9021") << "9021" << "기타오류(9021)";
        // The code is matched as text, neither trimmed nor read as a number. Read as numbers,
        // "04410" and "4410.0" would both be 4410 and wrongly give its reason.
        QTest::newRow("a leading blank is kept") << " 4401" << "기타오류( 4401)";
        QTest::newRow("a leading zero is not 4410") << "04410" << "기타오류(04410)";
        QTest::newRow("a decimal part is not 4410") << "4410.0" << "기타오류(4410.0)";
        QTest::newRow("not a number") << "OK" << "기타오류(OK)";
    }
    void reason()
    {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        QCOMPARE(sms::resultReason(code), reason);
    }
};

QTEST_APPLESS_MAIN(TestResultCodes)
#include "tst_result_codes.moc"
