#pragma once
// The main screen's batch repairs of the member list (empty fields, address lines, this year's birthdays, addresses
// from the zip code, blanks, the print flag), bound to frmTop's menus. Each runs its core command over the list's
// members in list order, shows the busy text while it runs and the outcome's message afterwards, and has the screen
// show the changed members.
#include "addresses/bulk_mail.h"
#include "addresses/member_batch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
struct AppState;

class AddressCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the screen.
    struct Screen {
        std::function<QList<qint64>()> listKeys;   // the members of the list, in list order
        std::function<void()> reload;              // the list reloaded under the same filter and order
        std::function<void()> showFirst;           // the list's rows re-read and its first member shown
        std::function<bool()> entering;            // a new member is being entered
        std::function<QList<qint64>()> selectedKeys;   // the members selected in the grid, in selection order
        std::function<bool()> selectAllPrint;      // 인쇄 여부에 관계없이 모두 선택 is checked
        desktop::UrlOpener openUrl;                // hands a saved workbook to the desktop
        // Asked before a command that writes members and then reloads the list: false (the user chose 취소 with
        // unsaved edits) leaves the command unrun. Unset: nothing is asked.
        std::function<bool()> mayLeave;
    };
    AddressCommands(AppState &state, Screen screen, QWidget *window);

    // The items, put into the screen's menus where they belong.
    // The submenu 집계.
    void addSummaryMenu(QMenu *mnuFile);
    // A separator, Null 데이타 제거 and 주소줄 자동조정 right after it; the screen's separator follows.
    void addFileItems(QMenu *mnuFile);
    void addPrintCheckMenu(QMenu *mnuPrn, QAction *mnuSelectAllPrint);   // 인쇄할 사람 체크 and its items
    void addSpaceItem(QMenu *mnuPrn);                // 모든 필드의 좌우스페이스 지우기
    void addWriteItems(QMenu *mnuWrite);             // 금년생일 자동등록, 주소 자동입력

    QAction *mnuNull = nullptr;
    QAction *mnuJul = nullptr;
    QMenu *mnuJipK = nullptr;
    QAction *mnuJipK0 = nullptr;
    QAction *mnuJipK01 = nullptr;
    QAction *mnuSpace = nullptr;
    QMenu *mnuManCheck = nullptr;
    QAction *mnuReturn = nullptr;
    QAction *mnuAllCheck = nullptr;
    QAction *mnuSang = nullptr;
    QAction *mnuNewJuso = nullptr;

    void mnuNull_Click();
    void mnuJul_Click();
    void mnuJipK0_Click();
    void mnuJipK01_Click();
    void mnuSang_Click();
    void mnuNewJuso_Click();
    void mnuSpace_Click();
    void mnuReturn_Click();
    void mnuAllCheck_Click();

private:
    enum class After { Reload, ShowFirst };
    // busyText empty: no busy window.
    void runBatch(const QString &busyText, After after,
                  const std::function<addresses::BatchOutcome(const QList<qint64> &keys)> &command);

    void setPrintFlags(bool excluded);   // 모두 인쇄안함으로 (true) / 인쇄함으로 (false) 변경
    // The grid's selection copied into the print table, then the workbook made from it.
    void runBulkMail(const std::function<addresses::BulkMailOutcome()> &command);

    AppState &state_;
    Screen screen_;
    QWidget *window_;
};
