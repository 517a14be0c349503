/*
 * Builds the JSON array of messages for the ticked recipients, sends it in a single request and
 * turns the reply into a SendOutcome. sendRun is the path through it: it refuses early where
 * nothing can be sent, calls messageBatch, asks the watch once more, then calls SmsSend and copies
 * the result. countOverShortLimit and charactersLost serve the questions asked before a run and
 * pick their recipients as messageBatch does, through forEachSendable. The session is handed on
 * for change only after an accepted send, to takeRemainingBalance.
 */
#include "sms/send_run.h"

#include "common/app_state.h"
#include "common/byte_text.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "platform/codec.h"
#include "platform/error_log.h"
#include "sms/messaging_client.h"
#include "sms/provider_choice.h"

#include <QStringList>

namespace sms {

namespace {

const QString kSource = QStringLiteral("frmSmsAPI");
constexpr int kProgressEvery = 500;   // lines between two progress texts while the messages are built

void tell(const SendInput &in, const QString &text)
{
    // An empty std::function throws when called, and the input may leave progress unset.
    if (in.progress)
        in.progress(text);
}

SendOutcome refusal(const QString &message, SendFocus focus = SendFocus::None)
{
    return boxOnly(message, vbOKOnly, QString(), focus);
}

// Looks at the ticks alone, so a run whose ticked lines all have unusable numbers passes here;
// messageBatch then finds them and the refusal names them.
bool anyTicked(const QList<SendLine> &lines)
{
    for (const SendLine &l : lines)
        if (l.ticked)
            return true;
    return false;
}

// The ticked lines with a number to send to, in list order.
template <typename Each>
void forEachSendable(const QList<SendLine> &lines, const Each &each)
{
    // The counts, the lost characters and the batch all take their recipients from this walk, so a
    // question cannot speak of someone the run leaves out.
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).ticked)
            continue;
        const Recipient to = recipientOf(lines.at(i).text);
        if (to.sendable())
            each(to);
    }
}

// A closing message with the ticked lines that were not sent named after it.
QString withUnsent(const QString &message, const QList<smsrecipients::Unsent> &unsent)
{
    return unsent.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + smsrecipients::unsentText(unsent);
}

} // namespace

int countOverShortLimit(const QString &text, const QList<SendLine> &lines, const QDateTime &now)
{
    const MergeText merge(preparedText(text, now));
    const int limit = byteLimit(MessageKind::Short);
    int over = 0;
    forEachSendable(lines, [&](const Recipient &to) {
        // merged gives the text before the cut; textFor's result would already be down to 90 bytes
        // and never count. Exactly 90 bytes fits, 91 is over.
        if (LenH(merge.merged(to)) > limit)
            ++over;
    });
    return over;
}

QString overShortLimitQuestion(int over, qint64 longPrice)
{
    return QStringLiteral("이름을 넣으면 %1명의 문자가 단문 한도 90byte를 넘습니다.\r\n"
                          "단문으로 보내면 그 문자는 90byte에서 잘려 끝부분이 도착하지 않습니다.\r\n\r\n"
                          "예: 모두 장문(LMS, 건당 %2원)으로 보내기\r\n"
                          "아니오: 잘린 채 단문으로 보내기\r\n"
                          "취소: 보내지 않기")
        .arg(over)
        .arg(longPrice);
}

QStringList charactersLost(const QString &text, const QList<SendLine> &lines)
{
    QString all = text;
    // Names count even when the text has no name marker, because labelOf puts them into the
    // messages too.
    forEachSendable(lines, [&all](const Recipient &to) { all += to.name; });
    return codec::outsideCodePage(all);
}

QString charactersLostQuestion(const QStringList &characters)
{
    return QStringLiteral("다음 글자는 문자 서비스가 받지 못해 \"?\"로 바뀌어 도착합니다:\r\n%1\r\n\r\n"
                          "그대로 보내시겠습니까?")
        .arg(characters.join(QLatin1Char(' ')));
}

SendOutcome boxOnly(const QString &message, int style, const QString &title, SendFocus focus)
{
    SendOutcome out;
    out.message = message;
    out.style = style;
    out.title = title;
    out.focus = focus;
    return out;
}

QString senderDigits(const QString &number) { return Su(number).remove(QLatin1Char('-')); }

