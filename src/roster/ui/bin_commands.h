#pragma once
// The main screen's delete button and its duplicate search (the items of 찾기 > 중복자 검색), bound to frmTop. The
// delete asks its questions, moves the members into the recycle bin and shows the list afterwards; the search
// fills 중복테이블 while the busy window shows, opens the duplicates window and rebuilds the list. The rules are
// roster core (recycle_bin.h, duplicates.h).
#include "roster/duplicates.h"

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QPushButton;
class QWidget;
struct AppState;
namespace members { class MemberListModel; }

class BinCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        std::function<int()> currentRow;        // the row the record display shows (-1: none)
        std::function<void(int row)> showRow;   // DataRefresh
        std::function<void()> clearScreen;      // txtClear
        std::function<void()> showAll;          // cmdFirst_Click: the filter dropped, the whole list reloaded
        std::function<void()> reload;           // RefreshJuso: the list rebuilt under its filter and order
        // Asked before a command that writes members and then reloads the list: false (the user chose 취소 with
        // unsaved edits) leaves the command unrun. Unset: nothing is asked.
        std::function<bool()> mayLeave;
    };
    BinCommands(AppState &state, members::MemberListModel &list, Screen screen, QWidget *window);

    void bindDeleteButton(QPushButton *xCmdDelete);
    void bindSameList(const std::array<QAction *, roster::kDuplicateItems> &items);

    void xCmdDelete_Click();
    void mnuSameList_Click(int index);

    // The field paired with the name in the last search (1: the name alone).
    int giSameField = 1;
    // Shows the duplicates window modally for the filled 중복테이블 (tests replace it).
    std::function<void(int sameField)> showDuplicates;

private:
    AppState &state_;
    members::MemberListModel &list_;
    Screen screen_;
    QWidget *window_;
    std::array<QAction *, roster::kDuplicateItems> items_{};
};
