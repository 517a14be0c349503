#pragma once
// What each part of the main screen may ask of the screen as a whole: the window, the list and the screen's state,
// and the moves of the list that the parts' commands end in. The screen fills one set and hands it to every part.
#include "platform/desktop.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace members { class MemberListModel; }
namespace screen { class TopScreen; }

struct ScreenHooks {
    QWidget *window = nullptr;                      // the main screen: every dialog's parent
    members::MemberListModel *list = nullptr;       // the main list and its selection
    screen::TopScreen *top = nullptr;               // captions, code lists, field options, the list's search mark
    std::function<void()> reload;                   // RefreshJuso, then the first member shown
    std::function<void()> afterList;                // what every reload of the list resets on the screen
    std::function<void()> showListFirst;            // the list was replaced: its first member shown
    std::function<void()> showAll;                  // 처음상태
    std::function<void(qint64 key)> showMember;     // the list moved to that member (no move when not listed)
    std::function<int()> workYear;                  // the dues year of xDtJobYear
    std::function<bool()> selectAllPrint;           // 인쇄 여부에 관계없이 모두 선택
    // Asked before the screen leaves the member it shows (another member, a search, 처음상태, another file, the
    // end) and before a command that writes members and then reloads the list: false when the user chose to stay
    // with unsaved edits.
    std::function<bool()> mayLeave;
    desktop::UrlOpener openUrl;
};
