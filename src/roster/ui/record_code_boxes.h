#pragma once
// The code boxes' behaviour on the record display: a pick from the list or any key released while typing copies
// the box's text into its field box; Enter and the down arrow move the focus to the next control, the up arrow to
// the previous one, after the box has handled the key itself. The 기수 box can also propose the member code when
// it loses the focus. Setting a box's text from the program copies nothing.
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;

class CodeBoxBinding : public QObject {
    Q_OBJECT
public:
    // Pairs the code box with its field box (txtData(position)); owned by the box.
    static CodeBoxBinding *bind(QComboBox *box, QLineEdit *field);

    // When the box loses the focus: if `enabled` says so, `propose` turns the box's text into the text of target
    // (the 기수 box and txtData(33)).
    void onLeave(QLineEdit *target, std::function<bool()> enabled, std::function<QString(const QString &)> propose);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CodeBoxBinding(QComboBox *box, QLineEdit *field);
    void copy();

    QComboBox *box_;
    QLineEdit *field_;
    QLineEdit *leaveTarget_ = nullptr;
    std::function<bool()> leaveEnabled_;
    std::function<QString(const QString &)> propose_;
};
