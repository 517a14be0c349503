#include "screen/ui/member_file_binding.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/member_file.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "screen/top_screen.h"
#include "screen/ui/top_event.h"
#include "shell/ui/screen_host.h"

#include <QWidget>

namespace {

const QString kSource = QStringLiteral("Top.frm");

} // namespace

MemberFileBinding::MemberFileBinding(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen))
{
}

void MemberFileBinding::offerAnotherMemberFile()
{
    screen::TopScreen &top = *screen_.top;
    const int answer = MsgBox(screen::memberFileQuestion(top.memberFileFailure()), vbYesNoCancel | vbExclamation,
                              state_.gsTitle);
    if (answer == vbYes)
        mnuOpen_Click(0, screen_.chooseFile(0));
    else if (answer == vbNo)
        mnuOpen_Click(1, screen_.chooseFile(1));
}

void MemberFileBinding::showMemberFileState()
{
    // Without a member file only opening or making one, the settings, help and the end are offered.
    screen_.enableForFile(state_.gdbMember != nullptr);
}

void MemberFileBinding::DefCaption()
{
    QWidget *window = screen_.window;
    window->setWindowTitle(screen_.top->windowCaption());
    if (screen_.host)
        screen_.host->setHostTitle(state_.gsTitle + QStringLiteral(" - [") + window->windowTitle() + QLatin1Char(']'));
}

void MemberFileBinding::mnuOpen_Click(int index, const QString &chosenPath)
{
    screen::TopScreen &top = *screen_.top;
    const bool hadFile = state_.gdbMember != nullptr;
    // The captions and code lists follow the open file; the sort boxes' selections made meanwhile do not
    // re-sort the list.
    const data::SwitchOutcome outcome = data::mnuOpen(state_, index, chosenPath, {screen_.clearScreen, [this, &top] {
                      screen_.showAll();
                      DefCaption();
                      top.setActivated(false);
                      runTopEvent(state_, QStringLiteral("DefLabel"), [&top] { top.reloadCaptions(); });
                      screen_.showCaptions();
                      top.fillCodeLists();
                      screen_.fillCodeBoxes();
                      top.setActivated(true);
                  }});
    if (outcome == data::SwitchOutcome::Switched && !hadFile) {
        // The start-up ran on no file: the first activation (field limits, samples) is done now.
        top.setActivated(false);
        screen_.activateFirst();
    }
    showMemberFileState();
}

QStringList MemberFileBinding::unload(const std::array<double, members::kGridColumns> &widths)
{
    // The frame's placement is written on its own, so a failure there or in the screen's files stops neither.
    QStringList failures;
    if (screen_.host) {
        try {
            screen_.host->savePlacement();
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Form_Unload"), e);
            failures << e.description;
        }
    }
    failures = screen_.top->shutdown(widths) + failures;
    if (state_.gdbTemp)
        state_.gdbTemp->close();
    return failures;
}
