#include "shell/ui/start_up.h"

#include "common/app_state.h"
#include "shell/ui/login_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/member_screen_placeholder.h"

#include <QApplication>
#include <memory>

namespace startup {

QWidget *placeholderScreen(AppState &state, MainForm &frame) { return new MemberScreenPlaceholder(state, frame); }

int Main(AppState &state, SecretStore &secrets, const ScreenFactory &makeScreen)
{
    auto login = std::make_unique<xFrmLoginAPI>(state, secrets);
    if (!login->Form_Load())
        return 0;
    std::unique_ptr<MainForm> frame;
    bool ended = false;
    QObject::connect(login.get(), &xFrmLoginAPI::programEnd, qApp, [&ended] {
        ended = true;
        QCoreApplication::quit();
    });
    QObject::connect(login.get(), &xFrmLoginAPI::signedIn, qApp, [&] {
        frame = std::make_unique<MainForm>(state);
        // Placed before it is first shown: a window manager takes the maximised state only from a window it is
        // about to map.
        frame->setMemberScreen(makeScreen(state, *frame));
        frame->show();
    });
    login->show();
    const int code = QApplication::exec();
    return ended ? 0 : code;
}

} // namespace startup
