/*
 * Fills the folder fields first, because the service address and the rules are then read from the
 * settings folder just stored.
 */
#include "common/app_state.h"

#include "platform/error_log.h"
#include "platform/codec.h"
#include "platform/paths.h"

#include <QFile>

namespace {
QString readServiceBase(const QString &settingsFolder, const QString &fallback)
{
    QFile f(settingsFolder + QStringLiteral("service.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return fallback;
    const QString first = codec::fromAnsi(f.readLine()).trimmed();
    // A blank first line counts as no setting, so the address already in the state stays, as when
    // the file cannot be opened.
    return first.isEmpty() ? fallback : first;
}
} // namespace

void GetDir(AppState &state)
{
    state.gsSysDir = paths::systemFolder();
    state.gsWinDir = paths::settingsFolder();
    state.gsAppPath = paths::programFolder();
    errorlog::setProgramFolder(state.gsAppPath);
    state.serviceBase = readServiceBase(state.gsWinDir, state.serviceBase);
    state.rules = Rules::load(state.gsWinDir + QStringLiteral("rules.txt"));
}

QString GetCompName()
{
    return paths::computerName();
}
