/*
 * Ties a code box to its field box by watching the box's events. Picks and key releases copy the
 * text, Enter and the arrows queue a focus move, and losing the focus may fill a third box with a
 * proposed text. The binding is a child of the box and lives as long as it does.
 */
#include "roster/ui/record_code_boxes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// The next (or previous) control of the window that takes the focus by Tab, as Tab and Shift+Tab would reach it.
void moveFocus(QWidget *from, bool next)
{
    // The focus chain is a ring, so coming back to the start means that no other control qualifies
    // and the focus stays.
    QWidget *w = from;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        // The box's own inner widgets are passed over, as are widgets that hand their focus to
        // another.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window()) && w->isEnabled()
            && w->window() == from->window() && !from->isAncestorOf(w) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace

CodeBoxBinding *CodeBoxBinding::bind(QComboBox *box, QLineEdit *field) { return new CodeBoxBinding(box, field); }

CodeBoxBinding::CodeBoxBinding(QComboBox *box, QLineEdit *field) : QObject(box), box_(box), field_(field)
{
    // The field box lies under the code box: out of sight, it takes no Tab stop.
    field->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        edit->installEventFilter(this);
    connect(box, &QComboBox::textActivated, this, [this](const QString &text) {
        if (field_)
            field_->setText(text);
    });
}

// Without a target or propose nothing happens on leaving; an empty enabled counts as yes.
void CodeBoxBinding::onLeave(QLineEdit *target, std::function<bool()> enabled,
                             std::function<QString(const QString &)> propose)
{
    leaveTarget_ = target;
    leaveEnabled_ = std::move(enabled);
    propose_ = std::move(propose);
}

void CodeBoxBinding::copy()
{
    if (field_)
        field_->setText(box_->currentText());
}

bool CodeBoxBinding::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        copy();
        break;
    case QEvent::KeyPress: {
        // An editable combo box passes its key presses on to its line edit, which is watched too;
        // reacting to the box alone moves the focus once per press.
        if (watched != box_)
            break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool next = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        const bool previous = key == Qt::Key_Up;
        if (next || previous) {
            // The box steps through its list first; the focus moves once it has.
            QPointer<QComboBox> box = box_;
            // By the time the queued call runs the box may be gone or the focus elsewhere, so both
            // are checked.
            QMetaObject::invokeMethod(
                this,
                [box, next] {
                    if (box && box->hasFocus())
                        moveFocus(box, next);
                },
                Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::FocusOut:
        if (watched == box_ && leaveTarget_ && propose_ && (!leaveEnabled_ || leaveEnabled_()))
            leaveTarget_->setText(propose_(box_->currentText()));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
