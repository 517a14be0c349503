#pragma once
// The member file's captions, code lists and field marks wherever the main screen shows them: the field captions,
// the sort and find lists, the menus' field lists, the option marks and the code boxes; with the commands that
// change them (항목 이름 변경, a field option's mark, the group lists rebuilt from a double click on xTxtCount).
#include "members/field_options.h"

#include <QObject>

class ListPanel;
class MemberCommands;
class MemberPanel;
class QWidget;
class ScreenMenus;
struct AppState;

namespace screen { class TopScreen; }

class ScreenCaptions : public QObject {
    Q_OBJECT
public:
    // Where the captions show.
    struct Parts {
        QWidget *window = nullptr;   // the caption window's parent
        screen::TopScreen *top = nullptr;
        MemberPanel *panel = nullptr;
        ListPanel *list = nullptr;
        MemberCommands *commands = nullptr;
        ScreenMenus *menus = nullptr;
    };
    ScreenCaptions(AppState &state, const Parts &parts, QObject *parent);

    // The labels, the find menu, mnuEnv, and the sort and find lists.
    void showCaptions();
    // The first filling of the duplicate list and the option menus, with the marks.
    void sMenuAdd();
    // The option menus' marks and the field boxes that follow them.
    void showFieldOptions();
    void fieldOptionClicked(members::FieldOption kind, int position);
    void mnuChangeItem_Click();
    // The code boxes' lists (psFillCodeCombos).
    void fillCodeBoxes();
    void xTxtCount_DblClick();

private:
    AppState &state_;
    Parts parts_;
};
