// Opens the A4-label window (frmPLabelA4) on a temporary program folder for looking at it by eye (not a test):
//   show_label_a4 [phrase]   with "phrase", the phrase box starts ticked and its frame shows
#include "platform/codec.h"
#include "print/print_run.h"
#include "print/ui/frm_plabel_a4.h"
#include "members/caption_table.h"
#include "support/temp_program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempProgram p;
    if (app.arguments().value(1) == QLatin1String("phrase"))
        p.writeFile(QStringLiteral("옵션/AddA4Word.brv"), codec::toAnsi(QStringLiteral("1\r\n정 기 간 행 물\r\n25\r\n100\r\n10\r\n0\r\n")));
    print::PrintRun run;
    run.kind = 13;
    print::frmPLabelA4 w(p.state, run, members::defaultCaptions());
    w.show();
    return app.exec();
}
