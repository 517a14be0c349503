// The live slips' memo, month and quarter items drawn from values: the member's memos a line every 5 mm up to the
// end marker, the month box's text and the quarter.
#include "giro/live_notices.h"

#include "support/live_items.h"

#include <QtTest>

using namespace giro;

namespace {

constexpr double kX = 20;
constexpr double kY = 30;

struct Setup {
    QVariant memo1;
    QVariant memo2;
    int year = 2025;
    int month = 5;
    QString monthText = QStringLiteral("5 월분");
    QString size = QStringLiteral("10");
    double y = kY;
    GiroOptions options;
};

using Drawn = fixture::DrawnItem;

Drawn draw(ItemFamily family, const QString &content, const Setup &s)
{
    GiroRow row;
    row.content = content;
    row.size = s.size;
    LiveMember member;
    member.codeman = 7;
    if (s.memo1.isValid())
        member.named[QStringLiteral("메모1")] = s.memo1;
    if (s.memo2.isValid())
        member.named[QStringLiteral("메모2")] = s.memo2;
    LiveRun run;
    run.workYear = s.year;
    run.outputMonth = s.month;
    run.monthText = s.monthText;
    run.options = s.options;
    return fixture::drawItem(family, row, member, run, kX, s.y, s.size.toDouble(), QStringLiteral("굴림체"));
}

// The texts with their offsets from the row's place: "text@dy" (and "+dx" when it moved across).
QStringList placed(const DrawnSlip &out, double y = kY)
{
    QStringList list;
    for (const SlipText &t : out.texts)
        list << QStringLiteral("%1@%2%3").arg(t.text).arg(t.y - y).arg(t.x == kX ? QString() : QStringLiteral("+x"));
    return list;
}

} // namespace

class TestLiveNotices : public QObject {
    Q_OBJECT
private slots:
    // Memo lines from the row's place down, 5 mm apart at any size, as the memo splitter gives them.
    void memos_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QVariant>("memo1");
        QTest::addColumn<QVariant>("memo2");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("lines");
        const QVariant none;
        QTest::newRow("two lines") << "인물메모" << QVariant("line 1\r\nline 2") << none << "10"
                                   << QStringList{"line 1@0", "line 2@5"};
        QTest::newRow("size 20 keeps 5 mm") << "인물메모" << QVariant("a\r\nb\r\nc") << none << "20"
                                            << QStringList{"a@0", "b@5", "c@10"};
        QTest::newRow("a final break: an empty third line") << "인물메모" << QVariant("line 1\r\nline 2\r\n") << none
                                                            << "10" << QStringList{"line 1@0", "line 2@5", "@10"};
        QTest::newRow("empty memo: one empty line") << "인물메모" << QVariant("") << none << "10"
                                                    << QStringList{"@0"};
        QTest::newRow("null memo: one empty line") << "인물메모" << QVariant() << QVariant("x") << "10"
                                                   << QStringList{"@0"};
        QTest::newRow("the end marker ends it") << "인물메모" << QVariant("a\r\n<--->\r\nb") << none << "10"
                                                << QStringList{"a@0"};
        QTest::newRow("line feeds alone: one line") << "인물메모" << QVariant("a\nb\nc") << none << "10"
                                                    << QStringList{"abc@0"};
        QTest::newRow("leading blanks kept") << "인물메모" << QVariant("  a \r  b") << none << "10"
                                             << QStringList{"  a @0", "  b@5"};
        QTest::newRow("ending after blanks") << "   인물메모" << QVariant("a") << QVariant("b") << "10"
                                             << QStringList{"a@0"};
        QTest::newRow("기타메모") << "기타메모" << QVariant("a") << QVariant("b\r\nc") << "10"
                                  << QStringList{"b@0", "c@5"};
        QTest::newRow("ending after a word") << "회원기타메모" << QVariant("a") << QVariant("b") << "10"
                                             << QStringList{"b@0"};
    }
    void memos()
    {
        QFETCH(QString, content);
        QFETCH(QVariant, memo1);
        QFETCH(QVariant, memo2);
        QFETCH(QString, size);
        QFETCH(QStringList, lines);
        Setup s;
        s.memo1 = memo1;
        s.memo2 = memo2;
        s.size = size;
        QCOMPARE(placed(draw(ItemFamily::Memos, content, s).out), lines);
    }

    // A long memo is not cut: every line is drawn, further down each time.
    void longMemo()
    {
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QString::number(i);
        Setup s;
        s.memo1 = lines.join(QStringLiteral("\r\n"));
        const Drawn d = draw(ItemFamily::Memos, QStringLiteral("인물메모"), s);
        QCOMPARE(d.out.texts.size(), 40);
        QCOMPARE(d.out.texts.last().text, QStringLiteral("39"));
        QCOMPARE(d.out.texts.last().y, kY + 39 * 5);
    }

    void monthText()
    {
        Setup s;
        s.monthText = QStringLiteral("7 월분");
        QCOMPARE(placed(draw(ItemFamily::Memos, QStringLiteral("월분"), s).out), QStringList{"7 월분@0"});
    }

    void quarter_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("quarter");
        const char *quarters[] = {"1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4"};
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("month %d", m) << m << QString::fromLatin1(quarters[m - 1]);
    }
    void quarter()
    {
        QFETCH(int, month);
        QFETCH(QString, quarter);
        Setup s;
        s.month = month;
        QCOMPARE(placed(draw(ItemFamily::Memos, QStringLiteral("분기"), s).out), QStringList{quarter + "@0"});
    }
};

QTEST_APPLESS_MAIN(TestLiveNotices)
#include "tst_live_notices.moc"
