/*
 * Runs one phone call at a time from a dialog and keeps the modem settings. The first showing
 * queues a dial; DialButton_Click builds the number, switches the buttons and starts call_, whose
 * signals come back through onAnswered and onFinished. setReady puts the buttons back after a
 * finished call or a failed start. Closing goes through done(), which ends the call and saves the
 * boxes.
 */
#include "roster/ui/dialler_window.h"

#include "platform/error_log.h"
#include "common/msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("전화 걸기");
const QString kCheckNumber = QStringLiteral("전화번호를 확인 후 다시 걸어주시기 바랍니다.");
const QString kRedial = QStringLiteral("전화를 다시 걸으시려면 '전화걸기'를 눌러주세요");

// One frame of the little figure beside the port box: its arm at one of three angles.
QPixmap figureFrame(int frame)
{
    QPixmap pm(31, 34);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 2));
    p.drawEllipse(QPointF(15.5, 7), 5, 5);
    p.drawLine(QPointF(15.5, 12), QPointF(15.5, 24));
    p.drawLine(QPointF(15.5, 24), QPointF(10, 33));
    p.drawLine(QPointF(15.5, 24), QPointF(21, 33));
    p.drawLine(QPointF(15.5, 15), QPointF(9, 21));
    // The y axis points down, so from the shoulder at (15.5, 15) frame 0 raises the arm, frame 1
    // holds it level and frame 2 lowers it. The frame number must not be negative, or the index
    // would be too.
    const QPointF hands[] = {{24, 9}, {26, 15}, {24, 21}};
    p.drawLine(QPointF(15.5, 15), hands[frame % 3]);
    return pm;
}
} // namespace

FrmDialler::FrmDialler(const QString &appPath, const QString &boxText, const QString &memberName,
                       const QString &ownAreaCode, dialler::PortOpener open, PortLister ports, QWidget *parent)
    : QDialog(parent), appPath_(appPath), boxText_(boxText), memberName_(memberName), ownAreaCode_(ownAreaCode),
      open_(open), ports_(std::move(ports)), call_(open)
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("frmDialler"));

    // The opening text is also the refusal text, so it simply stays when the first dial finds no
    // dialable number.
    Status = new QLabel(kCheckNumber, this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setFrameShape(QFrame::Box);
    Status->setWordWrap(true);
    Status->setMinimumSize(170, 105);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // With autoDefault off, a button does not become the one Enter presses just by taking the
        // focus; only cmdFindModem is made the default.
        b->setAutoDefault(false);
        return b;
    };
    DialButton = button(QStringLiteral("DialButton"), QStringLiteral("다시걸기"));
    cmdFindModem = button(QStringLiteral("cmdFindModem"), QStringLiteral("모뎀찾기"));
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("취소"));
    QuitButton = button(QStringLiteral("QuitButton"), QStringLiteral("종료"));
    cmdFindModem->setDefault(true);
    // Redial first appears through setReady, and the modem search only after a start has failed.
    DialButton->hide();
    cmdFindModem->hide();
    CancelButton->setEnabled(false);

    Check1 = new QCheckBox(QStringLiteral("외부회선 사용"), this);
    Text1 = new QLineEdit(this);
    Text1->setMaximumWidth(40);
    auto *comma = new QLabel(QStringLiteral(","), this);
    QFont bold(QStringLiteral("굴림체"), 12);
    bold.setBold(true);
    comma->setFont(bold);
    auto *portLabel = new QLabel(QStringLiteral("모뎀포트"), this);
    txtPort = new QLineEdit(this);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    Picture1 = new QLabel(this);
    Picture1->setFixedSize(33, 34);
    Picture1->setPixmap(figureFrame(0));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {DialButton, cmdFindModem, CancelButton, QuitButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addWidget(Text1);
    bottom->addWidget(comma);
    bottom->addStretch();
    bottom->addWidget(portLabel);
    bottom->addWidget(txtPort);
    bottom->addWidget(Picture1);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Status, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);

    // The settings: the outside-line box enables the prefix box exactly when ticked.
    loaded_ = dialler::loadComPort(appPath_);
    connect(Check1, &QCheckBox::toggled, Text1, &QWidget::setEnabled);
    Check1->setChecked(loaded_.outsideLine());
    // Needed besides the connection: toggled is not emitted when the loaded setting leaves the box
    // unticked, and the prefix box would stay enabled.
    Text1->setEnabled(Check1->isChecked());
    Text1->setText(loaded_.sPrefix);
    txtPort->setText(loaded_.sPort);

    connect(DialButton, &QPushButton::clicked, this, &FrmDialler::DialButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &FrmDialler::CancelButton_Click);
    connect(QuitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdFindModem, &QPushButton::clicked, this, &FrmDialler::cmdFindModem_Click);
    connect(&call_, &dialler::ModemCall::answered, this, &FrmDialler::onAnswered);
    connect(&call_, &dialler::ModemCall::finished, this, &FrmDialler::onFinished);

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &FrmDialler::Timer1_Timer);
    timer->start(1000);
}

