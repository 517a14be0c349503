#pragma once
// Placing, dragging and keyboard-moving windows and their boxes.
#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;
struct AppState;

// The top of a window's event: runs the handler; an error leaving it is logged under the source and procedure
// and shown (its description, the information icon, the title), and the event is abandoned.
void RunEvent(const QString &source, const QString &procedure, const QString &title,
              const std::function<void()> &handler);

// The hourglass for the guard's life, back to the arrow on every way out.
struct WaitPointer {
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

// Runs the work under a WaitPointer (for core routines that take the screen's part as a wrapper).
void withWaitPointer(const std::function<void()> &work);

// The end of a busy run on the address boxes: the busy flag cleared and the arrow back, every override cursor
// restored (the hourglass may have been set more than once on the way).
void EndBusyPointer(AppState &state);

// Closes every other open window of the program (not `keep`'s own window, nor a popup or tooltip), each through
// its own close, so each asks about its own unsaved work; false, with the rest left open, when one stays open.
bool closeOtherWindows(const QWidget *keep);

// Paints a box's background (and, when given, its text) in these colours.
void fillColours(QWidget *box, const QColor &background, const QColor &text = QColor());

// Moves the window to the middle of its screen (top = screen height / 2 - window height / 2, left likewise, each
// half without its remainder), unless it is maximised. A window larger than the screen gets negative coordinates.
void CenterForm(QWidget *window);

// The font, made smaller in quarter points when needed, whose line fits a box `height` pixels high.
QFont fontFittingHeight(QFont font, int height);

// The font, made smaller in quarter points when needed (to no less than `least` points), in which `text` fits a
// line `width` pixels long.
QFont fontFittingWidth(QFont font, const QString &text, int width, double least);

// The width a window needs for its title bar to show its whole caption: the caption in a bold face of the window's
// font, and room for the window icon and the title bar's buttons beside it.
int captionWidth(const QWidget *window);

// Widens a control placed by hand (a label, check box, radio or push button) to the width its caption needs in its
// font, when its design width is narrower; it never narrows one. A desktop running a larger font needs this.
void widenToCaption(QWidget *control);
// The same, and taller too when its design height is less than its caption's line needs.
void growToCaption(QWidget *control);

// A button placed by hand whose caption is wider or taller than the room its style gives (the ▲ ▼ steppers, a long
// caption between two neighbours) gets a smaller font.
void fitCaption(QPushButton *button);

// The width at which a line edit shows `sample` whole (its frame and inner margins included).
int lineEditWidthFor(const QLineEdit *box, const QString &sample);

// Called from a mouse-press of a window without a title bar: lets the user drag the window from any point of it
// until the button is released. Uses the window system's move where it has one and follows the mouse otherwise.
void FormDrag(QWidget *window);

// Lets the user drag a child box about its parent: the box follows the mouse while the left button alone is held;
// `moved` runs once the button is released on a box that moved (a window places a box that follows another there).
// Given `within` (a sibling of the box), the box stays inside that widget's rectangle all through the move;
// without it there are no bounds. The helper belongs to the box.
class ChildDrag : public QObject {
    Q_OBJECT
public:
    static void install(QWidget *box, std::function<void(QWidget *box)> moved = {}, const QWidget *within = nullptr);

    // The place nearest `to` at which a box of `size` lies inside `bounds` (its top left corner when too large).
    static QPoint keptInside(QPoint to, QSize size, const QRect &bounds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChildDrag(QWidget *box, std::function<void(QWidget *)> moved, const QWidget *within);
    std::function<void(QWidget *)> moved_;
    QPointer<const QWidget> within_;
    bool dragging_ = false;
    bool hasMoved_ = false;
    QPoint grip_;   // where the box was taken, in its own coordinates
};

// Moves the keyboard focus within the active window as the key texts "{tab}" (next box) and "+{tab}" (previous
// box) describe, in the order of the focus chain; several may follow each other ("{tab}{tab}"). Other key texts
// are ignored: no keystrokes are simulated. The wait flag is accepted for the callers and has no effect.
void SendKeysShell(const QString &keys, bool wait = false);

// The screens' box rule: Enter and the Down arrow move to the next box, the Up arrow to the previous one.
class FocusKeys : public QObject {
    Q_OBJECT
public:
    // Installs the rule on one box; `upMoves` false leaves the Up arrow to the box, `downMoves` false the Down
    // arrow (Enter still moves on).
    static void install(QWidget *box, bool upMoves = true, bool downMoves = true);
    // Installs the rule on an array of boxes: the first box (index 0) does not move back on the Up arrow.
    static void installOnArray(const QList<QWidget *> &boxes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusKeys(QObject *parent, bool upMoves, bool downMoves)
        : QObject(parent), upMoves_(upMoves), downMoves_(downMoves) {}
    bool upMoves_;
    bool downMoves_;
};
