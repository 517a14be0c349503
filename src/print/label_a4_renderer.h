#pragma once
// Print13, the renderer of print kind 13: address labels on A4 sheets of die-cut labels. The labels of a run fill
// one sequence of places through all its sheets, each sheet row by row, from the start place on; a page draws its
// rows when they are full, and the row the run ends in by the last-row rules (line 0 split after 25 bytes instead
// of shrunk to the label's width). In one-person mode every place of the sheets holds the member who was current
// on the main screen.
//
// The settings are the label window's (LabelA4Settings in the run); a run that carries none reads the stored ones
// from the option files under the program folder, afresh for every page.
#include "print/envelope_parts.h"
#include "print/label_a4.h"
#include "print/renderer.h"

#include <QString>

struct AppState;

namespace print {

// The places of the run's sequence that one page holds.
struct LabelPagePlan {
    int firstSlot = 0;   // the page's first place in the run's sequence
    int endSlot = 0;     // one past its last; equal to firstSlot when the page holds none
    int scroll = 0;      // the preview's vertical scroll: 4 x the start row on page 1, else 0
};
// Page `page` (from 1) of a run on sheets of `grid` that starts at place `start` and ends before place `runEnd`.
// A start outside the sheet (or a sheet without labels) gives no place on any page.
LabelPagePlan labelPagePlan(const LabelA4Grid &grid, int page, int start, int runEnd);
// Where the run ends: the sheets x places in one-person mode, else the start place plus the print table's rows.
int labelRunEnd(const LabelA4Settings &s, int rows);

// The zip line of a label from x at row y: "135-792" as three digits at x + 0, a, 2a, the dash at 3a (when
// dashFlag is 1) and the last three at 4b, 5b, 6b; a five-digit code (blanks around it allowed) at steps of a;
// anything else whole at x.
QList<PlacedText> labelZipLine(const QString &zip, double y, double x, double a, double b, double dashFlag);

// Line 0 of a last row cut in two: the first 25 bytes (a double-byte character cut at byte 25 moves whole to the
// second part) and the rest, at most 26 bytes.
struct LabelLineParts {
    QString first;
    QString second;
    bool operator==(const LabelLineParts &) const = default;
};
LabelLineParts labelSplitLine(const QString &line);

// The fit of a line to the room it has on its label (labelLineRoomMm; compared in twips, single precision): a line
// no wider than the room at `size` keeps its size; a wider one takes the first of size, size - 0.5, ... 2 at which
// it is no wider, else 2. The fonts (the page's, not bold) are made once per page, not per label.
class LabelFit {
public:
    LabelFit(const canvas::Canvas &canvas, const QString &fontName, double size);
    // The size the line is drawn in when it does not fit at `size` in roomMm; none when it fits (the size stays).
    std::optional<double> shrink(const QString &text, double roomMm) const;

private:
    const canvas::Canvas &m_canvas;
    canvas::FontKey m_own;            // the box's size
    QList<canvas::FontKey> m_fonts;   // size, size - 0.5, ... 2
};

class Print13 {
public:
    // programFolder: where a run without the window's settings finds the stored ones; nameSizeAccount: the account
    // signed in prints the name line in the name size (성명) instead of the company size.
    explicit Print13(QString programFolder = {}, bool nameSizeAccount = false)
        : m_folder(std::move(programFolder)), m_nameSize(nameSizeAccount) {}
    void operator()(PageContext &page) const;

private:
    QString m_folder;
    bool m_nameSize = false;
};

// The rule whose accounts print the name line in the name size.
inline const QString kLabelNameSizeRule = QStringLiteral("print.labelNameSize");

// Puts Print13 in the kind-to-renderer table; the program folder and the account come from state for each page.
void registerLabelA4Renderer(const AppState &state);

} // namespace print
