/*
 * Keeps the user settings as a plain text file in which a value's position is its line number.
 * Loading fills AppState::gsUser and may rewrite the file; saving does not touch gsUser, so the
 * caller updates it.
 */
#include "shell/user_settings.h"

#include "common/app_state.h"
#include "shell/text_lines.h"

#include <QFileInfo>

namespace usersettings {
namespace {
constexpr int kStartPassword = 5;

QStringList toLines(Values values)
{
    values[kStartPassword].clear();
    QStringList lines;
    for (const QString &v : values)
        lines << v;
    return lines;
}
} // namespace

QString filePath(const AppState &state) { return state.gsWinDir + QStringLiteral("brvuse60.txt"); }

Values defaults()
{
    Values v;
    v[6] = QStringLiteral("0");
    v[7] = QStringLiteral("0");
    return v;
}

void LoadUserSettings(AppState &state)
{
    const QString path = filePath(state);
    if (!QFileInfo::exists(path)) {
        shelltext::writeLines(path, toLines(defaults()));
        state.gsUser = defaults();
    }
    const auto lines = shelltext::readLines(path);
    // An unreadable file leaves gsUser as it stands.
    if (!lines)
        return;
    for (int i = 0; i < int(state.gsUser.size()) && i < lines->size(); ++i)
        state.gsUser[i] = lines->at(i);
    if (!state.gsUser[kStartPassword].isEmpty()) {
        // An older file kept the start password in clear; nothing reads it, so it goes.
        state.gsUser[kStartPassword].clear();
        Values kept = state.gsUser;
        QStringList rewritten = toLines(kept);
        for (qsizetype i = rewritten.size(); i < lines->size(); ++i)
            rewritten << lines->at(i);
        shelltext::writeLines(path, rewritten);
    }
}

safefile::Result SaveUserSettings(const AppState &state, const Values &values)
{
    return shelltext::writeLines(filePath(state), toLines(values));
}

bool refusesStart(const AppState &state) { return state.gsUser[6] == QLatin1String("1"); }

} // namespace usersettings
