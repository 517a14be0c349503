#include "giro/ui/frm_ravo.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/twips.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "giro/paid_totals.h"
#include "giro/prepared_renderer.h"
#include "giro/prepared_run.h"
#include "giro/print_run.h"
#include "giro/ui/bank_file_frame.h"
#include "giro/ui/bill_frame.h"
#include "giro/ui/tax_frame.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "print/page_tables.h"
#include "print/ui/print_dispatch.h"
#include "members/caption_table.h"
#include "shell/working_date.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace giro {

namespace {

const QString kSource = QStringLiteral("Ravo.frm");

// Typing stops at n characters; a longer value read from its file is shown and kept whole (a maximum length
// would cut it when set).
void limitTyping(QLineEdit *box, int n)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(n)), box));
}

QString &field(GiroRow &row, int column)
{
    QString *fields[] = {&row.top, &row.left, &row.content, &row.size};
    return *fields[column];
}

} // namespace

// The grid's rows: the layout's rows, with the cell edits of one row held until the row is left.
class GiroRowsModel : public QAbstractTableModel {
public:
    GiroRowsModel(GiroLayout &layout, QObject *parent) : QAbstractTableModel(parent), layout_(layout) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : layout_.count(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        GiroRow row = index.row() == pendingRow_ ? pending_ : layout_.rows().at(index.row());
        return field(row, index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QString captions[] = {QStringLiteral("세로위치(mm)"), QStringLiteral("가로위치(mm)"),
                                           QStringLiteral("내용"), QStringLiteral("크기")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return captions[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        if (pendingRow_ != index.row()) {
            pendingRow_ = index.row();
            pending_ = layout_.rows().at(index.row());
        }
        field(pending_, index.column()) = value.toString();
        emit dataChanged(index, index);
        return true;
    }

    int pendingRow() const { return pendingRow_; }

    // Writes the held edits; returns the refusal of a value too long for its field (the row shows the stored
    // values again).
    QString commit()
    {
        if (pendingRow_ < 0)
            return {};
        const int r = pendingRow_;
        const GiroRow row = pending_;
        pendingRow_ = -1;
        QString refusal;
        try {
            refusal = layout_.change(r, row);
        } catch (...) {
            emit dataChanged(index(r, 0), index(r, 3));
            throw;
        }
        emit dataChanged(index(r, 0), index(r, 3));
        return refusal;
    }

    void refresh()
    {
        beginResetModel();
        pendingRow_ = -1;
        endResetModel();
    }

private:
    GiroLayout &layout_;
    int pendingRow_ = -1;
    GiroRow pending_;
};

FrmRavo::FrmRavo(AppState &state, print::PrintRun &run, std::shared_ptr<db::Database> store, members::Captions captions,
                 QWidget *parent)
    : QDialog(parent), state_(state), run_(run), captions_(std::move(captions)), layout_(std::move(store))
{
    build();
    bindExports();
    connectAll();
    formLoad();
    // The window is laid out by its layouts: take the size of all its frames (kept inside the screen, the frames
    // scrolling) before centring it.
    const QMargins m = QDialog::layout()->contentsMargins();
    QSize whole = giroArea_->widget()->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
    whole.rheight() += QDialog::layout()->spacing() + Command1[0]->sizeHint().height();
    if (const QScreen *screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() * 0.95;
        if (whole.height() > room.height())   // the frames scroll: their bar takes width
            whole.rwidth() += giroArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, giroArea_);
        whole = whole.boundedTo(room);
    }
    resize(whole);
    CenterForm(this);
}

FrmRavo::~FrmRavo() = default;

void FrmRavo::build()
{
    setWindowTitle(QStringLiteral("지로인쇄"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    // The frames scroll on a screen too small for them; the row of 인쇄 and 닫기 stays under them, always in view.
    auto *outer = new QVBoxLayout(this);
    giroArea_ = new QScrollArea(this);
    giroArea_->setObjectName(QStringLiteral("giroArea"));
    giroArea_->setFrameShape(QFrame::NoFrame);
    giroArea_->setWidgetResizable(true);
    auto *content = new QWidget(giroArea_);
    auto *top = new QHBoxLayout(content);
    top->setContentsMargins(0, 0, 0, 0);

    // Left: the layout's grid and the item editor.
    auto *left = new QVBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new GiroRowsModel(layout_, this);
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    left->addWidget(DBGrid1, 1);
    left->addWidget(new QLabel(QStringLiteral("※ 가로,세로 길이의 단위는 미리미터(mm)입니다."), this));
    cmdFirst = new QPushButton(QStringLiteral("새로고침(&F)"), this);
    left->addWidget(cmdFirst);

    auto *editorFrame = new QGroupBox(QStringLiteral("항목 편집"), this);
    auto *editor = new QGridLayout(editorFrame);
    editor->addWidget(new QLabel(QStringLiteral("세로"), editorFrame), 0, 0);
    editor->addWidget(new QLabel(QStringLiteral("가로"), editorFrame), 0, 1);
    editor->addWidget(new QLabel(QStringLiteral("내용"), editorFrame), 0, 2);
    editor->addWidget(new QLabel(QStringLiteral("크기"), editorFrame), 0, 3);
    txtTop = new QLineEdit(QStringLiteral("30"), editorFrame);
    txtLeft = new QLineEdit(QStringLiteral("50"), editorFrame);
    for (QLineEdit *b : {txtTop, txtLeft})
        b->setMaximumWidth(50);
    // The item list is chosen from; free text comes only through "직접입력" and the box over the list.
    // The free-text box lies over the list, leaving its drop-down button uncovered.
    auto *itemCell = new QWidget(editorFrame);
    auto *itemLayout = new QGridLayout(itemCell);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);
    cboItem = new QComboBox(itemCell);
    cboItem->setEditable(false);
    cboItem->setMinimumWidth(180);
    cboItem->setMaxVisibleItems(20);
    itemLayout->addWidget(cboItem, 0, 0, 1, 2);
    txtInput = new QLineEdit(QStringLiteral("입력하세요"), itemCell);
    txtInput->hide();
    itemLayout->addWidget(txtInput, 0, 0);
    itemLayout->setColumnStretch(0, 1);
    itemLayout->setColumnMinimumWidth(1, cboItem->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    txtInput->raise();
    cboFont = new QComboBox(editorFrame);
    cboFont->setEditable(true);
    cboFont->setEditText(QStringLiteral("10"));
    cboFont->setMaximumWidth(60);
    editor->addWidget(txtTop, 1, 0);
    editor->addWidget(txtLeft, 1, 1);
    editor->addWidget(itemCell, 1, 2);
    editor->addWidget(cboFont, 1, 3);
    const QString buttonCaptions[] = {QStringLiteral("추  가"), QStringLiteral("수  정"), QStringLiteral("삭  제"),
                                      QStringLiteral("초기값")};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdButton[i] = new QPushButton(buttonCaptions[i], editorFrame);
        buttons->addWidget(cmdButton[i]);
    }
    cmdButton[3]->hide();
    editor->addLayout(buttons, 2, 0, 1, 4);
    left->addWidget(editorFrame);
    top->addLayout(left, 1);

    // Right: the options, the tabs, the places of the exports and the buttons.
    auto *right = new QVBoxLayout;
    auto *general = new QGroupBox(QStringLiteral("지로 설정"), this);
    auto *form = new QGridLayout(general);
    cboMonth = new QComboBox(general);
    form->addWidget(new QLabel(QStringLiteral("출력월"), general), 0, 0);
    form->addWidget(cboMonth, 0, 1);
    chkComma = new QCheckBox(QStringLiteral("금액에 콤마(,) 찍기"), general);
    form->addWidget(chkComma, 0, 2, 1, 2);
    auto percentBox = [&](const QString &caption, int r, int c) {
        auto *box = new QLineEdit(general);
        box->setMaximumWidth(60);
        form->addWidget(new QLabel(caption, general), r, c);
        form->addWidget(box, r, c + 1);
        return box;
    };
    txtPersent = percentBox(QStringLiteral("연체지로 연체료율        %"), 1, 0);
    xTxtOver = percentBox(QStringLiteral("납기후 금액        %"), 1, 2);
    txtCodeGap = percentBox(QStringLiteral("코드간의 간격"), 2, 0);
    txtAmtGap = percentBox(QStringLiteral("금액간의 간격"), 2, 2);
    txtOcr[0] = new QLineEdit(general);
    limitTyping(txtOcr[0], 7);
    form->addWidget(new QLabel(QStringLiteral("지로번호"), general), 3, 0);
    form->addWidget(txtOcr[0], 3, 1);
    auto *kinds = new QHBoxLayout;
    auto *kindGroup = new QButtonGroup(this);
    const QString kindCaptions[] = {QStringLiteral("MICR"), QStringLiteral("OCR"), QStringLiteral("정액")};
    for (int i = 0; i < 3; ++i) {
        xOptOcr[i] = new QRadioButton(kindCaptions[i], general);
        kindGroup->addButton(xOptOcr[i], i);
        kinds->addWidget(xOptOcr[i]);
    }
    form->addLayout(kinds, 4, 0, 1, 2);
    gLblOcr = new QLabel(QStringLiteral("가로 세로"), general);
    txtLeftOcr = new QLineEdit(general);
    txtTopOcr = new QLineEdit(general);
    auto *ocrPlace = new QHBoxLayout;
    ocrPlace->addWidget(gLblOcr);
    ocrPlace->addWidget(txtLeftOcr);
    ocrPlace->addWidget(txtTopOcr);
    form->addLayout(ocrPlace, 4, 2, 1, 2);
    txtHeight = new QLineEdit(general);
    limitTyping(txtHeight, 5);
    txtHeight->setMaximumWidth(60);
    form->addWidget(txtHeight, 5, 0);
    form->addWidget(new QLabel(QStringLiteral("mm 용지세로길이(소숫점가능)"), general), 5, 1, 1, 3);
    gLblCha = new QLabel(QStringLiteral("회차"), general);
    xTxtCha = new QLineEdit(QStringLiteral("1"), general);
    xTxtCha->setMaximumWidth(60);
    form->addWidget(gLblCha, 6, 0);
    form->addWidget(xTxtCha, 6, 1);
    right->addWidget(general);

    auto *paper = new QGroupBox(QStringLiteral("용지 종류"), this);
    auto *paperGrid = new QGridLayout(paper);
    auto *paperGroup = new QButtonGroup(this);
    const QString paperCaptions[] = {QStringLiteral("연속용지orA4"), QStringLiteral("낱장3단"), QStringLiteral("낱장1단"),
                                     QStringLiteral("A4 가로2단"),  QStringLiteral("A4 세로2단"), QStringLiteral("세로3단"),
                                     QStringLiteral("낱장2단")};
    for (int i = 0; i < kPaperKinds; ++i) {
        optPaper[i] = new QRadioButton(paperCaptions[i], paper);
        paperGroup->addButton(optPaper[i], i);
        paperGrid->addWidget(optPaper[i], i / 4, i % 4);
    }
    right->addWidget(paper);

    tabs = new QTabWidget(this);
    auto lineTab = [&](const QString &caption, auto &boxes, int first, int count, const QStringList &labels) {
        auto *page = new QWidget(tabs);
        auto *grid = new QFormLayout(page);
        for (int i = first; i < first + count; ++i) {
            boxes[i] = new QLineEdit(page);
            grid->addRow(labels.value(i - first), boxes[i]);
        }
        tabs->addTab(page, caption);
        return page;
    };
    QStringList junLabels;
    for (int i = 1; i <= 12; ++i)
        junLabels << QString::number(i);
    lineTab(QStringLiteral("전체알림"), xTxtJun, 0, 12, junLabels);
    QWidget *memo = lineTab(QStringLiteral("메모"), xTxtOn, 0, 4, {"1", "2", "3", "4"});
    xChkOld = new QCheckBox(QStringLiteral("현재월이후 지로 포함 출력"), memo);
    static_cast<QFormLayout *>(memo->layout())->insertRow(0, xChkOld);
    lineTab(QStringLiteral("일반"), xTxtOn, 4, 3, {QStringLiteral("납입내역"), QStringLiteral("납입기한"), QStringLiteral("작성일자")});
    xTxtOn[5]->setToolTip(QStringLiteral("날짜만 적으면 년월 자동으로 적힘"));
    QStringList hangLabels;
    for (int i = 1; i <= 8; ++i)
        hangLabels << QStringLiteral("항목%1").arg(i);
    hangLabels << QStringLiteral("상호") << QStringLiteral("전화") << QStringLiteral("주소") << QStringLiteral("기타")
               << QStringLiteral("기타2");
    QWidget *hang = lineTab(QStringLiteral("항목정의"), xTxtHang, 0, 13, hangLabels);
    static_cast<QFormLayout *>(hang->layout())->setRowVisible(12, false);
    tabs->setCurrentIndex(2);
    right->addWidget(tabs, 1);

    auto place = [&](const QString &name, QVBoxLayout *column) {
        auto *f = new QFrame(this);
        f->setObjectName(name);
        f->setFrameShape(QFrame::NoFrame);
        auto *l = new QVBoxLayout(f);
        l->setContentsMargins(0, 0, 0, 0);
        column->addWidget(f);
        return f;
    };
    bankFilePlace = place(QStringLiteral("bankFilePlace"), right);
    billsPlace = place(QStringLiteral("billsPlace"), right);
    // The tax sheet's button and frame sit at the bottom left.
    taxSheetPlace = place(QStringLiteral("taxSheetPlace"), left);
    buildExports();

    cboItemOcr = new QComboBox(this);
    cboItemOcr->hide();
    cboFontOcr = new QComboBox(this);
    cboFontOcr->hide();

    Command1 = {new QPushButton(QStringLiteral("닫  기"), this), new QPushButton(QStringLiteral("인  쇄"), this)};
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1[1]);
    bottom->addWidget(Command1[0]);
    top->addLayout(right);
    giroArea_->setWidget(content);
    outer->addWidget(giroArea_, 1);
    outer->addLayout(bottom);

    // Enter and Down go on to the next box, Up back, except in the first box of each row of boxes.
    FocusKeys::installOnArray({xTxtOn.begin(), xTxtOn.end()});
    FocusKeys::installOnArray({xTxtJun.begin(), xTxtJun.end()});
}

void FrmRavo::buildExports()
{
    // The bank file: the button, and the frame it shows on its first press.
    auto *bank = static_cast<QVBoxLayout *>(bankFilePlace->layout());
    xCmdCd = new QPushButton(QStringLiteral("전자납부 파일생성"), bankFilePlace);
    xFrameCd = new QGroupBox(bankFilePlace);
    auto *cd = new QFormLayout(xFrameCd);
    xTxtCompany = new QLineEdit(xFrameCd);
    limitTyping(xTxtCompany, 16);
    xDtBalH = new QDateEdit(xFrameCd);
    xDtBalH->setCalendarPopup(true);
    xDtBalH->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cd->addRow(QStringLiteral("기관명"), xTxtCompany);
    cd->addRow(QStringLiteral("발행일"), xDtBalH);
    xFrameCd->hide();
    bank->addWidget(xCmdCd);
    bank->addWidget(xFrameCd);

    // The bills: the button and its box, the issuer's settings beside them.
    auto *bill = static_cast<QVBoxLayout *>(billsPlace->layout());
    auto *billRow = new QHBoxLayout;
    xCmdMa = new QPushButton(QStringLiteral("납입증명서인쇄"), billsPlace);
    xChkChungKu = new QCheckBox(QStringLiteral("바로인쇄"), billsPlace);
    auto *billButtons = new QVBoxLayout;
    billButtons->addWidget(xCmdMa);
    billButtons->addWidget(xChkChungKu);
    billButtons->addStretch();
    billRow->addLayout(billButtons);
    issuerFrame = new QGroupBox(QStringLiteral("청구서 발행자"), billsPlace);
    auto *issuerGrid = new QGridLayout(issuerFrame);
    const QString issuerCaptions[] = {QStringLiteral("상호"), QStringLiteral("전화"),     QStringLiteral("팩스"),
                                      QStringLiteral("은행"), QStringLiteral("계좌번호"), QStringLiteral("예금주")};
    for (int i = 0; i < 6; ++i) {
        issuer[i] = new QLineEdit(issuerFrame);
        issuerGrid->addWidget(new QLabel(issuerCaptions[i], issuerFrame), i / 2, (i % 2) * 2);
        issuerGrid->addWidget(issuer[i], i / 2, (i % 2) * 2 + 1);
    }
    billRow->addWidget(issuerFrame, 1);
    bill->addLayout(billRow);

    // The tax sheet: the button, and the frame it opens and closes.
    auto *tax = static_cast<QVBoxLayout *>(taxSheetPlace->layout());
    xCmdTax = new QPushButton(QStringLiteral("세금계산서 자료생성"), taxSheetPlace);
    xFrameTax = new QFrame(taxSheetPlace);
    auto *taxRow = new QHBoxLayout(xFrameTax);
    taxRow->setContentsMargins(0, 0, 0, 0);
    xDtTax = new QDateEdit(xFrameTax);
    xDtTax->setCalendarPopup(true);
    xDtTax->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    xCmdTaxBal = new QPushButton(QStringLiteral("세금계산서 발급"), xFrameTax);
    taxRow->addWidget(new QLabel(QStringLiteral("작성일자"), xFrameTax));
    taxRow->addWidget(xDtTax);
    taxRow->addWidget(xCmdTaxBal, 1);
    auto *taxLine = new QHBoxLayout;
    taxLine->addWidget(xCmdTax);
    taxLine->addWidget(xFrameTax, 1);
    tax->addLayout(taxLine);
}

// Hands the export controls to their parts; they read the window's values through these functions when they run.
void FrmRavo::bindExports()
{
    BankFileControls controls;
    controls.xFrameCd = xFrameCd;
    controls.xCmdCd = xCmdCd;
    controls.xTxtCompany = xTxtCompany;
    controls.xDtBalH = xDtBalH;
    controls.focus = {{BankFocus::GiroNumber, txtOcr[0]}, {BankFocus::LateFee, txtPersent},
                      {BankFocus::Month, cboMonth}, {BankFocus::DueDate, xTxtOn[5]}};
    const auto keys = [this] { return run_.selectedKeys; };
    // A run writes the due-date box back trimmed before reading it.
    const auto inputs = [this] {
        xTxtOn[5]->setText(xTxtOn[5]->text().trimmed());
        return bankFileInputs();
    };
    bankFile = new BankFileFrame(state_, controls, inputs, keys, this);

    TaxFrame::Widgets tax{xCmdTax, xFrameTax, xDtTax, xCmdTaxBal, cboMonth};
    TaxFrame::Context taxContext;
    taxContext.workYear = [this] { return workYear(); };
    taxContext.selectedMembers = keys;
    taxSheet = new TaxFrame(state_, tax, taxContext, this);

    BillFrame::Widgets bill;
    bill.xCmdMa = xCmdMa;
    bill.xChkChungKu = xChkChungKu;
    bill.issuerFrame = issuerFrame;
    bill.issuerName = issuer[0];
    bill.issuerTel = issuer[1];
    bill.issuerFax = issuer[2];
    bill.issuerBank = issuer[3];
    bill.issuerAccount = issuer[4];
    bill.issuerHolder = issuer[5];
    bill.cboMonth = cboMonth;
    BillFrame::Context billContext;
    billContext.workYear = [this] { return workYear(); };
    billContext.selectedMembers = keys;
    billContext.arrearsItem = [this] { return hasArrearsItem(layout_.rows()); };
    bills = new BillFrame(state_, bill, billContext, this);
}

QStringList FrmRavo::layoutItems() const
{
    QStringList items;
    items.reserve(layout_.count());
    for (const GiroRow &row : layout_.rows())
        items << row.content;
    return items;
}

int FrmRavo::workYear() const { return run_.workYear > 0 ? run_.workYear : WorkingDate(state_).year(); }

QDate FrmRavo::issueDate() const { return xDtBalH->date(); }

QDate FrmRavo::taxDate() const { return xDtTax->date(); }

bool FrmRavo::billControlsShown() const { return bills->available(); }

BankFileInputs FrmRavo::bankFileInputs() const
{
    const GiroOptions o = options();
    BankFileInputs in;
    in.items = layoutItems();
    in.ocrKind = o.kind == GiroKind::Ocr;
    in.giroNumber = o.giroNumber;
    in.lateFeeRate = o.lateFeePercent;
    in.afterDueRate = o.overPercent;
    in.month = o.outputMonth;
    in.dueDate = o.online[5];
    in.company = o.company;
    in.issueDate = issueDate();
    in.workYear = workYear();
    return in;
}

void FrmRavo::connectAll()
{
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (previous.isValid() && model_->pendingRow() == previous.row())
                    handle(QStringLiteral("DBGrid1_RowColChange"), [this] { commitGridEdit(); });
                handle(QStringLiteral("Data1_Reposition"), [this] { Data1_Reposition(); });
            });
    auto *deleteKey = new QShortcut(QKeySequence::Delete, DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this,
            [this] { handle(QStringLiteral("DBGrid1_KeyDown"), [this] { remove(); }); });
    connect(cboItem, &QComboBox::activated, this,
            [this] { handle(QStringLiteral("cboItem_Click"), [this] { cboItem_Click(); }); });
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { add(); }); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { change(); }); });
    connect(cmdButton[2], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { remove(); }); });
    connect(cmdButton[3], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { reset(); }); });
    connect(cmdFirst, &QPushButton::clicked, this,
            [this] { handle(QStringLiteral("cmdFirst_Click"), [this] { cmdFirst_Click(); }); });
    for (int i = 0; i < 3; ++i)
        connect(xOptOcr[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                handle(QStringLiteral("xOptOcr_Click"), [this, i] { xOptOcr_Click(i); });
        });
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1[1], &QPushButton::clicked, this,
            [this] { handle(QStringLiteral("Command1_Click"), [this] { printSlips(); }); });
    // 인쇄 is the window's main action. Enter in a box never starts it: the item editor's and the options' boxes
    // keep their Enter, and the notice and memo lines move on with it.
    Command1[1]->setDefault(true);
    boxesKeepEnter(this);
}

