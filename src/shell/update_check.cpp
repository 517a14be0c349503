/*
 * Compares the installed version stamp with the published one, and starts the external updater on
 * request. Network access goes through the Fetch passed in, so the logic here does not depend on
 * how a request is made. A check that cannot be completed counts as not up to date, which keeps
 * the update on offer. The message texts of the update command are built here as well.
 */
#include "shell/update_check.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/json_text.h"
#include "shell/shell_settings.h"
#include "shell/text_lines.h"

#include <QFileInfo>
#include <QProcess>

namespace update {
namespace {
const QString kSource = QStringLiteral("update_check.cpp");
// Has to stay in lower case, since serverFolder lowers the start of each line before comparing.
const QString kKey = QStringLiteral("serverfilepath=");
} // namespace

QString serverFolder(const QStringList &configLines)
{
    for (const QString &raw : configLines) {
        const QString line = raw.trimmed();
        if (line.left(kKey.size()).toLower() != kKey)
            continue;
        // Cut from the original line, not the lowered one, so the folder keeps its upper and lower
        // case. "ServerFilePath= Abc" gives "Abc/".
        QString folder = line.mid(kKey.size()).trimmed();
        // An empty value stays empty instead of becoming "/", so callers can test it with
        // isEmpty().
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The first matching line decides, even when its value is empty; later ones are not looked
        // at.
        return folder;
    }
    return {};
}

bool AutoUpdLatest(const AppState &state, const Fetch &fetch)
{
    try {
        const QString verPath = state.gsAppPath + QStringLiteral("ver.txt");
        const QString configPath = state.gsAppPath + QStringLiteral("config.ini");
        if (!QFileInfo::exists(verPath) || !QFileInfo::exists(configPath))
            return false;
        const auto ver = shelltext::readLines(verPath);
        const auto config = shelltext::readLines(configPath);
        // The files exist but cannot be read: the throw goes to the catch below, so this case is
        // logged, while a missing file returns false silently.
        if (!ver || !config)
            throw AppError(AppError::PermissionDenied, QStringLiteral("업데이트 설정 화일을 읽을 수 없습니다."));
        const QString installed = ver->isEmpty() ? QString() : ver->first().trimmed();
        if (installed.isEmpty())
            return false;
        const QString folder = serverFolder(*config);
        if (folder.isEmpty())
            return false;
        // Requested last, once the local files have given both a stamp and a folder.
        QString published = fetch(folder + QStringLiteral("ver_server.txt"));
        published.remove(QLatin1Char('\r'));
        published.remove(QLatin1Char('\n'));
        published = published.trimmed();
        // An empty answer is what Fetch gives for a failed request, so it must not count as a
        // match.
        return !published.isEmpty() && installed == published;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("AutoUpdLatest"), e);
        return false;
    }
}

QString stampFor(const QDate &day) { return day.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(".001"); }

void ensureStampFile(const AppState &state, const QDate &today)
{
    const QString path = state.gsAppPath + QStringLiteral("ver.txt");
    if (!QFileInfo::exists(path))
        shelltext::writeLines(path, {stampFor(today)});
}

QString GetVersion(const AppState &state, const QString &id, const Fetch &fetch)
{
    // The id is encoded because it goes into the query string.
    return fetch(state.serviceBase + QStringLiteral("/api/auth/version?id=") + UrlEncU8(id)).trimmed();
}

Launch startUpdater(const AppState &state, const ShellSettings &settings)
{
    const QString program = shellsettings::updaterPath(state, settings);
    const QFileInfo info(program);
    // Tested before the launch to tell a missing updater (Missing) from one that would not start
    // (Failed).
    if (!info.isFile() || !info.isExecutable())
        return Launch::Missing;
    // Detached, so the updater goes on running after this program ends; it gets no arguments and
    // the program folder as working directory.
    return QProcess::startDetached(program, {}, state.gsAppPath) ? Launch::Started : Launch::Failed;
}

QString confirmText()
{
    return QStringLiteral("자동 업데이트를 실행 하시겠습니까?\n인터넷이 연결되어있어야 합니다");
}

QString missingText(const QString &program)
{
    return QStringLiteral("업데이트 프로그램을 찾을 수 없습니다.\n") + program
        + QStringLiteral("\n\n프로그램은 계속 실행됩니다.");
}

} // namespace update
