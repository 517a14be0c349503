/*
 * Turns the address box's text into filled editor boxes. search gathers the answers and keeps them
 * with their origin in picks_ and picksOnline_; takePick reads both, called at once for a single
 * answer or from the pick list for several. The event filter on the list and its viewport sets
 * bZipPick, which tells a user's choice from a row the code selects. The editor is reached through
 * the pointers and callbacks in editor_, so these must be set before a search.
 */
#include "addresses/ui/zip_address_search.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/online_service.h"
#include "common/text_helpers.h"
#include "common/ui/twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using addresses::ZipPick;

ZipBusy::ZipBusy(QWidget *window, const QString &text)
    : window_(window), wasActive_(window->isActiveWindow()), msg_(window)
{
    // The message must not take activation from the editor while the search runs.
    msg_.setAttribute(Qt::WA_ShowWithoutActivating);
    msg_.DisplayWithDoEvents(text);
}

ZipBusy::~ZipBusy()
{
    msg_.close();
    // Activation is given back only if the window had it at the start, so a search begun in the
    // background does not pull the editor forward.
    if (wasActive_ && !window_->isActiveWindow())
        window_->activateWindow();
}

ZipAddressSearch::ZipAddressSearch(AppState &state, Editor editor, QWidget *client)
    : QObject(client), state_(state), editor_(std::move(editor))
{
    ListZipCode = new QListWidget(client);
    ListZipCode->setObjectName(QStringLiteral("ListZipCode"));
    ListZipCode->setStyleSheet(QStringLiteral("background:yellow;"));
    ListZipCode->resize(twips::px(7335), twips::px(2985));
    ListZipCode->hide();
    // Keys and focus changes reach the list itself, mouse presses its viewport, so both are
    // filtered.
    ListZipCode->installEventFilter(this);
    ListZipCode->viewport()->installEventFilter(this);
    connect(ListZipCode, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (bZipPick)
            takePick(ListZipCode->row(item));
    });
}

void ZipAddressSearch::search(bool online)
{
    const QString text = editor_.boxes[addresses::kZipAddressBox]->text();
    QList<ZipPick> picks;
    bool answered = true;
    QString failure;
    {
        // The inner block closes the busy window before a message box or the pick list opens.
        ZipBusy busy(editor_.window, QStringLiteral("우편번호 검색중...."));
        if (!online)
            picks = addresses::zipAddrSearch(*state_.gdbZip, text);
        // What the file does not know yet, the online search may: a row taken from it is added as a new row.
        if (picks.isEmpty()) {
            // Recorded in picksOnline_ below, so that takePick knows these rows are not in addr.
            online = true;
            const AddressSearchResult r = SearchAddress(state_, TrimSpaces(text));
            answered = r.answered;
            failure = r.failure;
            picks = addresses::zipOnlinePicks(r.reply);
        }
    }
    if (!answered) {
        MsgBox(AddressSearchFailedText(failure));
        return;
    }
    if (picks.isEmpty()) {
        MsgBox(addresses::kZipNotInFileText);
        return;
    }
    picks_ = picks;
    picksOnline_ = online;
    // List row 1 is picks_[0], because row 0 is the header.
    if (picks.size() == 1)
        takePick(1);
    else
        showPicks(picks);
}

void ZipAddressSearch::showPicks(const QList<ZipPick> &picks)
{
    const QLabel *caption = editor_.labels[addresses::kZipAddressBox];
    ListZipCode->move(caption->x(), caption->y() + caption->height());
    ListZipCode->clear();
    ListZipCode->addItem(addresses::kZipPickHeader);
    for (const ZipPick &p : picks)
        ListZipCode->addItem(p.listText);
    bZipPick = false;
    ListZipCode->setCurrentRow(1);
    ListZipCode->show();
    ListZipCode->raise();
    ListZipCode->setFocus();
}

void ZipAddressSearch::takePick(int listRow)
{
    // The header (0) and no current row (-1) fill nothing, yet the list still closes and the focus
    // moves on.
    if (listRow >= 1 && listRow <= picks_.size()) {
        // A row found online is not in the file yet: it starts a new row, which 저장 adds.
        if (picksOnline_ && !editor_.addMode())
            editor_.startNew();
        fillBoxes(picks_.at(listRow - 1).boxes);
    }
    ListZipCode->hide();
    editor_.boxes[addresses::kZipDddBox]->setFocus();
}

void ZipAddressSearch::fillBoxes(const addresses::ZipBoxes &boxes)
{
    for (int i = 0; i < addresses::kZipBoxes; ++i)
        editor_.boxes[i]->setText(boxes[size_t(i)]);
}

bool ZipAddressSearch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ListZipCode && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bZipPick = true;
            takePick(ListZipCode->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            ListZipCode->hide();
            QLineEdit *address = editor_.boxes[addresses::kZipAddressBox];
            address->clear();
            address->setFocus();
            return true;
        }
    }
    if (watched == ListZipCode->viewport() && type == QEvent::MouseButtonPress)
        bZipPick = true;
    // A popup, such as a context menu, takes the focus only for a moment, so the list stays open
    // for it.
    if (watched == ListZipCode && type == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        ListZipCode->hide();
    return QObject::eventFilter(watched, event);
}
