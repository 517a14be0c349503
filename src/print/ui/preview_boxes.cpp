/*
 * Makes the extra boxes of the preview hidden, shows those the print calls for when settings are
 * loaded, and hands their values back for saving or for the giro renderers. It also filters the
 * whole application's events to turn arrow keys into moves to the window's scroll bars, so load
 * must run before giro to set whether the slip box counts.
 */
#include "print/ui/preview_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace print {

namespace {
constexpr int kLabelKind = 13;
} // namespace

PreviewBoxes::PreviewBoxes(QWidget *window, QScrollBar *vertical, QScrollBar *horizontal)
    : QObject(window), window_(window), vertical_(vertical), horizontal_(horizontal)
{
    gLbl2Dan = new QLabel(QStringLiteral("장수내려인쇄"), window);
    xTxt2Dan = new QLineEdit(QStringLiteral("0"), window);
    xTxt2Dan->setMaximumWidth(40);
    Text1 = new QLineEdit(window);
    xChkLock = new QCheckBox(QStringLiteral("크기고정"), window);
    gLbl2Dan->hide();
    xTxt2Dan->hide();
    Text1->hide();
    xChkLock->hide();
    // The window sees key presses before its boxes.
    qApp->installEventFilter(this);
}

PreviewBoxes::~PreviewBoxes()
{
    // The application object can be gone before this one, so it is checked first.
    if (qApp)
        qApp->removeEventFilter(this);
}

void PreviewBoxes::load(const PreviewSettings &settings, int printKind, bool slipsDownShown)
{
    slipsDown_ = slipsDownShown;
    gLbl2Dan->setVisible(slipsDownShown);
    xTxt2Dan->setVisible(slipsDownShown);
    Text1->setText(settings.text1);
    xChkLock->setChecked(settings.sizeLock);
    xChkLock->setVisible(printKind == kLabelKind);
}

void PreviewBoxes::store(PreviewSettings &settings) const
{
    settings.text1 = Text1->text();
    settings.sizeLock = xChkLock->isChecked();
}

GiroBoxes PreviewBoxes::giro(const PreviewSettings &settings) const
{
    GiroBoxes g;
    g.left = settings.giroLeft;
    g.top = settings.giroTop;
    g.text1 = Text1->text();
    // While the box is hidden its text is left out, and slipsDown keeps the default of GiroBoxes.
    if (slipsDown_)
        g.slipsDown = xTxt2Dan->text();
    return g;
}

bool PreviewBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sits on the application, so presses meant for other windows arrive here too and
    // are passed on.
    if (!widget || widget->window() != window_)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    QScrollBar *bar = nullptr;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // In a text box these keys move the cursor through the text being typed.
        const auto *combo = qobject_cast<QComboBox *>(widget);
        if (qobject_cast<QLineEdit *>(widget) || (combo && combo->isEditable()))
            return false;
        bar = horizontal_;
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        bar = vertical_;
    }
    // Letting the bar's own presses through is what makes scrolling work; otherwise the bar would
    // only be focused again.
    if (!bar || widget == bar)
        return false;   // the bar itself scrolls
    // The press that moves the focus is used up here and scrolls nothing; the next one in the same
    // direction reaches the bar.
    bar->setFocus();
    return true;
}

} // namespace print
