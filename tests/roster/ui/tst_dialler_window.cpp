// The dialler window and its modem conversation over a real serial port object, against a pseudo-terminal whose
// other side plays the modem: it answers "OK" to a dial command, or stays silent.
#include "roster/ui/dialler_serial.h"
#include "roster/ui/dialler_window.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Plays the modem on the master side of a pseudo-terminal, while the window opens the terminal
// side by name() like a serial port. It runs on the test's event loop, so received grows only
// while events are processed, which is why the tests wait with QTRY macros. It must outlive the
// window that uses it.
class FakeModem : public QObject {
public:
    explicit FakeModem(bool answers) : answers_(answers)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The terminal side can be opened only after grantpt and unlockpt. If a step fails, name_
        // stays empty, which a test can check before it starts.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            name_ = QString::fromLocal8Bit(ptsname(master_));
        // Our own hold on the terminal side, so the master never reads end-of-file between two calls.
        if (!name_.isEmpty())
            hold_ = ::open(name_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
    }
    ~FakeModem() override
    {
        // The notifier goes first, so it never watches a descriptor that is already closed.
        delete notifier_;
        if (hold_ >= 0)
            ::close(hold_);
        if (master_ >= 0)
            ::close(master_);
    }
    QString name() const { return name_; }
    // All bytes sent to the modem, in order and never cleared, so counts in a test run over all
    // its calls.
    QByteArray received;

private:
    void readSome()
    {
        char buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            return;
        received.append(buf, n);
        // Looks only at the bytes just read. Searching received instead would answer "OK" to the
        // later ATH as well, because the old dial command is still in it.
        if (answers_ && QByteArray(buf, n).contains("ATDT"))
            (void)!::write(master_, "\r\nOK\r\n", 6);
    }

    bool answers_;
    int master_ = -1;
    int hold_ = -1;
    QString name_;
    QSocketNotifier *notifier_ = nullptr;
};

// The status once a call is over, whether it was connected, cancelled or could not open its port.
const QString kRedial = QStringLiteral("전화를 다시 걸으시려면 '전화걸기'를 눌러주세요");

} // namespace

class TestDiallerWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmDialler> window(TempProgram &tp, const QString &port, const QString &box,
                                       QStringList ports = {})
    {
        // The settings must be on disk before the window is made, because it loads them while
        // being built. "0" means no outside line, and "9" is the prefix kept for when it is
        // switched on.
        dialler::saveComPort(tp.home(), {port, "0", "9"});
        auto w = std::make_unique<FrmDialler>(tp.home(), box, QStringLiteral("홍길동"), QStringLiteral("02"),
                                              &dialler::openSerialPort, [ports] { return ports; });
        return w;
    }

