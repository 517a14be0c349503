#pragma once
// The message window's files under 옵션 of the program folder, per computer (<stem><computer>.sms) or for all
// computers (sendno.brv): the saved messages, the last message, the keep-content choice and the sender number.
// Each reader creates its file with the default when it is missing.
//
// The saved messages are one run of text, every entry followed by "~,~". An entry that holds the separator itself
// is written with it escaped ("~," before "~" or the entry's end gets one more "^"), so it comes back whole;
// files written before hold no such entry and read as they always did.
#include <QString>
#include <QStringList>

namespace smsfiles {

// At most this many saved messages are read and written, so a save never drops entries a load gave.
inline constexpr int kMaxSavedMessages = 201;
// A message box holds at most this many bytes of code page 949 (a long message).
inline constexpr int kMaxMessageBytes = 2000;

// 옵션/<stem><computer>.sms under the program folder ("aaa" stands for an empty computer name).
QString perComputerPath(const QString &programFolder, const QString &stem);
QString sendNumberPath(const QString &programFolder);

// The entries of a saved-message text (line breaks as "\n"); what follows the last separator is no entry.
QStringList parseSavedMessages(const QString &text);
// The text written: the current message (trimmed) first, then the entries in their order, each entry once
// (whole entries compared), at most kMaxSavedMessages.
QString savedMessagesText(const QString &current, const QStringList &entries);
QString escapeEntry(const QString &entry);
QString unescapeEntry(const QString &entry);

QStringList readSavedMessages(const QString &programFolder);
// Throws AppError when the file cannot be written.
void writeSavedMessages(const QString &programFolder, const QString &current, const QStringList &entries);

// The message box's text from the last-message file's lines: empty lines at the start and line breaks at the end
// dropped; fewer than 5 characters give the empty text; longer than kMaxMessageBytes bytes is cut (one byte less
// when the last byte would start a two-byte character).
QString restoredMessage(const QStringList &lines);
QString readLastMessage(const QString &programFolder);
// With keep, the message cut to kMaxMessageBytes bytes and trimmed; without, one empty line. Throws AppError.
void writeLastMessage(const QString &programFolder, const QString &message, bool keep);

// chknae: 1 keep the message and the saved list at close, 0 not; a new file holds 1.
bool readKeepContent(const QString &programFolder);
void writeKeepContent(const QString &programFolder, bool keep);

// sendno.brv: its first line ("" when the file is missing; nothing is created).
QString readSenderNumber(const QString &programFolder);
bool senderNumberFileExists(const QString &programFolder);
void writeSenderNumber(const QString &programFolder, const QString &number);

} // namespace smsfiles
