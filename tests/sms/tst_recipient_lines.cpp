// The recipient list's lines: which number fields are sent to and why the others are not, the closing message's
// list of them, repeated numbers left out (the first line kept, its member key with it) and the numbers a user may
// add by hand.
#include "sms/recipient_lines.h"

#include <QtTest>

using namespace smsrecipients;

class TestRecipientLines : public QObject {
    Q_OBJECT
private slots:
    void duplicates()
    {
        const QStringList lines{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432"),
                                QStringLiteral("홍길순     01012345678"), QStringLiteral("이영희     010 9876 5432"),
                                QStringLiteral("박민수     0101111222")};
        const Filled f = withoutDuplicates(lines, {1, 2, 3, 4, 5});
        QCOMPARE(f.dropped, 2);
        QCOMPARE(f.lines.size(), 3);
        QCOMPARE(f.lines[0].text, lines[0]);
        QCOMPARE(f.lines[0].memberKey, 1);
        QCOMPARE(f.lines[1].memberKey, 2);
        QCOMPARE(f.lines[2].memberKey, 5);
        QCOMPARE(droppedText(2), QStringLiteral("중복된 번호 2건 제외"));
        QCOMPARE(droppedText(0), QString());
        // Keys missing for some lines count as lines without a member.
        const Filled noKeys = withoutDuplicates(lines.mid(0, 2), {});
        QCOMPARE(noKeys.lines[1].memberKey, 0);
    }

    // A number goes only when the whole field is one: blanks, hyphens and dots aside, +82 for the leading 0, then
    // 10 or 11 digits from 01. A letter, an extension or a wrong length is a fault, never a shorter number.
    void mobileNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        const int none = int(NumberFault::None);
        QTest::newRow("dashes") << "010-1234-5678" << "01012345678" << none << QString();
        QTest::newRow("digits only") << "01012345678" << "01012345678" << none << QString();
        QTest::newRow("+82 and a blank") << "+82 10-1234-5678" << "01012345678" << none << QString();
        QTest::newRow("dots") << "010.1234.5678" << "01012345678" << none << QString();
        QTest::newRow("ten digits from 011") << " 011-123-4567 " << "0111234567" << none << QString();
        QTest::newRow("letter O for zero") << "010-1234-000O" << "0101234000" << int(NumberFault::NotDigits)
                                           << "숫자 아닌 글자";
        QTest::newRow("9 digits") << "010-123-456" << "010123456" << int(NumberFault::Length) << "9자리";
        QTest::newRow("12 digits") << "010-1234-56789" << "010123456789" << int(NumberFault::Length) << "12자리";
        QTest::newRow("an extension") << "010-1234-5678 내선12" << "0101234567812" << int(NumberFault::NotDigits)
                                      << "숫자 아닌 글자";
        QTest::newRow("not 01") << "02-123-4567" << "021234567" << int(NumberFault::NotMobile) << "01로 시작하지 않음";
        QTest::newRow("+82 then 0") << "+82 010-1234-5678" << "001012345678" << int(NumberFault::NotMobile)
                                    << "01로 시작하지 않음";
        QTest::newRow("a plus elsewhere") << "010+1234+5678" << "01012345678" << int(NumberFault::NotDigits)
                                          << "숫자 아닌 글자";
        QTest::newRow("empty") << "" << "" << int(NumberFault::Empty) << "번호 없음";
        QTest::newRow("blanks") << "   " << "" << int(NumberFault::Empty) << "번호 없음";
    }
    void mobileNumbers()
    {
        QFETCH(QString, field);
        const MobileNumber n = mobileNumber(field);
        QTEST(n.digits, "digits");
        QTEST(int(n.fault), "fault");
        QTEST(faultText(n), "reason");
        QCOMPARE(n.ok(), n.fault == NumberFault::None);
        // The field is everything after the name column, an extension included.
        QCOMPARE(numberField(QStringLiteral("홍길동     ") + field), field);
    }

    // The lines not sent, named with their number and reason; past the count shown, "외 N건".
    void unsentList()
    {
        QCOMPARE(unsentText({}), QString());
        const QList<Unsent> two{{QStringLiteral("홍길동"), QStringLiteral("010-1234-000O"), QStringLiteral("숫자 아닌 글자")},
                                {QStringLiteral("김철수"), QString(), QStringLiteral("번호 없음")}};
        QCOMPARE(unsentText(two),
                 QStringLiteral("번호 오류 2건:\r\n홍길동 010-1234-000O (숫자 아닌 글자)\r\n김철수 (번호 없음)"));
        QList<Unsent> many;
        for (int i = 1; i <= 25; ++i)
            many << Unsent{QStringLiteral("회원%1").arg(i), QStringLiteral("010-%1").arg(i), QStringLiteral("8자리")};
        const QString text = unsentText(many, 20);
        QVERIFY(text.startsWith(QStringLiteral("번호 오류 25건:\r\n회원1 010-1 (8자리)\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\n회원20 010-20 (8자리)\r\n외 5건")));
        QVERIFY(!text.contains(QStringLiteral("회원21")));
        QVERIFY(text.endsWith(QStringLiteral("외 5건")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 21);
    }

    // A wrong number whose digits equal a good one's is not that number: the good line stays in the list.
    void wrongNumberDropsNoGoodOne()
    {
        const QStringList lines{QStringLiteral("가짜       010-1234-000O"), QStringLiteral("진짜       010-1234-000"),
                                QStringLiteral("국제       +82 10-2222-3333"), QStringLiteral("같은       01022223333")};
        const Filled f = withoutDuplicates(lines, {1, 2, 3, 4});
        QCOMPARE(f.dropped, 1);   // only the same good number written two ways
        QCOMPARE(f.lines.size(), 3);
        QCOMPARE(f.lines[1].memberKey, 2);
        QCOMPARE(f.lines[2].memberKey, 3);
    }

    void handNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QString wrong = QStringLiteral("추가할 휴대폰 번호를 바르게 입력해 주세요.");
        QTest::newRow("empty") << QString() << QStringLiteral("추가할 휴대폰 번호를 입력해 주세요.");
        QTest::newRow("010 with dashes") << QStringLiteral("010-2222-3333") << QString();
        QTest::newRow("070") << QStringLiteral("07012345678") << QString();
        QTest::newRow("0101") << QStringLiteral("0101") << QString();
        QTest::newRow("02 and non-zero") << QStringLiteral("0212345678") << wrong;
        QTest::newRow("six digits from 011") << QStringLiteral("011234") << wrong;
        QTest::newRow("already listed") << QStringLiteral("010 1234 5678") << QStringLiteral("이미 목록에 있는 번호입니다.");
    }
    void handNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        const QStringList listed{QStringLiteral("홍길동     010-1234-5678")};
        QCOMPARE(handNumberRefusal(typed, listed).value_or(QString()), refusal);
        QCOMPARE(handLine(typed), QStringLiteral("추가       ") + typed);
    }

    void caption()
    {
        QCOMPARE(countCaption(3), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(3건)"));
    }
};

QTEST_GUILESS_MAIN(TestRecipientLines)
#include "tst_recipient_lines.moc"
