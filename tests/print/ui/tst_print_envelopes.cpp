// Envelopes printed for real: the preview on a generated member file, handed an envelope screen's settings, pages
// kind 7 by the screen's number of envelopes and prints its first page into a PDF through the print button, one A4
// page with text on it (with DONGMUN_KEEP_PDF naming a folder, the file is kept there to be looked at); the page a
// renderer draws carries the address block's settings of the run.
#include "print/ui/frm_bom_prn.h"

#include "data/print_table.h"
#include "platform/db/database.h"
#include "print/envelope_renderers.h"
#include "print/envelope_settings.h"
#include "print/preview_paging.h"
#include "print/renderer.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/ui/preview_pdf.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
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

    void printsTheFirstPage()
    {
        TempProgram p;
        DialogAnswers answers;
        print::registerEnvelopeRenderers(p.state);
        p.state.gsLoginId = QStringLiteral("look");
        QVERIFY(!fixture::printGeneratedTable(p.state, {.members = 40, .oldZips = fixture::OldZips::Every}).isEmpty());

        print::EnvelopeSettings screen = print::envelopeDefaults(7, p.state.printEnv);
        const QStringList sender{QStringLiteral("총동문회"), QStringLiteral("서울 관악구 관악로 1"),
                                 QStringLiteral("전화 02-880-0000")};
        for (int i = 0; i < sender.size(); ++i)
            screen.txtSend[size_t(i)] = sender[i];
        screen.ChkSendMan = {1, 1, 1};
        screen.ChkJung = 1;
        screen.mark.postOffice = QStringLiteral("관악우체국");
        screen.txtMan = QStringLiteral("3");
        print::PrintRun run;
        run.kind = 7;
        run.options.zipBarcode = true;
        run.settings = screen;
        print::FrmBomPrn window(p.state, run);
        QCOMPARE(window.mlPageCount, 2);   // three envelopes, two a page

        const PrintedPdf printed = printShownPage(window, p.home() + QStringLiteral("kind7.pdf"));
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY(samePdfPage(printed.pages[0], QSizeF(210, 297)));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(p.home() + QStringLiteral("kind7.pdf"), QStringLiteral("kind7.pdf")));
    }
};

QTEST_MAIN(TestPrintEnvelopes)
#include "tst_print_envelopes.moc"
