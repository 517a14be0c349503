/*
 * Builds the input boxes of one cash entry and moves entries in and out of them. The constructor
 * makes the views and name boxes, and buildBoxes must follow before show, form, txtClear or a view
 * change, since these use the date or the amount boxes. show puts a stored entry into the widgets,
 * and form reads them back as unparsed text. The view selected decides which name box is visible
 * and which amount is disabled, while an event filter reformats the two amounts as the focus comes
 * and goes.
 */
#include "books/ui/cash_entry_boxes.h"

#include "books/ui/cash_controls.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "members/field_length.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using books::ui::button;
using books::ui::dateOf;
using books::ui::label;
using twips::place;

CashEntryBoxes::CashEntryBoxes(const AppState &state, Screen screen, QWidget *window)
    : QObject(window), state_(state), screen_(std::move(screen)), window_(window)
{
    // The group makes the views exclusive, and its ids 0 to 2 are the view numbers used as indexes
    // throughout the class.
    auto *views = new QButtonGroup(window);
    const QString viewNames[3] = {QStringLiteral("수입명별"), QStringLiteral("지출명별"), QStringLiteral("금전출납")};
    const char *viewObjects[3] = {"xOptJong_0", "xOptJong_1", "xOptJong_2"};
    const char *boxObjects[3] = {"xCboSuM", "xCboJiM", "xCboKumC"};
    // Pointers to the members, so that the loop can set xCboSuM, xCboJiM and xCboKumC themselves.
    QComboBox **boxes[3] = {&xCboSuM, &xCboJiM, &xCboKumC};
    for (int v = 0; v < 3; ++v) {
        xOptJong[v] = place(new QRadioButton(viewNames[v]), window, viewObjects[v], 210, 90 + v * 300, 1275, 240);
        QFont bold = xOptJong[v]->font();
        bold.setBold(true);
        xOptJong[v]->setFont(bold);
        views->addButton(xOptJong[v], v);
        *boxes[v] = place(new QComboBox, window, boxObjects[v], 1620, 60 + v * 285, 3645, 300);
        (*boxes[v])->setEditable(true);
        (*boxes[v])->setInsertPolicy(QComboBox::NoInsert);
    }
    // idClicked reports clicks, not setChecked. Code that selects a view must therefore call
    // xOptJong_Click itself, as show does.
    connect(views, &QButtonGroup::idClicked, this,
            [this](int v) { screen_.guarded("xOptJong_Click", [&] { xOptJong_Click(v); }); });
}

void CashEntryBoxes::buildBoxes()
{
    QWidget *window = window_;
    label(window, "lblDate", QStringLiteral("날짜"), 60, 1440, 480, 300);
    lblFirstUp = button(window, "lblFirstUp", QStringLiteral("▲"), QString(), 570, 1395, 315, 210);
    lblFirstDown = button(window, "lblFirstDown_0", QStringLiteral("▼"), QString(), 570, 1605, 315, 195);
    for (QPushButton *b : {lblFirstUp, lblFirstDown})
        fitCaption(b);
    xDTDate = place(new QDateEdit, window, "xDTDate", 900, 1410, 1590, 330);
    xDTDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    xDTDate->setCalendarPopup(true);
    // Stepping by whole days crosses month ends: ▲ on 2024-01-31 gives 2024-02-01.
    connect(lblFirstUp, &QPushButton::clicked, this, [this] { xDTDate->setDate(xDTDate->date().addDays(1)); });
    connect(lblFirstDown, &QPushButton::clicked, this, [this] { xDTDate->setDate(xDTDate->date().addDays(-1)); });

    const struct { const char *name; const char *label; const char *caption; double left, width; int limit; } boxesAt[4] = {
        {"txtMoney_1", "lblMoney_1", "적요", 2520, 4005, 29},
        {"txtMoney_2", "lblMoney_2", "수입", 6585, 1350, 13},
        {"txtMoney_3", "lblMoney_3", "지출", 7995, 1365, 13},
        {"txtMoney_4", "lblMoney_4", "내용", 9420, 2685, 8}};
    // txtMoney is used from 1 and its slot 0 stays null, whereas boxesAt starts at 0, hence i - 1.
    for (int i = 1; i <= 4; ++i) {
        const auto &b = boxesAt[i - 1];
        label(window, b.label, QString::fromUtf8(b.caption), b.left, 1140, b.width, 255, Qt::AlignCenter);
        txtMoney[i] = place(new QLineEdit, window, b.name, b.left, 1410, b.width, 330);
        if (i == 2 || i == 3) {
            txtMoney[i]->setMaxLength(b.limit);
            txtMoney[i]->setAlignment(Qt::AlignRight);
            // The two amounts alone need the filter, because they change their text on entering
            // and leaving.
            txtMoney[i]->installEventFilter(this);
        } else {
            // 적요 and 내용 hold bytes of code page 949, as the book's fields are sized: a syllable takes two.
            txtMoney[i]->setValidator(new members::ByteLengthValidator(b.limit, txtMoney[i]));
        }
    }
}

