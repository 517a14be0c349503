#include "common/app_state.h"
#include "print/ui/frm_bom_prn.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/widget_dialogs.h"
#include "dues/ui/frm_print_jun.h"
#include "giro/live_renderer.h"
#include "giro/prepared_renderer.h"
#include "giro/ui/frm_ravo.h"
#include "platform/paths.h"
#include "platform/qt_translations.h"
#include "platform/termination.h"
#include "platform/ui/keychain_secret_store.h"
#include "print/item_list_render.h"
#include "print/personal_list.h"
#include "print/diary_renderer.h"
#include "print/address_book_renderers.h"
#include "print/envelope_renderers.h"
#include "print/ui/frm_envelope.h"
#include "print/card_envelopes.h"
#include "print/free_form_slips.h"
#include "print/medium_envelope.h"
#include "print/continuous_renderers.h"
#include "print/wrapper_renderers.h"
#include "print/label_a4_renderer.h"
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/frm_prn_opt.h"
#include "print/ui/sheet_windows.h"
#include "screen/ui/frm_top.h"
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
    // The option windows of the print kinds, found by the print-type chooser through the kind table.
    print::registerLabelA4Window(state);
    registerItemListWindow(state);
    print::registerSheetWindows(state);
    print::registerEnvelopeWindows(state);
    giro::registerGiroWindow(state);
    // The renderers of the print kinds, found by the preview through the kind table.
    print::registerItemListRenderer();
    print::registerPersonalListRenderer();
    print::registerDiaryRenderer();
    print::registerAddressBookRenderers();
    print::registerEnvelopeRenderers(state);
    print::registerCardEnvelopeRenderers(state);
    print::registerFreeFormRenderers(state);
    print::registerMediumEnvelopeRenderer(state);
    print::registerContinuousRenderers(state);
    print::registerWrapperRenderers(state);
    print::registerLabelA4Renderer(state);
    // The giro slips: the prepared ones, or those drawn live from the member file.
    giro::registerGiroRenderer(giro::liveSlipRenderer(state));
    // The preview every print run ends in.
    print::registerPreviewWindow(state);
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
