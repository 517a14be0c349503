#pragma once
// What the send button decides before a run: the kind of message and its price, whether a reservation lies in
// the past, the text without its trailing line breaks, and whether the text records consent to advertising.
#include "sms/send_text.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace sms {

struct SendChoice {
    MessageKind kind = MessageKind::Short;
    qint64 price = 0;          // won a message
    bool picture = false;
};
// A picture goes as a long message at 130 won; a text over 90 bytes as a long message at the long price; anything
// else as a short message at the short price. A price is the leading number of its text, rounded.
SendChoice chooseSend(const QString &text, bool pictureAttached, const QString &longPrice, const QString &shortPrice);
// A long send at the long price (the whole run, when names would carry short texts past their limit).
SendChoice longSend(const QString &longPrice);

// Why a reservation cannot be sent, and which box to correct.
struct ReservationRefusal {
    QString message;
    bool dateBox = false;      // the date box; else the time box
};
// A reservation before `now`: a day before today, or today at a time before now to the minute (the current minute
// is still accepted).
std::optional<ReservationRefusal> reservationRefusal(const QDateTime &at, const QDateTime &now);

// The text without the line breaks it ends in: up to two CR LF pairs, then a last CR, then a last LF.
QString withoutTrailingBreaks(QString text);

// Whether the text says the recipients agree to advertising (the phrases as written).
bool recordsAdConsent(const QString &text);

} // namespace sms
