#pragma once
// The member file under the main screen: opening or making another (화일 열기, 새화일 만들기) with the screen
// following the new file, the offer of another when the file did not open, the screen without a file (only
// opening or making one, the settings, help and the end are offered), the window title that names the file, and
// the unload that writes the screen's files and the frame's placement.
#include "members/list_columns.h"
#include "screen/ui/screen_hooks.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

class ScreenHost;
struct AppState;

class MemberFileBinding : public QObject {
    Q_OBJECT
public:
    // What the file side needs of the screen beyond the screen's hooks (whose top opens, reloads and shuts down).
    struct Screen : ScreenHooks {
        explicit Screen(ScreenHooks hooks) : ScreenHooks(std::move(hooks)) {}
        ScreenHost *host = nullptr;                         // the main frame (nullptr in tests)
        std::function<QString(int index)> chooseFile;       // the file dialog of 화일 열기 (0), 새화일 만들기 (1)
        std::function<void()> clearScreen;                  // txtClear
        std::function<void()> showCaptions;                 // the captions wherever the screen shows them
        std::function<void()> fillCodeBoxes;
        std::function<void()> activateFirst;                // the first activation, done again
        std::function<void(bool open)> enableForFile;       // the panel and the menus that need a file
    };
    MemberFileBinding(AppState &state, Screen screen, QObject *parent);

    // mnuOpen_Click: index 0 opens the chosen member file, 1 creates it; an empty path is a cancelled dialog.
    void mnuOpen_Click(int index, const QString &chosenPath);
    // The member file did not open: the user is asked to open (예) or make (아니오) another.
    void offerAnotherMemberFile();
    // The screen with or without a member file.
    void showMemberFileState();
    // The window title (and the frame's) from the screen's caption.
    void DefCaption();
    // Writes every file of the screen (each even when one fails) and closes the databases; the grid's column
    // widths in twips. Returns the failures' messages.
    QStringList unload(const std::array<double, members::kGridColumns> &widths);

private:
    AppState &state_;
    Screen screen_;
};
