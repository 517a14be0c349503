#pragma once
// frmWeb "결재 화면": the message-credit top-up. The payment page opens in the desktop's browser (there is no
// page view inside the program); this window shows the prices per message and the details for a bank transfer
// while the user pays, lets the page be opened again, and stays until the user closes it.
#include "platform/desktop.h"
#include "sms/sms_session.h"
#include "sms/sms_settings.h"

#include <QDialog>

class QLabel;
class QPushButton;
struct AppState;

namespace sms {

class frmWeb : public QDialog {
    Q_OBJECT
public:
    frmWeb(QString address, const SmsSession &session, const SmsSettings &settings, desktop::UrlOpener openUrl,
           QWidget *parent = nullptr);

    // Hands the payment page to the browser and says so (or why it did not) in lblInfo.
    void openPaymentPage();

    QLabel *lblInfo = nullptr;       // what happened to the page, with its address to copy
    QLabel *Label1 = nullptr;        // transfer account
    QLabel *Label2 = nullptr;        // account holder
    QLabel *gLblOneMoney = nullptr;  // prices
    QPushButton *cmdOpen = nullptr;  // opens the page again
    QPushButton *xCmdExit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString address_;
    desktop::UrlOpener openUrl_;
    bool opened_ = false;
};

// What the top-up button does: with Aligo chosen, opens Aligo's site and returns false; otherwise shows the
// payment window until the user closes it and returns true (the message window then shows its signed-out look,
// so that the next sign-in reads the new balance).
bool xCmdMoney_Click(const AppState &state, const SmsSession &session, bool aligo, const desktop::UrlOpener &openUrl,
                     QWidget *parent);

} // namespace sms
