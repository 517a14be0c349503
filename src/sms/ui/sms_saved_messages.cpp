/*
 * Shows saved messages in a pop-up list and hands a chosen one to the window through the apply
 * callback. The texts are held twice, in entries_ and in the list widget, in the same order, so a
 * row number serves as an index into both. Every change must therefore touch both, as setEntries
 * and the Delete handling do. Nothing is written to disk here; the window fetches the result with
 * entries().
 */
#include "sms/ui/sms_saved_messages.h"

#include "common/msgbox.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/message_editing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

using twips::place;

SmsSavedMessages::SmsSavedMessages(QWidget *window) : QObject(window)
{
    xCmdMsg = place(new QPushButton(QStringLiteral("저장문구")), window, "xCmdMsg", 6360, 5430, 1065, 375);
    xListSaveNae = place(new QListWidget, window, "xListSaveNae", 2490, 3240, 4935, 2130);
    xListSaveNae->setFont(fonts::font(QStringLiteral("굴림"), 11.25));
    xListSaveNae->setToolTip(QStringLiteral("더블클릭하면 내용이 적용되며 삭제시 Del키"));
    xListSaveNae->setWordWrap(true);
    xListSaveNae->hide();
    xListSaveNae->raise();
    xListSaveNae->installEventFilter(this);
    connect(xCmdMsg, &QPushButton::clicked, this, &SmsSavedMessages::xCmdMsg_Click);
    connect(xListSaveNae, &QListWidget::itemDoubleClicked, this, [this] { xListSaveNae_DblClick(); });
}

void SmsSavedMessages::setEntries(const QStringList &entries)
{
    entries_ = entries;
    xListSaveNae->clear();
    xListSaveNae->addItems(entries);
}

void SmsSavedMessages::xCmdMsg_Click()
{
    if (!xListSaveNae->isHidden()) {
        xListSaveNae->hide();
        return;
    }
    xListSaveNae->move(twips::px(2490), twips::px(3240));
    xListSaveNae->show();
    // Siblings created after the list would otherwise lie above it where they overlap.
    xListSaveNae->raise();
}

void SmsSavedMessages::xListSaveNae_DblClick()
{
    xListSaveNae->hide();
    const int row = xListSaveNae->currentRow();
    if (row < 0 || row >= entries_.size())
        return;
    const QString entry = entries_.at(row);
    const bool longMessage = smsedit::isLong(entry);
    // The price notice comes before the text is applied and only informs: the entry is applied
    // whatever the answer. Without a longPrice callback the price given is 0.
    if (longMessage)
        MsgBox(smsedit::longPriceNotice(longPrice ? longPrice() : 0));
    if (apply)
        apply(entry, longMessage);
}

void SmsSavedMessages::xListSaveNae_KeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    // Becomes -1 when no row is current; the range check then leaves both copies untouched.
    deletedIndex = xListSaveNae->currentRow();
    if (deletedIndex >= 0 && deletedIndex < entries_.size()) {
        entries_.removeAt(deletedIndex);
        // takeItem hands ownership of the item to the caller, so it must be deleted here.
        delete xListSaveNae->takeItem(deletedIndex);
    }
    xListSaveNae->setCurrentRow(smsedit::currentAfterDelete(deletedIndex, int(entries_.size())));
}

bool SmsSavedMessages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == xListSaveNae && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            xListSaveNae_KeyDown(key);
            // Delete is consumed here; the list widget does not see it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
