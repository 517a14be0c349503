#pragma once
// "그림 편집" (frmPost): the postage-paid mark editor the envelope screens' "수정" button opens. It shows a kind's
// eight mark values and gives them back as typed on 확인; 취소 and the close box give nothing back. Before it
// keeps a size outside the range its label advises, or one that is not a number, it asks.
#include "print/envelope_settings.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace print {

class MarkPicture;

class frmPost : public QDialog {
    Q_OBJECT
public:
    explicit frmPost(const MarkValues &values, QWidget *parent = nullptr);

    // The boxes as typed.
    MarkValues values() const;

    // Text1(0) top, (1) left, (2) width, (3) height of the mark's box; Text2(0) the post-office name, (1) and (2)
    // the texts' distance from the box's top and left; txtBul the mark text.
    std::array<QLineEdit *, 4> Text1{};
    std::array<QLineEdit *, 3> Text2{};
    QLineEdit *txtBul = nullptr;
    std::array<QPushButton *, 2> Command1{};   // 확인, 취소
    MarkPicture *Picture1 = nullptr;

    void Command1_Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Opens the editor modally on `current`; the edited values after 확인, none after 취소 or the close box.
std::optional<MarkValues> editMark(QWidget *parent, const MarkValues &current);

} // namespace print
