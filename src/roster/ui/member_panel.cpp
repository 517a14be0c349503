#include "roster/ui/member_panel.h"

#include "common/ui/window_helpers.h"
#include "members/field_options.h"
#include "members/record_codes.h"
#include "members/field_length.h"
#include "roster/ui/field_box.h"
#include "roster/ui/member_panel_layout.h"
#include "roster/ui/panel_controls.h"
#include "roster/ui/record_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

using namespace members;
using roster::ui::button;
using roster::ui::frame;
using twips::place;

namespace {

// The field position each code box serves (-1: none; the cash-book name lists), by list kind.
constexpr std::array<int, kCodeKinds> kCodeBoxPosition{-1, -1, 17, 27, 28, 29, 30, 31, 0, -1, 19, 18, 26};
const char *const kCodeBoxNames[kCodeKinds] = {"xCboSuM",  "xCboJiM",  "xCboGroup1", "xCboKwanK", "xCboSoD",
                                               "xCboJikJ", "xCboBalK", "xCboSuK",    "xCboKwanD", "xCboKumC",
                                               "xCboKiS",  "xCboGroup2", "xCboGroup3"};

// The boxes kept for the record display and the save but never shown: those a code box stands in for, and 성별 (25)
// and 수신성명 (32), whose option pairs 남/여 and 성명/한자 show and write them.
bool keptHidden(int position)
{
    return position == 0 || (position >= 17 && position <= 19) || (position >= 25 && position <= 32);
}

} // namespace

MemberPanel::MemberPanel(QWidget *panel) : QObject(panel), panel_(panel)
{
    FrameHidden = new QWidget(panel);
    FrameHidden->setObjectName(QStringLiteral("FrameHidden"));
    FrameHidden->setGeometry(panel->rect());
    FrameHidden->hide();   // never shown: its boxes take neither a click nor the focus
    for (int i = 0; i < kScreenFields; ++i) {
        Label1[i] = new QLabel(panel);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(roster::ui::fieldLabelRect(i));
        roster::ui::setFieldCaption(Label1[i], defaultCaptions()[i]);
        txtData[i] = new FieldBox(keptHidden(i) ? FrameHidden : panel);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        txtData[i]->setGeometry(roster::ui::fieldBoxRect(i));
    }
    for (int k = 0; k < kCodeKinds; ++k) {
        auto *box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(kCodeBoxNames[k]));
        box->setEditable(true);
        box->setMaxCount(kMaxComboEntries);
        box->setInsertPolicy(QComboBox::NoInsert);
        const int pos = kCodeBoxPosition[k];
        if (pos >= 0) {
            // The code box stands in its field box's place; the hidden field box keeps the member's value.
            box->setGeometry(roster::ui::fieldBoxRect(pos));
            box->raise();
        } else {
            box->hide();
        }
        codeBoxes[k] = box;
    }
    lblDDD = place(new QLabel, panel, "lblDDD", 4000, 3120, 1800, 255);
    LblDDD2 = place(new QLabel, panel, "LblDDD2", 4000, 3420, 1800, 255);

    lblDefine = place(new QLabel, panel, "lblDefine", 6030, 2460, 1800, 255);
    xDtJobYear = place(new QDateEdit, panel, "xDtJobYear", 7860, 2430, 1300, 300);
    xDtJobYear->setDisplayFormat(QStringLiteral("yyyy"));
    // The box's tag carries its year as four digits, as the dues commands read it.
    connect(xDtJobYear, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { xDtJobYear->setProperty("Tag", d.toString(QStringLiteral("yyyy"))); });

    auto *where = frame(panel, "FrameWhere", 6030, 2850, 2760, 375);
    OptWhere[0] = place(new QRadioButton(QStringLiteral("회사")), where, "OptWhere_0", 90, 60, 1100, 255);
    OptWhere[1] = place(new QRadioButton(QStringLiteral("자택")), where, "OptWhere_1", 1290, 60, 1100, 255);
    OptWhere[0]->setChecked(true);

    Frame9 = frame(panel, "Frame9", 8940, 2850, 2850, 375);
    place(new QLabel(QStringLiteral("구분")), Frame9, "Label1_38", 60, 75, 500, 255);
    OptKum[0] = place(new QRadioButton(QStringLiteral("일반")), Frame9, "OptKum_0", 600, 60, 900, 255);
    OptKum[1] = place(new QRadioButton(QStringLiteral("평생회원")), Frame9, "OptKum_1", 1560, 60, 1200, 255);
    OptKum[0]->setChecked(true);
    Frame9->hide();
}

