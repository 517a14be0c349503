#pragma once
// The sign-in window xFrmLoginAPI: the program's first window. It checks the screen, shows the notices, offers
// the update, fills the remembered sign-in and signs the user in with a password or through a social provider.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>

#include "platform/desktop.h"
#include "shell/loopback_receiver.h"
#include "shell/shell_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class SecretStore;
class SocialWaitBox;
struct AppState;

class xFrmLoginAPI : public QWidget {
    Q_OBJECT
public:
    xFrmLoginAPI(AppState &state, SecretStore &secrets, QWidget *parent = nullptr);
    ~xFrmLoginAPI() override;

    // Title, folders and the screen test. False when the screen is too small: the user has been told and the
    // program must end.
    bool Form_Load();
    // The activation sequence; runs when the window is first shown and again after the remote-support window
    // closes.
    void Form_activate();

    void xcmdOk_Click();
    void gLblOAuth_Click(int index);
    void xCmdAutoUpdate_Click();
    void xCmdRemote_Click();
    void txtId_DblClick();
    void gLblid_Click();
    void lblInfo_Click();

    // Seams: where web addresses go (the system browser in the program) and how long a social sign-in waits.
    void setBrowser(desktop::UrlOpener open) { openUrl_ = std::move(open); }
    void setSocialTimeout(std::chrono::milliseconds t) { socialTimeout_ = t; }
    // Runs the remote-support window modally (tests replace it).
    void setRemoteRunner(std::function<void()> run) { runRemote_ = std::move(run); }

    // The window's controls, under their names.
    QLabel *Label1 = nullptr;
    std::array<QLabel *, 2> gLblid{};
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPassWd = nullptr;
    QPushButton *xcmdOk = nullptr;
    QPushButton *xcmdCancel = nullptr;
    QCheckBox *xChkRem = nullptr;
    QLabel *Image1 = nullptr;
    std::array<QLabel *, 3> gLblOAuth{};
    QTextEdit *RichTextBox1 = nullptr;
    QWidget *Frame2 = nullptr;
    QPushButton *xCmdFindiD = nullptr;
    QPushButton *xCmdMember = nullptr;
    QPushButton *xCmdRemote = nullptr;
    QPushButton *xCmdAutoUpdate = nullptr;
    QLabel *lblInfo = nullptr;
    QTimer *Timer1 = nullptr;   // blinking of the notice box
    QTimer *Timer2 = nullptr;   // scrolling of lblInfo
    // While a social sign-in waits for the browser: the address to open and 취소.
    QPointer<SocialWaitBox> socialWait;

    QString msLoginId;
    QString msProvider;
    int lastStatus = 0;
    QString infoLink;   // the link of lblInfo
    int activations = 0;

signals:
    // A sign-in succeeded: the profile is read; the receiver shows the main member screen. The window closes
    // right after.
    void signedIn(const QString &id);
    // The program must end (cancel, or the updater was started).
    void programEnd();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void psApiLogin();
    void psPostLogin(const QString &id);
    // Tells the user and answers true when the id cannot be an account id here (a control character in it).
    bool refuseId(const QString &id);
    void showNotices();
    void fillRemembered();
    void xcmdCancel_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void open(const QString &address);

    AppState &state_;
    SecretStore &secrets_;
    ShellSettings settings_;
    oauth::OAuthListener listener_;
    desktop::UrlOpener openUrl_;
    std::function<void()> runRemote_;
    std::chrono::milliseconds socialTimeout_{std::chrono::seconds(300)};
    QString mainNotice_;
    int fullHeight_ = 0;
    bool ending_ = false;
    int socialAttempt_ = 0;
    bool activatedOnce_ = false;
};