MessageBatch messageBatch(const SendInput &in, MessageKind kind)
{
    // One MergeText serves the whole run: the text is prepared at in.now and split once, so the
    // recipients share the same {시간} however long the build takes.
    const MergeText merge(preparedText(in.text, in.now));
    const QString sendTime = in.reserved ? reservationText(in.reservation) : QString();
    const QString picture = kind == MessageKind::Long ? in.pictureName : QString();
    const int type = messageType(kind);
    MessageBatch batch;
    // The objects go straight into the array text (JsonMessages' form): thousands of long messages make megabytes.
    batch.json = QStringLiteral("[");
    for (int i = 0; i < in.lines.size(); ++i) {
        if (!in.lines.at(i).ticked)
            continue;
        // Noted before the number is judged, so the ticks of unsendable lines go too once the send
        // is accepted. With 5 ticked lines of which 2 have bad numbers, ticked holds 5, unsent 2,
        // and count ends at 3.
        batch.ticked << i;
        const Recipient to = recipientOf(in.lines.at(i).text);
        if (!to.sendable())
            batch.unsent << smsrecipients::Unsent{to.name, to.field, smsrecipients::faultText({to.number, to.fault})};
    }
    forEachSendable(in.lines, [&](const Recipient &to) {
        const QString text = merge.textFor(to, kind);
        if (batch.count > 0)
            batch.json += QLatin1Char(',');
        batch.json += JsonMsg(to.number, text, labelOf(to, in.reserved),
                              kind == MessageKind::Long ? subjectOf(text) : QString(), type, picture, sendTime);
        if (++batch.count % kProgressEvery == 0)
            tell(in, QStringLiteral("보낼 메시지를 만들고 있습니다... (%1명)").arg(batch.count));
    });
    batch.json += QLatin1Char(']');
    return batch;
}

SendOutcome sendRun(const AppState &state, SmsSession &session, MessageKind kind, int price, const SendInput &in)
{
    // Set outside the try block so that the catch can log which kind of run failed.
    const QString procedure = kind == MessageKind::Short ? QStringLiteral("psSMS") : QStringLiteral("psLMS");
    try {
        if (!session.signedIn)
            return refusal(QStringLiteral("로그인 후 사용하실 수 있습니다"));
        if (kind == MessageKind::Short && in.text.trimmed().isEmpty())
            return refusal(QStringLiteral("메시지를 입력해 주세요."), SendFocus::MessageBox);
        if (!anyTicked(in.lines))
            return refusal(QStringLiteral("선택된 인원이 없습니다. 좌측 체크박스에 체크해 주세요"));

        const MessageBatch batch = messageBatch(in, kind);
        // Nothing was sent, so the user's selection stays as it was.
        if (batch.count == 0)
            return refusal(withUnsent(QStringLiteral("선택된 인원이 없습니다."), batch.unsent));

        tell(in, QStringLiteral("%1건을 보내고 있습니다. 잠시 기다려 주세요.").arg(batch.count));
        // A 취소 pressed while the messages were being made comes before any request: nothing was sent.
        if (in.watch.going && !in.watch.going())
            return refusal(QStringLiteral("발송을 취소했습니다. 보낸 문자는 없습니다."));
        // Read once for both the request and the balance, so the remaining balance is booked to
        // the provider that was asked, even if the choice changes meanwhile.
        const QString provider = session.sendingProvider();
        const CountReply reply = SmsSend(state, session.accountId, session.password, senderDigits(session.senderNumber),
                                         price, batch.json, provider, in.watch);
        SendOutcome out;
        // Set before the reply is judged: a refused send still reports that a request went out and
        // how many messages it held, while ticksToClear stays empty and the user's selection
        // remains.
        out.requested = true;
        out.messageCount = batch.count;
        if (!reply.ok) {
            out.message = reply.failure;
            out.title = QStringLiteral("문자발송");
            out.style = vbExclamation;
            return out;
        }
        out.accepted = true;
        out.sentCount = reply.sentCount;
        out.ticksToClear = batch.ticked;
        out.balance = takeRemainingBalance(state, session, provider, reply.remainingBalance);
        out.message = withUnsent(QStringLiteral("발송이 완료되었습니다.\r\n발송건수 : ") + QString::number(reply.sentCount),
                                 batch.unsent);
        out.style = vbOKOnly;
        return out;
    } catch (const AppError &e) {
        LogError(kSource, procedure, e);
        return boxOnly(e.description, vbInformation, state.gsTitle);
    }
}

} // namespace sms
