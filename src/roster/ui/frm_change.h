#pragma once
// The replace dialog "찾기" of the find menu's 전체 내용 바꾸기: one item, a word to change (word mode) or the
// whole content, the new text, and the scope. It stays open for further runs.
#include "roster/field_replace.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppState;

class frmChange : public QDialog {
    Q_OBJECT
public:
    // `selectedKeys` are the members selected in the list when the dialog opened; `changed` runs after a run that
    // wrote members (the screen reads its rows again).
    frmChange(AppState &state, QList<roster::ReplaceItem> items, QList<qint64> selectedKeys,
              std::function<void()> changed, QWidget *parent = nullptr);

    QComboBox *cboFind = nullptr;
    QCheckBox *Check1 = nullptr;
    std::array<QLineEdit *, 2> txtFind{};
    std::array<QRadioButton *, 2> Option1{};
    std::array<QPushButton *, 2> Command1{};   // 0 close, 1 run

    void Command1_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cboFind_Click(int index);
    void Check1_Click();
    void run();

    AppState &state_;
    QList<roster::ReplaceItem> items_;
    QList<qint64> selected_;
    std::function<void()> changed_;
};
