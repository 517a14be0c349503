/*
 * Runs signing in and out for the message window. Password and social sign-in take separate routes
 * to the service but meet in succeeded, which fills the signed-in panel from the session and calls
 * afterSignIn last. Both panels occupy the same spot, and the signed-in one simply covers the
 * other while visible. The session carries the account, password, sender number and balances,
 * while signedIn_ follows what is shown. A social sign-in waits for the browser inside its click
 * handler, so an attempt counter and a closing flag tell it when it has been overtaken.
 */
#include "sms/ui/sms_sign_in_panels.h"

#include "shell/social_round.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/service_wait.h"
#include "common/ui/window_helpers.h"
#include "common/web_client.h"
#include "platform/fonts.h"
#include "shell/account_login.h"
#include "shell/ui/browser_wait.h"
#include "common/ui/twips.h"
#include "sms/sms_session.h"
#include "sms/provider_choice.h"
#include "sms/sms_sign_in.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPushButton>
#include <QUrl>

using twips::place;

namespace {


// Both panels get the same place and size. The filled background is needed so that the upper one
// hides the lower one's controls.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = place(new QFrame, parent, name, 0, 0, 3990, 2205);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
              double height)
{
    return place(new QLabel(text), parent, name, left, top, width, height);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
                    double height)
{
    return place(new QPushButton(text), parent, name, left, top, width, height);
}

} // namespace

SmsSignInPanels::SmsSignInPanels(QWidget *window, AppState &state, sms::SmsSession &session)
    : QObject(window), openUrl(desktop::openUrl), state_(state), session_(session)
{
    build(window);
}