// The print button: the checks and refusals before anything changes, then the members due in selection order
// (the selection itself and the dues rows stay as they are), in the prepared mode their slips worked out, the giro
// number kept, and the preview on that list or on those slips.
void FrmRavo::printSlips()
{
    const GiroOptions o = options();
    const SlipRunInputs in{o.kind, o.giroNumber, o.lateFeePercent, cboMonth->currentIndex(), xChkOld->isChecked(),
                           layout_.rows()};
    std::optional<BankRefusal> refusal = checkSlipRun(in);
    if (!refusal)
        refusal = preparedItemsRefusal(in);
    if (refusal) {
        bankFile->refuse(*refusal);
        return;
    }
    if (!state_.gdbMember)
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 화일이 없습니다."));
    const SlipRules rules{o.kind, {workYear(), in.month}, hasArrearsItem(in.rows), run_.options.removeWithoutAddress,
                          slipAddressRequired(state_.rules, state_.gsUser[0])};
    const QList<qint64> slips = slipList(*state_.gdbMember, run_.selectedKeys, rules);
    // Nobody left: the message, and the window closes.
    const auto nobodyDue = [this] {
        MsgBox(kNobodyDue, vbOKOnly, state_.gsTitle);
        accept();
    };
    if (slips.isEmpty()) {
        nobodyDue();
        return;
    }
    print::GiroSetup setup;
    setup.sheetKind = o.paperKind;
    setup.length = o.paperHeight;
    setup.ocr = o.kind == GiroKind::Ocr;
    setup.slipKeys = slips;
    // The association's paid dues by month, read once for the run's total items, from the working year on.
    const PaidTotals totals =
        hasPaidTotalItem(layoutItems()) ? paidTotals(*state_.gdbMember, workYear()) : PaidTotals{};
    if (in.prepared) {
        const std::optional<PreparedOutcome> prepared = prepareSlips(o, slips, totals);
        if (!prepared)
            return;
        // Members due by older arrears alone have no month left to slip.
        if (prepared->slips.count() == 0) {
            nobodyDue();
            return;
        }
        if (const auto r = referenceRefusal(in, prepared->references)) {
            bankFile->refuse(*r);
            return;
        }
        if (!printDespite(slipNumberWarning(in, preparedNumbers(*prepared))))
            return;
        setup.preparedSlips = true;
        setup.prepared = prepared->slips;
    } else {
        const BankFileInputs amounts = bankFile->currentInputs();
        const AmountRules amountRules{readPercent(amounts.lateFeeRate), readPercent(amounts.afterDueRate),
                                      amounts.flatArrears};
        const QList<SlipReference> references =
            readSlipReferences(*state_.gdbMember, slips, layoutItems(), rules.at, amountRules);
        if (const auto r = referenceRefusal(in, references)) {
            bankFile->refuse(*r);
            return;
        }
        if (!printDespite(slipNumberWarning(in, liveNumbers(references, rules.at))))
            return;
    }
    SlipDrawing drawing = slipDrawing(o, layout_.rows(), items_, captions_, slipAccount(state_), state_.rules);
    drawing.workYear = workYear();
    drawing.paidTotals = totals;
    setup.drawing = drawing;
    recordGiroNumber(*state_.gdbMember, o.giroNumber);
    run_.settings = setup;
    print::openPreview(run_, this);
}

