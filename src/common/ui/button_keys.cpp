#include "common/ui/button_keys.h"

#include "common/ui/window_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Hands Enter to its box and stops it there.
class EnterStaysInBox : public QObject {
public:
    static constexpr const char *kName = "enterStaysInBox";
    explicit EnterStaysInBox(QObject *box) : QObject(box) { setObjectName(QLatin1String(kName)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnter(event))
            return QObject::eventFilter(watched, event);
        watched->event(event);   // the box's own handling
        event->accept();         // a key left unaccepted would go on to the window
        return true;
    }
};

} // namespace

void withoutDefaultButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void boxesKeepEnter(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const auto *combo = qobject_cast<QComboBox *>(w);
        const bool inner = qobject_cast<QComboBox *>(w->parentWidget())
                           || qobject_cast<QAbstractSpinBox *>(w->parentWidget());
        const bool box = (qobject_cast<QLineEdit *>(w) && !inner) || (combo && combo->isEditable())
                         || qobject_cast<QAbstractSpinBox *>(w);
        // A box whose Enter moves on to the next box keeps that meaning, wherever its rule stands among the filters.
        const bool movesOn = w->findChild<FocusKeys *>(QString(), Qt::FindDirectChildrenOnly);
        if (box && !movesOn && !w->findChild<QObject *>(QLatin1String(EnterStaysInBox::kName), Qt::FindDirectChildrenOnly))
            w->installEventFilter(new EnterStaysInBox(w));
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
    if (!isEnter(event) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    auto *button = static_cast<QWidget *>(watched);
    if (!presses(button))
        return QObject::eventFilter(watched, event);
    // A held key presses once: a repeated save or print is never what the user meant.
    if (!key->isAutoRepeat())
        static_cast<QAbstractButton *>(button)->click();
    return true;
}
