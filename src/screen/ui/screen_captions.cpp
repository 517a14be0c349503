/*
 * Carries the open file's captions, code lists and field marks from the TopScreen to the panel,
 * the list, the menus and the find box. A change made by the user goes to the TopScreen first, and
 * the widgets are then filled again from it, so they cannot drift from what it holds. The part
 * pointers are used without a check, so each must be set and outlive this object.
 */
#include "screen/ui/screen_captions.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "roster/ui/frm_change_lbl.h"
#include "roster/ui/member_panel.h"
#include "screen/top_screen.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/member_commands.h"
#include "screen/ui/screen_menus.h"
#include "screen/ui/top_event.h"

#include <QComboBox>

using namespace members;

ScreenCaptions::ScreenCaptions(AppState &state, const Parts &parts, QObject *parent)
    : QObject(parent), state_(state), parts_(parts)
{
}

void ScreenCaptions::showCaptions()
{
    screen::TopScreen &top = *parts_.top;
    const Captions &c = top.captions();
    parts_.panel->showCaptions(c);
    parts_.menus->showCaptions(c);
    parts_.list->setSortItems(top.sortItems());
    QComboBox *findItem = parts_.commands->xCboFindItem;
    // addItems appends, so the old items go first. Clearing also drops the selection, which is why
    // Name is chosen again and an earlier choice is not kept.
    findItem->clear();
    findItem->addItems(top.findItems());
    findItem->setCurrentIndex(data::member::Name);
    parts_.list->showSort();
}

void ScreenCaptions::sMenuAdd()
{
    parts_.menus->sMenuAdd(parts_.top->captions(), parts_.top->fieldOptions());
    showFieldOptions();
}

void ScreenCaptions::showFieldOptions()
{
    const FieldOptions &o = parts_.top->fieldOptions();
    parts_.menus->showFieldOptions(o);
    parts_.panel->showFieldOptions(o);
}

void ScreenCaptions::fieldOptionClicked(FieldOption kind, int position)
{
    // The clicked action has already flipped its own mark. Setting the marks again from the stored
    // options makes the menus and the panel agree with what toggle kept.
    parts_.top->fieldOptions().toggle(kind, position);
    showFieldOptions();
}

void ScreenCaptions::mnuChangeItem_Click()
{
    screen::TopScreen &top = *parts_.top;
    // The caption window's selections in the sort boxes do not re-sort the list.
    top.setActivated(false);
    {
        // The callback stores the edited captions before showCaptions reads them back. The inner
        // block destroys the window before the screen is set active again.
        frmChangeLbl window(top.captions(), [this, &top](const Captions &edited) {
            top.changeCaptions(edited);
            showCaptions();
        }, parts_.window);
        window.exec();
    }
    top.setActivated(true);
    // showCaptions does not reach the option menus and the duplicate list, so they get their texts
    // here, whether or not the window changed anything.
    parts_.menus->showItemCaptions(top.captions());
}

void ScreenCaptions::fillCodeBoxes()
{
    parts_.panel->fillCodeBoxes(parts_.top->codeLists());
}

void ScreenCaptions::xTxtCount_DblClick()
{
    const QString answer = InputBox(QStringLiteral("password"), state_.gsTitle, QString());
    runTopEvent(state_, QStringLiteral("xTxtCount_DblClick"), [&] {
        // The code boxes are refilled only when the rebuild reports true; otherwise they keep
        // their lists.
        if (parts_.top->rebuildGroupLists(answer))
            fillCodeBoxes();
    });
}
