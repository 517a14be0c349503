// The sign-in window driven offscreen against the in-process stand-in service.
#include "shell/account_login.h"
#include "common/web_client.h"
#include "shell/remembered_login.h"
#include "common/char_shift.h"
#include "shell/ui/browser_wait.h"
#include "shell/ui/login_form.h"
#include "common/ui/twips.h"
#include "support/dialog_answers.h"
#include "support/fake_secret_store.h"
#include "support/raw_get.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>
#include <thread>

using namespace std::chrono_literals;

namespace {
// The user's browser: follows the service's start page to the receiver, optionally spoiling the state.
class Browser {
public:
    // Follow carries the redirect through to the receiver, WrongState does the same with the
    // state's letters changed, and Nothing only records the address, so that a wait can run out.
    enum Mode { Follow, WrongState, Nothing };
    explicit Browser(Mode mode) : mode_(mode) {}
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // ends the program. The tests declare the Browser after the Fixture, so this join also comes
    // before the service is destroyed.
    ~Browser()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // The requests run on a thread of their own, so the window's call returns at once and the
    // window can go on to its wait.
    void open(const QUrl &url)
    {
        // Recorded before the checks below, so addresses that are not followed can be compared as
        // well.
        opened << url;
        // Other addresses, such as the service's home page, stop here. One Browser can follow one
        // start page only: assigning to thread_ while an earlier thread is not joined would end
        // the program.
        if (mode_ == Nothing || url.path() != QLatin1String("/oauth/desktop-start"))
            return;
        // Without scheme and authority only the path and query are left, which is what the request
        // line needs; the port goes to rawGet separately.
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        const quint16 servicePort = quint16(url.port());
        const Mode mode = mode_;
        thread_ = std::thread([this, target, servicePort, mode] {
            const QByteArray start = rawGet(servicePort, target);
            // The header name with its colon and blank is 10 characters long. With "at" at 50 and
            // the line's end at 90, mid(60, 30) below is the bare address.
            const qsizetype at = start.indexOf("Location: ");
            // With no redirect the receiver is never called and receiverAnswer stays empty.
            if (at < 0)
                return;
            QUrl back(QString::fromLatin1(start.mid(at + 10, start.indexOf("\r\n", at) - at - 10)));
            // A state of "ab1" goes back as "AB1": same length, same place in the protocol, but no
            // longer the value that was handed out. Removing and adding it puts it last in the
            // query.
            if (mode == WrongState) {
                QUrlQuery q(back);
                const QString state = q.queryItemValue(QStringLiteral("state"));
                q.removeQueryItem(QStringLiteral("state"));
                q.addQueryItem(QStringLiteral("state"), state.toUpper());
                back.setQuery(q);
            }
            receiverAnswer = rawGet(quint16(back.port()), back.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        });
    }
    QList<QUrl> opened;
    // Written by the thread; it stays empty when no redirect was followed.
    QByteArray receiverAnswer;

private:
    Mode mode_;
    std::thread thread_;
};

// Members are destroyed from the last to the first: the spy goes before the window it watches, and
// the window before the state, the service and the keyring it was built on.
struct Fixture {
    TempProgram program;
    standin::Service service;
    DialogAnswers answers;
    FakeSecretStore keyring;
    std::unique_ptr<xFrmLoginAPI> w;
    std::unique_ptr<QSignalSpy> signedIn;

