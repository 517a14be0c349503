/*
 * Holds the recipients as rows of a list widget, which is the only store: the text, the tick and
 * the member key all live in the row's item. Rows come from fill, after repeats are dropped, or
 * from the number box, and both end in append. The readers walk the rows from top to bottom, so
 * index i of lines, ticks and memberKeys means the same recipient. Tick changes come back through
 * itemChanged, which refreshes the window's caption once the list is visible.
 */
#include "sms/ui/sms_recipient_list.h"

#include "common/msgbox.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/recipient_lines.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

using twips::place;

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
}

SmsRecipientList::SmsRecipientList(QWidget *window) : QObject(window)
{
    xChkAll = place(new QCheckBox(QStringLiteral("선택해제")), window, "xChkAll", 150, 2700, 1400, 285);
    // Ticked before toggled is connected, so the handler does not run during construction; it
    // matches append, which ticks every new row.
    xChkAll->setChecked(true);
    lblDup = place(new QLabel, window, "lblDup", 1600, 2700, 2330, 285);
    lblDup->setStyleSheet(QStringLiteral("color:#b00000;"));
    List1 = place(new QListWidget, window, "List1", 60, 3030, 3870, 3690);
    List1->setFont(fonts::font(QStringLiteral("굴림체"), 11.25));
    List1->setToolTip(QStringLiteral("중복되거나 오류번호는 제외됩니다"));
    List1->hide();
    xTxtRecevNo = place(new QLineEdit, window, "xTxtRecevNo", 60, 6810, 2700, 360);
    xTxtRecevNo->setMaxLength(15);
    xCmdListAdd = place(new QPushButton(QStringLiteral("추가")), window, "xCmdListAdd", 2850, 6810, 1080, 360);

    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { List1_Click(List1->row(item)); });
    // Once the list is up, the caption's count follows every change of a tick (a send clears them, 모두선택 ...).
    connect(List1, &QListWidget::itemChanged, this, [this] {
        // While the list is hidden, filling it leaves the caption alone. setCaption is tested
        // because calling an empty std::function throws.
        if (!List1->isHidden() && setCaption)
            setCaption(smsrecipients::countCaption(tickedCount()));
    });
    connect(xChkAll, &QCheckBox::toggled, this, [this] { xChkAll_Click(); });
    connect(xCmdListAdd, &QPushButton::clicked, this, &SmsRecipientList::xCmdListAdd_Click);
    // Enter in the number box adds the number, as its button beside it does.
    connect(xTxtRecevNo, &QLineEdit::returnPressed, xCmdListAdd, &QPushButton::click);
}

void SmsRecipientList::append(const QString &line, qint64 memberKey)
{
    // Giving List1 as parent adds the item at the end at once, so the settings below already raise
    // itemChanged. On a visible list that alone brings the caption's count up to date after a
    // number is added by hand.
    auto *item = new QListWidgetItem(line, List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(kKeyRole, memberKey);
    // The Hangul of the coding face stands taller than its line: each row is as tall as its glyphs, so that the
    // rows do not overlap (and as wide as the line beside its tick).
    const QFontMetrics fm(List1->font());
    item->setSizeHint(QSize(fm.horizontalAdvance(line) + 2 * fm.height() + 8,
                            std::max(fm.height(), fm.tightBoundingRect(line).height()) + 2));
}

void SmsRecipientList::fill(const QStringList &lines, const QList<qint64> &memberKeys)
{
    List1->clear();
    const smsrecipients::Filled filled = smsrecipients::withoutDuplicates(lines, memberKeys);
    for (const smsrecipients::Line &line : filled.lines)
        append(line.text, line.memberKey);
    lblDup->setText(smsrecipients::droppedText(filled.dropped));
}

void SmsRecipientList::List1_Click(int row)
{
    if (!List1->isHidden() && setCaption)
        setCaption(smsrecipients::countCaption(tickedCount()));
    // The caption is refreshed before this check, so a click with no valid row still updates it
    // but moves nowhere.
    if (row < 0 || row >= List1->count())
        return;
    const qint64 key = List1->item(row)->data(kKeyRole).toLongLong();
    // Key 0 marks a line added by hand, which has no member to move to.
    if (key != 0 && moveToMember)
        moveToMember(key);
}

// Runs on toggled, so a change of the box made by code also reaches every row. The caption names
// what the next click will do, not the present state.
void SmsRecipientList::xChkAll_Click()
{
    const bool on = xChkAll->isChecked();
    xChkAll->setText(on ? QStringLiteral("선택해제") : QStringLiteral("모두선택"));
    for (int i = 0; i < List1->count(); ++i)
        setTicked(i, on);
}

void SmsRecipientList::xCmdListAdd_Click()
{
    const QString typed = xTxtRecevNo->text();
    // The lines already listed go along with the typed text, so the check can weigh the number
    // against them; a returned text means refusal and nothing is added.
    if (const std::optional<QString> refusal = smsrecipients::handNumberRefusal(typed, lines())) {
        MsgBox(*refusal);
        return;
    }
    append(smsrecipients::handLine(typed), 0);
}

QStringList SmsRecipientList::lines() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

QList<bool> SmsRecipientList::ticks() const
{
    QList<bool> out;
    for (int i = 0; i < List1->count(); ++i)
        out << (List1->item(i)->checkState() == Qt::Checked);
    return out;
}

QList<qint64> SmsRecipientList::memberKeys() const
{
    QList<qint64> out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->data(kKeyRole).toLongLong();
    return out;
}

// Can be shorter than tickedCount, which includes lines added by hand: ticked rows with keys 12
// and 0 and an unticked row with key 15 give just 12, while tickedCount is 2.
QList<qint64> SmsRecipientList::tickedMemberKeys() const
{
    QList<qint64> out;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked && List1->item(i)->data(kKeyRole).toLongLong() != 0)
            out << List1->item(i)->data(kKeyRole).toLongLong();
    return out;
}

int SmsRecipientList::tickedCount() const { return int(ticks().count(true)); }

void SmsRecipientList::setTicked(int row, bool ticked)
{
    // A row outside the list is ignored, so callers may pass an index without checking it.
    if (row >= 0 && row < List1->count())
        List1->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Changes the rows only; xChkAll keeps its own tick and caption.
void SmsRecipientList::untickAll()
{
    for (int i = 0; i < List1->count(); ++i)
        setTicked(i, false);
}
