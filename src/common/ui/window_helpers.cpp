/*
 * Reports errors from event handlers, manages the busy cursor, fits fonts and widths to captions,
 * places and closes windows, and drives mouse dragging and keyboard focus. Most functions work
 * once on the widget they are given. Dragging and key handling outlast the call through event
 * filter objects, which are children of the widget they serve and die with it. Key handling runs
 * from the filter through SendKeysShell to moveFocus, which starts from whichever widget has the
 * focus at that moment. The override cursor is state shared by the whole application.
 */
#include "common/ui/window_helpers.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "platform/app_error.h"
#include "platform/error_log.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void RunEvent(const QString &source, const QString &procedure, const QString &title,
              const std::function<void()> &handler)
{
    try {
        // An AppError is reported as it stands, while another std::exception is converted first so
        // that both end in the same log entry and message. Something thrown that is neither type
        // passes through to the caller.
        handler();
    } catch (const AppError &e) {
        LogError(source, procedure, e);
        MsgBox(e.description, vbInformation, title);
    } catch (const std::exception &e) {
        const AppError error = toAppError(e);
        LogError(source, procedure, error);
        MsgBox(error.description, vbInformation, title);
    }
}

// Qt keeps override cursors as a stack, so nested guards each push one and pop one, and the
// hourglass stays until the outermost guard ends.
WaitPointer::WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitPointer::~WaitPointer() { QApplication::restoreOverrideCursor(); }

void withWaitPointer(const std::function<void()> &work)
{
    const WaitPointer wait;
    work();
}

