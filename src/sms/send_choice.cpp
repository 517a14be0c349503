/*
 * Turns the text, picture, prices and reservation time of a send into plain answers before
 * anything goes out. Each answer depends only on the arguments: nothing here sends, asks the user
 * or touches a session, so the caller acts on the returned values in its own order.
 */
#include "sms/send_choice.h"

#include "common/byte_text.h"
#include "platform/vb.h"
#include "sms/sms_session.h"

namespace sms {

namespace {
qint64 priceOf(const QString &text) { return vb::CLng(vb::Val(text)); }
} // namespace

SendChoice chooseSend(const QString &text, bool pictureAttached, const QString &longPrice, const QString &shortPrice)
{
    // Tested before the length, so a picture with a short text still goes as a long message.
    if (pictureAttached)
        return {MessageKind::Long, kPicturePrice, true};
    if (LenH(text) > byteLimit(MessageKind::Short))
        return longSend(longPrice);
    return {MessageKind::Short, priceOf(shortPrice), false};
}

SendChoice longSend(const QString &longPrice) { return {MessageKind::Long, priceOf(longPrice), false}; }

std::optional<ReservationRefusal> reservationRefusal(const QDateTime &at, const QDateTime &now)
{
    if (at.date() < now.date())
        return ReservationRefusal{QStringLiteral("예약날짜가 현재일 이전입니다. 날짜를 확인해 주세요."), true};
    // Seconds are dropped: at 14:30:50 a reservation for 14:30:00 compares 870 with 870 and is
    // accepted.
    const auto minuteOf = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    if (at.date() == now.date() && minuteOf(at.time()) < minuteOf(now.time()))
        return ReservationRefusal{QStringLiteral("예약시간이 현재시간 이전입니다.시간을 확인해 주세요"), false};
    return std::nullopt;
}

QString withoutTrailingBreaks(QString text)
{
    for (int i = 0; i < 2 && text.endsWith(QStringLiteral("\r\n")); ++i)
        text.chop(2);
    // CR is tested before LF, so an ending of LF CR loses both.
    if (text.endsWith(u'\r'))
        text.chop(1);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

bool recordsAdConsent(const QString &text)
{
    static const QStringList phrases = {QStringLiteral("광고수신에 동의함"), QStringLiteral("광고 수신에 동의함"),
                                        QStringLiteral("광고수신에동의함"), QStringLiteral("광고 수신에동의함")};
    for (const QString &p : phrases)
        if (text.contains(p))
            return true;
    return false;
}

} // namespace sms
