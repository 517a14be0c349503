// The A4 label renderer (kind 13) on the recording target with fixed widths: the places of a label on sheet 4,
// the slots a page holds (start place, one-person mode, no sheet, a start outside the sheet), the fit of a full
// row's lines, the split of a last row's line 0, the zip line, the barcode, the phrase's colour, the name size of
// the rule's accounts, one-person mode by the current member's key, and the stored settings read for every page.
#include "print/label_a4_renderer.h"

#include "platform/codec.h"
#include "platform/fonts.h"
#include "print/address_block.h"
#include "print/zip_barcode.h"
#include "support/member_fixture.h"
#include "support/member_rows.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using canvas::RecordingTarget;
using namespace print;

namespace {

const QStringList &memberNames() { return fixture::memberFieldNames(); }

// Member i (from 1), codeman 1000 + i, at the company, zip 135-792; `changes` sets fields by name.
QVariantList member(int i, const QVariantMap &changes = {})
{
    QVariantMap fields{{QStringLiteral("codeman"), 1000 + i}, {QStringLiteral("직책"), QStringLiteral("부장")}};
    fields.insert(changes);
    return fixture::companyMember(i, fields);
}

QList<QVariantList> sampleMembers(int count)
{
    return fixture::membersOf(count, [](int i) { return member(i); });
}

QString line0(int i) { return QStringLiteral("서울 중구 %1").arg(i); }
QString line1(int i) { return QStringLiteral("태평로 %1").arg(i); }
QString company(int i) { return QStringLiteral("한빛상사 %1").arg(i); }
QString nameLine(int i) { return QStringLiteral("회 원 %1 부장  귀 하").arg(i); }

bool near(double a, double b) { return qAbs(a - b) < 1e-3; }

// Sheet 4 with the measures the window sets for it (A 15.15, B 38.1, C 6, D 102), the design boxes and the sizes
// 10, 10, 12, 10 and 9. A test changes what it needs, then draws.
struct Labels {
    explicit Labels(QList<QVariantList> rows) : rec(13, QSizeF(210, 297), memberNames(), std::move(rows))
    {
        settings.layout = 4;
        settings.measures = {QStringLiteral("15.15"), QStringLiteral("38.1"), QStringLiteral("6"), QStringLiteral("102")};
        settings.boxes = labelA4DesignBoxes();
        rec.page.recordsPerPage = 14;
        rec.page.sizes = {10, 10, 12, 10, 9};
        rec.page.fontName = QStringLiteral("굴림체");
        rec.page.env = &env;
    }

    void draw(int page = 1, bool withSettings = true)
    {
        rec.target.reset();
        rec.page.page = page;
        rec.page.scroll = {};
        rec.page.notice.clear();
        rec.page.recordsPerPage = labelA4Grid(settings.layout).places();
        if (withSettings)
            rec.run.settings = settings;
        Print13(folder, nameSize)(rec.page);
    }

    QList<RecordingTarget::Call> texts(const QString &text) const { return textsOf(rec.target, text); }
    // The one text `text` drawn; fails the test when it is not there exactly once.
    RecordingTarget::Call only(const QString &text) const
    {
        const auto found = texts(text);
        if (found.size() != 1)
            qWarning() << text << "drawn" << found.size() << "times";
        return found.value(0);
    }
    QList<RecordingTarget::Call> bars() const { return callsOf(rec.target, RecordingTarget::Kind::FillRect); }
    // Where the labels stand: "row,column:member" for every name line, the member read from its text.
    QStringList places() const
    {
        QStringList out;
        const double y0 = 13.15, x0 = 2;
        const double dy = 1050 / 56.7, dx = 840 / 56.7;
        const double b = settings.measures.b.toDouble(), d = settings.measures.d.toDouble();
        // The name line of member i spaces the name's characters out: "회 원 1 0 부장  귀 하".
        const auto memberOf = [](QString text) {
            return text.section(QStringLiteral("부장"), 0, 0).remove(u' ').remove(QStringLiteral("회원"));
        };
        for (const auto &t : rec.target.texts()) {
            if (!t.text.endsWith(QStringLiteral("귀 하")))
                continue;
            const int r = qRound((t.pos.y() - y0 - dy) / b), c = qRound((t.pos.x() - x0 - dx) / d);
            out << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(memberOf(t.text));
        }
        return out;
    }

