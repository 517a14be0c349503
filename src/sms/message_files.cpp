/*
 * Stores the message window's texts and choices in small files. The saved list and the last
 * message are read through linesCreating, which supplies a default, and are written whole through
 * writeLines. Escaping, splitting and restoring work on plain text, apart from the file access, so
 * the read and write functions only join or split lines around them.
 */
#include "sms/message_files.h"

#include "common/app_state.h"
#include "common/byte_text.h"
#include "platform/option_file.h"
#include "sms/message_editing.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace smsfiles {
namespace {

const QString kSeparator = QStringLiteral("~,~");

QString computerName()
{
    const QString name = GetCompName();
    return name.isEmpty() ? QStringLiteral("aaa") : name;
}

QString listPath(const QString &folder) { return perComputerPath(folder, QStringLiteral("MessageList")); }
QString remPath(const QString &folder) { return perComputerPath(folder, QStringLiteral("MessageRem")); }
QString keepPath(const QString &folder) { return perComputerPath(folder, QStringLiteral("chknae")); }

// The file's lines; a missing file is first written with `defaults`.
QStringList linesCreating(const QString &path, const QStringList &defaults)
{
    OptionFile f(path);
    if (!f.exists()) {
        f.lines = defaults;
        try {
            f.save();
        } catch (const AppError &) {
            // A folder that cannot be written: the defaults still serve this opening.
        }
        return defaults;
    }
    // A file that exists but does not load also gives the defaults, and is not rewritten here.
    return f.load() ? f.lines : defaults;
}

void writeLines(const QString &path, const QStringList &lines)
{
    OptionFile f(path);
    f.lines = lines;
    f.save();
}

} // namespace

QString perComputerPath(const QString &programFolder, const QString &stem)
{
    return OptionFile::optionPath(programFolder, stem + computerName() + QStringLiteral(".sms"));
}

QString sendNumberPath(const QString &programFolder)
{
    return OptionFile::optionPath(programFolder, QStringLiteral("sendno.brv"));
}

// "a~,~b" becomes "a~,^~b", and "a~," becomes "a~,^", since "a~," with its separator would be
// split too early. A "^" already there gains one more, which unescapeEntry takes away again. The
// lookahead does not consume the "~", so both places in "~,~,~" are escaped.
QString escapeEntry(const QString &entry)
{
    // "~," that a "~" (or the entry's end, where the next separator's "~" follows) would turn into a separator.
    static const QRegularExpression risky(QStringLiteral("~,(\\^*)(?=~|$)"));
    QString out = entry;
    return out.replace(risky, QStringLiteral("~,\\1^"));
}

QString unescapeEntry(const QString &entry)
{
    static const QRegularExpression escaped(QStringLiteral("~,\\^(\\^*)(?=~|$)"));
    QString out = entry;
    return out.replace(escaped, QStringLiteral("~,\\1"));
}

QStringList parseSavedMessages(const QString &text)
{
    QStringList entries;
    qsizetype start = 0;
    while (entries.size() < kMaxSavedMessages) {
        const qsizetype at = text.indexOf(kSeparator, start);
        if (at < 0)
            break;
        // Cut first, then unescaped: the other order would bring back separators inside entries
        // and split them.
        entries << unescapeEntry(text.mid(start, at - start));
        start = at + kSeparator.size();
    }
    return entries;
}

QString savedMessagesText(const QString &current, const QStringList &entries)
{
    // The current message goes first even when empty, as an empty entry. Only it is trimmed here,
    // so "hi" and a listed "hi " both stay.
    QStringList written{current.trimmed()};
    for (const QString &entry : entries) {
        if (written.size() >= kMaxSavedMessages)
            break;
        if (!written.contains(entry))
            written << entry;
    }
    QString text;
    for (const QString &entry : written)
        text += escapeEntry(entry) + kSeparator;
    return text;
}

QStringList readSavedMessages(const QString &programFolder)
{
    const QStringList lines = linesCreating(listPath(programFolder), {QString()});
    QString text;
    // Each line gets its break back, so entries of several lines come whole; the extra break after
    // the last line falls behind the last separator, where parseSavedMessages ignores it.
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return parseSavedMessages(text);
}

void writeSavedMessages(const QString &programFolder, const QString &current, const QStringList &entries)
{
    writeLines(listPath(programFolder), savedMessagesText(current, entries).split(QLatin1Char('\n')));
}

QString restoredMessage(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        // Text stays empty until the first line with content, which drops leading empty lines but
        // keeps inner ones: "", "a", "", "b" gives "a\n\nb".
        if (text.isEmpty())
            text = line;
        else
            text += QLatin1Char('\n') + line;
    }
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Counted in characters, not bytes, once the trailing breaks are gone: "1234" and a break give
    // nothing.
    if (text.size() < 5)
        return QString();
    return smsedit::cutToLongLimit(text);
}

QString readLastMessage(const QString &programFolder)
{
    return restoredMessage(linesCreating(remPath(programFolder), {QString()}));
}

void writeLastMessage(const QString &programFolder, const QString &message, bool keep)
{
    // Without keep the file is still overwritten, so an earlier message does not come back at the
    // next reading.
    const QString text = keep ? LeftH(message, kMaxMessageBytes).trimmed() : QString();
    writeLines(remPath(programFolder), text.split(QLatin1Char('\n')));
}

bool readKeepContent(const QString &programFolder)
{
    OptionFile f = OptionFile::open(keepPath(programFolder), {OptionValue::num(1)});
    return f.numberAt(0) != 0;
}

void writeKeepContent(const QString &programFolder, bool keep)
{
    OptionFile f(keepPath(programFolder), {OptionValue::num(1)});
    f.setNumber(0, keep ? 1 : 0);
    f.save();
}

QString readSenderNumber(const QString &programFolder)
{
    // Loaded directly, not through linesCreating, so reading does not change what
    // senderNumberFileExists reports.
    OptionFile f(sendNumberPath(programFolder));
    return f.load() ? f.lineAt(0, QString()) : QString();
}

bool senderNumberFileExists(const QString &programFolder) { return OptionFile(sendNumberPath(programFolder)).exists(); }

void writeSenderNumber(const QString &programFolder, const QString &number)
{
    writeLines(sendNumberPath(programFolder), {number});
}

} // namespace smsfiles
