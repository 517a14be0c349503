#pragma once
// frmDialler "전화 걸기": dials the number of the member box that last had the focus, once when it is shown and
// again on its redial button; the modem conversation runs while the window stays live.
#include "roster/dialler.h"
#include "roster/ui/dialler_serial.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDialler : public QDialog {
    Q_OBJECT
public:
    using PortLister = std::function<QStringList()>;

    // boxText: the text of the box that last had the focus (txtData(giTxtIndex)); memberName: txtData(1);
    // ownAreaCode: gsUser(2). The port opener and lister default to the system's serial ports.
    FrmDialler(const QString &appPath, const QString &boxText, const QString &memberName,
               const QString &ownAreaCode, dialler::PortOpener open = &dialler::openSerialPort,
               PortLister ports = &dialler::serialPortNames, QWidget *parent = nullptr);

    dialler::ModemCall &call() { return call_; }

    QLabel *Status;
    QPushButton *DialButton;
    QPushButton *cmdFindModem;
    QPushButton *CancelButton;
    QPushButton *QuitButton;
    QCheckBox *Check1;
    QLineEdit *Text1;
    QLineEdit *txtPort;
    QLabel *Picture1;

public slots:
    void DialButton_Click();
    void CancelButton_Click();
    void cmdFindModem_Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onAnswered();
    void onFinished(dialler::ModemCall::Outcome outcome);
    void setReady();
    void Timer1_Timer();

    QString appPath_;
    QString boxText_;
    QString memberName_;
    QString ownAreaCode_;
    dialler::ComPortSettings loaded_;
    dialler::PortOpener open_;
    PortLister ports_;
    dialler::ModemCall call_;
    bool shownOnce_ = false;
    int frame_ = 0;
};
