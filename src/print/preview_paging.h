#pragma once
// The preview's page row as values: which page a button or the page box leads to, which buttons stand, the pages
// a print range covers, the scroll bars' place and the zoom.
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace print {

enum class PageButton { First, Previous, Next, Last };

// The page a button leads to from `current` of `count` pages (never below 1).
int turnPage(PageButton button, int current, int count);

struct PageButtonStates {
    bool first = true, previous = true, next = true, last = true;
    bool operator==(const PageButtonStates &) const = default;
};
// All four stand, except: one page (or none) disables all; page 1 disables 처음 and 이전; the last page 다음 and 끝.
PageButtonStates pageButtonStates(int current, int count);

// The page typed into the page box (its whole part), when it lies in 1..count.
std::optional<int> typedPage(const QString &text, int count);
// What the page box says to a page outside the range.
QString pageRangeMessage(int count);

enum class PrintRange { All, Current, FromTo };
// The pages a print covers: every page, the current one, or from..to with both ends brought into 1..count
// (to below from covers nothing).
QList<int> pagesToPrint(PrintRange range, int current, int from, int to, int count);
// What the print button says to a range that ends before it starts (both ends brought into 1..count, as
// pagesToPrint does); empty for every other choice.
QString reversedRangeMessage(PrintRange range, int from, int to, int count);

// The runs of blanks in a caption, each as its first character and length: the room a caption leaves for boxes.
struct BlankRun {
    int start = 0;
    int length = 0;
    bool operator==(const BlankRun &) const = default;
};
QList<BlankRun> blankRuns(const QString &caption);

// The canvas's offset in the frame for a scroll bar's value: 10 mm of paper a step, at every zoom.
inline constexpr double kScrollStepMm = 10;
// Nothing when that offset lies past the canvas (the canvas stays where it is).
std::optional<double> scrollOffsetMm(int value, double canvasLengthMm);

// The zoom steps of the preview, in percent of paper size.
QList<int> zoomSteps();
// The zoom that fits the canvas's width (or the whole canvas) into a frame of that many pixels at the screen's dpi.
double fitZoom(QSizeF canvasMm, QSizeF framePx, double screenDpi, bool wholePage);

// The printer box: the system's printers, then "PDF 파일".
inline const QString kPdfPrinter = QStringLiteral("PDF 파일");
QStringList printerChoices(const QStringList &systemPrinters);
// The printer the box starts on: the current one when the box holds it, else the system's default, else "PDF 파일".
QString startingPrinter(const QString &current, const QString &systemDefault, const QStringList &choices);

} // namespace print
