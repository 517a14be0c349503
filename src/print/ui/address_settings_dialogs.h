#pragma once
// The two address-print settings dialogs of the main screen's 옵션 menu: frmEnv49 "환경설정(주소인쇄)" (인쇄되는 줄수
// 변경: the number of address lines and the field of each line) and frmEnv20 "환경설정" (the honorific, the title,
// the zip look-up, the zip digits' spacing, the postage mark's border). Each reads all twenty values of
// 옵션/Env70.brv on opening and writes all twenty on OK; cancel writes nothing.
#include "common/print_environment.h"
#include "members/field_captions.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppState;

namespace print {

class frmEnv49 : public QDialog {
    Q_OBJECT
public:
    frmEnv49(AppState &state, const members::Captions &captions, QWidget *parent = nullptr);

    void optJul_Click(int index);
    void Command1_Click(int index);

    std::array<QRadioButton *, 3> optJul{};
    std::array<QComboBox *, 6> cboJul{};   // address lines 1 to 4, the name, the zip code
    std::array<QPushButton *, 2> Command1{};

private:
    void JulSet();
    AppState &state_;
    PrintEnvironment env_;
    QStringList items_;
};

class frmEnv20 : public QDialog {
    Q_OBJECT
public:
    // `titleCaption`: the caption of field box 2, which names the title.
    frmEnv20(AppState &state, const QString &titleCaption, QWidget *parent = nullptr);

    void Command1_Click(int index);

    QLineEdit *Text1 = nullptr;   // Text1(0), the honorific
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    std::array<QRadioButton *, 2> optDan{};
    std::array<QRadioButton *, 2> optPos{};
    std::array<QRadioButton *, 2> optZip{};
    std::array<QLineEdit *, 4> txtWoo{};
    std::array<QCheckBox *, 2> chkHipon{};
    std::array<QRadioButton *, 2> OptRound{};
    std::array<QPushButton *, 2> Command1{};

private:
    AppState &state_;
    PrintEnvironment env_;
};

} // namespace print
