#pragma once
// The caption window "항목 이름 변경": one box per screen field, loaded from the main screen's captions; OK and
// Apply store them in the member file through the screen (a caption too long for its field is refused with a
// message and nothing is stored), Cancel closes without storing.
#include "members/field_captions.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangeLbl : public QDialog {
    Q_OBJECT
public:
    // save stores the captions (throws AppError to refuse them); it is the screen's changeCaptions.
    frmChangeLbl(const members::Captions &captions, std::function<void(const members::Captions &)> save,
                 QWidget *parent = nullptr);

    std::array<QLineEdit *, members::kScreenFields> txtData{};
    std::array<QLabel *, members::kScreenFields> Label1{};
    std::array<QPushButton *, 3> Command1{};   // 확 인, 취 소, 적 용

    // The save step; false when the captions were refused (the window stays open with the user's texts).
    bool DefLabel();

private:
    void Command1_Click(int index);
    std::function<void(const members::Captions &)> save_;
};
