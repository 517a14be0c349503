#pragma once
// The batch frame xFrameList of the main screen ("금액일괄입력(월단위)"): one dues month set for the members selected
// as a block in the list, to a fixed amount, to each member's share, or marked paid (dues/batch_amounts.h). The
// screen hands it the few things of its own that the frame needs as hooks; questions and results go through the
// MsgBox seam.
#include <QGroupBox>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct AppState;

namespace dues { struct BatchRequest; }

class BatchFrame : public QGroupBox {
    Q_OBJECT
public:
    struct Screen {
        QPushButton *xCmdNext = nullptr;                  // the opening button: bold while the frame is open
        QPoint origin;                                    // the top-left of the frame's container, in the parent
        std::function<QString()> group1Text;              // txtData(17) of the current member
        std::function<QList<qint64>()> selectedKeys;      // the block selection's members, in selection order
        std::function<int()> position;                    // the list's absolute position
        std::function<void()> reload;                     // RefreshJuso
        std::function<void(int position)> moveTo;         // back to a remembered position
        // Asked before a command that writes members and then reloads the list: false (the user chose 취소 with
        // unsaved edits) leaves the command unrun. Unset: nothing is asked.
        std::function<bool()> mayLeave;
    };
    BatchFrame(AppState &state, Screen screen, QWidget *parent);

    // The request the frame's values make, with the selected members.
    dues::BatchRequest request() const;

    QComboBox *xCboKumA = nullptr;   // kind: 금액입력, 분담금적용, 납입함으로변경, or a typed text
    QLineEdit *xTxtKumA = nullptr;   // the fixed amount
    QDateEdit *xDtMiN1 = nullptr;    // the first month
    QComboBox *xCboKae2 = nullptr;   // the number of months (not shown)
    QCheckBox *xChkJon = nullptr;    // keep amounts that are there
    QPushButton *xCmdNew = nullptr;       // 적용
    QPushButton *xCmdKumExit = nullptr;   // 닫기

public slots:
    void xCmdNext_Click();
    void xCboKumA_Click(int index);
    void xCmdNew_Click();
    void xCmdKumExit_Click();

private:
    void psApplyBatchAmount();
    void run(const QString &procedure, const std::function<void()> &action);

    AppState &state_;
    Screen screen_;
};
