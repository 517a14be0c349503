#pragma once
// frmChangeLbl "항목 이름 변경": the user's names for the 34 member fields, one box per field where the field sits
// on the member panel. OK stores and closes, Apply stores and stays, Cancel closes. A caption that does not fit
// its field is refused before anything is stored or shown.
#include "roster/field_captions.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangeLbl : public QDialog {
    Q_OBJECT
public:
    // save: stores the captions and applies them to the main screen; false when it could not (it told the user).
    frmChangeLbl(const roster::Captions &current, std::function<bool(const roster::Captions &)> save,
                 QWidget *parent = nullptr);

    std::array<QLineEdit *, roster::kScreenFields> txtData{};
    std::array<QLabel *, roster::kScreenFields> Label1{};
    std::array<QPushButton *, 3> Command1{};

    void Command1_Click(int index);

private:
    bool DefLabel();
    roster::Captions edited() const;

    std::function<bool(const roster::Captions &)> save_;
};
