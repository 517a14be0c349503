/*
 * Looks up the text of an address box when the focus leaves it, and fills the address and zip-code
 * boxes from the reply. The field box rules call addressLeft, which decides whether a search is
 * due and queues lookUp. That ends in a message, in a direct fill for one hit, or in a popup list
 * for several, where take or escape finishes the job. The list works on what the last lookup left
 * in hits_, typedRegion_ and group_, and pending_ keeps a second search from being queued
 * meanwhile.
 */
#include "roster/ui/zip_lookup.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/online_service.h"
#include "common/text_helpers.h"
#include "common/ui/window_helpers.h"
#include "roster/ui/field_box.h"
#include "shell/ui/msg_form.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

using namespace roster;

namespace {

const QString kSource = QStringLiteral("Top");
const QString kNoAddress = QStringLiteral("우편번호 명부에 없는 주소입니다.");

// Runs `done` on every way out of a scope, a thrown error included.
struct Finally {
    std::function<void()> done;
    // The test matters because calling an empty std::function throws, and a throw out of a
    // destructor ends the program.
    ~Finally()
    {
        if (done)
            done();
    }
};

} // namespace

ZipLookup::ZipLookup(AppState &state, Screen screen, FieldBoxRules &rules, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen)), rules_(rules)
{
    // A child of the panel, so it is deleted with the panel and is positioned in the panel's
    // coordinates, as openList does.
    listZipCode = new QListWidget(screen_.panel);
    listZipCode->setObjectName(QStringLiteral("listZipCode"));
    listZipCode->resize(twips::px(8085), twips::px(2985));
    QPalette p = listZipCode->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    listZipCode->setPalette(p);
    listZipCode->hide();
    listZipCode->installEventFilter(this);
    // Mouse presses on an item view arrive at its viewport, while keys and focus changes arrive at
    // the list itself, so both are watched.
    listZipCode->viewport()->installEventFilter(this);
    connect(listZipCode, &QListWidget::itemClicked, this,
            [this] { RunEvent(kSource, QStringLiteral("listZipCode_Click"), state_.gsTitle, [this] { take(); }); });
    // The return value tells the rules whether to carry on, to stop, or to leave `rest` to the
    // lookup, which runs it once the search is over.
    rules_.onAddressLeft = [this](int position, std::function<void()> rest) {
        return addressLeft(position, std::move(rest));
    };
}

void ZipLookup::hideList() { listZipCode->hide(); }

FieldBoxRules::AddressLeft ZipLookup::addressLeft(int position, std::function<void()> rest)
{
    using AddressLeft = FieldBoxRules::AddressLeft;
    FieldBox *box = screen_.txtData[size_t(position)];
    const QString text = box->text();
    // An unset lookupOn counts as off, and so does a lookup still pending. The text noted in
    // msEntryText lets the gate recognise an unchanged box.
    const LookupGate gate = lookupGate(text, rules_.msEntryText[size_t(position)],
                                       screen_.lookupOn && screen_.lookupOn() && !pending_, !listZipCode->isHidden());
    if (gate == LookupGate::NotRun)
        return AddressLeft::Continue;
    // Done before the early returns below, so the width is restored for every outcome except
    // NotRun.
    rules_.restoreWidth(position);
    if (gate == LookupGate::Unchanged)
        return AddressLeft::Ended;
    box->repaint();
    if (screen_.lblHelp)
        screen_.lblHelp->clear();
    if (gate == LookupGate::TooShort)
        return AddressLeft::Ended;
    // The search waits until the focus has moved: its wait runs the event loop, which must not happen in the
    // middle of a focus change.
    pending_ = true;
    // Becomes null when this object is destroyed, so the closing step touches pending_ and runs
    // `rest` only while the object still exists.
    QPointer<ZipLookup> self = this;
    QMetaObject::invokeMethod(this, [self, position, text, rest = std::move(rest)] {
        if (!self)
            return;
        // Declared before the search, so it runs after it, whether the search filled the boxes,
        // showed a message or threw. pending_ is dropped before `rest`, so a focus change made
        // there can start a new lookup.
        Finally done{[self, rest] {
            if (!self)
                return;
            self->pending_ = false;
            rest();
        }};
        RunEvent(kSource, QStringLiteral("txtData_LostFocus"), self->state_.gsTitle,
                 [&] { self->lookUp(position, text); });
    }, Qt::QueuedConnection);
    return AddressLeft::TakenOver;
}

