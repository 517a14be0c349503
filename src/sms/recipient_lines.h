#pragma once
// The recipient list of the message window as plain lines: the main screen's members (each with its member key)
// and the numbers added by hand ("추가" and the typed text). A number is in the list once: the same digits on a
// later line are dropped, as the list promises.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace smsrecipients {

struct Line {
    QString text;
    qint64 memberKey = 0;   // 0: a line added by hand, which shows no member
};

// Why a number field is not sent to. A number is sent only when the whole field, less blanks, hyphens and dots
// (a leading +82 read as 0), is 10 or 11 digits starting 01: the digits alone of "010-1234-000O" or of a number
// with an extension belong to somebody else.
enum class NumberFault { None, Empty, NotDigits, NotMobile, Length };

struct MobileNumber {
    QString digits;         // the field's digits (after +82 became 0), whatever the fault
    NumberFault fault = NumberFault::Empty;
    bool ok() const { return fault == NumberFault::None; }
};
MobileNumber mobileNumber(const QString &field);
// A line's number field: everything after the 11-byte name column.
QString numberField(const QString &line);
// The fault as the closing message names it: "숫자 아닌 글자", "9자리", ...; empty for a good number.
QString faultText(const MobileNumber &number);

// A ticked line that was not sent to, and why.
struct Unsent {
    QString name;           // the name column ("추가" for a line added by hand)
    QString field;          // the number as the line holds it
    QString reason;
};
// The closing message's part that names the lines not sent: "번호 오류 5건:" and one line each, up to `shown`
// of them, then "외 N건"; empty when every line was sent.
QString unsentText(const QList<Unsent> &unsent, int shown = 20);

struct Filled {
    QList<Line> lines;
    int dropped = 0;        // lines left out because their number came before
};

// What duplicates are compared by: a good number's digits; any other field as written, so a wrong number never
// stands for (and drops) a good one with the same digits.
QString numberOf(const QString &line);
// The lines in their order without the repeats of a number (the first line kept); keys go with their lines
// (missing keys count as 0).
Filled withoutDuplicates(const QStringList &lines, const QList<qint64> &keys);
QString droppedText(int dropped);

// A typed number that cannot be added: its message. Empty text, then a number that neither begins with 01 and
// has 10 digits or more nor has 0 as its first and third digit, then a number already in the list.
std::optional<QString> handNumberRefusal(const QString &typed, const QStringList &lines);
// The line of a number added by hand: "추가" and seven blanks, then the text as typed.
QString handLine(const QString &typed);

// The window caption with the number of ticked lines.
QString countCaption(int ticked);

} // namespace smsrecipients