// Slips whose payment numbers cannot be told apart are printed only when the user says so; No is the default.
bool FrmRavo::printDespite(const std::optional<QString> &warning)
{
    return !warning || MsgBox(*warning, vbYesNo | vbExclamation | vbDefaultButton2, state_.gsTitle) == vbYes;
}

// The prepared slips of the members due, under a progress window that keeps this window drawn and can be
// cancelled; nothing when it is.
std::optional<PreparedOutcome> FrmRavo::prepareSlips(const GiroOptions &o, const QList<qint64> &slips,
                                                      const PaidTotals &totals)
{
    PreparedRun run = preparedRun(o,
                                  PreparedRunValues{workYear(), state_.gsLoginId, state_.gsUser[0], WorkingDate(state_),
                                                    state_.printEnv.gsHonorific, state_.printEnv.giTitleIncl},
                                  state_.rules);
    run.paidTotals = totals;
    QProgressDialog progress(QStringLiteral("지로 용지를 준비하고 있습니다..."), QStringLiteral("취소"), 0,
                             int(slips.size()), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressAfterMs);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    return giro::prepareSlips(*state_.gdbMember, slips, layoutItems(), items_, run, [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}

void FrmRavo::handle(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void FrmRavo::formLoad()
{
    billsPlace->setVisible(bills->available());
    xDtBalH->setDate(WorkingDate(state_));
    ready_ = false;
    editing_ = false;
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QString::number(m) + QStringLiteral(" 월분"));
    const QString folder = state_.gsAppPath;
    loadRavoEnv(loaded_, folder, style(), state_.gsUser[0]);
    chkComma->setChecked(loaded_.comma);
    txtPersent->setText(loaded_.lateFeePercent);
    xTxtOver->setText(loaded_.overPercent);
    txtCodeGap->setText(loaded_.codeGap);
    txtAmtGap->setText(loaded_.amountGap);
    for (int i = 0; i < 12; ++i)
        xTxtJun[i]->setText(loaded_.notices[i]);
    for (int i = 0; i < 7; ++i)
        xTxtOn[i]->setText(loaded_.online[i]);
    for (int i = 0; i < 13; ++i)
        xTxtHang[i]->setText(loaded_.itemTexts[i]);
    xTxtCompany->setText(loaded_.company);
    loadOutputMonth(loaded_, folder);
    cboMonth->setCurrentIndex(loaded_.outputMonth);
    xDtTax->setDate(taxInvoiceDate(workYear(), cboMonth->currentIndex()));
    loadPreparedMode(loaded_, folder, style());
    xChkOld->setChecked(loaded_.preparedSlips);
    xTxtCha->setVisible(loaded_.preparedSlips);
    gLblCha->setVisible(loaded_.preparedSlips);
}

void FrmRavo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    formResize();
}

void FrmRavo::formResize()
{
    {
        const WaitPointer wait;
        items_ = giroItems(captions_, state_.rules, state_.gsLoginId);
        cboItem->clear();
        cboItem->addItems(items_);
        cboItem->setCurrentIndex(kFirstSelectedItem);
        for (int i = 1; i <= 20; ++i)
            cboFont->addItem(QString::number(i));
        cboFont->setEditText(QStringLiteral("10"));
        cboItemOcr->clear();
        cboItemOcr->addItems({QStringLiteral("고유번호"), captions_[33]});
        for (int i = 1; i <= 20; ++i)
            cboFontOcr->addItem(QString::number(i));
        loadOcrSettings(loaded_, state_.gsAppPath, style());
        xOptOcr[int(loaded_.kind)]->setChecked(true);
        xOptOcr_Click(int(loaded_.kind));
        txtLeftOcr->setText(loaded_.ocrLeft);
        txtTopOcr->setText(loaded_.ocrTop);
        txtOcr[0]->setText(loaded_.giroNumber);
        cboItemOcr->setCurrentIndex(loaded_.itemOcr);
        cboFontOcr->setCurrentIndex(loaded_.fontOcr);
        txtHeight->setText(loaded_.paperHeight);
        optPaper[loaded_.paperKind]->setChecked(true);
    }
    Command1[1]->setFocus();
    ready_ = true;
    handle(QStringLiteral("cmdFirst_Click"), [this] { cmdFirst_Click(); });
    handle(QStringLiteral("GridSetting"), [this] { GridSetting(); });
    if (layout_.count() == 0)
        handle(QStringLiteral("CmdButton_Click"), [this] { reset(); });
}

void FrmRavo::GridSetting()
{
    const int widths[] = {600, 600, 2800, 800};   // twips
    for (int c = 0; c < 4; ++c) {
        DBGrid1->setColumnHidden(c, false);
        DBGrid1->setColumnWidth(c,
                                qMax(twips::pxTruncated(widths[c]), DBGrid1->horizontalHeader()->sectionSizeHint(c)));
    }
}

int FrmRavo::currentRow() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < layout_.count() ? i.row() : -1;
}

