#pragma once
// The windows of the shell are laid out in twips, as they were designed; 15 twips make one pixel.
#include <QRect>
#include <QtGlobal>

namespace twips {
inline int px(double tw) { return qRound(tw / 15.0); }
inline double of(int pixels) { return pixels * 15.0; }
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
} // namespace twips
