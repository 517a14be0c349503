#pragma once
// frmPDiary (kind 5): the diary labels' four distances and sides, stored in 옵션/Diary.brv on every way out; and
// frmCustPrint (kind 6): the personal sheet's memo page. Each hands its settings to the preview on the run.
#include "print/diary_options.h"
#include "print/print_run.h"

#include <QDialog>
#include <array>

struct AppState;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {

class DiaryPageDrawing;

class FrmPDiary : public QDialog {
    Q_OBJECT
public:
    FrmPDiary(AppState &state, PrintRun &run, QWidget *parent = nullptr);
    DiarySettings settings() const;

    std::array<QLineEdit *, 4> txtPos{};
    std::array<QRadioButton *, 2> OptTwo{};   // 단면, 양면
    std::array<QRadioButton *, 2> OptOdd{};   // 홀수면, 짝수면
    QGroupBox *Frame2 = nullptr;
    std::array<QPushButton *, 2> Command1{};   // 0 close, 1 print
    DiaryPageDrawing *picPage = nullptr;   // the sheet with its boxes and the distances ⓐ to ⓓ

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppState &state_;
    PrintRun &run_;
    bool unloaded_ = false;
};

class FrmCustPrint : public QDialog {
    Q_OBJECT
public:
    FrmCustPrint(AppState &state, PrintRun &run, QWidget *parent = nullptr);
    PersonalSheetSettings settings() const;

    std::array<QCheckBox *, 2> chkCust{};
    std::array<QPushButton *, 2> Command1{};   // 0 print, 1 close

private:
    AppState &state_;
    PrintRun &run_;
};

} // namespace print
