#pragma once
// The main screen's menus: 파  일, 찾  기, 옵  션, 등록 and 도움말, with the items of the commands that own them, the
// field captions on their field lists, and the marks of the per-field options.
#include "members/field_captions.h"
#include "members/field_options.h"
#include "platform/desktop.h"

#include <QList>
#include <QObject>
#include <array>
#include <functional>

class AddressCommands;
class AreaWindows;
class BinCommands;
class EntryCommands;
class FileCommands;
class MemberSearches;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct AppState;

class ScreenMenus : public QObject {
    Q_OBJECT
public:
    // What the screen's own items do.
    struct Screen {
        std::function<void(int index)> open;             // 화일 열기 (0) and 새화일 만들기 (1), by their dialogs
        std::function<void()> changeCaptions;            // 항목 이름 변경
        std::function<void()> allChange;                 // 전체 내용 바꾸기
        std::function<void()> listFirst;                 // 리스트항목 처음상태로
        std::function<void()> userChanged;               // after 사용자 설정: the window's caption again
        std::function<void()> manual;                    // 설 명 서
        std::function<void()> orderInfo;                 // 프로그램 주문제작 안내
        std::function<void(members::FieldOption kind, int position)> optionClicked;
        std::function<members::Captions()> captions;     // the screen's captions, for the print-line windows
        desktop::UrlOpener openUrl;                      // for 원격지원요청
    };
    // The commands whose items the menus carry.
    struct Commands {
        AddressCommands *address = nullptr;
        FileCommands *file = nullptr;
        EntryCommands *entry = nullptr;
        BinCommands *bin = nullptr;
        MemberSearches *searches = nullptr;
        AreaWindows *areas = nullptr;
    };
    // window: the main screen, parent of the menus and of the windows they open.
    ScreenMenus(AppState &state, Screen screen, const Commands &commands, QWidget *window);

    // Puts the menus on a menu bar (the frame's).
    void addTo(QMenuBar *bar) const;
    // The items with keys, which work wherever the screen is, also before the menus are on a bar.
    QList<QAction *> keyActions() const;

    // The captions on the find list and mnuEnv.
    void showCaptions(const members::Captions &captions);
    // The captions on the duplicate list and the option menus.
    void showItemCaptions(const members::Captions &captions);
    // The first filling of the duplicate list and the option menus: their captions, the items left out, the
    // duplicate list's default (the 10th item) and the options' marks.
    void sMenuAdd(const members::Captions &captions, const members::FieldOptions &options);
    void showFieldOptions(const members::FieldOptions &options);
    // Without a member file only opening or making one, the settings, help and the end are offered.
    void enableForFile(bool open);

    QList<QMenu *> headings;                    // in menu-bar order
    std::array<QAction *, 2> mnuOpen{};         // 화일 열기 (F2), 새화일 만들기 (F3)
    std::array<QAction *, 20> mnuFindList{};
    std::array<QAction *, 20> mnuSameList{};
    // The per-field option menus by kind; item i is field position i (20 or 34 items).
    std::array<QList<QAction *>, members::kFieldOptionKinds> optionMenus;
    QAction *mnuChangeItem = nullptr;
    QAction *mnuAllChange = nullptr;
    QAction *mnuEnv = nullptr;
    QAction *mnuListFirst = nullptr;
    QAction *mnuSelectAllPrint = nullptr;
    QAction *mnuZipCheck = nullptr;
    QAction *mnuCode2 = nullptr;
    QAction *mnuHelp0 = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuEnd = nullptr;

private:
    QMenu *heading(const char *name, const QString &text);
    void buildFile(const Commands &commands);
    void buildFind(const Commands &commands);
    void buildOptions(const Commands &commands);
    void buildWrite(const Commands &commands);
    void buildHelp();

    AppState &state_;
    Screen screen_;
    QWidget *window_;
    QAction *blockSave_ = nullptr;
};
