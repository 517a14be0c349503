// The live slips' arrears items drawn from values: the sums of the unpaid months before and through the output
// month in whole won, with and without the late fee, the after-due amount of the amount-due rules, the surcharge,
// their formats and how each is put on the slip (spaced in ten cells, padded, or as formatted).
#include "giro/live_arrears.h"

#include "platform/app_error.h"
#include "support/dues_rows.h"
#include "support/live_items.h"

#include <QtTest>

using namespace giro;
using Rows = QList<members::DuesRow>;

// Lets a whole list of rows be a test column and come back through QFETCH.
Q_DECLARE_METATYPE(Rows)

namespace {

// Place of the drawn row in mm; the expected x of each cell is counted from here.
constexpr double kX = 20;
constexpr double kY = 30;

// The families as the slip's dispatch finds their handlers.
using Family = ItemFamily;
// Short names for the data tables, where the family is stored as an int and cast back before
// drawing.
constexpr ItemFamily Unpaid = ItemFamily::Unpaid;
constexpr ItemFamily Principal = ItemFamily::ArrearsPrincipal;
constexpr ItemFamily Previous = ItemFamily::PreviousArrears;

// The 7 is the codeman that draw gives the member. Months count from 0, unlike Setup::month.
members::DuesRow due(int year, int month, std::optional<qint64> amount, int paid = 0)
{
    return fixture::duesRow(year, month, amount, paid, 7);
}

// The values a test may vary, with defaults that suit most cases; draw turns them into a member
// and a run.
struct Setup {
    Rows rows;
    int year = 2024;
    int month = 5;                      // the output month, 1..12
    // Text, because draw passes it through readPercent. afterDue builds its own rules with the
    // same 5, so the two have to change together.
    QString rate = QStringLiteral("5"); // the late fee, %
    bool comma = true;
    // Above 10, so spaced amounts use the gap below and not 2 mm.
    double size = 12;
    QString gap = QStringLiteral("3");
    // Contents of the layout's rows. The after-due item looks here for the amount row it belongs
    // to and draws nothing without one.
    QStringList layout;
    // Bills a fixed sum for each earlier month in place of amount and fee, in 미수금액 alone.
    bool flat = false;
};

using Drawn = fixture::DrawnItem;

// Builds everything anew for each call and returns the texts together with the slip state, so a
// test can check both what was drawn and what the handler left in the slip.
Drawn draw(Family family, const QString &content, const Setup &s)
{
    GiroRow row;
    row.content = content;
    // The size goes in twice, as the row's text here and as a number to drawItem below; both come
    // from the same value.
    row.size = QString::number(s.size);
    LiveMember member;
    member.codeman = 7;
    member.rows = s.rows;
    LiveRun run;
    run.workYear = s.year;
    run.outputMonth = s.month;
    run.options.comma = s.comma;
    run.options.amountGap = s.gap;
    run.amounts.lateFee = readPercent(s.rate);
    // Fixed at 3 per cent for every test. The expected amounts in afterDue depend on it.
    run.amounts.afterDue = readPercent(QStringLiteral("3"));
    run.amounts.flatArrears = s.flat;
    run.layoutItems = s.layout;
    SlipState slip;
    // A recognisable amount, marked as present before the handler runs, so a test can tell whether
    // an arrears item overwrote it.
    slip.lineAmount = 30000;
    slip.hasLineAmount = true;
    return fixture::drawItem(family, row, member, run, kX, kY, s.size, QStringLiteral("굴림체"), slip);
}

// Drops the positions, so a spaced amount and a single string read the same here. Tests that care
// also check the number of texts.
QString joined(const DrawnSlip &out)
{
    QString text;
    for (const SlipText &t : out.texts)
        text += t.text;
    return text;
}

// Rate 5, output month May 2024: March and April unpaid 10,000 each, May unpaid 10,000; around them rows that never
// count: a paid February, a Null January, June unpaid (after the month) and a 월 12 row.
Rows mayArrears()
{
    // Months 2 and 3 are March and April, 4 is May. At 5 per cent the first two give 21,000, and
    // May without a fee brings it to 31,000.
    return {due(2024, 0, std::nullopt), due(2024, 1, 10000, 1), due(2024, 2, 10000), due(2024, 3, 10000),
            due(2024, 4, 10000),        due(2024, 5, 10000),    due(2024, 12, 50000)};
}

// Output month March 2024: January, February and March unpaid 10,000 each.
Rows marchArrears() { return {due(2024, 0, 10000), due(2024, 1, 10000), due(2024, 2, 10000)}; }

// Output month January 2024: last December and this January unpaid 10,000 each.
Rows januaryArrears() { return {due(2023, 11, 10000), due(2024, 0, 10000), due(2023, 12, 90000)}; }

// Holds a paid row for both output months used with it, March and May, and one from the year
// before, so nothing is owed in either case.
Rows allPaid() { return {due(2023, 11, 10000, 1), due(2024, 2, 10000, 1), due(2024, 4, 10000, 1)}; }

// Pads to the ten places of a spaced amount. An empty text becomes ten blanks, and a longer one
// stays whole.
QString cells(const QString &text) { return text.rightJustified(10); }

} // namespace