void SmsSignInPanels::build(QWidget *window)
{
    xPicLogin = panel(window, "xPicLogin");
    gLblHang[0] = label(xPicLogin, "gLblHang0", QStringLiteral("아이디"), 150, 270, 900, 255);
    gLblHang[1] = label(xPicLogin, "gLblHang1", QStringLiteral("비밀번호"), 150, 690, 900, 255);
    xTxtId = place(new QLineEdit, xPicLogin, "xTxtId", 1080, 210, 1650, 360);
    xTxtId->setMaxLength(15);
    xTxtPass = place(new QLineEdit, xPicLogin, "xTxtPass", 1080, 630, 1650, 360);
    xTxtPass->setMaxLength(15);
    xTxtPass->setEchoMode(QLineEdit::Password);
    xChkRem = place(new QCheckBox(QStringLiteral("아이디 저장")), xPicLogin, "xChkRem", 1080, 1050, 1650, 285);
    XbtLogin = button(xPicLogin, "XbtLogin", QStringLiteral("로그인"), 2820, 210, 1050, 780);
    // The three social sign-ins, google, kakao and naver from the left, drawn as buttons.
    const char *const styles[] = {"background:#ffffff;color:#3c4043;", "background:#fee500;color:#191919;",
                                  "background:#03c75a;color:#ffffff;"};
    const char *const captions[] = {"구글", "카카오", "네이버"};
    for (int i = 0; i < 3; ++i) {
        // The left edges come out at 150, 1400 and 2650, so the last label ends at 3820, inside
        // the panel's 3990.
        gLblOAuth[i] = label(xPicLogin, QStringLiteral("gLblOAuth%1").arg(i).toLatin1().constData(),
                             QString::fromUtf8(captions[i]), 150 + i * 1250, 1560, 1170, 420);
        gLblOAuth[i]->setAlignment(Qt::AlignCenter);
        gLblOAuth[i]->setStyleSheet(QString::fromLatin1(styles[i])
                                    + QStringLiteral("border:1px solid #a0a0a0;border-radius:4px;font-weight:bold;"));
        gLblOAuth[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal; the event filter turns a mouse release into the click.
        gLblOAuth[i]->installEventFilter(this);
    }

    xPicLogout = panel(window, "xPicLogout");
    // First, so the panel's own labels and buttons lie above whatever the provider choice puts in it.
    providerArea = place(new QWidget, xPicLogout, "providerArea", 0, 0, 3990, 2205);
    gLblOut[0] = label(xPicLogout, "gLblOut0", QStringLiteral("안녕하세요."), 300, 450, 3400, 255);
    gLblOut[1] = label(xPicLogout, "gLblOut1", QString(), 300, 750, 3400, 285);
    QFont bold = gLblOut[1]->font();
    bold.setBold(true);
    gLblOut[1]->setFont(bold);
    gLblOut[3] = label(xPicLogout, "gLblOut3", QStringLiteral("현재잔액 :               원"), 300, 1140, 3400, 285);
    // Fixed pitch, so the blank run the amount stands over is as wide as the caption's blanks say.
    gLblOut[3]->setFont(fonts::font(QStringLiteral("굴림체"), 9));
    gLblOut[2] = label(xPicLogout, "gLblOut2", QString(), 1350, 1140, 1800, 285);
    QFont amount = gLblOut[3]->font();
    amount.setBold(true);
    gLblOut[2]->setFont(amount);
    gLblOut[2]->setStyleSheet(QStringLiteral("color:red;"));
    gLblOut[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    XBtEdit = button(xPicLogout, "XBtEdit", QStringLiteral("회원정보"), 600, 1800, 1300, 330);
    XBtLogOut = button(xPicLogout, "XBtLogOut", QStringLiteral("로그아웃"), 2100, 1800, 1300, 330);
    // The signed-in panel must lie above xPicLogin, since showSignedIn never hides the latter.
    xPicLogout->raise();

    lblSendNo = label(window, "lblSendNo", QStringLiteral("발신 번호"), 150, 2300, 900, 255);
    xTxtSendNo = place(new QLineEdit, window, "xTxtSendNo", 1080, 2250, 1650, 360);
    xTxtSendNo->setMaxLength(15);
    xCmdMoney = button(window, "xCmdMoney", QStringLiteral("충전하기"), 2820, 2250, 1050, 360);
    showSignedIn(false);

    // These three share the arrow and Enter handling in eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{xTxtId, xTxtPass, xChkRem})
        w->installEventFilter(this);
    connect(XbtLogin, &QPushButton::clicked, this, [this] { XbtLogin_Click(); });
    connect(XBtLogOut, &QPushButton::clicked, this, &SmsSignInPanels::XBtLogOut_Click);
    connect(XBtEdit, &QPushButton::clicked, this, &SmsSignInPanels::XBtEdit_Click);
    // Every edit goes straight to the session, so the sender number there always equals the box
    // after a change.
    connect(xTxtSendNo, &QLineEdit::textChanged, this, [this](const QString &t) { session_.senderNumber = t; });
}

void SmsSignInPanels::showSignedIn(bool on)
{
    signedIn_ = on;
    for (QWidget *w : std::initializer_list<QWidget *>{xPicLogout, xCmdMoney, xTxtSendNo, lblSendNo})
        w->setVisible(on);
}

void SmsSignInPanels::showBalance()
{
    // The chosen provider's balance: Aligo's while Aligo sends, else the account's own.
    gLblOut[2]->setText(sms::balanceLine(session_, !session_.sendingProvider().isEmpty()).amount);
    placeAmount();
}

// Measures the caption in its own font and lays the amount over its blanks. With the colon at
// index 5 and the unit at index 20, the amount covers characters 7 to 18, leaving one blank free
// at each end. A caption lacking either mark, or with them in the wrong order, leaves the amount
// where it was. The x positions can be shared because both labels have the same parent.
void SmsSignInPanels::placeAmount()
{
    const QString caption = gLblOut[3]->text();
    const qsizetype colon = caption.indexOf(QLatin1Char(':'));
    const qsizetype unit = caption.lastIndexOf(QStringLiteral("원"));
    if (colon < 0 || unit <= colon)
        return;
    const QFontMetrics fm(gLblOut[3]->font());
    const int left = gLblOut[3]->x() + fm.horizontalAdvance(caption.left(colon + 2));
    const int right = gLblOut[3]->x() + fm.horizontalAdvance(caption.left(unit - 1));
    // At least one pixel wide, even when the caption has too few blanks between the marks.
    gLblOut[2]->setGeometry(left, gLblOut[3]->y(), std::max(right - left, 1), gLblOut[3]->height());
}

void SmsSignInPanels::XbtLogin_Click(bool automatic)
{
    // Empty fields are caught before any request; the focus goes to the field that was reported.
    const smssignin::Missing missing = smssignin::missingField(xTxtId->text(), xTxtPass->text());
    if (missing != smssignin::Missing::None) {
        MsgBox(smssignin::missingText(missing));
        (missing == smssignin::Missing::Id ? xTxtId : xTxtPass)->setFocus();
        return;
    }
    sms::LoginReply reply;
    {
        ServiceWait wait(xTxtId->window(), QStringLiteral("로그인"), QStringLiteral("문자 서비스에 로그인하고 있습니다..."));
        reply = smssignin::signInWithPassword(state_, session_, xTxtId->text(), xTxtPass->text(), wait.watch());
    }
    // Recorded before the branches, so the caller can read the outcome of this request whichever
    // way the method returns.
    lastUnanswered = !reply.answered;
    lastReason = reply.reason;
    // Tested ahead of the plain refusal because it has its own text. It is shown even for an
    // automatic sign-in, and the password box is not emptied.
    if (reply.unsafeAddress) {
        MsgBox(reply.failure, vbExclamation, QStringLiteral("로그인"));
        refused();
        return;
    }
    if (!reply.ok) {
        if (automatic)
            xTxtPass->clear();
        else
            MsgBox(smssignin::wrongPasswordText());
        refused();
        return;
    }
    succeeded(xTxtId->text());
}

// Wipes the greeting, the amount and the tag of an earlier sign-in, but does not switch panels.
void SmsSignInPanels::refused()
{
    gLblOut[1]->clear();
    gLblOut[2]->clear();
    idTag.clear();
}

// Expects the session to be filled already: the balance and the sender number are both read from
// it.
void SmsSignInPanels::succeeded(const QString &greeting)
{
    gLblOut[1]->setText(greeting + QStringLiteral("님"));
    showBalance();
    // Setting the text fires textChanged, which writes the same number back to the session.
    xTxtSendNo->setText(session_.senderNumber);
    showSignedIn(true);
    xPicLogout->raise();
    idTag = QStringLiteral("Login");
    everSignedIn = true;
    // Comes last so that the callback finds the panel shown and idTag and everSignedIn already
    // set.
    if (afterSignIn)
        afterSignIn();
}

void SmsSignInPanels::gLblOAuth_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const QString provider = QString::fromLatin1(oauth::kSocialProviders[index]);
    // Each click takes a new number. If a second click comes while the first waits, socialAttempt_
    // becomes 2 while the first still holds 1, so the first one's check turns true.
    const int attempt = ++socialAttempt_;
    // A later click restarted the receiver (that sign-in has the last word), or the window is closing.
    // 취소 in the wait box makes this round one that no longer speaks.
    SocialWaitScope wait(socialWait, xTxtId->window(), [this] {
        // The number is raised before the receiver stops, so the check given to socialRound is
        // already true when the stop takes effect.
        ++socialAttempt_;
        listener_.stop();
    });
    const oauth::SocialRound round = oauth::socialRound(listener_, state_.serviceBase, provider, openUrl, socialTimeout,
                                                        [&] { return attempt != socialAttempt_ || ending_; },
                                                        wait.shower(), withWaitPointer);
    // Ended by hand rather than at the end of the method, since message boxes and a second wait
    // may follow.
    wait.end();
    // Only Answered goes on. Superseded returns without a word, because a newer click, a cancel in
    // the wait box or the closing window has taken over.
    switch (round.status) {
    case oauth::SocialRound::Insecure: MsgBox(login::insecureSocialText(), vbExclamation); return;
    case oauth::SocialRound::NoPort: MsgBox(smssignin::portFailureText(), vbExclamation); return;
    case oauth::SocialRound::Superseded: return;
    case oauth::SocialRound::Cancelled: MsgBox(smssignin::cancelledText(), vbInformation); return;
    case oauth::SocialRound::NoAnswer:
        MsgBox(web::failureText(smssignin::noExchangeAnswerText(), round.failure), vbExclamation);
        return;
    case oauth::SocialRound::Answered: break;
    }
    const QString &reply = round.reply;
    const smssignin::Exchange exchange = smssignin::readExchange(reply);
    // An answer without an access token means there is nothing to sign in with, so the user is
    // told and sent to the service's page.
    if (exchange.accessToken.isEmpty()) {
        MsgBox(smssignin::notLinkedText(state_.serviceBase), vbInformation);
        openUrl(QUrl(state_.serviceBase));
        return;
    }
    bool signedIn = false;
    {
        ServiceWait wait(xTxtId->window(), QStringLiteral("로그인"), QStringLiteral("문자 서비스에 로그인하고 있습니다..."));
        signedIn = smssignin::signInWithToken(state_, session_, exchange.accessToken, wait.watch()).ok;
    }
    if (!signedIn) {
        MsgBox(smssignin::notRegisteredText(), vbExclamation);
        return;
    }
    // The id box takes the account the service reported, and the password box is emptied because
    // no typed password was used.
    xTxtId->setText(session_.accountId);
    xTxtPass->clear();
    succeeded(smssignin::greetingName(exchange, session_.email, session_.accountId));
}

// Works locally, with no request to the service. The password is wiped from both the box and the
// session, while the id box and the sender number stay filled for the next sign-in.
void SmsSignInPanels::XBtLogOut_Click()
{
    xTxtPass->clear();
    session_.password.clear();
    session_.signedIn = false;
    showSignedIn(false);
    idTag = QStringLiteral("LogOut");
}

void SmsSignInPanels::endSocialWait()
{
    // Set before the stop, so the waiting round finds its check true. Nothing here resets it, so
    // it holds for the rest of this object's life.
    ending_ = true;
    listener_.stop();
}

void SmsSignInPanels::XBtEdit_Click()
{
    MsgBox(smssignin::accountPageText(), vbOKOnly);
    openUrl(QUrl(state_.serviceBase));
}

// Returning true consumes the event. Down and Enter lead from the id to the password, and from the
// password or the checkbox they start the sign-in; Up goes back one field. Other keys, Tab
// included, keep their usual effect.
bool SmsSignInPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 3; ++i)
            if (watched == gLblOAuth[i]) {
                gLblOAuth_Click(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress && (watched == xTxtId || watched == xTxtPass || watched == xChkRem)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool onward = key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == xTxtId && onward) {
            xTxtPass->setFocus();
            return true;
        }
        if (watched == xTxtPass && key == Qt::Key_Up) {
            xTxtId->setFocus();
            return true;
        }
        if (watched == xChkRem && key == Qt::Key_Up) {
            xTxtPass->setFocus();
            return true;
        }
        // The id box was dealt with above, so this is the password box or the checkbox. The call
        // uses the default argument, so a refusal is reported to the user.
        if (watched != xTxtId && onward) {
            XbtLogin_Click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
