// The live slips' memo, notice and placeholder items drawn from values: the member's memos a line every 5 mm up
// to the end marker, the month box's text and the quarter, the notice lines spaced by the row's size, the memo
// lines 6 mm apart, the payment item, the due date built from a day, the writing date bold near the top and the
// thirteen placeholders as typed.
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

    // The twelve notice lines 4 mm apart up to size 8, 5 mm at 9, 6 mm otherwise; an empty line keeps its place.
    void noticePitch_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("pitch");
        QTest::newRow("8") << "8" << 4.0;
        QTest::newRow("7") << "7" << 4.0;
        QTest::newRow("9") << "9" << 5.0;
        QTest::newRow("10") << "10" << 6.0;
        QTest::newRow("8.5") << "8.5" << 6.0;
        QTest::newRow("12") << "12" << 6.0;
    }
    void noticePitch()
    {
        QFETCH(QString, size);
        QFETCH(double, pitch);
        Setup s;
        s.size = size;
        for (int i = 0; i < 12; ++i)
            s.options.notices[size_t(i)] = i == 3 ? QString() : QStringLiteral("알림 %1").arg(i);
        const Drawn d = draw(ItemFamily::Notices, QStringLiteral("전체알림마당"), s);
        QCOMPARE(d.out.texts.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const SlipText &t = d.out.texts.at(i);
            QCOMPARE(t.text, i == 3 ? QString() : QStringLiteral("알림 %1").arg(i));
            QCOMPARE(t.x, kX);
            QCOMPARE(t.y, kY + i * pitch);
        }
        QCOMPARE(d.out.texts.last().y, kY + 11 * pitch);
    }

    // The four memo lines 6 mm apart at any size; the payment item at the row's place under both names.
    void onlineTexts_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("메모") << "메모" << "10" << QStringList{"m0@0", "@6", "m2@12", "m3@18"};
        QTest::newRow("메모 size 8") << "메모" << "8" << QStringList{"m0@0", "@6", "m2@12", "m3@18"};
        QTest::newRow("납부항목") << "납부항목" << "10" << QStringList{"회비 @0"};
        QTest::newRow("납입내역") << "납입내역" << "10" << QStringList{"회비 @0"};
    }
    void onlineTexts()
    {
        QFETCH(QString, content);
        QFETCH(QString, size);
        QFETCH(QStringList, texts);
        Setup s;
        s.size = size;
        s.options.online = {"m0", "", "m2", "m3", "회비 ", "25", "2025. 5. 1."};
        QCOMPARE(placed(draw(ItemFamily::Notices, content, s).out), texts);
    }

    // The due date: a short day of the output month in the work year, carried past the month's end; nothing for an
    // empty box; any other text as typed.
    void dueDate_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        QTest::newRow("25") << "25" << 2025 << 5 << "2025년05월25일";
        QTest::newRow("5: two digits") << "5" << 2025 << 5 << "2025년05월05일";
        QTest::newRow("31 in April carries") << "31" << 2025 << 4 << "2025년05월01일";
        QTest::newRow("32 in December carries the year") << "32" << 2025 << 12 << "2026년01월01일";
        QTest::newRow("a blank before the day") << " 9" << 2024 << 2 << "2024년02월09일";
        QTest::newRow("29 of a leap February") << "29" << 2024 << 2 << "2024년02월29일";
        QTest::newRow("empty: nothing") << "" << 2025 << 5 << "";
        QTest::newRow("말일 as typed") << "말일" << 2025 << 5 << "말일";
        QTest::newRow("0 as typed") << "0" << 2025 << 5 << "0";
        QTest::newRow("a day and 일 as typed") << "25일" << 2025 << 5 << "25일";
        QTest::newRow("a full date as typed") << "2025-05-31" << 2025 << 5 << "2025-05-31";
    }
    void dueDate()
    {
        QFETCH(QString, box);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, text);
        QCOMPARE(dueDateText(box, year, month), text);
        Setup s;
        s.year = year;
        s.month = month;
        s.options.online[5] = box;
        for (const QString &item : {QStringLiteral("납부기한"), QStringLiteral("납입기한")})
            QCOMPARE(placed(draw(ItemFamily::Notices, item, s).out),
                     text.isEmpty() ? QStringList() : QStringList{text + "@0"});
    }

    // The writing date bold while the row's top is above 110 mm; bold is off after the row either way.
    void writingDate_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("bold");
        QTest::newRow("109.5 bold") << 109.5 << true;
        QTest::newRow("30 bold") << 30.0 << true;
        QTest::newRow("110 plain") << 110.0 << false;
        QTest::newRow("200 plain") << 200.0 << false;
    }
    void writingDate()
    {
        QFETCH(double, y);
        QFETCH(bool, bold);
        Setup s;
        s.y = y;
        s.options.online[6] = QStringLiteral("2025년 5월 1일");
        const Drawn d = draw(ItemFamily::Notices, QStringLiteral("작성일자"), s);
        QCOMPARE(placed(d.out, y), QStringList{"2025년 5월 1일@0"});
        QCOMPARE(d.out.texts.first().bold, bold);
        QVERIFY(!d.boldAfter);
    }

    // Every placeholder its box as typed at the row's place; only "[상호]" bold, and bold off after it.
    void placeholders_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("bold");
        for (int i = 1; i <= 8; ++i)
            QTest::addRow("[항목%d]", i) << QStringLiteral("[항목%1]").arg(i) << i - 1 << false;
        QTest::newRow("[상호]") << "[상호]" << 8 << true;
        QTest::newRow("[전화]") << "[전화]" << 9 << false;
        QTest::newRow("[주소]") << "[주소]" << 10 << false;
        QTest::newRow("[기타]") << "[기타]" << 11 << false;
        QTest::newRow("[기타2]") << "[기타2]" << 12 << false;
    }
    void placeholders()
    {
        QFETCH(QString, content);
        QFETCH(int, box);
        QFETCH(bool, bold);
        Setup s;
        for (int i = 0; i < 13; ++i)
            s.options.itemTexts[size_t(i)] = QStringLiteral(" 상자 %1 ").arg(i);
        const Drawn d = draw(ItemFamily::Placeholders, content, s);
        QCOMPARE(d.out.texts.size(), 1);
        const SlipText &t = d.out.texts.first();
        QCOMPARE(t.text, QStringLiteral(" 상자 %1 ").arg(box));
        QCOMPARE(t.x, kX);
        QCOMPARE(t.y, kY);
        QCOMPARE(t.bold, bold);
        QVERIFY(!d.boldAfter);
    }

    void emptyBusinessNameLeavesBoldOff()
    {
        const Drawn d = draw(ItemFamily::Placeholders, QStringLiteral("[상호]"), Setup());
        QCOMPARE(placed(d.out), QStringList{"@0"});
        QVERIFY(!d.boldAfter);
    }

    // Near names are no placeholder: the frame draws them as fixed text.
    void notAPlaceholder_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("a blank inside") << "[항목 1]";
        QTest::newRow("[항목9]") << "[항목9]";
        QTest::newRow("a blank after") << "[상호] ";
    }
    void notAPlaceholder()
    {
        QFETCH(QString, content);
        Setup s;
        s.options.itemTexts.fill(QStringLiteral("x"));
        QVERIFY(draw(ItemFamily::Placeholders, content, s).out.texts.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestLiveNotices)
#include "tst_live_notices.moc"
