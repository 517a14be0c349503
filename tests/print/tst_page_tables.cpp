/*
 * Pins down the arithmetic that lays out a print run: records a page, line height and page count,
 * the paper, the preview's canvas with its scroll values, and the bottom guard. A Case bundles the
 * inputs; make() fills it with defaults and applies a change, and a data row states the result
 * expected for it. Data goes from the run through pageSetupOf into the setup, and run and setup
 * together go to pageCount, paperFor and canvasFor. A test that replaces the run's settings
 * therefore has to derive the setup again before asking for a result.
 */
#include "common/rules.h"
#include "print/envelope_settings.h"
#include "print/item_list.h"
#include "print/label_a4.h"
#include "print/page_tables.h"

#include <QtTest>
#include <functional>

using namespace print;

namespace {

// One print run as the preview lays it out: the run, the option windows' values, the preview's own inputs.
struct Case {
    // Carries the kind, the options and, where a window left them, that window's settings.
    PrintRun run;
    // Derived from run once; later changes to run.settings do not reach it by themselves.
    PageSetup setup;
    // What the preview adds on its own: table rows, the sizes as typed, the canvas height and the
    // printer's name.
    PagingInputs in;
};

// A run of the kind with every window at its defaults, list size 10 on an A4 canvas, and changes on top.
Case make(int kind, const std::function<void(Case &)> &change = {})
{
    Case c;
    c.run.kind = kind;
    // The setup is taken before change runs. A change that assigns run.settings must call
    // pageSetupOf again, as the item list, label and slip list rows do, or the setup still
    // describes the defaults.
    c.setup = pageSetupOf(c.run);
    c.in.sizeBox0 = QStringLiteral("10");
    c.in.sizeBox1 = QStringLiteral("10");
    c.in.canvasHeight = 297;
    // An empty std::function tests false, and calling it would throw, so make(kind) without a
    // change has to skip this.
    if (change)
        change(c);
    return c;
}

auto rows(int n) { return [n](Case &c) { c.in.rows = n; }; }
auto envelope(const QString &length, const QString &count = QStringLiteral("1"), bool twoUp = false)
{
    // The capture must be by value: the returned lambda runs later, inside make(), when the
    // strings behind these reference parameters may be gone.
    return [=](Case &c) {
        c.setup.envelope.length = length;
        c.setup.envelope.count = count;
        c.run.options.twoUp = twoUp;
    };
}
auto giro(int sheetKind, const QString &length, const QString &printer = QString())
{
    return [=](Case &c) {
        c.setup.giro.sheetKind = sheetKind;
        c.setup.giro.length = length;
        c.in.printer = printer;
    };
}

// Contains canon and 5500, the words the three-slip rule is tested with, in another order and case
// than the rule text "5500 canon".
const QString kCanon = QStringLiteral("Canon iR5500 PCL6");

} // namespace

// Lets a Case travel through QTest's data columns and QFETCH as a QVariant; the macro has to stand
// outside the namespaces.
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(std::optional<double>)

class TestPageTables : public QObject {
    Q_OBJECT
private slots:
    void paging_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<int>("perPage");
        // A column accepts values of its exact type, which is why the rows write 4.0 and not 4.
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("pages");

