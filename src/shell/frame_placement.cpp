/*
 * Keeps the main frame's place as five text lines and turns them into numbers and back. Reading
 * runs from filePath through readLines to parse; writing runs from format to writeLines, with the
 * folder made first. The line order is shared by defaultLines, parse and format, so a change to
 * one must be made in all three.
 */
#include "shell/frame_placement.h"

#include "common/app_state.h"
#include "shell/text_lines.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace placement {
namespace {
double number(const QStringList &lines, int i)
{
    if (i >= lines.size())
        return 0;
    bool ok = false;
    const double v = lines.at(i).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Ten significant digits without padding: 11745 is written as "11745" and 11745.5 keeps its
// fraction.
QString text(double v) { return QString::number(v, 'g', 10); }
} // namespace

QString filePath(const AppState &state) { return state.gsAppPath + QStringLiteral("옵션/처음위치.brv"); }

// State 2 and the -1 pair both make appliesPosition() false, so a new file sets a size but no
// position.
QStringList defaultLines()
{
    return {QStringLiteral("2"), QStringLiteral("11745"), QStringLiteral("8085"), QStringLiteral("-1"),
            QStringLiteral("-1")};
}

FramePlacement parse(const QStringList &lines)
{
    FramePlacement p;
    p.state = int(number(lines, 0));
    p.width = number(lines, 1);
    p.height = number(lines, 2);
    p.left = number(lines, 3);
    p.top = number(lines, 4);
    return p;
}

QStringList format(const FramePlacement &p)
{
    return {QString::number(p.state), text(p.width), text(p.height), text(p.left), text(p.top)};
}

FramePlacement readOrCreate(const AppState &state)
{
    const QString path = filePath(state);
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        shelltext::writeLines(path, defaultLines());
    }
    // An unreadable file parses as five zeros: appliesSize() is then false, while
    // appliesPosition() is true at 0, 0.
    return parse(shelltext::readLines(path).value_or(QStringList()));
}

safefile::Result write(const AppState &state, const FramePlacement &p)
{
    const QString path = filePath(state);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return shelltext::writeLines(path, format(p));
}

QRect fitInto(const QRect &outer, const QRect &available)
{
    if (!available.isValid())
        return outer;
    // The size is cut first, since std::clamp needs an upper bound not below the lower one. With
    // 1920 available from x 0, a 400 wide window at 1800 moves to 1520.
    const int w = std::min(outer.width(), available.width());
    const int h = std::min(outer.height(), available.height());
    const int x = std::clamp(outer.x(), available.x(), available.x() + available.width() - w);
    const int y = std::clamp(outer.y(), available.y(), available.y() + available.height() - h);
    return QRect(x, y, w, h);
}

safefile::Result resetPosition(const AppState &state)
{
    const QString path = filePath(state);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path))
        return {};
    const auto lines = shelltext::readLines(path);
    if (!lines)
        return {};
    FramePlacement p = parse(*lines);
    p.left = 0;
    p.top = 0;
    return shelltext::writeLines(path, format(p));
}

} // namespace placement
