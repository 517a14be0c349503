// The preview window on prepared giro slips through the kind-15 renderer: the shifted second slip shows Text1 and
// puts its top in the last-page button's tooltip, what is typed in Text1 moves it, and "PDF 파일" prints the
// sheets with the slips' texts and the OCR line in the Regular face of OCR B.
#include "giro/prepared_renderer.h"

#include "common/rules.h"
#include "platform/fonts.h"
#include "print/preview_paging.h"
#include "print/ui/frm_bom_prn.h"
#include "print/ui/preview_boxes.h"
#include "support/dialog_answers.h"
#include "support/pdf_pages.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace giro;

namespace {

struct PreparedPreview {
    TempProgram p;
    DialogAnswers answers;
    print::PrintRun run;
    std::unique_ptr<print::FrmBomPrn> window;

    // Four OCR slips on 낱장3단 sheets (three a sheet, 89 mm apart); the rows shift when `shifted`.
    explicit PreparedPreview(bool shifted)
    {
        SlipDrawing d;
        d.items = giroItems(members::defaultCaptions(), Rules(), QString());
        d.options.kind = GiroKind::Ocr;
        d.options.paperHeight = QStringLiteral("89");
        d.options.ocrLeft = QStringLiteral("20");
        d.options.ocrTop = QStringLiteral("80");
        d.rows = {GiroRow{0, QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("성명"), QStringLiteral("10")}};
        d.secondSlipRows = shifted;
        print::GiroSetup setup;
        setup.sheetKind = kSheet3;
        setup.length = QStringLiteral("89");
        setup.ocr = true;
        setup.preparedSlips = true;
        for (int i = 1; i <= 4; ++i) {
            print::PreparedSlip slip;
            slip.codeman = i;
            slip.texts = {QStringLiteral("회원%1").arg(i)};
            slip.paymentNumber = QString::number(2057 + i);
            slip.amount = 15000;
            setup.prepared.slips << slip;
        }
        setup.drawing = d;
        run.kind = 15;
        run.settings = setup;
        registerGiroRenderer();
        // The print table the preview opens with: the prepared slips page by themselves.
        window = std::make_unique<print::FrmBomPrn>(
            p.state, run, nullptr,
            std::make_unique<print::RowsInMemory>(QStringList{QStringLiteral("codeman")}, QList<QVariantList>{}));
    }
};

} // namespace

class TestPreparedPreview : public QObject {
    Q_OBJECT
private slots:
    void secondSlipShift()
    {
        PreparedPreview t(true);
        QCOMPARE(t.window->mlPageCount, 2);
        QVERIFY(!t.window->boxes->Text1->isHidden());
        const QString before = t.window->cmdPage[3]->toolTip();
        t.window->boxes->Text1->setText(QStringLiteral("3"));
        QTest::keyClick(t.window->boxes->Text1, Qt::Key_Return);
        QCOMPARE(t.window->cmdPage[3]->toolTip(), QStringLiteral("112"));
        t.window->boxes->Text1->clear();
        QTest::keyClick(t.window->boxes->Text1, Qt::Key_Return);
        QCOMPARE(t.window->cmdPage[3]->toolTip(), QStringLiteral("107.5"));
        QVERIFY(before != QStringLiteral("107.5"));
    }

    void noShiftKeepsText1Hidden()
    {
        PreparedPreview t(false);
        QVERIFY(t.window->boxes->Text1->isHidden());
        QVERIFY(t.window->cmdPage[3]->toolTip().isEmpty());
    }

    void printsTheSheetsIntoAPdf()
    {
        if (!fonts::isInstalled(QStringLiteral("OCR-B-1")))
            QSKIP("fonts-ocr-b is not installed");
        PreparedPreview t(false);
        t.window->xCboPrinter->setCurrentText(print::kPdfPrinter);
        const QString path = t.p.home() + QStringLiteral("지로.pdf");
        t.window->askPdfPath = [&] { return path; };
        t.window->CmdPrint->click();
        QVERIFY2(t.answers.prompts.isEmpty(), qPrintable(t.answers.prompts.join(u'|')));
        QCOMPARE(pdfPageSizesMm(path).size(), 2);
        QVERIFY(pdfHasText(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("OCRB-Regular"));
        QVERIFY(keepPdfToLook(path, QStringLiteral("prepared_giro_preview.pdf")));
    }
};

QTEST_MAIN(TestPreparedPreview)
#include "tst_prepared_preview.moc"
