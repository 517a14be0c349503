#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/widget_dialogs.h"
#include "dues/ui/frm_print_jun.h"
#include "platform/paths.h"
#include "platform/qt_translations.h"
#include "platform/termination.h"
#include "platform/ui/keychain_secret_store.h"
#include "print/ui/system_printers.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/print_kinds.h"
#include "shell/ui/main_form.h"
#include "shell/ui/start_up.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/sms_window_binding.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // SIGTERM at logout, SIGHUP at the session's end: the program ends as when it is closed, its lock lines gone.
    termination::quitOnTerminationSignals(app);
    qttext::installKorean(app);   // without the catalogue Qt's own dialogs stay in English; the program still runs
    ButtonEnterKey::install();
    AppState state;
    GetDir(state);
    QDir().mkpath(state.gsAppPath);
    QDir().mkpath(state.gsWinDir);
    paths::installShippedFiles(state.gsAppPath);

    WidgetDialogs dialogs;
    setDialogSeam(&dialogs);
    setDefaultDialogTitle(state.gsTitle);
    // Every print kind's renderer and option window, and the preview every print run ends in.
    print::registerPrintKinds(state);
    // The system's printers for every print run and preview; "PDF 파일" needs none.
    print::installSystemPrinters();
    // The payment certificates the dues panel opens.
    dues::registerCertificateWindow(state);

    KeychainSecretStore secrets;
    // The main screen's message button opens the message window with its recipients; a click on a recipient
    // shows that member on the main screen.
    const auto makeScreen = [&secrets](AppState &st, MainForm &frame) -> QWidget * {
        QWidget *screen = makeFrmTop(st, frame);
        if (auto *top = qobject_cast<frmTop *>(screen))
            top->seams.showSmsWindow = [top, &st, &secrets](const members::Recipients &recipients) {
                frmSms window(st, secrets, top);
                sms::bindSmsWindow(window, st);
                window.moveToMember = [top](qint64 key) { top->moveToMember(key); };
                window.Form_Load();
                window.setRecipients(recipients);
                window.exec();
            };
        return screen;
    };
    return startup::Main(state, secrets, makeScreen);
}
