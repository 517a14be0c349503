// The continuous-paper postcards (kind 11) and labels (kind 14) on the recording target: the lines of a card and
// a label at the window's defaults, the lifted line 2, two items a row with a lone left item at the end, the pages
// of a start row and of the one-member mode, the print table's last row as the end of every page, the one member
// found by key, the labels' barcode from its own box, and the settings a run without them reads from the files.
#include "print/continuous_renderers.h"

#include "common/rules.h"
#include "platform/codec.h"
#include "print/envelope_parts.h"
#include "print/page_tables.h"
#include "support/member_rows.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QtTest>

using canvas::RecordingTarget;
using namespace print;

Q_DECLARE_METATYPE(print::SheetPaging)
Q_DECLARE_METATYPE(print::SheetPageItems)

namespace {

bool near(double a, double b) { return std::abs(a - b) < 0.001; }

const QStringList &memberNames() { return fixture::memberFieldNames(); }

// Member i (from 1), codeman 100 + i, at the company, zip 135-792; `changes` sets fields by name.
QVariantList member(int i, const QVariantMap &changes = {})
{
    QVariantMap fields{{QStringLiteral("codeman"), 100 + i}};
    fields.insert(changes);
    return fixture::companyMember(i, fields);
}

QList<QVariantList> sampleMembers(int count)
{
    return fixture::membersOf(count, [](int i) { return member(i); });
}

// One page of kind 11 or 14 with the window's defaults, the sizes 10, 10, 12, 11 and 9, route codes of 135-792.
struct Sheet {
    Sheet(int kind, QList<QVariantList> rows)
        : kind(kind), rec(kind, QSizeF(kind == 11 ? 380 : 217, kind == 11 ? 300 : 280), memberNames(), std::move(rows)),
          settings(defaultSheetSettings(kind == 11 ? postcardSheet() : labelSheet()))
    {
        rec.page.recordsPerPage = settings.recordsPerPage();
        rec.page.sizes = {10, 10, 12, 11, 9};
        rec.page.env = &env;
        rec.run.routeCodesMarked = true;
        rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
    }

    void draw(int page = 1)
    {
        rec.target.reset();
        rec.page.page = page;
        rec.run.settings = settings;
        drawContinuousPage(rec.page, kind, settings, env, AddressBlockSettings{env});
    }

    QList<RecordingTarget::Call> texts(const QString &text) const { return textsOf(rec.target, text); }
    // The places (y, x) of every text `text`, in drawing order.
    QList<QPointF> placesOf(const QString &text) const { return ::placesOf(rec.target, text); }
    QList<RecordingTarget::Call> bars() const { return callsOf(rec.target, RecordingTarget::Kind::FillRect); }
    // The first lines of the items drawn, in drawing order ("서울 중구 3" is member 3's).
    QStringList firstLines() const
    {
        QStringList out;
        for (const auto &t : rec.target.texts())
            if (t.text.startsWith(QStringLiteral("서울 중구 ")))
                out << t.text;
        return out;
    }

