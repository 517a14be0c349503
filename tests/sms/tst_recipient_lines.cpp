// The recipient list's lines: repeated numbers left out (the first line kept, its member key with it) and the
// numbers a user may add by hand.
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
