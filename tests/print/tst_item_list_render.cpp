/*
 * Draws item list pages on a recording target and checks the text, position and size of what was
 * drawn, without a printer. Drawn sets up one page and draws it in its constructor; the tests then
 * look up the recorded texts by height. At 10 points a text row is 3.7 mm high and a cell 2.1 mm
 * wide, and text row n lies at 14 + n * 3.7: captions at row 4, records from row 7. The paging
 * test joins the page count to the drawing, to show that both count the same lines for a member.
 */
#include "data/member_schema.h"
#include "common/rules.h"
#include "print/item_list_render.h"
#include "print/page_tables.h"
#include "support/recorded_page.h"

#include <QtTest>

using namespace print;
using Call = canvas::RecordingTarget::Call;

namespace {

// Sets fields 0, 1 and 3; the others are null and draw as empty text.
QVariantList member(const QString &name, const QString &address)
{
    QVariantList m(data::member::FieldCount);
    m[0] = QStringLiteral("A1");
    m[1] = name;
    m[3] = address;
    return m;
}

// Width 0 matters as much as the flag here: with it the unticked rows take up no cells, so a test
// can tick any row and know where its column starts.
ItemListSettings unticked()
{
    ItemListSettings s;
    for (int i = 0; i < kItemRows; ++i) {
        s.rows.upper[i] = {i, 0, QStringLiteral("0")};
        s.rows.lower[i] = {i, 0, QStringLiteral("0")};
    }
    s.separatorLine = false;
    s.itemTexts = itemTexts(members::defaultCaptions());
    return s;
}

// One page drawn on a recording target with fixed widths.
struct Drawn : RecordedPage {
    // Options, settings and page values must be in place before drawItemListPage at the end;
    // changing them later has no effect on the calls already recorded.
    Drawn(const ItemListSettings &s, QList<QVariantList> members, int perPage = 30, int pageNo = 1,
          QSizeF paper = {210, 297})
        : RecordedPage(4, paper, QStringList(), std::move(members))
    {
        run.options.landscape = paper.width() > paper.height();
        run.settings = s;
        page.page = pageNo;
        page.recordsPerPage = perPage;
        // In the checks below 14 turns up as the title's size and 9 as the footer's; the 10s give
        // the 3.7 mm pitch.
        page.sizes = {14, 10, 9, 10, 10};
        page.title = QStringLiteral("회원 주소록");
        page.footer = QStringLiteral("동문회");
        drawItemListPage(page);
    }
    // The texts drawn at y (within 0.001 mm), left to right as drawn.
    QList<Call> at(double y) const
    {
        QList<Call> out;
        // Heights are sums of fractions such as 14 + 7 * 3.7, so an exact comparison could miss a
        // text.
        for (const Call &c : target.texts())
            if (std::abs(c.pos.y() - y) < 1e-3)
                out << c;
        return out;
    }
    QList<double> ys() const
    {
        QList<double> out;
        // Compares with the last height alone: texts drawn one after another on a row count once,
        // but a row returned to later would be listed again.
        for (const Call &c : target.texts())
            if (out.isEmpty() || std::abs(out.last() - c.pos.y()) > 1e-3)
                out << c.pos.y();
        return out;
    }
};

bool near(double a, double b) { return std::abs(a - b) < 1e-3; }

} // namespace

