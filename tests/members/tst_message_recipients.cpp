/*
 * Checks how selected members become lines of a message recipient list. recipientLine() puts the
 * name into a fixed column and appends the mobile number, or returns an empty string when the
 * number does not start with "01". collectRecipients() asks a callback for one row after another,
 * keeps the usable lines with their member keys, and stops at kMaxRecipients.
 */
#include "members/message_recipients.h"

#include "common/byte_text.h"

#include <QtTest>

using namespace members;

class TestMessageRecipients : public QObject {
    Q_OBJECT
private slots:
    void line_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("expected");
        // The name column is 11 bytes wide, at most ten of name and the rest blanks: three
        // syllables take 6 bytes, so five blanks follow.
        QTest::newRow("three syllables") << QStringLiteral("홍길동") << QStringLiteral("010-1234-5678")
                                         << QStringLiteral("홍길동     010-1234-5678");
        QTest::newRow("six syllables keep five") << QStringLiteral("가나다라마바") << QStringLiteral("0101")
                                                 << QStringLiteral("가나다라마 0101");
        QTest::newRow("eleven letters") << QStringLiteral("abcdefghijk") << QStringLiteral("011")
                                        << QStringLiteral("abcdefghij 011");
        // One letter and four syllables make 9 bytes. The fifth syllable would reach 11 and is
        // left out whole, so two blanks fill the column.
        QTest::newRow("letter and five syllables") << QStringLiteral("a가나다라마") << QStringLiteral("01-")
                                                   << QStringLiteral("a가나다라  01-");
        QTest::newRow("empty name") << QString() << QStringLiteral("010") << QStringLiteral("           010");
        QTest::newRow("landline") << QStringLiteral("홍") << QStringLiteral("02-123") << QString();
        // The number is not trimmed first, so a leading blank is enough to leave the member out.
        QTest::newRow("leading blank") << QStringLiteral("홍") << QStringLiteral(" 010") << QString();
        QTest::newRow("no number") << QStringLiteral("홍") << QString() << QString();
        QTest::newRow("one digit") << QStringLiteral("홍") << QStringLiteral("0") << QString();
    }
    void line()
    {
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, expected);
        const QString l = recipientLine({name, mobile});
        QCOMPARE(l, expected);
        // LenH() counts bytes, so the numbers line up whatever mix of letters and Hangul the name
        // has. A refused number has no line to measure.
        if (!l.isEmpty())
            QCOMPARE(LenH(l), 11 + LenH(mobile));
    }

    void selectionOrder()
    {
        const QList<MemberContact> rows{{QStringLiteral("가"), QStringLiteral("010"), 11},
                                        {QStringLiteral("나"), QStringLiteral("02"), 12},
                                        {QStringLiteral("다"), QStringLiteral("01-9"), 13},
                                        {QStringLiteral("라"), QString(), 14}};
        const Recipients r = collectRecipients(int(rows.size()), [&](int i) { return rows[i]; });
        QCOMPARE(r.lines.size(), 2);
        QVERIFY(r.lines[0].startsWith(QStringLiteral("가")));
        QVERIFY(r.lines[1].startsWith(QStringLiteral("다")));
        // Each line keeps its member, so a click on it can show that member.
        QCOMPARE(r.memberKeys, QList<qint64>({11, 13}));
        QVERIFY(!r.limitReached);
    }

    void limit_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("readRows");
        QTest::addColumn<bool>("limit");
        QTest::newRow("4999") << 4999 << 4999 << false;
        // The limit is reported as soon as 5000 lines are reached, even when nobody is left over.
        QTest::newRow("exactly 5000") << 5000 << 5000 << true;
        QTest::newRow("6000 stops reading") << 6000 << 5000 << true;
    }
    void limit()
    {
        QFETCH(int, selected);
        QFETCH(int, readRows);
        QFETCH(bool, limit);
        int read = 0;
        // Counting the calls shows that reading itself stops at the limit, rather than the list
        // being cut afterwards. All contacts here have a usable number, so rows read and lines
        // kept are equal.
        const Recipients r = collectRecipients(selected, [&](int) {
            ++read;
            return MemberContact{QStringLiteral("회원"), QStringLiteral("010-0000-0000")};
        });
        QCOMPARE(read, readRows);
        QCOMPARE(int(r.lines.size()), std::min(selected, kMaxRecipients));
        QCOMPARE(r.limitReached, limit);
        QCOMPARE(maxRecipientsMessage(), QStringLiteral("최대 5000명까지 보낼 수 있습니다"));
    }
};

QTEST_GUILESS_MAIN(TestMessageRecipients)
#include "tst_message_recipients.moc"
