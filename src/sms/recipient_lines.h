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

struct Filled {
    QList<Line> lines;
    int dropped = 0;        // lines left out because their number came before
};

// The digits of a line's number column (bytes 12 to 31), what duplicates are compared by.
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