class TestLiveArrears : public QObject {
    Q_OBJECT
private slots:
    // What each item draws: `texts` 0 draws nothing, 1 one text at the row's place, more a text a cell.
    void amounts_data()
    {
        // Stored as int, so the enum needs no metatype of its own.
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("text");
        // Tells apart draws whose joined text is equal: ten blanks in ten cells or ten blanks in
        // one string.
        QTest::addColumn<int>("texts");

        // Unpaid before May with the fee (10,500 each), May's own 10,000 without it.
        QTest::newRow("미수포함금액") << int(Unpaid) << "미수포함금액" << mayArrears() << 5 << "5" << true
                                      << cells("31,000") << 10;
        QTest::newRow("미수포함금액 no comma") << int(Unpaid) << "미수포함금액" << mayArrears() << 5 << "5" << false
                                               << cells("31000") << 10;
        // The comma option is off and the twin ignores it.
        QTest::newRow("_미수포함금액 always a comma") << int(Unpaid) << "_미수포함금액" << mayArrears() << 5 << "5"
                                                      << false << cells("31,000") << 1;
        // Same figure as without 년, because these rows have no arrears from an earlier year; the
        // January cases below show the difference.
        QTest::newRow("미수포함금액년") << int(Unpaid) << "미수포함금액년" << mayArrears() << 5 << "5" << true
                                        << cells("31,000") << 10;
        QTest::newRow("_미수포함금액년") << int(Unpaid) << "_미수포함금액년" << mayArrears() << 5 << "5" << false
                                         << cells("31,000") << 1;
        // 31,000 less May's 10,000.
        QTest::newRow("미수금액 leaves May out") << int(Unpaid) << "미수금액" << mayArrears() << 5 << "5" << true
                                                 << cells("21,000") << 10;
        QTest::newRow("미수금액 no comma") << int(Unpaid) << "미수금액" << mayArrears() << 5 << "5" << false
                                           << cells("21000") << 10;
        QTest::newRow("_미수금액") << int(Unpaid) << "_미수금액" << mayArrears() << 5 << "5" << false
                                   << cells("21,000") << 1;
        // 10,000 * 1.05 for March alone. The output month is dropped once it is paid.
        QTest::newRow("미수포함금액: paid month adds nothing")
            << int(Unpaid) << "미수포함금액" << Rows{due(2024, 2, 10000), due(2024, 4, 10000, 1)} << 5 << "5" << true
            << cells("10,500") << 10;
        // January: the year's form sums nothing before it, the other forms take last December.
        QTest::newRow("January 미수포함금액") << int(Unpaid) << "미수포함금액" << januaryArrears() << 1 << "0"
                                              << true << cells("20,000") << 10;
        // Only January's 10,000 is left. The row with month 12 is ignored in this form too.
        QTest::newRow("January 미수포함금액년") << int(Unpaid) << "미수포함금액년" << januaryArrears() << 1 << "0"
                                                << true << cells("10,000") << 10;
        QTest::newRow("January 미수금액") << int(Unpaid) << "미수금액" << januaryArrears() << 1 << "0" << true
                                          << cells("10,000") << 10;
        // Nothing owed: "0" for the amount format, ten blanks for 미수금액's.
        QTest::newRow("nothing owed 미수포함금액") << int(Unpaid) << "미수포함금액" << allPaid() << 5 << "5" << true
                                                   << cells("0") << 10;
        // Padded to ten like an amount, but drawn as one text.
        QTest::newRow("nothing owed _미수포함금액") << int(Unpaid) << "_미수포함금액" << allPaid() << 5 << "5"
                                                    << true << cells("0") << 1;
        QTest::newRow("nothing owed 미수금액") << int(Unpaid) << "미수금액" << allPaid() << 5 << "5" << true
                                               << cells("") << 10;
        QTest::newRow("nothing owed _미수금액") << int(Unpaid) << "_미수금액" << allPaid() << 5 << "5" << true
                                                << cells("") << 1;
        // Whole won past what single precision holds: 9,999,999 + 10,000,000 is not rounded to 20,000,000.
        QTest::newRow("미수금액 above 2^24") << int(Unpaid) << "미수금액"
                                             << Rows{due(2024, 0, 9999999), due(2024, 1, 10000000)} << 5 << "0"
                                             << true << "19,999,999" << 10;

        // March 2024, rate 5: principal 20,000, surcharge 1,500.
        QTest::newRow("미수금액원금") << int(Principal) << "미수금액원금" << marchArrears() << 3 << "5" << true
                                      << cells("20,000") << 10;
        QTest::newRow("미수금액원금 no comma") << int(Principal) << "미수금액원금" << marchArrears() << 3 << "5"
                                               << false << cells("20000") << 10;
        // Keeps its comma with the option off and its padding, where _가산금 below has no padding.
        QTest::newRow("_미수금액원금 padded") << int(Principal) << "_미수금액원금" << marchArrears() << 3 << "5"
                                              << false << cells("20,000") << 1;
        // Ten blank cells are still drawn, where 가산금 draws no text at all when there is nothing to
        // charge.
        QTest::newRow("미수금액원금 of nothing is ten blanks") << int(Principal) << "미수금액원금" << allPaid() << 3
                                                               << "5" << true << cells("") << 10;
        QTest::newRow("_미수금액원금 of nothing") << int(Principal) << "_미수금액원금" << allPaid() << 3 << "5"
                                                  << true << cells("") << 1;
        // 5 per cent of three months at 10,000. The output month is included, though it is left
        // out of the principal.
        QTest::newRow("가산금") << int(Principal) << "가산금" << marchArrears() << 3 << "5" << true << cells("1,500")
                                << 10;
        QTest::newRow("가산금 no comma") << int(Principal) << "가산금" << marchArrears() << 3 << "5" << false
                                         << cells("1500") << 10;
        QTest::newRow("_가산금 unpadded") << int(Principal) << "_가산금" << marchArrears() << 3 << "5" << true
                                          << "1,500" << 1;
        // A surcharge of 0 leaves the place empty: no 0 and no blanks.
        QTest::newRow("가산금 at rate 0 draws nothing") << int(Principal) << "가산금" << marchArrears() << 3 << "0"
                                                        << true << "" << 0;
        QTest::newRow("_가산금 of nothing owed") << int(Principal) << "_가산금" << allPaid() << 3 << "5" << true
                                                 << "" << 0;
        // 555 * 0.03 = 16.65, rounded to 17; cutting off the fraction would give 16.
        QTest::newRow("가산금 keeps the fraction to the end") << int(Principal) << "_가산금"
                                                              << Rows{due(2024, 2, 555)} << 3 << "3" << true << "17"
                                                              << 1;
        // January: the principal covers the earlier years, the surcharge January too.
        QTest::newRow("January 미수금액원금") << int(Principal) << "미수금액원금" << januaryArrears() << 1 << "5"
                                              << true << cells("10,000") << 10;
        // 500 for last December and 500 for January itself.
        QTest::newRow("January 가산금") << int(Principal) << "_가산금" << januaryArrears() << 1 << "5" << true
                                        << "1,000" << 1;
        // Only December 2024 is charged; the unpaid January 2025 comes after the output month.
        QTest::newRow("December 가산금 stops at the year's end")
            << int(Principal) << "_가산금" << Rows{due(2024, 11, 10000), due(2025, 0, 10000)} << 12 << "5" << true
            << "500" << 1;
        // Eleven characters take eleven cells, so the amount runs past the usual ten instead of
        // losing a digit.
        QTest::newRow("미수금액원금 of a hundred million")
            << int(Principal) << "미수금액원금" << Rows{due(2024, 0, 123456789)} << 3 << "5" << true << "123,456,789"
            << 11;

        // May 2024: the months before it, all years.
        QTest::newRow("전월까지미납액") << int(Previous) << "전월까지미납액" << mayArrears() << 5 << "5" << true
                                        << cells("20,000") << 10;
        // This twin follows the comma option, unlike the 미수금액 twins, and has no padding.
        QTest::newRow("_전월까지미납액 unpadded") << int(Previous) << "_전월까지미납액" << mayArrears() << 5 << "5"
                                                  << false << "20000" << 1;
        QTest::newRow("전월까지연체료 with the fee") << int(Previous) << "전월까지연체료" << mayArrears() << 5 << "5"
                                                     << true << cells("21,000") << 10;
        QTest::newRow("_전월까지연체료") << int(Previous) << "_전월까지연체료" << mayArrears() << 5 << "5" << true
                                         << "21,000" << 1;
        // Without a fee the figure equals 전월까지미납액, and it is still drawn, where 가산금 disappears at
        // rate 0.
        QTest::newRow("전월까지연체료 at rate 0") << int(Previous) << "전월까지연체료" << mayArrears() << 5 << "0"
                                                  << true << cells("20,000") << 10;
        // 33,333 * 1.03 = 34,332.99, rounded to 34,333.
        QTest::newRow("33333 at rate 3") << int(Previous) << "_전월까지연체료" << Rows{due(2024, 0, 33333)} << 5
                                         << "3" << true << "34,333" << 1;
        // 1,000 + 2,000 from two earlier years. The 4,000 belongs to May, the output month, and
        // stays out.
        QTest::newRow("earlier years count") << int(Previous) << "_전월까지미납액"
                                             << Rows{due(2021, 3, 1000), due(2023, 11, 2000), due(2024, 4, 4000)}
                                             << 5 << "5" << true << "3,000" << 1;
        // A 0 in the tenth cell, where 미수금액원금 leaves blanks for the same rows.
        QTest::newRow("nothing owed is 0") << int(Previous) << "전월까지미납액" << allPaid() << 5 << "5" << true
                                           << cells("0") << 10;
        QTest::newRow("_ nothing owed is 0") << int(Previous) << "_전월까지연체료" << allPaid() << 5 << "5" << true
                                             << "0" << 1;
        QTest::newRow("no comma: three blanks and seven digits") << int(Previous) << "전월까지미납액"
                                                                 << Rows{due(2024, 0, 3050000)} << 5 << "5" << false
                                                                 << cells("3050000") << 10;
    }
    void amounts()
    {
        QFETCH(int, family);
        QFETCH(QString, item);
        QFETCH(Rows, rows);
        QFETCH(int, month);
        QFETCH(QString, rate);
        QFETCH(bool, comma);
        QFETCH(QString, text);
        QFETCH(int, texts);
        Setup s;
        s.rows = rows;
        s.month = month;
        s.rate = rate;
        s.comma = comma;
        // Size and gap keep Setup's defaults, so the cells below are expected 3 mm apart.
        const Drawn d = draw(Family(family), item, s);
        // The count comes first: a wrong number of texts ends the test here, before the positions
        // are compared.
        QCOMPARE(d.out.texts.size(), texts);
        QCOMPARE(joined(d.out), text);
        for (int j = 0; j < d.out.texts.size(); ++j) {
            const SlipText &t = d.out.texts.at(j);
            // A single text starts at the row's x whatever its length. QCOMPARE compares doubles
            // with a small tolerance, so the product need not be exact.
            QCOMPARE(t.x, texts == 1 ? kX : kX + 3.0 * j);
            QCOMPARE(t.y, kY);
            QCOMPARE(t.font, QStringLiteral("굴림체"));
        }
        // The code line keeps the amount the pre-pass found.
        QCOMPARE(d.slip.lineAmount, qint64(30000));
        QVERIFY(d.slip.hasLineAmount);
    }

