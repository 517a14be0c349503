// Wrappers printed for real: the preview on a generated member file, handed the wrapper screen's settings with
// three columns, pages kind 12 by the print table (nine bands a page, members left out of the table not counted) and prints its first page into a PDF through
// the print button, one page of three 93.13 mm rows with text on it (with DONGMUN_KEEP_PDF naming a folder, the
// file is kept there to be looked at).
#include "print/ui/frm_bom_prn.h"

#include "platform/db/database.h"
#include "print/envelope_settings.h"
#include "print/wrapper_renderers.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"
#include "support/ui/preview_pdf.h"

#include <QtTest>

class TestPrintWrappers : public QObject {
    Q_OBJECT
private slots:
    void printsAThreeColumnPage()
    {
        TempProgram p;
        DialogAnswers answers;
        print::registerWrapperRenderers(p.state);
        p.state.gsLoginId = QStringLiteral("look");
        const QList<qint64> all = fixture::printGeneratedTable(p.state, {.members = 40});
        QCOMPARE(all.size(), 40);
        // Four members left out of the print table, as the chooser leaves out those without an address: 36 bands
        // of the 40 selected, four pages where the selection would make five.
        const QString table = p.state.gsTmpTable.trimmed();
        for (int i = 0; i < 4; ++i)
            p.state.gdbTemp->execute(QStringLiteral("delete from [%1] where codeman = ?").arg(table), {all[i * 9]});
        QCOMPARE(p.state.gdbTemp->scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt(), 36);

        print::EnvelopeSettings screen = print::envelopeDefaults(12, p.state.printEnv);
        QVERIFY(screen.threeAcross);
        const QStringList sender{QStringLiteral("총동문회"), QStringLiteral("서울 관악구 관악로 1")};
        for (int i = 0; i < sender.size(); ++i)
            screen.txtSend[size_t(i)] = sender[i];
        screen.ChkSendMan = {1, 1, 1};
        screen.xChkMun = {1, 1};
        screen.mark.postOffice = QStringLiteral("관악우체국");
        print::PrintRun run;
        run.kind = 12;
        run.settings = screen;
        print::FrmBomPrn window(p.state, run);
        QCOMPARE(window.mlPageCount, 4);   // nine bands a page

        const QString path = p.home() + QStringLiteral("kind12.pdf");
        const PrintedPdf printed = printShownPage(window, path);
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY(samePdfPage(printed.pages[0], QSizeF(380, 3 * 93.13)));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(path, QStringLiteral("kind12.pdf")));
    }
};

QTEST_MAIN(TestPrintWrappers)
#include "tst_print_wrappers.moc"
