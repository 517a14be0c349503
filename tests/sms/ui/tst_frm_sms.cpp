// The message window against the stand-in: its files at the first opening, the automatic and the manual sign-in,
// the social sign-in through the loopback receiver, the recipient list (repeats left out, ticks, clicks that move
// the main screen), the saved messages across openings, the counter, the consent date, the send seam and the
// close that leaves the sign-in window's file alone.
#include "common/byte_text.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "shell/account_login.h"
#include "shell/ui/browser_wait.h"
#include "shell/remembered_login.h"
#include "sms/message_files.h"
#include "sms/ui/frm_sms.h"
#include "sms/ui/sms_message_box.h"
#include "sms/ui/sms_recipient_list.h"
#include "sms/ui/sms_saved_messages.h"
#include "sms/ui/sms_sign_in_panels.h"
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/member_fixture.h"
#include "support/raw_get.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Drives a real frmSms through clicks, keys and its handler methods, then checks its labels, the
// dialog texts, the files on disk and the requests the service counted. A test prepares the files
// and the remembered sign-in first, because Form_Load reads them and may sign in by itself. Dialog
// answers are queued before the call that asks for them. The window's function members (openUrl,
// moveToMember, showResults, sendCommand) are replaced to observe what would leave it. Tests that
// open the window twice close the first one, since closing is what saves.
QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The messaging sign-ins of the stand-in, as far as this window needs them (the service's whole messaging side
// is the send command's), and the code exchange answering with an access token.
void installSignInRoutes(standin::Service &s)
{
    // The reply carries no name, just the id, balance, mobile number and e-mail. The greetings
    // expected further down depend on that.
    const auto signedIn = [](const standin::SmsAccount &a) {
        return standin::Response::json(200, json({{QStringLiteral("ok"), true},
                                                  {QStringLiteral("id"), a.accountId},
                                                  {QStringLiteral("payment"), a.balance},
                                                  {QStringLiteral("mphone"), a.mphone},
                                                  {QStringLiteral("email"), a.email}}));
    };
    const auto refused = [] {
        return standin::Response::json(401, json({{QStringLiteral("ok"), false},
                                                  {QStringLiteral("message"), QStringLiteral("로그인 실패")}}));
    };
    // The route table lives in the service, so the handler can keep a reference to it, while the
    // two reply lambdas are copied because they end with this function.
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login"), [&s, signedIn, refused](const standin::Request &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        const auto a = s.data().smsAccounts.constFind(body.value(QStringLiteral("accountId")).toString());
        // The end test must come first, as the iterator may not be read when the id is unknown.
        // Both cases give the same 401.
        if (a == s.data().smsAccounts.constEnd() || a->password != body.value(QStringLiteral("password")).toString())
            return refused();
        return signedIn(*a);
    });
    s.route("POST", QStringLiteral("/api/admin/sms/sms-login-token"),
            [&s, signedIn, refused](const standin::Request &r) {
        const QString token = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("accessToken")).toString();
        // mid(6) skips "token-", so "token-demo" looks up "demo". The lookup result counts only if
        // the prefix is there as well.
        const auto a = s.data().smsAccounts.constFind(token.mid(6));
        if (!token.startsWith(QStringLiteral("token-")) || a == s.data().smsAccounts.constEnd())
            return refused();
        return signedIn(*a);
    });
    s.route("POST", QStringLiteral("/api/auth/oauth2/exchange"), [&s](const standin::Request &r) {
        const QString code = r.queryValue(QStringLiteral("code"));
        // An unknown or already used code is answered with 401 and an empty object.
        if (!s.data().issuedCodes.contains(code))
            return standin::Response::json(401, "{}");
        // take makes the code good for one exchange. An empty id gives a 200 with an empty token,
        // the case of a provider that no member is linked to.
        const QString id = s.data().issuedCodes.take(code);
        return standin::Response::json(200, json({{QStringLiteral("accessToken"),
                                                   id.isEmpty() ? QString() : QStringLiteral("token-") + id}}));
    });
}

// Typing Hangul, one key press and release a character, as a keyboard's input method delivers it.
void typeText(QWidget *box, const QString &text)
{
    // sendEvent delivers each event before it returns, so the counter is up to date after the
    // loop. It goes straight to the box, whether or not that has the focus. A Hangul syllable has
    // no key code of its own, so the text of the event carries it.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &release);
    }
}

// Each test makes its own, so files, keyring, accounts and recorded dialogs do not carry over.
// Declare it before the windows: they refer to its state and keyring, and their openUrl calls back
// into it.
struct Fixture {
    TempProgram program;
    standin::Service service;
    DialogAnswers answers;
    FakeSecretStore keyring;
    // Holds the latest followed sign-in. It must be joined before the next one, because assigning
    // to a joinable std::thread ends the process.
    std::thread browser;
    QList<QUrl> opened;
    bool follow = true;   // the browser brings the sign-in back (else the user leaves it open)

