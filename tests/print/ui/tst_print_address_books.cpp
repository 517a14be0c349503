// The address books printed for real: the preview on a generated member file prints its first page of kinds 0, 1,
// 2 and 4 into a PDF through the print button, one A4 page with text on it. With DONGMUN_KEEP_PDF naming a folder,
// the files are kept there to be looked at.
#include "print/ui/frm_bom_prn.h"

#include "print/address_book_renderers.h"
#include "print/item_list_render.h"
#include "print/preview_paging.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/pdf_pages.h"
#include "support/ui/preview_pdf.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestPrintAddressBooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        print::registerAddressBookRenderers();
        print::registerItemListRenderer();
    }

    void printsTheFirstPage_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {0, 1, 2, 4})
            QTest::addRow("kind %d", kind) << kind;
    }
    void printsTheFirstPage()
    {
        QFETCH(int, kind);
        TempProgram p;
        DialogAnswers answers;
        p.state.gsLoginId = QStringLiteral("look");
        const QList<qint64> all = fixture::printGeneratedTable(p.state, {.members = 40});
        QVERIFY(!all.isEmpty());

        print::PrintRun run;
        run.kind = kind;
        print::FrmBomPrn window(p.state, run);
        QVERIFY(window.mlPageCount >= 1);
        const QString name = QStringLiteral("kind%1.pdf").arg(kind);
        const PrintedPdf printed = printShownPage(window, p.home() + name);
        QVERIFY2(answers.prompts.isEmpty(), qPrintable(answers.prompts.join(QLatin1Char('\n'))));
        QCOMPARE(printed.pages.size(), 1);
        QVERIFY(samePdfPage(printed.pages[0], QSizeF(210, 297)));
        QVERIFY(printed.hasText);
        QVERIFY(keepPdfToLook(p.home() + name, name));
    }
};

QTEST_MAIN(TestPrintAddressBooks)
#include "tst_print_address_books.moc"
