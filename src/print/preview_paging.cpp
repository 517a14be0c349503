/*
 * Works out the preview's page turning, print ranges, scrolling, zoom and printer choice as plain
 * functions without shared state. Pages count from 1, and a count of 0 stands for a run with
 * nothing to print. pagesToPrint and reversedRangeMessage bring the ends of a range into bounds in
 * the same way, so the message appears exactly when a range with pages to choose from would print
 * nothing.
 */
#include "print/preview_paging.h"

#include "print/option_number.h"

#include <algorithm>
#include <cmath>

namespace print {

int turnPage(PageButton button, int current, int count)
{
    // An empty run is treated as one page, so the result stays at least 1 and clamp gets valid
    // bounds.
    const int last = std::max(count, 1);
    switch (button) {
    case PageButton::First: return 1;
    case PageButton::Previous: return std::max(current - 1, 1);
    case PageButton::Next: return std::clamp(current + 1, 1, last);
    case PageButton::Last: return last;
    }
    return current;
}

PageButtonStates pageButtonStates(int current, int count)
{
    // Comes first because page 1 of 1 would otherwise match the next test and leave the forward
    // buttons standing.
    if (count <= 1)
        return {false, false, false, false};
    if (current <= 1)
        return {false, false, true, true};
    if (current >= count)
        return {true, true, false, false};
    return {};
}

std::optional<int> typedPage(const QString &text, int count)
{
    const double n = std::trunc(optionNumber(text));
    // Compared as a double, so a huge number is turned away before the conversion to int could
    // overflow. "3.9" leads to page 3, "0.5" to none.
    if (n >= 1 && n <= count)
        return int(n);
    return std::nullopt;
}

QString pageRangeMessage(int count)
{
    return QStringLiteral("페이지의 최대/최소 범위가 넘었습니다\r\n총 페이지는 %1Page 입니다.").arg(count);
}

QList<int> pagesToPrint(PrintRange range, int current, int from, int to, int count)
{
    QList<int> pages;
    // Needed before the clamps below, whose upper bound must not be less than 1.
    if (count < 1)
        return pages;
    int first = 1, last = count;
    if (range == PrintRange::Current) {
        first = last = std::clamp(current, 1, count);
    } else if (range == PrintRange::FromTo) {
        // Of 5 pages, 0 to 99 becomes 1 to 5, and 8 to 9 becomes page 5 alone. 4 to 2 stays
        // reversed and the loop adds nothing.
        first = std::clamp(from, 1, count);
        last = std::clamp(to, 1, count);
    }
    for (int p = first; p <= last; ++p)
        pages << p;
    return pages;
}

QString reversedRangeMessage(PrintRange range, int from, int to, int count)
{
    if (range != PrintRange::FromTo || count < 1 || std::clamp(from, 1, count) <= std::clamp(to, 1, count))
        return QString();
    return QStringLiteral("시작 쪽이 끝 쪽보다 큽니다.");
}

QList<BlankRun> blankRuns(const QString &caption)
{
    QList<BlankRun> runs;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char(' '))
            continue;
        // A blank that does not directly follow the last run opens a new one of length 0, which
        // the line below counts up. "a  b " gives {1, 2} and {4, 1}.
        if (runs.isEmpty() || runs.last().start + runs.last().length != i)
            runs.append({i, 0});
        ++runs.last().length;
    }
    return runs;
}

std::optional<double> scrollOffsetMm(int value, double canvasLengthMm)
{
    const double offset = kScrollStepMm * value;
    // On a canvas of 297 mm, value 29 gives 290 and value 30 gives nothing. An offset equal to the
    // length is refused too.
    if (offset < canvasLengthMm)
        return offset;
    return std::nullopt;
}

QList<int> zoomSteps() { return {50, 75, 100, 125, 150, 200}; }

double fitZoom(QSizeF canvasMm, QSizeF framePx, double screenDpi, bool wholePage)
{
    const double pxPerMm = screenDpi / 25.4;
    if (canvasMm.width() <= 0 || canvasMm.height() <= 0 || pxPerMm <= 0)
        return 1;
    // At 100 dpi a canvas 254 mm wide takes 1000 pixels, so a frame of 1500 gives a zoom of 1.5.
    const double byWidth = framePx.width() / (canvasMm.width() * pxPerMm);
    const double byHeight = framePx.height() / (canvasMm.height() * pxPerMm);
    const double zoom = wholePage ? std::min(byWidth, byHeight) : byWidth;
    // Held to the ends of zoomSteps, 50 and 200 percent; a canvas that would need less than half
    // size still overflows the frame.
    return std::clamp(zoom, 0.5, 2.0);
}

QStringList printerChoices(const QStringList &systemPrinters)
{
    QStringList choices = systemPrinters;
    // A system printer of the same name would otherwise put the entry in the box twice.
    choices.removeAll(kPdfPrinter);
    choices << kPdfPrinter;
    return choices;
}

QString startingPrinter(const QString &current, const QString &systemDefault, const QStringList &choices)
{
    if (!current.isEmpty() && choices.contains(current))
        return current;
    if (!systemDefault.isEmpty() && choices.contains(systemDefault))
        return systemDefault;
    return kPdfPrinter;
}

} // namespace print
