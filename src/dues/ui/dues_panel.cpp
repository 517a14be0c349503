/*
 * Builds the panel's controls in code and turns ticks into stored months. A tick takes a fresh
 * TickContext from the host, passes it with the box contents to the dues functions, then shows the
 * returned dates and arrears and reports the stored months back through monthsStored. If nothing
 * was accepted, the tick box is turned back. mbNapBusy marks the stretches where the panel sets
 * boxes itself; together with the host's locked hook it makes the tick handlers return at once. An
 * event filter reshapes amounts and dates while they are edited.
 */
#include "dues/ui/dues_panel.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "dues/panel_rules.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("Top");

template <typename W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    return named(new QPushButton(caption, parent), QString::fromLatin1(name));
}

// Takes the zero-based month index: 0 gives "1월", 11 gives "12월".
QString monthCaption(int month) { return QStringLiteral("%1월").arg(month + 1); }

} // namespace

DuesPanel::DuesPanel(const QString &title, QWidget *parent) : QWidget(parent), title_(title)
{
    setObjectName(QStringLiteral("duesPanel"));
    build();
}

void DuesPanel::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    column->addWidget(SSTab1);

    // Six months a column, January to June beside July to December.
    auto *amounts = named(new QWidget, QStringLiteral("SSTab1_0"));
    auto *amountGrid = new QGridLayout(amounts);
    amountGrid->setVerticalSpacing(2);
    amountGrid->setContentsMargins(4, 4, 4, 4);
    auto *dates = named(new QWidget, QStringLiteral("SSTab1_1"));
    auto *dateGrid = new QGridLayout(dates);
    dateGrid->setVerticalSpacing(2);
    dateGrid->setContentsMargins(4, 4, 4, 4);
    for (int m = 0; m < 12; ++m) {
        const int row = m % 6;
        // Integer division comes first: m = 7 gives row 1 and 7 / 6 * 2 = 2, so August's check box
        // is in column 2 and its amount in column 3.
        const int col = m / 6 * 2;
        xCheckNap[m] = named(new QCheckBox(monthCaption(m), amounts), QStringLiteral("xCheckNap_%1").arg(m));
        xtxtDon[m] = named(new QLineEdit(amounts), QStringLiteral("xtxtDon_%1").arg(m));
        xtxtDon[m]->setAlignment(Qt::AlignRight);
        xtxtDon[m]->setMinimumWidth(lineEditWidthFor(xtxtDon[m], QStringLiteral("00,000,000")));
        amountGrid->addWidget(xCheckNap[m], row, col);
        amountGrid->addWidget(xtxtDon[m], row, col + 1);
        gLblDate[m] = named(new QLabel(monthCaption(m), dates), QStringLiteral("gLblDate_%1").arg(m));
        xTxtDate[m] = named(new QLineEdit(dates), QStringLiteral("xTxtDate_%1").arg(m));
        xTxtDate[m]->setMinimumWidth(lineEditWidthFor(xTxtDate[m], QStringLiteral("0000-00-00")));
        dateGrid->addWidget(gLblDate[m], row, col);
        dateGrid->addWidget(xTxtDate[m], row, col + 1);
        xtxtDon[m]->installEventFilter(this);
        xTxtDate[m]->installEventFilter(this);
        // clicked, unlike toggled, is not emitted by setChecked, so filling the boxes in code does
        // not start a store.
        connect(xCheckNap[m], &QCheckBox::clicked, this, [this, m] { xCheckNap_Click(m); });
    }
    // Enter and Down go on to the next month's box, Up back; January has no box before it, December none after.
    for (const auto *boxes : {&xtxtDon, &xTxtDate}) {
        for (int m = 0; m < 12; ++m) {
            if (m < 11)
                QWidget::setTabOrder((*boxes)[m], (*boxes)[m + 1]);
            FocusKeys::install((*boxes)[m], m != 0, m != 11);
        }
    }
    // The dues commands in a column right of the months, so that the panel, the arrears and 장부작성 under it
    // show whole in the room a 768-pixel screen leaves the record display.
    auto *commands = new QVBoxLayout;
    commands->setSpacing(2);
    xCmdNext = button(QStringLiteral("금액일괄입력(월단위)"), "xCmdNext", amounts);
    commands->addWidget(xCmdNext);
    auto *lists = new QGridLayout;
    lists->setSpacing(2);
    xCmdNap = button(QStringLiteral("납입"), "xCmdNap", amounts);
    xCmdMi = button(QStringLiteral("미납자"), "xCmdMi", amounts);
    xCmdNa = button(QStringLiteral("납입자"), "xCmdNa", amounts);
    xCmdAll = button(QStringLiteral("전체내역"), "xCmdAll", amounts);
    int at = 0;
    // at runs from 0 to 3 and puts 납입 and 미납자 in the first row, 납입자 and 전체내역 in the second.
    for (QPushButton *b : {xCmdNap, xCmdMi, xCmdNa, xCmdAll}) {
        lists->addWidget(b, at / 2, at % 2);
        ++at;
    }
    commands->addLayout(lists);
    xCmdGetNap = button(QStringLiteral("자동입금처리(OCR)"), "xCmdGetNap", amounts);
    commands->addWidget(xCmdGetNap);
    commands->addStretch(1);
    amountGrid->addLayout(commands, 0, 4, 6, 1);
    // Row 6 is empty and takes the spare height, which keeps the six month rows together at the
    // top.
    amountGrid->setRowStretch(6, 1);

    xCheckJun = named(new QCheckBox(QStringLiteral("전체"), dates), QStringLiteral("xCheckJun"));
    xCmdFindIp = button(QStringLiteral("찾기"), "xCmdFindIp", dates);
    // Beside the months too, as on the amounts' page.
    dateGrid->addWidget(xCheckJun, 0, 4);
    dateGrid->addWidget(xCmdFindIp, 1, 4);
    dateGrid->setRowStretch(6, 1);
    connect(xCheckJun, &QCheckBox::clicked, this, &DuesPanel::xCheckJun_Click);

    SSTab1->addTab(amounts, QStringLiteral("금액(원)"));
    SSTab1->addTab(dates, QStringLiteral("입금 날짜"));

    auto *below = new QHBoxLayout;
    gLblMisu = named(new QLabel(this), QStringLiteral("gLblMisu"));
    xCmdJang = button(QStringLiteral("장부작성"), "xCmdJang", this);
    below->addWidget(gLblMisu, 1);
    below->addWidget(xCmdJang);
    column->addLayout(below);
    connect(xCmdJang, &QPushButton::clicked, this, &DuesPanel::xCmdJang_Click);

    xFrameNap = named(new QGroupBox(QStringLiteral("출력기간"), this), QStringLiteral("xFrameNap"));
    auto *period = new QHBoxLayout(xFrameNap);
    DTPicker1 = named(new QDateEdit(xFrameNap), QStringLiteral("DTPicker1"));
    DTPicker2 = named(new QDateEdit(xFrameNap), QStringLiteral("DTPicker2"));
    for (QDateEdit *picker : {DTPicker1, DTPicker2})
        picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
    period->addWidget(DTPicker1);
    period->addWidget(new QLabel(QStringLiteral("~"), xFrameNap));
    period->addWidget(DTPicker2);
    period->addStretch(1);
    column->addWidget(xFrameNap);
    xFrameNap->hide();
    column->addStretch(1);
}