        // The fitted list kinds at size 10 on a 297 mm canvas.
        QTest::newRow("kind 0 fits 27") << make(0, rows(54)) << 27 << 4.0 << 2;
        // 55 members at 27 a page leave one over, and a page once started counts whole, so there
        // are 3.
        QTest::newRow("kind 0 one more member") << make(0, rows(55)) << 27 << 4.0 << 3;
        QTest::newRow("kind 1 fits 8") << make(1, rows(17)) << 8 << 4.0 << 3;
        // The 10 points in box 0 give lines of 4.0 mm; the 5 points in box 1 would give 2.0. 60
        // rows at 59 a page take 2 pages.
        QTest::newRow("kind 3 stops at equality, reads box 0")
            << make(3, [](Case &c) { c.in.sizeBox1 = QStringLiteral("5"); c.in.rows = 60; }) << 59 << 4.0 << 2;
        // The page has room for 64 lines. Two lines a record make 32 records, three make 21 with
        // one line left over, and one makes 64.
        QTest::newRow("kind 4 two lines a record (rule)")
            << make(4, [](Case &c) { c.setup.sheet.secondLine = false; c.in.rows = 64; }) << 32 << 3.7 << 2;
        QTest::newRow("kind 4 three lines a record")
            << make(4, [](Case &c) { c.setup.sheet.secondLine = true; }) << 21 << 3.7 << 0;
        QTest::newRow("kind 4 one line a record")
            << make(4, [](Case &c) { c.setup.sheet.secondLine = false; c.setup.sheet.ruleUnder = false; })
            << 64 << 3.7 << 0;
        // The page drawn without the window's settings has a second line and the rule: three lines a record.
        QTest::newRow("kind 4 defaults: three lines a record") << make(4, rows(62)) << 21 << 3.7 << 3;
        QTest::newRow("kind 4 window without 선삽입: two lines a record") << make(4, [](Case &c) {
            // The defaults give three lines a record; the false here takes one away, so the 64
            // lines hold 32 records instead of 21.
            c.run.settings = ItemListSettings{openingItemRows(), false, {}};
            c.setup = pageSetupOf(c.run);
        }) << 32 << 3.7 << 0;
        QTest::newRow("kind 0 on continuous paper")
            << make(0, [](Case &c) { c.in.canvasHeight = 280; }) << 25 << 4.0 << 0;
        // A size of 0 is replaced by 10 for the fit as well as for the drawing, so 8 records fit
        // and the ninth row starts a second page.
        QTest::newRow("size 0 draws 10 and fits as 10")
            << make(1, [](Case &c) { c.in.sizeBox1 = QStringLiteral("0"); c.in.rows = 9; }) << 8 << 4.0 << 2;
        QTest::newRow("empty size draws 10")
            << make(0, [](Case &c) { c.in.sizeBox1 = QString(); }) << 27 << 4.0 << 0;
        // 12 points at 0.4 mm each give 4.8; the blank in front and the letters behind the number
        // are passed over.
        QTest::newRow("typed size read by its leading number")
            << make(1, [](Case &c) { c.in.sizeBox1 = QStringLiteral(" 12pt"); }) << 6 << 4.8 << 0;
        // With lines of 0.4 mm no trial runs over the page, so the count is the 301 at which the
        // trials end.
        QTest::newRow("size small enough that every trial fits")
            << make(3, [](Case &c) { c.in.sizeBox0 = QStringLiteral("1"); }) << 301 << 0.4 << 0;
        QTest::newRow("no rows") << make(0) << 27 << 4.0 << 0;

        // Fixed counts.
        QTest::newRow("kind 2 on A4") << make(2, rows(19)) << 18 << 4.0 << 2;
        // Continuous paper holds 16 of kind 2 instead of the 18 on A4, so 16 rows fill exactly one
        // page.
        QTest::newRow("kind 2 on continuous paper")
            << make(2, [](Case &c) { c.run.options.continuousPaper = true; c.in.rows = 16; }) << 16 << 4.0 << 1;
        // 37 records at 18 a side need three sides, which are three pages when printed one-sided.
        QTest::newRow("kind 5 37 one-sided") << make(5, rows(37)) << 18 << 4.0 << 3;
        // The three sides of 37 records take two sheets, as the last one has an empty back. The 36
        // records in the next row fill both sides of a single sheet.
        QTest::newRow("kind 5 37 two-sided")
            << make(5, [](Case &c) { c.setup.sheet.twoSided = true; c.in.rows = 37; }) << 18 << 4.0 << 2;
        QTest::newRow("kind 5 36 two-sided")
            << make(5, [](Case &c) { c.setup.sheet.twoSided = true; c.in.rows = 36; }) << 18 << 4.0 << 1;
        QTest::newRow("kind 6 one a page") << make(6, rows(5)) << 1 << 4.0 << 5;

        // Envelopes count their 인원수, not the table.
        QTest::newRow("kind 7") << make(7, [](Case &c) { envelope("114", "5")(c); c.in.rows = 40; }) << 2 << 4.0 << 3;
        QTest::newRow("kind 8 length 100") << make(8, envelope("100", "3")) << 2 << 4.0 << 2;
        // At 100 two envelopes still share a page, but half a millimetre more leaves one, so three
        // envelopes take 3 pages. 2단 in the next row brings the two back in spite of the length.
        QTest::newRow("kind 8 length 100.5") << make(8, envelope("100.5", "3")) << 1 << 4.0 << 3;
        QTest::newRow("kind 8 length 100.5 2단") << make(8, envelope("100.5", "3", true)) << 2 << 4.0 << 2;
        QTest::newRow("kind 9") << make(9, envelope("110", "4")) << 1 << 4.0 << 4;
        QTest::newRow("kind 10") << make(10, envelope("250", "3")) << 1 << 4.0 << 3;
        QTest::newRow("kind 10 2단 stays one a page") << make(10, envelope("250", "3", true)) << 1 << 4.0 << 3;
        QTest::newRow("kind 18") << make(18, envelope("177", "3", true)) << 1 << 4.0 << 3;
        QTest::newRow("kind 19") << make(19, envelope("114", "7")) << 3 << 4.0 << 3;
        // A negative count has to end at 0 pages and must not come out as a negative page count.
        QTest::newRow("negative count prints nothing") << make(7, envelope("114", "-3")) << 2 << 4.0 << 0;

