// A large envelope (kind 10) printed for real: the preview on a generated member file opens scrolled to the recipient
// area and prints its first page into a PDF through the print button, one page of 380 x 250 mm with text on it. With
// DONGMUN_KEEP_PDF naming a folder, the file is kept there to be looked at.
#include "print/ui/frm_bom_prn.h"

#include "platform/db/database.h"

#include "print/card_envelopes.h"
#include "print/preview_paging.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

class TestPrintCardEnvelopes : public QObject {
    Q_OBJECT
private slots:
    void largeEnvelopeToPdf()
    {
        TempProgram p;
        DialogAnswers answers;
        print::registerCardEnvelopeRenderers(p.state);
        p.state.gsLoginId = QStringLiteral("look");
        const QList<qint64> all = fixture::printGeneratedTable(p.state, {.members = 10});
        QVERIFY(!all.isEmpty());
        // Six-digit zips, so the page carries the postal barcode too.
        p.state.gdbTemp->execute(QStringLiteral("update [%1] set 우편번호1 = ?, 우편번호2 = ?")
                                     .arg(p.state.gsTmpTable.trimmed()),
                                 {QStringLiteral("135-792"), QStringLiteral("135-792")});

        print::PrintRun run;
        run.kind = 10;
        run.options.zipBarcode = true;
        print::EnvelopeSettings s = print::envelopeDefaults(10, p.state.printEnv);
        s.txtSend = {QStringLiteral("서울대학교 총동문회"), QStringLiteral("서울 관악구 관악로 1"),
                     QStringLiteral("02-880-0000"), "", "", "", "", "12", "10", "10", "0", "0", "0", "0"};
        s.ChkSendMan = {1, 1, 1};
        s.mark.postOffice = QStringLiteral("관악우체국");
        s.txtMan = QString::number(all.size());
        run.settings = s;
        print::FrmBomPrn window(p.state, run);
        window.show();
        QCOMPARE(window.mlPageCount, int(all.size()));   // one envelope a page, 인원수 of them
        QCOMPARE(window.VScroll1->value(), 13);
        QCOMPARE(window.HScroll1->value(), 12);
        window.xCboPrinter->setCurrentText(print::kPdfPrinter);
        window.Option1[1]->click();   // the page on screen: page 1
        const QString path = p.home() + QStringLiteral("kind10.pdf");
        window.askPdfPath = [&] { return path; };
        window.CmdPrint->click();
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));

        const QList<QSizeF> sizes = pdfPageSizesMm(path);
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(samePdfPage(sizes[0], QSizeF(380, 250)),
                 qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
        QVERIFY(pdfHasText(path));   // text was drawn: a font is embedded
        QVERIFY(keepPdfToLook(path, QStringLiteral("kind10.pdf")));
    }
};

QTEST_MAIN(TestPrintCardEnvelopes)
#include "tst_print_card_envelopes.moc"
