#pragma once
// frmPrint "인쇄 종류 선택", the print-type chooser: the twenty kinds and their options. OK cleans the print table
// for the run (rows without an address, route codes), hides the window and opens the kind's window (kinds 0 to 3:
// the preview) on the run; the chooser closes when that window returns. Every close writes its option files.
#include "print/print_chooser.h"
#include "print/print_run.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QRadioButton;
struct AppState;

namespace print {

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // `run` carries what the print entry knows (the member current then, the address choice).
    frmPrint(AppState &state, PrintRun run, QWidget *parent = nullptr);

    // The run as the kind's window and the preview get it.
    PrintRun run;

    void optjong_Click(int kind);
    void Command1_Click(int index);
    // Makes 지로/ravo.mdb when missing; a failure is logged and shown, and the run goes on.
    void DefNorDbName();

    // The kind chosen (the first ticked button, 0 when none is).
    int selectedKind() const;
    ChooserState chosen() const;
    const ChooserLayout &layout() const { return layout_; }

    std::array<QRadioButton *, kPrintKinds> optJong{};   // by kind
    QFrame *Frame1 = nullptr;
    std::array<QRadioButton *, 2> OptPaper{};
    QFrame *Frame2 = nullptr;
    std::array<QRadioButton *, 2> OptOrient{};
    QCheckBox *xChkTwo = nullptr;
    QComboBox *xCboRavoStyle = nullptr;
    QCheckBox *xChkBarCode = nullptr;
    QCheckBox *xChkJBCode = nullptr;
    QCheckBox *xChkRemove = nullptr;
    std::array<QPushButton *, 2> Command1{};

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void applyLayout();
    void Form_Load();
    void openKindWindow();

    AppState &state_;
    ChooserLayout layout_;
    bool unloaded_ = false;
};

} // namespace print
