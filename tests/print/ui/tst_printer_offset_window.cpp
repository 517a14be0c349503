// The offset window: it opens on the printer's kept offset with the margin hint, 확인 keeps the new offset, 취소
// keeps nothing; for "PDF 파일" it shows and keeps the PDF's origin; the preview's button opens it for the box's
// printer, "PDF 파일" too.
#include "print/ui/printer_offset_window.h"

#include "print/preview_paging.h"
#include "print/printer_offset.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace print;

class TestPrinterOffsetWindow : public QObject {
    Q_OBJECT
private slots:
    void keepsTheOffset()
    {
        TempProgram p;
        DialogAnswers answers;
        savePrinterOffsets(p.config(), {{QStringLiteral("LQ-2550"), QPointF(1, -1)}});
        {
            PrinterOffsetWindow w(p.config(), QStringLiteral("LQ-2550"), QMarginsF(3, 4, 3, 12.5));
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("인쇄 위치 보정"));
            QCOMPARE(w.lblPrinter->text(), QStringLiteral("LQ-2550"));
            QCOMPARE(w.txtX->value(), 1.0);
            QCOMPARE(w.txtY->value(), -1.0);
            QCOMPARE(w.lblHint->text(), unprintableMarginsHint(QMarginsF(3, 4, 3, 12.5)));
            w.txtX->setValue(-2.5);
            w.txtY->setValue(3);
            w.cmdOk->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(loadPrinterOffsets(p.config()),
                 (PrinterOffsets{{QStringLiteral("LQ-2550"), QPointF(-2.5, 3)}}));
        {
            PrinterOffsetWindow w(p.config(), QStringLiteral("다른프린터"), std::nullopt);
            QCOMPARE(w.txtX->value(), 0.0);
            QCOMPARE(w.txtY->value(), 0.0);
            QCOMPARE(w.lblHint->text(), unprintableMarginsHint(std::nullopt));
            w.txtX->setValue(7);
            w.cmdCancel->click();
        }
        QCOMPARE(loadPrinterOffsets(p.config()).size(), 1);
        QVERIFY(answers.prompts.isEmpty());
    }

    // The PDF's entry is its origin: 4.23 mm both ways until the user sets one, and zero is kept as chosen.
    void pdfOrigin()
    {
        TempProgram p;
        DialogAnswers answers;
        {
            PrinterOffsetWindow w(p.config(), kPdfPrinter, std::nullopt);
            w.show();
            QCOMPARE(w.txtX->value(), 4.23);
            QCOMPARE(w.txtY->value(), 4.23);
            QVERIFY(w.lblHint->text().contains(QStringLiteral("4.23 mm")));
            w.cmdOk->click();
        }
        QCOMPARE(printableOrigin(kPdfPrinter, std::nullopt, loadPrinterOffsets(p.config())), QPointF(4.23, 4.23));
        {
            PrinterOffsetWindow w(p.config(), kPdfPrinter, std::nullopt);
            w.txtX->setValue(0);
            w.txtY->setValue(0);
            w.cmdOk->click();
        }
        QCOMPARE(printableOrigin(kPdfPrinter, std::nullopt, loadPrinterOffsets(p.config())), QPointF(0, 0));
        QVERIFY(answers.prompts.isEmpty());
    }

    void aFileThatCannotBeWrittenIsShown()
    {
        TempProgram p;
        DialogAnswers answers;
        QFile blocker(p.config() + QStringLiteral("print_offsets.txt"));
        QVERIFY(QDir().mkpath(blocker.fileName()));   // a folder where the file goes
        PrinterOffsetWindow w(p.config(), QStringLiteral("P"), std::nullopt);
        w.show();
        w.txtX->setValue(1);
        w.cmdOk->click();
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("인쇄 위치 보정 값을 저장하지 못했습니다")));
        QVERIFY(w.isVisible());   // the typed values stay to try again
        QCOMPARE(w.txtX->value(), 1.0);
    }

    void buttonFollowsThePrinterBox()
    {
        TempProgram p;
        QWidget parent;
        auto *box = new QComboBox(&parent);
        box->addItems({QStringLiteral("LQ-2550"), kPdfPrinter});
        QPushButton *button = printerOffsetButton(box, p.config(), &parent);
        QCOMPARE(button->text(), QStringLiteral("인쇄 위치 보정"));
        QVERIFY(button->isEnabled());
        box->setCurrentText(kPdfPrinter);
        QVERIFY(button->isEnabled());   // the PDF's origin is set here like a printer's offset
        box->setCurrentText(QStringLiteral("LQ-2550"));
        QVERIFY(button->isEnabled());
        box->addItem(QString());
        box->setCurrentText(QString());
        QVERIFY(!button->isEnabled());   // no printer to set
        box->setCurrentText(QStringLiteral("LQ-2550"));

        // The click opens the window on the box's printer.
        QString opened;
        QTimer::singleShot(0, [&] {
            auto *w = parent.findChild<PrinterOffsetWindow *>();
            if (w) {
                opened = w->lblPrinter->text();
                w->reject();
            }
        });
        button->click();
        QCOMPARE(opened, QStringLiteral("LQ-2550"));
    }
};

QTEST_MAIN(TestPrinterOffsetWindow)
#include "tst_printer_offset_window.moc"
