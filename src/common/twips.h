#pragma once
// Pixels and twips: the windows were designed in twips, 15 to a pixel of the 96-dpi screens they were drawn on.
// Every conversion between the two goes through here; a caller that drops the part of a pixel says so by name.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace twips {
inline constexpr int kPerPixel = 15;

// To the nearest pixel.
inline int px(double tw) { return qRound(tw / kPerPixel); }
inline QPoint px(QPoint tw) { return {px(tw.x()), px(tw.y())}; }
inline QSize px(QSize tw) { return {px(tw.width()), px(tw.height())}; }
// Fractional pixels, for drawing.
inline QPointF pxF(QPointF tw) { return tw * (1.0 / kPerPixel); }
// Dropping the part of a pixel (toward zero), where a screen's places have always been cut that way.
inline int pxTruncated(double tw) { return int(tw / kPerPixel); }
inline QRect rectTruncated(const QRect &tw)
{
    return QRect(pxTruncated(tw.x()), pxTruncated(tw.y()), pxTruncated(tw.width()), pxTruncated(tw.height()));
}

// Back to twips.
inline double of(int pixels) { return pixels * double(kPerPixel); }
inline QPoint of(QPoint pixels) { return pixels * kPerPixel; }
} // namespace twips
