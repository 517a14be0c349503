/*
 * Turns a press on a bound caption, a memo caption or a find-menu entry into a search of the
 * member list. The press arrives through the event filter or an action's signal, passes ready()
 * and mayLeave, and then runs in rounds: ask a dialog, build a condition from the answer, hand it
 * to narrow(). A round that returns true is repeated, so its dialog opens again; false ends the
 * search. The labels and actions must be bound first, and the field and answer are left in the
 * shared AppState on the way.
 */
#include "roster/ui/caption_search.h"

#include "members/field_captions.h"
#include "roster/search_steps.h"
#include "roster/ui/search_dialogs.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "data/member_schema.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

using namespace roster;
using namespace members;

namespace {
const QString kSource = QStringLiteral("Top.frm");
const QString kMemoCaptions[2] = {QStringLiteral("메모1"), QStringLiteral("메모2")};
} // namespace

CaptionSearch::CaptionSearch(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), s_(std::move(screen))
{
    // These defaults read s_.window when they are called, not here, and they capture this, so a
    // copy of them must not outlive the object.
    askQuickFind = [this](const QuickFindSetup &setup) { return frmSmallFind::ask(setup, s_.window); };
    askNumber = [this] { return askNumberRange(state_, s_.window); };
    askDate = [this] { return askDateRange(state_, true, s_.window); };
}

void CaptionSearch::bindCaption(QLabel *label, int position)
{
    label->installEventFilter(this);
    // Without tracking, a label gets move events only while a button is held, and the hint would
    // not appear on hovering.
    label->setMouseTracking(true);
    captions_[label] = position;
}

void CaptionSearch::bindMemoCaption(QLabel *label, int index)
{
    label->installEventFilter(this);
    memos_[label] = index;
}

void CaptionSearch::bindFindList(const std::array<QAction *, 20> &entries)
{
    // Menu entries take the same path as a press on the caption, so the same checks apply: entry 3
    // searches position 3.
    for (int i = 0; i < int(entries.size()); ++i)
        connect(entries[i], &QAction::triggered, this, [this, i] { Label1_MouseDown(i); });
}

