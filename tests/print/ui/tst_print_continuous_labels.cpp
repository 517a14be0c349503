// Continuous postcards and labels printed for real: the preview on a generated member file, handed the window's
// settings (the labels' with the barcode box), pages the kind by the print table and the window's sheet, and prints
// its first page into a PDF through the print button, one page of the paper's own size with text on it (with DONGMUN_KEEP_PDF
// naming a folder, the file is kept there to be looked at).
#include "print/ui/frm_bom_prn.h"

#include "common/app_state.h"
#include "print/continuous_renderers.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/ui/preview_pdf.h"
#include "support/temp_program.h"

#include <QtTest>

class TestPrintContinuousLabels : public QObject {
    Q_OBJECT
private slots:
    void printsTheFirstPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("paper");
        // 30 members and, on labels, the two places of row 1; six postcards a page, twelve labels.
        QTest::newRow("postcards") << 11 << 5 << QSizeF(380, 300);
        QTest::newRow("labels from row 2") << 14 << 3 << QSizeF(217, 280);
    }
    void printsTheFirstPage()
    {
        QFETCH(int, kind);
        QFETCH(int, pages);
        QFETCH(QSizeF, paper);
        TempProgram p;
        DialogAnswers answers;
        print::registerContinuousRenderers(p.state);
        p.state.gsLoginId = QStringLiteral("look");
        QVERIFY(!fixture::printGeneratedTable(p.state, {.members = 30, .oldZips = fixture::OldZips::Every}).isEmpty());

        const bool labels = kind == 14;
        print::ContinuousSettings screen =
            print::defaultSheetSettings(labels ? print::labelSheet() : print::postcardSheet());
        if (labels) {
            screen.options[6] = QStringLiteral("2");   // the first row of the sheet is used up
            screen.barcode = print::labelSheet().designBarcode;
        }
        print::PrintRun run;
        run.kind = kind;
        run.options.zipBarcode = true;
        run.settings = screen;
        print::FrmBomPrn window(p.state, run);
        QCOMPARE(window.mlPageCount, pages);

        const QString name = QStringLiteral("kind%1.pdf").arg(kind);
        const PrintedPdf printed = printShownPage(window, p.home() + name);
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY(samePdfPage(printed.pages[0], paper));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(p.home() + name, name));
    }
};

QTEST_MAIN(TestPrintContinuousLabels)
#include "tst_print_continuous_labels.moc"
