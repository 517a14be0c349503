/*
 * Enters in the kind table, for each print kind handled here, a function that builds its option
 * window and runs it with exec(). The windows are made anew at each opening, so they take the
 * member file and captions as they are then. The functions hold the state by reference, so it must
 * outlive the table's entries.
 */
#include "print/ui/sheet_windows.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "print/current_member.h"
#include "print/ui/frm_continuous_sheet.h"
#include "print/ui/frm_pdiary.h"
#include "print/ui/frm_tak.h"
#include "print/ui/print_dispatch.h"
#include "members/caption_table.h"

namespace print {

namespace {

// The screen's captions: the open member file's, else the defaults.
members::Captions screenCaptions(AppState &state)
{
    return members::captionsOrDefaults(state.gdbMember.get(), QStringLiteral("Print"), QStringLiteral("Form_Load"));
}

void continuous(AppState &state, const ContinuousSheetKind &kind)
{
    // The sheet kind is captured by reference too, so the object passed in must outlive this call.
    registerKindWindow(kind.kind, [&state, &kind](PrintRun &run, QWidget *parent) {
        FrmContinuousSheet w(state, run, kind, memberView(state.gdbMember.get(), run.currentKey), parent);
        w.exec();
    });
}

} // namespace

void registerSheetWindows(AppState &state)
{
    registerKindWindow(kDiary, [&state](PrintRun &run, QWidget *parent) { FrmPDiary(state, run, parent).exec(); });
    registerKindWindow(kPersonalList, [&state](PrintRun &run, QWidget *parent) { FrmCustPrint(state, run, parent).exec(); });
    continuous(state, postcardSheet());
    continuous(state, labelSheet());
    for (int kind : {kFreeForm, kParcelSlip})
        registerKindWindow(kind, [&state](PrintRun &run, QWidget *parent) {
            FrmTak(state, run, screenCaptions(state), parent).exec();
        });
}

} // namespace print
