#pragma once
// The zip-table word replace frmChangeDDD "찾기": one field of addr (우편번호 or DDD) overwritten with a new word,
// over every row or over the rows selected in the zip-code editor's list, optionally only where the field holds a
// given word. Modeless; the editor keeps one instance. The count to change is asked before, the count changed
// told after.
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppState;

class frmChangeDDD : public QWidget {
    Q_OBJECT
public:
    // selectedKeys: the rowids of addr selected in the editor's list; changed: called after rows were changed.
    frmChangeDDD(AppState &state, std::function<QList<qint64>()> selectedKeys, std::function<void()> changed,
                 QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 2> Command1{};   // 취소, 바꿈
    std::array<QRadioButton *, 2> Option1{};   // 전체데이타, 현재 선택된 데이타
    QLabel *Label1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QFrame *Frame1 = nullptr;
    std::array<QRadioButton *, 3> Option2{};   // by the field's position in addr: 0 우편번호, 2 DDD (no 1)
    std::array<QLineEdit *, 2> txtFind{};      // the word to change, the new word

    void Command1_Click(int index);
    void Check1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void change();
    AppState &state_;
    std::function<QList<qint64>()> selectedKeys_;
    std::function<void()> changed_;
};
