// The message window's sign-in against the stand-in: its files at the first opening, the automatic and the manual
// sign-in, the social sign-in through the loopback receiver, what closing keeps or forgets and the site change.
#include "sms_window.h"

class TestFrmSmsSignIn : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningMakesTheFiles()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        for (const QString &stem : {QStringLiteral("MessageList"), QStringLiteral("MessageRem")})
            QCOMPARE(f.program.optionLines(f.perComputer(stem)), QStringList({QString()}));
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("chknae"))), QStringList({QStringLiteral(" 1 ")}));
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))),
                 QStringList({QString(), QString(), QStringLiteral("1")}));
        QCOMPARE(w->windowTitle(), QStringLiteral("단문-90자, 장문-2000자 문자메시지 보내기"));
        QCOMPARE(w->saved->entries(), QStringList());
        QCOMPARE(w->message->text(), QString());
        QVERIFY(w->xChkMess->isChecked());
        QVERIFY(w->signIn->xChkRem->isChecked());
        QCOMPARE(f.signIns(), 0);
        QVERIFY(!w->signIn->signedIn());
        QVERIFY(w->xCmdAdd->isHidden());
        QCOMPARE(f.answers.prompts, QStringList());
    }

    // Signed in is the panels' own state: the signed-in panel, the sender number and the top-up button follow it
    // through a sign-in and a sign-out, and a panel hidden or shown by other means changes nothing.
    void signedInIsAStateThePanelsFollow()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        auto w = f.window();
        SmsSignInPanels &s = *w->signIn;
        const auto follows = [&](bool on) {
            QCOMPARE(s.signedIn(), on);
            for (QWidget *c : std::initializer_list<QWidget *>{s.xPicLogout, s.xCmdMoney, s.xTxtSendNo, s.lblSendNo})
                QCOMPARE(c->isHidden(), !on);
        };
        follows(false);
        s.xPicLogout->show();
        QVERIFY(!s.signedIn());
        s.xPicLogout->hide();
        w->Form_Load();
        follows(true);
        s.xPicLogout->hide();
        QVERIFY(s.signedIn());
        s.xPicLogout->show();
        QTest::mouseClick(s.XBtLogOut, Qt::LeftButton);
        follows(false);
        s.xTxtPass->setText(QStringLiteral("demo1234"));
        s.XbtLogin_Click();
        follows(true);
        QCOMPARE(f.answers.prompts, QStringList());
    }

    void automaticSignIn()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(f.signIns(), 1);
        QVERIFY(w->signIn->signedIn());
        QCOMPARE(w->signIn->idTag, QStringLiteral("Login"));
        QCOMPARE(w->signIn->gLblOut[1]->text(), QStringLiteral("demo님"));
        QCOMPARE(w->signIn->gLblOut[2]->text(), QStringLiteral("12,345"));
        QCOMPARE(w->signIn->xTxtSendNo->text(), QStringLiteral("01055556666"));
        QVERIFY(!w->signIn->xCmdMoney->isHidden());
        QCOMPARE(f.program.optionLines(QStringLiteral("sendno.brv")), QStringList({QStringLiteral("01055556666")}));
        QCOMPARE(w->session.balance, 12345);
        QCOMPARE(f.answers.prompts, QStringList());

        // Sign-out hides the panel and the sender number; the greeting stays until the next sign-in.
        QTest::mouseClick(w->signIn->XBtLogOut, Qt::LeftButton);
        QVERIFY(!w->signIn->signedIn());
        QVERIFY(w->signIn->xTxtSendNo->isHidden());
        QCOMPARE(w->signIn->idTag, QStringLiteral("LogOut"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
    }

    void rememberedWrongPasswordIsSilent()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("wrong"));
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(f.signIns(), 1);
        QCOMPARE(f.answers.prompts, QStringList());
        QVERIFY(!w->signIn->signedIn());
        QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
        QCOMPARE(w->signIn->idTag, QString());
    }

    void noConnectionOffersTheSiteChange()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        f.service.close();
        f.answers.answer(vbOK);
        f.answers.type(QString());   // the address box cancelled: nothing changes
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(f.answers.prompts,
                 QStringList({QStringLiteral("인터넷 연결에 문제가 있습니다. 전화번호를 더블클릭하신 후 다음화면에서 "
                                             "아이피를 새로 입력해 주세요.\n문의 : 02-000-0000."),
                              QStringLiteral("접속 사이트를 다시 입력해 주세요")}));
        QVERIFY(!w->signIn->signedIn());
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
    }

    void socialProgramSignInShowsTheProvider()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        f.program.state.gsLoginProvider = QStringLiteral("kakao");
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("카카오 로그인"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
        QCOMPARE(f.signIns(), 0);
    }

    void signInByHand()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        w->show();
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("아이디를 입력하세요"));
        QTest::keyClicks(w->signIn->xTxtId, QStringLiteral("demo"));
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("비밀번호를 입력하세요"));
        QCOMPARE(f.signIns(), 0);
        QTest::keyClicks(w->signIn->xTxtPass, QStringLiteral("nope"));
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("아이디 또는 비밀번호가 정확하지 않습니다."));
        QVERIFY(!w->signIn->signedIn());
        QCOMPARE(w->signIn->gLblOut[2]->text(), QString());
        // Enter in the id box moves on to the password, Up goes back.
        w->signIn->xTxtId->setFocus();
        QTest::keyClick(w->signIn->xTxtId, Qt::Key_Return);
        QVERIFY(w->signIn->xTxtPass->hasFocus());
        QTest::keyClick(w->signIn->xTxtPass, Qt::Key_Up);
        QVERIFY(w->signIn->xTxtId->hasFocus());
        // Enter in the password box signs in.
        w->signIn->xTxtPass->clear();
        QTest::keyClicks(w->signIn->xTxtPass, QStringLiteral("demo1234"));
        QTest::keyClick(w->signIn->xTxtPass, Qt::Key_Return);
        QVERIFY(w->signIn->signedIn());
        QCOMPARE(f.signIns(), 2);
    }

    void socialSignIn()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        w->signIn->gLblOAuth_Click(0);
        QVERIFY(!f.opened.isEmpty());
        QCOMPARE(f.opened.first().path(), QStringLiteral("/oauth/desktop-start"));
        QVERIFY(w->signIn->signedIn());
        QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
        // No name in the exchange: the account's e-mail greets.
        QCOMPARE(w->signIn->gLblOut[1]->text(), QStringLiteral("demo@example.kr님"));
        QVERIFY(w->session.socialSignIn);

        // A provider linked to no member: the linking message, then the home page.
        if (f.browser.joinable())
            f.browser.join();
        f.opened.clear();
        auto w2 = f.window();
        w2->Form_Load();
        w2->signIn->gLblOAuth_Click(2);
        QVERIFY(f.answers.prompts.last().startsWith(QStringLiteral("소셜 계정에 연결된 회원 정보가 없습니다.\n")));
        QCOMPARE(f.opened.last(), QUrl(f.service.baseAddress()));
        QVERIFY(!w2->signIn->signedIn());
    }

    // No browser starts: the message window's sign-in shows the address to open, and 취소 ends the wait silently.
    void socialSignInWithoutBrowserShowsTheAddress()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        QUrl tried;
        w->signIn->openUrl = [&](const QUrl &u) {
            tried = u;
            return false;
        };
        w->signIn->socialTimeout = 10min;   // only 취소 can end this wait
        QString shown;
        QTimer::singleShot(0, w.get(), [&] {
            QVERIFY(w->signIn->socialWait);
            shown = w->signIn->socialWait->lblInfo->text();
            QTest::mouseClick(w->signIn->socialWait->xCmdCancel, Qt::LeftButton);
        });
        w->signIn->gLblOAuth_Click(1);
        QVERIFY2(shown.startsWith(QStringLiteral("인터넷 브라우저를 열지 못했습니다.")), qPrintable(shown));
        QVERIFY(shown.endsWith(QStringLiteral("\n") + tried.toString(QUrl::FullyEncoded)));
        QCOMPARE(tried.path(), QStringLiteral("/oauth/desktop-start"));
        QCOMPARE(f.answers.prompts, QStringList());
        QVERIFY(!w->signIn->socialWait);
        QVERIFY(!w->signIn->signedIn());
    }

    void closingEndsAWaitingSocialSignIn()
    {
        Fixture f;
        f.follow = false;
        auto w = f.window();
        w->Form_Load();
        QTimer::singleShot(200, w.get(), [&w] { w->close(); });
        QElapsedTimer clock;
        clock.start();
        w->signIn->gLblOAuth_Click(1);
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.answers.prompts, QStringList());
        QVERIFY(!w->signIn->signedIn());
    }

    // Closing with "아이디 저장" ticked leaves the sign-in window's file as it was.
    void closeLeavesTheSignInFileAlone()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("google"));
        const QString vadiv = QStringLiteral("옵션/") + f.perComputer(QStringLiteral("vadiv"));
        const QByteArray before = f.program.readFile(vadiv);
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))).size(), 4);
        {
            auto w = f.window();
            w->Form_Load();
            QVERIFY(w->signIn->xChkRem->isChecked());
            w->close();
            QCOMPARE(f.program.readFile(vadiv), before);
        }
        // A changed password that signed in is what the keyring then holds; the file still holds none.
        f.service.data().smsAccounts[QStringLiteral("demo")].password = QStringLiteral("new-pass");
        auto w = f.window();
        w->Form_Load();
        QVERIFY(!w->signIn->signedIn());
        w->signIn->xTxtPass->setText(QStringLiteral("new-pass"));
        w->signIn->XbtLogin_Click();
        QVERIFY(w->signIn->signedIn());
        w->close();
        QCOMPARE(f.keyring.secrets.value(remembered::keyringKey(f.program.state, QStringLiteral("demo"))),
                 QStringLiteral("new-pass"));
        QCOMPARE(f.program.readFile(vadiv), before);
    }

    // Closing with "아이디 저장" unticked forgets the remembered sign-in, for the program's sign-in window too: the
    // three lines "", "", "0", no password in the keyring, and the next opening shows empty boxes, the box
    // unticked, and signs in by itself no more.
    void closeUntickedForgetsTheSignIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("after the automatic sign-in") << true;
        QTest::newRow("without a sign-in") << false;
    }
    void closeUntickedForgetsTheSignIn()
    {
        QFETCH(bool, signedIn);
        Fixture f;
        f.remember(QStringLiteral("demo"), signedIn ? QStringLiteral("demo1234") : QString());
        const QString key = remembered::keyringKey(f.program.state, QStringLiteral("demo"));
        if (!signedIn)
            f.keyring.secrets.insert(key, QStringLiteral("wrong"));   // a password that no longer signs in
        {
            auto w = f.window();
            w->Form_Load();
            QCOMPARE(w->signIn->signedIn(), signedIn);
            QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
            w->signIn->xChkRem->setChecked(false);
            w->close();
        }
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))),
                 QStringList({QString(), QString(), QStringLiteral("0")}));
        QVERIFY(!f.keyring.secrets.contains(key));
        const RememberedLogin left = remembered::read(f.program.state, f.keyring);
        QCOMPARE(left.id, QString());
        QCOMPARE(left.password, QString());
        QVERIFY(!left.remember);

        const int before = f.signIns();
        auto again = f.window();
        again->Form_Load();
        QCOMPARE(again->signIn->xTxtId->text(), QString());
        QCOMPARE(again->signIn->xTxtPass->text(), QString());
        QVERIFY(!again->signIn->xChkRem->isChecked());
        QCOMPARE(f.signIns(), before);
    }

    // The social sign-in's code and token go over plain http to no host but this computer: no browser, and the
    // reason shown.
    void socialSignInRefusedOverPlainHttp()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        f.program.state.serviceBase = QStringLiteral("http://192.168.0.10:34480");
        w->signIn->gLblOAuth_Click(0);
        QCOMPARE(f.answers.prompts, QStringList{login::insecureSocialText()});
        QVERIFY(f.opened.isEmpty());
        QVERIFY(!w->signIn->signedIn());
    }

    void siteChange()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        f.answers.type(QStringLiteral("http://sms.example.kr"));
        w->xTxtSendNo_DblClick();
        QVERIFY(f.answers.prompts.last().startsWith(QStringLiteral("접속 사이트는 https://")));
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
        f.answers.type(QStringLiteral("https://sms.example.kr"));
        f.answers.answer(vbNo);
        w->xTxtSendNo_DblClick();
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
        f.answers.type(QStringLiteral("https://sms.example.kr"));
        f.answers.answer(vbYes);
        w->xTxtSendNo_DblClick();
        QCOMPARE(f.answers.prompts.last(),
                 QStringLiteral("접속 사이트를 https://sms.example.kr로 수정하였습니다. 재실행 해주시기 바랍니다."));
        QFile service(f.program.config() + QStringLiteral("service.txt"));
        QVERIFY(service.open(QIODevice::ReadOnly));
        QCOMPARE(service.readAll(), QByteArray("https://sms.example.kr\r\n"));
        // The program goes on: the window is still usable.
        QVERIFY(w->message->xTxtMessage->isEnabled());
    }
};
QTEST_MAIN(TestFrmSmsSignIn)
#include "tst_frm_sms_sign_in.moc"