void FrmDialler::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // One dial when the window first appears; resizing it later dials nothing.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Queued rather than called, so the show event finishes before dialling, which may open a
        // message box.
        QTimer::singleShot(0, this, &FrmDialler::DialButton_Click);
    }
}

void FrmDialler::DialButton_Click()
{
    // The queued first dial and the redial button share this slot; a running call is never started
    // over.
    if (call_.active())
        return;
    // The tick, the prefix and the port are read from the boxes on each dial, so a redial uses
    // what was just typed. The number itself is fixed when the window is created.
    const QString dial = dialler::dialString(boxText_, ownAreaCode_, Check1->isChecked(), Text1->text());
    if (!dialler::dialable(dial)) {
        Status->setText(kCheckNumber);
        return;
    }
    // Quitting by button is blocked during a call, leaving cancel as the button that ends it.
    // Closing the window in another way still ends the call in done().
    DialButton->setEnabled(false);
    QuitButton->setEnabled(false);
    CancelButton->setEnabled(true);
    Status->setText(memberName_ + QStringLiteral("으로 전화를 거는 중 ") + dial);
    if (!call_.start(dialler::portDevice(txtPort->text()), dial)) {
        MsgBox(QStringLiteral("COM 포트를 사용할 수 없습니다. 모뎀찾기를 실행하세요."), vbOKOnly, kTitle);
        cmdFindModem->show();
        // Follows the message, so the buttons stay in their dialling state until the user has
        // closed it.
        setReady();
        return;
    }
    cmdFindModem->hide();
}

void FrmDialler::onAnswered()
{
    QApplication::beep();
    // The message box blocks this slot, so hangUp() is not called until the user closes it.
    MsgBox(dialler::connectedMessage(), vbOKOnly, kTitle);
    call_.hangUp();
}

void FrmDialler::onFinished(dialler::ModemCall::Outcome outcome)
{
    // The buttons are restored before any message. Only a timeout is reported; other outcomes just
    // show the redial text.
    setReady();
    if (outcome == dialler::ModemCall::Outcome::TimedOut)
        MsgBox(QStringLiteral("모뎀이 응답하지 않아 전화를 끊었습니다. 모뎀과 포트를 확인하여 주십시요."), vbOKOnly, kTitle);
}

void FrmDialler::setReady()
{
    DialButton->setEnabled(true);
    QuitButton->setEnabled(true);
    CancelButton->setEnabled(false);
    DialButton->show();
    Status->setText(kRedial);
}

void FrmDialler::CancelButton_Click()
{
    // Disabled before the call is told to stop, so a second click cannot cancel again; the other
    // buttons wait for setReady.
    CancelButton->setEnabled(false);
    call_.cancel();
}

void FrmDialler::cmdFindModem_Click()
{
    // Tries the listed ports with the same opener that dialling uses; without a lister the list is
    // empty and nothing is found.
    const QString found = dialler::findOpenablePort(ports_ ? ports_() : QStringList(), open_);
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("모뎀을 찾지 못했습니다"));
        return;
    }
    MsgBox(QStringLiteral("모뎀을 ") + found + QStringLiteral("에서 찾았습니다"));
    // Starts from the settings as loaded and replaces the port alone, so an edited tick or prefix
    // is not written here but when the window closes.
    dialler::ComPortSettings s = loaded_;
    s.sPort = found;
    txtPort->setText(found);
    try {
        dialler::saveComPort(appPath_, s);
    } catch (const AppError &e) {
        // A failed save leaves the found port in its box, so the next dial still uses it and
        // done() tries to save it again.
        LogError(QStringLiteral("frmDialler"), QStringLiteral("cmdFindModem_Click"), e);
        MsgBox(e.description, vbExclamation, kTitle);
    }
}

void FrmDialler::Timer1_Timer()
{
    // Frames 0, 2, 1, 0, ... one a second.
    frame_ = (frame_ + 2) % 3;
    Picture1->setPixmap(figureFrame(frame_));
}

void FrmDialler::done(int result)
{
    // Closing while a call runs ends the call first, so the port is never left open.
    call_.cancel();
    try {
        // Saved whatever the result code, so leaving through the quit button keeps the edits as
        // well. The tick is stored as the text "1" or "0".
        dialler::saveComPort(appPath_, {txtPort->text(), Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                        Text1->text()});
    } catch (const AppError &e) {
        // The window still closes: the settings are the ones it opened with next time, and the user knows.
        LogError(QStringLiteral("frmDialler"), QStringLiteral("Form_Unload"), e);
        MsgBox(e.description, vbExclamation, kTitle);
    }
    QDialog::done(result);
}
