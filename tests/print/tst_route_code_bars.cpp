// Every kind that prints a postal barcode keeps it clear of the route code: each kind drawn as a new user gets it
// (no settings of its own, so the kind's default files under a fresh program folder and the preview's default
// sizes), with route codes and the barcode on, for a member with a six-digit zip, on the recording target.
#include "platform/fonts.h"
#include "print/card_envelopes.h"
#include "print/continuous_renderers.h"
#include "print/envelope_renderers.h"
#include "print/label_a4_renderer.h"
#include "print/medium_envelope.h"
#include "support/member_rows.h"
#include "support/paper_pages.h"
#include "support/recorded_calls.h"
#include "support/temp_program.h"

#include <QtTest>

using canvas::RecordingTarget;

class TestRouteCodeBars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    void routeCodeClearOfTheBars_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("routeSize");   // points; 0: the kind's default
        for (int kind : {7, 8, 10, 13, 14, 18, 19}) {
            QTest::addRow("kind %d, default size", kind) << kind << 0;
            QTest::addRow("kind %d, 11 pt", kind) << kind << 11;
        }
    }

    void routeCodeClearOfTheBars()
    {
        QFETCH(int, kind);
        QFETCH(int, routeSize);
        TempProgram program;
        print::registerEnvelopeRenderers(program.state);
        print::registerCardEnvelopeRenderers(program.state);
        print::registerMediumEnvelopeRenderer(program.state);
        print::registerLabelA4Renderer(program.state);
        print::registerContinuousRenderers(program.state);
        const print::RowsInMemory rows(fixture::memberFieldNames(),
                                       fixture::membersOf(3, [](int i) { return fixture::companyMember(i); }));
        QCOMPARE(rows.text(0, QStringLiteral("우편번호1")), QStringLiteral("135-792"));

        bench::PaperPages pages{program.state, {}, {}, {}, {}, rows, {}};
        pages.barcodeRun(kind);
        pages.layOut();
        if (routeSize > 0)
            pages.shown.sizeIndex[4] = routeSize - print::kSmallestSize;
        QVERIFY(bench::boxSize(pages.shown, 4) > 0);   // every one of these kinds lets the size be set

        RecordingTarget target;
        canvas::FixedMeasurer measurer;
        const print::CanvasSize side = print::canvasFor(pages.run, pages.setup);
        canvas::Canvas canvas(target, QSizeF(side.width, side.height), measurer);
        pages.draw(canvas, 1);

        const QString code = QStringLiteral("135(관악) 12 3");   // markRouteCodes' code for 135-792
        const auto routes = textsOf(target, code);
        const auto bars = callsOf(target, RecordingTarget::Kind::FillRect);
        QVERIFY(!routes.isEmpty());
        QVERIFY(!bars.isEmpty());
        if (routeSize > 0)
            QCOMPARE(routes[0].font.pointSize, double(routeSize));
        for (const auto &route : routes) {
            const QRectF text(route.pos, QSizeF(measurer.width(route.font, route.text), measurer.height(route.font)));
            for (const auto &bar : bars)
                QVERIFY2(!text.intersects(bar.rect),
                         qPrintable(QStringLiteral("route code (%1, %2, %3 x %4) over a bar at (%5, %6)")
                                        .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())
                                        .arg(bar.rect.x()).arg(bar.rect.y())));
        }
    }
};

QTEST_MAIN(TestRouteCodeBars)
#include "tst_route_code_bars.moc"
