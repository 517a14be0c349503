/*
 * Keeps the message, its byte counter and the long-message flag in step while the user types. A
 * keystroke is handled twice: textChanged first recounts the whole text, then the key release,
 * caught by the event filter, recounts it trimmed, decides the long flag and cuts text over the
 * long limit. Leaving the box applies a further cut. The handlers share copy_, the text last
 * counted, and longFlag_, which picks the counter's wording and whether a scroll bar may appear.
 */
#include "sms/ui/sms_message_box.h"

#include "common/byte_text.h"
#include "common/msgbox.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/message_editing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using twips::place;

SmsMessageBox::SmsMessageBox(QWidget *window) : QObject(window)
{
    gLblCount = place(new QLabel(QStringLiteral("0/90")), window, "gLblCount", 4140, 120, 1500, 285);
    xTxtMessage = place(new QPlainTextEdit, window, "xTxtMessage", 4140, 450, 3285, 4900);
    xTxtMessage->setFont(fonts::font(QStringLiteral("굴림체"), 15.75));
    xTxtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xTxtMessage->setTabChangesFocus(true);   // Tab goes on to the next control, as in every other box
    xCmdSung = place(new QPushButton(QStringLiteral("{성명란}")), window, "xCmdSung", 4140, 5430, 1050, 375);
    xCmdSung->setToolTip(QStringLiteral("{성명란}님 안녕하세요 → 홍길동님 안녕하세요"));
    xCmdClear = place(new QPushButton(QStringLiteral("지우기")), window, "xCmdClear", 5250, 5430, 1050, 375);

    xTxtMessage->installEventFilter(this);
    connect(xTxtMessage, &QPlainTextEdit::textChanged, this, &SmsMessageBox::xTxtMessage_Change);
    connect(xCmdSung, &QPushButton::clicked, this, &SmsMessageBox::xCmdSung_Click);
    connect(xCmdClear, &QPushButton::clicked, this, &SmsMessageBox::xCmdClear_Click);
}

QString SmsMessageBox::text() const { return xTxtMessage->toPlainText(); }

void SmsMessageBox::setText(const QString &text) { xTxtMessage->setPlainText(text); }

void SmsMessageBox::setLongFlag(bool on) { longFlag_ = on; }

void SmsMessageBox::showCounter(int bytes)
{
    gLblCount->setText(smsedit::counterText(bytes, longFlag_));
    xTxtMessage->setVerticalScrollBarPolicy(longFlag_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void SmsMessageBox::caretToEnd()
{
    QTextCursor c = xTxtMessage->textCursor();
    c.movePosition(QTextCursor::End);
    xTxtMessage->setTextCursor(c);
}

// setPlainText emits textChanged before it returns, so text set from code passes through here too.
// The editing_ check keeps the key handler's own replacement from being counted halfway.
void SmsMessageBox::xTxtMessage_Change()
{
    if (editing_)
        return;
    copy_ = text();
    showCounter(LenH(copy_));
}

void SmsMessageBox::xTxtMessage_KeyUp(int key)
{
    const QString whole = text();
    copy_ = whole.trimmed();
    // The flag is decided on the untrimmed text, while the counter and the limit use the trimmed
    // copy.
    longFlag_ = smsedit::isLong(whole);
    // Releasing Enter never cuts: an overlong text then stays until another key is released.
    if (LenH(copy_) > smsedit::kLongBytes && key != Qt::Key_Return && key != Qt::Key_Enter) {
        MsgBox(smsedit::overLimitText());
        editing_ = true;
        setText(smsedit::cutToLongLimit(copy_));
        caretToEnd();
        editing_ = false;
        copy_ = text();
    }
    showCounter(LenH(copy_));
}

void SmsMessageBox::xTxtMessage_LostFocus()
{
    const QString cut = smsedit::leavingCut(text());
    if (cut == text())
        return;
    setText(cut);
    // copy_ is already the cut text here, because setText ran the change handler. The counter is
    // written in its short form whatever longFlag_ says.
    gLblCount->setText(smsedit::counterText(LenH(copy_), false));
    xTxtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SmsMessageBox::xCmdClear_Click()
{
    // Must come before setText, whose change handler draws the counter and scroll bar from this
    // flag.
    longFlag_ = false;
    setText(QString());
    xTxtMessage->setFocus();
}

void SmsMessageBox::xCmdSung_Click()
{
    const QString next = smsedit::nextMergeText(text());
    if (next == text())
        return;
    setText(next);
    xTxtMessage->setFocus();
    // setPlainText puts the caret at the start, so it is moved back to where typing goes on.
    caretToEnd();
}

bool SmsMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == xTxtMessage) {
        if (event->type() == QEvent::KeyRelease)
            xTxtMessage_KeyUp(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusOut)
            xTxtMessage_LostFocus();
    }
    // The event is only observed: the base returns false and the text box still handles it.
    return QObject::eventFilter(watched, event);
}