    // The service listens before its address is read. No window exists yet, so a test can change
    // notices, files or remembered data between this and open().
    Fixture()
    {
        service.listen();
        program.state.serviceBase = service.baseAddress();
    }
    // The browser from now on: it takes every address, and the list holds them.
    const QList<QUrl> &recordBrowser()
    {
        // Needs the window, so call it after open(). The caller gets a reference to the list and
        // sees later addresses without asking again.
        w->setBrowser([this](const QUrl &u) {
            opened << u;
            return true;
        });
        return opened;
    }
    QList<QUrl> opened;
    // The window's browser from now on: the one given, which plays the user.
    void follow(Browser &browser)
    {
        // The window keeps a reference to the browser, which must therefore live as long as the
        // window may open an address. Returning true tells the window that a browser started.
        w->setBrowser([&browser](const QUrl &u) {
            browser.open(u);
            return true;
        });
    }
    // Builds the window and brings it to the point where a user can type. The spy is attached
    // before loading so that no signal is missed, and the wait for the first activation matters
    // because activation fetches the notices and fills the boxes from the remembered sign-in.
    xFrmLoginAPI &open()
    {
        w = std::make_unique<xFrmLoginAPI>(program.state, keyring);
        signedIn = std::make_unique<QSignalSpy>(w.get(), &xFrmLoginAPI::signedIn);
        // Takes every address and does nothing, so a test that sets no browser of its own starts
        // none on the machine.
        w->setBrowser([](const QUrl &) { return true; });
        // No test could go on without a loaded window, so a failure here ends the whole run and
        // not just one test.
        if (!w->Form_Load())
            qFatal("screen too small");
        w->show();
        // Exactly one activation is expected; remoteSupportClosingActivatesAgain counts on from
        // this 1.
        if (!QTest::qWaitFor([this] { return w->activations == 1; }))
            qFatal("the window was never activated");
        return *w;
    }
};
} // namespace

// Each test function builds its own Fixture, with its own folders, service, keyring and prompt
// list. Clicks that sign in return only when the attempt is over, so results are compared right
// after them without a wait.
class TestLoginForm : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        // At 15 twips to the pixel, 5175 by 6300 is 345 by 420 pixels.
        QCOMPARE(w.width(), twips::px(5175));
        QCOMPARE(w.height(), twips::px(6300));   // the stand-in has a scrolling notice
        QCOMPARE(w.windowTitle(), QStringLiteral("Brevold 로그인"));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(182, 232, 221));
        QCOMPARE(w.Label1->text(), f.program.state.gsTitle);
        QCOMPARE(w.txtId->maxLength(), 50);
        QCOMPARE(w.txtPassWd->echoMode(), QLineEdit::Password);
        for (QLabel *l : w.gLblOAuth)
            QVERIFY(l->text().isEmpty());
        QVERIFY(QFileInfo(f.program.home() + QStringLiteral("Excel")).isDir());
        QVERIFY(QFileInfo(f.program.home() + QStringLiteral("옵션")).isDir());
        // First start: empty boxes and the remember box ticked.
        QCOMPARE(w.txtId->text(), QString());
        QVERIFY(w.xChkRem->isChecked());
        // Notices: the strip scrolls, the main notice is shown, no update confirmed (no config.ini).
        QVERIFY(w.lblInfo->isVisibleTo(&w));
        // 30 blanks and the notice (the strip may have turned already: compare as a rotation).
        const QString strip = QString(30, QLatin1Char(' ')) + QStringLiteral("체험용 서버에 연결되어 있습니다. 실제 서비스와 다를 수 있습니다.");
        // The length is checked first because a shorter piece of the strip would also pass the
        // next test. A rotation is always found in the doubled text: "cdab" is in "abcdabcd".
        QCOMPARE(w.lblInfo->text().size(), strip.size());
        QVERIFY((strip + strip).contains(w.lblInfo->text()));
        // The whole turning caption fits the line, so no part of the notice is ever past the window's edge.
        QVERIFY(w.lblInfo->fontMetrics().horizontalAdvance(strip) <= w.lblInfo->contentsRect().width());
        // The fit must not be bought with a font too small to read.
        QVERIFY(w.lblInfo->font().pointSizeF() >= 7);
        // mapTo gives the label's corner in the window's coordinates, so this holds however deeply
        // the label is nested.
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(QRect(w.lblInfo->mapTo(&w, QPoint(0, 0)), w.lblInfo->size())));
        QCOMPARE(w.infoLink, f.service.baseAddress() + QStringLiteral("/Member/Agree2.asp"));
        QVERIFY(w.RichTextBox1->toPlainText().contains(QStringLiteral("데모 계정")));
        QVERIFY(w.Timer2->isActive());
        // Timer1 blinks a notice that begins with "<"; the notice served here does not.
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.xCmdAutoUpdate->isVisibleTo(&w));
        QVERIFY(QFile::exists(f.program.home() + QStringLiteral("ver.txt")));
    }

    void withoutNoticesTheWindowIsShorter()
    {
        Fixture f;
        // message2.txt feeds the scrolling strip. It is removed before open(), since the first
        // activation already reads the notices.
        f.service.data().files.remove(QStringLiteral("/Member/message2.txt"));
        f.service.data().files.insert(QStringLiteral("/Member/message.txt"), QByteArray("<abc"));
        xFrmLoginAPI &w = f.open();
        // The two heights are converted apart and then subtracted. 280 twips is not a whole number
        // of pixels, so converting 6020 in one go could round to another height.
        QCOMPARE(w.height(), twips::px(6300) - twips::px(280));
        QVERIFY(!w.lblInfo->isVisibleTo(&w));
        // message3.txt holds the strip's link, so without a strip it is not even asked for.
        QCOMPARE(f.service.count(QStringLiteral("/Member/message3.txt")), 0);
        QVERIFY(w.Timer1->isActive());   // "<" blinks even when too short to show
        QVERIFY(!w.RichTextBox1->toPlainText().contains(QStringLiteral("<abc")));
    }

    void successSignsInAndRemembers()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        QTest::keyClicks(w.txtId, QStringLiteral("demo"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        // Offscreen the application may have no focus widget at all, which is accepted; the keys
        // below are sent to the password box directly.
        QVERIFY(w.txtPassWd->hasFocus() || !QApplication::focusWidget());
        QTest::keyClicks(w.txtPassWd, QStringLiteral("demo1234"));
        QTest::mouseClick(w.xcmdOk, Qt::LeftButton);
        QCOMPARE(f.signedIn->count(), 1);
        // The signal's first argument is the account id.
        QCOMPARE(f.signedIn->first().first().toString(), QStringLiteral("demo"));
        QCOMPARE(f.program.state.gsLoginId, QStringLiteral("demo"));
        QCOMPARE(f.program.state.profile.company, QStringLiteral("한빛고등학교 총동문회"));
        QVERIFY(!w.isVisible());
        // No prompt at all: a working keyring gives no cause for a word about the password.
        QCOMPARE(f.answers.prompts, QStringList());
        // The sign-in is remembered: the id in the file, the password only in the keyring.
        const QString file = QString::fromLatin1(f.program.readFile(
            QStringLiteral("옵션/vadiv") + GetCompName() + QStringLiteral(".sms")));
        QVERIFY(!file.contains(QStringLiteral("demo1234")));
        // The key is made from the program's state as well as the id, so the test asks the same
        // function for it.
        QCOMPARE(f.keyring.secrets.value(remembered::keyringKey(f.program.state, QStringLiteral("demo"))),
                 QStringLiteral("demo1234"));

        // The next start fills both boxes; with the refuse-start flag only the id.
        Fixture g;
        // The copied state points to the first fixture's folders, where the remembered file was
        // just written. The copy also overwrites the service address, so the next line must set it
        // to the new service again.
        g.program.state = f.program.state;
        g.program.state.serviceBase = g.service.baseAddress();
        // The password is not in the file, so the second start can fill its box only from this
        // copy.
        g.keyring.secrets = f.keyring.secrets;
        xFrmLoginAPI &again = g.open();
        QCOMPARE(again.txtId->text(), QStringLiteral("demo"));
        QCOMPARE(again.txtPassWd->text(), QStringLiteral("demo1234"));
        QCOMPARE(again.msLoginId, QStringLiteral("demo"));
        // The second service started with a count of zero, so this one request belongs to the
        // second start.
        QCOMPARE(g.service.count(QStringLiteral("/api/auth/version")), 1);   // sent for a remembered id
    }

    // A sign-in with "아이디/패스워드 저장" unticked forgets what was remembered: no id in the file, no password in
    // the keyring, and the next start shows empty boxes with the box unticked.
    void signInUntickedForgets()
    {
        Fixture f;
        // Written before open(), so the window finds a remembered sign-in at its first activation.
        remembered::write(f.program.state, f.keyring, QStringLiteral("demo"), QStringLiteral("demo1234"), true, {});
        xFrmLoginAPI &w = f.open();
        QCOMPARE(w.txtId->text(), QStringLiteral("demo"));
        QCOMPARE(w.txtPassWd->text(), QStringLiteral("demo1234"));
        w.xChkRem->setChecked(false);
        QTest::mouseClick(w.xcmdOk, Qt::LeftButton);
        QCOMPARE(f.signedIn->count(), 1);
        // Two empty lines stand where the remembered data was, and the "0" is the unticked box.
        // Lines after the third are left out of the comparison.
        QCOMPARE(f.program.optionLines(QStringLiteral("vadiv") + GetCompName() + QStringLiteral(".sms")).mid(0, 3),
                 QStringList({QString(), QString(), QStringLiteral("0")}));
        QVERIFY(f.keyring.secrets.isEmpty());

        Fixture g;
        g.program.state = f.program.state;
        g.program.state.serviceBase = g.service.baseAddress();
        g.keyring.secrets = f.keyring.secrets;
        xFrmLoginAPI &again = g.open();
        QCOMPARE(again.txtId->text(), QString());
        QCOMPARE(again.txtPassWd->text(), QString());
        QVERIFY(!again.xChkRem->isChecked());
    }

    // The social sign-in's code and the token it buys go over plain http to no host but this computer: no
    // browser, no request, and the reason shown.
    void socialSignInRefusedOverPlainHttp()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        const QList<QUrl> &opened = f.recordBrowser();
        // The start has already made requests, so the count is taken here and must not move
        // afterwards.
        const int before = f.service.requests().size();
        // Changed after the start, which works because the window reads the address from the
        // shared state at the click. An address on the local network still counts as another
        // computer.
        f.program.state.serviceBase = QStringLiteral("http://192.168.0.10:34480");
        w.gLblOAuth_Click(1);
        QCOMPARE(f.answers.prompts, QStringList{login::insecureSocialText()});
        QVERIFY(opened.isEmpty());
        QCOMPARE(f.signedIn->count(), 0);
        QCOMPARE(f.service.requests().size(), before);
    }

    void refuseStartFlagKeepsPasswordBoxEmpty()
    {
        Fixture f;
        remembered::write(f.program.state, f.keyring, QStringLiteral("demo"), QStringLiteral("demo1234"), true, {});
        // Six line ends put the 1 on the seventh line, where the refuse-start flag is read.
        f.program.writeFile(QStringLiteral("../config/brvuse60.txt"), "\r\n\r\n\r\n\r\n\r\n\r\n1\r\n0\r\n");
        xFrmLoginAPI &w = f.open();
        QCOMPARE(w.txtId->text(), QStringLiteral("demo"));
        // The keyring holds the password, but the flag keeps it out of the box.
        QCOMPARE(w.txtPassWd->text(), QString());
    }

    // A refused sign-in, and one that got no answer: the service down says only that; a reply too large or a
    // redirect to another host says why on the line after.
    void wrongPassword_data()
    {
        QTest::addColumn<QString>("fault");   // "", "down", "too large", "redirect"
        QTest::addColumn<QString>("refuseFlag");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "" << "0" << "아이디 또는 비밀번호가 맞지 않습니다.";
        // The two line ends right after the sentence show that no reason line comes between.
        QTest::newRow("service down") << "down" << "0" << "로그인 서버에 연결할 수 없습니다.\n\n";
        // With the flag set, an unreachable service is worded like a refused password, although
        // lastStatus still tells them apart.
        QTest::newRow("service down, refuse-start flag") << "down" << "1" << "아이디 또는 비밀번호가 맞지 않습니다.";
        QTest::newRow("reply too large")
            << "too large" << "0"
            << "로그인 서버에 연결할 수 없습니다.\n원인: " + web::tooLargeMessage(web::kDefaultMaxReplyBytes) + "\n\n";
        // The text ends in a colon and a blank because more follows it; the test compares only the
        // beginning.
        QTest::newRow("redirect to another host")
            << "redirect" << "0" << "로그인 서버에 연결할 수 없습니다.\n원인: " + web::refusedRedirectMessage() + ": ";
    }
    void wrongPassword()
    {
        QFETCH(QString, fault);
        QFETCH(QString, refuseFlag);
        QFETCH(QString, message);
        Fixture f;
        // The flag lands on the seventh line again and must be in place before open().
        f.program.writeFile(QStringLiteral("../config/brvuse60.txt"),
                            "\r\n\r\n\r\n\r\n\r\n\r\n" + refuseFlag.toLatin1() + "\r\n0\r\n");
        xFrmLoginAPI &w = f.open();
        // True for all three faults, not just for "down": in each the window ends up without an
        // answer it accepts.
        const bool serviceDown = !fault.isEmpty();
        // The faults are set up after open(), so the start runs normally and only the sign-in
        // meets them.
        if (fault == QLatin1String("down"))
            f.program.state.serviceBase = QStringLiteral("http://127.0.0.1:1");
        const QString login = QStringLiteral("/api/auth/login");
        // One byte over the limit with status 200, so size is the only ground for turning the
        // reply down.
        if (fault == QLatin1String("too large"))
            f.service.setFault(login, {0, 200, QByteArray(web::kDefaultMaxReplyBytes + 1, 'x'), false, false});
        if (fault == QLatin1String("redirect"))
            f.service.route("POST", login, [](const standin::Request &) {
                // Nothing needs to listen at the target: the expected message is the one for a
                // refused redirect, not for a failed connection.
                return standin::Response::redirect(302, QStringLiteral("http://localhost:1/api/auth/login"));
            });
        w.txtId->setText(QStringLiteral("demo"));
        // A quote and a backslash need escaping inside a JSON string. The 401 in the "refused" row
        // shows that the request arrived and was turned down for its password.
        w.txtPassWd->setText(QStringLiteral("wrong\"pass\\"));
        w.xcmdOk_Click();
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY2(f.answers.prompts.first().startsWith(message), qPrintable(f.answers.prompts.first()));
        // startsWith alone would let a stray reason line through further down, so its presence
        // must match the row in both directions.
        QCOMPARE(f.answers.prompts.first().contains(QStringLiteral("원인: ")), message.contains(QStringLiteral("원인: ")));
        // Only the password is cleared; the id stays for the next try.
        QCOMPARE(w.txtPassWd->text(), QString());
        QCOMPARE(w.txtId->text(), QStringLiteral("demo"));
        QCOMPARE(f.signedIn->count(), 0);
        QVERIFY(w.isVisible());
        // 0 means no accepted answer, even in the row where the service sent a 200 with too much
        // data.
        QCOMPARE(w.lastStatus, serviceDown ? 0 : 401);
    }

    void emptyPasswordSendsNothing()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        w.txtId->setText(QStringLiteral("demo"));
        QTest::mouseClick(w.xcmdOk, Qt::LeftButton);
        QCOMPARE(f.answers.prompts, QStringList{QStringLiteral("비밀번호를 입력하여주십시요")});
        // The check comes before any request, so the service sees nothing of the attempt.
        QCOMPARE(f.service.count(QStringLiteral("/api/auth/login")), 0);
        QCOMPARE(f.signedIn->count(), 0);
    }

    void socialSignInThroughTheLoopback()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        Browser browser(Browser::Follow);
        f.follow(browser);
        // An upper bound, not a delay: the wait ends as soon as the receiver gets the right state.
        w.setSocialTimeout(20s);
        QTest::mouseClick(w.gLblOAuth[1], Qt::LeftButton);   // kakao
        QCOMPARE(f.answers.prompts, QStringList());
        QCOMPARE(f.signedIn->count(), 1);
        QCOMPARE(f.program.state.gsLoginId, QStringLiteral("demo"));
        QCOMPARE(f.program.state.gsLoginProvider, QStringLiteral("kakao"));
        QCOMPARE(w.msProvider, QStringLiteral("kakao"));
        QVERIFY(browser.receiverAnswer.startsWith("HTTP/1.1 200 OK"));
        // The code is exchanged exactly once.
        QCOMPARE(f.service.count(QStringLiteral("/api/auth/oauth2/exchange")), 1);

        // The next start shows the remembered social sign-in as a placeholder, and OK points to the button.
        Fixture g;
        // The keyring is not copied this time, as a social sign-in leaves no password to fill in.
        g.program.state = f.program.state;
        g.program.state.serviceBase = g.service.baseAddress();
        xFrmLoginAPI &again = g.open();
        // The id box shows a description, while the real id is kept in msLoginId.
        QCOMPARE(again.txtId->text(), QStringLiteral("카카오 로그인 회원"));
        QCOMPARE(again.txtPassWd->text(), QString());
        QCOMPARE(again.msLoginId, QStringLiteral("demo"));
        // The placeholder is not an id, so OK explains which button to use and sends no login
        // request.
        again.xcmdOk_Click();
        QVERIFY(g.answers.prompts.value(0).startsWith(QStringLiteral("카카오 로그인 회원입니다.")));
        QCOMPARE(g.service.count(QStringLiteral("/api/auth/login")), 0);
    }

    // An id with a control character in the service's answer is refused with a message; nobody is signed in.
    void socialSignInRefusesAnIdWithControlCharacters()
    {
        Fixture f;
        // A null character in the middle of the id, "de", 0, "mo", put in as a QChar so that it
        // becomes part of the string.
        f.service.data().oauthLinks.insert(QStringLiteral("kakao"), QStringLiteral("de") + QChar(0) + QStringLiteral("mo"));
        xFrmLoginAPI &w = f.open();
        Browser browser(Browser::Follow);
        f.follow(browser);
        w.setSocialTimeout(20s);
        w.gLblOAuth_Click(1);
        QCOMPARE(f.answers.prompts, QStringList{login::badAccountIdText()});
        QCOMPARE(f.signedIn->count(), 0);
        QVERIFY(f.program.state.gsLoginId.isEmpty());
        QVERIFY(f.program.state.gsLoginProvider.isEmpty());
        // The id is checked as soon as the exchange returns it, before the member's data is
        // fetched with it.
        QCOMPARE(f.service.count(QStringLiteral("/api/auth/userinfo")), 0);
        QVERIFY(w.isVisible());

        // A typed (pasted) id with a tab is refused before the password is sent.
        f.answers.prompts.clear();
        w.txtId->setText(QStringLiteral("de\tmo"));
        w.txtPassWd->setText(QStringLiteral("demo1234"));
        QTest::mouseClick(w.xcmdOk, Qt::LeftButton);
        QCOMPARE(f.answers.prompts, QStringList{login::badAccountIdText()});
        QCOMPARE(f.service.count(QStringLiteral("/api/auth/login")), 0);
        QCOMPARE(f.signedIn->count(), 0);
    }

    // The code's exchange runs under the hourglass, and the arrow is back once the answer is in.
    void socialExchangeShowsTheHourglass()
    {
        Fixture f;
        // -1 means the handler never ran and -2 that it ran without an override cursor, so a
        // failed comparison tells the two apart.
        int during = -1;
        // The service runs in this process, so its handler can look at the application's cursor
        // while the window waits for the answer.
        f.service.route("POST", QStringLiteral("/api/auth/oauth2/exchange"), [&](const standin::Request &) {
            const QCursor *c = QGuiApplication::overrideCursor();
            during = c ? int(c->shape()) : -2;
            // A null homepageId means no linked member: the exchange succeeds, but the attempt
            // ends with one message and no sign-in.
            return standin::Response::json(200, "{\"homepageId\":null}");
        });
        xFrmLoginAPI &w = f.open();
        Browser browser(Browser::Follow);
        f.follow(browser);
        w.setSocialTimeout(20s);
        w.gLblOAuth_Click(0);
        QCOMPARE(f.service.count(QStringLiteral("/api/auth/oauth2/exchange")), 1);
        QCOMPARE(during, int(Qt::WaitCursor));
        // Override cursors are stacked, so a null one shows that each was taken off again.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY(f.answers.prompts.first().startsWith(QStringLiteral("소셜 계정에 연결된 회원 정보가 없습니다.")));
    }

    // A second provider clicked while the first waits replaces the first; only the second one speaks.
    void secondSocialSignInReplacesTheFirst()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        Browser follow(Browser::Follow);
        int opened = 0;
        w.setSocialTimeout(20s);
        // The first call opens nothing and plans a second click, which runs inside the first
        // attempt's wait. Only the second call reaches the browser that follows the redirect.
        w.setBrowser([&](const QUrl &u) {
            if (++opened == 1)
                QTimer::singleShot(50, &w, [&] { w.gLblOAuth_Click(0); });
            else
                follow.open(u);
            return true;
        });
        // Provider 2 has no linked member and would end in a message. The empty prompt list and
        // "google", which is label 0, show that the first attempt ended silently.
        w.gLblOAuth_Click(2);
        QCOMPARE(f.answers.prompts, QStringList());
        QCOMPARE(f.signedIn->count(), 1);
        QCOMPARE(w.msProvider, QStringLiteral("google"));
    }

    // No browser starts: a box says so and shows the address, which the user can open by hand to finish.
    void socialSignInWithoutBrowserShowsTheAddress()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        Browser byHand(Browser::Follow);
        QList<QUrl> tried;
        w.setBrowser([&](const QUrl &u) {
            tried << u;
            // False reports that no browser could be started; the wait goes on all the same.
            return false;
        });
        w.setSocialTimeout(20s);
        QString shown;
        bool selectable = false;
        // The click below does not return until the wait is over, so this is queued first and runs
        // in the wait's event loop. A failed QVERIFY in here leaves only the lambda; the wait then
        // lasts until its time-out.
        QTimer::singleShot(0, &w, [&] {
            QVERIFY(w.socialWait);
            QVERIFY(w.socialWait->isVisible());
            shown = w.socialWait->lblInfo->text();
            // As plain text the address cannot be taken for markup, and the mouse can select it
            // for copying.
            selectable = w.socialWait->lblInfo->textFormat() == Qt::PlainText
                && (w.socialWait->lblInfo->textInteractionFlags() & Qt::TextSelectableByMouse);
            // The user copies the last line into a browser.
            byHand.open(QUrl(shown.section(QLatin1Char('\n'), -1)));
        });
        w.gLblOAuth_Click(1);
        QCOMPARE(tried.size(), 1);
        QVERIFY2(shown.startsWith(QStringLiteral("인터넷 브라우저를 열지 못했습니다.")), qPrintable(shown));
        // The box must show the fully encoded form, the very address that was tried, or a copied
        // one might not work.
        QVERIFY(shown.endsWith(QStringLiteral("\n") + tried.first().toString(QUrl::FullyEncoded)));
        QVERIFY(selectable);
        QCOMPARE(f.answers.prompts, QStringList());
        QCOMPARE(f.signedIn->count(), 1);
        QCOMPARE(f.program.state.gsLoginProvider, QStringLiteral("kakao"));
        QVERIFY(!w.socialWait);   // the box went with the wait
    }

    // 취소 in the box ends the wait at once, without a further word.
    void socialWaitCanBeCancelled_data()
    {
        QTest::addColumn<bool>("browserStarts");
        QTest::newRow("no browser") << false;
        QTest::newRow("browser left alone") << true;
    }
    void socialWaitCanBeCancelled()
    {
        QFETCH(bool, browserStarts);
        Fixture f;
        xFrmLoginAPI &w = f.open();
        QUrl start;
        w.setBrowser([&](const QUrl &u) {
            start = u;
            return browserStarts;
        });
        w.setSocialTimeout(10min);   // only 취소 can end this wait
        QString shown;
        // Queued before the click for the same reason as above: 취소 has to be pressed from within
        // the wait.
        QTimer::singleShot(0, &w, [&] {
            QVERIFY(w.socialWait);
            shown = w.socialWait->lblInfo->text();
            QTest::mouseClick(w.socialWait->xCmdCancel, Qt::LeftButton);
        });
        w.gLblOAuth_Click(0);
        // The address is shown whether or not a browser started; only the opening sentence
        // differs, as the next check says.
        QVERIFY(shown.endsWith(start.toString(QUrl::FullyEncoded)));
        QCOMPARE(shown.startsWith(QStringLiteral("인터넷 브라우저를 열지 못했습니다.")), !browserStarts);
        QCOMPARE(f.answers.prompts, QStringList());
        QCOMPARE(f.signedIn->count(), 0);
        QVERIFY(!w.socialWait);
        QVERIFY(w.isVisible());
        // A later sign-in works as before.
        Browser follow(Browser::Follow);
        // Replaces the browser that reported browserStarts, to show that a cancelled wait leaves
        // nothing behind that blocks the next one.
        w.setBrowser([&](const QUrl &u) {
            follow.open(u);
            return true;
        });
        w.setSocialTimeout(20s);
        w.gLblOAuth_Click(1);
        QCOMPARE(f.signedIn->count(), 1);
    }

    void socialSignInFailures_data()
    {
        // The mode travels as an int, since the enum is not registered as a type for the test
        // table.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong state") << int(Browser::WrongState) << 0 << "소셜 로그인이 취소되었거나 시간이 초과되었습니다.";
        QTest::newRow("time-out") << int(Browser::Nothing) << 0 << "소셜 로그인이 취소되었거나 시간이 초과되었습니다.";
        QTest::newRow("no linked member") << int(Browser::Follow) << 2 << "소셜 계정에 연결된 회원 정보가 없습니다.";
    }
    void socialSignInFailures()
    {
        QFETCH(int, mode);
        QFETCH(int, label);
        QFETCH(QString, message);
        Fixture f;
        xFrmLoginAPI &w = f.open();
        Browser browser{static_cast<Browser::Mode>(mode)};
        f.follow(browser);
        // The time-out row has to sit through its whole limit, so that is just 150 ms. A wrong
        // state gets 3 s, enough for both requests to be made, and a followed redirect ends well
        // before its 20 s.
        w.setSocialTimeout(mode == Browser::Nothing ? 150ms : mode == Browser::WrongState ? 3s : 20s);
        w.gLblOAuth_Click(label);
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY2(f.answers.prompts.first().startsWith(message), qPrintable(f.answers.prompts.first()));
        QCOMPARE(f.signedIn->count(), 0);
        QVERIFY(w.isVisible());
        if (mode == Browser::WrongState)
            QVERIFY(browser.receiverAnswer.startsWith("HTTP/1.1 200 OK"));   // answered all the same
        // After the message the window opens the service's home page; the Browser records that
        // address without following it.
        if (label == 2)
            QCOMPARE(browser.opened.last().toString(), f.service.baseAddress());
    }

    void cancelLeavesRememberedFileAlone()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        // Read after open(), so whatever the start itself writes is not counted as a change.
        const QByteArray before = f.program.readFile(QStringLiteral("옵션/vadiv") + GetCompName() + QStringLiteral(".sms"));
        QSignalSpy end(&w, &xFrmLoginAPI::programEnd);
        // An unticked box makes a sign-in forget the remembered data, so leaving by cancel must
        // not act on it.
        w.xChkRem->setChecked(false);
        QTest::mouseClick(w.xcmdCancel, Qt::LeftButton);
        QCOMPARE(end.count(), 1);
        QCOMPARE(f.program.readFile(QStringLiteral("옵션/vadiv") + GetCompName() + QStringLiteral(".sms")), before);
    }

    void noKeyringIsToldOncePerId()
    {
        Fixture f;
        NoSecretStore none;
        // Each start is a run of its own: its own state on the same folders.
        auto signInOnce = [&] {
            // A fresh state for each run, so only what lies on disk can carry over to the next
            // one.
            AppState run;
            GetDir(run);
            run.serviceBase = f.service.baseAddress();
            xFrmLoginAPI w(run, none);
            QVERIFY(w.Form_Load());
            // Called directly because this window is never shown and so gets no activation of its
            // own.
            w.Form_activate();
            w.txtId->setText(QStringLiteral("demo"));
            w.txtPassWd->setText(QStringLiteral("demo1234"));
            w.xcmdOk_Click();
        };
        signInOnce();
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY(f.answers.prompts.first().contains(QStringLiteral("키링")));
        const QString file = QString::fromLatin1(
            f.program.readFile(QStringLiteral("옵션/vadiv") + GetCompName() + QStringLiteral(".sms")));
        QVERIFY(!file.contains(QStringLiteral("demo1234")));
        // The id appears as a hash, and the second run has nothing but the disk to know that it
        // was already told.
        QVERIFY(file.contains(Hash(QStringLiteral("demo"))));
        // The next start does not tell the same id again.
        signInOnce();
        QCOMPARE(f.answers.prompts.size(), 1);
    }

    void noticeLinkOpensOnlyWebAddresses()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        const QList<QUrl> &opened = f.recordBrowser();
        QTest::mouseClick(w.lblInfo, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(f.service.baseAddress() + QStringLiteral("/Member/Agree2.asp"))});
        // The link comes from the service, so a local file address could arrive this way. The new
        // text counts only after the next activation reads it.
        f.service.data().files.insert(QStringLiteral("/Member/message3.txt"), QByteArray("file:///etc/passwd"));
        w.Form_activate();
        QTest::mouseClick(w.lblInfo, Qt::LeftButton);
        // Still the one address from the first click.
        QCOMPARE(opened.size(), 1);
    }

    void urgentNoticeBlinks()
    {
        Fixture f;
        f.service.data().files.insert(QStringLiteral("/Member/message.txt"), QByteArray("<urgent notice"));
        xFrmLoginAPI &w = f.open();
        // The "<" is shown as a character and not read as the start of markup.
        QCOMPARE(w.RichTextBox1->toPlainText(), QStringLiteral("<urgent notice"));
        QVERIFY(w.Timer1->isActive());
        const QColor before = w.RichTextBox1->palette().color(QPalette::Base);
        // Raises the timer's signal by hand instead of waiting for its interval. No event loop
        // runs between the two calls, so the timer cannot add a tick of its own.
        QMetaObject::invokeMethod(w.Timer1, "timeout", Qt::DirectConnection);
        QCOMPARE(w.RichTextBox1->palette().color(QPalette::Base), QColor(255, 192, 192));
        QMetaObject::invokeMethod(w.Timer1, "timeout", Qt::DirectConnection);
        QCOMPARE(w.RichTextBox1->palette().color(QPalette::Base), before);
    }

    void pasteFromClipboard()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        // The text is cut at the slashes: the middle part "abc" becomes the id and the last part
        // "def" the password. The question repeats the text with the password masked.
        QGuiApplication::clipboard()->setText(QStringLiteral("계정 x/abc/def"));
        f.answers.answer(vbYes);
        QTest::mouseDClick(w.txtId, Qt::LeftButton);
        QCOMPARE(f.answers.prompts.value(0), QStringLiteral("클립보드 내용을 붙여넣기 하시겠습니까?\n\n계정 x/abc/***"));
        QCOMPARE(w.txtId->text(), QStringLiteral("abc"));
        QCOMPARE(w.txtPassWd->text(), QStringLiteral("def"));
        // After a No the boxes keep what the first paste put there.
        f.answers.answer(vbNo);
        QGuiApplication::clipboard()->setText(QStringLiteral("other"));
        w.txtId_DblClick();
        QCOMPARE(w.txtId->text(), QStringLiteral("abc"));
    }

    void remoteSupportClosingActivatesAgain()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        int runs = 0;
        // Returns at once, which to the window is remote support closing again.
        w.setRemoteRunner([&] { ++runs; });
        w.txtId->setText(QStringLiteral("typed"));
        QTest::mouseClick(w.xCmdRemote, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(w.activations, 2);
        QCOMPARE(w.txtId->text(), QString());   // refilled from the remembered sign-in
        // One fetch for each of the two activations.
        QCOMPARE(f.service.count(QStringLiteral("/Member/message.txt")), 2);
    }

    void resetPlacementLabel()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        // State, width, height, left and top, one to a line. The click puts the last two back to 0
        // and leaves state and size alone.
        f.program.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n9000\r\n7000\r\n300\r\n450\r\n");
        QTest::mouseClick(w.gLblid[0], Qt::LeftButton);
        QCOMPARE(f.program.readFile(QStringLiteral("옵션/처음위치.brv")), QByteArray("0\r\n9000\r\n7000\r\n0\r\n0\r\n"));
    }

    void updateWithoutUpdaterKeepsRunning()
    {
        Fixture f;
        xFrmLoginAPI &w = f.open();
        QSignalSpy end(&w, &xFrmLoginAPI::programEnd);
        // The No ends the first click after one question. The Yes leads to a question and then the
        // message about the missing updater, which makes three prompts with the message at index
        // 2.
        f.answers.answer(vbNo);
        w.xCmdAutoUpdate_Click();
        f.answers.answer(vbYes);
        w.xCmdAutoUpdate_Click();
        QCOMPARE(f.answers.prompts.size(), 3);
        QVERIFY(f.answers.prompts[2].startsWith(QStringLiteral("업데이트 프로그램을 찾을 수 없습니다.")));
        QCOMPARE(end.count(), 0);
        QVERIFY(w.isVisible());
    }

    void updateButtonHiddenWhenLatest()
    {
        Fixture f;
        f.program.writeFile(QStringLiteral("ver.txt"), "2026.12.20.001\r\n");
        // Both files must exist before open(), as the start decides whether the button is shown.
        // Without config.ini no update state can be confirmed and the button stays, as layout()
        // checks.
        f.program.writeFile(QStringLiteral("config.ini"),
                            "serverfilepath=" + f.service.baseAddress().toLatin1() + "/update\r\n");
        xFrmLoginAPI &w = f.open();
        QVERIFY(!w.xCmdAutoUpdate->isVisibleTo(&w));
    }
};

QTEST_MAIN(TestLoginForm)
#include "tst_login_form.moc"
