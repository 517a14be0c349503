/*
 * Connects the message window's controls and hooks to the application state through signal
 * connections and stored lambdas. One provider-controls object serves the balance line, the top-up
 * button, the send command and the results window, so they work from the same provider. A send
 * copies the window's values into a SendInput, runs the send command under a wait window, then
 * turns the outcome into messages, a balance update, message text and focus. The lambdas hold
 * references to the window and the state, so both must outlive the hooks and connections.
 */
#include "sms/ui/sms_window_binding.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/service_wait.h"
#include "sms/send_command.h"
#include "sms/send_run.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/frm_sms_end.h"
#include "sms/ui/frm_web.h"
#include "sms/ui/picture_controls.h"
#include "sms/ui/provider_controls.h"
#include "sms/ui/sms_message_box.h"
#include "sms/ui/sms_sign_in_panels.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace sms {
namespace {

SendInput sendInput(const SmsSendValues &v, const QDateTime &now)
{
    SendInput in;
    // The count comes from lines alone; value(i) gives a default where ticked or memberKeys is
    // shorter, while at(i) would run out of range.
    for (int i = 0; i < v.lines.size(); ++i)
        in.lines << SendLine{v.lines.at(i), v.ticked.value(i), v.memberKeys.value(i)};
    in.text = v.text;
    in.reserved = v.reserved;
    in.reservation = v.reservation;
    in.pictureName = v.pictureName;
    in.now = now;
    return in;
}

void focusAfter(frmSms &w, SendFocus focus)
{
    // RegisterButton and None leave the focus where it is; the other cases name a control in this
    // window.
    switch (focus) {
    case SendFocus::MessageBox: w.message->xTxtMessage->setFocus(); break;
    case SendFocus::ReservationDate: w.DTPicker3->setFocus(); break;
    case SendFocus::ReservationTime: w.DTPicker4->setFocus(); break;
    case SendFocus::RegisterButton:
    case SendFocus::None: break;
    }
}

} // namespace

void bindSmsWindow(frmSms &window, AppState &state)
{
    SmsSignInPanels &signIn = *window.signIn;
    auto *provider = new ProviderControls(state, window.session, signIn.providerArea);
    const auto showLine = [&signIn, provider] {
        showBalanceLine(provider->balance(), signIn.gLblOut[3], signIn.gLblOut[2], signIn.xCmdMoney);
    };
    QObject::connect(provider, &ProviderControls::changed, &window, showLine);
    // The balance line is redrawn through the changed connection above, so that connection has to
    // exist before a sign-in triggers this refresh.
    signIn.afterSignIn = [provider] { provider->RefreshProvider(); };

    QObject::connect(signIn.xCmdMoney, &QPushButton::clicked, &window, [&window, &state, &signIn, provider] {
        if (xCmdMoney_Click(state, window.session, provider->CurrentProvider() == QLatin1String("aligo"),
                            signIn.openUrl, &window)) {
            // The next sign-in reads the balance the payment left; the password stays typed.
            const QString typed = signIn.xTxtPass->text();
            // The password is copied out before the sign-out and put back after it, so it survives
            // whatever the sign-out does to the box.
            signIn.XBtLogOut_Click();
            signIn.xTxtPass->setText(typed);
        }
    });

    auto *picture = new PictureControls(state, window.xPicture, window.xCmdPic);
    QObject::connect(window.cmdPDel, &QPushButton::clicked, picture, &PictureControls::cmdPDel_Click);
    QObject::connect(picture, &PictureControls::attachmentChanged, &window, [&window, picture](bool attached) {
        // Runs on removal as well as on attaching, so pictureName follows the attachment in both
        // directions.
        window.pictureName = picture->attachment();
        window.xPicAdd->setVisible(attached);
        if (attached)
            window.xPicAdd->raise();
    });

    window.sendCommand = [&window, &state, provider](SmsSession &session, const SmsSendValues &values) {
        SendOutcome outcome;
        {
            // The wait window lives only in this inner block, so it is gone before a message box
            // below opens. The progress callback refers to it and must not be called after the
            // block.
            ServiceWait busy(&window, QStringLiteral("문자발송"), QStringLiteral("문자를 보내는 중입니다..."));
            SendInput in = sendInput(values, QDateTime::currentDateTime());
            in.progress = [&busy](const QString &text) {
                busy.window().setText(text);
                busy.window().going();   // a 취소 now is seen before the request is made
            };
            in.watch = busy.watch();
            in.ask = [](const QString &prompt, int style) { return MsgBox(prompt, style, QStringLiteral("문자발송")); };
            outcome = sms::sendCommand(state, session, in);
        }
        if (!outcome.message.isEmpty())
            MsgBox(outcome.message, outcome.style, outcome.title);
        if (outcome.accepted)
            provider->ShowProviderBalance();
        // The question is asked only when the outcome calls for registration, and the page opens
        // only on OK.
        if (outcome.registerInsteadOfSender
            && MsgBox(registrationNotice(), vbOKCancel | vbInformation) == vbOK)
            window.signIn->openUrl(QUrl(registrationPage(state)));
        // An empty outcome text means there is nothing to put back, so the typed message stays.
        if (!outcome.text.isEmpty() && outcome.text != values.text)
            window.message->setText(outcome.text);
        // Comes last, after the dialogs and the text change, so that neither takes the focus away
        // again.
        focusAfter(window, outcome.focus);
        SmsSendOutcome answer;
        answer.accepted = outcome.accepted;
        return answer;
    };

    window.showResults = [&window, &state, provider](SmsSession &session, const QDate &from, const QDate &to) {
        frmSMSEnd results(state, session, from, to, &window);
        // A refund may have gone to Aligo: the line and its counts follow the chosen provider.
        results.balanceChanged = [provider] { provider->ShowProviderBalance(); };
        results.exec();
    };
}

} // namespace sms