void FrmRavo::showCurrentAfterEdit(int row)
{
    model_->refresh();
    if (row >= 0 && row < layout_.count())
        DBGrid1->setCurrentIndex(model_->index(row, 0));
}

void FrmRavo::cmdFirst_Click()
{
    commitGridEdit();
    layout_.reload();
    showCurrentAfterEdit(0);
}

void FrmRavo::Data1_Reposition()
{
    const int r = currentRow();
    if (!ready_ || editing_ || r < 0)
        return;
    const GiroRow &row = layout_.rows()[r];
    txtTop->setText(row.top);
    txtLeft->setText(row.left);
    const EditorShow show = editorShow(row.content, items_);
    if (show.item) {
        cboItem->setCurrentIndex(*show.item);
        cboItem_Click();
    } else {
        txtInput->setText(show.freeText);
        txtInput->show();
    }
    cboFont->setEditText(row.size);
}

void FrmRavo::cboItem_Click()
{
    if (cboItem->currentIndex() < cboItem->count() - 1) {
        txtInput->hide();
        return;
    }
    txtInput->setText(kFreeTextItem);
    txtInput->show();
    txtInput->selectAll();
    txtInput->setFocus();
}

GiroRow FrmRavo::editorRow() const
{
    GiroRow row;
    row.top = txtTop->text();
    row.left = txtLeft->text();
    row.content = editorContent(items_, cboItem->currentIndex(), txtInput->isVisibleTo(this), txtInput->text());
    row.size = cboFont->currentText();
    return row;
}

