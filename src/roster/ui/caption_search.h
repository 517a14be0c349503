#pragma once
// The search by caption on the main screen: a press on a field's caption (or its entry of the find menu, or the
// find bar handing over a date or number field) opens the field's dialog and narrows the member list by its
// answer; a press on a memo caption searches that memo. A search that finds nobody says so and opens its dialog
// again; 위치 moves through the list instead of filtering it. The mouse over a caption invites the click.
#include "common/ui/frm_small_find.h"
#include "roster/caption_search.h"
#include "members/range_dialogs.h"

#include <QObject>
#include <array>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QWidget;
struct AppState;

class CaptionSearch : public QObject {
    Q_OBJECT
public:
    struct Screen {
        QWidget *window = nullptr;                          // the dialogs' parent
        QLabel *help = nullptr;                             // lblHelp
        std::function<bool()> entering;                     // a member is being entered: nothing happens
        std::function<bool()> mayLeave;                     // false: the user stays with unsaved edits
        std::function<QStringList()> fieldNames;            // the member table's fields by position
        std::function<roster::FieldKinds()> fieldKinds;
        std::function<Qt::InputMethodHints(int position)> inputHints;   // of the field's box
        std::function<QStringList()> groupItems;            // the 기수 code list
        std::function<void()> reload;                       // RefreshJuso under the slots, first member shown
        std::function<bool()> dateMarked;                   // the payment-date mark "날짜로검색"
        std::function<void(bool)> setDateMarked;
        // 위치 in a field: the find bar's locate, which shares its memory of the last word.
        std::function<void(const QString &field, const QString &word)> locate;
    };

    CaptionSearch(AppState &state, Screen screen, QObject *parent = nullptr);

    // The dialogs, replaceable by tests; by default the windows shown modally over the screen.
    std::function<QuickFindAnswer(const QuickFindSetup &)> askQuickFind;
    std::function<members::RangeResult()> askNumber;
    std::function<members::RangeResult()> askDate;

    // The caption at `position` (0..33, 38) searches on a press and shows the hint under the mouse.
    void bindCaption(QLabel *label, int position);
    // The memo captions 인물메모 (0) and 기타메모 (1).
    void bindMemoCaption(QLabel *label, int index);
    // The find menu's field entries: entry i searches position i.
    void bindFindList(const std::array<QAction *, 20> &entries);

    void Label1_MouseDown(int position);
    void Label1_MouseMove(int position);
    void lblMemo_MouseDown(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ready() const;
    // One round of a search; true when it found nobody and its dialog is to open again.
    bool labelRound(int position);
    bool memoRound(int index);
    // Asks the quick find and keeps its answer in gsFindWord and gsFindMode.
    QuickFindAnswer quickFind(const QString &caption, Qt::InputMethodHints hints, bool groups);
    // Adds the condition; true when nobody was found (the dialog opens again).
    bool narrow(const members::Condition &condition, bool setAside, bool keepDateMark);
    void run(const QString &procedure, const std::function<void()> &action);

    AppState &state_;
    Screen s_;
    std::map<QObject *, int> captions_;
    std::map<QObject *, int> memos_;
};