void ZipLookup::lookUp(int position, const QString &text)
{
    // Kept in a member because a pick from the list needs it long after this method has returned.
    typedRegion_ = typedRegionWord(text);
    AddressSearchResult found;
    QWidget *window = screen_.panel ? screen_.panel->window() : nullptr;
    // Noted before the busy window is shown, so the screen is brought forward afterwards only if
    // it was in front to begin with.
    const bool active = window && window->isActiveWindow();
    {
        // The block ends the wait pointer and the busy window before any message box or the list
        // appears.
        WaitPointer wait;
        frmMsg busy(window);
        busy.setAttribute(Qt::WA_ShowWithoutActivating);
        busy.DisplayWithDoEvents(QStringLiteral("우편번호 검색중...."));
        found = SearchAddress(state_, TrimSpaces(text));
    }
    // The screen is active again once the busy window has gone (where showing it took the activation).
    if (active && !window->isActiveWindow())
        window->activateWindow();
    // A search that got no answer is told apart from one that answered with no hits, which gets
    // its own message below.
    if (!found.answered) {
        MsgBox(AddressSearchFailedText(found.failure), vbOKOnly, state_.gsTitle);
        return;
    }
    hits_ = addresses::addressHits(found.reply);
    if (hits_.isEmpty()) {
        MsgBox(kNoAddress, vbOKOnly, state_.gsTitle);
        return;
    }
    if (hits_.size() == 1) {
        fill(position, oneHitFill(hits_.first(), typedRegion_));
        return;
    }
    openList(position);
}

void ZipLookup::openList(int position)
{
    // Remembers which address box the list belongs to; take and escape return to it.
    group_ = position;
    listZipCode->hide();
    // Places the list just under the caption of the address box. Without a caption it stays where
    // it last stood.
    if (QLabel *label = screen_.Label1[size_t(position)]) {
        const QPoint below = label->mapTo(screen_.panel, QPoint(0, label->height()));
        listZipCode->move(below.x(), below.y() + twips::px(20));
    }
    listZipCode->raise();
    listZipCode->clear();
    // The header takes row 0, so hit i stands in row i + 1 and take subtracts one again.
    listZipCode->addItem(addresses::hitListHeader(int(hits_.size())));
    for (const addresses::AddressHit &h : hits_)
        listZipCode->addItem(addresses::hitListRow(h));
    // Nothing can be taken until a mouse press or Enter in the list arms it.
    armed_ = false;
    // Row 1 is the first hit and exists, since the list opens only for two or more; Enter pressed
    // at once takes it.
    listZipCode->setCurrentRow(1);
    rules_.mbAddrFilled = true;
    listZipCode->show();
    listZipCode->setFocus(Qt::OtherFocusReason);
}

// Expects three boxes in a row: first address line at position, second line at position + 1, zip
// code at position + 2.
void ZipLookup::fill(int position, const AddressFill &f)
{
    screen_.txtData[size_t(position + 2)]->setText(f.zip);
    screen_.txtData[size_t(position)]->setText(f.line1);
    // Without a second line in the fill, the text already in that box is left alone.
    if (f.fillsSecond)
        screen_.txtData[size_t(position + 1)]->setText(f.line2);
    // Set before the box takes the focus: its focus handler reads it.
    rules_.mbAddrFilled = true;
    screen_.txtData[size_t(position)]->setFocus(Qt::OtherFocusReason);
}

void ZipLookup::take()
{
    if (!armed_)
        return;
    const int row = listZipCode->currentRow();
    // With three hits, rows 1 to 3 are valid and row 3 gives hits_.at(2). The header (0) or no row
    // (-1) closes the list, keeps the typed address and withdraws the filled mark.
    if (row < 1 || row > hits_.size()) {
        rules_.mbAddrFilled = false;
        screen_.txtData[size_t(group_)]->setFocus(Qt::OtherFocusReason);
        listZipCode->hide();
        return;
    }
    // fill moves the focus to the address box before the list is hidden; hiding a focused list
    // first would let Qt choose the next widget.
    fill(group_, pickedFill(hits_.at(row - 1), typedRegion_));
    listZipCode->hide();
}

void ZipLookup::escape()
{
    // Empties only the first address line; the second line and the zip code keep their texts.
    FieldBox *box = screen_.txtData[size_t(group_)];
    box->clear();
    box->setFocus(Qt::OtherFocusReason);
    listZipCode->hide();
}

bool ZipLookup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listZipCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunEvent(kSource, QStringLiteral("listZipCode_KeyPress"), state_.gsTitle, [this] {
                // Enter is itself the choice, so it arms the list without a mouse press.
                armed_ = true;
                take();
            });
            // The key is consumed, so neither the list nor a parent window acts on it as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            RunEvent(kSource, QStringLiteral("listZipCode_KeyPress"), state_.gsTitle, [this] { escape(); });
            return true;
        }
    }
    // The event's kind first: the list's viewport is not asked for while the list is being destroyed.
    if (event->type() == QEvent::MouseButtonPress && watched == listZipCode->viewport())
        armed_ = true;
    if (watched == listZipCode && event->type() == QEvent::FocusOut) {
        // A message box over the screen takes the focus with the window; the list stays for the user's answer.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // When take or escape moves the focus, this already hides the list, and their own hide
        // then changes nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunEvent(kSource, QStringLiteral("ListZipCode_LostFocus"), state_.gsTitle, [this] { hideList(); });
    }
    // The mouse press is passed on, so the list still selects the row and emits itemClicked, which
    // leads to take.
    return QObject::eventFilter(watched, event);
}
