#pragma once
// frmAddOk "현재 파일에 추가": asks where merged or imported rows go. The answer lands in gsRet ("0" the open file,
// "1" a new file, "" cancelled).
#include "common/app_state.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QPushButton;

class frmAddOk : public QDialog {
    Q_OBJECT
public:
    // newFileName: the window's Tag (the file that would be made); openFileName: Command1(1)'s Tag (gsDbName).
    frmAddOk(AppState &state, const QString &newFileName, const QString &openFileName, QWidget *parent = nullptr);

    // Sets gsRet: at once when the names are equal, otherwise after the user answers (modal).
    static QString ask(AppState &state, const QString &newFileName, const QString &openFileName,
                       QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QRadioButton *xOptFile[2] = {nullptr, nullptr};
    QPushButton *Command1[2] = {nullptr, nullptr};

protected:
    void reject() override;   // the close box answers like the cancel button

private:
    void Command1_Click(int index);
    AppState &state_;
};
