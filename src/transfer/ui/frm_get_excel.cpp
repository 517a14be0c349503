/*
 * Builds the mapping window of a worksheet from a count of its data rows, a preview grid and an
 * editable group box. The caller may correct the displayed count through showRowCount once it
 * knows which rows are imported, and takes the result from mapping(), which adds the group to the
 * base window's mapping. A sheet without data ends the constructor early, so both methods test
 * their control for null first.
 */
#include "transfer/ui/frm_get_excel.h"

#include "common/ui/twips.h"
#include "transfer/sheet_extent.h"
#include "transfer/ui/mapping_screen.h"
#include "transfer/ui/text_table_model.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

const QString frmGetExcel::kNoGroup = QStringLiteral("그룹명 입력/선택");

frmGetExcel::frmGetExcel(AppState &state, const members::Captions &captions, const QStringList &groupItems,
                         const sheet::Sheet &sheet, QWidget *parent)
    : MappingWindow(state, QStringLiteral("frmGetExcel"), QStringLiteral("데이타 결합(Excel)"), 14415, 7545, parent)
{
    mlRowCount = int(transfer::sheetDataRows(sheet).size());
    if (mlRowCount == 0) {
        setFailure(QStringLiteral("데이타가 없습니다"));
        return;
    }
    // A zero-based index: if the last column is C this is 2, and the mapping screen is given 3
    // columns.
    const int lastColumn = transfer::sheetLastColumn(sheet);

    xGrdKyoY = new QTableView;
    xGrdKyoY->setObjectName(QStringLiteral("xGrdKyoY"));
    xGrdKyoY->setModel(new TextTableModel(transfer::sheetColumnLetters(lastColumn),
                                          transfer::sheetPreview(sheet, lastColumn), xGrdKyoY));
    screen = new MappingScreen(this, state_, source_, captions, lastColumn + 1, xGrdKyoY,
                               {.viewportWidth = 14325, .gridLeft = 30, .gridTop = 630, .gridHeight = 5955,
                                .scrollWidth = 14295, .saveTop = 7140, .saveHeight = 315});
    placeControls({.countTop = 7200, .labelLeft = 6870, .optionLeft = 7770,
                   .importLeft = 11790, .closeLeft = 13350});
    gLblCount->setText(transfer::sheetCountText(mlRowCount));
    gLblCount->adjustSize();

    xCboGroup = twips::place(new QComboBox, this, "xCboGroup", 8670, 7110, 2445, 345);
    QFont groupFont = font();
    groupFont.setPointSizeF(11.25);
    xCboGroup->setFont(groupFont);
    xCboGroup->setEditable(true);
    // A typed group name is used as the current text but does not become an entry of the list.
    xCboGroup->setInsertPolicy(QComboBox::NoInsert);
    xCboGroup->addItem(kNoGroup);
    xCboGroup->addItems(groupItems);
    xCboGroup->setCurrentIndex(0);

    run(QStringLiteral("Form_Resize"), [this] { screen->open(); });
}

void frmGetExcel::showRowCount(int rows)
{
    // The count is stored even when there is no label to show it in.
    mlRowCount = rows;
    if (gLblCount) {
        gLblCount->setText(transfer::sheetCountText(rows));
        gLblCount->adjustSize();
    }
}

transfer::FieldMapping frmGetExcel::mapping() const
{
    transfer::FieldMapping m = MappingWindow::mapping();
    // The comparison is with the exact prompt text, so any other text, typed or picked, becomes
    // the group. While the prompt stands, the base mapping's group is left as it is.
    if (xCboGroup && xCboGroup->currentText() != kNoGroup)
        m.group = xCboGroup->currentText();
    return m;
}