// Takes the texts as they stand, so an amount box that has the focus gives its editing form, not
// its shown one.
dues::MonthEntries DuesPanel::months() const
{
    dues::MonthEntries m;
    for (int i = 0; i < 12; ++i)
        m[size_t(i)] = {xtxtDon[i]->text(), xTxtDate[i]->text(), xCheckNap[i]->isChecked()};
    return m;
}

// An unset locked hook counts as not locked; the panel's own flag still applies.
bool DuesPanel::lockedNow() const
{
    return mbNapBusy || (locked && locked());
}

// Puts the flag back to its earlier value instead of clearing it, so a caller that already holds
// the lock keeps it.
void DuesPanel::setPaid(int month, bool paid)
{
    const bool was = mbNapBusy;
    mbNapBusy = true;
    xCheckNap[month]->setChecked(paid);
    mbNapBusy = was;
}

void DuesPanel::xCheckNap_Click(int index)
{
    if (lockedNow())
        return;
    // Qt has already toggled the box when clicked arrives, so this is the state the user wants,
    // not the stored one.
    const bool paid = xCheckNap[index]->isChecked();
    db::Database *member = database ? database() : nullptr;
    if (!member || !tickContext)
        return;   // no member file: the box alone changes, as on an empty list
    // Decides after RunEvent whether the box is turned back. It stays false when the action ends
    // early, for example when tickMonth throws, and becomes true once the outcome has been dealt
    // with.
    bool written = false;
    RunEvent(kSource, QStringLiteral("xCheckNap_Click"), title_, [&] {
        const dues::TickContext context = tickContext();
        const dues::TickOutcome o = dues::tickMonth(*member, context, index, paid, xtxtDon[index]->text());
        if (!o.refusal.isEmpty()) {
            written = true;   // the box is set from the file below
            showChangedElsewhere(o.refusal, context, o.storedNow, {index});
            return;
        }
        written = true;
        // An outcome with neither a refusal nor anything stored leaves the box as clicked; date,
        // arrears and the host's base stay untouched.
        if (!o.stored)
            return;
        xTxtDate[index]->setText(o.date);
        gLblMisu->setText(o.misu);
        if (context.loaded && monthsStored)
            monthsStored({index}, o.storedNow);
    });
    if (!written)   // nothing was stored: the box shows the month as it is kept
        setPaid(index, !paid);
}

