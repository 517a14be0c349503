#pragma once
// The electronic-payment command of the giro window: the button xCmdCd "전자납부 파일생성" and its frame xFrameCd
// with the institution name xTxtCompany and the issue date xDtBalH, bound to the widgets the window gives it. The
// first press only shows the frame; each later press runs the checks, picks the members, asks whether to go on when
// some records cannot be told apart, asks for the file through the save dialog (tests replace it) and writes it
// (giro/bank_file.h). Messages go through the MsgBox seam.
#include "giro/bank_file.h"

#include <QMap>
#include <QObject>
#include <functional>

class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QWidget;
struct AppState;

namespace giro {

struct BankFileControls {
    QWidget *xFrameCd = nullptr;          // hidden when the window opens
    QAbstractButton *xCmdCd = nullptr;
    QLineEdit *xTxtCompany = nullptr;     // 기관명
    QDateEdit *xDtBalH = nullptr;         // 발행일
    // The boxes a refusal sends the focus to: txtOcr(0), txtPersent, cboMonth, xTxtOn(5); xTxtCompany is known.
    QMap<BankFocus, QWidget *> focus;
};

class BankFileFrame : public QObject {
    Q_OBJECT
public:
    // `window` owns the dialogs; `inputs` gives the window's other values (layout items, options, working year);
    // `selectedKeys` the grid's selected members in selection order.
    BankFileFrame(AppState &state, BankFileControls controls, std::function<BankFileInputs()> inputs,
                  std::function<QList<qint64>()> selectedKeys, QWidget *window);

    // The save dialog: answers the chosen path, "" when cancelled (tests replace it).
    std::function<QString(const SaveDialogRequest &request)> chooseFile;
    // Runs to show a progress window above this many members.
    int progressFrom = 2000;

    // The values of the run: the window's, the frame's boxes and the rules' variants.
    BankFileInputs currentInputs() const;
    // Shows a refusal and puts the focus in its box (the window's print button refuses the same way).
    void refuse(const BankRefusal &refusal);

public slots:
    void xCmdCd_Click();

private:
    void run();
    BankPlan plan(const BankFileInputs &in, const QList<qint64> &keys);

    AppState &state_;
    BankFileControls controls_;
    std::function<BankFileInputs()> inputs_;
    std::function<QList<qint64>()> selectedKeys_;
    QWidget *window_;
};

// The Qt filter of a classic "description|pattern" filter: "(GR65*)|GR65*" gives "(GR65*) (GR65*)".
QString qtFileFilter(const QString &classic);

} // namespace giro
