#pragma once
// The buttons of the book windows: a theme picture with its caption, placed in twips, reachable by Tab.
#include "common/ui/twips.h"

#include <QIcon>
#include <QPushButton>

namespace books::ui {

inline QPushButton *pictureButton(QWidget *parent, const char *name, const QString &icon, const QString &text,
                                  double left, double top, double width, double height)
{
    auto *b = twips::place(new QPushButton(QIcon::fromTheme(icon), text), parent, name, left, top, width, height);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace books::ui
