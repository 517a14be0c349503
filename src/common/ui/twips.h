#pragma once
// The windows are laid out in twips, as they were designed; the conversions are in common/twips.h.
#include "common/twips.h"

#include <QRect>
#include <QString>
#include <QWidget>

namespace twips {
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
// Puts a control on its parent at its design place, under the object name tests find it by.
template <class W> W *place(W *w, QWidget *parent, const char *name, double left, double top, double width,
                            double height)
{
    w->setParent(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(rect(left, top, width, height));
    return w;
}
} // namespace twips
