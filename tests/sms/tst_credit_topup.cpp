// The credit top-up page and the pages the message window hands to the browser.
#include "common/app_state.h"
#include "platform/codec.h"
#include "sms/sms_settings.h"
#include "sms/web_pages.h"
#include "support/temp_program.h"

#include <QtTest>

// The page checks and the address building need no browser: the opener is passed in as a function,
// and addresses are compared as strings.
class TestCreditTopUp : public QObject {
    Q_OBJECT
private slots:
    // https is taken for a named host in either letter case; plain http only for this computer.
    // Other schemes, an address without a host and an empty one are refused.
    void openablePages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://pay.example/brevold/index.asp?id=a" << true;
        QTest::newRow("https in capitals") << "HTTPS://pay.example/" << true;
        QTest::newRow("the local stand-in") << "http://127.0.0.1:34480/brevold/index.asp" << true;
        QTest::newRow("localhost") << "http://localhost:34480/x" << true;
        QTest::newRow("plain http elsewhere") << "http://pay.example/brevold/index.asp" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a program's scheme") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openablePages()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        QCOMPARE(sms::isOpenablePage(address), openable);
        QList<QUrl> opened;
        // The lambda stands for the browser and records what it is handed. It reports success, so
        // a false result can come only from the address check.
        const bool result = sms::openPage([&](const QUrl &u) { opened << u; return true; }, address);
        QCOMPARE(result, openable);
        // A refused address must not reach the opener at all; a false result alone would not show
        // that.
        QCOMPARE(opened.size(), openable ? 1 : 0);
    }

    // One row starts from a path, which is joined to the service's base; the other is a whole
    // address and is taken as it stands.
    void creditAddress_data()
    {
        QTest::addColumn<QString>("creditPage");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("address");
        QTest::newRow("a path on the service, sender digits only")
            << "/brevold/index.asp" << "smsuser" << "010-1234 5678" << "a@b.kr"
            << "https://svc.example/brevold/index.asp?id=smsuser&phone=01012345678&email=a%40b.kr";
        // Values are encoded as UTF-8 bytes, so the blank becomes %20, & becomes %26 and + becomes
        // %2B. Left bare, the & would end the id early. An empty sender keeps its key with no
        // value.
        QTest::newRow("values outside the unreserved set")
            << "https://pay.example/brevold/index.asp" << "홍 길&동" << "" << "x+y@b.kr"
            << "https://pay.example/brevold/index.asp?id=%ED%99%8D%20%EA%B8%B8%26%EB%8F%99&phone=&email=x%2By%40b.kr";
    }
    void creditAddress()
    {
        QFETCH(QString, creditPage);
        QFETCH(QString, id);
        QFETCH(QString, sender);
        QFETCH(QString, email);
        QFETCH(QString, address);
        TempProgram p;
        // Used by the row that gives a path; the row with a host of its own must not pick it up.
        p.state.serviceBase = QStringLiteral("https://svc.example");
        SmsSettings settings;
        settings.creditPage = creditPage;
        sms::SmsSession session;
        session.accountId = id;
        session.senderNumber = sender;
        session.email = email;
        QCOMPARE(sms::creditPageAddress(p.state, settings, session), address);
    }

    void windowLines()
    {
        sms::SmsSession session;
        session.shortPrice = 17;
        session.longPrice = 45;
        QCOMPARE(sms::priceLine(session), QStringLiteral("건당발송비용 : 단문-17원  장문-45원"));
        TempProgram p;
        // The settings folder has to exist before the file can be opened for writing.
        QDir().mkpath(p.config());
        QFile ini(smssettings::filePath(p.state));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Written in the ANSI code page with CRLF, the form the loader reads; the Hangul must come
        // back intact in the two lines below.
        ini.write(codec::toAnsi(QStringLiteral("credit_account=우리은행 1002-000-000000 (02-111-2222)\r\n"
                                               "credit_holder=동문회\r\n")));
        // Closing flushes the text to disk before the loader opens the same file.
        ini.close();
        const SmsSettings settings = smssettings::load(p.state);
        QCOMPARE(sms::transferAccountLine(settings), QStringLiteral("입금계좌번호 : 우리은행 1002-000-000000 (02-111-2222)"));
        QCOMPARE(sms::transferHolderLine(settings), QStringLiteral("예    금    주 : 동문회"));
    }
};

QTEST_GUILESS_MAIN(TestCreditTopUp)
#include "tst_credit_topup.moc"
