/*
 * Carries out the shell's menu commands, mostly by running a dialog on the stack until the user
 * closes it. The update command instead asks, starts an external program and reports through its
 * result whether the caller has to close.
 */
#include "shell/ui/shell_commands.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "shell/shell_settings.h"
#include "shell/update_check.h"
#include "shell/ui/about_form.h"
#include "shell/ui/jido_form.h"
#include "shell/ui/user_form.h"
#include "shell/ui/web_remote_form.h"

namespace shellcmd {

// Takes a writable AppState, unlike the other commands, because the dialog reloads and saves
// gsUser.
void mnuUser_Click(AppState &state, QWidget *parent)
{
    frmUser w(state, parent);
    w.exec();
}

void mnuHelp4_Click(const AppState &state, QWidget *parent)
{
    frmAboutBrv w(state, parent);
    w.exec();
}

void mnuJiDo_Click(const AppState &state, QWidget *parent)
{
    frmJido w(state, parent);
    w.exec();
}

void mnuRemote_Click(const AppState &state, QWidget *parent, desktop::UrlOpener openUrl)
{
    frmWebRemote w(shellsettings::load(state).remotePage, std::move(openUrl), parent);
    w.exec();
}

bool mnuAutoUpdate_Click(const AppState &state)
{
    if (MsgBox(update::confirmText(), vbYesNo | vbQuestion, QStringLiteral("업데이트")) != vbYes)
        return false;
    // Loaded only after a yes, so declining reads no settings.
    const ShellSettings settings = shellsettings::load(state);
    if (update::startUpdater(state, settings) == update::Launch::Started)
        return true;
    // Every result other than Started ends here, and false keeps the caller's screen open.
    MsgBox(update::missingText(shellsettings::updaterPath(state, settings)), vbExclamation, QStringLiteral("업데이트"));
    return false;
}

} // namespace shellcmd