private slots:
    void dialsOnceAndHangsUpAfterOK()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(true);
        QVERIFY(!modem.name().isEmpty());
        auto w = window(tp, modem.name(), "02-000-0000");
        w->show();
        // The window's own area code is 02, so that part of the number is dropped. The command is
        // 14 bytes: 4 for ATDT, 8 for the number, then the semicolon and the carriage return. Only
        // these are compared, because the hang-up may already have followed.
        QTRY_COMPARE(modem.received.left(14), QByteArray("ATDT000-0000;\r"));
        QTRY_VERIFY(answers.prompts.contains(dialler::connectedMessage()));
        QTRY_VERIFY(modem.received.endsWith("ATH\r"));
        QCOMPARE(modem.received, QByteArray("ATDT000-0000;\rATH\r"));
        QCOMPARE(w->Status->text(), kRedial);
        QVERIFY(w->DialButton->isVisibleTo(w.get()));
        QVERIFY(w->QuitButton->isEnabled());
        QVERIFY(!w->CancelButton->isEnabled());
        QVERIFY(!w->call().active());

        // Resizing does not dial again; the redial button does.
        w->resize(w->width() + 40, w->height() + 30);
        // Gives a wrongly started second dial time to reach the modem before the count.
        QTest::qWait(20);
        QCOMPARE(modem.received.count("ATDT"), 1);
        w->DialButton->click();
        // Waits for the second hang-up, so the whole second call is in received when the dials are
        // counted.
        QTRY_COMPARE(modem.received.count("ATH"), 2);
        QCOMPARE(modem.received.count("ATDT"), 2);
    }

    void statusWhileDiallingAndCancel()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(false);
        auto w = window(tp, modem.name(), "02-000-0000");
        // Set before show(), since showing the window starts the dialling. The outside line puts
        // the prefix 9 and a comma before the number.
        w->Check1->setChecked(true);
        w->show();
        QTRY_COMPARE(modem.received, QByteArray("ATDT9,000-0000;\r"));
        // The modem stays silent, so the call is still waiting here and the status can be read
        // without a race.
        QCOMPARE(w->Status->text(), QStringLiteral("홍길동으로 전화를 거는 중 9,000-0000"));
        QVERIFY(!w->QuitButton->isEnabled());
        QVERIFY(w->CancelButton->isEnabled());
        QTest::mouseClick(w->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(modem.received.endsWith("ATH\r"));
        QVERIFY(!w->call().active());
        QCOMPARE(w->Status->text(), kRedial);
        // A cancel hangs up without any message.
        QVERIFY(answers.prompts.isEmpty());
    }

    void silentModemTimesOut()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(false);
        auto w = window(tp, modem.name(), "031-000-0000");
        // Shortened before show() starts the call, so the test does not sit through the usual
        // wait.
        w->call().setTimeout(50);
        w->show();
        QTRY_VERIFY(modem.received.endsWith("ATH\r"));
        // 031 is not the window's own area code, so the number is dialled whole.
        QVERIFY(modem.received.startsWith("ATDT031-000-0000;\r"));
        QTRY_COMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains("응답하지"));
        QVERIFY(!w->call().active());
        QVERIFY(w->QuitButton->isEnabled());
    }

    void closingWhileDiallingHangsUp()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(false);
        auto w = window(tp, modem.name(), "010-1234-5678");
        w->show();
        // The call must be under way before the window is closed, or there would be nothing to
        // hang up.
        QTRY_VERIFY(w->call().active());
        w->close();
        QTRY_VERIFY(modem.received.endsWith("ATH\r"));
        QVERIFY(!w->call().active());
    }

    void portThatWillNotOpen()
    {
        TempProgram tp;
        DialogAnswers answers;
        auto w = window(tp, "/dev/no-such-modem", "010-1234-5678");
        w->show();
        QTRY_COMPARE(answers.prompts, QStringList({"COM 포트를 사용할 수 없습니다. 모뎀찾기를 실행하세요."}));
        // The failed port also brings up the button for finding the modem, which the message tells
        // the user to press.
        QVERIFY(w->cmdFindModem->isVisibleTo(w.get()));
        QCOMPARE(w->Status->text(), kRedial);
        QVERIFY(!w->call().active());
    }

    void tooFewDigitsOpensNoPort()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(true);
        auto w = window(tp, modem.name(), "00000");
        w->show();
        // Leaves time for a dial that must not come; without the wait the empty check would pass
        // at once.
        QTest::qWait(30);
        QVERIFY(modem.received.isEmpty());
        QCOMPARE(w->Status->text(), QStringLiteral("전화번호를 확인 후 다시 걸어주시기 바랍니다."));
        // Unlike after a failed call, redialling is not offered, because the same number would be
        // refused again.
        QVERIFY(!w->DialButton->isVisibleTo(w.get()));
        QVERIFY(w->QuitButton->isEnabled());
    }

    void findModem()
    {
        TempProgram tp;
        DialogAnswers answers;
        FakeModem modem(false);
        // The window is never shown here, so nothing is dialled. Of the two ports the first cannot
        // be opened, and the search has to go on to the second.
        auto w = window(tp, "/dev/no-such-modem", "00000", {"/dev/no-such-modem", modem.name()});
        w->Check1->setChecked(true);   // a change after loading: the search writes what was loaded
        w->cmdFindModem_Click();
        QCOMPARE(answers.prompts, QStringList({"모뎀을 " + modem.name() + "에서 찾았습니다"}));
        QCOMPARE(w->txtPort->text(), modem.name());
        QCOMPARE(dialler::loadComPort(tp.home()).sPort, modem.name());
        // Still "0" although Check1 is ticked: only the port changes in the saved settings.
        QCOMPARE(dialler::loadComPort(tp.home()).sOutLine, QString("0"));
        QVERIFY(modem.received.isEmpty());   // nothing is sent while searching

        // With no port that opens, the box keeps the port it had.
        auto none = window(tp, "7", "00000", {"/dev/no-such-modem"});
        none->cmdFindModem_Click();
        QCOMPARE(answers.prompts.last(), QString("모뎀을 찾지 못했습니다"));
        QCOMPARE(none->txtPort->text(), QString("7"));
    }

    void loadAndCloseWriteTheSettings()
    {
        TempProgram tp;
        DialogAnswers answers;
        {
            FrmDialler w(tp.home(), "00000", "홍길동", "02", &dialler::openSerialPort, {});
            // Without a settings file the constructor writes one with the defaults: port 2, no
            // outside line, prefix 9, one value on each line.
            QCOMPARE(tp.readFile("옵션/ComPort.brv"), QByteArray("2\r\n0\r\n9\r\n"));
            QCOMPARE(w.txtPort->text(), QString("2"));
            QCOMPARE(w.Text1->text(), QString("9"));
            // The prefix can be edited only while the outside line is ticked.
            QVERIFY(!w.Text1->isEnabled());
            w.Check1->setChecked(true);
            QVERIFY(w.Text1->isEnabled());
            w.txtPort->setText("모뎀");
            w.Text1->setText("8");
            // Leaving through reject() saves what the boxes hold, and a port that is not a number
            // is kept as typed.
            w.reject();
        }
        QCOMPARE(dialler::loadComPort(tp.home()).sPort, QString("모뎀"));
        QVERIFY(dialler::loadComPort(tp.home()).outsideLine());
        QCOMPARE(dialler::loadComPort(tp.home()).sPrefix, QString("8"));
    }
};

QTEST_MAIN(TestDiallerWindow)
#include "tst_dialler_window.moc"
