// Continuous labels printed for real: the preview on a generated member file, handed the label window's settings
// with the barcode box, pages kind 14 by the print table and the window's sheet, and prints its first page into a
// PDF through the print button, one page of the paper's own size with text and bars on it (with DONGMUN_KEEP_PDF
// naming a folder, the file is kept there to be looked at).
#include "print/ui/frm_bom_prn.h"

#include "common/app_state.h"
#include "print/continuous_renderers.h"
#include "support/dialog_answers.h"
#include "support/member_rows.h"
#include "support/pdf_pages.h"
#include "support/ui/preview_pdf.h"
#include "support/temp_program.h"

#include <QtTest>

class TestPrintContinuousLabels : public QObject {
    Q_OBJECT
private slots:
    void printsTheFirstPage()
    {
        TempProgram p;
        DialogAnswers answers;
        print::registerContinuousRenderers(p.state);
        QVERIFY(!fixture::printGeneratedMembers(p.state, 30, QStringLiteral("Order By 성명, codeman")).isEmpty());

        print::ContinuousSettings screen = print::defaultSheetSettings(print::labelSheet());
        screen.options[6] = QStringLiteral("2");   // the first row of the sheet is used up
        screen.barcode = print::labelSheet().designBarcode;
        print::PrintRun run;
        run.kind = 14;
        run.options.zipBarcode = true;
        run.settings = screen;
        print::FrmBomPrn window(p.state, run);
        QCOMPARE(window.mlPageCount, 3);   // 30 members and the two places of row 1, twelve a page

        const PrintedPdf printed = printShownPage(window, p.home() + QStringLiteral("kind14.pdf"));
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY(samePdfPage(printed.pages[0], QSizeF(217, 280)));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(p.home() + QStringLiteral("kind14.pdf"), QStringLiteral("kind14.pdf")));
    }
};

QTEST_MAIN(TestPrintContinuousLabels)
#include "tst_print_continuous_labels.moc"