    PrintEnvironment env;
    RecordedPage rec;
    LabelA4Settings settings;
    QString folder;
    bool nameSize = false;
};

QString repeated(const QString &s, int n) { return s.repeated(n); }

// Whether any text's rectangle (its width and line height in its own font) shares area with any bar.
bool anyCrossing(const RecordedPage &rec, const QList<RecordingTarget::Call> &texts,
                 const QList<RecordingTarget::Call> &bars)
{
    for (const auto &t : texts) {
        const QRectF box(t.pos, QSizeF(rec.measurer.width(t.font, t.text), rec.measurer.height(t.font)));
        for (const auto &bar : bars)
            if (box.intersects(bar.rect))
                return true;
    }
    return false;
}

} // namespace

class TestLabelA4Renderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    // Sheet 4 with the design boxes: the sheet origin (2, 13.15); row 0, column 1 as the worked example gives it,
    // column 2 102 mm right, row 1 38.1 mm lower.
    void workedExample()
    {
        Labels l(sampleMembers(3));
        l.rec.run.options.zipBarcode = true;
        l.rec.run.routeCodesMarked = true;
        l.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        l.draw();

        for (int m = 1; m <= 3; ++m) {
            const double right = m == 2 ? 102 : 0, down = m == 3 ? 38.1 : 0;
            const QList<std::tuple<QString, double, double>> places{{line0(m), 17.383, 6.233},
                                                                    {line1(m), 22.145, 6.233},
                                                                    {company(m), 26.907, 6.233},
                                                                    {nameLine(m), 31.669, 16.815}};
            for (const auto &[text, y, x] : places) {
                const auto t = l.only(text);
                QVERIFY2(near(t.pos.y(), y + down) && near(t.pos.x(), x + right), qPrintable(text));
                QVERIFY(!t.font.bold);
            }
        }
        // The zip's first digit, bold in the zip size; the route code 5 mm below it.
        const auto digits = l.texts(QStringLiteral("1"));
        QCOMPARE(digits.size(), 3);
        QVERIFY(near(digits[0].pos.y(), 37.489) && near(digits[0].pos.x(), 55.439));
        QVERIFY(digits[0].font.bold);
        const auto route = l.texts(QStringLiteral("135(강남) 7"));
        QCOMPARE(route.size(), 3);
        QCOMPARE(route[0].font.pointSize, 9.0);
        // The barcode's box stands at (6.233, 43.838), which the route code's text at the name's x from y 42.489
        // covers; below that text the bars would end 0.64 mm into the gap under the 38.1 mm label (at 50.39 of
        // 49.75). So the route code moves to the right end of the label less the gap, on its row, and the bars
        // stand left of it on the same row, label by label.
        const double routeWidth = l.rec.measurer.width(route[0].font, route[0].text);
        const double labelRight = 2 + 99.1 - 1.5;
        QVERIFY(near(route[0].pos.y(), 42.489) && near(route[0].pos.x(), labelRight - routeWidth));
        QVERIFY(near(route[1].pos.x(), labelRight - routeWidth + 102));
        const QList<double> xs = zipBarcodeBars(2 + 240 / 56.7, QStringLiteral("135792"));
        const auto bars = l.bars();
        QCOMPARE(bars.size(), 3 * xs.size());
        QVERIFY(near(bars[0].rect.y(), 42.489) && near(bars[0].rect.x(), xs[0]));
        QVERIFY(near(bars[xs.size()].rect.x(), xs[0] + 102));
        QVERIFY(near(bars[2 * xs.size()].rect.y(), 42.489 + 38.1));
        QVERIFY(bars[xs.size() - 1].rect.right() <= route[0].pos.x() - 0.5);
        QVERIFY(!anyCrossing(l.rec, route, bars));
        QVERIFY(!anyCrossing(l.rec, l.rec.target.texts(), bars));

        // An empty line 1 lifts line 2 a third of the way towards line 1's box; a line 1 of blanks does not.
        Labels lifted({member(1, {{QStringLiteral("주소12"), QString()}}), member(2, {{QStringLiteral("주소12"), QStringLiteral("  ")}})});
        lifted.draw();
        QVERIFY(near(lifted.only(company(1)).pos.y(), 23.732));
        QVERIFY(near(lifted.only(company(2)).pos.y(), 26.907));
    }

    // The route code and the bars never share area, whatever the route code's size; a barcode box the route code
    // does not reach keeps the user's place.
    void routeCodeNeverCoversTheBars_data()
    {
        QTest::addColumn<int>("routeSize");
        QTest::addColumn<int>("barcodeTop");   // twips
        QTest::addColumn<QString>("height");   // B
        QTest::addColumn<bool>("kept");
        QTest::newRow("9 pt, design box") << 9 << 1740 << "38.1" << false;
        QTest::newRow("11 pt, design box") << 11 << 1740 << "38.1" << false;
        QTest::newRow("20 pt, design box") << 20 << 1740 << "38.1" << false;
        // A box below the label or over its address lines is not the bars' place: they move onto the label.
        QTest::newRow("11 pt, box below the label") << 11 << 1740 + 567 << "38.1" << false;
        QTest::newRow("11 pt, box over the lines") << 11 << 240 << "38.1" << false;
        QTest::newRow("11 pt, box well below on a taller label") << 11 << 1740 + 567 << "67.7" << true;
    }

    void routeCodeNeverCoversTheBars()
    {
        QFETCH(int, routeSize);
        QFETCH(int, barcodeTop);
        QFETCH(QString, height);
        QFETCH(bool, kept);
        Labels l(sampleMembers(2));
        l.settings.measures.b = height;
        l.rec.page.sizes[4] = routeSize;
        l.settings.boxes[kLabelBarcodeBox].top = barcodeTop;
        l.rec.run.options.zipBarcode = true;
        l.rec.run.routeCodesMarked = true;
        l.rec.run.jbApi.insert(QStringLiteral("Z135792"), QStringLiteral("x|135(강남) 7"));
        l.draw();
        const auto route = l.texts(QStringLiteral("135(강남) 7"));
        const auto bars = l.bars();
        QCOMPARE(route.size(), 2);
        QVERIFY(!bars.isEmpty());
        QVERIFY(!anyCrossing(l.rec, route, bars));
        QVERIFY(!anyCrossing(l.rec, l.rec.target.texts(), bars));
        QCOMPARE(near(bars[0].rect.y(), 13.15 + barcodeTop / 56.7), kept);
        // The bars end the gap above the label's bottom at the latest.
        QVERIFY(bars.last().rect.bottom() <= 13.15 + l.settings.labelSize().height() - 1.5 + 1e-9);
    }

    // Moving a box by 567 twips moves its item on every label by 10 mm.
    void boxesMoveTheirItems()
    {
        Labels l(sampleMembers(2));
        l.settings.boxes[4].left += 567;
        l.settings.boxes[2].top += 567;
        l.draw();
        QVERIFY(near(l.only(nameLine(2)).pos.x(), 16.815 + 10 + 102));
        QVERIFY(near(l.only(company(1)).pos.y(), 26.907 + 10));
    }

    // Which places a page fills: "row,column:member".
    void pagePlaces_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("sheets");   // one-person mode when not empty
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<int>("scroll");
        QTest::newRow("sheet 1, three members") << 1 << 0 << 3 << "" << 1 << QStringList{"0,0:1", "0,1:2", "1,0:3"} << 0;
        QTest::newRow("start 3, ten members, page 1")
            << 1 << 3 << 10 << "" << 1 << QStringList{"1,1:1", "2,0:2", "2,1:3", "3,0:4", "3,1:5"} << 4;
        QTest::newRow("start 3, ten members, page 2")
            << 1 << 3 << 10 << "" << 2 << QStringList{"0,0:6", "0,1:7", "1,0:8", "1,1:9", "2,0:10"} << 0;
        QTest::newRow("start 3, ten members, page 3") << 1 << 3 << 10 << "" << 3 << QStringList{} << 0;
        QTest::newRow("start 5 on three columns") << 3 << 5 << 2 << "" << 1 << QStringList{"1,2:1", "2,0:2"} << 4;
        QTest::newRow("start 8 is outside sheet 1") << 1 << 8 << 10 << "" << 1 << QStringList{} << 0;
        QTest::newRow("start -1") << 1 << -1 << 10 << "" << 1 << QStringList{} << 0;
        QTest::newRow("sheet 0, the heading") << 0 << 0 << 10 << "" << 1 << QStringList{} << 0;
        const QStringList full{"0,0:2", "0,1:2", "1,0:2", "1,1:2", "2,0:2", "2,1:2", "3,0:2", "3,1:2"};
        QTest::newRow("one person, J 2, page 1") << 1 << 0 << 3 << "2" << 1 << full << 0;
        QTest::newRow("one person, J 2, page 2") << 1 << 0 << 3 << "2" << 2 << full << 0;
        QTest::newRow("one person, J 2, page 3") << 1 << 0 << 3 << "2" << 3 << QStringList{} << 0;
        QTest::newRow("one person, J 2, start 3, page 1") << 1 << 3 << 3 << "2" << 1 << full.mid(3) << 4;
        QTest::newRow("one person, J 2, start 3, page 2") << 1 << 3 << 3 << "2" << 2 << full << 0;
    }

    void pagePlaces()
    {
        QFETCH(int, layout);
        QFETCH(int, start);
        QFETCH(int, rows);
        QFETCH(QString, sheets);
        QFETCH(int, page);
        Labels l(sampleMembers(rows));
        l.settings.layout = layout;
        if (layout >= 1) {
            const LabelA4Measures m = labelA4Defaults(layout);
            l.settings.measures.b = m.b;
            l.settings.measures.d = m.d;
            l.settings.measures.a = QStringLiteral("15.15");
        }
        l.settings.firstLabel = start;
        l.settings.oneMember = !sheets.isEmpty();
        l.settings.sheets = sheets;
        l.rec.run.currentKey = 1002;
        l.draw(page);
        QFETCH(QStringList, places);
        QCOMPARE(l.places(), places);
        // Four address lines, the name line and the zip's seven characters a label; nothing on the blank places.
        QCOMPARE(l.rec.target.texts().size(), 12 * places.size());
        QFETCH(int, scroll);
        QCOMPARE(l.rec.page.scroll.vertical.value_or(-1), scroll);
        QVERIFY(l.rec.page.notice.isEmpty());
        // The preview's canvas is cleared whatever the page holds.
        QCOMPARE(l.rec.target.calls().value(0).kind, RecordingTarget::Kind::Clear);
    }

    // Full rows: a line wider than the room from where it starts to the end of its label (the 99.1 mm that sheet
    // 4's name gives, inside its 102 mm step D) less the 1.5 mm gap at its size shrinks by half points to the first
    // size that fits, down to 2: lines 0 and 1 at the address size, line 2 (from its own box) at the company size.
    // The left margin C moves the whole label, not the room; a D the user changed is the label's width.
    void fit_data()
    {
        QTest::addColumn<QString>("margin");   // C
        QTest::addColumn<QString>("step");     // D
        QTest::addColumn<double>("boxLeft");   // boxes 0 and 1, twips in the label
        QTest::addColumn<int>("chars");        // ASCII letters, 1.7639 mm each at 10 points
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("companySize");   // line 2, its box left at 240 twips
        // The design boxes at 240 twips (4.23 mm): room 99.1 - 4.23 - 1.5 = 93.37 mm.
        QTest::newRow("52 letters, 91.7 mm, fit") << "6" << "102" << 240.0 << 52 << 10.0 << 10.0;
        QTest::newRow("53 letters, 93.5 mm, 9.5") << "6" << "102" << 240.0 << 53 << 9.5 << 9.5;
        QTest::newRow("60 letters, 8.5") << "6" << "102" << 240.0 << 60 << 8.5 << 8.5;
        QTest::newRow("52 letters with C 8: the same room") << "8" << "102" << 240.0 << 52 << 10.0 << 10.0;
        // D changed to 100: the room is 100 - 4.23 - 1.5 = 94.27 mm, where 53 letters fit.
        QTest::newRow("53 letters, D 100: fit") << "6" << "100" << 240.0 << 53 << 10.0 << 10.0;
        // D changed to 108: never past it, and no longer the sheet's own: 102.27 mm.
        QTest::newRow("57 letters, D 108: fit") << "6" << "108" << 240.0 << 57 << 10.0 << 10.0;
        // Boxes at 1240 twips (21.87 mm): room 75.73 mm; 54 letters fit at 7.5 points (71.4 mm).
        QTest::newRow("54 letters from 21.9 mm: 7.5") << "6" << "102" << 1240.0 << 54 << 7.5 << 9.5;
        QTest::newRow("600 letters, 2 points at least") << "6" << "102" << 240.0 << 600 << 2.0 << 2.0;
    }

    void fit()
    {
        QFETCH(QString, margin);
        QFETCH(QString, step);
        QFETCH(double, boxLeft);
        QFETCH(int, chars);
        const QString wide0 = repeated(QStringLiteral("A"), chars), wide1 = repeated(QStringLiteral("B"), chars),
                      wide2 = repeated(QStringLiteral("C"), chars);
        Labels l({member(1, {{QStringLiteral("주소11"), wide0}, {QStringLiteral("주소12"), wide1},
                             {QStringLiteral("회사명"), wide2}}),
                  member(2)});
        l.settings.measures.c = margin;
        l.settings.measures.d = step;
        l.settings.boxes[0].left = boxLeft;
        l.settings.boxes[1].left = boxLeft;
        l.draw();
        QTEST(l.only(wide0).font.pointSize, "size");
        QTEST(l.only(wide1).font.pointSize, "size");
        QTEST(l.only(wide2).font.pointSize, "companySize");
        QCOMPARE(l.only(line0(2)).font.pointSize, 10.0);  // the next label starts afresh
    }

    // Every text of every label stays on it: inside its cell (C - 4 + D x column, A - 2 + B x row) less the 1.5 mm
    // gap at the right, on sheets whose design boxes were placed for larger labels: the zip line's steps narrow
    // and it starts further left on sheet 11's 50 mm labels, and a box below a short label is lifted.
    void everyTextStaysOnItsLabel_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("membersDrawn");
        QTest::newRow("sheet 4, a last row") << 4 << 13;
        QTest::newRow("sheet 7, 63.5 mm") << 7 << 21;
        QTest::newRow("sheet 11, 50 x 26.9 mm") << 11 << 40;
        QTest::newRow("sheet 11, a last row") << 11 << 37;
    }
    void everyTextStaysOnItsLabel()
    {
        QFETCH(int, sheet);
        QFETCH(int, membersDrawn);
        const QString longLine = QStringLiteral("경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동 7층");
        QList<QVariantList> rows;
        for (int i = 1; i <= membersDrawn; ++i)
            rows << member(i, {{QStringLiteral("주소11"), longLine}, {QStringLiteral("주소12"), longLine},
                               {QStringLiteral("회사명"), longLine}});
        Labels l(rows);
        l.settings.layout = sheet;
        l.settings.measures = labelA4Defaults(sheet);
        l.draw();
        const LabelA4Grid grid = labelA4Grid(sheet);
        const double a = l.settings.topMargin(), b = l.settings.labelHeight();
        const double c = l.settings.leftMargin(), d = l.settings.labelWidth();
        int zipDigits = 0;
        for (const RecordingTarget::Call &t : l.rec.target.texts()) {
            if (t.text.trimmed().isEmpty())
                continue;   // nothing on paper
            const int col = int(std::floor((t.pos.x() - (c - 4)) / d));
            const int row = int(std::floor((t.pos.y() - (a - 2)) / b));
            QVERIFY2(col >= 0 && col < grid.columns && row >= 0 && row < grid.rows, qPrintable(t.text));
            const QRectF room(c - 4 + d * col, a - 2 + b * row, d - 1.5, b);
            const QRectF box(t.pos, QSizeF(l.rec.measurer.width(t.font, t.text), l.rec.measurer.height(t.font)));
            QVERIFY2(room.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(box),
                     qPrintable(QStringLiteral("%1 at %2, %3 (%4 x %5), room %6, %7 (%8 x %9)")
                                    .arg(t.text).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                    .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height())));
            zipDigits += t.text.size() == 1 && t.text[0].isDigit();
        }
        QCOMPARE(zipDigits, 6 * membersDrawn);   // every zip's six digits are drawn
    }

    // The last row (the run ends inside it): a line 0 at least D - 2 mm wide in the font it is drawn in is cut
    // after 25 bytes, the rest one text height lower, and the label's later items move down by that height; the
    // line or its parts, and line 1, are then fitted to their room (93.37 mm on the 99.1 mm label) as on a full
    // row.
    void lastRowSplit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");   // "" : not looked for (an empty text)
        QTest::addColumn<bool>("split");
        QTest::addColumn<double>("drawnSize");   // of the parts
        const QString han = QStringLiteral("가");
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        QTest::newRow("98.8 mm, narrower than 100: whole, fitted") << repeated(a, 56) << 10.0 << repeated(a, 56)
                                                                   << QString() << false << 9.0;
        QTest::newRow("one-byte characters") << repeated(a, 25) + repeated(b, 26) + repeated(QStringLiteral("C"), 10)
                                             << 10.0 << repeated(a, 25) << repeated(b, 26) << true << 10.0;
        QTest::newRow("byte 25 a lead byte") << repeated(han, 29) << 10.0 << repeated(han, 12) + QStringLiteral(" ")
                                             << repeated(han, 13) << true << 10.0;
        QTest::newRow("byte 25 a trail byte") << a + repeated(han, 29) << 10.0 << a + repeated(han, 12)
                                              << QStringLiteral(" ") + repeated(han, 12) + QStringLiteral(" ") << true
                                              << 10.0;
        // 169.3 mm at 40 points: 22 points is the first size within 93.37 mm.
        QTest::newRow("24 bytes, too wide at 40 points") << repeated(han, 12) << 40.0 << repeated(han, 12) << QString()
                                                         << true << 22.0;
    }

    void lastRowSplit()
    {
        QFETCH(QString, line);
        QFETCH(double, size);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, split);
        const QString wideLine1 = repeated(QStringLiteral("Z"), 70);
        Labels l({member(1), member(2), member(3, {{QStringLiteral("주소11"), line}, {QStringLiteral("주소12"), wideLine1}})});
        l.rec.page.sizes[0] = size;
        l.draw();
        const double row1 = 38.1;
        const double shift = split ? size * 25.4 / 72 : 0;   // the fixed measurer's text height
        QFETCH(double, drawnSize);
        const auto one = l.only(first);
        QVERIFY(near(one.pos.y(), 17.383 + row1));
        QVERIFY(near(one.pos.x(), 6.233));
        QCOMPARE(one.font.pointSize, drawnSize);
        if (!second.isEmpty()) {
            const auto two = l.only(second);
            QVERIFY(near(two.pos.y(), 17.383 + row1 + shift));
            QVERIFY(near(two.pos.x(), 6.233));
            QCOMPARE(two.font.pointSize, drawnSize);
        }
        // Line 1 (123.5 mm at 10 points) fitted to 7.5 points, 92.6 mm, and every later item lower by the shift.
        const auto l1 = l.only(wideLine1);
        QCOMPARE(l1.font.pointSize, 7.5);
        QVERIFY(near(l1.pos.y(), 22.145 + row1 + shift));
        QVERIFY(near(l.only(company(3)).pos.y(), 26.907 + row1 + shift));
        QVERIFY(near(l.only(nameLine(3)).pos.y(), 31.669 + row1 + shift));
        // The full row above is not cut.
        QVERIFY(near(l.only(nameLine(1)).pos.y(), 31.669));
    }

    // The split itself, by bytes of code page 949.
    void splitLine()
    {
        const QString han = QStringLiteral("가");
        QCOMPARE(labelSplitLine(repeated(han, 29)), (LabelLineParts{repeated(han, 12) + u' ', repeated(han, 13)}));
        QCOMPARE(labelSplitLine(QStringLiteral("A") + repeated(han, 29)),
                 (LabelLineParts{QStringLiteral("A") + repeated(han, 12), u' ' + repeated(han, 12) + u' '}));
        QCOMPARE(labelSplitLine(QStringLiteral("short")), (LabelLineParts{QStringLiteral("short"), QString()}));
    }

    // The zip line: the digits after the dash at whole multiples of b, not 3a plus steps of b.
    void zipLine_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("dash");
        QTest::addColumn<QStringList>("chars");
        QTest::addColumn<QList<double>>("offsets");
        QTest::newRow("defaults") << "135-792" << 6.0 << 6.0 << 1.0 << QStringList{"1", "3", "5", "-", "7", "9", "2"}
                                  << QList<double>{0, 6, 12, 18, 24, 30, 36};
        QTest::newRow("a 5, b 7") << "135-792" << 5.0 << 7.0 << 1.0 << QStringList{"1", "3", "5", "-", "7", "9", "2"}
                                  << QList<double>{0, 5, 10, 15, 28, 35, 42};
        QTest::newRow("no dash") << "135-792" << 6.0 << 6.0 << 0.0 << QStringList{"1", "3", "5", "7", "9", "2"}
                                 << QList<double>{0, 6, 12, 24, 30, 36};
        QTest::newRow("blanks after") << "135-792  " << 6.0 << 6.0 << 1.0
                                      << QStringList{"1", "3", "5", "-", "7", "9", "2"}
                                      << QList<double>{0, 6, 12, 18, 24, 30, 36};
        QTest::newRow("five digits in blanks") << " 04524 " << 6.0 << 6.0 << 1.0 << QStringList{"0", "4", "5", "2", "4"}
                                               << QList<double>{0, 6, 12, 18, 24};
        QTest::newRow("six digits") << "135792" << 6.0 << 6.0 << 1.0 << QStringList{"135792"} << QList<double>{0};
        QTest::newRow("dash elsewhere") << "1357-92" << 6.0 << 6.0 << 1.0 << QStringList{"1357-92"} << QList<double>{0};
        QTest::newRow("blank before") << " 135-792" << 6.0 << 6.0 << 1.0 << QStringList{" 135-792"} << QList<double>{0};
        QTest::newRow("empty") << "" << 6.0 << 6.0 << 1.0 << QStringList{""} << QList<double>{0};
    }

    void zipLine()
    {
        QFETCH(QString, zip);
        QFETCH(QStringList, chars);
        QFETCH(QList<double>, offsets);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, dash);
        const QList<PlacedText> placed = labelZipLine(zip, 30, 50, a, b, dash);
        QCOMPARE(placed.size(), chars.size());
        for (int i = 0; i < placed.size(); ++i) {
            QCOMPARE(placed[i].text, chars[i]);
            QCOMPARE(placed[i].y, 30.0);
            QVERIFY(near(placed[i].x, 50 + offsets[i]));
        }
    }

    // The barcode only when asked for and the trimmed code is three digits, a dash and three digits.
    void barcode_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("bars");
        QTest::newRow("135-792") << "135-792" << true << true;
        QTest::newRow("in blanks") << " 135-792 " << true << true;
        QTest::newRow("five digits") << "04524" << true << false;
        QTest::newRow("not asked") << "135-792" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }

    void barcode()
    {
        QFETCH(QString, zip);
        QFETCH(bool, asked);
        QFETCH(bool, bars);
        Labels l({member(1, {{QStringLiteral("우편번호1"), zip}})});
        l.rec.run.options.zipBarcode = asked;
        l.draw();
        QCOMPARE(!l.bars().isEmpty(), bars);
    }

    // The phrase in its colour, at its millimetres from the label's origin, in its size; everything else, on this
    // label and the next ones, in black.
    void phraseColourOnThePhraseAlone()
    {
        Labels l(sampleMembers(3));
        l.settings.phrase = {true, QStringLiteral("정기간행물"), QStringLiteral("25"), QStringLiteral("30"),
                             QStringLiteral("14"), 4};
        l.draw();
        const auto phrases = l.texts(QStringLiteral("정기간행물"));
        QCOMPARE(phrases.size(), 3);
        for (const auto &p : phrases) {
            QCOMPARE(p.colour, paletteColour(4).value());
            QCOMPARE(p.font.pointSize, 14.0);
        }
        QVERIFY(near(phrases[0].pos.y(), 13.15 + 30) && near(phrases[0].pos.x(), 2 + 25));
        QVERIFY(near(phrases[2].pos.y(), 13.15 + 38.1 + 30));
        int others = 0;
        for (const auto &t : l.rec.target.texts())
            if (t.text != QStringLiteral("정기간행물")) {
                QCOMPARE(t.colour, QColor(Qt::black));
                ++others;
            }
        QVERIFY(others > 20);

        // A size of 0 or no number prints at 10 points.
        for (const QString &size : {QStringLiteral("0"), QStringLiteral("크게")}) {
            l.settings.phrase.size = size;
            l.draw();
            QCOMPARE(l.texts(QStringLiteral("정기간행물")).value(0).font.pointSize, 10.0);
        }
        // Off: no phrase.
        l.settings.phrase.on = false;
        l.draw();
        QVERIFY(l.texts(QStringLiteral("정기간행물")).isEmpty());
    }

    // The rule's accounts print the name line in the name size; the others in the company size; never bold.
    void nameSize()
    {
        Labels l(sampleMembers(2));
        l.rec.page.sizes = {10, 11, 14, 10, 9};
        l.draw();
        QCOMPARE(l.only(nameLine(1)).font.pointSize, 11.0);
        QVERIFY(!l.only(nameLine(1)).font.bold);
        l.nameSize = true;
        l.draw();
        QCOMPARE(l.only(nameLine(1)).font.pointSize, 14.0);
        QVERIFY(!l.only(nameLine(2)).font.bold);
    }

    // One-person mode fills the places with the member whose key the run names, wherever it stands in the print
    // table; a member not in the table gets the message and no label.
    void onePersonByKey()
    {
        Labels l({member(5), member(9), member(7)});
        l.settings.oneMember = true;
        l.settings.sheets = QStringLiteral("1");
        l.rec.run.currentKey = 1009;
        l.draw();
        QCOMPARE(l.texts(nameLine(9)).size(), 14);
        QCOMPARE(l.places().size(), 14);
        QVERIFY(l.rec.page.notice.isEmpty());

        for (qint64 key : {qint64(1003), qint64(0)}) {
            l.rec.run.currentKey = key;
            l.draw();
            QCOMPARE(l.rec.page.notice, oneMemberMissingMessage());
            QVERIFY(l.rec.target.texts().isEmpty());
        }
    }

    // A run without the window's settings reads the stored layout, measures and places for every page: a changed
    // file counts on the next page drawn.
    void storedSettingsReadForEveryPage()
    {
        TempProgram p;
        const auto put = [&](const QString &name, const QStringList &lines) {
            QDir().mkpath(p.home() + QStringLiteral("옵션"));
            QFile f(p.home() + QStringLiteral("옵션/") + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(codec::toAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        };
        put(QStringLiteral("lblKind.brv"), {"1"});
        put(QStringLiteral("lblA41.brv"), {"12", "67.7", "6", "102"});
        put(QStringLiteral("lblA4Pos1.brv"), {"240", "240", "240", "510", "240", "780", "240", "1620", "840", "1050",
                                              "3030", "1380"});
        put(QStringLiteral("A4BarJulPos.brv"), {"240", "1740"});
        Labels l(sampleMembers(3));
        l.folder = p.home();
        l.rec.run.options.zipBarcode = true;
        l.draw(1, false);
        QVERIFY(near(l.only(line0(1)).pos.y(), 10 + 240 / 56.7));
        QVERIFY(near(l.only(line0(3)).pos.y(), 10 + 67.7 + 240 / 56.7));
        QVERIFY(near(l.bars().value(0).rect.y(), 10 + 1740 / 56.7));

        put(QStringLiteral("lblA4Pos1.brv"), {"240", "807", "240", "510", "240", "780", "240", "1620", "840", "1050",
                                              "3030", "1380"});
        put(QStringLiteral("A4BarJulPos.brv"), {"807", "1740"});
        l.draw(1, false);
        QVERIFY(near(l.only(line0(1)).pos.y(), 10 + 240 / 56.7 + 10));
        QVERIFY(near(l.bars().value(0).rect.x(), zipBarcodeBars(2 + 807 / 56.7, QStringLiteral("135792")).value(0)));
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션/AddA4Word.brv")));   // nothing written

        // With the window's settings the sheet's offsets still come from its files, the rest from the window.
        l.settings.layout = 1;
        l.settings.measures = {QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("6"), QStringLiteral("90")};
        l.settings.firstLabel = 1;
        l.draw(1, true);
        QVERIFY(near(l.only(line0(1)).pos.y(), 10 + 240 / 56.7 + 10));   // A 12 and the moved box of the file
        QVERIFY(near(l.only(line0(1)).pos.x(), 2 + 102 + 240 / 56.7));   // place 1: D 102 of the file
        QFile::remove(p.home() + QStringLiteral("옵션/lblA41.brv"));
        l.draw(1, true);
        QVERIFY(near(l.only(line0(1)).pos.y(), 28 + 240 / 56.7 + 10));   // the window's A 30
    }
};

QTEST_MAIN(TestLabelA4Renderer)
#include "tst_label_a4_renderer.moc"
