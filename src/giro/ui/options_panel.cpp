/*
 * Builds the option controls and moves a GiroOptions record into them and back. Loading takes two
 * steps, showLoaded() and showOcr(), which each fill their own combo lists before selecting in
 * them; until both have run, read() finds lists with no selection and boxes without loaded values.
 * read() starts from a record given by the caller and replaces the fields that have a control, so
 * the rest pass through unchanged. No signals are connected here, so a change of the giro kind
 * needs a call to xOptOcr_Click() from the owner.
 */
#include "giro/ui/options_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace giro {

void limitTyping(QLineEdit *box, int n)
{
    // For n = 7 the pattern is .{0,7}, so an eighth typed character is rejected. The validator is
    // a child of the box and goes with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(n)), box));
}

// The panel and its widgets are children of the window, which deletes them; the column only lays
// out the visible ones.
GiroOptionsPanel::GiroOptionsPanel(QWidget *window, QVBoxLayout *column) : QObject(window)
{
    build(window, column);
}

void GiroOptionsPanel::build(QWidget *window, QVBoxLayout *column)
{
    auto *general = new QGroupBox(QStringLiteral("지로 설정"), window);
    auto *form = new QGridLayout(general);
    cboMonth = new QComboBox(general);
    form->addWidget(new QLabel(QStringLiteral("출력월"), general), 0, 0);
    form->addWidget(cboMonth, 0, 1);
    chkComma = new QCheckBox(QStringLiteral("금액에 콤마(,) 찍기"), general);
    form->addWidget(chkComma, 0, 2, 1, 2);
    // Places the caption in column c and the box in c + 1, so a pair at 0 and a pair at 2 fill the
    // four columns of a row. The gap boxes use it too, not only the percentages.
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
    auto *kindGroup = new QButtonGroup(window);
    const QString kindCaptions[] = {QStringLiteral("MICR"), QStringLiteral("OCR"), QStringLiteral("정액")};
    // The index of a button is also the number of its giro kind: showOcr() checks the button at
    // int(kind), and read() turns 0, 1 and 2 back into Micr, Ocr and Fixed. Reordering the
    // captions alone would change what is stored.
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
    column->addWidget(general);

    auto *paper = new QGroupBox(QStringLiteral("용지 종류"), window);
    auto *paperGrid = new QGridLayout(paper);
    auto *paperGroup = new QButtonGroup(window);
    const QString paperCaptions[] = {QStringLiteral("연속용지orA4"), QStringLiteral("낱장3단"), QStringLiteral("낱장1단"),
                                     QStringLiteral("A4 가로2단"),  QStringLiteral("A4 세로2단"), QStringLiteral("세로3단"),
                                     QStringLiteral("낱장2단")};
    // The button index is the stored paperKind, so the order of the captions matters. Four buttons
    // go in a row: index 5 lands in row 1, column 1.
    for (int i = 0; i < kPaperKinds; ++i) {
        optPaper[i] = new QRadioButton(paperCaptions[i], paper);
        paperGroup->addButton(optPaper[i], i);
        paperGrid->addWidget(optPaper[i], i / 4, i % 4);
    }
    column->addWidget(paper);

    tabs = new QTabWidget(window);
    // Creates boxes[first] up to boxes[first + count - 1] on a new page, with labels counted from
    // 0. This lets two tabs share one array: the memo page takes xTxtOn 0 to 3 and the general
    // page 4 to 6. The box array is a template parameter because the arrays differ in length.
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
    // The cast holds because lineTab() gives its pages a QFormLayout. Row 0 puts the check box
    // above the four memo lines.
    static_cast<QFormLayout *>(memo->layout())->insertRow(0, xChkOld);
    lineTab(QStringLiteral("일반"), xTxtOn, 4, 3, {QStringLiteral("납입내역"), QStringLiteral("납입기한"), QStringLiteral("작성일자")});
    // Index 5 is the second box of the general page, the one labelled 납입기한.
    xTxtOn[5]->setToolTip(QStringLiteral("날짜만 적으면 년월 자동으로 적힘"));
    QStringList hangLabels;
    for (int i = 1; i <= 8; ++i)
        hangLabels << QStringLiteral("항목%1").arg(i);
    hangLabels << QStringLiteral("상호") << QStringLiteral("전화") << QStringLiteral("주소") << QStringLiteral("기타")
               << QStringLiteral("기타2");
    QWidget *hang = lineTab(QStringLiteral("항목정의"), xTxtHang, 0, 13, hangLabels);
    // Hides the thirteenth line, 기타2. Its box still exists and is filled and read like the others,
    // so a stored text survives a save.
    static_cast<QFormLayout *>(hang->layout())->setRowVisible(12, false);
    // Opens on the third tab, 일반; the index depends on the order of the lineTab() calls above.
    tabs->setCurrentIndex(2);
    column->addWidget(tabs, 1);

    // These two lists are in no layout and stay hidden. They carry the indexes of itemOcr and
    // fontOcr from showOcr() to read(), so removing them would lose both values.
    cboItemOcr = new QComboBox(window);
    cboItemOcr->hide();
    cboFontOcr = new QComboBox(window);
    cboFontOcr->hide();
}

