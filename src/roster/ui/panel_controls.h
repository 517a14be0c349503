#pragma once
// The member panel's buttons and frames at their design places (twips), as every part of the main screen makes them.
#include "common/ui/twips.h"

#include <QFrame>
#include <QPushButton>

namespace roster::ui {

// A command button: Tab reaches it, a click does not leave the focus on it.
inline QPushButton *button(QWidget *parent, const char *name, const QString &text, double left, double top,
                           double width = 1100, double height = 375)
{
    auto *b = twips::place(new QPushButton(text), parent, name, left, top, width, height);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

inline QFrame *frame(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *f = twips::place(new QFrame, parent, name, left, top, width, height);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace roster::ui
