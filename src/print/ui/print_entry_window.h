#pragma once
// The main screen's print button (xCmdPrint_Click): the print table from the grid's selection, then the print-type
// chooser on it while the screen stays still (gbBusy), then the list back on the member current after the build.
#include "data/print_table.h"
#include "print/print_run.h"

#include <functional>

class QWidget;
struct AppState;

namespace print {

struct PrintEntryScreen {
    data::PrintSelection selection;   // the grid's selection as keys, in selection order, with the list's sort
    int listRows = 0;                 // rows in the member list
    AddressChoice address = AddressChoice::Company;
    std::function<void(qint64 key)> returnTo;   // puts the list on that member when it is still listed
    members::FieldFlags phoneFields{};           // the screen's telephone-field marks
    int workYear = 0;                           // the working year (the tag of xDtJobYear)
};

// An error leaving a step is logged and shown by the caller's event (RunEvent).
void xCmdPrint_Click(AppState &state, const PrintEntryScreen &screen, QWidget *parent);

} // namespace print