    Fixture()
    {
        // The service listens first, and its address is then given to the program. Routes and
        // account follow before a window can send a request.
        service.listen();
        program.state.serviceBase = service.baseAddress();
        installSignInRoutes(service);
        standin::SmsAccount demo;
        demo.accountId = QStringLiteral("demo");
        demo.password = QStringLiteral("demo1234");
        // Chosen to show formatting: 12345 appears as 12,345, and the hyphenated number below
        // appears as 01055556666.
        demo.balance = 12345;
        demo.mphone = QStringLiteral("010-5555-6666");
        demo.email = QStringLiteral("demo@example.kr");
        service.data().smsAccounts.insert(demo.accountId, demo);
    }
    ~Fixture()
    {
        // A thread still joinable at destruction would end the process, and this one may still be
        // reading from the program's receiver.
        if (browser.joinable())
            browser.join();
    }
    // The user's browser: follows the start page to the program's receiver.
    bool open(const QUrl &url)
    {
        opened << url;
        // Other pages, such as the home page, are just recorded. Returning true tells the window
        // that a browser opened.
        if (!follow || url.path() != QLatin1String("/oauth/desktop-start"))
            return true;
        // Cuts the address down to path and query for the request; the port is taken separately.
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        const quint16 port = quint16(url.port());
        // Runs beside the test, because the window has to be waiting at its receiver when the
        // redirect is followed. The captures are copies, so the thread does not depend on url.
        browser = std::thread([target, port] {
            const QByteArray start = rawGet(port, target);
            const qsizetype at = start.indexOf("Location: ");
            if (at < 0)
                return;
            // Skips the ten characters of "Location: " and stops at the line's end. The address
            // found there names the receiver's own port, which differs from the service's.
            const QUrl back(QString::fromLatin1(start.mid(at + 10, start.indexOf("\r\n", at) - at - 10)));
            rawGet(quint16(back.port()), back.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        });
        return true;
    }
    std::unique_ptr<frmSms> window()
    {
        // The window is not loaded yet, so a test can still set its function members or prepare
        // files before Form_Load.
        auto w = std::make_unique<frmSms>(program.state, keyring);
        w->signIn->openUrl = [this](const QUrl &u) { return open(u); };
        // Keeps a lost answer from holding up the run. Tests about the wait compare against this
        // value or replace it.
        w->signIn->socialTimeout = 5s;
        return w;
    }
    QString perComputer(const QString &stem) const
    {
        // The name must match the window's own rule, or the tests would prepare and read files
        // that the window does not use. Without a computer name, MessageRem gives
        // MessageRemaaa.sms.
        const QString name = GetCompName();
        return stem + (name.isEmpty() ? QStringLiteral("aaa") : name) + QStringLiteral(".sms");
    }
    // One of the window's per-computer files, as an earlier opening left it.
    void writePerComputer(const QString &stem, const QString &text)
    {
        // The text is stored in the ANSI code page, not in UTF-8, so Hangul takes two bytes a
        // syllable in the file.
        program.writeFile(QStringLiteral("옵션/") + perComputer(stem), codec::toAnsi(text));
    }
    void remember(const QString &id, const QString &password, const QString &provider = QString())
    {
        // The true asks for the sign-in to be remembered. The password goes by way of the keyring,
        // which is why both it and the program's state are passed.
        remembered::write(program.state, keyring, id, password, true, provider);
    }
    int signIns() const { return service.count(QStringLiteral("/api/admin/sms/sms-login")); }
};

} // namespace