bool FrmRavo::refused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal, vbExclamation, state_.gsTitle);
    return true;
}

void FrmRavo::commitGridEdit() { refused(model_->commit()); }

void FrmRavo::add()
{
    commitGridEdit();
    QString refusal;
    {
        const QScopedValueRollback editing(editing_, true);
        refusal = layout_.add(editorRow());
    }
    if (refused(refusal))
        return;
    // The new row stays last until the next reload sorts it in.
    showCurrentAfterEdit(layout_.count() - 1);
}

void FrmRavo::change()
{
    commitGridEdit();
    const int r = currentRow();
    if (r < 0)
        return;
    QString refusal;
    {
        const QScopedValueRollback editing(editing_, true);
        refusal = layout_.change(r, editorRow());
        model_->refresh();
        DBGrid1->setCurrentIndex(model_->index(r, 0));
    }
    refused(refusal);
}

void FrmRavo::remove()
{
    commitGridEdit();
    const int r = currentRow();
    if (r < 0)
        return;
    showCurrentAfterEdit(layout_.remove(r));
}

void FrmRavo::reset()
{
    {
        const QScopedValueRollback editing(editing_, true);
        layout_.writeDefaults(items_);
    }
    cmdFirst_Click();
}

void FrmRavo::xOptOcr_Click(int index)
{
    const bool ocr = index == int(GiroKind::Ocr);
    for (QWidget *w : std::initializer_list<QWidget *>{txtLeftOcr, txtTopOcr, gLblOcr})
        w->setVisible(ocr);
}

