#pragma once
// The quick-find dialog frmSmallFind "찾기": one search word, a condition and, for member searches, the scope.
// Its opener says which field it serves (the caption shown, the input mode of the field's box, whether a member
// filter is active); the dialog only hands back the answer, and the opener does the search with it.
//
// Use:
//   const QuickFindAnswer a = frmSmallFind::ask({caption, box->inputMethodHints(), filterActive}, this);
//   if (a.cancelled) return;
//   search with a.word and a.mode ("", " not ", "Same", "Position"); a.wholeList: "전체 자료" was chosen
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

struct QuickFindSetup {
    QString caption;                          // the field's name, shown as it is given
    Qt::InputMethodHints inputHints = Qt::ImhNone;   // copied from the field's box
    bool scope = true;                        // offer "전체 자료" / "현재 검색된 자료"
    bool filterActive = false;                // a member filter is active: "현재 검색된 자료" can be chosen
    QStringList groupItems{};                 // not empty: the group button offers these as words
};

struct QuickFindAnswer {
    bool cancelled = true;   // a result of its own: the word "-1" can be searched
    QString word;            // as typed, not trimmed; may be empty
    QString mode;            // "" 비슷, " not " 아님, "Same" 같음, "Position" 위치 or a typed condition
    bool wholeList = true;   // "전체 자료" was chosen
};

// The condition's mode text: by the item chosen, "Position" for a text typed into the box that names no item.
QString quickFindMode(const QString &conditionText);

class frmSmallFind : public QDialog {
    Q_OBJECT
public:
    explicit frmSmallFind(const QuickFindSetup &setup, QWidget *parent = nullptr);

    // Shows the dialog modally and returns its answer.
    static QuickFindAnswer ask(const QuickFindSetup &setup, QWidget *parent);
    QuickFindAnswer answer() const { return answer_; }

    QLabel *lblFind = nullptr;
    QComboBox *cboFind = nullptr;
    QLineEdit *txtFind = nullptr;
    std::array<QRadioButton *, 2> optScope{};   // 전체 자료, 현재 검색된 자료
    std::array<QPushButton *, 2> Command1{};    // OK, cancel
    QPushButton *xCmdGroup = nullptr;
    QListWidget *listGroup = nullptr;

    void Command1_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    QuickFindAnswer answer_;
};
