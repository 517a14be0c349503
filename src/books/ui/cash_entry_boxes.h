#pragma once
// The cash book's boxes of one entry: the three views (수입명별, 지출명별, 금전출납) with the item name box of
// each, the date with its ▲ ▼ steppers, and 적요, 수입, 지출 and 내용. A view greys the amount it has no use for
// and shows its own name box; an amount box shows its plain digits while it is typed in and the grouped amount
// once it is left.
#include "books/cash_book.h"
#include "members/code_lists.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
struct AppState;

class CashEntryBoxes : public QObject {
    Q_OBJECT
public:
    // What the boxes need of the window.
    struct Screen {
        std::function<void(const char *procedure, const std::function<void()> &body)> guarded;
    };
    // Makes the views and their name boxes on the window.
    CashEntryBoxes(const AppState &state, Screen screen, QWidget *window);
    // The date with its steppers and the four entry boxes, made where they stand in the Tab order.
    void buildBoxes();
    // Enter in the date and the entry boxes moves on along the Tab order; installed last, over the window's keys.
    void installKeys();

    // The item lists of the open member file in the three name boxes (a list without items shows the view's name).
    void fillNames(const members::CodeLists &lists);
    QStringList &names(int kind) { return names_[kind]; }

    int view() const;
    QComboBox *nameBox(int kind) const;
    void xOptJong_Click(int index);
    void txtClear();
    // The boxes and the view show this entry.
    void show(const books::CashEntry &entry);
    // The entry as the boxes hold it, in the view selected.
    books::EntryForm form() const;

    std::array<QRadioButton *, 3> xOptJong{};
    QComboBox *xCboSuM = nullptr;
    QComboBox *xCboJiM = nullptr;
    QComboBox *xCboKumC = nullptr;
    QDateEdit *xDTDate = nullptr;
    QPushButton *lblFirstUp = nullptr;
    QPushButton *lblFirstDown = nullptr;
    std::array<QLineEdit *, 5> txtMoney{};   // 1 적요, 2 수입, 3 지출, 4 내용
    QWidget *besideName = nullptr;           // the button that stands level with the shown name box (찾기)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void amountFocus(int index, bool in);

    const AppState &state_;
    Screen screen_;
    QWidget *window_;
    std::array<QStringList, 3> names_;   // the three item lists, by view
};
