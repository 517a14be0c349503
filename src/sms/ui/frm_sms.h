#pragma once
// The message window frmSms "단문-90자, 장문-2000자 문자메시지 보내기": the sign-in corner, the recipient list, the
// message with its counter, saved messages, reservation and picture area, the send and results buttons. Opened
// modally by the main screen with its recipients; what it keeps between openings lives in its files under 옵션.
#include "members/message_recipients.h"
#include "sms/sms_session.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTimeEdit;
class SecretStore;
class SmsMessageBox;
class SmsRecipientList;
class SmsSavedMessages;
class SmsSignInPanels;
struct AppState;

// What a send takes from the window.
struct SmsSendValues {
    QStringList lines;           // the recipient lines, in the list's order
    QList<bool> ticked;
    QList<qint64> memberKeys;    // 0 for a line added by hand
    QString text;
    bool longFlag = false;       // the counter's long-message flag
    bool reserved = false;
    QDateTime reservation;       // the reservation pickers' date and time (minutes)
    QString pictureName;         // the uploaded picture, or empty
};

struct SmsSendOutcome {
    bool accepted = false;       // the service took the send: the window clears the ticks
};

class frmSms : public QDialog {
    Q_OBJECT
public:
    frmSms(AppState &state, SecretStore &secrets, QWidget *parent = nullptr);
    ~frmSms() override;

    // The start-up: the files (made when missing), the remembered sign-in and the automatic sign-in.
    void Form_Load();
    // The main screen's recipients, each ticked; a number listed before is left out.
    void setRecipients(const members::Recipients &recipients);
    // The close: the files written, each step on its own (a failing one is skipped). Also run by closing.
    void Form_QueryUnload();

    void XBtSend_Click();
    void xCmdSendEnd_Click();
    void xCmdAdd_Click();
    void xTxtSendNo_DblClick();
    void lblYaeY_Click();
    void xChkYaeY_Click();

    SmsSendValues sendValues() const;

    // --- seams, bound by whoever opens the window ---
    std::function<SmsSendOutcome(sms::SmsSession &session, const SmsSendValues &values)> sendCommand;
    std::function<void(sms::SmsSession &session, const QDate &from, const QDate &to)> showResults;
    std::function<void(qint64 memberKey)> moveToMember;

    sms::SmsSession session;
    SmsSignInPanels *signIn = nullptr;
    SmsRecipientList *recipients = nullptr;
    SmsMessageBox *message = nullptr;
    SmsSavedMessages *saved = nullptr;

    QCheckBox *xChkMess = nullptr;          // 내용저장
    QCheckBox *xChkYaeY = nullptr;
    QLabel *lblYaeY = nullptr;
    QDateEdit *DTPicker3 = nullptr;         // reservation date
    QTimeEdit *DTPicker4 = nullptr;         // reservation time
    QPushButton *XBtSend = nullptr;
    QPushButton *xCmdSendEnd = nullptr;
    QDateEdit *DTPicker1 = nullptr;         // results period
    QLabel *gLblDash = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QPushButton *xCmdAdd = nullptr;         // 전체 광고수신날짜 기록
    // The picture area: the panel over the message's upper half, the picture and its remove button, and the
    // attach button below the message.
    QFrame *xPicAdd = nullptr;
    QLabel *xPicture = nullptr;
    QPushButton *cmdPDel = nullptr;
    QPushButton *xCmdPic = nullptr;
    QString pictureName;                    // the tag of xPicAdd: the uploaded picture's name

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void run(const QString &procedure, const std::function<void()> &handler);
    void rememberSignIn();
    void showConsentButtonIfAsked();

    AppState &state_;
    SecretStore &secrets_;
    QString rememberedId_;          // the sign-in window's remembered id, as the load found it
    QString rememberedPassword_;
    QList<qint64> lastSentKeys_;    // the members of the last send the service took
    bool unloaded_ = false;
};
