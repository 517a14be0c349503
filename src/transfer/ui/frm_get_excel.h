#pragma once
// frmGetExcel "데이타 결합(Excel)": the mapping screen of a sheet's import. It shows the sheet's first rows in
// xGrdKyoY (headed A, B, ...) with a field box over each column that holds data (at most 72), the row count in
// gLblCount ("13건") and the group box xCboGroup. The import is the caller's runImport.
#include "platform/spreadsheet_reader.h"
#include "members/field_captions.h"
#include "transfer/ui/mapping_window.h"

class QComboBox;
class QTableView;

class frmGetExcel : public MappingWindow {
    Q_OBJECT
public:
    // The text of the group box while no group is given.
    static const QString kNoGroup;

    // groupItems: the main screen's 기수 list, offered in the group box after kNoGroup. A sheet without data
    // leaves the window without data: showing it then says "데이타가 없습니다" and closes it.
    frmGetExcel(AppState &state, const members::Captions &captions, const QStringList &groupItems,
                const sheet::Sheet &sheet, QWidget *parent = nullptr);

    // The rows of the sheet that hold data.
    int rowCount() const { return mlRowCount; }
    // The count label after the import left rows out (a heading row).
    void showRowCount(int rows);
    // Also the group: the group box's text, empty while it reads kNoGroup.
    transfer::FieldMapping mapping() const override;

    QTableView *xGrdKyoY = nullptr;
    QComboBox *xCboGroup = nullptr;

private:
    int mlRowCount = 0;
};
