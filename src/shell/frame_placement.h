#pragma once
// The main frame's placement file 옵션/처음위치.brv: window state (0 normal, 1 minimised, 2 maximised), width,
// height, left, top, in twips, one number a line.
#include "platform/safe_file.h"

#include <QRect>
#include <QString>
#include <QStringList>

struct AppState;

struct FramePlacement {
    int state = 0;
    double width = 0;
    double height = 0;
    double left = 0;
    double top = 0;

    // What the frame applies of it at its first placement.
    bool appliesState() const { return state != 1; }
    bool appliesSize() const { return width > 1000 && height > 1000; }
    bool appliesPosition() const { return state == 0 && left != -1 && top != -1 && left >= 0 && top >= 0; }
};

namespace placement {

QString filePath(const AppState &state);
QStringList defaultLines();   // "2", "11745", "8085", "-1", "-1"

// Lines to values: blanks around a number are ignored; a line that is missing or not a number gives 0.
FramePlacement parse(const QStringList &lines);
QStringList format(const FramePlacement &p);

// Reads the file, creating it with the defaults when it is missing.
FramePlacement readOrCreate(const AppState &state);
// Replaces the file with the placement; a failure keeps the old file and carries the Korean line to show.
safefile::Result write(const AppState &state, const FramePlacement &p);

// A window's outer rectangle moved, and shrunk where it is larger, into the usable area of its screen, so that it
// neither runs off an edge nor opens partly on another screen.
QRect fitInto(const QRect &outer, const QRect &available);

// The sign-in window's reset: an existing file keeps its state and size and gets left and top 0 (so a normal
// frame opens at the top-left corner); without a file only the folder is made. A failed write carries the Korean
// line to show.
safefile::Result resetPosition(const AppState &state);

} // namespace placement