void EndBusyPointer(AppState &state)
{
    state.gbBusy = false;
    // Override cursors need a GUI application; under a plain core application, or none, just the
    // flag is cleared. The loop also pops the cursor of a WaitPointer still alive, whose later
    // restore then finds an empty stack and does nothing.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

void fillColours(QWidget *box, const QColor &background, const QColor &text)
{
    QPalette p = box->palette();
    // Plain widgets paint their background from Window and entry fields from Base, so both roles
    // are set, and likewise both text roles. An invalid colour, the default, leaves the text as it
    // was.
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    if (text.isValid()) {
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
    }
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

QFont fontFittingHeight(QFont font, int height)
{
    // Shrinking stops at about one point, so the result may still be too tall for a tiny height. A
    // font sized in pixels reports a point size of -1 and comes back unchanged.
    while (QFontMetrics(font).height() > height && font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

QFont fontFittingWidth(QFont font, const QString &text, int width, double least)
{
    // The next size is checked before the step is taken, so the font is not shrunk below the
    // limit: from 8.5 with a least of 8 it tries 8.25 and 8, then stops even if the text is still
    // too wide.
    while (QFontMetrics(font).size(Qt::TextSingleLine, text).width() > width && font.pointSizeF() - 0.25 >= least)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

bool closeOtherWindows(const QWidget *keep)
{
    // Without a widget to keep, no window is exempt.
    const QWidget *own = keep ? keep->window() : nullptr;
    // Closing one window may close or delete others (its own child windows): each is looked at through a guard.
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != own && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen)
            open.append(w);
    }
    for (const QPointer<QWidget> &w : open) {
        // A window that an earlier close deleted or hid is skipped. close() returns false when the
        // window refuses, which ends the round before the later ones are asked.
        if (w && w->isVisible() && !w->close())
            return false;
    }
    return true;
}

void CenterForm(QWidget *window)
{
    if (!window || window->isMaximized())
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The screen's own origin is added because a second monitor does not start at 0: with left
    // 1920, width 1920 and a window 801 wide, x is 1920 + 960 - 400 = 2480.
    const QRect s = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(s.left() + s.width() / 2 - size.width() / 2, s.top() + s.height() / 2 - size.height() / 2);
}

int captionWidth(const QWidget *window)
{
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Title bars put the icon and up to three buttons beside the caption, each about a line high, with gaps.
    return fm.horizontalAdvance(window->windowTitle()) + 8 * fm.height();
}

namespace {
// Where the style draws a push button's caption.
QRect captionRoom(const QPushButton *button)
{
    // The option carries the button's present size and state, so the rectangle is in the button's
    // own coordinates and holds for that size alone.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
}
} // namespace

void widenToCaption(QWidget *control)
{
    int need = control->sizeHint().width();
    // A push button's hint has the style's least width in it, wider than a small caption needs.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        // Caption width plus what the style takes around it: a 50 pixel caption on a button 40
        // wide with 32 of room needs 50 + 40 - 32 = 58. The mnemonic flag keeps the & marker from
        // being measured.
        need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + button->width() -
               captionRoom(button).width();
        if (!button->icon().isNull())
            need += button->iconSize().width() + 4;
    }
    control->resize(std::max(control->width(), need), control->height());
}

void growToCaption(QWidget *control)
{
    widenToCaption(control);
    control->resize(control->width(), std::max(control->height(), control->sizeHint().height()));
}

void fitCaption(QPushButton *button)
{
    // The room is measured once, before the font changes. The width pass starts from the font
    // already reduced for height, so the result respects both limits, down to the one point floor.
    const QRect room = captionRoom(button);
    button->setFont(fontFittingWidth(fontFittingHeight(button->font(), room.height()), button->text(), room.width(), 1));
}

int lineEditWidthFor(const QLineEdit *box, const QString &sample)
{
    // As QLineEdit sizes itself: the text, its inner margin of 2 on each side and the text margins, then the
    // style's frame around them.
    constexpr int kInnerMargin = 2;
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    const int width = box->fontMetrics().horizontalAdvance(sample) + 2 * kInnerMargin + text.left() + text.right()
                    + contents.left() + contents.right() + 1;   // the cursor at the end
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    // A box without a frame passes a line width of 0, so the style is told of no frame to allow
    // for.
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(width, box->fontMetrics().height()), box)
        .width();
}

namespace {

// Follows the mouse until the left button is released, for window systems that cannot move a window themselves.
class DragFollower : public QObject {
public:
    // The offset keeps the grabbed point under the pointer: a window at (100, 50) pressed at (130,
    // 60) gives (30, 10), so a pointer at (200, 90) puts the window at (170, 80).
    DragFollower(QWidget *window, QPoint pressedAt)
        : QObject(window), window_(window), offset_(pressedAt - window->frameGeometry().topLeft())
    {
        // Filtering the application catches mouse moves whichever widget they are delivered to.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove && window_) {
            const auto *me = static_cast<QMouseEvent *>(event);
            window_->move(me->globalPosition().toPoint() - offset_);
            return true;
        }
        // The release is passed on so its widget still sees it. Deletion is deferred because this
        // object is still running its own filter.
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPoint offset_;
};

} // namespace

void FormDrag(QWidget *window)
{
    if (!window)
        return;
    QWidget *top = window->window();
    // startSystemMove returns false where the platform cannot do it, and a window not yet created
    // has no handle; both cases fall through to the follower.
    if (QWindow *handle = top->windowHandle(); handle && handle->startSystemMove())
        return;
    new DragFollower(top, QCursor::pos());
}

ChildDrag::ChildDrag(QWidget *box, std::function<void(QWidget *)> moved, const QWidget *within)
    : QObject(box), moved_(std::move(moved)), within_(within)
{
}

void ChildDrag::install(QWidget *box, std::function<void(QWidget *box)> moved, const QWidget *within)
{
    if (box)
        box->installEventFilter(new ChildDrag(box, std::move(moved), within));
}

QPoint ChildDrag::keptInside(QPoint to, QSize size, const QRect &bounds)
{
    // QRect's right() is left + width - 1, hence the + 1. In bounds from 0 with width 100, a box
    // 30 wide may sit at 0 to 70. The inner max keeps the upper limit from dropping below the
    // lower one, which std::clamp requires, when the box is larger than the bounds.
    return QPoint(std::clamp(to.x(), bounds.left(), std::max(bounds.left(), bounds.right() + 1 - size.width())),
                  std::clamp(to.y(), bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - size.height())));
}

