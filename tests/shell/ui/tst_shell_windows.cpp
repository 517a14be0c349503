// The shell's small windows: user settings, About, remote support, busy message and the location map.
#include "shell/user_settings.h"
#include "shell/ui/about_form.h"
#include "shell/ui/jido_form.h"
#include "shell/ui/msg_form.h"
#include "shell/ui/shell_commands.h"
#include "shell/ui/user_form.h"
#include "shell/ui/web_remote_form.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include "platform/app_error.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The windows are driven without a real browser, printer or dialog: functions passed in stand for
// the first two, and DialogAnswers supplies replies and records the prompts. Timer ticks are
// called by hand, so the lifetime of the remote support window passes at once. Windows that need
// the program's data get it from a TempProgram of the test's own.
class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void userWindowCreatesFileAndSaves()
    {
        TempProgram p;
        {
            // Building the window is enough to create the settings file; the user has saved
            // nothing yet.
            frmUser w(p.state);
            QVERIFY(QFile::exists(usersettings::filePath(p.state)));
            for (QLineEdit *t : w.txtData)
                QCOMPARE(t->text(), QString());
            QVERIFY(!w.Check1->isChecked());
            QCOMPARE(w.txtData[0]->maxLength(), 40);
            // The comma must come back from the file as part of one value.
            w.txtData[0]->setText(QStringLiteral("한빛 동문회, 서울지부"));
            w.txtData[2]->setText(QStringLiteral("02"));
            w.Check1->setChecked(true);
            QTest::mouseClick(w.cmdButton[0], Qt::LeftButton);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(p.state.gsUser[0], QStringLiteral("한빛 동문회, 서울지부"));
        QCOMPARE(p.state.gsUser[6], QStringLiteral("1"));
        // The copy still leads to the same file but has lost its settings, so the values checked
        // below can only come from that file.
        AppState fresh = p.state;
        fresh.gsUser = {};
        usersettings::LoadUserSettings(fresh);
        QCOMPARE(fresh.gsUser[0], QStringLiteral("한빛 동문회, 서울지부"));
        QCOMPARE(fresh.gsUser[2], QStringLiteral("02"));
        QCOMPARE(fresh.gsUser[6], QStringLiteral("1"));
        QCOMPARE(fresh.gsUser[7], QStringLiteral("0"));
    }

    void userWindowCloseKeepsOldValues()
    {
        TempProgram p;
        // The tick box is read from the seventh line, here "2". Closing must leave the file as it
        // is, byte for byte, and not turn that 2 into 1.
        p.writeFile(QStringLiteral("../config/brvuse60.txt"), "org\r\n\r\n\r\n\r\n\r\n\r\n2\r\n0\r\n");
        frmUser w(p.state);
        QVERIFY(w.Check1->isChecked());   // any value but "0" ticks it
        w.txtData[0]->setText(QStringLiteral("changed"));
        QTest::mouseClick(w.cmdButton[1], Qt::LeftButton);
        QCOMPARE(p.state.gsUser[0], QStringLiteral("org"));
        QCOMPARE(p.readFile(QStringLiteral("../config/brvuse60.txt")), QByteArray("org\r\n\r\n\r\n\r\n\r\n\r\n2\r\n0\r\n"));
    }

    void userWindowEnterMovesOn()
    {
        TempProgram p;
        frmUser w(p.state);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A text box has the focus only in an active window, so the window is exposed and
        // activated before the keys are sent.
        w.activateWindow();
        w.txtData[1]->setFocus();
        QTest::keyClick(w.txtData[1], Qt::Key_Return);
        QVERIFY(w.txtData[2]->hasFocus());
        QTest::keyClick(w.txtData[2], Qt::Key_Up);
        QVERIFY(w.txtData[1]->hasFocus());
    }

    void aboutVersion_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        // The minor number is a whole number after the point, not a decimal fraction: 1 and 10
        // give different texts.
        QTest::newRow("1") << 1 << "버전 4.1";
        QTest::newRow("10") << 10 << "버전 4.10";
    }
    void aboutVersion()
    {
        QFETCH(int, minor);
        QTEST(about::versionText(4, minor), "text");
    }

    void aboutFollowsTitle()
    {
        TempProgram p;
        p.state.gsTitle = QStringLiteral("새 제목");
        frmAboutBrv w(p.state);
        QCOMPARE(w.windowTitle(), QStringLiteral("새 제목 정보"));
        QCOMPARE(w.lblTitle->text(), QStringLiteral("새 제목"));
    }

    void remoteSupportClosesAtItsTime()
    {
        QList<QUrl> opened;
        frmWebRemote w(QStringLiteral("https://remote.example/remote.htm"), [&](const QUrl &u) {
            opened << u;
            return true;
        });
        w.show();
        QVERIFY(w.lblInfo->text().startsWith(QStringLiteral("원격지원 요청 페이지를 인터넷 브라우저에서 열었습니다.")));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://remote.example/remote.htm"))});
        // The count starts at 0 on show. 299 ticks leave the window open and the 300th closes it.
        for (int i = 0; i < 299; ++i)
            w.Timer1_Timer();
        QVERIFY(w.isVisible());
        w.Timer1_Timer();
        QVERIFY(!w.isVisible());
        // Opened again, a new period starts.
        w.show();
        QCOMPARE(w.seconds(), 0);
        QCOMPARE(opened.size(), 2);
    }

    void remoteSupportOnlyOverHttps()
    {
        QList<QUrl> opened;
        frmWebRemote w(QStringLiteral("http://remote.example/remote.htm"), [&](const QUrl &u) {
            opened << u;
            return true;
        });
        w.show();
        // An address that is not https is turned down before the opening function is called, so
        // nothing reaches the list.
        QVERIFY(opened.isEmpty());
        QVERIFY(w.lblInfo->text().contains(QStringLiteral("https")));
    }

    // Where no browser starts, the window says so and shows the address for the user to copy.
    void remoteSupportWithoutBrowserShowsTheAddress()
    {
        const QString address = QStringLiteral("https://remote.example/remote.htm?from=menu&v=2");
        int tries = 0;
        frmWebRemote w(address, [&](const QUrl &) {
            ++tries;
            return false;
        });
        w.show();
        QCOMPARE(tries, 1);
        QVERIFY(!w.lblInfo->text().contains(QStringLiteral("열었습니다")));
        QVERIFY(w.lblInfo->text().startsWith(QStringLiteral("인터넷 브라우저를 열지 못했습니다.")));
        QVERIFY(w.lblInfo->text().endsWith(QStringLiteral("\n") + address));
        // Plain text keeps the label from reading the address as markup, so what the user copies
        // is the address itself.
        QCOMPARE(w.lblInfo->textFormat(), Qt::PlainText);
        QVERIFY(w.lblInfo->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(w.isVisible());   // and it still closes itself at its time
        for (int i = 0; i < frmWebRemote::kLifetimeSeconds; ++i)
            w.Timer1_Timer();
        QVERIFY(!w.isVisible());
    }

    void updateFromTheMenu()
    {
        TempProgram p;
        DialogAnswers answers;
        answers.answer(vbNo);
        QVERIFY(!shellcmd::mnuAutoUpdate_Click(p.state));
        QCOMPARE(answers.prompts.size(), 1);
        answers.answer(vbYes);
        QVERIFY(!shellcmd::mnuAutoUpdate_Click(p.state));   // no updater: told, and the program keeps running
        QVERIFY(answers.prompts.value(2).startsWith(QStringLiteral("업데이트 프로그램을 찾을 수 없습니다.")));
        const QString script = p.writeFile(QStringLiteral("Autoupdate"), "#!/bin/sh\nexit 0\n");
        // The script needs the execute right to be started.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        answers.answer(vbYes);
        QVERIFY(shellcmd::mnuAutoUpdate_Click(p.state));   // started: the caller closes its screen normally
        // Prompts add up over the test: one for the refusal, then the question and the message
        // about the missing updater, then one question for the start that works.
        QCOMPARE(answers.prompts.size(), 4);
    }

    void busyMessage()
    {
        auto *m = new frmMsg;
        m->DisplayWithDoEvents(QStringLiteral("입금처리중..."));
        m->DisplayWithDoEvents(QStringLiteral("입금처리중... 3"));
        QCOMPARE(m->lblMessage->text(), QStringLiteral("입금처리중... 3"));
        QVERIFY(m->isVisible());
        // Moving it to the corner makes a second placing by the next display visible, since a
        // fresh window does not open there.
        m->move(0, 0);
        m->DisplayWithDoEvents(QString());
        QCOMPARE(m->pos(), QPoint(0, 0));   // already shown: stays where it is
        QCOMPARE(m->lblMessage->text(), QString());
        delete m;
        frmMsg again;
        again.DisplayWithDoEvents(QStringLiteral("x"));
        QVERIFY(again.pos() != QPoint(0, 0));
    }

    void mapPrintsWithoutButtons()
    {
        TempProgram p;
        DialogAnswers answers;
        frmJido w(p.state);
        w.show();
        QImage printed;
        bool buttonsHiddenWhilePrinting = false;
        // This replaces the real printing and runs inside the click, so it sees the buttons as
        // they are at that moment.
        w.setPrinter([&](const QImage &img) {
            printed = img;
            buttonsHiddenWhilePrinting = w.CmdPrint->isHidden() && w.cmdexit->isHidden();
        });
        QTest::mouseClick(w.CmdPrint, Qt::LeftButton);
        QVERIFY(buttonsHiddenWhilePrinting);
        // The image is in device pixels: at a ratio of 2, a 400 x 300 window gives 800 x 600.
        QCOMPARE(printed.size(), w.size() * w.devicePixelRatio());
        QVERIFY(w.CmdPrint->isVisible() && w.cmdexit->isVisible());

        // A failing printer must not leave the window without its buttons: the handler catches the
        // error, shows its text as the one prompt and brings both buttons back.
        w.setPrinter([](const QImage &) { throw AppError(482, QStringLiteral("프린터 오류")); });
        w.CmdPrint_Click();
        QCOMPARE(answers.prompts, QStringList{QStringLiteral("프린터 오류")});
        QVERIFY(w.CmdPrint->isVisible() && w.cmdexit->isVisible());
        QVERIFY(w.isVisible());
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));   // a click on the map closes it
        QVERIFY(!w.isVisible());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestShellWindows)
#include "tst_shell_windows.moc"
