/*
 * Works out which file or web address a help or homepage command should open, without opening it.
 * loadManualSetting supplies names to manualTarget, which prefers a local file and falls back to
 * an online address. Web addresses from either command must pass signin::isOpenableLink before
 * they are returned, and an empty optional tells the caller there is nothing to open.
 */
#include "roster/top_commands.h"

#include "platform/paths.h"
#include "platform/vb.h"
#include "shell/sign_in_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace roster {

ManualSetting loadManualSetting(const QString &settingsFolder)
{
    ManualSetting m;
    QFile f(paths::withSlash(settingsFolder) + QStringLiteral("manual.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    const QStringList lines = vb::readLines(f.readAll());
    if (!lines.value(0).trimmed().isEmpty())
        m.fileName = lines.value(0).trimmed();
    // value() yields an empty string for a line that does not exist, so a short file or a blank
    // line keeps the default for that entry.
    if (!lines.value(1).trimmed().isEmpty())
        m.onlinePath = lines.value(1).trimmed();
    return m;
}

std::optional<QUrl> manualTarget(const QString &programFolder, const QString &serviceBase, const ManualSetting &m)
{
    // The file name may not climb out of the help folder.
    const QString name = QFileInfo(m.fileName).fileName();
    // An empty name would leave just the folder path, so it goes straight to the online address.
    if (!name.isEmpty()) {
        const QString local = paths::withSlash(programFolder) + QStringLiteral("도움말/") + name;
        if (QFileInfo(local).isFile())
            return QUrl::fromLocalFile(local);
    }
    QString online = m.onlinePath;
    if (!online.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !online.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        QString base = serviceBase;
        // All trailing slashes go, and one is put between the parts if the path has none: a base
        // ending in "//" and the path "a/b" give base/a/b.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        online = base + (online.startsWith(QLatin1Char('/')) ? online : QLatin1Char('/') + online);
    }
    // The check gets the percent-encoded form, since the path may hold Korean letters, as the
    // default one does.
    if (!signin::isOpenableLink(QString::fromUtf8(QUrl(online).toEncoded())))
        return std::nullopt;
    return QUrl(online);
}

std::optional<QUrl> homepageUrl(const QString &boxText)
{
    if (boxText.isEmpty())
        return std::nullopt;
    const bool hasScheme = boxText.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || boxText.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // A text with a scheme of its own ("file:", "javascript:") is not a homepage; "host:port" is.
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    if (!hasScheme && otherScheme.match(boxText).hasMatch())
        return std::nullopt;
    const QString address = hasScheme ? boxText : QStringLiteral("http://") + boxText;
    if (!signin::isOpenableLink(address))
        return std::nullopt;
    // Strict parsing keeps QUrl from repairing a malformed address into one that differs from the
    // text just checked.
    return QUrl(address, QUrl::StrictMode);
}

QString infoFilePath(const QString &programFolder)
{
    return paths::withSlash(programFolder) + QStringLiteral("info.txt");
}

} // namespace roster
