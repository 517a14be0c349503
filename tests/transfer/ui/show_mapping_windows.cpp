// Opens the import mapping windows on made-up data for looking at them by eye (not a test):
//   show_mapping_windows dbf [columns]     frmGetDbf over a table in memory (default 12 columns, 40 rows)
//   show_mapping_windows excel [columns]   frmGetExcel over a sheet built here (default 40 columns, 150 rows)
// Everything is written to a temporary program folder, which holds one saved mapping ("샘플") beside the member
// file's; the import button prints the mapping it would hand on and leaves the window open.
#include "support/temp_program.h"
#include "transfer/mapping_files.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool excel = args.value(1) == QLatin1String("excel");
    const int columns = qBound(1, args.value(2, excel ? "40" : "12").toInt(), 100);
    const QStringList names{"홍길동", "김철수", "이영희", "박민수", "최지우"};

    TempProgram p;
    p.state.gsDbName = QStringLiteral("Member.mdb");
    transfer::writeMappingFile(transfer::mappingFilePath(p.home(), QStringLiteral("샘플")), {2, 4, 6, 15, 0, 35});

    std::unique_ptr<importsrc::Source> source;
    std::unique_ptr<MappingWindow> window;
    if (excel) {
        sheet::Sheet s;
        for (int r = 0; r < 150; ++r)
            for (int c = 0; c < columns; ++c)
                s.set(r, c, r == 0 ? QStringLiteral("항목%1").arg(c + 1)
                                         : c == 0 ? names[r % names.size()] : QStringLiteral("값 %1-%2").arg(r).arg(c + 1));
        window = std::make_unique<frmGetExcel>(p.state, members::defaultCaptions(),
                                               QStringList{"1기", "2기", "3기"}, s);
    } else {
        importsrc::MemoryTable t{QStringLiteral("회원"), {}, {}};
        for (int c = 0; c < columns; ++c)
            t.columns << importsrc::Column{c == 0 ? QStringLiteral("성명") : QStringLiteral("필드%1").arg(c + 1)};
        for (int r = 0; r < 40; ++r) {
            QStringList texts{names[r % names.size()]};
            for (int c = 1; c < columns; ++c)
                texts << QStringLiteral("%1행 %2열").arg(r + 1).arg(c + 1);
            t.rows << importsrc::textRow(texts);
        }
        source = importsrc::memorySource({t});
        window = std::make_unique<frmGetDbf>(p.state, members::defaultCaptions(), *source, QStringLiteral("회원"));
    }
    window->runImport = [](const transfer::FieldMapping &m) {
        QTextStream out(stdout);
        out << "choices:";
        for (const int c : m.choices)
            out << ' ' << c;
        out << "\ngroup: " << m.group << "\nhome delivery: " << (m.homeDelivery ? "yes" : "no") << Qt::endl;
        return false;
    };
    window->show();
    return app.exec();
}
