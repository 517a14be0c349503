#pragma once
// A send run: the composed text and the ticked recipient lines of the message window turned into one send request
// to the online service, and what came of it. The window hands in its values and shows the outcome; the run
// changes only the session (the balance of the provider that sent).
#include "common/web_client.h"
#include "sms/send_text.h"
#include "sms/sms_session.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct AppState;

namespace sms {

// One line of the recipient list as the window holds it.
struct SendLine {
    QString text;             // the 11-byte name column ("추가" for a line added by hand), then the number
    bool ticked = false;
    qint64 memberKey = 0;     // the member the line came from; 0 for a line added by hand
};

// What the window hands a run (and the send command).
struct SendInput {
    QList<SendLine> lines;
    QString text;             // the message box
    bool reserved = false;    // the reservation tick
    QDateTime reservation;    // the date box's date and the time box's time
    QString pictureName;      // the uploaded picture's server-side name; empty without a picture
    QDateTime now;
    // Texts for a busy window while a large send is prepared and sent (one request all the same); may be empty.
    std::function<void(const QString &)> progress;
    // The wait window's watch over the send request (its 취소, and the longest silence).
    web::Watch watch;
    // The questions before a send (a MsgBox: prompt and style to the button pressed); unset, each gets the answer
    // a box gets when nobody is there to click.
    std::function<int(const QString &prompt, int style)> ask;
};

// The box the window puts the focus on after a refusal.
enum class SendFocus { None, MessageBox, ReservationDate, ReservationTime, RegisterButton };

struct SendOutcome {
    bool requested = false;   // a send request was made
    bool accepted = false;    // the service accepted it
    // The one box to show afterwards (none when `message` is empty); an empty title is the program's.
    QString message;
    QString title;
    int style = 0;            // MsgStyle flags
    SendFocus focus = SendFocus::None;
    int messageCount = 0;     // messages in the request
    int sentCount = 0;        // messages the service counted as sent
    qint64 balance = 0;       // after an accepted send: the balance left with the provider that sent
    QList<int> ticksToClear;  // lines whose ticks go: every ticked line, and only once the service accepted

    // The send command's own results.
    QString text;             // the message text the window keeps: without its trailing line breaks once the
                              // press reached the run, else as it was
    bool registerInsteadOfSender = false;   // the registration button takes the sender box's place
    bool showConsentButton = false;         // the text records consent to advertising
};

// An outcome that only shows a box: nothing was asked of the service.
SendOutcome boxOnly(const QString &message, int style, const QString &title = QString(),
                    SendFocus focus = SendFocus::None);

// The sender number as the service takes it: its digits only, so a number of blanks and punctuation is none.
QString senderDigits(const QString &number);

// The messages array of a send body and what it holds.
struct MessageBatch {
    QString json;             // [{...},{...}]
    int count = 0;            // messages in it
    QList<int> ticked;        // the ticked lines, sendable or not
    QList<smsrecipients::Unsent> unsent;   // the ticked lines whose number is not sent to, in list order
};

// The messages of a run: one per ticked line with a mobile number (smsrecipients::mobileNumber), in list order,
// the merge fields filled, the text cut to the kind's limit; a long message carries its subject and the picture.
// The other ticked lines are kept with their fault, for the closing message to name.
MessageBatch messageBatch(const SendInput &in, MessageKind kind);

// The ticked recipients with a number to send to whose merged text passes the short limit of 90 bytes: a short
// send cuts their texts.
int countOverShortLimit(const QString &text, const QList<SendLine> &lines, const QDateTime &now);
// The question when some would be cut: Yes sends the whole run as long messages at `longPrice` (one kind and one
// price a send), No sends short messages cut at 90 bytes, Cancel sends nothing.
QString overShortLimitQuestion(int over, qint64 longPrice);

// The characters of the text and of the ticked recipients' names that the code page lacks, once each: the
// service speaks code page 949 and they arrive as "?".
QStringList charactersLost(const QString &text, const QList<SendLine> &lines);
// The question that names them: Yes sends all the same, No sends nothing.
QString charactersLostQuestion(const QStringList &characters);

// A run of the kind at the price per message. Refuses without a request when the session is not signed in, when a
// short message has no text, or when no ticked line has a number to send to.
SendOutcome sendRun(const AppState &state, SmsSession &session, MessageKind kind, int price, const SendInput &in);

} // namespace sms
