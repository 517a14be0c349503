/*
 * Checks an address, hands it to the opener given by the caller and tells the user how that went.
 * The work happens when the dialog is shown, not when it is built, and the same event starts a
 * one-second timer that finally rejects the dialog. The countdown runs whatever the outcome of the
 * opening.
 */
#include "shell/ui/web_remote_form.h"

#include "shell/ui/browser_wait.h"
#include "common/ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmWebRemote::frmWebRemote(QString address, desktop::UrlOpener openUrl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      address_(std::move(address)), openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("frmWebRemote"));
    setWindowTitle(QStringLiteral("원격지원요청"));
    setFixedSize(twips::px(8235), twips::px(3315));
    setStyleSheet(QStringLiteral("QDialog{background:rgb(192,192,255);}"));
    // Plain and selectable: the address can be copied into a browser by hand.
    lblInfo = browserwait::addressLabel(this);
    lblInfo->setGeometry(twips::rect(300, 300, 7600, 1900));
    xCmdExit = new QPushButton(QStringLiteral("닫  기"), this);
    xCmdExit->setToolTip(QStringLiteral("End"));
    xCmdExit->setGeometry(twips::rect(6720, 2460, 1020, 420));
    connect(xCmdExit, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = new QTimer(this);
    // Only the interval is set here; showEvent starts the timer, so time before the window appears
    // does not count.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmWebRemote::Timer1_Timer);
}

// Strict parsing after trimming, then the scheme and a non-empty host are required. An http
// address fails on the scheme, and https without a host fails too.
bool frmWebRemote::isAllowed(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

void frmWebRemote::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Each show event begins a full new countdown.
    seconds_ = 0;
    Timer1->start();
    // The check has to come first: the opener is called in the next condition, so a refused
    // address never reaches it. A false from the opener leads to the last branch.
    if (!isAllowed(address_)) {
        lblInfo->setText(QStringLiteral("원격지원 주소가 안전한 연결(https)이 아니어서 열지 않았습니다.\n\n")
                         + address_);
    } else if (openUrl_(QUrl(address_.trimmed()))) {
        // The five minutes named here are kLifetimeSeconds (300) ticks of 1000 ms; change the text
        // together with them.
        lblInfo->setText(QStringLiteral("원격지원 요청 페이지를 인터넷 브라우저에서 열었습니다.\n\n"
                                        "상담원의 안내에 따라 진행해 주십시요. 이 창은 5분 후 자동으로 닫힙니다.\n\n")
                         + address_);
    } else {
        lblInfo->setText(browserwait::noBrowserText(address_));
    }
}

void frmWebRemote::Timer1_Timer()
{
    if (++seconds_ >= kLifetimeSeconds) {
        // Stopped before closing so that no further tick arrives.
        Timer1->stop();
        reject();
    }
}
