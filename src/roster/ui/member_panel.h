#pragma once
// The member panel's controls: the 34 field boxes under their captions, the code boxes that stand over some of them,
// the area-code labels, the dues year, the address choice and the member kind; then the command row, the member-code
// boxes, the dialler button and the help line. The panel shows captions, code lists, field marks and field limits
// as it is given them; what the controls do is bound by the screen.
#include "members/code_lists.h"
#include "members/field_captions.h"
#include "members/field_positions.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>

class FieldBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class RecordView;
class QWidget;

namespace members { class FieldOptions; }

class MemberPanel : public QObject {
    Q_OBJECT
public:
    // Makes the field controls on the panel.
    explicit MemberPanel(QWidget *panel);
    // Makes the command row; after the list and the find bar, so that Tab reaches it after them.
    void buildCommands();

    // The dues year of xDtJobYear as four digits ("yyyy"); empty until the screen first sets it.
    QString workYear() const;
    // The dues year and its caption set to this year.
    void showCurrentYear();

    void showCaptions(const members::Captions &captions);
    // The code boxes' lists; each box keeps the text it shows, so a refill never empties a member's values.
    void fillCodeBoxes(const members::CodeLists &lists);
    // The boxes follow their marks: a Hangul-only box asks for Korean input, a skipped box leaves the Tab order (it
    // still takes a click). A box under a code box never takes the focus, whatever its mark.
    void showFieldOptions(const members::FieldOptions &options);
    // Each box takes at most its field's bytes (0: no limit).
    void setFieldLimits(const std::array<int, members::kScreenFields> &limits);
    // The record display's place on the panel: its controls in the free area right of the field boxes, scrolled
    // where that is too small, and the zip buttons beside the two zip boxes.
    void showRecordDisplay(RecordView &display);
    // The record display's area for the panel's size, grown with the screen's room.
    void layOutRecordDisplay();
    QPoint recordOrigin() const;   // the top-left of the record display's area, in the panel
    // The company address group (boxes 3..5 and their captions) stands on the panel; while it does not, the print
    // takes the home address group. The boxes and captions follow the state.
    bool companyAddressShown() const { return companyAddressShown_; }
    void showCompanyAddress(bool shown);

    // Boxes 0, 17..19 and 25..32 lie in FrameHidden, which is never shown; the others on the panel.
    std::array<FieldBox *, members::kScreenFields> txtData{};
    QWidget *FrameHidden = nullptr;
    std::array<QLabel *, members::kScreenFields> Label1{};
    // Code boxes, by list kind 0..12 (xCboSuM, xCboJiM, xCboGroup1, xCboKwanK, xCboSoD, xCboJikJ, xCboBalK,
    // xCboSuK, xCboKwanD, xCboKumC, xCboKiS, xCboGroup2, xCboGroup3).
    std::array<QComboBox *, members::kCodeKinds> codeBoxes{};
    QLabel *lblDDD = nullptr;
    QLabel *LblDDD2 = nullptr;
    QLabel *lblDefine = nullptr;
    QDateEdit *xDtJobYear = nullptr;
    std::array<QRadioButton *, 2> OptWhere{};
    QFrame *Frame9 = nullptr;                   // the member kind, shown only where a rule shows it
    std::array<QRadioButton *, 2> OptKum{};

    QPushButton *xCmdAddNew = nullptr;
    QPushButton *xCmdSave = nullptr;
    QPushButton *xCmdPrint = nullptr;
    QPushButton *xCmdSms = nullptr;
    QPushButton *xCmdExcel = nullptr;
    QPushButton *xCmdiLK = nullptr;
    QPushButton *xCmdInternet = nullptr;
    QPushButton *xCmdMa = nullptr;
    QPushButton *xCmdDelete = nullptr;
    QPushButton *xCmdExit = nullptr;
    QCheckBox *xChkNumber = nullptr;
    QLineEdit *xTxtCount = nullptr;
    QLineEdit *xTxtCount0 = nullptr;
    QCheckBox *chkClear = nullptr;
    QPushButton *PicDialler = nullptr;
    QLabel *lblHelp = nullptr;

private:
    QWidget *panel_;
    QScrollArea *recordArea_ = nullptr;
    bool companyAddressShown_ = true;
};