class TestItemListRender : public QObject {
    Q_OBJECT
private slots:
    // The worked page at 10 points: rows 0 (15 cells) and 3 (45 cells) ticked, one line, no rule.
    void workedPage()
    {
        ItemListSettings s = unticked();
        s.rows.upper[0] = {0, 1, QStringLiteral("15")};
        s.rows.upper[3] = {3, 1, QStringLiteral("45")};
        const Drawn d(s, {member(QStringLiteral("김철수"), QStringLiteral("서울시 종로구")),
                          member(QStringLiteral("이영희"), QStringLiteral("부산시"))});

        const QList<Call> title = d.at(15);
        QCOMPARE(title.size(), 1);
        QCOMPARE(title[0].text, QStringLiteral("회원 주소록"));
        QCOMPARE(title[0].pos.x(), 36.0);
        QCOMPARE(title[0].font.pointSize, 14.0);

        // Row 2: 14 + 2 * 3.7 = 21.4. The date is read from the clock a second time here, so a run
        // across midnight would not match.
        const QList<Call> dateLine = d.at(21.4);
        QCOMPARE(dateLine.size(), 2);
        QCOMPARE(dateLine[0].text, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
        QCOMPARE(dateLine[0].pos.x(), 3.0);
        QCOMPARE(dateLine[1].text, QStringLiteral("Page : 1"));
        QCOMPARE(dateLine[1].pos.x(), 175.0);
        QCOMPARE(dateLine[1].font.pointSize, 10.0);

        const QString rule(456, QLatin1Char('-'));
        // Rows 3 and 6, the dashed lines above and below the two caption rows.
        for (double y : {25.1, 36.2}) {
            QCOMPARE(d.at(y).size(), 1);
            QCOMPARE(d.at(y)[0].text, rule);
            QCOMPARE(d.at(y)[0].pos.x(), 3.0);
        }

        const QList<Call> captions = d.at(28.8);
        QCOMPARE(captions.size(), 3);
        QCOMPARE(captions[0].text, QStringLiteral("  No"));
        QCOMPARE(captions[1].text, s.itemTexts[0]);
        // The number takes five cells from the left edge at 3: 3 + 5 * 2.1 = 13.5. Row 0 then
        // takes 15 cells, so the next column starts at 13.5 + 31.5 = 45.
        QVERIFY(near(captions[1].pos.x(), 13.5));
        QCOMPARE(captions[2].text, s.itemTexts[3]);
        QVERIFY(near(captions[2].pos.x(), 45));

        const QList<Call> first = d.at(39.9);
        QCOMPARE(first.size(), 3);
        QCOMPARE(first[0].text, QStringLiteral("   1"));
        // Values start at the same x as their captions, since both use the same columns.
        QCOMPARE(first[1].text, QStringLiteral("A1"));
        QVERIFY(near(first[1].pos.x(), 13.5));
        QCOMPARE(first[2].text, QStringLiteral("서울시 종로구"));
        QVERIFY(near(first[2].pos.x(), 45));
        // Row 8: with one line a member and no rule, the next record follows at once.
        const QList<Call> second = d.at(43.6);
        QCOMPARE(second.size(), 3);
        QCOMPARE(second[0].text, QStringLiteral("   2"));
        QCOMPARE(second[2].text, QStringLiteral("부산시"));

        // The footer right under the last record, in its own size; nothing bold.
        const QList<Call> footer = d.at(47.3);
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer[0].text, QStringLiteral("동문회"));
        QCOMPARE(footer[0].font.pointSize, 9.0);
        for (const Call &c : d.target.texts())
            QVERIFY(!c.font.bold);
        QCOMPARE(d.target.calls().first().kind, canvas::RecordingTarget::Kind::Clear);
    }