        // Postcards and continuous labels, rows a sheet times two, halves to even.
        QTest::newRow("kind 11 2.5 rows") << make(11, [](Case &c) { c.setup.sheet.postcardRows = "2.5"; c.in.rows = 9; })
                                          << 5 << 4.0 << 2;
        // 2.25 rows of two are 4.5, which goes to the even 4, and nine members take 3 pages.
        // Rounding halves up would give 5 a page and 2 pages.
        QTest::newRow("kind 11 2.25 rows") << make(11, [](Case &c) { c.setup.sheet.postcardRows = "2.25"; c.in.rows = 9; })
                                           << 4 << 4.0 << 3;
        // Twice -2 would be a count below zero; raising it to 1 keeps the page division
        // meaningful, and three rows give 3 pages.
        QTest::newRow("kind 11 negative rows take one")
            << make(11, [](Case &c) { c.setup.sheet.postcardRows = "-2"; c.in.rows = 3; }) << 1 << 4.0 << 3;
        // Ten members alone would fit a sheet of 12; the second page comes from the places left
        // empty before row 3.
        QTest::newRow("kind 14 first row 3") << make(14, [](Case &c) { c.setup.sheet.firstRow = "3"; c.in.rows = 10; })
                                             << 12 << 4.0 << 2;
        // For one member the number of sheets decides: 30 rows at 12 a page would be 3 pages, but
        // 2 sheets are asked for.
        QTest::newRow("kind 14 one member 2 sheets")
            << make(14, [](Case &c) { c.setup.sheet.oneMember = true; c.setup.sheet.sheets = "2"; c.in.rows = 30; })
            << 12 << 4.0 << 2;

        // Wrapper bands.
        QTest::newRow("kind 12 93.13 two") << make(12, rows(7)) << 6 << 4.0 << 2;
        // Records a page are the lengths that go down the page times the bands across it: three
        // lengths by three bands are 9 here, and by two bands the row above has 6.
        QTest::newRow("kind 12 93.13 three")
            << make(12, [](Case &c) { c.setup.envelope.bands = 3; c.in.rows = 9; }) << 9 << 4.0 << 1;
        // envelope() also sets a count of 1, yet 0 pages are expected: wrappers are counted by the
        // table's rows, and this case has none.
        QTest::newRow("kind 12 100 two") << make(12, envelope("100")) << 6 << 4.0 << 0;
        // 2단 means two lengths down the page. Here it lowers three to two, 4 records in two bands;
        // at 120 below it raises one to two, again 4.
        QTest::newRow("kind 12 100 two 2단") << make(12, envelope("100", "1", true)) << 4 << 4.0 << 0;
        // 93.1 gives two lengths where 93.13 gives three, so rounding the length to a tenth of a
        // millimetre would merge two cases that must stay apart.
        QTest::newRow("kind 12 93.1 two") << make(12, envelope("93.1")) << 4 << 4.0 << 0;
        QTest::newRow("kind 12 93.1 three 2단")
            << make(12, [](Case &c) { envelope("93.1", "1", true)(c); c.setup.envelope.bands = 3; }) << 6 << 4.0 << 0;
        QTest::newRow("kind 12 120 two") << make(12, envelope("120")) << 2 << 4.0 << 0;
        QTest::newRow("kind 12 120 three") << make(12, [](Case &c) { envelope("120")(c); c.setup.envelope.bands = 3; })
                                           << 3 << 4.0 << 0;
        QTest::newRow("kind 12 120 two 2단") << make(12, envelope("120", "1", true)) << 4 << 4.0 << 0;

        // A4 labels.
        QTest::newRow("kind 13 one place skipped")
            << make(13, [](Case &c) { c.setup.sheet.labelsPerSheet = 8; c.setup.sheet.labelsSkipped = "1"; c.in.rows = 8; })
            << 8 << 4.0 << 2;
        // Eight rows would fill one page of 8 labels; the 3 pages are the 3 sheets asked for one
        // member.
        QTest::newRow("kind 13 one member 3 sheets")
            << make(13, [](Case &c) {
                   c.setup.sheet.labelsPerSheet = 8;
                   c.setup.sheet.oneMember = true;
                   c.setup.sheet.sheets = "3";
                   c.in.rows = 8;
               })
            << 8 << 4.0 << 3;
        // The label window's settings reach the count: sheet 1 (4 x 2), start index 3, ten members; two sheets of
        // one member.
        QTest::newRow("kind 13 window start index 3")
            << make(13, [](Case &c) {
                   LabelA4Settings l;
                   l.layout = 1;
                   l.firstLabel = 3;
                   c.run.settings = l;
                   // make() derived the setup while the run still had no label settings, so it is
                   // derived again now that they are in place.
                   c.setup = pageSetupOf(c.run);
                   c.in.rows = 10;
               })
            << 8 << 4.0 << 2;
        QTest::newRow("kind 13 window one member 2 sheets")
            << make(13, [](Case &c) {
                   LabelA4Settings l;
                   // Layout 11 has 40 labels a sheet. The member is repeated over 2 sheets, so a
                   // single table row still gives 2 pages.
                   l.layout = 11;
                   l.firstLabel = 3;
                   l.oneMember = true;
                   l.sheets = QStringLiteral("2");
                   c.run.settings = l;
                   c.setup = pageSetupOf(c.run);
                   c.in.rows = 1;
               })
            << 40 << 4.0 << 2;
        // Zero labels a sheet counts as one, which keeps the division by the records a page
        // possible; two rows then take 2 pages.
        QTest::newRow("kind 13 heading row takes one")
            << make(13, [](Case &c) { c.setup.sheet.labelsPerSheet = 0; c.in.rows = 2; }) << 1 << 4.0 << 2;

