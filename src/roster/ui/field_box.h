#pragma once
// A field box of the member screens. Besides being a line edit it carries the box's input mode: a Hangul-only
// box asks the input method for Korean input (the preferred-language query), the others prefer Latin input.
#include <QLineEdit>

class FieldBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldBox(QWidget *parent = nullptr) : QLineEdit(parent) {}

    void setHangulMode(bool on);
    bool hangulMode() const { return hangul_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    bool hangul_ = false;
};
