/*
 * Carries one press of the print button through its steps: prepare the print, show any message,
 * run the chooser, and return to the current member.
 */
#include "print/ui/print_entry_window.h"

#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "print/print_entry.h"
#include "print/ui/frm_print.h"

namespace print {

void xCmdPrint_Click(AppState &state, const PrintEntryScreen &screen, QWidget *parent)
{
    const PrintEntry entry = startPrintEntry(state, screen.selection, screen.listRows);
    if (!entry.message.isEmpty())
        MsgBox(entry.message, vbOKOnly, state.gsTitle);
    // Tested apart from the message, so a message alone does not stop the chooser.
    if (!entry.opensChooser)
        return;
    {
        // The guard ends with this block, before returnTo moves the list.
        const BusyGuard busy(state);
        PrintRun run;
        run.currentKey = entry.currentKey;
        run.selectedKeys = screen.selection.selected;
        run.address = screen.address;
        run.phoneFields = screen.phoneFields;
        run.workYear = screen.workYear;
        frmPrint chooser(state, std::move(run), parent);
        chooser.exec();
    }
    if (screen.returnTo)
        screen.returnTo(entry.currentKey);
}

} // namespace print
