/*
 * Passes whole lines between the callers and OptionFile, and builds the key and value reading on
 * top of readLines.
 */
#include "shell/text_lines.h"

#include "platform/option_file.h"

namespace shelltext {

std::optional<QStringList> readLines(const QString &path)
{
    OptionFile f(path);
    if (!f.load())
        return std::nullopt;
    return f.lines;
}

QList<QPair<QString, QString>> readSettings(const QString &path)
{
    QList<QPair<QString, QString>> out;
    const auto lines = readLines(path);
    if (!lines)
        return out;
    for (const QString &raw : *lines) {
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines that start with it. " Name = a=b " yields "name" and
        // "a=b", since the first "=" divides. Repeated keys stay in file order.
        if (eq <= 0)
            continue;
        const QString value = raw.mid(eq + 1).trimmed();
        if (!value.isEmpty())
            out.append({raw.left(eq).trimmed().toLower(), value});
    }
    return out;
}

safefile::Result writeLines(const QString &path, const QStringList &lines)
{
    OptionFile f(path);
    f.lines = lines;
    return f.write();
}

} // namespace shelltext