GiroOptions FrmRavo::options() const
{
    GiroOptions o = loaded_;
    o.codeGap = txtCodeGap->text();
    o.amountGap = txtAmtGap->text();
    o.comma = chkComma->isChecked();
    o.overPercent = xTxtOver->text();
    o.lateFeePercent = txtPersent->text();
    for (int i = 0; i < 12; ++i)
        o.notices[i] = xTxtJun[i]->text();
    for (int i = 0; i < 7; ++i)
        o.online[i] = xTxtOn[i]->text();
    for (int i = 0; i < 13; ++i)
        o.itemTexts[i] = xTxtHang[i]->text();
    o.company = xTxtCompany->text();
    o.kind = xOptOcr[0]->isChecked() ? GiroKind::Micr : xOptOcr[1]->isChecked() ? GiroKind::Ocr : GiroKind::Fixed;
    o.ocrLeft = txtLeftOcr->text();
    o.ocrTop = txtTopOcr->text();
    o.giroNumber = txtOcr[0]->text();
    o.itemOcr = cboItemOcr->currentIndex();
    o.fontOcr = cboFontOcr->currentIndex();
    o.paperHeight = txtHeight->text();
    for (int i = 0; i < kPaperKinds; ++i)
        if (optPaper[i]->isChecked())
            o.paperKind = i;
    o.outputMonth = cboMonth->currentIndex();
    o.preparedSlips = xChkOld->isChecked();
    o.firstInstalment = xTxtCha->text();
    return o;
}

