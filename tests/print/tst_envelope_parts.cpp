// The renderers' shared pieces: sender lines stacked by their sizes, the zip code digit by digit, the lifted
// company line, and the postage-paid mark drawn on the recording target.
#include "print/envelope_parts.h"

#include "platform/canvas.h"
#include "print/primitives.h"

#include <QtTest>

namespace {

// The common starting mark, of which the tests change single fields. The values are text, as the
// settings hold them; inTop and inLeft are offsets from the box's corner, not places on the sheet.
print::MarkValues mark()
{
    return print::MarkValues{.top = "15", .left = "160", .width = "30", .height = "30",
                             .postOffice = QStringLiteral("광화문우체국"), .inTop = "10", .inLeft = "2.6",
                             .text = QStringLiteral(" 요 금 별 납")};
}

// The places are sums of decimal fractions such as 42.5 + 3.9 + 0.5, which need not equal the
// expected literal to the last bit.
bool near(double a, double b) { return qAbs(a - b) < 1e-9; }

} // namespace

using print::PlacedText;
using Places = QList<double>;

// The placing functions return plain positions, so most tests compare those without drawing
// anything. Only the drawMark tests need a canvas: they pass the result of markPlaces to drawMark
// and read the calls back from a RecordingTarget, where the order of the calls counts too. No
// state is shared between tests.
class TestEnvelopeParts : public QObject {
    Q_OBJECT
private slots:
    void senderLines()
    {
        print::SenderBoxes b = print::emptySender();
        for (int k = 0; k < 7; ++k)
            b[k] = QStringLiteral("줄%1").arg(k);
        b[8] = QStringLiteral("0");
        b[9] = QStringLiteral("12");
        b[10] = QStringLiteral("");
        b[11] = QStringLiteral("10.5");
        const auto lines = print::senderLines(b, 12, 15, 0.35);
        // Lines 1 (size 0) and 3 (empty size) are left out; line 2 starts at T + 0.35 x (10 + 10 + 0).
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].text, QStringLiteral("줄0"));
        QVERIFY(qAbs(lines[0].y - (12 + 3.5)) < 1e-9);
        QCOMPARE(lines[0].x, 15.0);
        QCOMPARE(lines[1].text, QStringLiteral("줄2"));
        QVERIFY(qAbs(lines[1].y - (12 + 7)) < 1e-9);
        QCOMPARE(lines[1].size, 12);
        QCOMPARE(lines[2].text, QStringLiteral("줄4"));
        QVERIFY(qAbs(lines[2].y - (12 + 0.35 * 32)) < 1e-9);
        QCOMPARE(lines[2].size, 10);   // 10.5 rounds to the even neighbour
        QVERIFY(qAbs(lines[3].y - (12 + 0.35 * 42.5)) < 1e-9);
    }

    void firstLineHidden()
    {
        print::SenderBoxes b = print::emptySender();
        b[7] = QStringLiteral("0");
        b[8] = QStringLiteral("20");
        const auto lines = print::senderLines(b, 10, 0, 0.5);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0].y, 10.0);   // line 1 follows a line 0 of no height
        QVERIFY(qAbs(lines[1].y - (10 + 0.5 * 20)) < 1e-9);
    }

    // The xs are offsets from the starting x, 6 mm for each character. Without its dash "135-792"
    // still puts the 7 at 24, not 18, so the digits keep their places whether or not the dash
    // prints.
    void zipLine_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<double>("dashFlag");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<Places>("xs");
        QTest::newRow("135-792") << "135-792" << 1.0 << "135-792" << Places{0, 6, 12, 18, 24, 30, 36};
        QTest::newRow("dash left out, its room kept") << "135-792" << 0.0 << "135792" << Places{0, 6, 12, 24, 30, 36};
        QTest::newRow("five digits") << "60721" << 1.0 << "60721" << Places{0, 6, 12, 18, 24};
        QTest::newRow("five digits with blanks") << " 60721 " << 1.0 << "60721" << Places{0, 6, 12, 18, 24};
        QTest::newRow("anything else whole") << "1357" << 1.0 << "1357" << Places{0};
        // An empty code still gives one piece, with empty text, not an empty list.
        QTest::newRow("empty") << "" << 1.0 << "" << Places{0};
    }
    void zipLine()
    {
        QFETCH(QString, zip);
        QFETCH(double, dashFlag);
        QFETCH(QString, characters);
        QFETCH(Places, xs);
        const auto placed = print::zipLine(zip, 50, 100, 6, 6, dashFlag);
        // Comes before the loop, which indexes xs by the pieces returned.
        QCOMPARE(placed.size(), xs.size());
        QString drawn;
        for (int i = 0; i < placed.size(); ++i) {
            drawn += placed[i].text;
            QCOMPARE(placed[i].y, 50.0);
            QVERIFY(qAbs(placed[i].x - (100 + xs[i])) < 1e-9);
        }
        QCOMPARE(drawn, characters);
    }

    // The bars keep their place unless the route code's text crosses them; then they go 0.5 mm below the text.
    // The bars: 70 x 4.23 mm from (6, 44); the route code's text 20 x 3.9 mm.
    void barcodePlace_data()
    {
        using Rect = std::optional<QRectF>;
        QTest::addColumn<Rect>("route");
        QTest::addColumn<Rect>("bars");
        QTest::addColumn<std::optional<QPointF>>("expected");
        const QRectF bars(6, 44, 70, 4.23);
        QTest::newRow("crossing") << Rect(QRectF(17, 42.5, 20, 3.9)) << Rect(bars)
                                  << std::optional<QPointF>(QPointF(6, 42.5 + 3.9 + 0.5));
        QTest::newRow("text inside the bars") << Rect(QRectF(30, 45, 20, 2)) << Rect(bars)
                                              << std::optional<QPointF>(QPointF(6, 47.5));
        // The text ends at 40.1 + 3.9 = 44, exactly where the bars begin. A shared edge is no
        // crossing, so the bars stay.
        QTest::newRow("touching above") << Rect(QRectF(17, 40.1, 20, 3.9)) << Rect(bars)
                                        << std::optional<QPointF>(QPointF(6, 44));
        QTest::newRow("apart, beside") << Rect(QRectF(80, 42.5, 20, 3.9)) << Rect(bars)
                                       << std::optional<QPointF>(QPointF(6, 44));
        QTest::newRow("apart, above") << Rect(QRectF(17, 30, 20, 3.9)) << Rect(bars)
                                      << std::optional<QPointF>(QPointF(6, 44));
        QTest::newRow("route code off") << Rect() << Rect(bars) << std::optional<QPointF>(QPointF(6, 44));
        // Without bars there is no place to return, even though the route code is there.
        QTest::newRow("barcode off") << Rect(QRectF(17, 42.5, 20, 3.9)) << Rect() << std::optional<QPointF>();
    }

    // The bars move only downwards: each row that has bars expects their own x of 6 again.
    void barcodePlace()
    {
        QFETCH(std::optional<QRectF>, route);
        QFETCH(std::optional<QRectF>, bars);
        QFETCH(std::optional<QPointF>, expected);
        const auto at = print::barcodePlace(route, bars);
        QCOMPARE(at.has_value(), expected.has_value());
        if (at) {
            QVERIFY(near(at->x(), expected->x()) && near(at->y(), expected->y()));
            // Wherever they go, the bars and the text never share any area.
            if (route)
                QVERIFY(!route->intersects(QRectF(*at, bars->size())));
        }
    }

    // A label's route code and bars stay inside the label less the gap, clear of its texts and of each other.
    // The room is a 99.1 x 38.1 mm label less 1.5 mm; the name line (14.8, 18.5) 35 x 4.5 mm; the route code's
    // text 22 x 3.7 mm; the bars 69 x 4.23 mm.
    void labelMarks_data()
    {
        using Point = std::optional<QPointF>;
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<QRectF>("zip");
        QTest::addColumn<Point>("routeAt");   // none: no code prints
        QTest::addColumn<Point>("barsAt");    // none: no bars asked
        QTest::addColumn<Point>("route");
        QTest::addColumn<Point>("bars");
        // The three rooms decide the outcome: tall has space below the zip line for both marks,
        // room has little, and narrow is 62 mm wide, less than the 69 mm of the bars. lowZip
        // reaches down to 33.5, which leaves only 3.1 mm below it in room.
        const QSizeF room(97.6, 36.6), tall(97.6, 66.2), narrow(62, 36.6);
        const QRectF zip(53.4, 24.3, 30, 5), lowZip(40, 28, 39, 5.5);
        QTest::newRow("both at their own places") << tall << zip << Point({14.8, 29.3}) << Point({4.2, 40})
                                                  << Point({14.8, 29.3}) << Point({4.2, 40});
        // At y 30 the bars would cross the route code, which covers 29.3 to 33, so they go 0.5 mm
        // below it, to 33.5.
        QTest::newRow("bars below the route code") << tall << zip << Point({14.8, 29.3}) << Point({4.2, 30})
                                                   << Point({14.8, 29.3}) << Point({4.2, 29.3 + 3.7 + 0.5});
        // At 33 the text would end at 36.7, just past the room's 36.6, so it rises to 32.9 and
        // keeps its x.
        QTest::newRow("route code lifted into the room") << room << lowZip << Point({14.8, 33}) << Point()
                                                         << Point({14.8, 36.6 - 3.7}) << Point();
        // Lifting alone is not enough here: at x 45 and y 32.9 the text would still cross the zip
        // line, which ends at 33.5. It moves to the left of that line, ending 0.5 mm before x 40,
        // and takes the line's top, 28.
        QTest::newRow("route code lifted beside the zip line") << room << lowZip << Point({45, 33}) << Point()
                                                               << Point({40 - 0.5 - 22, 28}) << Point();
        // Below the zip line the bars would start no higher than 33.5 and end at 37.73 or lower,
        // outside the room. They are dropped rather than printed over something.
        QTest::newRow("no room for the bars on a low label") << room << lowZip << Point({45, 33}) << Point({4.2, 30.7})
                                                             << Point({40 - 0.5 - 22, 28}) << Point();
        // Bars below the route code would start at 35.2 and leave the room, so the route code
        // gives way instead: it moves to the right edge, at 75.6, and the bars, ending at 73.2,
        // fit beside it on the same y.
        QTest::newRow("bars left of the route code") << room << zip << Point({14.8, 31}) << Point({4.2, 30.7})
                                                     << Point({97.6 - 22, 31}) << Point({4.2, 31});
        // From x 40 the bars would reach 109, so they shift left to 28.6. They do not keep their y
        // of 40 either, but take the place right below the route code, 29.3 + 3.7 + 0.5 = 33.5.
        QTest::newRow("bars past the right edge moved in") << tall << zip << Point({14.8, 29.3}) << Point({40, 40})
                                                           << Point({14.8, 29.3}) << Point({97.6 - 69, 33.5});
        QTest::newRow("a narrow label prints no bars") << narrow << QRectF(25, 24.3, 30, 5) << Point({14.8, 29.3})
                                                       << Point({4.2, 31}) << Point({14.8, 29.3}) << Point();
        // The zip line ends at 29.3 and the bars asked for at 27 would cross it, so with the gap
        // they start at 29.8.
        QTest::newRow("no route code: bars below the zip line") << room << zip << Point() << Point({4.2, 27})
                                                                << Point() << Point({4.2, 29.8});
        QTest::newRow("neither") << room << zip << Point() << Point() << Point() << Point();
    }
    void labelMarks()
    {
        using Point = std::optional<QPointF>;
        QFETCH(QSizeF, room);
        QFETCH(QRectF, zip);
        QFETCH(Point, routeAt);
        QFETCH(Point, barsAt);
        QFETCH(Point, route);
        QFETCH(Point, bars);
        // The rows above count on bars 69 mm wide, for example in 97.6 - 69, so they must change
        // together with zipBarcodeWidthMm.
        const QSizeF routeSize(22, 3.7), barsSize(print::zipBarcodeWidthMm(), 4.23);
        print::LabelMarksIn in;
        in.room = room;
        in.zip = zip;
        in.texts = {QRectF(14.8, 18.5, 35, 4.5)};
        if (routeAt)
            in.route = QRectF(*routeAt, routeSize);
        if (barsAt)
            in.bars = QRectF(*barsAt, barsSize);
        const print::LabelMarks got = print::labelMarks(in);
        // Two missing marks count as equal, one missing and one present as different; the
        // coordinates are read only when both exist.
        const auto same = [](const Point &a, const Point &b) {
            return a.has_value() == b.has_value() && (!a || (near(a->x(), b->x()) && near(a->y(), b->y())));
        };
        const auto text = [](const Point &p) {
            return p ? QStringLiteral("(%1, %2)").arg(p->x()).arg(p->y()) : QStringLiteral("none");
        };
        QVERIFY2(same(got.route, route), qPrintable(text(got.route)));
        QVERIFY2(same(got.bars, bars), qPrintable(text(got.bars)));
        // Whatever they become, the marks lie in the room and clear of the texts and of each other.
        const QRectF inRoom(QPointF(), room + QSizeF(1e-6, 1e-6));
        // Collects what the bars must stay clear of. The route code joins the list only if it
        // prints, which is why it is checked before the bars.
        QList<QRectF> drawn{zip, in.texts[0]};
        if (got.route) {
            const QRectF r(*got.route, routeSize);
            QVERIFY(inRoom.contains(r));
            QVERIFY(!r.intersects(zip));
            drawn << r;
        }
        if (got.bars) {
            const QRectF b(*got.bars, barsSize);
            QVERIFY(inRoom.contains(b));
            for (const QRectF &d : drawn)
                QVERIFY(!b.intersects(d));
        }
    }

    void lifted() { QCOMPARE(print::liftedLineTop(4020, 4320), 4120.0); }

    // A line's room on its label: from where it starts to the next label's place, less the 1.5 mm gap.
    void labelLineRoom_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("room");
        // The start is about 4.23 mm, so 66.7 - 4.23 - 1.5 leaves about 60.97 mm.
        QTest::newRow("sheet 7, the design box") << 240 / 56.7 << 66.7 << 66.7 - 240 / 56.7 - 1.5;
        QTest::newRow("a box further in") << 20.0 << 102.0 << 80.5;
        QTest::newRow("at the cell's corner") << 0.0 << 50.0 << 48.5;
    }
    void labelLineRoom()
    {
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(double, room);
        QCOMPARE(print::labelLineRoomMm(start, step), room);
    }

    // The mark's top of 15 is moved down by the 148.5 passed to markPlaces, hence 163.5 in each
    // circle expected. A size that is zero or not a number gives no circle, while a negative width
    // is turned round: from 160 leftwards by 30 is a box starting at 130.
    void markPlaces_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("circle");
        QTest::addColumn<QRectF>("expected");   // null: no circle
        QTest::newRow("the box, moved down") << "30" << "30" << true << QRectF(160, 163.5, 30, 30);
        QTest::newRow("stretched") << "40" << "25.5" << true << QRectF(160, 163.5, 40, 25.5);
        QTest::newRow("texts only") << "30" << "30" << false << QRectF();
        QTest::newRow("width not a number") << "abc" << "30" << true << QRectF();
        QTest::newRow("no height") << "30" << "0" << true << QRectF();
        QTest::newRow("negative width runs left") << "-30" << "30" << true << QRectF(130, 163.5, 30, 30);
    }
    void markPlaces()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, circle);
        QFETCH(QRectF, expected);
        print::MarkValues m = mark();
        m.width = width;
        m.height = height;
        const print::MarkPlaces places = print::markPlaces(m, 148.5, 8, 9, circle);
        // A null rectangle, with zero width and height, stands for "no circle" in the table.
        QCOMPARE(places.circle.has_value(), !expected.isNull());
        if (places.circle)
            QCOMPARE(*places.circle, expected);
        // The texts stand at the offsets from the box's corner whatever the box's size.
        QCOMPARE(places.postOffice, (print::PlacedText{173.5, 162.6, QStringLiteral("광화문우체국"), 8}));
        // Both texts share the x of 160 + 2.6. The name stands at 163.5 + 10 = 173.5 and the mark
        // text 7 mm below it, each with its own size.
        QCOMPARE(places.text, (print::PlacedText{180.5, 162.6, QStringLiteral(" 요 금 별 납"), 9}));
    }

    // Reading stops at the first character that is no part of a number: "12mm" gives 12, "1,5"
    // gives 1 because the comma is no decimal point, and empty text gives 0. So the name stands at
    // 12 + 0 and 160 + 1, and the mark text at 12 + 7 = 19.
    void markTextsReadTheirLeadingNumbers()
    {
        print::MarkValues m = mark();
        m.top = QStringLiteral("12mm");
        m.inTop = QStringLiteral("");
        m.inLeft = QStringLiteral("1,5");
        m.postOffice.clear();
        const print::MarkPlaces places = print::markPlaces(m, 0, 10, 10, true);
        QCOMPARE(*places.circle, QRectF(160, 12, 30, 30));
        QCOMPARE(places.postOffice, (print::PlacedText{12, 161, QString(), 10}));   // an empty upper half
        QCOMPARE(places.text.y, 19.0);
    }

    // The same circle, line and texts on a preview's dots as on paper's: the pen is a quarter millimetre on both.
    void drawMark_data()
    {
        // A dot is about 0.085 mm at 300 to the inch but about 0.265 mm at 96, wider than the pen
        // itself, so a pen counted in whole dots could not pass both rows.
        QTest::addColumn<double>("dotMm");
        QTest::newRow("paper") << 25.4 / 300;
        QTest::newRow("preview") << 25.4 / 96;
    }
    // Expects four calls in a fixed order: ring, dividing line, name, mark text. The line crosses
    // at half the box's height, 163.5 + 15 = 178.5, from the left edge at 160 to the right edge at
    // 190.
    void drawMark()
    {
        QFETCH(double, dotMm);
        canvas::RecordingTarget target(dotMm);
        const canvas::FixedMeasurer measurer;
        canvas::Canvas c(target, QSizeF(210, 297), measurer);
        print::Primitives draw(c, print::BottomGuard::none());
        print::drawMark(draw, print::markPlaces(mark(), 148.5, 8, 9, true));
        const auto &calls = target.calls();
        using Kind = canvas::RecordingTarget::Kind;
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[0].kind, Kind::Ellipse);
        QCOMPARE(calls[0].rect, QRectF(160, 163.5, 30, 30));
        QVERIFY(near(calls[0].penMm, 0.25));
        QVERIFY(!calls[0].fill.isValid());   // a ring, not a disc over the envelope
        QCOMPARE(calls[1].kind, Kind::Line);
        QCOMPARE(calls[1].pos, QPointF(160, 178.5));
        QCOMPARE(calls[1].end, QPointF(190, 178.5));
        QVERIFY(near(calls[1].penMm, 0.25));
        QCOMPARE(calls[2].kind, Kind::Text);
        QCOMPARE(calls[2].text, QStringLiteral("광화문우체국"));
        QCOMPARE(calls[2].pos, QPointF(162.6, 173.5));
        QCOMPARE(calls[2].font.pointSize, 8.0);
        QCOMPARE(calls[3].text, QStringLiteral(" 요 금 별 납"));
        QCOMPARE(calls[3].pos, QPointF(162.6, 180.5));
        QCOMPARE(calls[3].font.pointSize, 9.0);
        QCOMPARE(c.pointSize(), 9.0);   // the last size stays set, as the renderers expect
    }

    // Without a circle the dividing line goes too, leaving just the two texts. The canvas is set
    // to 12 first so that a size of 0 has a recognisable size to keep; the mark text then sets its
    // own 10.
    void drawMarkTextsOnly()
    {
        canvas::RecordingTarget target;
        const canvas::FixedMeasurer measurer;
        canvas::Canvas c(target, QSizeF(210, 297), measurer);
        c.setPointSize(12);
        print::Primitives draw(c, print::BottomGuard::none());
        print::MarkPlaces places = print::markPlaces(mark(), 0, 0, 10, false);
        print::drawMark(draw, places);
        const auto &calls = target.calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].kind, canvas::RecordingTarget::Kind::Text);
        QCOMPARE(calls[0].font.pointSize, 12.0);   // size 0: the current size
        QCOMPARE(calls[1].font.pointSize, 10.0);
    }

    // On an A4 sheet the texts follow the bottom guard as every text does; the circle is no text.
    void drawMarkUnderTheBottomGuard()
    {
        canvas::RecordingTarget target;
        const canvas::FixedMeasurer measurer;
        canvas::Canvas c(target, QSizeF(210, 297), measurer);
        print::Primitives draw(c, print::BottomGuard::standardPage(297));
        print::MarkValues m = mark();
        m.top = QStringLiteral("270");
        // The ring runs from 270 to 300, past the sheet's 297, and is recorded all the same, since
        // the guard holds back only texts.
        print::drawMark(draw, print::markPlaces(m, 0, 10, 10, true));
        const auto texts = target.texts();
        QCOMPARE(texts.size(), 1);    // the name at 280 prints; the mark text at 287 lies in the guard
        QCOMPARE(texts[0].pos.y(), 280.0);
        QCOMPARE(target.calls()[0].kind, canvas::RecordingTarget::Kind::Ellipse);
    }
};

QTEST_MAIN(TestEnvelopeParts)
#include "tst_envelope_parts.moc"
