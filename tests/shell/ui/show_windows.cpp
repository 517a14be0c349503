// Opens one window of the window table on made-up data, to be looked at under a real display:
//   show_windows                 lists the windows
//   show_windows NAME [POINTS]   opens that window, in the desktop's font at POINTS when given
#include "window_table.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 2) {
        for (const auto &[name, build] : windowtable::windows())
            out << name << '\n';
        return 0;
    }
    if (args.size() > 2) {
        QFont font = QApplication::font();
        font.setPointSize(args[2].toInt());
        QApplication::setFont(font);
    }
    for (const auto &[name, build] : windowtable::windows()) {
        if (args[1] != QString::fromUtf8(name))
            continue;
        windowtable::Program p;
        std::unique_ptr<QWidget> w(build(p));
        if (!w)
            return 1;
        w->show();
        return app.exec();
    }
    out << "no window " << args[1] << '\n';
    return 2;
}
