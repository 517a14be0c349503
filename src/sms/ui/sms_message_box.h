#pragma once
// The message being written: the text box xTxtMessage, its byte counter gLblCount (which also holds the long-
// message flag), the merge-field button and the clear button. A short message hides the box's scroll bar.
#include <QObject>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class SmsMessageBox : public QObject {
    Q_OBJECT
public:
    explicit SmsMessageBox(QWidget *window);

    QString text() const;
    // The text set from code (a restored or applied message): the counter counts it whole.
    void setText(const QString &text);
    bool longFlag() const { return longFlag_; }
    void setLongFlag(bool on);

    void xTxtMessage_Change();
    void xTxtMessage_KeyUp(int key);
    void xTxtMessage_LostFocus();
    void xCmdClear_Click();
    void xCmdSung_Click();

    QLabel *gLblCount = nullptr;
    QPlainTextEdit *xTxtMessage = nullptr;
    QPushButton *xCmdSung = nullptr;
    QPushButton *xCmdClear = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCounter(int bytes);
    void caretToEnd();

    bool longFlag_ = false;
    bool editing_ = false;   // the key handler is replacing the text: the change handler leaves it alone
    QString copy_;           // the window's copy of the message, which the counter counts
};