    // Spaced amounts stand 2 mm apart below size 10, else the amount gap apart: 3,050,000 at gap 3.5 takes a
    // blank cell at x and ends at x + 31.5.
    void spacing_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("pitch");
        // Every item that can be spaced, each at three sizes. Size 10 is the boundary and already
        // takes the gap.
        for (const auto &[family, item] : {std::pair{Unpaid, "미수포함금액"}, std::pair{Unpaid, "미수금액"},
                                           std::pair{Principal, "미수금액원금"}, std::pair{Principal, "납기후 금액"},
                                           std::pair{Principal, "가산금"}, std::pair{Previous, "전월까지미납액"},
                                           std::pair{Previous, "전월까지연체료"}}) {
            QTest::addRow("%s size 9", item) << int(family) << QString::fromUtf8(item) << 9.0 << 2.0;
            QTest::addRow("%s size 10", item) << int(family) << QString::fromUtf8(item) << 10.0 << 3.5;
            QTest::addRow("%s size 12", item) << int(family) << QString::fromUtf8(item) << 12.0 << 3.5;
        }
    }
    void spacing()
    {
        QFETCH(int, family);
        QFETCH(QString, item);
        QFETCH(double, size);
        QFETCH(double, pitch);
        Setup s;
        // Arrears from July of the year before and the output month's own 10,000, so each listed
        // item has something to draw.
        s.rows = {due(2023, 6, 3050000), due(2024, 4, 10000)};
        // With these rows 10 per cent keeps every result within ten characters and ending in 0:
        // 가산금 is 305,000 + 1,000 = 306,000.
        s.rate = "10";
        s.size = size;
        s.gap = "3.5";
        // Needed by 납기후 금액 only, which would otherwise draw nothing and fail the count.
        s.layout = {"미수포함금액"};
        const Drawn d = draw(Family(family), item, s);
        QCOMPARE(d.out.texts.size(), 10);
        for (int j = 0; j < 10; ++j)
            QCOMPARE(d.out.texts.at(j).x, kX + pitch * j);
        // A blank first and a digit last show that the padding stands on the left.
        QCOMPARE(d.out.texts.first().text, QStringLiteral(" "));
        QCOMPARE(d.out.texts.last().text, QStringLiteral("0"));
    }

    void previousArrearsExample()
    {
        Setup s;
        s.rows = {due(2024, 1, 3050000)};
        s.gap = "3.5";
        const Drawn d = draw(Previous, "전월까지미납액", s);
        QCOMPARE(joined(d.out), " 3,050,000");
        QCOMPARE(d.out.texts.at(1).text, "3");
        // Cell 0 is the blank, so the first digit stands one gap to the right of the row's place.
        QCOMPARE(d.out.texts.at(1).x, kX + 3.5);
        QCOMPARE(d.out.texts.at(2).x, kX + 7);
        // Ten cells have nine gaps between them: 9 * 3.5 = 31.5.
        QCOMPARE(d.out.texts.last().x, kX + 31.5);
    }

    // The after-due amount is the amount due with its surcharge (xTxtOver 3 %) by the layout's amount rows, as the
    // bank file has it: the late fee once on each earlier month, not twice.
    void afterDue_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("spaced");
        QTest::addColumn<QString>("twin");
        // 21,000 before March with the fee, March's 10,000 and 3 % of it.
        QTest::newRow("미수포함금액") << QStringList{"미수포함금액", "납기후 금액"} << marchArrears() << true
                                      << cells("31,300") << "31,300";
        // The twin follows the comma option here, and the layout names the item in its "_" form
        // without any change to the result.
        QTest::newRow("no comma") << QStringList{"미수포함금액", "_납기후 금액"} << marchArrears() << false
                                  << cells("31300") << "31300";
        // 금액 bills March alone, so neither the arrears nor the 3 per cent are added.
        QTest::newRow("금액 leaves no surcharge") << QStringList{"금액", "납기후 금액"} << marchArrears() << true
                                                  << cells("10,000") << "10,000";
        // The after-due item is no amount row itself, so a layout with nothing else gives it no
        // amount to start from.
        QTest::newRow("no amount row: nothing") << QStringList{"납기후 금액"} << marchArrears() << true << ""
                                                << "";
        QTest::newRow("nothing owed: nothing") << QStringList{"미수포함금액", "납기후 금액"} << allPaid() << true
                                               << "" << "";
    }
    void afterDue()
    {
        QFETCH(QStringList, layout);
        QFETCH(Rows, rows);
        QFETCH(bool, comma);
        QFETCH(QString, spaced);
        QFETCH(QString, twin);
        Setup s;
        s.rows = rows;
        s.month = 3;
        s.comma = comma;
        s.layout = layout;
        // Month 2 is March counted from 0, the same month as s.month = 3 below the drawing. The
        // rates repeat what draw uses and must stay equal to it.
        const AmountDue expected = amountDue(layout, rows, {2024, 2}, [&] {
            AmountRules r;
            r.lateFee = readPercent("5");
            r.afterDue = readPercent("3");
            return r;
        }());
        // Ties the written figure to the rules: without its commas the expected text has to equal
        // what amountDue returns. Where nothing is drawn there is no figure to compare.
        if (!twin.isEmpty())
            QCOMPARE(QString(twin).remove(u','), QString::number(expected.afterDue));

        const Drawn plain = draw(Principal, "납기후 금액", s);
        QCOMPARE(joined(plain.out), spaced);
        // An amount takes ten cells, but no amount means no text at all, not ten blanks.
        QCOMPARE(plain.out.texts.size(), spaced.isEmpty() ? 0 : 10);
        const Drawn one = draw(Principal, "_납기후 금액", s);
        QCOMPARE(joined(one.out), twin);
        QCOMPARE(one.out.texts.size(), twin.isEmpty() ? 0 : 1);
        // The draws read the amount due but must leave the slip's own line amount alone.
        QCOMPARE(one.slip.lineAmount, qint64(30000));
        QCOMPARE(plain.slip.lineAmount, qint64(30000));
    }

    // The accounts the rules table names bill 400 for each earlier month in "미수금액" only, as their amount due.
    void flatArrears_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QString>("text");
        // Three earlier months at 400. The flat sum replaces both the 10,000 and its fee, and May
        // is left out.
        QTest::newRow("미수금액 flat") << "_미수금액" << true << cells("1,200");
        // The same rows without the flat rule: 3 * 10,500.
        QTest::newRow("미수금액 with the fee") << "_미수금액" << false << cells("31,500");
        // 31,500 and May's 10,000. The flag is set and changes nothing for this item.
        QTest::newRow("미수포함금액 keeps the fee") << "_미수포함금액" << true << cells("41,500");
        QTest::newRow("미수포함금액년 keeps the fee") << "_미수포함금액년" << true << cells("41,500");
    }
    void flatArrears()
    {
        QFETCH(QString, item);
        QFETCH(bool, flat);
        QFETCH(QString, text);
        Setup s;
        // January to March are late, April has no row, and May is the output month.
        s.rows = {due(2024, 0, 10000), due(2024, 1, 10000), due(2024, 2, 10000), due(2024, 4, 10000)};
        s.flat = flat;
        QCOMPARE(joined(draw(Unpaid, item, s).out), text);
    }

    // A late fee too large to compute fails the item (the frame skips and logs it) rather than drawing a figure.
    void tooLargeFails()
    {
        Setup s;
        s.rows = marchArrears();
        // March, so that January and February are late and the fee has something to apply to.
        s.month = 3;
        // The rate is read inside draw, so the reading and the computation both lie within the
        // checked expressions.
        s.rate = "1e40";
        QVERIFY_THROWS_EXCEPTION(AppError, draw(Previous, "전월까지연체료", s));
        QVERIFY_THROWS_EXCEPTION(AppError, draw(Principal, "가산금", s));
        // Without an amount row the after-due item would draw nothing and never reach the fee.
        s.layout = {"미수포함금액"};
        QVERIFY_THROWS_EXCEPTION(AppError, draw(Principal, "납기후 금액", s));
    }
};

// Runs the slots without an application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestLiveArrears)
#include "tst_live_arrears.moc"
