/*
 * Runs one strip of column boxes in two modes, either saving the column order or exporting to a
 * workbook or CSV file. build() makes the controls of both modes; setUp() then shows those that
 * apply and fills the boxes from the saved order or a default. Both exports turn the boxes into
 * columns through columns(), but the workbook takes the selected keys from gdbMember while the CSV
 * takes the print table in gdbTemp. shownOrder_ holds the last saved or initial boxes, which
 * reject() compares with the current ones.
 */
#include "transfer/ui/frm_hang_set.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/workbook.h"
#include "common/ui/twips.h"
#include "transfer/member_export.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

using twips::place;

namespace transfer {
namespace {

// Errors of this window are logged under this name, which differs from the class's own.
const QString kSource = QStringLiteral("xFrmSetSun");
// In twips, like the width below: a step of 1590 and a width of 1575 leave a gap of 15 between
// boxes.
constexpr double kBoxStep = 1590;
constexpr double kBoxWidth = 1575;

} // namespace

xFrmHangSet::xFrmHangSet(AppState &state, ExportSetup setup, QWidget *parent)
    : QDialog(parent), state_(state), setup_(std::move(setup))
{
    now = [] { return QDateTime::currentDateTime(); };
    // setUp() uses the controls that build() creates, so the order is fixed.
    build();
    setUp();
}

void xFrmHangSet::build()
{
    setObjectName(QStringLiteral("xFrmHangSet"));
    setWindowTitle(QStringLiteral("목록순서"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(twips::px(15120), twips::px(2145));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE6, 0xEA, 0xD8));
    setPalette(p);

    xOptExcel[0] = place(new QRadioButton(QStringLiteral("기본 스타일")), this, "xOptExcel_0", 180, 90, 2385, 225);
    xOptExcel[1] = place(new QRadioButton(QStringLiteral("사용자 정의")), this, "xOptExcel_1", 180, 510, 2385, 225);
    xOptExcel[1]->setChecked(true);
    // A larger desktop font needs a taller line than the design's 225 twips; the two choices lie 420 apart.
    for (QRadioButton *o : xOptExcel)
        growToCaption(o);
    PicFloorOrg = place(new QWidget, this, "PicFloorOrg", 30, 840, 15045, 405);
    // The strip is a child of PicFloorOrg, which clips it; scrolling moves the strip inside that
    // fixed frame. Its width here is provisional and setUp() widens it to hold all the boxes.
    PicWorker = place(new QWidget, PicFloorOrg, "PicWorker", 0, 0, 15045, 375);
    for (int i = 0; i < kColumnBoxes; ++i) {
        auto *box = new QComboBox;
        box->setToolTip(QStringLiteral("선택된 항목으로 정렬"));
        xCboItem[i] = place(box, PicWorker, "xCboItem", 30 + kBoxStep * i, 30, kBoxWidth, 315);
        box->setObjectName(QStringLiteral("xCboItem_%1").arg(i));
    }
    HScroll1 = place(new QScrollBar(Qt::Horizontal), this, "HScroll1", 30, 1260, 15045, 255);
    xCmdExcel = place(new QPushButton(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet")), QStringLiteral("엑셀")),
                      this, "xCmdExcel", 6270, 1710 - 60, 1170, 390);
    xCmdExcel->setToolTip(QStringLiteral("엑셀로 선택된 데이타를 보냅니다."));
    xCmdCSV = place(new QPushButton(QIcon::fromTheme(QStringLiteral("text-csv")), QStringLiteral("CSV")), this,
                    "xCmdCSV", 7500, 1710 - 60, 1170, 390);
    xCmdCSV->setToolTip(QStringLiteral("엑셀 출력에 문제가 있을때 사용하세요"));
    xCmdSaveH = place(new QPushButton(QStringLiteral("저장")), this, "xCmdSaveH", 13140, 1680 - 60, 885, 405);
    xCmdCancelH = place(new QPushButton(QStringLiteral("취소")), this, "xCmdCancelH", 14100, 1680 - 60, 885, 405);

    xPicMsg = place(new QWidget, this, "xPicMsg", 5430, 600, 4605, 1035);
    xPicMsg->setAutoFillBackground(true);
    auto *lblMessage = place(new QLabel(QStringLiteral("엑셀파일 작성중...")), xPicMsg, "lblMessage", 0, 0, 4605, 1035);
    QFont f = lblMessage->font();
    f.setBold(true);
    f.setItalic(true);
    lblMessage->setFont(f);
    lblMessage->setAlignment(Qt::AlignCenter);
    xPicMsg->hide();

    // The bar's value is a pixel offset: at 100 the strip's left edge stands at -100.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { PicWorker->move(-v, PicWorker->y()); });
    connect(xCmdExcel, &QPushButton::clicked, this, &xFrmHangSet::xCmdExcel_Click);
    connect(xCmdCSV, &QPushButton::clicked, this, &xFrmHangSet::xCmdCSV_Click);
    connect(xCmdSaveH, &QPushButton::clicked, this, &xFrmHangSet::xCmdSaveH_Click);
    // Names the base class on purpose: a plain reject() would reach the override, which asks about
    // unsaved changes.
    connect(xCmdCancelH, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

void xFrmHangSet::setUp()
{
    const bool order = columnOrderMode();
    xOptExcel[0]->setVisible(!order);
    xOptExcel[1]->setVisible(!order);
    xCmdExcel->setVisible(!order);
    // The CSV file is made from the print table that only the export command fills.
    xCmdCSV->setVisible(!order);
    xCmdSaveH->setVisible(order);
    xCmdCancelH->setVisible(order);
    // Enter does the mode's work: the column order is saved, or the sheet written.
    (order ? xCmdSaveH : xCmdExcel)->setDefault(true);
    if (order) {
        // With the radio buttons hidden, the strip moves up from 840 to 510 twips and the scroll
        // bar from 1260 to 930.
        PicFloorOrg->move(PicFloorOrg->x(), PicFloorOrg->y() - twips::px(330));
        HScroll1->move(HScroll1->x(), HScroll1->y() - twips::px(330));
    }
    for (int i = 0; i < kColumnBoxes; ++i) {
        xCboItem[i]->addItems(setup_.sortEntries);
        // In column-order mode the first two boxes are locked, as they follow the two sort choices
        // passed to columnBoxes below.
        xCboItem[i]->setEnabled(i >= 2 || !order);
    }
    // QRect::right() is the last pixel inside the box, hence the + 1. This has to come before the
    // scroll range is set, which is computed from the strip's width.
    PicWorker->resize(xCboItem[kColumnBoxes - 1]->geometry().right() + 1 + twips::px(60), PicWorker->height());
    // Empty when there is no saved order to use; the default order built from the two sort choices
    // then takes its place.
    const std::optional<OrderLines> saved = readOrderFile(state_.gsAppPath, kColumnOrderFile);
    const ColumnBoxes start =
        columnBoxes(setup_.sortFirst, setup_.sortSecond,
                    saved ? *saved : defaultColumnOrder(setup_.sortFirst, setup_.sortSecond));
    for (int i = 0; i < kColumnBoxes; ++i)
        setBox(i, start[i]);
    // Read back from the boxes rather than copied from `start`, because setBox turns a choice the
    // list lacks into -1. Comparing with `start` would then report a change the user never made.
    shownOrder_ = boxes();
    // The last box starts at 30 + 33 * 1590 = 52500 twips and the strip ends near 54135; less the
    // frame's 15045 that leaves about 39090 twips of travel, held here in pixels. A strip that
    // fits gives 0.
    HScroll1->setRange(0, std::max(0, PicWorker->width() - PicFloorOrg->width()));
    HScroll1->setSingleStep(twips::px(kBoxStep));
    HScroll1->setPageStep(PicFloorOrg->width());
}

ColumnBoxes xFrmHangSet::boxes() const
{
    ColumnBoxes b{};
    // A box with nothing selected yields -1.
    for (int i = 0; i < kColumnBoxes; ++i)
        b[i] = xCboItem[i]->currentIndex();
    return b;
}

void xFrmHangSet::setBox(int i, int choice)
{
    // With 35 entries, 34 selects the last one, while 35 or -1 leaves the box blank.
    xCboItem[i]->setCurrentIndex(choice >= 0 && choice < xCboItem[i]->count() ? choice : -1);
}

QList<ExportColumn> xFrmHangSet::columns() const
{
    // The first argument tells whether the user's order applies. The second radio button is
    // checked in build(), so that is the state until the user picks the default style.
    return exportColumns(xOptExcel[1]->isChecked(), boxes(), setup_.fieldNames, setup_.captions);
}

void xFrmHangSet::showBusy(bool on)
{
    xPicMsg->setVisible(on);
    xPicMsg->raise();
    // Painted at once, because the export that follows keeps this thread from returning to the
    // event loop.
    xPicMsg->repaint();
}

void xFrmHangSet::xCmdExcel_Click()
{
    if (!state_.gdbMember) {
        MsgBox(QStringLiteral("열려 있는 회원 파일이 없습니다."), vbExclamation, state_.gsTitle);
        return;
    }
    QString path;
    try {
        // No separator is added, so gsAppPath has to end with one. The path is settled before the
        // busy display starts, so a failure here has nothing to undo.
        path = xlsx::newDatedPath(state_.gsAppPath + QStringLiteral("Excel"), now());
    } catch (const AppError &e) {
        MsgBox(e.description, vbExclamation, state_.gsTitle);
        return;
    }
    ExportOutcome outcome;
    {
        // The block ends the wait pointer before the message boxes below appear.
        const WaitPointer wait;
        showBusy(true);
        // The null button text leaves out a cancel button, and the minimum duration keeps the
        // dialog away from exports that finish within half a second.
        QProgressDialog progress(QStringLiteral("엑셀파일 작성중..."), QString(), 0, int(setup_.selectedKeys.size()), this);
        // The callback below processes events during the export; modality keeps input from this
        // window while the dialog is up.
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        outcome = exportToWorkbook(*state_.gdbMember, setup_.selectedKeys, columns(), state_.sSort, path,
                                   [&](int done, int) {
                                       progress.setValue(done);
                                       QApplication::processEvents();
                                   });
        showBusy(false);
    }
    if (!outcome.written) {
        // A failed write comes back as an outcome, not an exception, so an AppError is built just
        // to log it.
        LogError(kSource, QStringLiteral("xCmdExcel_Click"), AppError(AppError::PermissionDenied, outcome.message));
        MsgBox(outcome.message, vbExclamation, state_.gsTitle);
        return;
    }
    if (!openFile(QUrl::fromLocalFile(outcome.path)))
        MsgBox(QStringLiteral("엑셀 화일을 만들었습니다. 여는 프로그램을 찾지 못했습니다.\r\n%1").arg(outcome.path),
               vbInformation, state_.gsTitle);
}

void xFrmHangSet::xCmdCSV_Click()
{
    const QString table = state_.gsTmpTable.trimmed();
    // Stays 0 when there is no temporary database, the name is blank, the table is missing or the
    // query fails. All of these end in the same message below, a failed query also in the log. A
    // count above 0 therefore proves that gdbTemp can be dereferenced further down.
    qint64 rows = 0;
    try {
        if (state_.gdbTemp && !table.isEmpty() && state_.gdbTemp->hasTable(table))
            rows = state_.gdbTemp->scalar(QStringLiteral("select count(*) from ") + db::quoteId(table)).toLongLong();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdCSV_Click"), e);
    }
    if (rows == 0) {
        MsgBox(QStringLiteral("출력할 자료가 없습니다"), vbOKOnly);
        return;
    }
    const QString folder = state_.gsAppPath + QStringLiteral("Excel");
    QDir().mkpath(folder);
    // A fixed name, unlike the workbook's dated one, so each CSV export targets the same file.
    const QString path = folder + QStringLiteral("/출력.csv");
    const bool userOrder = xOptExcel[1]->isChecked();
    ExportOutcome outcome;
    {
        const WaitPointer wait;
        showBusy(true);
        outcome = exportToCsv(*state_.gdbTemp, table, columns(), state_.sSort, path);
        showBusy(false);
    }
    if (!outcome.written) {
        // The logged procedure name tells which of the two orders was being exported.
        LogError(kSource, userOrder ? QStringLiteral("DBToCSV2") : QStringLiteral("DBToCSV"),
                 AppError(AppError::PermissionDenied, outcome.message));
        MsgBox(outcome.message, vbCritical, state_.gsTitle);
        return;
    }
    // The file is written; what it could not hold is said before it is offered for opening.
    if (const QString lost = csvLostNote(outcome); !lost.isEmpty())
        MsgBox(lost, vbExclamation, state_.gsTitle);
    // Only a user-defined order is remembered, and only once the CSV is written. It goes to a file
    // of its own, leaving the saved column order alone; a failure is merely logged because the
    // export itself succeeded.
    if (userOrder) {
        try {
            writeOrderFile(state_.gsAppPath, kCsvOrderFile, orderOf(boxes()));
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("DBToCSV2"), e);
        }
    }
    const QString asked = QStringLiteral("엑셀에서 열어보시려면 '예'를 누르시고 아니면\r\n") + QDir::toNativeSeparators(path)
        + QStringLiteral(" 파일을 직접 열어주세요");
    // The opener runs only after a yes, and the second message appears only if it then fails.
    if (MsgBox(asked, vbYesNo, QStringLiteral("csv 파일 열기")) == vbYes && !openFile(QUrl::fromLocalFile(path)))
        MsgBox(QStringLiteral("화일을 여는 프로그램을 찾지 못했습니다.\r\n%1").arg(path), vbInformation, state_.gsTitle);
}

void xFrmHangSet::xCmdSaveH_Click()
{
    try {
        writeOrderFile(state_.gsAppPath, kColumnOrderFile, orderOf(boxes()));
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdSaveH_Click"), e);
        MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
        // The window stays open with the boxes unchanged and shownOrder_ untouched, so closing it
        // still asks about the order.
        return;
    }
    shownOrder_ = boxes();
    accept();
}

void xFrmHangSet::reject()
{
    if (columnOrderMode() && boxes() != shownOrder_) {
        switch (AskAboutUnsaved(state_.gsTitle)) {
        case LeaveAnswer::Save:
            // The save handler closes the window itself on success and keeps it open on failure,
            // so nothing more may be done here.
            xCmdSaveH_Click();
            return;
        // Leaves the switch and reaches the base reject below, which closes without saving.
        case LeaveAnswer::Drop:
            break;
        case LeaveAnswer::Stay:
            return;
        }
    }
    QDialog::reject();
}

} // namespace transfer
