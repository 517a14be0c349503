#include "common/ui/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

void withoutDefaultButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void ButtonEnterKey::install()
{
    if (!qApp || qApp->findChild<ButtonEnterKey *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new ButtonEnterKey(qApp));
}

bool ButtonEnterKey::presses(const QWidget *widget)
{
    const bool button = qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget);
    return button && widget->isEnabled() && widget->isVisible() && widget->hasFocus();
}

bool ButtonEnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    auto *button = static_cast<QWidget *>(watched);
    if (!presses(button))
        return QObject::eventFilter(watched, event);
    // A held key presses once: a repeated save or print is never what the user meant.
    if (!key->isAutoRepeat())
        static_cast<QAbstractButton *>(button)->click();
    return true;
}
