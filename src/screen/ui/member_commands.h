#pragma once
// The member screen's own commands, bound to its panel, its list and its record display: the find bar, the batch
// repairs of the list, the whole-file commands, new-member entry, the recycle bin and the duplicate search, the
// dialog searches, the caption searches, the field boxes' typing and leaving rules, and the address look-up.
#include "platform/desktop.h"

#include <QObject>
#include <QString>
#include <functional>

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

namespace members { class MemberListModel; }
namespace screen { class TopScreen; }

class MemberCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        QWidget *window = nullptr;                    // the main screen: the dialogs' parent
        QWidget *panel = nullptr;                     // the member panel xFrame
        MemberPanel *controls = nullptr;
        ListPanel *listPanel = nullptr;
        members::MemberListModel *list = nullptr;
        screen::TopScreen *top = nullptr;             // field options and limits, captions, code lists
        std::function<void()> reload;                 // RefreshJuso, then the first member shown
        std::function<void()> afterList;              // what every reload of the list resets on the screen
        std::function<void()> showListFirst;          // the list's first member shown
        std::function<void()> showAll;                // 처음상태
        std::function<void(qint64 key)> showMember;   // the list moved to that member
        std::function<void()> clearScreen;            // the panel emptied (txtClear)
        std::function<bool()> selectAllPrint;         // 인쇄 여부에 관계없이 모두 선택
        std::function<bool()> zipAuto;                // the address look-up on leaving an address box
        std::function<QString()> listSearch;          // "날짜로검색" while the list shows a search by date
        std::function<void(const QString &mark)> setListSearch;
        std::function<void(const QString &from, const QString &to)> setPeriod;   // that search's dates
        std::function<int()> workYear;
        desktop::UrlOpener openUrl;
    };
    MemberCommands(AppState &state, Screen screen, QObject *parent);

    // The find bar over the list, made where it stands in the Tab order.
    void buildFindBar();
    // The commands the menus carry, once the record display exists.
    void bindCommands(RecordView &record);
    // The searches by caption (also from the find menu's field entries), the field boxes' rules and the address
    // look-up, once the menus exist.
    void bindFields(RecordView &record, const ScreenMenus &menus);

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
