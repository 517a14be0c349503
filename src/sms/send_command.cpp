#include "sms/send_command.h"

#include "common/app_state.h"
#include "common/logged_call.h"
#include "common/msgbox.h"
#include "common/web_client.h"
#include "shell/shell_settings.h"
#include "sms/messaging_client.h"
#include "sms/send_choice.h"

namespace sms {

namespace {

const QString kSource = QStringLiteral("frmSmsAPI");
const QString kTitle = QStringLiteral("문자발송");

// The user chose not to send: nothing more is shown, and the window keeps the tidied text.
SendOutcome stopped(const QString &text)
{
    SendOutcome out;
    out.text = text;
    out.showConsentButton = recordsAdConsent(text);
    return out;
}

} // namespace

SenderCheck checkSenderNumber(const AppState &state, const SmsSession &session, const QString &number)
{
    const QString digits = senderDigits(number);
    if (digits.isEmpty())
        return {};
    const QString id = state.gsLoginId.isEmpty() ? session.accountId : state.gsLoginId;
    const Reply r = LoggedCall(kSource, QStringLiteral("bPutExcel"), [&] { return TelnoOk(state, id, digits); });
    // An error status or an answer that cannot be read is no verdict on the number: it counts as no answer.
    return {r.settled, r.ok, r.reason};
}

namespace {

// The press up to and with the run; the caller fills in the text the window keeps.
SendOutcome press(const AppState &state, SmsSession &session, const SendInput &in)
{
    try {
        if (senderDigits(session.senderNumber).isEmpty())
            return {};
        const bool aligo = session.sendingProvider() == QLatin1String("aligo");
        if (!aligo && session.link.ownSendingStopped)
            return boxOnly(QStringLiteral("Dastrel 문자서비스는 당분간 제공되지 않습니다.\r\n알리고 연동하여 전송해 주십시요."),
                          vbInformation, kTitle);

        // Aligo sends from its own registered numbers: the check is asked all the same, but does not stop it.
        const SenderCheck check = checkSenderNumber(state, session, session.senderNumber);
        if (!aligo && !check.answered)
            return boxOnly(QStringLiteral("발신번호 등록 여부를 확인하지 못했습니다.\r\n")
                               + web::failureText(networkFailureText(), check.reason),
                           vbExclamation, kTitle);
        if (!aligo && !check.registered) {
            if (!session.signedIn)
                return {};
            SendOutcome out = boxOnly(QStringLiteral("등록 되지 않은 발신자 번호 입니다.\r\n발신자번호 등록 신청 버튼을 눌러 신청 후\r\n"
                                                    "Dastrel에서 인증을 받은 다음 사용하실 수 있습니다"),
                                     vbOKOnly, QString(), SendFocus::RegisterButton);
            out.registerInsteadOfSender = true;
            return out;
        }

        if (in.reserved)
            if (const auto refusal = reservationRefusal(in.reservation, in.now))
                return boxOnly(refusal->message, vbOKOnly, QString(),
                              refusal->dateBox ? SendFocus::ReservationDate : SendFocus::ReservationTime);

        SendInput run = in;
        run.text = withoutTrailingBreaks(in.text);
        const auto ask = [&in](const QString &prompt, int style) {
            return in.ask ? in.ask(prompt, style) : DefaultAnswer(style);
        };
        if (const QStringList lost = charactersLost(run.text, in.lines);
            !lost.isEmpty() && ask(charactersLostQuestion(lost), vbYesNo | vbQuestion) != vbYes)
            return stopped(run.text);
        SendChoice choice = chooseSend(run.text, !in.pictureName.isEmpty(), QString::number(session.longPrice),
                                       QString::number(session.shortPrice));
        // The kind goes by the template; a name can carry a short text past its limit, where it would be cut.
        if (choice.kind == MessageKind::Short)
            if (const int over = countOverShortLimit(run.text, in.lines, in.now); over > 0) {
                const int answer = ask(overShortLimitQuestion(over, session.longPrice), vbYesNoCancel | vbQuestion);
                if (answer == vbCancel)
                    return stopped(run.text);
                if (answer == vbYes)
                    choice = longSend(QString::number(session.longPrice));
            }
        SendOutcome out = sendRun(state, session, choice.kind, int(choice.price), run);
        out.text = run.text;
        // Whatever the run did, also when it refused or failed.
        out.showConsentButton = recordsAdConsent(run.text);
        return out;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("XBtSend_Click"), e);
        return boxOnly(QString::number(e.number) + QStringLiteral(" : ") + e.description, vbInformation, state.gsTitle);
    }
}

} // namespace

SendOutcome sendCommand(const AppState &state, SmsSession &session, const SendInput &in)
{
    SendOutcome out = press(state, session, in);
    if (out.text.isNull())
        out.text = in.text;
    return out;
}

QString registrationNotice()
{
    return QStringLiteral("Dastrel 홈페이지에 접속됩니다. 홈페이지-문자/카톡메뉴에서 발신번호 등록 해주세요 !!!");
}

QString registrationPage(const AppState &state) { return shellsettings::load(state).homePage; }

} // namespace sms