void FrmRavo::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        handle(QStringLiteral("DBGrid1_RowColChange"), [this] { commitGridEdit(); });
        // Form_Unload: all ten files and the bills' issuer; a file that cannot be written is told, the others are
        // written all the same.
        QStringList failures;
        const auto save = [&](const std::function<void()> &write) {
            try {
                write();
            } catch (const AppError &e) {
                LogError(kSource, QStringLiteral("Form_Unload"), e);
                failures << e.description;
            }
        };
        save([this] { saveGiroOptions(options(), state_.gsAppPath, style()); });
        save([this] { bills->save(); });
        if (!failures.isEmpty())
            MsgBox(QStringLiteral("지로 설정을 저장하지 못했습니다.\n") + failures.join(u'\n'), vbExclamation,
                   state_.gsTitle);
    }
    QDialog::done(result);
}

void showFrmRavo(AppState &state, print::PrintRun &run, QWidget *parent)
{
    std::shared_ptr<db::Database> store;
    try {
        store = openGiroLayoutStore(state.gsAppPath, run.options.giroStyle);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("DefNorDbName"), e);
        MsgBox(e.description, vbExclamation, state.gsTitle);
        return;
    }
    const members::Captions captions =
        members::captionsOrDefaults(state.gdbMember.get(), kSource, QStringLiteral("Form_Resize"));
    FrmRavo window(state, run, std::move(store), captions, parent);
    window.exec();
}

void registerGiroWindow(AppState &state)
{
    print::registerKindWindow(print::kGiroSlip, [&state](print::PrintRun &run, QWidget *parent) { showFrmRavo(state, run, parent); });
}

} // namespace giro
