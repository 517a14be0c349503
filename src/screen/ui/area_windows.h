#pragma once
// The windows of the other areas that the main screen opens: the print entry, the dues panel's lists, batch
// amounts, giro receipts and certificates, the cash book and the schedule, the code-list editor, the zip-code
// windows, the export window, the member-file merges and the outside-database imports. Each is bound to the
// screen's list, its record display and its settings through the hooks below.
#include "data/print_table.h"
#include "screen/ui/screen_hooks.h"
#include "transfer/import_runs.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <utility>

class BatchFrame;
class DuesLists;
class MergeCommands;
class QMenu;
class QPushButton;
class QWidget;
class RecordView;
class ScreenHost;
struct AppState;

namespace dues { class GiroReceiptCommand; }
namespace transfer { class OutsideDbOpener; }

class AreaWindows : public QObject {
    Q_OBJECT
public:
    // What the windows need of the screen beyond the screen's hooks.
    struct Screen : ScreenHooks {
        explicit Screen(ScreenHooks hooks) : ScreenHooks(std::move(hooks)) {}
        ScreenHost *host = nullptr;                     // the frame that hosts the screen (nullptr in tests)
        RecordView *record = nullptr;                   // the record display with the dues panel
        std::function<void(int row)> moveTo;            // the list moved to that row, when it is one
        std::function<bool()> homeAddress;              // the panel leaves the company address out: home prints
        std::function<bool()> companyAddress;           // the delivery option "회사" (OptWhere(0)) is selected
        std::function<bool()> classShown;               // a rule shows the member kind (Frame9 follows)
        std::function<void()> selectAll;                // cmdAllSelect
        std::function<std::pair<int, int>()> sortBoxes; // the two sort boxes' choices
        std::function<QString(int position)> fieldText; // txtData(position)
        std::function<void(int position, const QString &text)> setFieldText;
        std::function<void()> refillCodeBoxes;          // psFillCodeCombos
        std::function<transfer::ImportSettings()> importSettings;
        std::function<void()> openMemberFile;           // 화일 열기 through its file dialog
        std::function<void(const QString &tag)> showExportWindow;   // the screen's seam for xFrmHangSet
    };
    AreaWindows(AppState &state, Screen screen, QObject *parent);
    ~AreaWindows() override;

    // 인  쇄: the print table from the grid's selection, then the print-type chooser.
    void bindPrintButton(QPushButton *xCmdPrint);
    // The record display's windows: the zip-code window of its zip buttons, the schedule, the dues panel's cash
    // book, certificates (also xCmdMa) and giro receipts.
    void bindRecordWindows(QPushButton *xCmdMa);
    // The dues panel's payer lists and sheets, the Excel button's sheet or export, and the batch amounts' frame
    // (placed at origin within its parent).
    void bindDuesLists(QPushButton *xCmdExcel, QWidget *batchParent, QPoint batchOrigin);
    // The merges of 파  일, then its submenu "데이타 결합(외부)".
    void addFileItems(QMenu *mnuFile);

    void mnuZip_Click();                           // the zip-code editor, modeless, one instance
    void mnuCode2_Click();                         // the code-list editor, beside the screen, one instance
    // The export window in the mode of the tag ("Sun": the column order, whose saving re-lays the list).
    void openExportWindow(const QString &tag);

    DuesLists *duesLists = nullptr;
    BatchFrame *batchFrame = nullptr;
    dues::GiroReceiptCommand *giroReceipts = nullptr;
    MergeCommands *mergeCommands = nullptr;
    // The outside-database menu's command; its two import windows are bound here.
    std::unique_ptr<transfer::OutsideDbOpener> dbOpener;

private:
    QList<qint64> selectedKeys() const;   // the grid's selected members, in selection order
    data::PrintSelection printSelection() const;

    AppState &state_;
    Screen screen_;
};