bool ChildDrag::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton && me->buttons() == Qt::LeftButton) {
            dragging_ = true;
            hasMoved_ = false;
            grip_ = me->position().toPoint();
            return true;
        }
        if (dragging_) {   // another button joined: the drag ends where the box is
            dragging_ = false;
            if (hasMoved_ && moved_)
                moved_(box);
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (!dragging_ || me->buttons() != Qt::LeftButton)
            return false;
        // The event position is relative to the box where it now stands, so it is mapped to the
        // parent first: box at (40, 20), grip (5, 5), pointer at (15, 9) gives (55, 29) - (5, 5) =
        // (50, 24).
        QPoint to = box->mapToParent(me->position().toPoint()) - grip_;
        // Both rectangles must share a parent, as geometry() is in parent coordinates. If the
        // bounding widget is deleted, the guarded pointer turns null and the bounds lapse.
        if (within_)
            to = keptInside(to, box->size(), within_->geometry());
        if (to != box->pos()) {
            box->move(to);
            hasMoved_ = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!dragging_)
            return false;
        // Cleared before the callback, so mouse moves handled while it runs cannot continue the
        // drag. A click that moved nothing does not call it.
        dragging_ = false;
        if (hasMoved_ && moved_)
            moved_(box);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

namespace {

// The test Qt's own Tab handling applies: a widget that hands its focus to a proxy (the line edit inside an
// editable combo box) is passed over; the proxy takes the focus.
bool takesTabFocus(const QWidget *w, const QWidget *top)
{
    return w && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(top)
        && w->window() == top;
}

void moveFocus(bool forward)
{
    QWidget *from = QApplication::focusWidget();
    if (!from)
        return;
    QWidget *top = from->window();
    QWidget *w = from;
    // The focus chain is a ring; one turn at most.
    do {
        // If no other widget qualifies, the walk returns to its start and the focus stays put.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != from && !takesTabFocus(w, top));
    if (w && w != from)
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

void SendKeysShell(const QString &keys, bool wait)
{
    Q_UNUSED(wait);
    const QString k = keys.toLower();
    for (qsizetype i = 0; i < k.size();) {
        // The backward text must be tested first; otherwise its + would be skipped as unknown and
        // the rest read as a forward move. "+{tab}{tab}" goes back at 0, forward at 6 and ends at
        // 11.
        if (k.mid(i, 6) == QLatin1String("+{tab}")) {
            moveFocus(false);
            i += 6;
        } else if (k.mid(i, 5) == QLatin1String("{tab}")) {
            moveFocus(true);
            i += 5;
        } else {
            ++i;
        }
    }
}

void FocusKeys::install(QWidget *box, bool upMoves, bool downMoves)
{
    if (!box)
        return;
    box->installEventFilter(new FocusKeys(box, upMoves, downMoves));
}

void FocusKeys::installOnArray(const QList<QWidget *> &boxes)
{
    // Only the Up arrow differs by index; Down and Enter move on from the last box too, to
    // whatever follows it in the focus chain.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        install(boxes[i], i != 0);
}

bool FocusKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    switch (ke->key()) {
    case Qt::Key_Down:
        // Returning false hands the key to the box itself. Returning true consumes it, even when
        // the focus found nowhere to go.
        if (!downMoves_)
            return false;
        SendKeysShell(QStringLiteral("{tab}"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Consuming Enter here also keeps it from reaching the dialog, where it would press the
        // default button.
        SendKeysShell(QStringLiteral("{tab}"));
        return true;
    case Qt::Key_Up:
        if (!upMoves_)
            return false;
        SendKeysShell(QStringLiteral("+{tab}"));
        return true;
    default:
        return false;
    }
}