void CashEntryBoxes::installKeys()
{
    FocusKeys::install(xDTDate, false, false);
    for (int i = 1; i <= 4; ++i)
        FocusKeys::install(txtMoney[i], false, false);
}

// Call it once per window: addItems appends to what a name box already holds.
void CashEntryBoxes::fillNames(const members::CodeLists &lists)
{
    const QString design[3] = {QStringLiteral("수입명"), QStringLiteral("지출명"), QStringLiteral("금전출납")};
    for (int v = 0; v < 3; ++v) {
        names_[v] = lists[books::cashCodeKind(v)];
        QComboBox *box = nameBox(v);
        box->addItems(names_[v]);
        if (names_[v].isEmpty())
            box->setEditText(design[v]);
        else
            box->setCurrentIndex(0);
    }
}

// With no view checked the answer is income, so callers get a usable kind in that case too.
int CashEntryBoxes::view() const
{
    for (int v = 0; v < 3; ++v)
        if (xOptJong[v]->isChecked())
            return v;
    return books::kIncome;
}

// A kind that is neither income nor expense gets the third box, so the result is not null for an
// odd number.
QComboBox *CashEntryBoxes::nameBox(int kind) const
{
    return kind == books::kIncome ? xCboSuM : kind == books::kExpense ? xCboJiM : xCboKumC;
}

// Both amounts are first enabled and restyled, then the unused one is greyed. Without the reset,
// going from income to expense would leave both disabled. The third view keeps both open.
void CashEntryBoxes::xOptJong_Click(int index)
{
    for (int i : {2, 3}) {
        txtMoney[i]->setEnabled(true);
        txtMoney[i]->setStyleSheet(QString());
    }
    const QString grey = QStringLiteral("color: #C0C0C0;");
    if (index == books::kIncome) {
        txtMoney[3]->setEnabled(false);
        txtMoney[3]->setStyleSheet(grey);
    } else if (index == books::kExpense) {
        txtMoney[2]->setEnabled(false);
        txtMoney[2]->setStyleSheet(grey);
    }
    for (int v = 0; v < 3; ++v)
        nameBox(v)->setVisible(v == index || (index > 2 && v == 2));
    // The name boxes stand at different heights, so the button beside them follows the one now
    // visible.
    if (besideName)
        besideName->move(besideName->x(), nameBox(index)->y());
}

void CashEntryBoxes::txtClear()
{
    txtMoney[2]->setText(QStringLiteral("0"));
    txtMoney[3]->setText(QStringLiteral("0"));
    txtMoney[1]->clear();
    txtMoney[4]->clear();
}

// A kind outside 0 to 2 is pulled to the nearest view, so 5 shows as view 2. The view is switched
// before the name is set, and xOptJong_Click is called by hand because setChecked does not trigger
// it.
void CashEntryBoxes::show(const books::CashEntry &e)
{
    const int kind = std::clamp(e.kind, 0, 2);
    xOptJong[kind]->setChecked(true);
    xOptJong_Click(kind);
    nameBox(kind)->setEditText(e.name);
    // A date that is not ten characters long or does not parse leaves the date box as it was.
    if (e.date.size() == 10)
        if (const QDate d = dateOf(e.date); d.isValid())
            xDTDate->setDate(d);
    txtMoney[1]->setText(e.summary);
    txtMoney[2]->setText(books::amountText(e.income));
    txtMoney[3]->setText(books::amountText(e.expense));
    txtMoney[4]->setText(e.content);
}

// The name comes from the box of the selected view, and both amounts are passed on, the disabled
// one included.
books::EntryForm CashEntryBoxes::form() const
{
    books::EntryForm form;
    form.kind = view();
    form.date = xDTDate->date();
    form.name = nameBox(form.kind)->currentText();
    form.summary = txtMoney[1]->text();
    form.income = txtMoney[2]->text();
    form.expense = txtMoney[3]->text();
    form.content = txtMoney[4]->text();
    return form;
}

bool CashEntryBoxes::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only adds the reformatting. The event still goes on to the box, which needs it
    // for its own focus handling.
    for (int i : {2, 3}) {
        if (watched != txtMoney[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            amountFocus(i, true);
        // Focus that goes to another window (the message box itself) is not leaving the box.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            amountFocus(i, false);
    }
    return QObject::eventFilter(watched, event);
}

// An amount box shows its plain digits while it is typed in, and the grouped amount when it is left; an amount
// that does not read keeps the focus and its text.
void CashEntryBoxes::amountFocus(int index, bool in)
{
    QLineEdit *box = txtMoney[index];
    // Selecting the whole text lets the first key typed replace the old amount.
    if (in) {
        box->setText(books::amountEditText(box->text()));
        box->selectAll();
        return;
    }
    const books::Amount a = books::readAmount(box->text());
    if (a.ok) {
        box->setText(books::amountText(a.value));
        return;
    }
    // The message box takes the focus itself, so the amount box asks for it back once the message
    // is closed.
    MsgBox(a.message, vbOKOnly, state_.gsTitle);
    box->setFocus();
}
