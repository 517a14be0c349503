#pragma once
// xFrmAligo "알리고 화면": the second step of the Aligo link. The user pastes the API key copied from the
// provider's key page; a linked key shows as its mask, and confirming the mask unchanged keeps the key at the
// service ("=KEEP"). The key lives only in this box and in the request that carries it.
#include "platform/desktop.h"
#include "sms/sms_settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sms {

class xFrmAligo : public QDialog {
    Q_OBJECT
public:
    // `settings` with the guide's address made whole (smssettings::pageAddress).
    xFrmAligo(SmsSettings settings, desktop::UrlOpener openUrl, QWidget *parent = nullptr);

    // Shows the box modally for the user id; returns the key pasted, "=KEEP", or "" when cancelled or closed.
    static QString AskKey(const QString &aid, const QString &mask, const SmsSettings &settings,
                          const desktop::UrlOpener &openUrl, QWidget *parent = nullptr);
    // Prepares the box for the user id (caption and key box) without showing it.
    void prepare(const QString &aid, const QString &mask);
    QString result() const { return msResult; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void Label1_Click();
    void lblGuide_Click();

    QLineEdit *xTxtAligo = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *Label1 = nullptr;     // the provider's key page
    QLabel *lblGuide = nullptr;   // the online service's guide to the link

protected:
    void paintEvent(QPaintEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SmsSettings settings_;
    desktop::UrlOpener openUrl_;
    QString msMask;
    QString msResult;
};

// A label drawn as a link: underlined, blue, the hand cursor, with a tooltip.
void styleLinkLabel(QLabel *label, const QString &tip);

} // namespace sms
