/*
 * Passes the renderers' calls on to the millimetre canvas. Text is checked against the page's
 * bottom guard first and silently dropped when too low, while lines and bars are drawn wherever
 * they fall. Size and weight are held by the canvas, not here, so a setting lasts into later
 * texts.
 */
#include "print/primitives.h"

#include "platform/app_error.h"
#include "platform/vb.h"

#include <array>
#include <cmath>

namespace print {

std::optional<QColor> paletteColour(int index)
{
    static const std::array<QColor, 16> palette = {
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
    };
    if (index < 0 || index >= int(palette.size()))
        return std::nullopt;
    return palette[index];
}

// For a 297 mm page, 16839.9 twips floor to 16839 and the limit is 16139: text at 284.6 mm
// (16136.8) is drawn, text at 284.7 mm (16142.5) is dropped. The small tolerances keep
// floating-point error from moving a whole page height or a position exactly on the limit.
bool BottomGuard::drops(double yMm) const
{
    if (!pageHeightMm)
        return false;
    // The page height as a whole number of twips, as the printer reported it.
    const double limit = std::floor(*pageHeightMm * kTwipsPerMm + 1e-9) - 700;
    return yMm * kTwipsPerMm >= limit - 1e-6;
}

void Primitives::psPrnText(double y, double x, const QString &text)
{
    if (!m_guard.drops(y))
        m_canvas.text(y, x, text);
}

void Primitives::psPrnColorText(double y, double x, const QString &text, int colour)
{
    if (!m_guard.drops(y))
        m_canvas.text(y, x, text, paletteColour(colour).value_or(QColor(Qt::black)));
}

void Primitives::psPrnLine(double x1, double y1, double x2, double y2, double width)
{
    int dots = 0;
    try {
        dots = vb::CInt(width);
    } catch (const AppError &) {
        return;     // a width no pen takes: the line is skipped, the page goes on
    }
    m_canvas.line(QPointF(x1, y1), QPointF(x2, y2), dots);
}

void Primitives::psPrnBar(double x1, double y1, double, double, double)
{
    m_canvas.fillRect(QRectF(QPointF(x1, y1), kBarMm));
}

void Primitives::psPrnFontSize(int &size)
{
    if (size < 1)
        size = 10;
    m_canvas.setPointSize(size);
}

void Primitives::psPrnFontSize(double &size)
{
    if (size < 1)
        size = 10;
    m_canvas.setPointSize(size);
}

void Primitives::psPrnBold(bool bold) { m_canvas.setBold(bold); }

// Only measures: the canvas keeps its size, so the caller must set the returned one itself. Sizes
// are tried downwards one point at a time, and the first that fits wins.
int Primitives::psPrnFitText(const QString &text, int size, int widthCm) const
{
    const QString trimmed = text.trimmed();
    // 50 mm is 2835 twips, exactly 5 cm, and fits a width of 5; the float comparison absorbs tiny
    // double errors at that edge.
    for (int s = size; s >= 2; --s) {
        const canvas::FontKey font{m_canvas.font().family, double(s), false};
        // Twips / 567 as a single float, compared with whole centimetres.
        if (float(m_canvas.textWidth(trimmed, font) * kTwipsPerMm / 567.0) <= float(widthCm))
            return s;
    }
    return 5;
}

} // namespace print
