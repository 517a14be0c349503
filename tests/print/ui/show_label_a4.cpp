// Opens the A4-label window (frmPLabelA4) on a temporary program folder for looking at it by eye (not a test):
//   show_label_a4 [phrase] [barcode] [sheet N]   with "phrase", the phrase box starts ticked and its frame shows;
//   with "barcode", the chooser's barcode switch is on; with "sheet N", sheet N is the stored one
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
    const QStringList args = app.arguments();
    if (args.contains(QLatin1String("phrase")))
        p.writeFile(QStringLiteral("옵션/AddA4Word.brv"), codec::toAnsi(QStringLiteral("1\r\n정 기 간 행 물\r\n25\r\n100\r\n10\r\n0\r\n")));
    if (const qsizetype at = args.indexOf(QLatin1String("sheet")); at > 0) {
        const int sheet = args.value(at + 1).toInt();
        const print::LabelA4Measures m = print::labelA4Defaults(sheet);
        p.writeFile(QStringLiteral("옵션/lblKind.brv"), QByteArray::number(sheet) + "\r\n");
        p.writeFile(QStringLiteral("옵션/lblA4%1.brv").arg(sheet),
                    codec::toAnsi(QStringList{m.a, m.b, m.c, m.d, QString()}.join(QStringLiteral("\r\n"))));
    }
    print::PrintRun run;
    run.kind = 13;
    run.options.zipBarcode = args.contains(QLatin1String("barcode"));
    print::frmPLabelA4 w(p.state, run, members::defaultCaptions());
    w.show();
    return app.exec();
}
