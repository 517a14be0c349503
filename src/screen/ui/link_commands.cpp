/*
 * Opens what lies outside the screen: a command works out its target, then passes it to the
 * openUrl hook or, for the dialler, runs a modal window.
 */
#include "screen/ui/link_commands.h"

#include "common/app_state.h"
#include "members/field_positions.h"
#include "roster/ui/dialler_serial.h"
#include "roster/ui/dialler_window.h"
#include "screen/screen_commands.h"

#include <QUrl>

LinkCommands::LinkCommands(const AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen))
{
}

void LinkCommands::mnuHelp0_Click()
{
    // An empty result opens nothing and leaves gsWebUrl as it was.
    const std::optional<QUrl> target = screen::manualTarget(state_.gsAppPath, state_.serviceBase);
    if (!target)
        return;
    gsWebUrl = target->isLocalFile() ? target->toLocalFile() : target->toString();
    screen_.openUrl(*target);
}

void LinkCommands::mnuHelp1_Click()
{
    // The name is appended without a separator, so gsAppPath has to end in one: "C:/app/" gives
    // "C:/app/info.txt".
    screen_.openUrl(QUrl::fromLocalFile(state_.gsAppPath + QStringLiteral("info.txt")));
}

void LinkCommands::xCmdInternet_Click()
{
    if (const std::optional<QUrl> url = screen::homePageTarget(screen_.fieldText(data::member::HomePage)))
        screen_.openUrl(*url);
}

void LinkCommands::picdialler_Click()
{
    FrmDialler window(state_.gsAppPath, screen_.fieldText(screen_.focusedBox()), screen_.fieldText(data::member::Name),
                      state_.gsUser[2], dialler::openSerialPort, dialler::serialPortNames, screen_.window);
    window.exec();
}