void GiroOptionsPanel::showLoaded(const GiroOptions &o)
{
    // Clearing first keeps a second call from listing the months twice.
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QString::number(m) + QStringLiteral(" 월분"));
    chkComma->setChecked(o.comma);
    txtPersent->setText(o.lateFeePercent);
    xTxtOver->setText(o.overPercent);
    txtCodeGap->setText(o.codeGap);
    txtAmtGap->setText(o.amountGap);
    for (int i = 0; i < 12; ++i)
        xTxtJun[i]->setText(o.notices[i]);
    for (int i = 0; i < 7; ++i)
        xTxtOn[i]->setText(o.online[i]);
    for (int i = 0; i < 13; ++i)
        xTxtHang[i]->setText(o.itemTexts[i]);
    // The month is stored from 0: 0 selects "1 월분" and 11 selects "12 월분". The list must be filled
    // first, and a value outside that range leaves no selection, which read() returns as -1.
    cboMonth->setCurrentIndex(o.outputMonth);
    xChkOld->setChecked(o.preparedSlips);
    // The running number's box follows the loaded mode only at this point. Its text is not set
    // from the record, so it keeps the "1" given in build() until the user types.
    xTxtCha->setVisible(o.preparedSlips);
    gLblCha->setVisible(o.preparedSlips);
}

void GiroOptionsPanel::showOcr(const GiroOptions &o, const QString &codeCaption)
{
    // The order gives index 0 to 고유번호 and 1 to the caption passed in. Both lists are filled before
    // their indexes are set below, since selecting in an empty list has no effect.
    cboItemOcr->clear();
    cboItemOcr->addItems({QStringLiteral("고유번호"), codeCaption});
    for (int i = 1; i <= 20; ++i)
        cboFontOcr->addItem(QString::number(i));
    xOptOcr[int(o.kind)]->setChecked(true);
    // Checking a button by code raises no clicked signal, so the place boxes are shown or hidden
    // by a direct call.
    xOptOcr_Click(int(o.kind));
    txtLeftOcr->setText(o.ocrLeft);
    txtTopOcr->setText(o.ocrTop);
    txtOcr[0]->setText(o.giroNumber);
    cboItemOcr->setCurrentIndex(o.itemOcr);
    // The font list is also selected by index and not by size: 9 selects "10".
    cboFontOcr->setCurrentIndex(o.fontOcr);
    txtHeight->setText(o.paperHeight);
    // The array access is unchecked, so paperKind must lie between 0 and kPaperKinds - 1.
    optPaper[o.paperKind]->setChecked(true);
}

void GiroOptionsPanel::xOptOcr_Click(int index)
{
    const bool ocr = index == int(GiroKind::Ocr);
    // Hiding does not clear the boxes; read() still takes their texts, so the OCR place is kept
    // while another kind is chosen.
    for (QWidget *w : std::initializer_list<QWidget *>{txtLeftOcr, txtTopOcr, gLblOcr})
        w->setVisible(ocr);
}

// Takes the record by value and returns the changed copy, so the caller's own record stays as it
// was. Texts are taken as typed, without conversion or a range check.
GiroOptions GiroOptionsPanel::read(GiroOptions o) const
{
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
    // Fixed is the remaining case, so it is also the result when no kind button is checked yet.
    o.kind = xOptOcr[0]->isChecked() ? GiroKind::Micr : xOptOcr[1]->isChecked() ? GiroKind::Ocr : GiroKind::Fixed;
    o.ocrLeft = txtLeftOcr->text();
    o.ocrTop = txtTopOcr->text();
    o.giroNumber = txtOcr[0]->text();
    o.itemOcr = cboItemOcr->currentIndex();
    o.fontOcr = cboFontOcr->currentIndex();
    o.paperHeight = txtHeight->text();
    // With no button checked, the paperKind that came in with the record is kept.
    for (int i = 0; i < kPaperKinds; ++i)
        if (optPaper[i]->isChecked())
            o.paperKind = i;
    o.outputMonth = cboMonth->currentIndex();
    o.preparedSlips = xChkOld->isChecked();
    o.firstInstalment = xTxtCha->text();
    return o;
}

} // namespace giro
