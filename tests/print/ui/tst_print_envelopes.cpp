// The page an envelope renderer draws carries the address block's settings of the run (the envelopes printed into a
// PDF are in tst_print_kinds_pdf).
#include "print/ui/frm_bom_prn.h"

#include "print/envelope_renderers.h"
#include "print/preview_paging.h"
#include "print/renderer.h"
#include "support/temp_program.h"

#include <QtTest>
#include <optional>

class TestPrintEnvelopes : public QObject {
    Q_OBJECT
private slots:
    // The page a renderer draws carries the main screen's telephone marks of the run and the organisation's
    // company-line rule, for the recipient lines.
    void addressBlockOfThePage()
    {
        TempProgram p;
        p.state.gsUser[0] = QStringLiteral("Tessaro 동문회");
        p.state.printEnv.gsHonorific = QStringLiteral(" 님");
        std::optional<print::AddressBlockSettings> seen;
        print::registerRenderer(7, [&seen](print::PageContext &page) {
            if (page.addressBlock)
                seen = *page.addressBlock;
        });
        print::PrintRun run;
        run.kind = 7;
        run.phoneFields[10] = true;
        print::FrmBomPrn window(p.state, run, nullptr,
                                std::make_unique<print::RowsInMemory>(QStringList(), QList<QVariantList>{}));
        print::registerEnvelopeRenderers(p.state);
        QVERIFY(seen.has_value());
        QVERIFY(seen->phone[10]);
        QVERIFY(!seen->phone[11]);
        QVERIFY(seen->titleOnCompanyLine);
        QCOMPARE(seen->env.gsHonorific, QStringLiteral(" 님"));
    }
};

QTEST_MAIN(TestPrintEnvelopes)
#include "tst_print_envelopes.moc"