class TestFrmSms : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningMakesTheFiles()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        // Both message files start as one empty line, not as files of no length.
        for (const QString &stem : {QStringLiteral("MessageList"), QStringLiteral("MessageRem")})
            QCOMPARE(f.program.optionLines(f.perComputer(stem)), QStringList({QString()}));
        // The spaces around the 1 belong to the file's format. It stands for a ticked xChkMess, as
        // checked below.
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("chknae"))), QStringList({QStringLiteral(" 1 ")}));
        // Three lines: id, password and the mark for remembering. The 1 agrees with the ticked
        // xChkRem.
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))),
                 QStringList({QString(), QString(), QStringLiteral("1")}));
        QCOMPARE(w->windowTitle(), QStringLiteral("단문-90자, 장문-2000자 문자메시지 보내기"));
        QCOMPARE(w->saved->entries(), QStringList());
        QCOMPARE(w->message->text(), QString());
        QVERIFY(w->xChkMess->isChecked());
        QVERIFY(w->signIn->xChkRem->isChecked());
        // With nothing remembered, loading must not try to sign in.
        QCOMPARE(f.signIns(), 0);
        QVERIFY(!w->signIn->signedIn());
        // xCmdAdd belongs to messages that mention consent, and the message is empty here.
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
        // isHidden reads a widget's own setting. isVisible would be false throughout, since this
        // window is not shown. A failed check returns from the lambda, not from the test.
        const auto follows = [&](bool on) {
            QCOMPARE(s.signedIn(), on);
            for (QWidget *c : std::initializer_list<QWidget *>{s.xPicLogout, s.xCmdMoney, s.xTxtSendNo, s.lblSendNo})
                QCOMPARE(c->isHidden(), !on);
        };
        follows(false);
        // Showing the panel from outside must not count as a sign-in, so signedIn cannot be read
        // off the widget.
        s.xPicLogout->show();
        QVERIFY(!s.signedIn());
        s.xPicLogout->hide();
        w->Form_Load();
        follows(true);
        // The reverse case: a hidden panel does not sign the user out.
        s.xPicLogout->hide();
        QVERIFY(s.signedIn());
        s.xPicLogout->show();
        QTest::mouseClick(s.XBtLogOut, Qt::LeftButton);
        follows(false);
        // Just the password is entered again, because signing out empties that box and leaves the
        // id.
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
        // One request exactly: loading the window must not sign in twice.
        QCOMPARE(f.signIns(), 1);
        QVERIFY(w->signIn->signedIn());
        QCOMPARE(w->signIn->idTag, QStringLiteral("Login"));
        // A sign-in by password greets with the id, although the reply has an e-mail. The social
        // sign-in below greets with the e-mail instead.
        QCOMPARE(w->signIn->gLblOut[1]->text(), QStringLiteral("demo님"));
        QCOMPARE(w->signIn->gLblOut[2]->text(), QStringLiteral("12,345"));
        QCOMPARE(w->signIn->xTxtSendNo->text(), QStringLiteral("01055556666"));
        QVERIFY(!w->signIn->xCmdMoney->isHidden());
        // The number's digits are also written to disk, so the next sign-in finds them there.
        QCOMPARE(f.program.optionLines(QStringLiteral("sendno.brv")), QStringList({QStringLiteral("01055556666")}));
        QCOMPARE(w->session.balance, 12345);
        QCOMPARE(f.answers.prompts, QStringList());

        // Sign-out hides the panel and the sender number; the greeting stays until the next sign-in.
        QTest::mouseClick(w->signIn->XBtLogOut, Qt::LeftButton);
        QVERIFY(!w->signIn->signedIn());
        QVERIFY(w->signIn->xTxtSendNo->isHidden());
        // LogOut is set by signing out. A window that has not been signed in has an empty tag, as
        // the next test shows.
        QCOMPARE(w->signIn->idTag, QStringLiteral("LogOut"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
    }

    void rememberedWrongPasswordIsSilent()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("wrong"));
        auto w = f.window();
        w->Form_Load();
        // The remembered password was really tried once. Its failure stays silent because the user
        // did not ask for the attempt, while a wrong password entered by hand brings a message.
        QCOMPARE(f.signIns(), 1);
        QCOMPARE(f.answers.prompts, QStringList());
        QVERIFY(!w->signIn->signedIn());
        QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
        // The refused password is cleared, but the id stays so that the user has one box to fill.
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
        QCOMPARE(w->signIn->idTag, QString());
    }

    void noConnectionOffersTheSiteChange()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        // The address is already in the program's state, so the window still tries it and fails to
        // connect. This is a different case from a refusal by the service.
        f.service.close();
        // The answers are queued in the order of the boxes: first the OK for the warning, then the
        // address box.
        f.answers.answer(vbOK);
        f.answers.type(QString());   // the address box cancelled: nothing changes
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(f.answers.prompts,
                 QStringList({QStringLiteral("인터넷 연결에 문제가 있습니다. 전화번호를 더블클릭하신 후 다음화면에서 "
                                             "아이피를 새로 입력해 주세요.\n문의 : 02-000-0000."),
                              QStringLiteral("접속 사이트를 다시 입력해 주세요")}));
        QVERIFY(!w->signIn->signedIn());
        // service.txt holds a changed address, so it must not appear after a cancel.
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
    }

    void socialProgramSignInShowsTheProvider()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        // The program itself was entered by way of a provider. This outweighs the remembered
        // password, which would have worked: the box names the provider and no request is sent.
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
        // Shown because the focus checks below need a visible window.
        w->show();
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("아이디를 입력하세요"));
        QTest::keyClicks(w->signIn->xTxtId, QStringLiteral("demo"));
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("비밀번호를 입력하세요"));
        // The boxes are checked before anything is sent, so the two attempts so far reached no
        // service.
        QCOMPARE(f.signIns(), 0);
        QTest::keyClicks(w->signIn->xTxtPass, QStringLiteral("nope"));
        QTest::mouseClick(w->signIn->XbtLogin, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("아이디 또는 비밀번호가 정확하지 않습니다."));
        QVERIFY(!w->signIn->signedIn());
        // A refused sign-in leaves the balance label empty.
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
        // One request for "nope" and one for the right password. The earlier Enter in the id box
        // moved the focus without signing in, and the last Enter signed in once.
        QCOMPARE(f.signIns(), 2);
    }

    void socialSignIn()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        // The call returns when the wait is over, so the result can be checked on the next lines
        // without waiting here.
        w->signIn->gLblOAuth_Click(0);
        QVERIFY(!f.opened.isEmpty());
        QCOMPARE(f.opened.first().path(), QStringLiteral("/oauth/desktop-start"));
        QVERIFY(w->signIn->signedIn());
        // The id comes from the account that the token led to. No password is known in this kind
        // of sign-in, so that box stays empty.
        QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
        QCOMPARE(w->signIn->xTxtPass->text(), QString());
        // No name in the exchange: the account's e-mail greets.
        QCOMPARE(w->signIn->gLblOut[1]->text(), QStringLiteral("demo@example.kr님"));
        QVERIFY(w->session.socialSignIn);

        // A provider linked to no member: the linking message, then the home page.
        if (f.browser.joinable())
            f.browser.join();
        // Cleared after the join, so what follows holds just the second attempt's pages.
        f.opened.clear();
        auto w2 = f.window();
        w2->Form_Load();
        // The same route as before up to the exchange, which then gives an empty token since no
        // account belongs to this provider.
        w2->signIn->gLblOAuth_Click(2);
        QVERIFY(f.answers.prompts.last().startsWith(QStringLiteral("소셜 계정에 연결된 회원 정보가 없습니다.\n")));
        // The home page comes last. Its path is not the start page's, so open records it and
        // starts no thread.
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
        // Replaces the fixture's opener to report that no browser started, and keeps the address
        // for the comparison below.
        w->signIn->openUrl = [&](const QUrl &u) {
            tried = u;
            return false;
        };
        w->signIn->socialTimeout = 10min;   // only 취소 can end this wait
        QString shown;
        // Queued before the call that blocks, so it fires inside the wait, while socialWait
        // exists. With the window as context it is dropped if the window goes first.
        QTimer::singleShot(0, w.get(), [&] {
            QVERIFY(w->signIn->socialWait);
            shown = w->signIn->socialWait->lblInfo->text();
            QTest::mouseClick(w->signIn->socialWait->xCmdCancel, Qt::LeftButton);
        });
        w->signIn->gLblOAuth_Click(1);
        QVERIFY2(shown.startsWith(QStringLiteral("인터넷 브라우저를 열지 못했습니다.")), qPrintable(shown));
        // The address stands on a line of its own at the end, fully encoded, so it can be copied
        // into a browser as it is.
        QVERIFY(shown.endsWith(QStringLiteral("\n") + tried.toString(QUrl::FullyEncoded)));
        QCOMPARE(tried.path(), QStringLiteral("/oauth/desktop-start"));
        QCOMPARE(f.answers.prompts, QStringList());
        // The wait box is gone once the handler returns, so the pointer must not be used outside
        // the wait.
        QVERIFY(!w->signIn->socialWait);
        QVERIFY(!w->signIn->signedIn());
    }

    void closingEndsAWaitingSocialSignIn()
    {
        Fixture f;
        // The opener still reports success but nothing follows the page, as when a user leaves the
        // browser open.
        f.follow = false;
        auto w = f.window();
        w->Form_Load();
        // 200 ms give the handler time to start waiting before the window closes under it.
        QTimer::singleShot(200, w.get(), [&w] { w->close(); });
        QElapsedTimer clock;
        clock.start();
        w->signIn->gLblOAuth_Click(1);
        // The timeout is 5 seconds, so returning within 4 shows that closing ended the wait, not
        // the timeout.
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.answers.prompts, QStringList());
        QVERIFY(!w->signIn->signedIn());
    }

    void recipients()
    {
        Fixture f;
        auto w = f.window();
        QList<qint64> moved;
        // Stands in for the main screen and keeps the keys in the order of the calls.
        w->moveToMember = [&moved](qint64 key) { moved << key; };
        w->Form_Load();
        members::Recipients r;
        // The third line has the first one's number without hyphens. Repeats are found by digits,
        // so it is a repeat despite the other name, and the first line stays.
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432"),
                              QStringLiteral("홍길순     01012345678")};
        // One key for each line, at the same index. Leaving out a repeat must drop its key too, or
        // later clicks would show the wrong member.
        r.memberKeys = {101, 102, 103};
        w->setRecipients(r);
        w->show();
        SmsRecipientList &list = *w->recipients;
        QCOMPARE(list.lines(), r.lines.mid(0, 2));
        QCOMPARE(list.ticks(), QList<bool>({true, true}));
        QCOMPARE(list.lblDup->text(), QStringLiteral("중복된 번호 1건 제외"));

        // A click shows the member on the main screen and the count in the caption.
        QTest::mouseClick(list.List1->viewport(), Qt::LeftButton, {},
                          list.List1->visualItemRect(list.List1->item(1)).center());
        // Row 1 gives the second key, so lines and keys still match after the repeat was removed.
        QCOMPARE(moved, QList<qint64>({102}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(2건)"));

        // Untick all, tick all; the caption's count follows.
        list.xChkAll->click();
        // The caption names what the next click will do, so it changes with each one.
        QCOMPARE(list.xChkAll->text(), QStringLiteral("모두선택"));
        QCOMPARE(list.ticks(), QList<bool>({false, false}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(0건)"));
        list.xChkAll->click();
        QCOMPARE(list.xChkAll->text(), QStringLiteral("선택해제"));
        QCOMPARE(list.ticks(), QList<bool>({true, true}));
        QCOMPARE(w->windowTitle(), QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(2건)"));

        // A number by hand: added ticked, once; its line moves nothing.
        QTest::keyClicks(list.xTxtRecevNo, QStringLiteral("010-2222-3333"));
        QTest::mouseClick(list.xCmdListAdd, Qt::LeftButton);
        // 추가 takes the place of a name, padded to the same width: two syllables of two columns and
        // seven spaces make 11, like 홍길동 with five spaces.
        QCOMPARE(list.lines().last(), QStringLiteral("추가       010-2222-3333"));
        QCOMPARE(list.ticks().last(), true);
        // The box keeps its text after adding, so a second click offers the same number and is
        // refused with a message.
        QTest::mouseClick(list.xCmdListAdd, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("이미 목록에 있는 번호입니다."));
        QCOMPARE(list.lines().size(), 3);
        // A line added by hand has no member behind it, so moved stays as it was.
        list.List1_Click(2);
        QCOMPARE(moved, QList<qint64>({102}));
    }

    void enterInTheNumberBoxAddsTheNumber()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678")};
        r.memberKeys = {101};
        w->setRecipients(r);
        w->show();
        // Keyboard focus goes to the active window, so the window is activated before the box
        // takes the focus.
        QApplication::setActiveWindow(w.get());
        SmsRecipientList &list = *w->recipients;
        list.xTxtRecevNo->setFocus();
        QTest::keyClicks(list.xTxtRecevNo, QStringLiteral("010-2222-3333"));
        // Taken before Enter, so a line break that ended up in the message box would show as a
        // difference.
        const QString before = w->message->xTxtMessage->toPlainText();
        QTest::keyClick(list.xTxtRecevNo, Qt::Key_Return);
        QCOMPARE(list.lines().last(), QStringLiteral("추가       010-2222-3333"));
        QCOMPARE(list.lines().size(), 2);
        // Nothing else took the key: the message is as it was, and no button of the window is its default.
        QCOMPARE(w->message->xTxtMessage->toPlainText(), before);
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
    }

    void savedMessagesAcrossOpenings()
    {
        Fixture f;
        // "~,~" ends each entry, so this text holds two. The last separator does not start a
        // third, empty one.
        f.writePerComputer(QStringLiteral("MessageList"),
                           QStringLiteral("회비 안내~,~") + QString(60, QChar(u'가')) + QStringLiteral("~,~\r\n"));
        {
            auto w = f.window();
            w->Form_Load();
            QCOMPARE(w->saved->entries().size(), 2);
            // Applying the long entry tells its price and counts to 2000.
            w->saved->xCmdMsg_Click();
            // The handler before this opened the list, which is hidden until asked for.
            QVERIFY(!w->saved->xListSaveNae->isHidden());
            w->saved->xListSaveNae->setCurrentRow(1);
            // A double click applies the current entry to the message and closes the list again.
            w->saved->xListSaveNae_DblClick();
            QVERIFY(w->saved->xListSaveNae->isHidden());
            QCOMPARE(f.answers.prompts.last(),
                     QStringLiteral("90byte를 초과하는 장문문자(LMS)서비스 요금은 건당 49원입니다."));
            // 60 syllables make 120 bytes. That is over 90, so the limit shown is the long one.
            QCOMPARE(w->message->gLblCount->text(), QStringLiteral("120/2000"));
            // A message holding the separator, kept at close.
            w->message->setText(QStringLiteral("모임~,~장소 안내"));
            // xChkMess is ticked by default, so closing writes both the message and the list for
            // the next window to read.
            w->close();
        }
        {
            auto w = f.window();
            w->Form_Load();
            // The separator inside the text did not cut it, so the file keeps apart a separator
            // that belongs to a message.
            QCOMPARE(w->message->text(), QStringLiteral("모임~,~장소 안내"));
            // The closing message became the newest entry and stands first. Had its separator been
            // read as one, there would be four entries.
            QCOMPARE(w->saved->entries(), QStringList({QStringLiteral("모임~,~장소 안내"), QStringLiteral("회비 안내"),
                                                       QString(60, QChar(u'가'))}));
            // Deleting the last entry makes the first one current; without 내용저장 the list file stays.
            w->saved->xListSaveNae->setCurrentRow(2);
            w->saved->xListSaveNae_KeyDown(Qt::Key_Delete);
            QCOMPARE(w->saved->entries().size(), 2);
            QCOMPARE(w->saved->xListSaveNae->currentRow(), 0);
            // Unticked, closing keeps neither the message nor the change to the list. Just the
            // tick itself is stored.
            w->xChkMess->setChecked(false);
            w->close();
        }
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(w->message->text(), QString());
        QVERIFY(!w->xChkMess->isChecked());
        // The entry deleted before is back: the list file was not rewritten by that close.
        QCOMPARE(w->saved->entries().size(), 3);
    }

    void counterFollowsTheTyping()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        w->show();
        QPlainTextEdit *box = w->message->xTxtMessage;
        box->setFocus();
        // 45 syllables are exactly 90 bytes, which still counts as a short message.
        typeText(box, QString(45, QChar(u'가')));
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("90/90"));
        // One more syllable makes 92 and moves the limit to 2000 without a question.
        typeText(box, QStringLiteral("나"));
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("92/2000"));
        // Removing it goes back to the short limit, so the limit follows the current length and
        // not the longest one reached.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("90/90"));
        // The merge button cycles its field and counts the whole text.
        w->message->xCmdClear_Click();
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("0/90"));
        QTest::mouseClick(w->message->xCmdSung, Qt::LeftButton);
        QCOMPARE(box->toPlainText(), QStringLiteral("{성명란}"));
        // Three syllables of two bytes and two braces of one make 8. The field is counted as
        // written, not as the name that replaces it.
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("8/90"));
        // Pasting past 2000 bytes is cut, with the message.
        box->setPlainText(QString(1001, QChar(u'가')));
        // 1001 syllables are 2002 bytes. Setting the text is no key event, so a key that changes
        // nothing is pressed to bring on the check.
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("장문문자의 경우 2000byte를 초과할 수 없습니다."));
        // One syllable is dropped whole and 1000 stay, so the cut does not split a two-byte
        // character.
        QCOMPARE(LenH(box->toPlainText()), 2000);
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("2000/2000"));
    }

    void reservationAndResultsButton()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"));
        auto w = f.window();
        int shown = 0;
        // Takes the place of the results window, and checks that it is handed the signed-in
        // session.
        w->showResults = [&shown](sms::SmsSession &s, const QDate &, const QDate &) {
            QCOMPARE(s.accountId, QStringLiteral("demo"));
            ++shown;
        };
        w->Form_Load();
        QVERIFY(w->DTPicker3->isHidden());
        // Clicking the label works like clicking its box: it ticks the reservation and brings up
        // the date and time.
        w->lblYaeY_Click();
        QVERIFY(w->xChkYaeY->isChecked());
        QVERIFY(!w->DTPicker3->isHidden() && !w->DTPicker4->isHidden());
        w->DTPicker3->setDate(QDate(2027, 1, 2));
        w->DTPicker4->setTime(QTime(9, 30, 45));
        // The seconds are dropped, so 9:30:45 is reserved for 9:30.
        QCOMPARE(w->sendValues().reservation, QDateTime(QDate(2027, 1, 2), QTime(9, 30)));
        QVERIFY(w->sendValues().reserved);

        // The first click just brings up the period to search. A later click with a valid period
        // opens the results.
        w->xCmdSendEnd_Click();
        QVERIFY(!w->DTPicker1->isHidden());
        QCOMPARE(shown, 0);
        // The start now lies in the month before the end, and a search may not cross months. The
        // pickers stay up for a correction.
        w->DTPicker1->setDate(QDate::currentDate().addMonths(-1));
        w->xCmdSendEnd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("같은 월만 검색됩니다."));
        w->DTPicker1->setDate(QDate::currentDate());
        w->xCmdSendEnd_Click();
        QCOMPARE(shown, 1);
        // Opening the results hides the period again, so the next click would start over.
        QVERIFY(w->DTPicker1->isHidden());

        w->signIn->XBtLogOut_Click();
        // Without a sign-in the button asks for one first.
        w->xCmdSendEnd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("로그인을 먼저 해주십시요!!"));
    }

    void sendKeepsTicksUntilAccepted()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("홍길동     010-1234-5678"), QStringLiteral("김철수     01098765432")};
        r.memberKeys = {1, 2};
        w->setRecipients(r);
        w->message->setText(QStringLiteral("안녕하세요 광고수신에 동의함"));
        bool accept = false;
        SmsSendValues got;
        // Takes the place of the real send. accept is captured by reference, so the two clicks
        // below get different answers from the same function.
        w->sendCommand = [&](sms::SmsSession &, const SmsSendValues &v) {
            got = v;
            return SmsSendOutcome{accept};
        };
        const QString counted = QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(%1건)");
        // The caption's count follows a tick set from code as well as one set by hand.
        w->recipients->setTicked(0, false);
        QCOMPARE(w->windowTitle(), counted.arg(1));
        w->XBtSend_Click();
        // The values carry one tick for each line, in list order, so unticked recipients are
        // passed along as false and not left out.
        QCOMPARE(got.ticked, QList<bool>({false, true}));
        QCOMPARE(got.text, QStringLiteral("안녕하세요 광고수신에 동의함"));
        // A refused send leaves the choice alone, so the user can try again without ticking anew.
        QCOMPARE(w->recipients->ticks(), QList<bool>({false, true}));
        QCOMPARE(w->windowTitle(), counted.arg(1));
        accept = true;
        w->XBtSend_Click();
        // Accepted: the ticks are cleared, so a second click does not send to the same people
        // again.
        QCOMPARE(w->recipients->ticks(), QList<bool>({false, false}));
        QCOMPARE(w->windowTitle(), counted.arg(0));   // the count follows the cleared ticks
        QVERIFY(!w->xCmdAdd->isHidden());
    }

    void restoredLongMessageCountsToTheLongLimit()
    {
        Fixture f;
        // The empty lines around the text are not part of the message: 50 syllables come back
        // without them.
        f.writePerComputer(QStringLiteral("MessageRem"),
                           QStringLiteral("\r\n") + QString(50, QChar(u'가')) + QStringLiteral("\r\n\r\n"));
        auto w = f.window();
        w->Form_Load();
        QCOMPARE(w->message->text(), QString(50, QChar(u'가')));
        // 50 syllables are 100 bytes. The long flag is worked out on loading, before any key is
        // pressed.
        QVERIFY(w->message->longFlag());
        QCOMPARE(w->message->gLblCount->text(), QStringLiteral("100/2000"));
    }

    void consentGoesToTheTickedMembers()
    {
        Fixture f;
        // Opens the member file, so gdbMember is set before the next line takes a reference to it.
        fixture::startWithMemberFile(f.program.state);
        db::Database &db = *f.program.state.gdbMember;
        // One memo is null and the other is empty, the two forms that a blank memo can have in the
        // table.
        const qint64 a = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("가")},
                                                 {QStringLiteral("메모2"), QVariant()}});
        const qint64 b = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("나")},
                                                 {QStringLiteral("메모2"), QStringLiteral("")}});
        // The phrase is recognised with its spaces in unusual places, and the restored message
        // alone brings xCmdAdd into view.
        f.writePerComputer(QStringLiteral("MessageRem"), QStringLiteral("행사 안내, 광고 수신에동의함\r\n"));
        auto w = f.window();
        w->Form_Load();
        QVERIFY(!w->xCmdAdd->isHidden());
        members::Recipients r;
        r.lines = QStringList{QStringLiteral("가          01011110000"), QStringLiteral("나          01022220000")};
        r.memberKeys = {a, b};
        w->setRecipients(r);
        // The second member stays in the list but unticked, to show that just ticked members are
        // written to.
        w->recipients->setTicked(1, false);
        f.answers.answer(vbNo);
        w->xCmdAdd_Click();
        QCOMPARE(f.answers.prompts.last(), QStringLiteral("선택된 회원 1명에게 수신동의 일자를 <메모>란에 기록 하시겠습니까?"));
        // After No the memo is still null, so not even an empty text was written.
        QVERIFY(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).isNull());
        f.answers.answer(vbYes);
        w->xCmdAdd_Click();
        const QString line = QStringLiteral(" 광고수신동의일 : ")
            + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The null memo is treated as empty, so the new line is all it holds. The space at the
        // front belongs to the line.
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).toString(), line);
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {b}).toString(), QString());
        f.answers.answer(vbYes);
        w->xCmdAdd_Click();
        // A second Yes on the same day adds nothing, so the memo does not fill up with repeats.
        QCOMPARE(db.scalar(QStringLiteral("SELECT 메모2 FROM 회원명부 WHERE codeman = ?"), {a}).toString(), line);
    }

    // Closing with "아이디 저장" ticked leaves the sign-in window's file as it was.
    void closeLeavesTheSignInFileAlone()
    {
        Fixture f;
        f.remember(QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("google"));
        const QString vadiv = QStringLiteral("옵션/") + f.perComputer(QStringLiteral("vadiv"));
        const QByteArray before = f.program.readFile(vadiv);
        // The provider takes a fourth line, which a plain sign-in's three lines do not have.
        // Rewriting the file in the short form would lose it.
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))).size(), 4);
        {
            auto w = f.window();
            w->Form_Load();
            QVERIFY(w->signIn->xChkRem->isChecked());
            w->close();
            // Compared byte for byte, so a rewrite with other line ends would be noticed too.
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
        // The keyring is asked for by the same key that remembering uses, which is made from the
        // program's state and the id.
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
        // The second case remembers the id with an empty password, and a wrong one is then put
        // into the keyring directly. Loading fails with it but still fills the id box.
        f.remember(QStringLiteral("demo"), signedIn ? QStringLiteral("demo1234") : QString());
        const QString key = remembered::keyringKey(f.program.state, QStringLiteral("demo"));
        if (!signedIn)
            f.keyring.secrets.insert(key, QStringLiteral("wrong"));   // a password that no longer signs in
        {
            auto w = f.window();
            w->Form_Load();
            QCOMPARE(w->signIn->signedIn(), signedIn);
            QCOMPARE(w->signIn->xTxtId->text(), QStringLiteral("demo"));
            // Nothing is forgotten at this point. The unticked box takes effect when the window
            // closes.
            w->signIn->xChkRem->setChecked(false);
            w->close();
        }
        QCOMPARE(f.program.optionLines(f.perComputer(QStringLiteral("vadiv"))),
                 QStringList({QString(), QString(), QStringLiteral("0")}));
        // The password has to leave the keyring as well. Emptying the file alone would leave it
        // behind.
        QVERIFY(!f.keyring.secrets.contains(key));
        // Reads the way the program's sign-in window does, so the check covers more than the
        // file's text.
        const RememberedLogin left = remembered::read(f.program.state, f.keyring);
        QCOMPARE(left.id, QString());
        QCOMPARE(left.password, QString());
        QVERIFY(!left.remember);

        // The first window has already made a request, so the count is compared with this value
        // and not with 0.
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
        // Changed after loading, so just the social sign-in meets it. The host is on a local
        // network, but it is not this computer and so is refused.
        f.program.state.serviceBase = QStringLiteral("http://192.168.0.10:34480");
        w->signIn->gLblOAuth_Click(0);
        // The refusal is the sole dialog, and it comes before any page is opened.
        QCOMPARE(f.answers.prompts, QStringList{login::insecureSocialText()});
        QVERIFY(f.opened.isEmpty());
        QVERIFY(!w->signIn->signedIn());
    }

    void siteChange()
    {
        Fixture f;
        auto w = f.window();
        w->Form_Load();
        // No Yes or No is queued here, because an address without https is turned down before the
        // question.
        f.answers.type(QStringLiteral("http://sms.example.kr"));
        w->xTxtSendNo_DblClick();
        QVERIFY(f.answers.prompts.last().startsWith(QStringLiteral("접속 사이트는 https://")));
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
        f.answers.type(QStringLiteral("https://sms.example.kr"));
        f.answers.answer(vbNo);
        w->xTxtSendNo_DblClick();
        // Answering No at the question leaves no file behind, just like a refused address.
        QVERIFY(!QFile::exists(f.program.config() + QStringLiteral("service.txt")));
        f.answers.type(QStringLiteral("https://sms.example.kr"));
        f.answers.answer(vbYes);
        w->xTxtSendNo_DblClick();
        QCOMPARE(f.answers.prompts.last(),
                 QStringLiteral("접속 사이트를 https://sms.example.kr로 수정하였습니다. 재실행 해주시기 바랍니다."));
        QFile service(f.program.config() + QStringLiteral("service.txt"));
        QVERIFY(service.open(QIODevice::ReadOnly));
        // The file holds the address as typed on one line, ended by CR LF and with no byte order
        // mark.
        QCOMPARE(service.readAll(), QByteArray("https://sms.example.kr\r\n"));
        // The program goes on: the window is still usable.
        QVERIFY(w->message->xTxtMessage->isEnabled());
    }
};

QTEST_MAIN(TestFrmSms)
#include "tst_frm_sms.moc"
