#pragma once
// New-member entry on the main screen: the new-member, cancel, copy and save buttons (and Alt+S, the copy's menu
// item, the automatic-number box) bound to roster::planNewMember, members::proposedMemberCode and
// roster::saveMember. The screen is browsing or entering a new member, and each state is applied whole: the
// new-member button hidden with the cancel button uncovered in its place, and the screen's list, find, sort and
// file controls switched off, or all of it back.
#include "members/code_lists.h"
#include "members/field_positions.h"
#include "roster/member_save.h"
#include "roster/record_entry.h"

#include <QList>
#include <QObject>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class RecordView;
struct AppState;

namespace members { class MemberListModel; }

class EntryCommands : public QObject {
    Q_OBJECT
public:
    // What the commands use of the screen.
    struct Screen {
        QWidget *window = nullptr;   // the screen: the controls entry switches off are its children by name
        QWidget *frame = nullptr;    // where the buttons made here stand
        QPushButton *xCmdAddNew = nullptr;
        QPushButton *xCmdSave = nullptr;
        std::array<QLineEdit *, members::kScreenFields> txtData{};
        std::array<QComboBox *, members::kCodeKinds> codeBoxes{};
        QLabel *lblDDD = nullptr;
        QLabel *LblDDD2 = nullptr;
        QCheckBox *xChkNumber = nullptr;
        QLineEdit *xTxtCount = nullptr;
        QLineEdit *xTxtCount0 = nullptr;
        QCheckBox *chkClear = nullptr;
        RecordView *view = nullptr;
        members::MemberListModel *model = nullptr;
        std::function<QString()> dateSearchMark;   // the save button's tag ("날짜로검색" after a payment-date search)
        std::function<bool()> field0IsDate;        // mnuNalField(0) is ticked
        std::function<members::Captions()> captions;   // the field captions, which name a field another copy changed
    };
    EntryCommands(AppState &state, Screen screen, QObject *parent = nullptr);

    // The buttons made here: the cancel button under the new-member button, the copy button, and the save's
    // second button "저장(&s)" behind the save button, which gives the save Alt+S.
    QPushButton *xCmdCancel = nullptr;
    QPushButton *xCmdCopy = nullptr;
    QPushButton *xCmdSaveShort = nullptr;
    QAction *mnuCopyMan = nullptr;   // 현재자료복사본 만듬 (F8)
    // Puts the copy's item into the find menu.
    void addFindItems(QMenu *mnuFind);

    // Hides the address look-up's pick list on a cancel (set by whoever shows it).
    std::function<void()> hideZipList;

    roster::EntryMode mode() const { return mode_; }
    bool entering() const { return mode_ == roster::EntryMode::NewMember; }
    // sLastGroup: 기수 of the member saved last, offered to the next new member.
    QString sLastGroup;

    // Whether the screen may leave what it shows (another member, a search, 처음상태, another file, the end).
    // With unsaved edits it asks kUnsavedQuestion: 예 saves through 저장 and goes on only when that saved, 아니오
    // drops the edits (the member shown again as stored, a new member's entry cancelled) and goes on, 취소 stays
    // with the screen as it is.
    bool mayLeave();

public slots:
    void xCmdAddNew_Click();
    // Leaves new-member entry without writing and shows the current member again (the cancel button, Esc in a
    // field box, taking an existing member in the same-name window).
    void xcmdCancel_Click();
    void cancelEntry() { xcmdCancel_Click(); }
    void xCmdCopy_Click();
    void xCmdSave_Click();
    void xCmdSaveShort_Click() { xCmdSave_Click(); }
    void xChkNumber_Click();

private:
    // The new-member step; false when it was refused.
    bool startEntry();
    void applyMode(roster::EntryMode mode);
    // A screen field's value: its box, and the code box standing in its place when it has one.
    void setField(int position, const QString &text);
    members::CodeLists codeLists() const;
    // 저장; true when the member was stored.
    bool save();
    void showSaved(const roster::SaveOutcome &outcome, bool newMember);
    void run(const QString &procedure, const std::function<void()> &action);

    AppState &state_;
    Screen s_;
    roster::EntryMode mode_ = roster::EntryMode::Browsing;
};
