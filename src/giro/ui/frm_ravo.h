#pragma once
// frmRavo "지로인쇄": the giro slip layout of one giro style (table 지로 of 지로/ravo<style>.mdb) in a grid with the
// item editor, and the giro options with their ten files. The print run, the slips and the exports read layout()
// and options(), never the boxes.
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/bank_file.h"
#include "giro/prepared_run.h"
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
class GiroRowsModel;
class TaxFrame;

class FrmRavo : public QDialog {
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

    // The layout's grid and item editor.
    QTableView *DBGrid1 = nullptr;
    QPushButton *cmdFirst = nullptr;
    QLineEdit *txtTop = nullptr;
    QLineEdit *txtLeft = nullptr;
    QComboBox *cboItem = nullptr;
    QLineEdit *txtInput = nullptr;
    QComboBox *cboFont = nullptr;
    std::array<QPushButton *, 4> cmdButton{};   // 추  가, 수  정, 삭  제, 초기값 (hidden)
    // The options.
    QComboBox *cboMonth = nullptr;
    QCheckBox *chkComma = nullptr;
    QLineEdit *txtPersent = nullptr;
    QLineEdit *xTxtOver = nullptr;
    QLineEdit *txtCodeGap = nullptr;
    QLineEdit *txtAmtGap = nullptr;
    std::array<QLineEdit *, 1> txtOcr{};
    QLineEdit *txtLeftOcr = nullptr;
    QLineEdit *txtTopOcr = nullptr;
    QLabel *gLblOcr = nullptr;
    std::array<QRadioButton *, 3> xOptOcr{};   // MICR, OCR, 정액
    std::array<QRadioButton *, kPaperKinds> optPaper{};
    QLineEdit *txtHeight = nullptr;
    QCheckBox *xChkOld = nullptr;
    QLineEdit *xTxtCha = nullptr;
    QLabel *gLblCha = nullptr;
    QTabWidget *tabs = nullptr;   // 전체알림, 메모, 일반, 항목정의
    std::array<QLineEdit *, 12> xTxtJun{};
    std::array<QLineEdit *, 7> xTxtOn{};
    std::array<QLineEdit *, 13> xTxtHang{};
    QComboBox *cboItemOcr = nullptr;   // hidden, kept for its file
    QComboBox *cboFontOcr = nullptr;   // hidden, kept for its file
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
    void connectAll();
    void formLoad();
    void formResize();
    void cmdFirst_Click();
    void GridSetting();
    void Data1_Reposition();
    void cboItem_Click();
    void add();
    void change();
    void remove();
    void reset();
    void xOptOcr_Click(int index);
    void printSlips();
    bool printDespite(const std::optional<QString> &warning);
    std::optional<PreparedOutcome> prepareSlips(const GiroOptions &o, const QList<qint64> &slips,
                                                const PaidTotals &totals);
    void commitGridEdit();
    void showCurrentAfterEdit(int row);
    GiroRow editorRow() const;
    bool refused(const QString &refusal);
    int currentRow() const;
    void handle(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    print::PrintRun &run_;
    members::Captions captions_;
    GiroLayout layout_;
    GiroRowsModel *model_ = nullptr;
    QStringList items_;
    GiroOptions loaded_;   // values the boxes do not show (kept for their files)
    bool ready_ = false;
    bool editing_ = false;
    bool shown_ = false;
    bool unloaded_ = false;
};

// Opens the window of print kind 15 for the run, modally. A layout file that cannot be made or opened is named in
// a message and the window does not open.
void showFrmRavo(AppState &state, print::PrintRun &run, QWidget *parent);
// Registers that window with the print-type chooser.
void registerGiroWindow(AppState &state);

} // namespace giro