    int kind;
    PrintEnvironment env;
    RecordedPage rec;
    ContinuousSettings settings;
};

bool samePlaces(const QList<QPointF> &got, const QList<QPointF> &want)
{
    if (got.size() != want.size())
        return false;
    for (int i = 0; i < got.size(); ++i)
        if (!near(got[i].x(), want[i].x()) || !near(got[i].y(), want[i].y()))
            return false;
    return true;
}

QString placesText(const QList<QPointF> &places)
{
    QStringList out;
    for (const QPointF &p : places)
        out << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestContinuousRenderers : public QObject {
    Q_OBJECT
private slots:
    // The worked examples: row 1's left item at the window's defaults, the right one L2 further, row 2 a pitch
    // lower; line 2 lifted to a third of the way when line 1 is empty.
    void linesAtTheDefaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("right");      // L2
        QTest::addColumn<double>("pitch");      // P
        QTest::addColumn<QList<QPointF>>("at");   // (y, x): lines 0 to 3, name, first zip digit, route code
        QTest::addColumn<double>("lifted");     // line 2's y when line 1 is empty
        QTest::newRow("postcards") << 11 << 220.0 << 100.0
                                   << QList<QPointF>{{45, 50}, {50.291, 50}, {55.582, 50}, {70.397, 51.058},
                                                     {60.873, 61.640}, {69.339, 99.735}, {74.339, 61.640}}
                                   << 52.055;
        QTest::newRow("labels") << 14 << 100.0 << 40.0
                                << QList<QPointF>{{13, 12.116}, {17.762, 12.116}, {22.524, 12.116},
                                                  {37.339, 12.116}, {27.286, 22.698}, {33.106, 60.794},
                                                  {38.106, 22.698}}
                                << 19.349;
    }
    void linesAtTheDefaults()
    {
        QFETCH(int, kind);
        QFETCH(double, right);
        QFETCH(double, pitch);
        QFETCH(QList<QPointF>, at);
        QFETCH(double, lifted);
        auto rounded = [](QPointF p) { return QPointF(std::round(p.x() * 1000) / 1000, std::round(p.y() * 1000) / 1000); };
        Sheet s(kind, sampleMembers(3));
        s.env.giLineCount = 2;
        s.env.giLineField[3] = 7;   // 주소22 on line 3
        const auto row = [](int i) { return member(i, {{QStringLiteral("주소22"), QStringLiteral("사서함 %1").arg(i)}}); };
        s.rec.rows = RowsInMemory(memberNames(), {row(1), row(2), row(3)});
        s.draw();
        const QStringList lines{QStringLiteral("서울 중구 "), QStringLiteral("태평로 "), QStringLiteral("한빛상사 "),
                                QStringLiteral("사서함 ")};
        for (int k = 0; k < 4; ++k) {
            QList<QPointF> want;
            for (const QPointF &p : {at[k], at[k] + QPointF(0, right), at[k] + QPointF(pitch, 0)})
                want << rounded(p);
            QList<QPointF> got;
            for (int i = 1; i <= 3; ++i)
                got << s.placesOf(lines[k] + QString::number(i));
            QVERIFY2(samePlaces(got, want), qPrintable(QStringLiteral("line %1: ").arg(k) + placesText(got)));
        }
        // The name line, the zip's first digit and the route code of the first card; the zip and code in bold.
        const auto texts = s.rec.target.texts();
        auto firstAt = [&](const QString &text) {
            for (const auto &t : texts)
                if (t.text == text)
                    return t;
            RecordingTarget::Call none;
            none.kind = RecordingTarget::Kind::Text;
            return none;
        };
        const auto name = std::find_if(texts.begin(), texts.end(), [](const auto &t) { return t.text.contains(QStringLiteral("귀 하")); });
        QVERIFY(name != texts.end());
        QVERIFY(samePlaces({QPointF(name->pos.y(), name->pos.x())}, {at[4]}));
        QCOMPARE(name->font.pointSize, 12.0);
        const auto digit = firstAt(QStringLiteral("1"));
        QVERIFY2(samePlaces({QPointF(digit.pos.y(), digit.pos.x())}, {at[5]}), qPrintable(placesText({QPointF(digit.pos.y(), digit.pos.x())})));
        QVERIFY(digit.font.bold);
        QCOMPARE(digit.font.pointSize, 11.0);
        const auto code = s.texts(QStringLiteral("135(강남) 7"));
        QCOMPARE(code.size(), 3);
        // Its own place, 5 mm below the zip at the name's x; on a label that covers line 3 ("사서함 1"), shown
        // here, and the code moves up beside the zip line, left of it.
        const auto line3 = firstAt(QStringLiteral("사서함 1"));
        const QRectF line3Box(line3.pos, QSizeF(s.rec.measurer.width(line3.font, line3.text), s.rec.measurer.height(line3.font)));
        const QRectF codeBox(code[0].pos, QSizeF(s.rec.measurer.width(code[0].font, code[0].text), s.rec.measurer.height(code[0].font)));
        QVERIFY(!line3Box.intersects(codeBox));
        if (kind == 14) {
            QVERIFY(line3Box.intersects(QRectF(QPointF(at[6].y(), at[6].x()), codeBox.size())));
            QVERIFY(near(code[0].pos.y(), at[5].x()));
            QVERIFY(near(codeBox.right(), at[5].y() - 0.5));
        } else {
            QVERIFY(samePlaces({QPointF(code[0].pos.y(), code[0].pos.x())}, {at[6]}));
        }
        QVERIFY(code[0].font.bold);
        QCOMPARE(code[0].font.pointSize, 9.0);
        QVERIFY(!firstAt(QStringLiteral("서울 중구 1")).font.bold);

        // Line 1 empty: line 2 a third of the way; line 1 of blanks: in place. Each item decides from its own.
        s.rec.rows = RowsInMemory(memberNames(), {member(1, {{QStringLiteral("주소12"), QString()}}),
                                                  member(2, {{QStringLiteral("주소12"), QStringLiteral("  ")}})});
        s.draw();
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("한빛상사 1")), {rounded(QPointF(lifted, at[2].y()))}));
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("한빛상사 2")), {rounded(at[2] + QPointF(0, right))}));
    }

    // Which print-table rows a page holds: start rows, the one-member mode, odd pages, the table's end.
    // Lines 0 and 1 wider than their room shrink by half points: the room runs from where the line starts to the
    // next item's place (L2) or the paper's right edge, whichever comes first, less the 1.5 mm gap. A letter is
    // 1.7639 mm at 10 points.
    void linesFitTheirItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("member");        // 1 left, 2 right
        QTest::addColumn<double>("paperRight");  // the page's paperRightMm; 0: the canvas's width
        QTest::addColumn<int>("letters");
        QTest::addColumn<double>("size");
        // Labels: L1 10, L2 100, the line 2.12 mm in: room 96.38 mm on either label of a 217 mm sheet.
        QTest::newRow("label, 95.3 mm") << 14 << 1 << 0.0 << 54 << 10.0;
        QTest::newRow("label, 97.0 mm") << 14 << 1 << 0.0 << 55 << 9.5;
        QTest::newRow("right label, 97.0 mm") << 14 << 2 << 0.0 << 55 << 9.5;
        // Postcards: L1 50, L2 220 on 380 mm: the left card has 218.5 mm, the right one (at 270) 108.5 mm to the
        // paper's edge, 104.27 mm when the origin is 4.23 mm in.
        QTest::newRow("left card, 105.8 mm") << 11 << 1 << 0.0 << 60 << 10.0;
        QTest::newRow("right card, 105.8 mm") << 11 << 2 << 0.0 << 60 << 10.0;
        QTest::newRow("right card, origin in") << 11 << 2 << 380 - 25.4 / 6 << 60 << 9.5;
        QTest::newRow("right card, 112.9 mm") << 11 << 2 << 0.0 << 64 << 9.5;
    }
    void linesFitTheirItem()
    {
        QFETCH(int, kind);
        QFETCH(int, member);
        QFETCH(double, paperRight);
        QFETCH(int, letters);
        const QString wide0 = QString(letters, u'A'), wide1 = QString(letters, u'B');
        QList<QVariantList> rows = sampleMembers(2);
        rows[member - 1] = ::member(member, {{QStringLiteral("주소11"), wide0}, {QStringLiteral("주소12"), wide1}});
        Sheet sheet(kind, rows);
        sheet.rec.page.paperRightMm = paperRight;
        sheet.draw();
        QCOMPARE(sheet.texts(wide0).size(), 1);
        QCOMPARE(sheet.texts(wide1).size(), 1);
        QTEST(sheet.texts(wide0)[0].font.pointSize, "size");
        QTEST(sheet.texts(wide1)[0].font.pointSize, "size");
        // The other item keeps the address size.
        QCOMPARE(sheet.texts(QStringLiteral("서울 중구 %1").arg(3 - member)).value(0).font.pointSize, 10.0);
    }

    // Every line fits its item, the company line and the name line as well as the address lines: the longest
    // company name 회사명 holds and a long name shrink to the room from where they start to the item's end (L2, or
    // the paper's edge) less the gap; the route code and the bars stay inside the item less the gap too.
    void everyLineFitsItsItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("labels") << 14;
        QTest::newRow("postcards") << 11;
    }
    void everyLineFitsItsItem()
    {
        QFETCH(int, kind);
        const QString company = QStringLiteral("한국전자통신연구원 정보보호연구본부 암호공학연구실");
        const QString name = QStringLiteral("Maximilian Alexander von Habsburg-Lothringen");
        const QVariantMap wide{{QStringLiteral("회사명"), company}, {QStringLiteral("성명"), name},
                               {QStringLiteral("인쇄추가"), QStringLiteral("1")}};
        Sheet s(kind, {member(1, wide), member(2, wide)});
        s.rec.run.options.zipBarcode = true;
        if (kind == 14)
            s.settings.barcode = labelSheet().designBarcode;
        s.settings.boxes[2].rx() += 1500;   // the company line starts 26 mm in
        s.draw();
        const double paper = s.rec.canvas.pageMm().width();
        const double l1 = s.settings.leftMargin(), l2 = s.settings.secondColumn();
        int shrunk = 0;
        bool companyShrunk = false;
        for (const auto &t : s.rec.target.texts()) {
            if (t.text.isEmpty())
                continue;
            const double corner = t.pos.x() < l1 + l2 ? l1 : l1 + l2;
            const double right = corner + std::min(l2, paper - corner) - 1.5;
            const double end = t.pos.x() + s.rec.measurer.width(t.font, t.text);
            QVERIFY2(end <= right + 1e-6, qPrintable(QStringLiteral("%1 ends at %2, past %3").arg(t.text).arg(end).arg(right)));
            const double bottom = s.settings.top() + s.settings.pitch() - 1.5;
            QVERIFY2(t.pos.y() + s.rec.measurer.height(t.font) <= bottom + 1e-6, qPrintable(t.text));
            shrunk += t.text.contains(QStringLiteral("Maximilian")) && t.font.pointSize < 12;
            companyShrunk |= t.text == company && t.font.pointSize < 10;
        }
        QVERIFY(shrunk >= 1);          // the name line, from its own size
        QVERIFY(companyShrunk);        // line 2, which used to run onto the next item
        for (const auto &bar : s.bars()) {
            const double corner = bar.rect.left() < l1 + l2 ? l1 : l1 + l2;
            QVERIFY(bar.rect.right() <= corner + l2 - 1.5 + 1e-6);
        }
        QCOMPARE(s.bars().size(), kind == 14 ? 56 : 0);
    }

    void pageItems_data()
    {
        QTest::addColumn<SheetPaging>("paging");
        QTest::addColumn<SheetPageItems>("items");
        auto range = [](int from, int to) {
            QList<int> r;
            for (int i = from; i <= to; ++i)
                r << i;
            return r;
        };
        const SheetPaging start3{.page = 1, .perPage = 12, .tableRows = 21, .startRow = 3};
        QTest::newRow("start row 3, page 1") << start3 << SheetPageItems{2, range(0, 7)};
        SheetPaging p = start3;
        p.page = 2;
        QTest::newRow("start row 3, page 2") << p << SheetPageItems{0, range(8, 19)};
        p.page = 3;
        QTest::newRow("start row 3, page 3") << p << SheetPageItems{0, {20}};
        p.page = 4;
        QTest::newRow("past the end") << p << SheetPageItems{};
        SheetPaging one{.page = 1, .perPage = 12, .tableRows = 30, .oneMember = true, .sheets = 2, .memberRow = 4};
        QTest::newRow("one member, page 1") << one << SheetPageItems{0, QList<int>(12, 4)};
        one.page = 2;
        QTest::newRow("one member, page 2") << one << SheetPageItems{0, QList<int>(12, 4)};
        one.page = 3;
        QTest::newRow("one member, page 3") << one << SheetPageItems{};
        one.page = 1;
        one.startRow = 3;
        QTest::newRow("one member from row 3, page 1") << one << SheetPageItems{2, QList<int>(8, 4)};
        one.page = 2;
        QTest::newRow("one member from row 3, page 2") << one << SheetPageItems{0, QList<int>(12, 4)};
        one.memberRow.reset();
        QTest::newRow("one member missing") << one << SheetPageItems{};
        QTest::newRow("odd: a lone left card") << SheetPaging{.page = 1, .perPage = 6, .tableRows = 5}
                                               << SheetPageItems{0, range(0, 4)};
        QTest::newRow("five a page, page 2") << SheetPaging{.page = 2, .perPage = 5, .tableRows = 12}
                                             << SheetPageItems{0, range(5, 9)};
        QTest::newRow("start row 2.5: two rows") << SheetPaging{.page = 1, .perPage = 12, .tableRows = 30, .startRow = 2.5}
                                                 << SheetPageItems{2, range(0, 7)};
    }
    void pageItems()
    {
        QFETCH(SheetPaging, paging);
        QFETCH(SheetPageItems, items);
        const SheetPageItems got = sheetPageItems(paging);
        QCOMPARE(got.emptyRows, items.emptyRows);
        QCOMPARE(got.rows, items.rows);
    }

    // Two a row, a lone left item at the end; a page starts at row 1 again, and empty rows of page 1 move the
    // first label down.
    void rowsOfAPage()
    {
        Sheet s(14, sampleMembers(21));
        s.settings.options[6] = QStringLiteral("3");
        s.draw();
        QCOMPARE(s.firstLines().size(), 8);
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("서울 중구 1")), {QPointF(13 + 2 * 40, 12.116)}));
        s.draw(3);
        QCOMPARE(s.firstLines(), QStringList{QStringLiteral("서울 중구 21")});
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("서울 중구 21")), {QPointF(13, 12.116)}));

        Sheet cards(11, sampleMembers(3));
        cards.draw();
        QVERIFY(samePlaces(cards.placesOf(QStringLiteral("서울 중구 3")), {QPointF(145, 50)}));
        // The preview's canvas is cleared first, and a page past the members draws nothing else.
        cards.draw(2);
        QCOMPARE(cards.rec.target.calls().size(), 1);
        QCOMPARE(cards.rec.target.calls().first().kind, RecordingTarget::Kind::Clear);
    }

    // A print table shorter than the selection (members left out for want of an address): every member prints
    // once, and a page ends at the table's last row.
    void printTableEndsThePage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("postcards") << 11;
        QTest::newRow("labels") << 14;
    }
    void printTableEndsThePage()
    {
        QFETCH(int, kind);
        Sheet s(kind, sampleMembers(3));
        s.draw();
        QCOMPARE(s.firstLines(), (QStringList{"서울 중구 1", "서울 중구 2", "서울 중구 3"}));
        QCOMPARE(s.texts(QStringLiteral("135(강남) 7")).size(), 3);
    }

    // The one-member mode prints the run's current member, found by key wherever the member stands in the print
    // table; a member the table lacks gets no label at all.
    void oneMemberByKey()
    {
        Sheet s(14, sampleMembers(5));
        s.settings.oneMember = true;
        s.settings.pages = QStringLiteral("1");
        s.rec.run.currentKey = 104;   // the fourth row
        s.draw();
        QCOMPARE(s.firstLines(), QStringList(12, QStringLiteral("서울 중구 4")));
        s.draw(2);
        QVERIFY(s.firstLines().isEmpty());

        s.rec.run.currentKey = 999;
        s.draw();
        QCOMPARE(s.rec.target.calls().size(), 1);   // the cleared canvas alone
        QVERIFY(!oneMemberRow(s.rec.rows, 999));
        QVERIFY(!oneMemberRow(s.rec.rows, 0));
        QCOMPARE(oneMemberRow(s.rec.rows, 101), std::optional<int>(0));
        QVERIFY(!oneMemberMissingMessage().isEmpty());
    }

    // The labels' barcode at the window's barcode box, when the chooser asks for it; a code of three digits, a
    // dash and three digits gets one (blanks around it allowed), a five-digit code none; postcards never.
    void barcodeFromItsBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("box");
        QTest::addColumn<int>("bars");
        QTest::newRow("label") << 14 << "135-792" << true << true << 28;
        QTest::newRow("label, blanks around") << 14 << " 135-792 " << true << true << 28;
        QTest::newRow("label, five digits") << 14 << "60721" << true << true << 0;
        QTest::newRow("label, not asked") << 14 << "135-792" << false << true << 0;
        QTest::newRow("label, no box") << 14 << "135-792" << true << false << 0;
        QTest::newRow("postcard") << 11 << "135-792" << true << true << 0;
    }
    void barcodeFromItsBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, zip);
        QFETCH(bool, asked);
        QFETCH(bool, box);
        QFETCH(int, bars);
        Sheet s(kind, {member(1, {{QStringLiteral("우편번호1"), zip}})});
        s.rec.run.options.zipBarcode = asked;
        if (box)
            s.settings.barcode = QPoint(540, 2000);
        s.draw();
        const auto drawn = s.bars();
        QCOMPARE(drawn.size(), bars);
        if (bars) {
            const double x = (kind == 11 ? 50 : 10) + (540 - 120) / 56.7, y = 13 + (2000 - 240) / 56.7;
            // The first symbol, 2, leaves its first slot empty.
            QVERIFY(near(drawn.first().rect.left(), x + 1.67));
            QVERIFY(near(drawn.first().rect.top(), y));
            QVERIFY(near(drawn.last().rect.left(), x + 68.47));
        }
    }

    // Moving a box by 567 twips moves its line 10 mm on every item; the right item follows at L2.
    void movedBoxMovesEveryItem()
    {
        Sheet s(11, sampleMembers(2));
        s.settings.boxes[0] += QPoint(567, 567);
        s.draw();
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("서울 중구 1")), {QPointF(55, 60)}));
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("서울 중구 2")), {QPointF(55, 280)}));
    }

    // Two members of one row with different zips: each its own route code and barcode in its own column.
    void eachItemItsOwnZip()
    {
        Sheet s(14, {member(1), member(2, {{QStringLiteral("우편번호1"), QStringLiteral("606-070")}})});
        s.rec.run.jbApi.insert(QStringLiteral("Z606070"), QStringLiteral("606(부산) 2"));
        s.rec.run.options.zipBarcode = true;
        s.settings.barcode = labelSheet().designBarcode;
        s.draw();
        const double codeY = 13 + (1380 - 240) / 56.7 + 5;
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("135(강남) 7")), {QPointF(codeY, 10 + 720 / 56.7)}));
        QVERIFY(samePlaces(s.placesOf(QStringLiteral("606(부산) 2")), {QPointF(codeY, 110 + 720 / 56.7)}));
        const auto bars = s.bars();
        QCOMPARE(bars.size(), 56);
        // The first symbol is the last digit: 2 leaves slot 1 empty, 0 fills it.
        QVERIFY(near(bars.first().rect.left(), 10 + 120 / 56.7 + 1.67));
        QVERIFY(near(bars[28].rect.left(), 110 + 120 / 56.7));
    }

    // A run without the window's settings reads the kind's files afresh for every page, and writes none.
    void settingsFromTheFiles()
    {
        TempProgram p;
        PrintRun run;
        run.kind = 14;
        run.options.zipBarcode = true;
        PageContext page;
        page.run = &run;
        ContinuousSettings s = continuousPageSettings(page, p.home(), 14);
        QCOMPARE(s.options, labelSheet().defaults);
        QCOMPARE(s.boxes, labelSheet().designBoxes);
        QCOMPARE(s.barcode, std::optional<QPoint>(QPoint(240, 1920)));
        QVERIFY(p.readFile(QStringLiteral("옵션/lbl80.brv")).isEmpty());
        QVERIFY(p.readFile(QStringLiteral("옵션/lbl80BarJulPos.brv")).isEmpty());

        auto moved = labelSheet().designBoxes;
        moved[0] = QPoint(300, 300);
        saveBoxPositions(labelSheet(), p.home(), moved, QPoint(600, 2100));
        auto options = labelSheet().defaults;
        options[0] = QStringLiteral("20");
        saveSheetOptions(labelSheet(), p.home(), options);
        s = continuousPageSettings(page, p.home(), 14);
        QCOMPARE(s.top(), 20.0);
        QCOMPARE(s.boxes[0], QPoint(300, 300));
        QCOMPARE(s.barcode, std::optional<QPoint>(QPoint(600, 2100)));
        run.options.zipBarcode = false;
        QVERIFY(!continuousPageSettings(page, p.home(), 14).barcode);

        // The run's settings, when the window left them, win over the files.
        ContinuousSettings given = defaultSheetSettings(labelSheet());
        given.options[0] = QStringLiteral("31");
        run.settings = given;
        QCOMPARE(continuousPageSettings(page, p.home(), 14).top(), 31.0);
    }

    // The pages follow the window's sheet: its rows, start row and one-member pages, counted on the print table.
    void pagesFollowTheWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("startRow");
        QTest::addColumn<bool>("oneMember");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("pages");
        QTest::newRow("postcards, 2 rows") << 11 << "2" << "1" << false << 4 << 6;
        QTest::newRow("labels, start row 3") << 14 << "6" << "3" << false << 12 << 3;
        QTest::newRow("labels, 5 rows") << 14 << "5" << "1" << false << 10 << 3;
        QTest::newRow("labels, one member, 2 sheets") << 14 << "6" << "1" << true << 12 << 2;
    }
    void pagesFollowTheWindow()
    {
        QFETCH(int, kind);
        QFETCH(QString, rows);
        QFETCH(QString, startRow);
        QFETCH(bool, oneMember);
        QFETCH(int, perPage);
        QFETCH(int, pages);
        PrintRun run;
        run.kind = kind;
        ContinuousSettings s = defaultSheetSettings(kind == 11 ? postcardSheet() : labelSheet());
        s.options[3] = rows;
        s.options[6] = startRow;
        s.oneMember = oneMember;
        s.pages = QStringLiteral("2");
        run.settings = s;
        PagingInputs in;
        in.rows = 21;
        Rules rules;
        const Paging paging = pageCount(run, pageSetupOf(run), in, rules);
        QCOMPARE(paging.perPage, perPage);
        QCOMPARE(paging.pages, pages);
    }
};

QTEST_MAIN(TestContinuousRenderers)
#include "tst_continuous_renderers.moc"