bool CaptionSearch::eventFilter(QObject *watched, QEvent *event)
{
    const auto caption = captions_.find(watched);
    if (caption != captions_.end()) {
        if (event->type() == QEvent::MouseButtonPress) {
            Label1_MouseDown(caption->second);
            return true;
        }
        // Taken here, so the panel under the caption does not clear the help line again.
        if (event->type() == QEvent::MouseMove) {
            Label1_MouseMove(caption->second);
            return true;
        }
    }
    // Memo captions react to a press only; their moves go on to the default handling, since they
    // have no hint.
    const auto memo = memos_.find(watched);
    if (memo != memos_.end() && event->type() == QEvent::MouseButtonPress) {
        lblMemo_MouseDown(memo->second);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CaptionSearch::run(const QString &procedure, const std::function<void()> &action)
{
    RunEvent(kSource, procedure, state_.gsTitle, action);
}

void CaptionSearch::Label1_MouseMove(int position)
{
    // Deliberately weaker than ready(): the hint also appears when no member file is open.
    if (s_.entering())
        return;
    run(QStringLiteral("Label1_MouseMove"), [&] {
        // The map is keyed by label, so finding a position means walking it. The cast holds
        // because bindCaption stores nothing but QLabels.
        for (const auto &[label, p] : captions_)
            if (p == position)
                s_.help->setText(captionHint(static_cast<QLabel *>(label)->text()));
    });
}

bool CaptionSearch::ready() const
{
    // Without a member file there is nothing to search; while a member is entered the captions do nothing.
    return state_.gdbMember && !s_.entering();
}

void CaptionSearch::Label1_MouseDown(int position)
{
    // ready() comes first, so the user is not asked about unsaved edits for a search that cannot
    // start. An unset mayLeave counts as permission.
    if (!ready() || (s_.mayLeave && !s_.mayLeave()))
        return;
    run(QStringLiteral("Label1_MouseDown"), [&] {
        // ready() is tested again before each round, because the dialogs and the reload run in
        // between; mayLeave is asked once per press.
        while (ready() && labelRound(position)) {
        }
    });
}

void CaptionSearch::lblMemo_MouseDown(int index)
{
    if (!ready() || (s_.mayLeave && !s_.mayLeave()))
        return;
    run(QStringLiteral("lblMemo_MouseDown"), [&] {
        while (ready() && memoRound(index)) {
        }
    });
}

QuickFindAnswer CaptionSearch::quickFind(const QString &caption, Qt::InputMethodHints hints, bool groups)
{
    QuickFindSetup setup;
    setup.caption = caption;
    setup.inputHints = hints;
    setup.filterActive = filterInForce(state_);
    if (groups)
        setup.groupItems = s_.groupItems();
    const QuickFindAnswer a = askQuickFind(setup);
    // A cancelled dialog overwrites the previous search too: the word becomes "-1" and the mode
    // empty.
    state_.gsFindWord = a.cancelled ? QStringLiteral("-1") : a.word;
    state_.gsFindMode = a.cancelled ? QString() : a.mode;
    return a;
}

bool CaptionSearch::labelRound(int position)
{
    state_.giFindField = position;
    const QStringList names = s_.fieldNames();
    CaptionAnswer answer;
    answer.dialog = captionDialog(position, s_.fieldKinds());
    bool setAside = false;
    switch (answer.dialog) {
    case CaptionDialog::None:
        return false;
    case CaptionDialog::NumberRange:
    case CaptionDialog::DateRange: {
        const RangeResult range = answer.dialog == CaptionDialog::NumberRange ? askNumber() : askDate();
        // A range has no single word, so "." stands for an accepted one and "-1" for a cancelled
        // one.
        state_.gsFindWord = range.accepted ? QStringLiteral(".") : QStringLiteral("-1");
        if (!range.accepted)
            return false;
        answer.from = range.from;
        answer.to = range.to;
        setAside = range.setAside;
        break;
    }
    // The member kind shows its prompt first and then asks for the word like any other quick find.
    case CaptionDialog::MemberKind:
        MsgBox(memberKindPrompt(), vbOKOnly);
        [[fallthrough]];
    case CaptionDialog::QuickFind: {
        QString caption;
        for (const auto &[label, p] : captions_)
            if (p == position)
                caption = menuCaption(static_cast<QLabel *>(label)->text());
        // Positions from kScreenFields on have no box on the screen to take input hints from.
        const bool field = position < kScreenFields;
        const QuickFindAnswer a = quickFind(caption, field ? s_.inputHints(position) : Qt::ImhNone,
                                            position == kGroupCaption);
        if (a.cancelled)
            return false;
        answer.word = a.word;
        const std::optional<FindMode> mode = findModeFromText(a.mode);
        // 위치 moves through the list as it is; the member kind has no position of its own and always filters.
        if (!mode && answer.dialog == CaptionDialog::QuickFind) {
            s_.locate(names.value(position), a.word);
            return false;
        }
        answer.mode = mode.value_or(FindMode::Same);
        // Reached only after the 위치 case has returned, so moving through the list leaves the
        // conditions in force alone.
        if (a.wholeList) {
            setConditionsAside(state_);
            setAside = true;
        }
        break;
    }
    }
    return narrow(captionCondition(names, position, answer), setAside, false);
}

bool CaptionSearch::memoRound(int index)
{
    state_.giFindField = 37 + index;
    const QString field = s_.fieldNames().value(data::member::Memo1 + index);
    const QuickFindAnswer a = quickFind(kMemoCaptions[index], Qt::ImhNone, false);
    if (a.cancelled)
        return false;
    const std::optional<FindMode> mode = findModeFromText(a.mode);
    if (!mode) {
        s_.locate(field, a.word);
        return false;
    }
    if (a.wholeList)
        setConditionsAside(state_);
    return narrow(memoCondition(field, *mode, a.word), a.wholeList, true);
}

bool CaptionSearch::narrow(const Condition &condition, bool setAside, bool keepDateMark)
{
    const NarrowOutcome o = narrowBy(state_, condition, setAside);
    if (o.result == Narrowed::Found) {
        // Read before the reload, so the value put back is the one from before the search. A
        // caption search passes keepDateMark as false and so clears the mark; a memo search keeps
        // it if it was set.
        const bool marked = s_.dateMarked();
        s_.reload();
        s_.setDateMarked(keepDateMark && marked);
        return false;
    }
    MsgBox(o.message, vbOKOnly);
    // Only an empty result reopens the dialog; any other failure ends the search after its
    // message.
    return o.result == Narrowed::NoRows;
}