        // Giro slips.
        QTest::newRow("kind 15 canon 5500") << make(15, [](Case &c) { giro(0, "297", kCanon)(c); c.in.rows = 7; })
                                            << 3 << 4.0 << 3;
        // One of the rule's two words is not enough. In this row and the next the count follows
        // the length instead: 89 gives two slips a page, 120 gives one.
        QTest::newRow("kind 15 5500 of another maker") << make(15, giro(0, "89", QStringLiteral("HP 5500")))
                                                       << 2 << 4.0 << 0;
        QTest::newRow("kind 15 canon without 5500") << make(15, giro(0, "120", QStringLiteral("CANON LBP")))
                                                    << 1 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 1") << make(15, giro(1, "89")) << 3 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 2") << make(15, giro(2, "89")) << 1 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 3") << make(15, giro(3, "89")) << 2 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 4") << make(15, giro(4, "89")) << 2 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 5") << make(15, giro(5, "89")) << 3 << 4.0 << 0;
        QTest::newRow("kind 15 sheet 6") << make(15, giro(6, "89")) << 2 << 4.0 << 0;
        // Seven prepared slips at one a page make 7 pages; the 2 table rows do not enter the
        // count.
        QTest::newRow("kind 15 prepared slips count")
            << make(15, [](Case &c) {
                   giro(2, "89")(c);
                   c.setup.giro.preparedSlips = true;
                   c.setup.giro.prepared.slips = QList<PreparedSlip>(7);
                   c.in.rows = 2;
               })
            << 1 << 4.0 << 7;
        // The giro window's run pages its slip list (the members due), not the selection in the print table.
        const auto slipList = [](int slips, int printRows) {
            return [=](Case &c) {
                GiroSetup g;
                g.sheetKind = 3;   // two slips a page
                g.slipKeys = QList<qint64>(slips, 1);
                c.run.settings = g;
                c.setup = pageSetupOf(c.run);
                c.in.rows = printRows;
            };
        };
        // Three slips at two a page take 2 pages, where the nine table rows would take 5.
        QTest::newRow("kind 15 slip list of 3 in a table of 9") << make(15, slipList(3, 9)) << 2 << 4.0 << 2;
        // An empty list from the window still counts as a list and gives 0 pages. Treating it as
        // no list would fall back to the nine table rows and give 5, as the next row does without
        // the window's settings.
        QTest::newRow("kind 15 empty slip list") << make(15, slipList(0, 9)) << 2 << 4.0 << 0;
        QTest::newRow("kind 15 without the giro window's run: the table")
            << make(15, [](Case &c) { giro(3, "89")(c); c.in.rows = 9; }) << 2 << 4.0 << 5;

        QTest::newRow("kind 16 long sheet") << make(16, rows(3)) << 1 << 4.0 << 3;
        // A length of 100 goes twice on a page, so three rows take 2 pages.
        QTest::newRow("kind 17 sheet of 100")
            << make(17, [](Case &c) { c.setup.sheet.freeLength = "100"; c.in.rows = 3; }) << 2 << 4.0 << 2;
        // The row count plays no part for a kind outside the tables: nine rows at one a page would
        // otherwise be 9 pages.
        QTest::newRow("unknown kind one page") << make(20, rows(9)) << 1 << 4.0 << 1;
    }

    void paging()
    {
        QFETCH(Case, c);
        QFETCH(int, perPage);
        QFETCH(double, lineHeight);
        QFETCH(int, pages);
        // A default-constructed Rules already contains the three-slip printer rule; the Canon
        // row's 3 slips a page depend on it.
        const Paging p = pageCount(c.run, c.setup, c.in, Rules());
        QCOMPARE(p.perPage, perPage);
        // Values such as 3.7 have no exact binary form, so the line height is compared with a
        // tolerance.
        QVERIFY2(qAbs(p.lineHeight - lineHeight) < 1e-9, qPrintable(QString::number(p.lineHeight)));
        QCOMPARE(p.pages, pages);
    }

    void printerRuleComesFromTheTable()
    {
        const Case c = make(15, giro(0, "89", kCanon));
        QCOMPARE(pageCount(c.run, c.setup, c.in, Rules()).perPage, 3);
        // The fields are a4, width, height and landscape. Three slips of 89 are 267 high; with the
        // rule off, two make the 178 checked below.
        QCOMPARE(paperFor(c.run, c.setup, c.in.printer, Rules()), (Paper{false, 349, 267, false}));
        // The words are those of the Canon rule, but the last field is false, so the rule is in
        // the table and must not apply.
        Rules off = Rules::fromList({{kThreeSlipPrinterRule, QStringLiteral("5500 canon"), false}});
        QCOMPARE(pageCount(c.run, c.setup, c.in, off).perPage, 2);
        QCOMPARE(paperFor(c.run, c.setup, c.in.printer, off), (Paper{false, 349, 178, false}));
        // The words are looked for one by one and without regard to case: EPSON LQ-9000 has both,
        // though LQ- stands between them. The Canon then fails, because this list holds the Epson
        // rule in its place.
        Rules other = Rules::fromList({{kThreeSlipPrinterRule, QStringLiteral("epson 9000"), true}});
        QVERIFY(threeSlipPrinter(other, QStringLiteral("EPSON LQ-9000")));
        QVERIFY(!threeSlipPrinter(other, kCanon));
    }

    void paper_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<Paper>("paper");
        const auto own = [](double w, double h, bool landscape = false) { return Paper{false, w, h, landscape}; };
        const Paper a4{true, 210, 297, false};
        // Turned A4 keeps its 210 x 297 and sets the flag; the sides are not swapped.
        const Paper a4Turned{true, 210, 297, true};
        const auto continuous = [](Case &c) { c.run.options.continuousPaper = true; };
        const auto turned = [](Case &c) { c.run.options.landscape = true; };

        for (int kind : {0, 1, 2, 3, 6}) {
            QTest::addRow("kind %d A4", kind) << make(kind) << a4;
            QTest::addRow("kind %d continuous", kind) << make(kind, continuous) << own(380, 280);
        }
        QTest::newRow("kind 4 A4 세로") << make(4) << a4;
        QTest::newRow("kind 4 A4 가로") << make(4, turned) << a4Turned;
        QTest::newRow("kind 4 continuous 세로") << make(4, continuous) << own(380, 280);
        // Unlike A4, turned continuous paper does swap its sides, from 380 x 280 to 280 x 380, and
        // sets the flag too.
        QTest::newRow("kind 4 continuous 가로") << make(4, [&](Case &c) { continuous(c); turned(c); })
                                              << own(280, 380, true);
        QTest::newRow("kind 5") << make(5) << a4Turned;
        // The run asks for landscape, but the A4 sheet of these kinds has to stay upright.
        for (int kind : {7, 13, 19})
            QTest::addRow("kind %d", kind) << make(kind, turned) << Paper{true, 210, 297, false};
        QTest::newRow("kind 8 114") << make(8) << own(380, 114);
        QTest::newRow("kind 8 114 가로") << make(8, turned) << own(380, 114, true);
        QTest::newRow("kind 8 114 2단") << make(8, envelope("114", "1", true)) << own(380, 228);
        // At 95 two envelopes share the paper without 2단, so its height is 2 x 95 = 190. The next
        // row makes sure that 2단 does not double it a second time.
        QTest::newRow("kind 8 95") << make(8, envelope("95")) << own(380, 190);
        QTest::newRow("kind 8 95 2단") << make(8, envelope("95", "1", true)) << own(380, 190);
        QTest::newRow("kind 9 좌") << make(9) << own(380, 297, true);
        // The feed position decides whether this paper is turned; its size stays 380 x 297 either
        // way.
        QTest::newRow("kind 9 가로 fed upright")
            << make(9, [](Case &c) { c.setup.envelope.feedPosition = EnvelopeSetup::kFeedAcross; }) << own(380, 297);
        QTest::newRow("kind 10") << make(10, turned) << own(380, 250, true);
        QTest::newRow("kind 11") << make(11) << own(380, 300);
        QTest::newRow("kind 12 93.13") << make(12) << own(380, 93.13 * 3);
        // 2단 puts two lengths on the paper where the row above has three.
        QTest::newRow("kind 12 93.13 2단") << make(12, envelope("93.13", "1", true)) << own(380, 93.13 * 2);
        QTest::newRow("kind 12 93.1") << make(12, envelope("93.1")) << own(380, 93.1 * 2);
        QTest::newRow("kind 12 120 2단") << make(12, envelope("120", "1", true)) << own(380, 120);
        QTest::newRow("kind 14") << make(14, turned) << own(217, 280);
        QTest::newRow("kind 15 sheet 0 length 297") << make(15, giro(0, "297")) << a4;
        QTest::newRow("kind 15 sheet 0 length 89") << make(15, giro(0, "89")) << own(349, 178);
        QTest::newRow("kind 15 sheet 0 length 120") << make(15, giro(0, "120")) << own(349, 120);
        // Three slips of 297 are 891 high. The printer rule has to be looked at before the case
        // that makes length 297 plain A4.
        QTest::newRow("kind 15 sheet 0 canon") << make(15, giro(0, "297", kCanon)) << own(349, 891);
        // The height is three slips of 89, and the paper is turned although the run does not ask
        // for landscape.
        QTest::newRow("kind 15 sheet 1 feeds three sheets") << make(15, giro(1, "89")) << own(380, 267, true);
        QTest::newRow("kind 15 sheet 2") << make(15, giro(2, "89")) << own(380, 89, true);
        QTest::newRow("kind 15 sheet 3") << make(15, giro(3, "89")) << a4Turned;
        QTest::newRow("kind 15 sheet 4") << make(15, giro(4, "89")) << own(210, 297);
        QTest::newRow("kind 15 sheet 5") << make(15, giro(5, "89")) << own(257, 364);
        QTest::newRow("kind 15 sheet 6") << make(15, giro(6, "89")) << own(380, 178, true);
        QTest::newRow("kind 16 297") << make(16) << own(250, 297);
        QTest::newRow("kind 17 90") << make(17, [](Case &c) { c.setup.sheet.freeLength = "90"; }) << own(250, 180);
        QTest::newRow("kind 18") << make(18) << own(380, 177);
        // One envelope a page whatever "2단" says: the paper is one envelope long.
        QTest::newRow("kind 18 2단 가로") << make(18, [&](Case &c) { envelope("177", "1", true)(c); turned(c); })
                                         << own(380, 177, true);
    }

    void paper()
    {
        QFETCH(Case, c);
        QFETCH(Paper, paper);
        const Paper p = paperFor(c.run, c.setup, c.in.printer, Rules());
        QCOMPARE(p.a4, paper.a4);
        QCOMPARE(p.landscape, paper.landscape);
        // Heights such as 93.13 * 3 are floating-point products, so the sizes get a tolerance
        // while the two flags are compared exactly.
        QVERIFY2(qAbs(p.width - paper.width) < 1e-9 && qAbs(p.height - paper.height) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2").arg(p.width).arg(p.height)));
    }

    void pageSizeOfPaper()
    {
        QCOMPARE(Paper().pageSize().id(), QPageSize::A4);
        // The landscape flag must not swap the sides here: 380 x 114 comes back as given. The
        // wider tolerance leaves room for conversion between units.
        const QSizeF own = Paper{false, 380, 114, true}.pageSize().size(QPageSize::Millimeter);
        QVERIFY(qAbs(own.width() - 380) < 0.01 && qAbs(own.height() - 114) < 0.01);
        // A height of 0 makes an own size invalid, which lets a caller detect it before setting up
        // a printer.
        QVERIFY(!Paper({false, 380, 0, false}).valid());
    }

    void canvas_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("hStep");
        QTest::addColumn<int>("vStep");
        // The expected maxima agree with width / 20 and height / 10, rounded with halves to even:
        // 210 / 20 is 10.5 and gives 10, 297 / 10 is 29.7 and gives 30.
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        const auto continuous = [](Case &c) { c.run.options.continuousPaper = true; };
        const auto turned = [](Case &c) { c.run.options.landscape = true; };

        QTest::newRow("kind 0 A4") << make(0) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        QTest::newRow("kind 6 continuous") << make(6, continuous) << 380.0 << 280.0 << 2 << 2 << 19 << 28;
        QTest::newRow("kind 4 A4 가로") << make(4, turned) << 297.0 << 210.0 << 2 << 2 << 15 << 21;
        QTest::newRow("kind 4 continuous 세로") << make(4, continuous) << 380.0 << 280.0 << 2 << 2 << 19 << 28;
        QTest::newRow("kind 4 continuous 가로") << make(4, [&](Case &c) { continuous(c); turned(c); })
                                              << 280.0 << 380.0 << 2 << 2 << 14 << 38;
        QTest::newRow("kind 5") << make(5) << 297.0 << 210.0 << 2 << 2 << 15 << 21;
        QTest::newRow("kind 7") << make(7) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        QTest::newRow("kind 19 as kind 7") << make(19) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        QTest::newRow("kind 13") << make(13) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        QTest::newRow("kind 8 114") << make(8) << 380.0 << 114.0 << 2 << 1 << 19 << 11;
        QTest::newRow("kind 8 114 2단") << make(8, envelope("114", "1", true)) << 380.0 << 228.0 << 2 << 2 << 19 << 23;
        QTest::newRow("kind 8 90") << make(8, envelope("90")) << 380.0 << 180.0 << 2 << 1 << 19 << 18;
        QTest::newRow("kind 8 90 2단") << make(8, envelope("90", "1", true)) << 380.0 << 180.0 << 2 << 1 << 19 << 18;
        // The canvas shows the 110 of one card while the paper of the same kind is 297 long, so
        // one size cannot stand in for the other.
        QTest::newRow("kind 9") << make(9) << 380.0 << 110.0 << 2 << 1 << 19 << 11;
        QTest::newRow("kind 10") << make(10) << 380.0 << 250.0 << 2 << 2 << 19 << 25;
        // An empty length is read as 0: the height, the vertical step and the vertical maximum
        // become 0, and the horizontal values stay.
        QTest::newRow("kind 10 empty length") << make(10, envelope("")) << 380.0 << 0.0 << 2 << 0 << 19 << 0;
        QTest::newRow("kind 11") << make(11) << 380.0 << 300.0 << 2 << 2 << 19 << 30;
        QTest::newRow("kind 12 93.13 two") << make(12) << 300.0 << 93.13 * 3 << 2 << 2 << 15 << 28;
        QTest::newRow("kind 12 93.1 two") << make(12, envelope("93.1")) << 300.0 << 93.1 * 2 << 2 << 1 << 15 << 19;
        // A band is 150 wide, so three make 450 and two make 300. 450 / 20 is 22.5, which goes to
        // the even 22.
        QTest::newRow("kind 12 three bands") << make(12, [](Case &c) { c.setup.envelope.bands = 3; })
                                             << 450.0 << 93.13 * 3 << 3 << 2 << 22 << 28;
        QTest::newRow("kind 12 120 2단") << make(12, envelope("120", "1", true)) << 300.0 << 240.0 << 2 << 2 << 15 << 24;
        QTest::newRow("kind 12 120") << make(12, envelope("120")) << 300.0 << 120.0 << 2 << 1 << 15 << 12;
        QTest::newRow("kind 14") << make(14) << 217.0 << 280.0 << 2 << 2 << 11 << 28;
        QTest::newRow("kind 15 sheet 0 89") << make(15) << 380.0 << 178.0 << 2 << 1 << 19 << 18;
        QTest::newRow("kind 15 sheet 0 120") << make(15, giro(0, "120")) << 380.0 << 120.0 << 2 << 1 << 19 << 12;
        QTest::newRow("kind 15 sheet 1") << make(15, giro(1, "89")) << 380.0 << 267.0 << 2 << 2 << 19 << 27;
        QTest::newRow("kind 15 sheet 2") << make(15, giro(2, "89")) << 380.0 << 89.0 << 2 << 1 << 19 << 9;
        QTest::newRow("kind 15 sheet 3") << make(15, giro(3, "89")) << 297.0 << 210.0 << 2 << 2 << 15 << 21;
        QTest::newRow("kind 15 sheet 4") << make(15, giro(4, "89")) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        // The preview shows this sheet at A4 size although its paper is 257 x 364.
        QTest::newRow("kind 15 sheet 5") << make(15, giro(5, "89")) << 210.0 << 297.0 << 2 << 2 << 10 << 30;
        QTest::newRow("kind 15 sheet 6") << make(15, giro(6, "89")) << 380.0 << 178.0 << 2 << 1 << 19 << 18;
        QTest::newRow("kind 16 297") << make(16) << 380.0 << 297.0 << 2 << 2 << 19 << 30;
        QTest::newRow("kind 17 100") << make(17, [](Case &c) { c.setup.sheet.freeLength = "100"; })
                                     << 380.0 << 200.0 << 2 << 2 << 19 << 20;
        QTest::newRow("kind 18") << make(18) << 380.0 << 177.0 << 2 << 1 << 19 << 18;
        QTest::newRow("kind 18 2단") << make(18, envelope("177", "1", true)) << 380.0 << 177.0 << 2 << 1 << 19 << 18;
    }

    void canvas()
    {
        QFETCH(Case, c);
        QFETCH(double, width);
        QFETCH(double, height);
        const CanvasSize s = canvasFor(c.run, c.setup);
        QVERIFY2(qAbs(s.width - width) < 1e-9 && qAbs(s.height - height) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2").arg(s.width).arg(s.height)));
        // QTEST looks up the expected value by column name, so these four columns need no QFETCH.
        QTEST(s.hStep, "hStep");
        QTEST(s.vStep, "vStep");
        QTEST(s.hMax, "hMax");
        QTEST(s.vMax, "vMax");
    }

    void setupFromTheRun()
    {
        PrintRun run;
        run.kind = 12;
        // With no settings in the run, the setup takes the defaults of its kind.
        QCOMPARE(pageSetupOf(run).envelope.length, QStringLiteral("93.13"));
        run.kind = 10;
        EnvelopeSetup big = EnvelopeSetup::defaultsFor(10);
        QCOMPARE(big.length, QStringLiteral("250"));
        big.length = QStringLiteral("280");
        big.count = QStringLiteral("12");
        // run.settings takes records of several types. This one is an EnvelopeSetup; further down
        // it gets EnvelopeSettings and a GiroSetup, and pageSetupOf has to read all three.
        run.settings = big;
        QCOMPARE(pageSetupOf(run).envelope.count, QStringLiteral("12"));
        QCOMPARE(canvasFor(run, pageSetupOf(run)).height, 280.0);
        // An envelope screen's settings give the length and the number of envelopes.
        run.kind = 8;
        EnvelopeSettings putSend = envelopeDefaults(8, PrintEnvironment());
        putSend.length = QStringLiteral("90");
        putSend.txtMan = QStringLiteral("5");
        run.settings = putSend;
        QCOMPARE(pageSetupOf(run).envelope.length, QStringLiteral("90"));
        QCOMPARE(pageSetupOf(run).envelope.count, QStringLiteral("5"));
        run.kind = 12;
        EnvelopeSettings news = envelopeDefaults(12, PrintEnvironment());
        // Turning threeAcross off has to arrive in the setup as two bands, which halves no length
        // but changes the records a page and the canvas width.
        news.threeAcross = false;
        run.settings = news;
        QCOMPARE(pageSetupOf(run).envelope.bands, 2);
        run.kind = 15;
        GiroSetup g;
        g.sheetKind = 1;
        run.settings = g;
        QCOMPARE(pageSetupOf(run).giro.sheetKind, 1);
        // Choosing another sheet kind leaves the default slip length of 89 as it was.
        QCOMPARE(pageSetupOf(run).giro.length, QStringLiteral("89"));
        QCOMPARE(EnvelopeSetup::defaultsFor(7).length, QStringLiteral("114"));
        QCOMPARE(EnvelopeSetup::defaultsFor(9).length, QStringLiteral("110"));
        QCOMPARE(EnvelopeSetup::defaultsFor(18).length, QStringLiteral("177"));
    }

    // An envelope window that leaves its settings record in the run pages by that record: its length, its
    // 인원수, the card's feed position and the wrapper's bands.
    void setupFromTheEnvelopeSettings()
    {
        PrintRun run;
        run.kind = 9;
        EnvelopeSettings card = envelopeDefaults(9, PrintEnvironment{});
        card.length = QStringLiteral("120");
        card.txtMan = QStringLiteral("7");
        card.feedPosition = 1;
        run.settings = card;
        const EnvelopeSetup e = pageSetupOf(run).envelope;
        QCOMPARE(e.length, QStringLiteral("120"));
        QCOMPARE(e.count, QStringLiteral("7"));
        QCOMPARE(e.feedPosition, 1);
        run.kind = 12;
        EnvelopeSettings news = envelopeDefaults(12, PrintEnvironment{});
        news.threeAcross = false;
        run.settings = news;
        QCOMPARE(pageSetupOf(run).envelope.bands, 2);
        // Both values of threeAcross are set by hand, so the test does not depend on its default,
        // and the setup is derived anew after the change.
        news.threeAcross = true;
        run.settings = news;
        QCOMPARE(pageSetupOf(run).envelope.bands, 3);
    }

    // The guard stands at the end of an A4 page as it is turned, further down by the sheets stacked below it; an
    // own size has none.
    void bottomGuard_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<double>("below");
        QTest::addColumn<std::optional<double>>("height");
        // Upright the page ends at 297, turned at 210, the side that then runs downwards. A sheet
        // of 297 below moves the guard to 297 + 297 = 594.
        QTest::newRow("A4 upright") << Paper{true, 210, 297, false} << 0.0 << std::optional<double>(297);
        QTest::newRow("A4 turned") << Paper{true, 210, 297, true} << 0.0 << std::optional<double>(210);
        QTest::newRow("A4, a sheet below") << Paper{true, 210, 297, false} << 297.0 << std::optional<double>(594);
        // The 280 below has to be ignored: an own size gives an empty optional, not 280 or 560.
        QTest::newRow("own size") << Paper{false, 380, 280, false} << 280.0 << std::optional<double>();
    }
    void bottomGuard()
    {
        QFETCH(Paper, paper);
        QFETCH(double, below);
        QFETCH(std::optional<double>, height);
        // Comparing whole optionals keeps no guard apart from a guard at height 0.
        QCOMPARE(bottomGuardOf(paper, below).pageHeightMm, height);
    }
};

// Runs with a QCoreApplication and no GUI, so the layout code tested here must not come to need
// fonts, pixmaps or a screen.
QTEST_GUILESS_MAIN(TestPageTables)
#include "tst_page_tables.moc"
