#pragma once
// The parts of the main screen, each bound by its own class. The screen makes and owns them; the frame and the
// tests reach the screen's widgets and commands through these parts' own interfaces.
class AreaWindows;
class LinkCommands;
class ListPanel;
class MemberCommands;
class MemberFileBinding;
class MemberPanel;
class RecordView;
class ScreenCaptions;
class ScreenMenus;

struct TopParts {
    // The field boxes and their captions, the code boxes, the dues year, the address choice, the command row.
    MemberPanel *memberPanel = nullptr;
    // The sort frame, the grid over the list, the selection buttons, 목록확대 and 처음상태.
    ListPanel *listPanel = nullptr;
    // The record display: memos, flags, the working year's months, arrears, photo and counters of the current row.
    RecordView *recordView = nullptr;
    // The member screen's own commands: the find bar, entry, the recycle bin, the batch repairs, the searches, the
    // field boxes' rules and the address look-up.
    MemberCommands *memberCommands = nullptr;
    // The windows of the other areas: print, the dues panel's lists and windows, the cash book, the schedule, the
    // code lists, the zip-code windows, the export window, the merges and the outside-database imports.
    AreaWindows *areaWindows = nullptr;
    // The manual, the order page, the member's home page and the dialler.
    LinkCommands *linkCommands = nullptr;
    // The captions, code lists and field marks wherever the screen shows them, and the commands that change them.
    ScreenCaptions *screenCaptions = nullptr;
    // 파  일, 찾  기, 옵  션, 등록 and 도움말, with the field captions on their lists and the options' marks; their
    // headings go on the frame's menu bar.
    ScreenMenus *screenMenus = nullptr;
    // The member file under the screen: opening or making another, the screen without one, the unload.
    MemberFileBinding *memberFile = nullptr;
};
