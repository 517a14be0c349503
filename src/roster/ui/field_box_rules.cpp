#include "roster/ui/field_box_rules.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/member_positions.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "roster/field_exit.h"
#include "roster/field_typing.h"
#include "roster/same_name.h"
#include "roster/ui/field_box.h"
#include "roster/ui/frm_double_input.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

using namespace roster;
using namespace members;

namespace {

const QString kSource = QStringLiteral("Top");
const QColor kFocusColour(244, 249, 249);
const QString kAddressHint = QStringLiteral("◀-동이름등 주소 일부만 입력");

// A step that fails is logged and skipped; the handler goes on with the next one.
template <class Step> void step(const QString &procedure, Step &&run)
{
    try {
        run();
    } catch (const AppError &e) {
        LogError(kSource, procedure, e);
    } catch (const std::exception &e) {
        LogError(kSource, procedure, toAppError(e));
    }
}

void setBase(QWidget *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

bool takesFocus(const QWidget *w)
{
    return w && w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Focus that comes and goes with the window (a message box, another program) is no visit of a box.
bool withWindow(const QEvent *event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

FieldBoxRules::FieldBoxRules(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen))
{
    askSameName = [this] {
        return frmDoubleInput::ask(state_, screen_.panel ? screen_.panel->window() : nullptr);
    };
    for (int i = 0; i < kScreenFields; ++i) {
        FieldBox *box = screen_.txtData[i];
        if (!box)
            continue;
        designWidth_[i] = box->width();
        box->installEventFilter(this);
        box->setMouseTracking(true);
        connect(box, &QLineEdit::textEdited, this, [this, i] { textEdited(i); });
    }
    if (!screen_.panel)
        return;
    // The hints lie under the right-hand part of their address box and show while the box is narrowed.
    auto hint = [this](const char *name, int position) {
        auto *label = new QLabel(kAddressHint, screen_.panel);
        label->setObjectName(QString::fromLatin1(name));
        if (FieldBox *box = screen_.txtData[position]) {
            const int narrow = twips::px(kNarrowAddressTwips);
            // The box is narrower here than the design's 5625 twips: the hint takes a smaller face when its text
            // would not fit the part the narrowed box leaves free.
            const int room = std::max(0, box->width() - narrow);
            QFont font = label->font();
            while (QFontMetrics(font).horizontalAdvance(kAddressHint) + 4 > room && font.pointSizeF() > 6)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            label->setFont(font);
            label->setGeometry(box->x() + narrow + 2, box->y(), room, box->height());
            label->stackUnder(box);
        }
        return label;
    };
    gLblDong = hint("gLblDong", 3);
    glblJuso = hint("glblJuso", 6);
    xCmdSendTel = new QPushButton(QStringLiteral("☏"), screen_.panel);
    xCmdSendTel->setObjectName(QStringLiteral("xCmdSendTel"));
    // Right of the copy button, which stands beside the dialler: shown while a phone box has the focus, the sign
    // must not cover a command.
    xCmdSendTel->setGeometry(twips::rect(8350, 7740, 500, 375));
    xCmdSendTel->setFocusPolicy(Qt::NoFocus);
    xCmdSendTel->hide();
}

QWidget *FieldBoxRules::widgetOf(const WalkStop &stop) const
{
    switch (stop.kind) {
    case WalkStop::Code: return screen_.codeBoxes[size_t(stop.index)];
    case WalkStop::Box: return screen_.txtData[size_t(stop.index)];
    case WalkStop::Memo: return screen_.memos[size_t(stop.index)];
    case WalkStop::Save: return screen_.save;
    case WalkStop::AddNew: return screen_.addNew;
    }
    return nullptr;
}

void FieldBoxRules::applyWalkOrder()
{
    QWidget *before = nullptr;
    for (const WalkStop &stop : entryWalk()) {
        QWidget *w = widgetOf(stop);
        if (!w)
            continue;
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
}

void FieldBoxRules::moveInWalk(const WalkStop &from, bool forward)
{
    const auto &walk = entryWalk();
    const int to = walkStep(walk, from, forward, [this](const WalkStop &s) { return takesFocus(widgetOf(s)); });
    if (to >= 0)
        widgetOf(walk[size_t(to)])->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

int FieldBoxRules::positionOf(QObject *box) const
{
    for (int i = 0; i < kScreenFields; ++i)
        if (screen_.txtData[i] == box)
            return i;
    return -1;
}

bool FieldBoxRules::eventFilter(QObject *watched, QEvent *event)
{
    const int position = positionOf(watched);
    if (position < 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(position, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        // The window coming back to the box it left is no new visit; its first focus on opening is.
        if (!withWindow(event) || visiting_ != position) {
            visiting_ = position;
            txtData_GotFocus(position);
        }
        break;
    case QEvent::FocusOut:
        if (!withWindow(event)) {
            visiting_ = -1;
            txtData_LostFocus(position);
        }
        break;
    case QEvent::MouseMove:
        if (screen_.lblHelp)
            screen_.lblHelp->setText(boxHelp(position));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FieldBoxRules::keyPressed(int position, QKeyEvent *event)
{
    FieldBox *box = screen_.txtData[position];
    const FieldOptions &options = screen_.options();
    const KeyDown down = keyDown(
        position, event->key(), [&](int p) { return options.on(FieldOption::SkipTab, p); },
        screen_.txtData[data::member::HomeZip] && screen_.txtData[data::member::HomeZip]->isVisibleTo(box->window()),
        screen_.entering());
    switch (down.move) {
    case KeyMove::Next: moveInWalk({WalkStop::Box, position}, true); return true;
    case KeyMove::Previous: moveInWalk({WalkStop::Box, position}, false); return true;
    case KeyMove::Save:
        if (takesFocus(screen_.save))
            screen_.save->setFocus(Qt::TabFocusReason);
        return true;
    case KeyMove::Box: {
        // A box that cannot take the focus leaves it where it is; the boxes outside the walk stand for the code
        // boxes over them and take none.
        const WalkStop target{WalkStop::Box, down.box};
        const auto &walk = entryWalk();
        QWidget *w = std::find(walk.begin(), walk.end(), target) != walk.end() ? widgetOf(target) : nullptr;
        if (w && w->isVisibleTo(w->window()) && w->isEnabled())
            w->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    case KeyMove::CancelEntry:
        if (onEscape)
            step(QStringLiteral("txtData_KeyDown"), [&] { onEscape(); });
        return true;
    case KeyMove::None: break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const Typed typed = keyPress(position, box->text(), box->cursorPosition(), text[0], boxFlags(options, position));
    if (typed.swallow)
        return true;
    // Only a rule that set the text or moved the caret touches the box: a selection the key replaces stays.
    if (typed.changed)
        box->setText(typed.text);
    if (typed.changed || typed.caret != box->cursorPosition())
        box->setCursorPosition(typed.caret);
    return false;
}

void FieldBoxRules::textEdited(int position)
{
    FieldBox *box = screen_.txtData[position];
    const QString collapsed =
        collapseDoubleDash(position, box->text(), boxFlags(screen_.options(), position), screen_.screenReady());
    if (collapsed != box->text()) {
        box->setText(collapsed);
        box->setCursorPosition(int(collapsed.size()));
    }
}

void FieldBoxRules::txtData_GotFocus(int position)
{
    FieldBox *box = screen_.txtData[position];
    setBase(box, kFocusColour);
    if (xCmdSendTel)
        xCmdSendTel->hide();
    FocusContext context;
    context.zipLookup = screen_.zipLookup();
    context.clearOnEntry = screen_.clearOnEntry();
    context.addrFilled = mbAddrFilled;
    context.entering = screen_.entering();
    const BoxFlags flags = boxFlags(screen_.options(), position);
    const FocusEntry entry = focusEntry(position, box->text(), flags, context);
    if (entry.remember)
        msEntryText[size_t(position)] = box->text();
    if (entry.width != FocusEntry::Unchanged)
        box->resize(entry.width == FocusEntry::Narrow ? twips::px(kNarrowAddressTwips) : designWidth_[position],
                    box->height());
    if (!entry.hintCaption.isEmpty() && glblJuso)
        glblJuso->setText(entry.hintCaption);
    if (!entry.help.isEmpty() && screen_.lblHelp)
        screen_.lblHelp->setText(entry.help);
    // Alphanumeric input for numbers; the Hangul mode comes back when the options set it again.
    if (entry.alphanumeric)
        box->setHangulMode(false);
    if (xCmdSendTel && entry.showSendTel)
        xCmdSendTel->show();
    // The line edit sets its own selection as it takes the focus; this one follows it.
    QPointer<FieldBox> guard = box;
    const bool selectAll = entry.selection == FocusEntry::SelectAll;
    QMetaObject::invokeMethod(this, [guard, selectAll] {
        if (!guard || !guard->hasFocus())
            return;
        if (selectAll)
            guard->selectAll();
        else
            guard->setCursorPosition(int(guard->text().size()));
    }, Qt::QueuedConnection);
}

void FieldBoxRules::txtData_LostFocus(int position)
{
    FieldBox *box = screen_.txtData[position];
    setBase(box, QApplication::palette(box).color(QPalette::Base));
    const BoxFlags flags = boxFlags(screen_.options(), position);
    const LeftBox left = leaveBox(position, box->text(), screen_.maxBytes(position), flags, QDate::currentDate());
    if (left.text != box->text())
        box->setText(left.text);
    if (left.clearsAddrFilled)
        mbAddrFilled = false;
    // Messages and the same-name window wait until the focus has moved: a modal window inside the focus change
    // would run the event loop in the middle of it.
    QPointer<FieldBoxRules> self = this;
    const QString limit = left.limitMessage;
    const QStringList messages = left.messages;
    const auto later = [self, position, limit, messages](bool checks) {
        QMetaObject::invokeMethod(self, [self, position, limit, messages, checks] {
            if (self)
                self->afterLeaving(position, limit, messages, checks);
        }, Qt::QueuedConnection);
    };
    AddressLeft address = AddressLeft::Continue;
    if ((position == 3 || position == 6) && onAddressLeft) {
        const auto rest = [self, position, later] {
            if (!self)
                return;
            self->screen_.txtData[position]->setCursorPosition(0);
            later(true);
        };
        step(QStringLiteral("txtData_LostFocus"), [&] { address = onAddressLeft(position, rest); });
    }
    switch (address) {
    case AddressLeft::Continue:
        box->setCursorPosition(0);
        later(true);
        break;
    case AddressLeft::Ended:
        later(false);
        break;
    case AddressLeft::TakenOver:
        break;
    }
}

void FieldBoxRules::restoreWidth(int position)
{
    if (FieldBox *box = screen_.txtData[position])
        box->resize(designWidth_[position], box->height());
}

void FieldBoxRules::afterLeaving(int position, const QString &limitMessage, const QStringList &messages,
                                 bool checks)
{
    if (!limitMessage.isEmpty())
        MsgBox(limitMessage, vbOKOnly, state_.gsTitle);
    if (!checks)
        return;
    const QString text = screen_.txtData[position]->text();
    const QString entryText = position < 20 ? msEntryText[size_t(position)] : QString();
    // A member taken from the same-name window ends the entry: the new member's checks are moot.
    if (wantsSameCheck(position, boxFlags(screen_.options(), position), screen_.entering(), text, entryText)
        && sameValueCheck(position, text))
        return;
    for (const QString &m : messages)
        MsgBox(m, vbOKOnly, state_.gsTitle);
}

bool FieldBoxRules::sameValueCheck(int position, const QString &text)
{
    bool taken = false;
    step(QStringLiteral("txtData_LostFocus"), [&] {
        if (!state_.gdbMember || fillDuplicateTable(*state_.gdbMember, position, text) == 0)
            return;
        const QString answer = askSameName ? askSameName() : QString();
        if (answer.isEmpty())
            return;
        taken = true;
        if (onEscape)
            onEscape();
        filterToMember(state_, answer);
        if (screen_.reload)
            screen_.reload();
    });
    return taken;
}
