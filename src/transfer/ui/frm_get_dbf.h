#pragma once
// frmGetDbf "데이타 결합(Excel,Dbf,FoxPro등)": the mapping screen of an outside table (Access, dBASE, FoxPro, Lotus,
// Paradox). It shows the table's rows in DBGrid1 with a field box over each of its columns (the first 72) and
// the row counter gLblCount ("1/250", following the grid's current row). The merge is the caller's runImport.
#include "platform/import_source.h"
#include "members/field_captions.h"
#include "transfer/ui/mapping_window.h"

#include <functional>

class QComboBox;
class QTableView;

class frmGetDbf : public MappingWindow {
    Q_OBJECT
public:
    // Reads the table at once. A table without rows, or one that cannot be read, leaves the window without data:
    // showing it then tells the user so and closes it.
    frmGetDbf(AppState &state, const members::Captions &captions, importsrc::Source &source, const QString &table,
              QWidget *parent = nullptr);

    // After a completed merge: the choices on screen into the current mapping file and the mapping list's text
    // into the pointer file. Throws AppError when a file cannot be written.
    void rememberMapping() const;

    QTableView *DBGrid1 = nullptr;
    // For a table whose texts have a code page (dBASE, FoxPro): the line that says which one was used, and the
    // choice 자동 / CP949 / UTF-8; choosing another one asks rereadAs for that reading and closes the window.
    QLabel *lblPage = nullptr;
    QComboBox *cboPage = nullptr;
    std::function<void(importsrc::TextPage)> rereadAs;

private:
    void Data1_Reposition();
    void placePageChoice(const importsrc::PageUsed &used);
    int rows_ = 0;
};
