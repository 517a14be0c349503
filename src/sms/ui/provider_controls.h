#pragma once
// The provider choice of the message window's signed-in panel: the option buttons "Dastrel" and "알리고", the
// link label "알리고 연동" and the Aligo counts, built inside a container the window gives. It works on the
// window's SmsSession (the provider choice, the link as the service reported it) and on 옵션/smsprov.brv; the API
// key is handed to the service and never kept. The window binds its balance line to balance() on changed().
#include "platform/desktop.h"
#include "sms/provider_choice.h"
#include "sms/sms_session.h"

#include <QObject>
#include <functional>

class QLabel;
class QRadioButton;
class QWidget;
struct AppState;

namespace sms {

class ProviderControls : public QObject {
    Q_OBJECT
public:
    // Builds the controls inside the container (the signed-in panel, at their design places) with Dastrel
    // selected; nothing is shown or saved yet.
    ProviderControls(AppState &state, SmsSession &session, QWidget *container);

    // "aligo" when the Aligo option is selected, else "".
    QString CurrentProvider() const;
    // After every successful sign-in: restores the choice (the file, else the service's report; Aligo only while
    // linked), shows the balance, and warns when Aligo's balance could not be read.
    void RefreshProvider();
    // Refreshes the balance line of the current provider (also after a send changed the balance).
    void ShowProviderBalance();
    // Writes the current choice to the provider file and the session.
    void SaveProvider();
    // The two-step link; true when the link (or the re-check of a kept key) succeeded.
    bool bAligoSetup();

    // The balance line the window shows for the current provider.
    BalanceLine balance() const;

    QRadioButton *optProvDS = nullptr;
    QRadioButton *optProvAL = nullptr;
    QLabel *cmdAligo = nullptr;
    QLabel *lblAligoCnt = nullptr;

    // Seams: the key box (xFrmAligo), the masked password prompt and the browser.
    std::function<QString(const QString &userId, const QString &mask)> askKey;
    std::function<QString()> askPassword;
    desktop::UrlOpener openUrl;

signals:
    // The provider or the balance shown changed: the window refreshes its balance line and top-up tooltip.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optProvDS_Click();
    void optProvAL_Click();
    void cmdAligo_Click();
    void select(bool aligo);   // a selection made by code: no click handling runs

    AppState &state_;
    SmsSession &session_;
    QWidget *container_;
    bool mbProvLock = false;
};

// Puts a balance line on the window's labels: the caption (gLblOut(3)), the amount (gLblOut(2)) and the top-up
// button's tooltip.
void showBalanceLine(const BalanceLine &line, QLabel *caption, QLabel *amount, QWidget *topUp);

} // namespace sms
