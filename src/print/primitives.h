#pragma once
// The drawing procedures the renderers of every print kind call, over the millimetre canvas: text at (y, x),
// lines and bars at (x, y), the font size and weight kept until changed, a coloured text, and the fitting of a
// text to a width. One renderer draws the preview and the paper alike through them.
#include "platform/canvas.h"

#include <optional>

namespace print {

// Entry 0..15 of the standard 16-colour palette; none outside it.
std::optional<QColor> paletteColour(int index);

// Where text stops on a page: text whose top lies in the last 700 twips (at 56.7 twips a millimetre) of a
// standard (A4) page is dropped, on the preview and on paper alike, so the preview shows what prints. Pages of a
// size of their own (continuous paper, envelopes, labels, bands) put lines close to their end and have no guard.
struct BottomGuard {
    std::optional<double> pageHeightMm;     // none: no guard
    static BottomGuard standardPage(double pageHeightMm) { return {pageHeightMm}; }
    static BottomGuard none() { return {}; }
    bool drops(double yMm) const;
};

class Primitives {
public:
    Primitives(canvas::Canvas &canvas, BottomGuard guard) : m_canvas(canvas), m_guard(guard) {}

    canvas::Canvas &canvas() const { return m_canvas; }

    // The text's top-left corner at (y, x) in the current font, size and weight, in black.
    void psPrnText(double y, double x, const QString &text);
    // As psPrnText in palette colour `colour`, for this text only; a number outside 0..15 writes black.
    void psPrnColorText(double y, double x, const QString &text, int colour);
    // A black line; width in dots, rounded to a whole number with halves to the even one.
    void psPrnLine(double x1, double y1, double x2, double y2, double width);
    // The zip-code bar: a black 0.53 x 4.23 mm bar with its top-left corner at (x1, y1); the rest is ignored.
    void psPrnBar(double x1, double y1, double x2, double y2, double width);
    // The size in points; below 1 it becomes 10, and the caller's value with it.
    void psPrnFontSize(int &size);
    void psPrnFontSize(double &size);
    void psPrnBold(bool bold);
    // The largest size from `size` down to 2 at which the trimmed text, measured in the current font not bold,
    // is at most widthCm wide; 5 when none fits or size is below 2. Draws nothing.
    int psPrnFitText(const QString &text, int size, int widthCm) const;

private:
    canvas::Canvas &m_canvas;
    BottomGuard m_guard;
};

constexpr double kTwipsPerMm = 56.7;
inline constexpr QSizeF kBarMm{0.53, 4.23};

} // namespace print
