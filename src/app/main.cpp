#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/widget_dialogs.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/ui/keychain_secret_store.h"
#include "roster/ui/frm_top.h"
#include "shell/ui/main_form.h"
#include "shell/ui/start_up.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    fonts::installSubstitutions();
    AppState state;
    GetDir(state);
    QDir().mkpath(state.gsAppPath);
    QDir().mkpath(state.gsWinDir);
    paths::installShippedFiles(state.gsAppPath);

    WidgetDialogs dialogs;
    setDialogSeam(&dialogs);
    setDefaultDialogTitle(state.gsTitle);

    KeychainSecretStore secrets;
    return startup::Main(state, secrets, [](AppState &s, MainForm &frame) -> QWidget * {
        auto *top = new frmTop(s);
        top->onUnload = [&frame] { frame.savePlacement(); };
        if (top->Form_Load())
            top->buildMenus(frame.menuBar());
        else
            QTimer::singleShot(0, &frame, [&frame] { frame.endProgram(); });
        return top;
    });
}
