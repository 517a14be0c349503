/*
 * Holds the four text boxes, the done mark and the date steppers for one schedule entry, and moves
 * values between them and a PlanEntry. show and typed are the two directions; neither saves
 * anything. An event filter on the text boxes handles Enter, the separators and the date check,
 * asking the window through the Screen callbacks for the time, the next box and whether to check.
 */
#include "books/ui/plan_entry_boxes.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/twips.h"
#include "common/ui/window_helpers.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using twips::place;

// Being a child of body, the object goes when body does. state is kept by reference and has to
// live as long.
PlanEntryBoxes::PlanEntryBoxes(const AppState &state, Screen screen, QWidget *body)
    : QObject(body), state_(state), screen_(std::move(screen))
{
    const QFont boxFont(QStringLiteral("굴림체"), 10);
    const double boxLefts[4] = {1200, 2460, 6840, 7620};
    const double boxWidths[4] = {1215, 4335, 750, 1845};
    // The index is the box's meaning throughout: 0 date, 1 content, 2 time, 3 remark. show, typed
    // and eventFilter rely on this order.
    for (int i = 0; i < 4; ++i) {
        txtPlan[i] = place(new QLineEdit, body, qPrintable(QStringLiteral("txtPlan_%1").arg(i)), boxLefts[i], 480,
                           boxWidths[i], 375);
        txtPlan[i]->setFont(boxFont);
        txtPlan[i]->installEventFilter(this);
    }
    chkEnd = place(new QCheckBox(books::kPlanDone), body, "chkEnd", 9600, 480, 705, 315);
    lblFirstUp = place(new QPushButton(QStringLiteral("▲")), body, "lblFirstUp", 900, 465, 255, 210);
    lblFirstDown = place(new QPushButton(QStringLiteral("▼")), body, "lblFirstDown", 900, 675, 255, 195);
    for (QPushButton *b : {lblFirstUp, lblFirstDown}) {
        b->setFlat(true);
        // Clicking a stepper leaves the focus in the date box, so the check on leaving does not
        // run between steps.
        b->setFocusPolicy(Qt::NoFocus);
        fitCaption(b);
    }
    widenToCaption(chkEnd);
    place(new QLabel(QStringLiteral("년/월")), body, "lblfirst4", 0, 660, 735, 255)->setAlignment(Qt::AlignCenter);
    connect(lblFirstUp, &QPushButton::clicked, this, [this] { stepDate(1); });
    connect(lblFirstDown, &QPushButton::clicked, this, [this] { stepDate(-1); });
}

QString PlanEntryBoxes::today() const
{
    return screen_.now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void PlanEntryBoxes::show(const books::PlanEntry &entry)
{
    txtPlan[0]->setText(entry.date);
    txtPlan[1]->setText(entry.content);
    txtPlan[2]->setText(entry.time);
    txtPlan[3]->setText(entry.remark);
    chkEnd->setChecked(entry.done);
}

void PlanEntryBoxes::clear()
{
    for (QLineEdit *b : txtPlan)
        b->clear();
    chkEnd->setChecked(false);
}

books::PlanEntry PlanEntryBoxes::typed(books::PlanEntry base) const
{
    base.date = txtPlan[0]->text();
    base.content = txtPlan[1]->text();
    base.time = txtPlan[2]->text();
    base.remark = txtPlan[3]->text();
    base.done = chkEnd->isChecked();
    return base;
}

void PlanEntryBoxes::stepDate(int days)
{
    const QString stepped = books::stepPlanDate(txtPlan[0]->text(), days);
    if (stepped.isEmpty()) {
        MsgBox(QStringLiteral("날짜 표기형식이 맞지 않습니다. '") + today() +
                   QStringLiteral("'과 같은 형식으로 입력하세요"),
               vbInformation, state_.gsTitle);
        // The replacement is today itself; the step asked for is not applied to it.
        txtPlan[0]->setText(today());
        return;
    }
    txtPlan[0]->setText(stepped);
}

bool PlanEntryBoxes::eventFilter(QObject *watched, QEvent *e)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != txtPlan[i])
            continue;
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                txtPlan[i]->deselect();
                txtPlan[i]->setCursorPosition(0);
                screen_.focusNext();
                // Enter is swallowed here, so neither the box nor the window's default button acts
                // on it.
                return true;
            }
            // The separators go in as the digits are typed: 20240115 becomes 2024.01.15, 1430 becomes 14:30.
            if ((i == 0 || i == 2) && !k->text().isEmpty()) {
                // The filter runs before the box takes the key, so this is the text without it.
                // The key is not swallowed: the box still inserts it after the text set here,
                // which is why the cursor goes to the end.
                const QString before = txtPlan[i]->text();
                const QChar key = k->text().at(0);
                const QString after =
                    i == 0 ? books::dateWhileTyping(before, key) : books::timeWhileTyping(before, key);
                if (after != before) {
                    txtPlan[i]->setText(after);
                    txtPlan[i]->setCursorPosition(int(after.size()));
                }
            }
        } else if (e->type() == QEvent::FocusIn && i != 0) {
            txtPlan[i]->deselect();
            txtPlan[i]->setCursorPosition(0);
        } else if (e->type() == QEvent::FocusOut && i == 0 && !txtPlan[0]->text().isEmpty() &&
                   books::planDate(txtPlan[0]->text()).isEmpty() && screen_.dateCheckedOnLeaving()) {
            // This only tells: the unreadable date stays in the box and the focus moves on. An
            // empty date box is left without a message.
            MsgBox(books::dateRefusal(screen_.now().date()), vbOKOnly, state_.gsTitle);
        }
    }
    return QObject::eventFilter(watched, e);
}
