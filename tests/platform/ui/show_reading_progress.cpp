// Reads a made-up dBASE table of many members through the reader process with the reading window, slowly, for
// looking at the window by eye (not a test):
//   show_reading_progress [records] [picture.png]
// With a picture path the screen is saved there two seconds into the read and the read is cancelled.
#include "platform/app_error.h"
#include "platform/import_source.h"
#include "platform/ui/reading_progress.h"
#include "support/dbf_builder.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextStream>
#include <QThread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int records = qBound(1, args.value(1, QStringLiteral("20000")).toInt(), 1000000);
    const QString picture = args.value(2);

    TempProgram p;
    const QString path = fixture::writeDbf(p.home() + QStringLiteral("동문회원"), fixture::manyMembers(records));

    ReadingProgress progress(nullptr);
    QElapsedTimer clock;
    clock.start();
    bool shot = false;
    int taken = 0;
    QTextStream out(stdout);
    try {
        const auto source = importsrc::openSource(path, importsrc::SourceKind::Dbase, progress.control());
        source->readRows(source->tables().first(), [&](const importsrc::Row &) {
            ++taken;
            QThread::usleep(200);   // a slow import, so the window has time to show
            if (!picture.isEmpty() && !shot && clock.elapsed() > 2000) {
                QApplication::processEvents();
                QGuiApplication::primaryScreen()->grabWindow(0).save(picture);
                shot = true;
                return false;
            }
            return true;
        });
        out << "read " << taken << " rows" << Qt::endl;
    } catch (const AppError &e) {
        out << "failed after " << taken << " rows: " << e.description << Qt::endl;
    }
    return 0;
}
