#pragma once
// The plain labels and buttons of the cash book's windows, placed in twips, and the date of a text of the book.
#include "common/ui/twips.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace books::ui {

inline QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
                     double height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = twips::place(new QLabel(text), parent, name, left, top, width, height);
    l->setAlignment(align);
    return l;
}

// A button that Enter on another control does not press (its tip shown on hovering).
inline QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip, double left,
                           double top, double width, double height)
{
    auto *b = twips::place(new QPushButton(text), parent, name, left, top, width, height);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// A date written "yyyy-MM-dd" or "yyyy.MM.dd"; invalid when it is neither.
inline QDate dateOf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

} // namespace books::ui
