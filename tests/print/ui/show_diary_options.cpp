// Opens the diary labels' option window (frmPDiary) on a temporary program folder for looking at it by eye (not
// a test). Its print button opens the preview on an empty selection.
#include "print/print_run.h"
#include "print/ui/frm_pdiary.h"
#include "support/temp_program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempProgram p;
    print::PrintRun run;
    run.kind = 5;
    print::FrmPDiary w(p.state, run);
    w.show();
    return app.exec();
}
