/*
 * Runs a search from the bar's widgets and passes the outcome to the screen through hooks. find()
 * gathers the input, runFindBar() picks the action, and locate() moves through the listed members,
 * using the find button's tag to recognise a repeated search.
 */
#include "roster/ui/find_bar.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using namespace roster;

FindBar::FindBar(AppState &state, const Widgets &widgets, Hooks hooks, QObject *parent)
    : QObject(parent), state_(state), w_(widgets), hooks_(std::move(hooks))
{
    // Enter goes through the button's click, so it does nothing while the button is disabled.
    connect(w_.word, &QLineEdit::returnPressed, w_.find, &QPushButton::click);
}

void FindBar::find()
{
    FindBarInput in;
    in.item = w_.item->currentIndex();
    in.mode = w_.mode->currentIndex();
    in.word = w_.word->text();
    in.remember = w_.remember->isChecked();
    in.entering = hooks_.entering();
    const FindOutcome outcome = runFindBar(state_, hooks_.fieldNames(), hooks_.fieldKinds(), in);
    switch (outcome.action) {
    case FindAction::None:
        return;
    case FindAction::Message:
        MsgBox(outcome.message, vbOKOnly);
        return;
    case FindAction::FieldSearch:
        hooks_.fieldSearch(outcome.position);
        return;
    case FindAction::Locate:
        locate(outcome.field, outcome.word, w_.word->text());
        return;
    case FindAction::ShowList:
        setWidth(kWideTwips);
        hooks_.showFiltered();
        return;
    }
}

void FindBar::locate(const QString &field, const QString &word, const QString &typed)
{
    if (!state_.gdbMember)
        return;
    // Text equal to the last search continues below the current row: from row 4 the scan starts at
    // 5. New text starts at row 0.
    const bool next = typed == w_.find->property("tag").toString();
    const int from = next ? hooks_.currentRow() + 1 : 0;
    const std::optional<int> row = locateEndsWith(*state_.gdbMember, hooks_.listKeys(), from, field, word);
    if (row)
        hooks_.moveTo(*row);
    else
        MsgBox(QStringLiteral("일치되는 자료가 없습니다"), vbOKOnly);
    // Kept even when nothing matched, so the same text tried again starts after the current row.
    if (!next)
        w_.find->setProperty("tag", typed);
}

void FindBar::narrow() { setWidth(kNarrowTwips); }

void FindBar::setWidth(int twipsWidth) { w_.frame->resize(twips::px(twipsWidth), w_.frame->height()); }
