#pragma once

#include <QComboBox>

// A drop-down whose closed box shows the chosen text whole: when the text is wider than the box's text field, the
// box draws it in a smaller face (down to 6 points). The list keeps the window's face.
class FittedComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The field the closed box draws its text in, and the face it draws the current text in.
    QRect labelRoom() const;
    QFont labelFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
