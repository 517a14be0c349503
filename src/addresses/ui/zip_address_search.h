#pragma once
// The zip-code editor's address look-up: the text of the address box sought in addr, then through the online
// address search for what addr does not hold. One answer fills the boxes; several go to the yellow pick list under
// the address box (row 0 its header), where a click, Return or Enter takes one and Escape empties the address box.
// A row found online is not in the file yet: taking it starts a new row (입력), which 저장 adds.
#include "addresses/zip_edit.h"
#include "common/ui/window_helpers.h"
#include "shell/ui/msg_form.h"

#include <QObject>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;
struct AppState;

// The busy window and the hourglass for the guard's life; the window that was active is active again after it.
class ZipBusy {
public:
    ZipBusy(QWidget *window, const QString &text);
    ~ZipBusy();

private:
    QWidget *window_;
    bool wasActive_;
    WaitPointer wait_;
    frmMsg msg_;
};

class ZipAddressSearch : public QObject {
    Q_OBJECT
public:
    // What the look-up needs of the editor.
    struct Editor {
        QWidget *window = nullptr;                                // the editor: the busy window's owner
        std::array<QLabel *, addresses::kZipBoxes> labels{};      // the pick list opens under the address caption
        std::array<QLineEdit *, addresses::kZipBoxes> boxes{};
        std::function<bool()> addMode;                            // a new row is being typed
        std::function<void()> startNew;                           // 입력
    };
    // client: the editor's client area, where the pick list lies (hidden).
    ZipAddressSearch(AppState &state, Editor editor, QWidget *client);

    // The look-up of the address box's text: in addr, then online for what addr does not hold (`online`: online
    // only). Failures and an empty answer are told; one answer is taken, several are offered.
    void search(bool online);

    QListWidget *ListZipCode = nullptr;   // row 0 is its header

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicks(const QList<addresses::ZipPick> &picks);
    void takePick(int listRow);
    void fillBoxes(const addresses::ZipBoxes &boxes);

    AppState &state_;
    Editor editor_;
    bool bZipPick = false;   // the user picked (a click or Return), not the list's own move
    QList<addresses::ZipPick> picks_;
    bool picksOnline_ = false;
};
