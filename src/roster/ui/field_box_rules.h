#pragma once
// The main screen's field boxes while the user works in them, bound to frmTop's boxes: the separators and focus
// keys while typing (Enter walks the entry controls in their fixed order, Esc cancels a new member), what a box
// prepares when it gets the focus (colour, selection, address hints, alphanumeric input for numbers), and the
// checks on leaving it (byte limit, phone hyphen, date, resident number, and during new-member entry the members
// that already hold the typed value, in the same-name window). The rules themselves are roster/field_typing.h and
// roster/field_exit.h; this class applies them.
#include "members/code_lists.h"
#include "members/field_positions.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class FieldBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
struct AppState;

namespace members { class FieldOptions; }
namespace roster { struct WalkStop; }

class FieldBoxRules : public QObject {
    Q_OBJECT
public:
    // What the rules need of the screen.
    struct Screen {
        std::array<FieldBox *, members::kScreenFields> txtData{};
        std::array<QComboBox *, members::kCodeKinds> codeBoxes{};
        std::array<QPlainTextEdit *, 2> memos{};   // 인물메모, 기타메모
        QPushButton *save = nullptr;               // xCmdSave
        QPushButton *addNew = nullptr;             // xCmdAddNew
        QLabel *lblHelp = nullptr;
        QWidget *panel = nullptr;                  // where the hint labels and xCmdSendTel go
        std::function<const members::FieldOptions &()> options;
        std::function<int(int position)> maxBytes;    // the box's byte limit (0: none)
        std::function<bool()> entering;               // new-member entry is on
        std::function<bool()> screenReady;            // mbScreenReady
        std::function<bool()> zipLookup;              // addresses are looked up while typed
        std::function<bool()> clearOnEntry;           // chkClear
        std::function<void()> reload;                 // the list reloaded from the filter, its first member shown
    };
    FieldBoxRules(AppState &state, Screen screen, QObject *parent);

    // Set by the screen.
    std::function<void()> onEscape;   // xcmdCancel_Click: ends new-member entry without writing
    // The address look-up for box 3 or 6 as it is left. It may end the exit handling there, or take over the
    // rest of it (the caret, the messages, the same-value check), which it runs through `rest` after its search.
    enum class AddressLeft { Continue, Ended, TakenOver };
    std::function<AddressLeft(int position, std::function<void()> rest)> onAddressLeft;
    // The same-name window over the filled 중복테이블; returns gsRet (frmDoubleInput by default).
    std::function<QString()> askSameName;

    // Qt's tab order follows the Enter walk, so Tab and the code boxes' Enter take the same path.
    void applyWalkOrder();

    // The box back at its width on the screen (an empty address box narrows while it has the focus).
    void restoreWidth(int position);

    // The handlers, by box position.
    void txtData_GotFocus(int position);
    void txtData_LostFocus(int position);

    std::array<QString, 20> msEntryText;   // what each box 0..19 held when it got the focus
    bool mbAddrFilled = false;             // a look-up has just filled an address box
    QPushButton *xCmdSendTel = nullptr;    // shown while a phone box has the focus
    QLabel *glblJuso = nullptr;            // the hint under the home-address box
    QLabel *gLblDong = nullptr;            // the hint under the company-address box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int positionOf(QObject *box) const;
    bool keyPressed(int position, QKeyEvent *event);
    void moveInWalk(const roster::WalkStop &from, bool forward);
    QWidget *widgetOf(const roster::WalkStop &stop) const;
    void textEdited(int position);
    // The messages and the same-value check of a box just left, after the focus has moved.
    // checks false: only the byte-limit message (the look-up ended the exit handling).
    void afterLeaving(int position, const QString &limitMessage, const QStringList &messages, bool checks);
    // True when the user took an existing member (the entry was cancelled and the list narrowed to it).
    bool sameValueCheck(int position, const QString &text);

    AppState &state_;
    Screen screen_;
    std::array<int, members::kScreenFields> designWidth_{};
    int visiting_ = -1;   // the box whose visit is under way (its focus handler ran, its exit has not)
};
