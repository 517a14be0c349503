#pragma once
// The export window xFrmHangSet "목록순서": 34 column boxes on a strip that scrolls sideways. In column-order mode
// (tag "Sun") the user arranges boxes 2..33 and saves them as the list's column order; in export mode it is the
// export dialog: default or user order, then the workbook or the CSV file.
#include "platform/desktop.h"
#include "transfer/export_columns.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
struct AppState;

namespace transfer {

struct ExportSetup {
    QString tag;                  // "Sun": column-order mode; anything else: export mode
    QStringList sortEntries;      // the main screen's first sort box: captions 0..33 and "일련번호순"
    int sortFirst = 1;            // the two sort boxes' choices
    int sortSecond = 10;
    QStringList captions;         // the headings of positions 0..34
    QStringList fieldNames;       // the member table's fields by position
    QList<qint64> selectedKeys;   // the members chosen in the main list, for the workbook
};

class xFrmHangSet : public QDialog {
    Q_OBJECT
public:
    xFrmHangSet(AppState &state, ExportSetup setup, QWidget *parent = nullptr);

    bool columnOrderMode() const { return setup_.tag == QLatin1String("Sun"); }
    ColumnBoxes boxes() const;
    void setBox(int i, int choice);
    QList<ExportColumn> columns() const;

    void xCmdExcel_Click();
    void xCmdCSV_Click();
    void xCmdSaveH_Click();
    // Esc and the title bar's close: in column-order mode a changed order not yet saved is asked about first (취소
    // is the user's own word for dropping it).
    void reject() override;

    desktop::UrlOpener openFile = desktop::openUrl;   // the desktop's program for a written file
    std::function<QDateTime()> now;                    // the clock (tests fix it)

    std::array<QComboBox *, kColumnBoxes> xCboItem{};
    QRadioButton *xOptExcel[2]{};
    QPushButton *xCmdExcel = nullptr;
    QPushButton *xCmdCSV = nullptr;
    QPushButton *xCmdSaveH = nullptr;
    QPushButton *xCmdCancelH = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QWidget *PicWorker = nullptr;
    QWidget *xPicMsg = nullptr;

private:
    void build();
    void setUp();
    void showBusy(bool on);

    AppState &state_;
    ExportSetup setup_;
    QWidget *PicFloorOrg = nullptr;
    ColumnBoxes shownOrder_{};   // the boxes as the window opened, or as last saved
};

} // namespace transfer
