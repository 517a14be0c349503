#pragma once
// frmPCard4 (kind 11) and frmPLabel80 (kind 14): one window, the twins' differences taken from their
// ContinuousSheetKind. The seven option boxes, the line editor with its six boxes and the honorific box, Continue
// (the preview on the run) and Close (positions and Env70.brv stored). Every way out stores the seven options.
#include "print/continuous_sheet.h"
#include "print/print_run.h"

#include <QDialog>
#include <array>

struct AppState;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace print {

class FrmContinuousSheet : public QDialog {
    Q_OBJECT
public:
    FrmContinuousSheet(AppState &state, PrintRun &run, const ContinuousSheetKind &kind, members::RecordValues member,
                       QWidget *parent = nullptr);

    // The settings as the boxes hold them now (moved but unstored positions included).
    ContinuousSettings settings() const;

    // txtTop, txtHeight, txtHeight2, txtHeight3, txtHeight4, txtHeight5, txtName.
    std::array<QLineEdit *, kSheetOptions> options{};
    QFrame *FramePos = nullptr;
    QLabel *Picture2 = nullptr;
    std::array<QLabel *, kLineBoxes + 1> PicJul{};   // PicJul(6): the label window's barcode box
    QLineEdit *Text1_4 = nullptr;                     // the honorific
    QPushButton *Command2 = nullptr;
    std::array<QPushButton *, 2> Command1{};          // 0 Close, 1 Continue
    QCheckBox *ChkOne = nullptr;
    QLineEdit *txtJang = nullptr;

    // twips of a box from its place in the line editor, and back (15 twips a pixel).
    static QPoint twips(QPoint pixels);
    static QPoint pixels(QPoint twips);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void JulPos();
    void placeHonorific();
    void closeClicked();
    void continueClicked();   // the run's current member is a row of the print table
    void checkStartRow();
    void handle(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    PrintRun &run_;
    const ContinuousSheetKind &kind_;
    members::RecordValues member_;
    bool linesPlaced_ = false;
    bool unloaded_ = false;
};

} // namespace print
