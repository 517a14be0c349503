#pragma once
// frmRavo "지로인쇄": the giro slip layout of one giro style (table 지로 of 지로/ravo<style>.mdb) in a grid with the
// item editor, and the giro options with their ten files. The print run, the slips and the exports read layout()
// and options(), never the boxes. Its parts are bound by their own classes: the layout column (LayoutEditor), the
// options (GiroOptionsPanel), the three export frames and the print button (SlipPrintCommand, which shows what
// planSlipRun decides).
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/bank_file.h"
#include "giro/prepared_run.h"
#include "giro/ui/layout_editor.h"
#include "giro/ui/options_panel.h"
#include "print/print_run.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <memory>

struct AppState;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QScrollArea;
class QTableView;

namespace db { class Database; }

namespace giro {

class BankFileFrame;
class BillFrame;
class SlipPrintCommand;
class TaxFrame;

class FrmRavo : public QDialog, public LayoutEditorWidgets, public GiroOptionsWidgets {
    Q_OBJECT
public:
    // `store` is the style's open layout file (openGiroLayoutStore).
    FrmRavo(AppState &state, print::PrintRun &run, std::shared_ptr<db::Database> store, members::Captions captions,
            QWidget *parent = nullptr);
    ~FrmRavo() override;

    const GiroLayout &layout() const { return layout_; }
    // The options as the boxes hold them now.
    GiroOptions options() const;
    const QStringList &items() const { return items_; }
    // The 내용 of the layout's rows in layout order: what the exports and the slips print.
    QStringList layoutItems() const;
    int style() const { return run_.options.giroStyle; }
    int workYear() const;
    QDate issueDate() const;   // xDtBalH of the bank file: the working date when the window opens
    QDate taxDate() const;     // xDtTax of the tax sheet
    bool billControlsShown() const;

    // The layout's grid and item editor (LayoutEditorWidgets) and the options (GiroOptionsWidgets) are bases.
    std::array<QPushButton *, 2> Command1{};   // 0 닫  기, 1 인  쇄
    // Empty places for the frames other parts of the window fill: the bank file (xFrameCd, its button xCmdCd),
    // the tax-invoice sheet and the subscription bills (xCmdMa, xChkChungKu; shown for the bill accounts only).
    QFrame *bankFilePlace = nullptr;
    QFrame *taxSheetPlace = nullptr;
    QFrame *billsPlace = nullptr;
    // The bank file: the button and its frame with the institution name and the issue date.
    QPushButton *xCmdCd = nullptr;
    QGroupBox *xFrameCd = nullptr;
    QLineEdit *xTxtCompany = nullptr;
    QDateEdit *xDtBalH = nullptr;
    // The tax-invoice sheet: the button that opens its frame, the date of issue and the button that writes.
    QPushButton *xCmdTax = nullptr;
    QFrame *xFrameTax = nullptr;
    QDateEdit *xDtTax = nullptr;
    QPushButton *xCmdTaxBal = nullptr;
    // The subscription bills and the issuer's settings beside them.
    QPushButton *xCmdMa = nullptr;
    QCheckBox *xChkChungKu = nullptr;
    QGroupBox *issuerFrame = nullptr;
    std::array<QLineEdit *, 6> issuer{};   // name, telephone, fax, bank, account, holder
    // The three parts bound to those controls.
    BankFileFrame *bankFile = nullptr;
    TaxFrame *taxSheet = nullptr;
    BillFrame *bills = nullptr;
    // How long the preparation of the prepared slips runs before its progress window shows.
    int progressAfterMs = 500;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QScrollArea *giroArea_ = nullptr;   // the frames, scrolled on a small screen
    void build();
    void buildExports();
    BankFileInputs bankFileInputs() const;
    void bindExports();
    void bindPrint();
    void connectAll();
    void formLoad();
    void formResize();
    void handle(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    print::PrintRun &run_;
    members::Captions captions_;
    GiroLayout layout_;
    QStringList items_;
    GiroOptions loaded_;   // values the boxes do not show (kept for their files)
    // The parts bound to the layout column, the options and the print button.
    LayoutEditor *editor_ = nullptr;
    GiroOptionsPanel *options_ = nullptr;
    SlipPrintCommand *slipPrint_ = nullptr;
    bool shown_ = false;
    bool unloaded_ = false;
};

// Opens the window of print kind 15 for the run, modally. A layout file that cannot be made or opened is named in
// a message and the window does not open.
void showFrmRavo(AppState &state, print::PrintRun &run, QWidget *parent);
// Registers that window with the print-type chooser.
void registerGiroWindow(AppState &state);

} // namespace giro