void DuesPanel::xCheckJun_Click()
{
    if (lockedNow())
        return;
    const bool paid = xCheckJun->isChecked();
    db::Database *member = database ? database() : nullptr;
    if (!member || !tickContext)
        return;
    // Held over the whole run, message boxes included, so a month tick arriving meanwhile is
    // ignored.
    mbNapBusy = true;
    bool written = false;
    RunEvent(kSource, QStringLiteral("xCheckJun_Click"), title_, [&] {
        const dues::TickContext context = tickContext();
        const dues::AllMonthsOutcome o = dues::tickAllMonths(*member, context, paid, months());
        if (!o.refusal.isEmpty()) {
            showChangedElsewhere(o.refusal, context, o.storedNow, {});
            return;   // the all-months box goes back below
        }
        written = true;
        if (!o.stored)
            return;
        // The outcome carries all twelve months, so each box and date is set from it; the amounts
        // stay as they are. The host is told only of writtenMonths, the ones this click wrote.
        for (int m = 0; m < 12; ++m) {
            xCheckNap[m]->setChecked(o.months[size_t(m)].paid);
            xTxtDate[m]->setText(o.months[size_t(m)].date);
        }
        gLblMisu->setText(o.misu);
        if (context.loaded && monthsStored)
            monthsStored(o.writtenMonths, o.storedNow);
    });
    if (!written)
        xCheckJun->setChecked(!paid);
    // Plain false is enough here: lockedNow let the click through only because the flag was clear.
    mbNapBusy = false;
}

// Compares the stored months with those the host had loaded and refreshes just the ones that
// differ, plus the clicked ones. With month 2 clicked and month 7 changed elsewhere, boxes 2 and 7
// are set from the file while the other ten keep their contents, unsaved typing included. Without
// loaded months there is nothing to compare, so only the message appears.
void DuesPanel::showChangedElsewhere(const QString &refusal, const dues::TickContext &context,
                                     const members::StoredMonths &stored, const QList<int> &clicked)
{
    MsgBox(refusal, vbExclamation, title_);
    if (!context.loaded)
        return;
    QList<int> shown;
    for (int m = 0; m < 12; ++m)
        if (clicked.contains(m) || !(stored[size_t(m)] == (*context.loaded)[size_t(m)]))
            shown << m;
    // xCheckJun_Click calls this with the flag already set; restoring the earlier value keeps its
    // lock until it finishes.
    const bool was = mbNapBusy;
    mbNapBusy = true;
    for (int m : shown) {
        const members::MonthView v = members::monthView(stored[size_t(m)]);
        xtxtDon[m]->setText(v.amount);
        xTxtDate[m]->setText(v.date);
        xCheckNap[m]->setChecked(v.paid);
    }
    mbNapBusy = was;
    // Reports every refreshed month, not just the clicked ones, so that the host's base matches
    // what the boxes now show.
    if (monthsStored)
        monthsStored(shown, stored);
}

void DuesPanel::xCmdJang_Click()
{
    RunEvent(kSource, QStringLiteral("xCmdJang_Click"), title_, [&] {
        if (openCashBook)
            openCashBook();
    });
}

void DuesPanel::xCmdMa_Click()
{
    RunEvent(kSource, QStringLiteral("xCmdMa_Click"), title_, [&] {
        // isHidden asks about the frame's own hide(), so the answer does not change when a parent
        // of the panel is not showing.
        if (xFrameNap->isHidden()) {
            // Each opening sets both pickers anew from the work year, or from today's year without
            // a tickContext; months picked earlier are not kept.
            const int year = tickContext ? tickContext().year : QDate::currentDate().year();
            const auto [from, to] = dues::certificatePeriod(year);
            DTPicker1->setDate(from);
            DTPicker2->setDate(to);
            xFrameNap->show();
            return;
        }
        xFrameNap->hide();
        // Read before the certificates open, because their window can move the main list. A row of
        // -1 means there is nothing to return to.
        const int row = listPosition ? listPosition() : -1;
        if (openCertificates)
            openCertificates(DTPicker1->date(), DTPicker2->date());
        if (row >= 0 && returnTo)
            returnTo(row);
    });
}

// Changes a box's text before the box handles the event itself. The base call at the end does not
// consume the event, so a typed key still reaches the box and is added to the adjusted text.
bool DuesPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    // The filter is installed only on the amount and date boxes, so a line edit that is not an
    // amount is a date.
    const bool amount = std::find(xtxtDon.begin(), xtxtDon.end(), box) != xtxtDon.end();
    if (amount && event->type() == QEvent::FocusIn)
        box->setText(dues::amountForEditing(box->text()));
    else if (amount && event->type() == QEvent::FocusOut)
        box->setText(dues::amountForShowing(box->text()));
    else if (!amount && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Keys such as the arrows or Shift carry no text and are left alone; this also protects
        // typed.at(0) from an empty string.
        if (!typed.isEmpty()) {
            const QString ruled = dues::dateBeforeKey(box->text(), typed.at(0));
            // The text is set only when the rule changed it, so otherwise the cursor and selection
            // stay where the user put them.
            if (ruled != box->text()) {
                box->setText(ruled);
                box->setCursorPosition(int(ruled.size()));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