    // Record lines a member takes: one, two with the second line, and one more for the rule.
    void recordSpacing_data()
    {
        QTest::addColumn<bool>("secondLine");
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QList<double>>("ys");
        const double lh = 3.7, y0 = 14;
        // Two members and then the footer: one height each without extras. With the rule a member
        // takes two rows, so the footer moves from row 9 to 11; with the second line as well it
        // takes three, and the footer is at 13.
        QTest::newRow("neither") << false << false
                                 << QList<double>{y0 + 7 * lh, y0 + 8 * lh, y0 + 9 * lh};
        QTest::newRow("rule") << false << true
                              << QList<double>{y0 + 7 * lh, y0 + 8 * lh, y0 + 9 * lh, y0 + 10 * lh,
                                               y0 + 11 * lh};
        QTest::newRow("second line and rule")
            << true << true
            << QList<double>{y0 + 7 * lh, y0 + 8 * lh, y0 + 9 * lh, y0 + 10 * lh, y0 + 11 * lh, y0 + 12 * lh,
                             y0 + 13 * lh};
    }
    void recordSpacing()
    {
        QFETCH(bool, secondLine);
        QFETCH(bool, rule);
        QFETCH(QList<double>, ys);
        ItemListSettings s = unticked();
        s.rows.upper[1] = {1, 1, QStringLiteral("10")};
        if (secondLine)
            s.rows.lower[3] = {3, 1, QStringLiteral("40")};
        s.separatorLine = rule;
        const Drawn d(s, {member(QStringLiteral("가"), QStringLiteral("주소1")),
                          member(QStringLiteral("나"), QStringLiteral("주소2"))});
        QList<double> drawn = d.ys();
        // Cuts off the title and heading rows. The exact indexOf works because both values come
        // from the same recorded call.
        drawn = drawn.mid(drawn.indexOf(d.at(14 + 7 * 3.7).first().pos.y()));
        QCOMPARE(drawn.size(), ys.size());
        for (int i = 0; i < ys.size(); ++i)
            QVERIFY2(near(drawn[i], ys[i]), qPrintable(QString::number(drawn[i])));
        if (secondLine) {
            QCOMPARE(d.at(14 + 5 * 3.7).size(), 1);   // the second caption row
            QCOMPARE(d.at(14 + 8 * 3.7).last().text, QStringLiteral("주소1"));
        }
    }

    // Nothing ticked on the first line: the caption row holds "  No" alone, and each member still gets its number
    // and its second line.
    void onlySecondLine()
    {
        ItemListSettings s = unticked();
        s.rows.lower[3] = {3, 1, QStringLiteral("40")};
        const Drawn d(s, {member(QStringLiteral("가"), QStringLiteral("대구시"))});
        // 28.8 is row 4, the first caption row, and 32.5 is row 5, the second.
        QCOMPARE(d.at(28.8).size(), 1);
        QCOMPARE(d.at(28.8)[0].text, QStringLiteral("  No"));
        QCOMPARE(d.at(32.5).size(), 1);
        QCOMPARE(d.at(32.5)[0].text, s.itemTexts[3]);
        // The second line counts its own widths: lower rows 0 to 2 have width 0, so row 3 starts
        // right after the number cells.
        QVERIFY(near(d.at(32.5)[0].pos.x(), 13.5));
        QCOMPARE(d.at(39.9).size(), 1);
        QCOMPARE(d.at(39.9)[0].text, QStringLiteral("   1"));
        QCOMPARE(d.at(43.6).size(), 1);
        QCOMPARE(d.at(43.6)[0].text, QStringLiteral("대구시"));
        QCOMPARE(d.at(47.3).size(), 1);   // no rule: the footer follows
        QCOMPARE(d.at(47.3)[0].text, QStringLiteral("동문회"));
    }

