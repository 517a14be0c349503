#pragma once
// The message window's sign-in corner: the signed-out panel xPicLogin (id, password, remember, the sign-in button
// and the three social sign-ins) and the signed-in panel xPicLogout (greeting, balance, account page, sign-out,
// and the container where the provider controls go) on the same spot, with the sender number and the top-up
// button below them, shown while signed in.
#include "platform/desktop.h"
#include "shell/loopback_receiver.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <chrono>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SocialWaitBox;
struct AppState;
namespace sms { struct SmsSession; }

class SmsSignInPanels : public QObject {
    Q_OBJECT
public:
    SmsSignInPanels(QWidget *window, AppState &state, sms::SmsSession &session);

    // XbtLogin_Click: by id and password. With `automatic` (the window's load) a refused sign-in says nothing and
    // empties the password box.
    void XbtLogin_Click(bool automatic = false);
    void gLblOAuth_Click(int index);
    void XBtLogOut_Click();
    void XBtEdit_Click();
    // The window closes: a social sign-in still waiting for the browser ends without a word.
    void endSocialWait();

    // Signed in since the last sign-in succeeded, until 로그아웃: the signed-in panel, the sender number and the
    // top-up button are shown while it is, the signed-out panel beneath them.
    bool signedIn() const { return signedIn_; }
    // The chosen provider's balance from the session (after a sign-in, a send or a cancel), the amount over the
    // caption's blank run.
    void showBalance();
    // Puts the amount over the blank run between the caption's colon and its "원" (after a caption change).
    void placeAmount();

    desktop::UrlOpener openUrl;
    std::chrono::milliseconds socialTimeout{std::chrono::seconds(300)};
    // Runs last after every successful sign-in (the provider controls refresh there).
    std::function<void()> afterSignIn;

    QFrame *xPicLogin = nullptr;
    std::array<QLabel *, 2> gLblHang{};
    QLineEdit *xTxtId = nullptr;
    QLineEdit *xTxtPass = nullptr;
    QCheckBox *xChkRem = nullptr;
    QPushButton *XbtLogin = nullptr;
    std::array<QLabel *, 3> gLblOAuth{};

    QFrame *xPicLogout = nullptr;
    QWidget *providerArea = nullptr;   // the provider choice builds its controls in here
    std::array<QLabel *, 4> gLblOut{};
    QPushButton *XBtEdit = nullptr;
    QPushButton *XBtLogOut = nullptr;

    QLabel *lblSendNo = nullptr;
    QLineEdit *xTxtSendNo = nullptr;
    QPushButton *xCmdMoney = nullptr;
    // While a social sign-in waits for the browser: the address to open and 취소.
    QPointer<SocialWaitBox> socialWait;

    // The id box's tag: "Login" while signed in, "LogOut" signed out, empty after a refused sign-in.
    QString idTag = QStringLiteral("LogOut");
    // A sign-in succeeded during this opening (the sender number box then holds a number worth keeping).
    bool everSignedIn = false;
    // The last sign-in by password got no answer at all (no connection, a time-out).
    bool lastUnanswered = false;
    QString lastReason;   // then why (the web client's failure)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(QWidget *window);
    // The state, and the controls that follow it.
    void showSignedIn(bool on);
    void succeeded(const QString &greeting);
    void refused();

    AppState &state_;
    sms::SmsSession &session_;
    oauth::OAuthListener listener_;
    bool signedIn_ = false;
    int socialAttempt_ = 0;
    bool ending_ = false;
};