QString MemberPanel::workYear() const
{
    return xDtJobYear->property("Tag").toString();
}

void MemberPanel::showCompanyAddress(bool shown)
{
    companyAddressShown_ = shown;
    for (int p = data::member::CompanyAddress1; p <= data::member::CompanyZip; ++p) {
        txtData[p]->setVisible(shown);
        Label1[p]->setVisible(shown);
    }
}

void MemberPanel::showCurrentYear()
{
    const QDate today = QDate::currentDate();
    xDtJobYear->setDate(today);
    xDtJobYear->setProperty("Tag", today.toString(QStringLiteral("yyyy")));
    lblDefine->setText(QStringLiteral("회비년도(") + today.toString(QStringLiteral("yyyy")) + QStringLiteral("년)"));
}

void MemberPanel::buildCommands()
{
    xCmdAddNew = button(panel_, "xCmdAddNew", QStringLiteral("신규입력"), 6030, 6390);
    xCmdSave = button(panel_, "xCmdSave", QStringLiteral("저  장"), 7190, 6390);
    xCmdPrint = button(panel_, "xCmdPrint", QStringLiteral("인  쇄"), 8350, 6390);
    xCmdSms = button(panel_, "xCmdSms", QStringLiteral("문자보내기"), 9510, 6390);
    xCmdExcel = button(panel_, "xCmdExcel", QStringLiteral("엑셀저장"), 10670, 6390);
    xCmdiLK = button(panel_, "xCmdiLK", QStringLiteral("일  정"), 6030, 6840);
    xCmdInternet = button(panel_, "xCmdInternet", QStringLiteral("홈피가기"), 7190, 6840);
    xCmdInternet->setCursor(Qt::PointingHandCursor);
    xCmdInternet->setToolTip(QStringLiteral("인터넷 홈페이지로 바로 연결합니다."));
    xCmdMa = button(panel_, "xCmdMa", QStringLiteral("납입증명서인쇄"), 8350, 6840);
    fitCaption(xCmdMa);   // a long caption between two neighbours
    xCmdMa->hide();
    xCmdDelete = button(panel_, "xCmdDelete", QStringLiteral("삭  제"), 9510, 6840);
    xCmdExit = button(panel_, "xCmdExit", QStringLiteral("종  료"), 10670, 6840);

    xChkNumber = place(new QCheckBox(QStringLiteral("고유번호 자동증가")), panel_, "xChkNumber", 6030, 7350, 1800, 255);
    xTxtCount = place(new QLineEdit, panel_, "xTxtCount", 7860, 7320, 700, 300);
    xTxtCount0 = place(new QLineEdit, panel_, "xTxtCount0", 8610, 7320, 450, 300);
    chkClear = place(new QCheckBox(QStringLiteral("입력시 화면지움")), panel_, "chkClear", 9180, 7350, 1700, 255);
    // The row's captions take the width their font needs; the number boxes and the next check box move along.
    const int numberWidth = xChkNumber->width();
    widenToCaption(xChkNumber);
    for (QWidget *w : std::initializer_list<QWidget *>{xTxtCount, xTxtCount0, chkClear})
        w->move(w->x() + xChkNumber->width() - numberWidth, w->y());
    widenToCaption(chkClear);

    PicDialler = button(panel_, "PicDialler", QString(), 6030, 7740, 1100, 375);
    QLabel *lblDial = place(new QLabel(QStringLiteral("☎ 걸기")), PicDialler, "lblDial_0", 0, 0, 1100, 375);
    lblDial->setAlignment(Qt::AlignCenter);
    lblDial->setToolTip(QStringLiteral("전화를 걸어주는 버튼"));
    lblDial->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The help line runs to the panel's right edge and wraps there, so a long hint shows whole on the smallest panel.
    lblHelp = place(new QLabel, panel_, "lblHelp", 8550, 8700, roster::ui::kPanelWidth - 8550 - 60, 570);
    lblHelp->setStyleSheet(QStringLiteral("color:rgb(0,0,128);"));
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MemberPanel::showCaptions(const Captions &c)
{
    for (int i = 0; i < kScreenFields; ++i)
        roster::ui::setFieldCaption(Label1[i], c[i]);
}

void MemberPanel::fillCodeBoxes(const CodeLists &lists)
{
    for (int k = 0; k < kCodeKinds; ++k) {
        const QString shown = codeBoxes[k]->currentText();
        codeBoxes[k]->clear();
        codeBoxes[k]->addItems(lists[k]);
        codeBoxes[k]->setEditText(shown);
    }
}

void MemberPanel::showFieldOptions(const FieldOptions &o)
{
    for (int i = 0; i < 20; ++i) {
        txtData[i]->setHangulMode(o.on(FieldOption::Hangul, i));
        const bool covered = codeBoxAt(i).has_value();
        txtData[i]->setFocusPolicy(covered                         ? Qt::NoFocus
                                   : o.on(FieldOption::SkipTab, i) ? Qt::ClickFocus
                                                                   : Qt::StrongFocus);
    }
}

void MemberPanel::setFieldLimits(const std::array<int, kScreenFields> &limits)
{
    for (int i = 0; i < kScreenFields; ++i)
        txtData[i]->setValidator(limits[i] > 0 ? new ByteLengthValidator(limits[i], txtData[i]) : nullptr);
}

void MemberPanel::showRecordDisplay(RecordView &display)
{
    // The zip buttons open the zip-code window for their address group.
    for (const int zipBox : {5, 8}) {
        QPushButton *b = button(panel_, zipBox == 5 ? "xCmdEditZip" : "xCmdEditZip2", QStringLiteral("검색"), 2460,
                                120 + zipBox * 300, 700, 285);
        b->setFocusPolicy(Qt::NoFocus);   // the boxes' Tab order stays as it was
        b->setToolTip(QStringLiteral("도로명주소로 우편번호 찾기"));
        connect(b, &QPushButton::clicked, &display,
                zipBox == 5 ? &RecordView::xCmdEditZip_Click : &RecordView::xCmdEditZip2_Click);
    }
    recordArea_ = new QScrollArea(panel_);
    recordArea_->setObjectName(QStringLiteral("xFrameRecord"));
    recordArea_->setFrameShape(QFrame::NoFrame);
    recordArea_->setWidgetResizable(true);
    recordArea_->setFocusPolicy(Qt::NoFocus);   // its controls take the focus, the area itself shows none
    recordArea_->setWidget(display.panel());
    layOutRecordDisplay();
    // A control of the display that takes the focus, by Tab or the entry walk, is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, recordArea_, [this](QWidget *, QWidget *now) {
        if (now && recordArea_->widget() && recordArea_->widget()->isAncestorOf(now))
            recordArea_->ensureWidgetVisible(now, 4, 4);
    });
}

void MemberPanel::layOutRecordDisplay()
{
    recordArea_->setGeometry(roster::ui::recordAreaRect(panel_->size()));
}

QPoint MemberPanel::recordOrigin() const
{
    return recordArea_->geometry().topLeft();
}
