#pragma once
// The member screen's own commands, bound to its panel, its list and its record display: the find bar, the batch
// repairs of the list, the whole-file commands, new-member entry, the recycle bin and the duplicate search, the
// dialog searches, the caption searches, the field boxes' typing and leaving rules, and the address look-up.
#include "screen/ui/screen_hooks.h"

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class AddressCommands;
class BinCommands;
class CaptionSearch;
class EntryCommands;
class FieldBoxRules;
class FileCommands;
class FindBar;
class ListPanel;
class MemberPanel;
class MemberSearches;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class RecordView;
class ScreenMenus;
class ZipLookup;
struct AppState;

class MemberCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen beyond the screen's hooks.
    struct Screen : ScreenHooks {
        explicit Screen(ScreenHooks hooks) : ScreenHooks(std::move(hooks)) {}
        QWidget *panel = nullptr;                     // the member panel xFrame
        MemberPanel *controls = nullptr;
        ListPanel *listPanel = nullptr;
        std::function<void()> clearScreen;            // the panel emptied (txtClear)
        std::function<bool()> zipAuto;                // the address look-up on leaving an address box
    };
    MemberCommands(AppState &state, Screen screen, QObject *parent);

    // The find bar over the list, made where it stands in the Tab order.
    void buildFindBar();
    // The commands the menus carry, once the record display exists.
    void bindCommands(RecordView &record);
    // The searches by caption (also from the find menu's field entries), the field boxes' rules and the address
    // look-up, once the menus exist.
    void bindFields(RecordView &record, const ScreenMenus &menus);

    // 전체 내용 바꾸기 of 찾  기: the replace dialog over the list's selection.
    void mnuAllChange_Click();

    FindBar *findBar = nullptr;
    AddressCommands *addressCommands = nullptr;   // the batch repairs on 파  일, 옵  션 and 등록
    FileCommands *fileCommands = nullptr;         // the folder backup and block save, the area-code change
    EntryCommands *entryCommands = nullptr;       // 신규입력, its cancel, copy and 저  장
    BinCommands *binCommands = nullptr;           // 삭  제 (into the recycle bin) and 중복자 검색
    MemberSearches *searches = nullptr;           // payment date, print place, 복합 검색
    CaptionSearch *captionSearch = nullptr;
    FieldBoxRules *fieldRules = nullptr;          // its onEscape is the new-member entry's cancel
    ZipLookup *zipLookup = nullptr;               // the look-up while an address box is left, with its pick list

    QComboBox *xCboFindItem = nullptr;
    QComboBox *cboFind = nullptr;
    QLineEdit *txtFind = nullptr;
    QCheckBox *xChkRem = nullptr;

private:
    QList<qint64> listKeys() const;       // the list's members, in list order
    QList<qint64> selectedKeys() const;   // the grid's selected members, in selection order
    // The list shows a search by date ("날짜로검색"): the payment-date and the caption searches mark it.
    bool dateMarked() const;
    void setDateMarked(bool on);

    AppState &state_;
    Screen screen_;
    RecordView *record_ = nullptr;
};
