/*
 * Fills the shell's settings from defaults and then lets the key=value pairs of shell.ini override
 * them one by one. updaterPath later turns the updater setting into a path to run.
 */
#include "shell/shell_settings.h"

#include "common/app_state.h"
#include "shell/text_lines.h"

#include <QDir>

namespace shellsettings {

QString filePath(const AppState &state) { return state.gsWinDir + QStringLiteral("shell.ini"); }

ShellSettings load(const AppState &state)
{
    ShellSettings s;
    s.homePage = state.serviceBase;
    // When a key is repeated the last pair wins, and unknown keys are ignored.
    for (const auto &[key, value] : shelltext::readSettings(filePath(state))) {
        if (key == QLatin1String("homepage"))
            s.homePage = value;
        else if (key == QLatin1String("remote"))
            s.remotePage = value;
        else if (key == QLatin1String("updater"))
            s.updater = value;
        else if (key == QLatin1String("map_address"))
            s.mapAddress = value;
        else if (key == QLatin1String("map_district"))
            s.mapDistrict = value;
        else if (key == QLatin1String("map_tel"))
            s.mapTel = value;
        else if (key == QLatin1String("map_fax"))
            s.mapFax = value;
    }
    return s;
}

QString updaterPath(const AppState &state, const ShellSettings &settings)
{
    // A slash marks a path that is used as given, merely tidied; "Autoupdate" has none and is
    // appended directly to gsAppPath.
    if (settings.updater.contains(QLatin1Char('/')))
        return QDir::cleanPath(settings.updater);
    return state.gsAppPath + settings.updater;
}

} // namespace shellsettings