    // Columns: a narrow ticked row makes room for its caption, blank columns keep their cells, the fit test drops
    // the rest of a line.
    void columns_data()
    {
        QTest::addColumn<QList<int>>("widths");   // rows 0.. ticked with these widths (0: unticked, width 0)
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QList<double>>("xs");
        // x is where the first column starts, after the five cells of the number.
        const double c = 2.1, x = 3 + 5 * c;
        // Caption 3 is "주소(회사)"-like: 10 bytes.
        QTest::newRow("narrow row advances by its caption") << QList<int>{5, 15} << QList<int>{3, 1}
                                                           << QList<double>{x, x + 10 * c};
        QTest::newRow("blank item keeps its cells") << QList<int>{3, 15} << QList<int>{kItemBlank, 1}
                                                    << QList<double>{x, x + 3 * c};
        // With 78 cells before it the second column starts at 13.5 + 163.8 = 177.3 and its 15
        // cells end at 208.8, inside the 210 mm paper. One cell more puts the end at 210.9, and
        // the column is dropped.
        QTest::newRow("78 cells before: still printed") << QList<int>{78, 15} << QList<int>{1, 2}
                                                       << QList<double>{x, x + 78 * c};
        QTest::newRow("79 cells before: dropped") << QList<int>{79, 15} << QList<int>{1, 2} << QList<double>{x};
        QTest::newRow("unticked row takes no cells") << QList<int>{0, 15} << QList<int>{1, 2}
                                                     << QList<double>{x};
    }
    void columns()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, items);
        QFETCH(QList<double>, xs);
        members::Captions captions = members::defaultCaptions();
        captions[3] = QStringLiteral("주소(회사)");
        ItemLine line;
        // The array must be filled to the end, as itemColumns gets the whole line; rows past the
        // given widths are unticked and zero wide.
        for (int i = 0; i < kItemRows; ++i)
            line[i] = {i, 0, QStringLiteral("0")};
        for (int i = 0; i < widths.size(); ++i)
            line[i] = {items[i], widths[i] > 0 ? 1 : 0, QString::number(widths[i])};
        const QList<ItemColumn> got = itemColumns(line, itemTexts(captions), captions, 2.1, 210);
        QCOMPARE(got.size(), xs.size());
        for (int i = 0; i < xs.size(); ++i)
            QVERIFY2(near(got[i].x, xs[i]), qPrintable(QString::number(got[i].x)));
    }

    // Values cut to their width in bytes, under the caption whole; record numbers right-aligned in four cells.
    void valuesAndNumbers()
    {
        ItemListSettings s = unticked();
        s.rows.upper[1] = {1, 1, QStringLiteral("5")};
        s.rows.upper[3] = {kItemBlank, 1, QStringLiteral("3")};
        QList<QVariantList> members;
        for (int i = 0; i < 10000; ++i)
            members << member(i == 9999 ? QStringLiteral("주소록") : QStringLiteral("김"), QString());
        // One record a page makes page 10000 start at the last member, which gives a number of
        // five digits: it is drawn whole and not cut to the four cells.
        const Drawn d(s, members, 1, 10000);
        const QList<Call> record = d.at(14 + 7 * 3.7);
        QCOMPARE(record.size(), 3);
        QCOMPARE(record[0].text, QStringLiteral("10000"));
        // "주소록" is 6 bytes and the row has 5. The cut falls inside the third character, which is
        // replaced by a blank, so no half character is drawn.
        QCOMPARE(record[1].text, QStringLiteral("주소 "));
        // The blank item still draws an empty text, which is why the record has three calls.
        QCOMPARE(record[2].text, QString());
        QCOMPARE(d.at(21.4)[1].text, QStringLiteral("Page : 10000"));
        const QList<Call> heading = d.at(28.8);
        QCOMPARE(heading[2].text, QString());   // 빈칸 has no caption
        // "성명" (4 bytes) in a 5-cell row: the blank column starts 5 cells on.
        QVERIFY(near(heading[2].pos.x(), 3 + 10 * 2.1));
        // The seventh record is six rows below the first, and its one digit is padded to four
        // cells.
        QCOMPARE(Drawn(s, members.mid(0, 20), 30).at(14 + 7 * 3.7 + 6 * 3.7).first().text, QStringLiteral("   7"));
    }

    // Landscape pages put the title and the page number further right; the body size sets cells and pitch.
    void landscapeAndSize()
    {
        ItemListSettings s = unticked();
        s.rows.upper[1] = {1, 1, QStringLiteral("10")};
        const Drawn d(s, {member(QStringLiteral("가"), QString())}, 30, 1, {297, 210});
        QCOMPARE(d.at(15)[0].pos.x(), 56.0);
        QCOMPARE(d.at(21.4)[1].pos.x(), 178.0);
        QCOMPARE(itemListGeometry(8).cell, 1.7);
        QVERIFY(near(itemListGeometry(12).cell, 2.5));
        // The expected values lie on straight lines: 0.37 * 12 = 4.44 for the row height, and 0.2
        // * 12 + 0.1 = 2.5 for the cell.
        QVERIFY(near(itemListGeometry(12).lineHeight, 4.44));
        QVERIFY(near(itemListGeometry(0).lineHeight, 3.7));   // below 1 counts 10, as it is drawn
        QVERIFY(near(itemListGeometry(0).cell, 2.1));
    }

    // A run without the window's settings draws the rows the window opens with on a missing option file.
    void withoutSettings()
    {
        ItemListSettings opened{defaultItemRows(), true, itemTexts(members::defaultCaptions())};
        // Loading sets the width of unticked rows to 0. With the raw defaults those rows would
        // take 15 cells and shift the columns after them.
        for (int i = 0; i < kItemRows; ++i) {
            opened.rows.upper[i] = loadedRow(opened.rows.upper[i]);
            opened.rows.lower[i] = loadedRow(opened.rows.lower[i]);
        }
        const QList<QVariantList> members{member(QStringLiteral("가"), QStringLiteral("주소"))};
        const Drawn expected(opened, members);
        Drawn bare(opened, members);
        // The constructor has already drawn a page with settings; its calls are cleared so that
        // the comparison sees just the second drawing.
        bare.target.reset();
        bare.run.settings.reset();
        drawItemListPage(bare.page);
        const QList<Call> want = expected.target.texts(), got = bare.target.texts();
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(got[i].text, want[i].text);
            QCOMPARE(got[i].pos, want[i].pos);
        }
    }

    // The window's default layout (two lines and 선삽입, three lines a member), with its settings and without:
    // a 62-member run paged as the preview pages it prints every member once, in order, and nothing below the paper.
    void defaultLayoutPagesEveryMember_data()
    {
        QTest::addColumn<bool>("withSettings");
        QTest::newRow("the window's defaults") << true;
        QTest::newRow("no settings") << false;
    }
    void defaultLayoutPagesEveryMember()
    {
        QFETCH(bool, withSettings);
        constexpr int kMembers = 62;
        // Each name is different and numbered with two digits, so a member left out, doubled or
        // out of order at a page break shows up in the final comparison.
        QList<QVariantList> members;
        for (int i = 0; i < kMembers; ++i)
            members << member(QStringLiteral("회원%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("주소"));

        PrintRun run;
        run.kind = 4;
        if (withSettings)
            run.settings = ItemListSettings{openingItemRows(), true, itemTexts(members::defaultCaptions())};
        const PageSetup setup = pageSetupOf(run);
        const double paperHeight = canvasFor(run, setup).height;
        PagingInputs in;
        // The same 10 points as in the page sizes below. If the two differed, the pager would
        // divide the paper by another row height than the one drawn.
        in.sizeBox1 = QStringLiteral("10");
        in.canvasHeight = paperHeight;
        in.rows = kMembers;
        const Paging paging = pageCount(run, setup, in, Rules());
        // One or two pages would hardly test the breaks; three give at least one page with a break
        // on both sides.
        QVERIFY(paging.pages >= 3);

        QStringList names;
        for (int p = 1; p <= paging.pages; ++p) {
            RecordedPage d(4, {210, paperHeight}, QStringList(), members);
            d.run = run;
            d.page.page = p;
            // The page count and the records per page must come from the same paging result:
            // together they decide which members each page starts and ends with.
            d.page.recordsPerPage = paging.perPage;
            d.page.sizes = {14, 10, 9, 10, 10};
            d.page.footer = QStringLiteral("동문회");
            drawItemListPage(d.page);
            for (const Call &c : d.target.texts()) {
                // A text's position is its top, so a whole row height is added to test the lower
                // edge of the paper.
                QVERIFY2(c.pos.y() >= 0 && c.pos.y() + paging.lineHeight <= paperHeight,
                         qPrintable(QStringLiteral("page %1: %2 at %3").arg(p).arg(c.text).arg(c.pos.y())));
                // No page title is set in this test; the title used in Drawn starts with the same
                // word and would be collected as a name.
                if (c.text.startsWith(QStringLiteral("회원")))
                    names << c.text;
            }
        }
        QCOMPARE(names.size(), kMembers);
        for (int i = 0; i < kMembers; ++i)
            QCOMPARE(names[i], members[i][1].toString());
    }

    void registered()
    {
        // Registering has to come before the lookup. 4 is the run kind the pages in these tests
        // are drawn with.
        registerItemListRenderer();
        QVERIFY(rendererFor(4));
    }
};

QTEST_MAIN(TestItemListRender)
#include "tst_item_list_render.moc"
