// Opens the print preview (frmBomPrn) on a made-up list for looking at it by eye (not a test): show_preview [fromto]
#include "print/print_run.h"
#include "print/renderer.h"
#include "print/ui/frm_bom_prn.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QRadioButton>

// Shows the preview on rows held in memory, without a print table. The kind 0 renderer is
// registered before the window is built, because the window draws its first page while opening.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempProgram p;
    print::registerRenderer(0, [](print::PageContext &page) {
        // The second condition stops a last page that is not full: 120 records at 50 a page would
        // leave 20 for page 3.
        for (int i = 0; i < page.recordsPerPage && page.firstRecord() + i < page.rows->count(); ++i)
            page.draw->psPrnText(20 + i * 6, 20, page.rows->text(page.firstRecord() + i, QStringLiteral("성명")));
    });
    QList<QVariantList> rows;
    for (int i = 1; i <= 120; ++i)
        rows << QVariantList{i, QStringLiteral("회원%1").arg(i)};
    print::PrintRun run;
    run.kind = 0;
    print::FrmBomPrn w(p.state, run, nullptr,
                       std::make_unique<print::RowsInMemory>(QStringList{QStringLiteral("codeman"), QStringLiteral("성명")}, rows));
    if (app.arguments().contains(QLatin1String("fromto")))
        w.Option1[2]->setChecked(true);
    w.show();
    return app.exec();
}
