#pragma once
// frmWebRemote "원격지원요청": opens the publisher's remote-support page in the system browser (https only) and
// closes itself 300 seconds after it was shown. When no browser takes the page, the window shows its address for
// the user to copy.
#include "platform/desktop.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QTimer;

class frmWebRemote : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLifetimeSeconds = 300;

    frmWebRemote(QString address, desktop::UrlOpener openUrl, QWidget *parent = nullptr);

    // One second of the window's life; the window closes at the 300th.
    void Timer1_Timer();
    int seconds() const { return seconds_; }
    // The address is opened only over https.
    static bool isAllowed(const QString &address);

    QLabel *lblInfo = nullptr;
    QPushButton *xCmdExit = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString address_;
    desktop::UrlOpener openUrl_;
    int seconds_ = 0;
};
