/*
 * Runs the member searches that begin with a dialog. A label press, the payment button or the menu
 * item leads to a handler, which asks mayLeave before it opens anything. The dialog, the filter
 * step on the shared AppState and the reload then run as one action inside RunEvent. A cancelled
 * dialog ends the search without a reload.
 */
#include "roster/ui/member_searches.h"

#include "roster/complex_search.h"
#include "roster/search_steps.h"
#include "roster/ui/frm_find_complex.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace roster;
using namespace members;

namespace {
const QString kSource = QStringLiteral("Top.frm");
}

// The callbacks mayLeave, setPeriod and afterPaymentButton may be empty; the others are called
// unchecked, so the screen must set them. The default dialogs read s_ when they are called,
// because screen has been moved from by then.
MemberSearches::MemberSearches(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), s_(std::move(screen))
{
    askDate = [this] { return askDateRange(state_, true, s_.window); };
    askPlace = [this] { return askPrintPlace(state_, s_.window); };
    askComplex = [this] { return askComplexSearch(state_, s_.captions(), s_.fieldNames(), s_.window); };
}

void MemberSearches::bindMonthLabel(QLabel *label)
{
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
    monthLabels_ << label;
}

void MemberSearches::bindPrintPlaceLabel(QLabel *label)
{
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
    placeLabel_ = label;
}

void MemberSearches::bindPaymentButton(QPushButton *button)
{
    connect(button, &QPushButton::clicked, this, &MemberSearches::xCmdFindIp_Click);
}

QAction *MemberSearches::addFindItem(QMenu *menu)
{
    QAction *a = menu->addAction(QStringLiteral("복합 검색"), this, &MemberSearches::mnuFindAll_Click);
    a->setObjectName(QStringLiteral("mnuFindAll"));
    return a;
}

bool MemberSearches::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (monthLabels_.contains(watched)) {
            gLblDate_MouseDown();
            // True consumes the press, whichever mouse button made it, so the label itself does
            // not receive it.
            return true;
        }
        if (watched == placeLabel_) {
            gLblPos_MouseDown();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MemberSearches::run(const QString &procedure, const std::function<void()> &action)
{
    RunEvent(kSource, procedure, state_.gsTitle, action);
}

// Without a callback nothing holds the user back, and the search goes ahead.
bool MemberSearches::mayLeave() const { return !s_.mayLeave || s_.mayLeave(); }

void MemberSearches::gLblDate_MouseDown()
{
    // Entry is tested first, so mayLeave is not asked while a member is being entered.
    if (s_.entering() || !mayLeave())
        return;
    run(QStringLiteral("gLblDate_MouseDown"), [this] {
        // A period without payments asks again; the dialog's cancel ends the search.
        for (;;) {
            const RangeResult range = askDate();
            if (!range.accepted) {
                state_.gsFindWord = QStringLiteral("-1");
                return;
            }
            state_.gsFindWord = QStringLiteral(".");
            const NarrowOutcome o =
                narrowBy(state_, paymentDateCondition(s_.workYear(), range.from, range.to), range.setAside);
            if (o.result == Narrowed::Found) {
                s_.reload();
                if (s_.setPeriod)
                    s_.setPeriod(range.from, range.to);
                s_.setDateMarked(true);
                return;
            }
            MsgBox(o.message, vbOKOnly);
            // Only NoRows goes round to the dialog again; another failure would meet the user with
            // the same message on each try, so it ends here.
            if (o.result != Narrowed::NoRows)
                return;
        }
    });
}

void MemberSearches::xCmdFindIp_Click()
{
    gLblDate_MouseDown();
    // Runs however the search ended, also after a cancel or a refusal by mayLeave.
    if (s_.afterPaymentButton)
        s_.afterPaymentButton();
}

void MemberSearches::gLblPos_MouseDown()
{
    if (s_.entering() || !mayLeave())
        return;
    run(QStringLiteral("gLblPos_MouseDown"), [this] {
        const PrintPlaceAnswer place = askPlace();
        if (!place.accepted)
            return;
        const NarrowOutcome o = narrowBy(state_, printPlaceCondition(place.home), place.setAside);
        if (o.result != Narrowed::Found) {
            MsgBox(o.message, vbOKOnly);
            return;
        }
        // Narrowing a payment-date result keeps it one; a search of the whole file is not.
        const bool marked = s_.dateMarked() && !place.setAside;
        // The mark is read before the reload and written after it, so it does not depend on what
        // the reload does to it. A marked list narrowed with setAside false stays marked; with
        // setAside true the mark goes.
        s_.reload();
        s_.setDateMarked(marked);
    });
}

void MemberSearches::mnuFindAll_Click()
{
    if (!mayLeave())
        return;
    run(QStringLiteral("mnuFindAll_Click"), [this] {
        const std::optional<Condition> clause = askComplex();
        if (!clause)
            return;
        // An accepted clause goes in without a NarrowOutcome to test, so the list reloads whatever
        // the clause matches.
        replaceConditions(state_, *clause);
        s_.reload();
    });
}
