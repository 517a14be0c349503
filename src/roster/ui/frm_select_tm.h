#pragma once
// The range dialog "범위 선택" of the main screen's range button: start and end positions of the list, handed back
// as gsRet and gsRet2 (both empty when cancelled).
#include "roster/range_select.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectTm : public QDialog {
    Q_OBJECT
public:
    frmSelectTm(const QString &programFolder, int recordCount, QWidget *parent = nullptr);

    // The answer after the dialog closed: empty texts when cancelled.
    QString gsRet;
    QString gsRet2;

    std::array<QLineEdit *, 2> txtTerm{};
    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 2> Command1{};

    void Command1_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtTerm_LostFocus();
    roster::RangeTexts boxes() const;
    void fill(const roster::RangeTexts &boxes);

    QString folder_;
    int count_;
};

// Opens the dialog modally over `parent`: (gsRet, gsRet2).
std::pair<QString, QString> askRange(const QString &programFolder, int recordCount, QWidget *parent);
