#include "print/route_code.h"

#include "platform/fonts.h"

#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

namespace {
// A page of a print run with route codes from the fill's JBApi (no zip-code file open).
struct CodePage {
    explicit CodePage(bool marked, int kind = 8)
        : canvas(rec, QSizeF(235, 120), measurer), draw(canvas, BottomGuard::none())
    {
        run.kind = kind;
        run.routeCodesMarked = marked;
        run.jbApi = {{"Z12345", "201|20(서울) 301(서초) 05 06"},
                     {"Z22222", "  코드만 있는 값 "},
                     {"Z33333", "301|  "},
                     {"Z44444", ""}};
        page.draw = &draw;
        page.run = &run;
        page.sizes = {12, 12, 12, 12, 10.5};
        int size = 12;
        draw.psPrnFontSize(size);
    }
    canvas::FixedMeasurer measurer;
    RecordingTarget rec;
    canvas::Canvas canvas;
    Primitives draw;
    PrintRun run;
    PageContext page;
};
} // namespace

class TestRouteCode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    void printed_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("printed");   // "" nothing printed
        QTest::newRow("after the bar") << "12345" << "20(서울) 301(서초) 05 06";
        QTest::newRow("blanks around the zip") << " 12345 " << "20(서울) 301(서초) 05 06";
        QTest::newRow("no bar: whole, trimmed") << "22222" << "코드만 있는 값";
        QTest::newRow("only blanks after the bar") << "33333" << "";
        QTest::newRow("empty value") << "44444" << "";
        QTest::newRow("unknown zip") << "99999" << "";
        QTest::newRow("six digits with a dash") << "123-456" << "";
    }
    void printed()
    {
        QFETCH(QString, zip);
        QFETCH(QString, printed);
        CodePage c(true);
        c.canvas.setBold(true);   // the caller's weight: left alone when nothing prints
        psJBCodePrint(c.page, 30, 40, 5, zip);
        const auto t = c.rec.texts();
        if (printed.isEmpty()) {
            QCOMPARE(t.size(), 0);
            QVERIFY(c.canvas.bold());
            QCOMPARE(c.canvas.pointSize(), 12.0);
            return;
        }
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].text, printed);
        QCOMPARE(t[0].pos, QPointF(30, 45));   // y + dy down, x across
        QVERIFY(t[0].font.bold);
        QCOMPARE(t[0].font.pointSize, 10.0);   // 10.5 to the even neighbour
        QVERIFY(!c.canvas.bold());
    }

    // A run without the 집배코드 tick prints nothing and leaves the font alone.
    void unmarkedRun()
    {
        CodePage c(false);
        psJBCodePrint(c.page, 30, 40, 0, QStringLiteral("12345"));
        QCOMPARE(c.rec.texts().size(), 0);
        QCOMPARE(c.canvas.pointSize(), 12.0);
        QCOMPARE(routeCodeText(c.run, nullptr, QStringLiteral("12345")), QString());
        c.run.routeCodesMarked = true;
        QCOMPARE(routeCodeText(c.run, nullptr, QStringLiteral("12345")), QStringLiteral("20(서울) 301(서초) 05 06"));
    }

    // The size left after a code: the route-code size, or the giro renderer's own for kind 15.
    void sizeAfterwards()
    {
        CodePage envelope(true);
        psJBCodePrint(envelope.page, 30, 40, 0, QStringLiteral("12345"));
        envelope.draw.psPrnText(50, 30, QStringLiteral("다음"));
        QCOMPARE(envelope.rec.texts().at(1).font.pointSize, 10.0);
        QVERIFY(!envelope.rec.texts().at(1).font.bold);

        CodePage giro(true, 15);
        int giroSize = 8;
        giro.draw.psPrnFontSize(giroSize);
        psJBCodePrint(giro.page, 30, 40, 0, QStringLiteral("12345"));
        QCOMPARE(giro.rec.texts().at(0).font.pointSize, 8.0);
        QVERIFY(giro.rec.texts().at(0).font.bold);
    }

    // A size box holding a number too large for a size keeps the size before; the code still prints.
    void sizeTooLarge()
    {
        CodePage envelope(true);
        envelope.page.sizes[4] = 1e12;
        psJBCodePrint(envelope.page, 30, 40, 0, QStringLiteral("12345"));
        QCOMPARE(envelope.rec.texts().size(), 1);
        QCOMPARE(envelope.rec.texts().at(0).font.pointSize, 12.0);
    }
};

QTEST_MAIN(TestRouteCode)
#include "tst_route_code.moc"
