/*
 * Turns the manual and home-page commands into one URL for the desktop to open, or into nothing.
 * Web addresses must pass webAddress() before they are returned; a manual found on disk skips that
 * test, because a file URL would fail it.
 */
#include "screen/screen_commands.h"

#include "common/web_client.h"

#include <QFileInfo>

namespace screen {

namespace {
bool webAddress(const QUrl &u)
{
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !u.host().isEmpty();
}
} // namespace

QString onlineManualAddress(const QString &serviceBase)
{
    return web::serviceAddress(serviceBase, QStringLiteral("/Member/") + kManualFile);
}

std::optional<QUrl> manualTarget(const QString &programFolder, const QString &serviceBase)
{
    // The folder is joined without a separator, so programFolder must end in a slash: "C:/App/"
    // gives "C:/App/도움말/manual.ppt".
    const QString local = programFolder + QStringLiteral("도움말/") + kManualFile;
    if (QFileInfo(local).isFile())
        return QUrl::fromLocalFile(local);
    const QUrl online(onlineManualAddress(serviceBase));
    return webAddress(online) ? std::optional<QUrl>(online) : std::nullopt;
}

std::optional<QUrl> homePageTarget(const QString &homePage)
{
    if (homePage.isEmpty())
        return std::nullopt;
    // An address typed with its scheme is taken as it is, not given a second "http://".
    const bool hasScheme = homePage.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || homePage.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    // Strict parsing leaves a malformed address invalid where Qt would otherwise try to repair it,
    // and the test below then returns nothing.
    const QUrl u(hasScheme ? homePage : QStringLiteral("http://") + homePage, QUrl::StrictMode);
    return webAddress(u) ? std::optional<QUrl>(u) : std::nullopt;
}

} // namespace screen
