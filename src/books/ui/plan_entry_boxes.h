#pragma once
// The schedule window's boxes of the current entry: 날짜, 내용, 시간 and 비고, 완결, and the ▲ ▼ steppers of the
// date. The date and time boxes put their separators in as the digits are typed, Enter moves on, and a date box
// left with a date that does not read says so.
#include "books/schedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppState;

class PlanEntryBoxes : public QObject {
    Q_OBJECT
public:
    // What the boxes need of the window.
    struct Screen {
        std::function<QDateTime()> now;
        std::function<void()> focusNext;              // the window's next box in the Tab order
        std::function<bool()> dateCheckedOnLeaving;   // false while the window is hidden or 저장 takes the focus
    };
    // body: the window's area under its menu bar, on which the boxes are made.
    PlanEntryBoxes(const AppState &state, Screen screen, QWidget *body);

    // The boxes show this entry.
    void show(const books::PlanEntry &entry);
    void clear();
    // The entry as typed over `base` (its id and when it was added kept).
    books::PlanEntry typed(books::PlanEntry base) const;
    // ▲ (1) or ▼ (-1): the date box a day on or back; a date that does not read is told and becomes today.
    void stepDate(int days);
    // Today as the date box shows a date.
    QString today() const;

    std::array<QLineEdit *, 4> txtPlan{};
    QCheckBox *chkEnd = nullptr;
    QPushButton *lblFirstUp = nullptr;
    QPushButton *lblFirstDown = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    const AppState &state_;
    Screen screen_;
};
