// The provider choice and the Aligo link: the provider file, the restored choice, the balance line, the key box's
// rules and the link run against the stand-in service.
#include "common/app_state.h"
#include "platform/codec.h"
#include "shell/account_login.h"
#include "sms/messaging_client.h"
#include "sms/provider_choice.h"
#include "sms/sms_settings.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The same constants install the routes and count the requests, so a count cannot silently look at
// another path.
const QString kSave = QStringLiteral("/api/admin/sms/provider-save");
const QString kRemain = QStringLiteral("/api/admin/sms/aligo-remain");

standin::Response json(int status, const QJsonObject &o)
{
    return standin::Response::json(status, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The two Aligo endpoints for one account with password "pw": the save answers as given, the balance query
// reports the link it holds.
struct AligoEndpoints {
    // The defaults describe a link that succeeds. The balance here, 12345, differs from the 54321
    // of the balance query, so a test can tell which answer ended up in the session.
    QJsonObject saveAnswer{{QStringLiteral("ok"), true}, {QStringLiteral("remainingBalance"), 12345}};
    int saveStatus = 200;
    QJsonObject remainAnswer{{QStringLiteral("ok"), true},          {QStringLiteral("aligoUserId"), QStringLiteral("myid")},
                             {QStringLiteral("provider"), QStringLiteral("aligo")},
                             {QStringLiteral("aligoKeyMask"), QStringLiteral("abcd********************")},
                             {QStringLiteral("aligoPoint"), 54321}, {QStringLiteral("smsCnt"), 2859},
                             {QStringLiteral("lmsCnt"), 1108},       {QStringLiteral("mmsCnt"), 417}};
    int remainStatus = 200;
    // Save requests are recorded in order of arrival, whatever answer is given. A body that is not
    // valid JSON becomes an object without keys.
    QList<QJsonObject> saveBodies;

    // The handlers hold a pointer to this object and read its fields when a request arrives. A
    // test may therefore change an answer after installing, but the object must stay in place for
    // as long as requests can come in.
    void install(standin::Service &s)
    {
        s.route("POST", kSave, [this](const standin::Request &r) {
            saveBodies << QJsonDocument::fromJson(r.body).object();
            return json(saveStatus, saveAnswer);
        });
        s.route("POST", kRemain, [this](const standin::Request &) { return json(remainStatus, remainAnswer); });
    }
};

// The balance has seven digits so that both thousands separators appear in balanceLines. The link
// is left empty; tests that need one fill it in.
sms::SmsSession signedIn()
{
    sms::SmsSession s;
    s.accountId = QStringLiteral("smsuser");
    s.password = QStringLiteral("pw");
    s.signedIn = true;
    s.balance = 1234567;
    return s;
}

// The search compares raw bytes, so the file's text encoding does not matter for a plain ASCII
// key. The result lists the paths of the files, so a failed comparison shows where the text was
// found.
QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList hits;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            hits << f.fileName();
    }
    return hits;
}

} // namespace

class TestProviderChoice : public QObject {
    Q_OBJECT
private slots:
    // The flag true stands for "aligo" and false for "dastrel". The raw bytes are checked along
    // with the value read back, because the file's format is one line with a CRLF, which reading
    // strips.
    void providerFileRoundTrip()
    {
        TempProgram p;
        QCOMPARE(sms::readProviderFile(p.home()), QString());   // no file: no value
        QVERIFY(sms::writeProviderFile(p.home(), true));
        QCOMPARE(p.readFile(QStringLiteral("옵션/smsprov.brv")), QByteArray("aligo\r\n"));
        QCOMPARE(sms::readProviderFile(p.home()), QStringLiteral("aligo"));
        QVERIFY(sms::writeProviderFile(p.home(), false));
        // The longer word replaces the shorter one and nothing of the first write remains:
        // appending would have left both lines in the file.
        QCOMPARE(p.readFile(QStringLiteral("옵션/smsprov.brv")), QByteArray("dastrel\r\n"));   // written whole
        QCOMPARE(sms::readProviderFile(p.home()), QStringLiteral("dastrel"));
    }

    // Reading takes the first line, trims it and puts it in lower case, so callers can compare the
    // value directly.
    void providerFileReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        QTest::newRow("capitals between blanks") << QByteArray("  ALIGO  \r\n") << QStringLiteral("aligo");
        QTest::newRow("only the first line") << QByteArray("dastrel\r\naligo\r\n") << QStringLiteral("dastrel");
        // An empty first line means no value; the reader does not go on to look for one in the
        // second line.
        QTest::newRow("empty first line") << QByteArray("\r\naligo\r\n") << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
    }
    void providerFileReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/smsprov.brv"), bytes);
        QCOMPARE(sms::readProviderFile(p.home()), value);
    }

    // A value in the file decides, and the service's report counts only when the file has none.
    // Either way the choice is restored only if an Aligo user id is linked.
    void restoredChoice_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("aligo");
        QTest::newRow("no file, service says aligo, linked") << "" << "aligo" << true << true;
        QTest::newRow("no file, service says Aligo in capitals") << "" << "ALIGO" << true << true;
        // Both the file and the service say aligo, yet without a linked id the result is false,
        // since there would be no account to send through.
        QTest::newRow("file aligo, no link") << "aligo" << "aligo" << false << false;
        // The service reports aligo and a link exists, but the file's "dastrel" is the user's own
        // stored choice and takes precedence.
        QTest::newRow("file wins over the service") << "dastrel" << "aligo" << true << false;
        QTest::newRow("file aligo, linked") << "aligo" << "" << true << true;
        QTest::newRow("nothing anywhere") << "" << "" << true << false;
    }
    void restoredChoice()
    {
        QFETCH(QString, file);
        QFETCH(QString, reported);
        QFETCH(bool, linked);
        QFETCH(bool, aligo);
        sms::ProviderLink link;
        link.provider = reported;
        // An empty aligoUserId is what "not linked" means here; no other field of the link is set.
        link.aligoUserId = linked ? QStringLiteral("myid") : QString();
        QCOMPARE(sms::restoresAligo(file, link), aligo);
    }

    // setChoice changes two fields that must stay in step. Switching off is not symmetrical: the
    // session's choice becomes empty while the link's provider is written out as "dastrel", and
    // sendingProvider then returns an empty string.
    void choiceInSession()
    {
        sms::SmsSession s = signedIn();
        s.link.aligoUserId = QStringLiteral("myid");
        sms::setChoice(s, true);
        QCOMPARE(s.providerChoice, QStringLiteral("aligo"));
        QCOMPARE(s.link.provider, QStringLiteral("aligo"));
        QCOMPARE(s.sendingProvider(), QStringLiteral("aligo"));
        sms::setChoice(s, false);
        QCOMPARE(s.providerChoice, QString());
        QCOMPARE(s.link.provider, QStringLiteral("dastrel"));
        QCOMPARE(s.sendingProvider(), QString());
    }

    // One session carries both balances and the flag picks which is shown. The numbers all differ,
    // so a value taken from the wrong field would be noticed.
    void balanceLines()
    {
        sms::SmsSession s = signedIn();
        s.link.aligoPoint = 8765432;
        s.link.aligoSmsCount = 461338;
        s.link.aligoLmsCount = 1234;
        const sms::BalanceLine own = sms::balanceLine(s, false);
        QCOMPARE(own.caption, QStringLiteral("현재잔액 :               원"));
        QCOMPARE(own.amount, QStringLiteral("1,234,567"));
        QCOMPARE(own.amountTip, QString());
        // The own balance has no counts and no tips; the Aligo line below has all of them.
        QVERIFY(!own.countsShown);
        QCOMPARE(own.topUpTip, QString());
        const sms::BalanceLine al = sms::balanceLine(s, true);
        QCOMPARE(al.caption, QStringLiteral("알리고잔액 :              원"));
        QCOMPARE(al.amount, QStringLiteral("8,765,432"));
        QCOMPARE(al.amountTip, QStringLiteral("단문 건수 × 단문 단가로 계산한 금액입니다"));
        QVERIFY(al.countsShown);
        QCOMPARE(al.counts, QStringLiteral("(단문 461,338건 / 장문 1,234건)"));
        QCOMPARE(al.topUpTip, QStringLiteral("알리고 사이트에서 충전합니다"));
        // A balance of zero is a real amount and is shown as "0", not as an empty field.
        s.balance = 0;
        QCOMPARE(sms::balanceLine(s, false).amount, QStringLiteral("0"));
    }

    // The warning needs both an error text in the link and the flag. With either one missing the
    // result is empty, and the error is otherwise quoted between the two fixed sentences.
    void balanceWarning()
    {
        sms::ProviderLink link;
        QCOMPARE(sms::aligoBalanceWarning(link, true), QString());
        link.aligoError = QStringLiteral("인증 오류");
        QCOMPARE(sms::aligoBalanceWarning(link, false), QString());
        QCOMPARE(sms::aligoBalanceWarning(link, true),
                 QStringLiteral("알리고 발송 가능 건수를 불러오지 못했습니다.\n\n인증 오류\n\n"
                                "알리고 사이트의 API 키와 발송서버 IP 등록을 확인해 주세요."));
    }

    // The typed text is trimmed, then tested in a fixed order: empty, equal to the mask,
    // containing an asterisk, and otherwise a new key. In each row exactly one of result and
    // warning is filled.
    void maskRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warning");
        const QString mask = QStringLiteral("abcd********************");
        const QString paste = QStringLiteral("알리고에서 복사한 API Key 를 붙여 넣어 주세요.");
        const QString masked = QStringLiteral("가려진 키(****)는 쓸 수 없습니다.\n"
                                              "알리고 [기존 API Key] 의 [복사] 버튼으로 복사해서 붙여 넣어 주세요.");
        QTest::newRow("empty") << "" << mask << "" << paste;
        // With no link the mask is empty too, so trimmed blanks would equal it. The test for empty
        // input must come first, or this row would return "=KEEP" with no key to keep.
        QTest::newRow("blanks only") << "   " << "" << "" << paste;
        // The mask itself contains asterisks, so it has to be compared before the asterisk test;
        // the other way round, an unchanged box would be refused.
        QTest::newRow("mask unchanged keeps the key") << mask << mask << "=KEEP" << "";
        QTest::newRow("mask with blanks around") << (" " + mask + " ") << mask << "=KEEP" << "";
        QTest::newRow("asterisk anywhere") << "abcd*efgh" << mask << "" << masked;
        // The same text that kept the key two rows up is refused here, because without a link
        // there is no stored key it could stand for.
        QTest::newRow("another mask without a link") << mask << "" << "" << masked;
        QTest::newRow("a new key, trimmed") << "  k3y9XYZ  " << mask << "k3y9XYZ" << "";
        QTest::newRow("a key without a link") << "k3y9XYZ" << "" << "k3y9XYZ" << "";
    }
    void maskRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mask);
        QFETCH(QString, result);
        QFETCH(QString, warning);
        const sms::KeyCheck c = sms::checkKey(typed, mask);
        QCOMPARE(c.result, result);
        QCOMPARE(c.warning, warning);
    }

    void maskForTheLinkedIdOnly()
    {
        sms::ProviderLink link;
        link.aligoUserId = QStringLiteral("MyId");
        link.aligoKeyMask = QStringLiteral("abcd********************");
        QCOMPARE(sms::maskFor(QStringLiteral("MyId"), link), link.aligoKeyMask);
        // The mask belongs to the linked id, compared exactly. Another id, even one differing only
        // in case, gets an empty mask, so checkKey cannot answer "=KEEP" for it and a new key has
        // to be entered.
        QCOMPARE(sms::maskFor(QStringLiteral("myid"), link), QString());   // case counts
        QCOMPARE(sms::keyDialogCaption(QStringLiteral("MyId"), link.aligoKeyMask),
                 QStringLiteral("알리고 API Key - 연동되어 있습니다 (MyId)  바꾸시려면 새 키를 붙여 넣으세요"));
        // An empty mask selects the short caption, so the dialog claims an existing link only when
        // there is a mask to show.
        QCOMPARE(sms::keyDialogCaption(QStringLiteral("myid"), QString()), QStringLiteral("알리고 API Key - myid"));
    }

    // The three addresses are made up for the test, so the prompt can match only if it takes them
    // from the program state and the settings. No service is started, as building the text needs
    // none.
    void userIdPromptNamesTheAddresses()
    {
        TempProgram p;
        p.state.serviceBase = QStringLiteral("https://svc.example");
        SmsSettings settings;
        settings.aligoHome = QStringLiteral("https://aligo.example");
        settings.sendingServer = QStringLiteral("203.0.113.7");
        QCOMPARE(sms::userIdPrompt(p.state, settings),
                 QStringLiteral("알리고(https://aligo.example)에 가입한 아이디를 입력하세요.\n\n"
                                "※ 알리고 사이트 [문자API > 신청/인증] 에서\n"
                                "   API Key 를 발급받고, 발송 서버 IP 에\n"
                                "   203.0.113.7 을 등록해 주세요.\n\n"
                                "자세한 방법 : https://svc.example/sms-service/aligo-guide"));
    }

    // A new key is saved, then the counts are read; the key reaches the service and nothing on disk. A kept key
    // is not saved again.
    void linkWithNewKey()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        AligoEndpoints aligo;
        aligo.install(s);
        sms::SmsSession session = signedIn();
        const QString key = QStringLiteral("SECRETkey0123456789");
        // A new key takes two requests: the save, and after it the balance query that fills the
        // link and supplies the numbers for the message.
        const sms::LinkOutcome out = sms::linkAligo(p.state, session, QStringLiteral("myid"), key, QStringLiteral("pw"));
        QVERIFY(out.ok);
        QCOMPARE(s.count(kSave), 1);
        QCOMPARE(s.count(kRemain), 1);
        QCOMPARE(aligo.saveBodies.size(), 1);
        // Counting the fields catches anything extra sent along with the key, which checks of
        // single values would miss.
        QCOMPARE(aligo.saveBodies[0].keys().size(), 5);
        QCOMPARE(aligo.saveBodies[0].value(QStringLiteral("aligoKey")).toString(), key);
        QCOMPARE(aligo.saveBodies[0].value(QStringLiteral("provider")).toString(), QStringLiteral("aligo"));
        QCOMPARE(session.link.aligoUserId, QStringLiteral("myid"));
        QCOMPARE(session.link.aligoPoint, 54321);   // the balance query ran after the save
        QCOMPARE(out.message, QStringLiteral("알리고 연동을 저장했습니다.\n알리고 잔액 : 54,321원 (단문 2,859건 / 장문 1,108건)"));
        // Both the program folder and the configuration folder are searched, so a key written to a
        // settings or log file in either would be found.
        QCOMPARE(filesHolding(p.home(), key.toUtf8()), QStringList());
        QCOMPARE(filesHolding(p.config(), key.toUtf8()), QStringList());

        // Linking again with the key kept only re-reads the balance.
        const sms::LinkOutcome kept =
            sms::linkAligo(p.state, session, QStringLiteral("myid"), QStringLiteral("=KEEP"), QStringLiteral("pw"));
        QVERIFY(kept.ok);
        // The save count stays at 1 and only the balance count rises to 2, so "=KEEP" is never
        // sent to the service as if it were a key.
        QCOMPARE(s.count(kSave), 1);
        QCOMPARE(s.count(kRemain), 2);
        QCOMPARE(kept.message, out.message);
    }

    void failedLinks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("saveStatus");
        QTest::addColumn<QString>("saveMessage");
        QTest::addColumn<int>("remainStatus");
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<QString>("message");
        // The doubled backslash puts a backslash and the letter n into the service's text, two
        // characters. The expected message has one real line break in their place.
        QTest::newRow("service's message, its line breaks restored")
            << "newkey1" << 400 << "키가 맞지 않습니다.\\n다시 확인해 주세요." << 200 << false
            << "키가 맞지 않습니다.\n다시 확인해 주세요.";
        QTest::newRow("refused without a message") << "newkey1" << 400 << "" << 200 << false
                                                  << "알리고 연동을 저장하지 못했습니다.";
        QTest::newRow("no answer") << "newkey1" << 200 << "" << 200 << true
                                   << "서버 응답이 없습니다. 인터넷 연결을 확인해 주세요.";
        // "=KEEP" skips the save, so the save values of this row play no part. The balance query
        // fails with 500, and the message then quotes the error text already held in the session's
        // link.
        QTest::newRow("kept key, balance not read") << "=KEEP" << 200 << "" << 500 << false
                                                    << "알리고 잔액을 불러오지 못했습니다.\n\n예전 오류";
    }
    void failedLinks()
    {
        QFETCH(QString, key);
        QFETCH(int, saveStatus);
        QFETCH(QString, saveMessage);
        QFETCH(int, remainStatus);
        QFETCH(bool, serviceDown);
        QFETCH(QString, message);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        AligoEndpoints aligo;
        aligo.saveStatus = saveStatus;
        aligo.saveAnswer = {{QStringLiteral("ok"), false}};
        // Without a text the field is left out altogether, so that row tests an answer with no
        // "message" rather than an empty one.
        if (!saveMessage.isEmpty())
            aligo.saveAnswer.insert(QStringLiteral("message"), saveMessage);
        aligo.remainStatus = remainStatus;
        aligo.install(s);
        // The service is closed only after startFor has set up the state, so the program still has
        // an address to call but gets no answer.
        if (serviceDown)
            s.close();
        sms::SmsSession session = signedIn();
        // An old error is put into the session beforehand so that the kept-key row can show where
        // its message comes from; the rows with a new key must not mention it.
        session.link.aligoError = QStringLiteral("예전 오류");
        const sms::ProviderLink before = session.link;
        const sms::LinkOutcome out = sms::linkAligo(p.state, session, QStringLiteral("myid"), key, QStringLiteral("pw"));
        QVERIFY(!out.ok);
        QCOMPARE(out.message, message);
        // The session starts without a linked id, so this fails if "myid" is stored before the
        // link has succeeded.
        QCOMPARE(session.link.aligoUserId, before.aligoUserId);   // nothing changed locally
        // With a new key a failed save ends the run, so no balance query follows. With the kept
        // key the balance query is the only request and is counted once.
        QCOMPARE(s.count(kRemain), key == QLatin1String("=KEEP") ? 1 : 0);
    }

    // The key and the password never travel over a plain connection to another computer.
    void plainServiceGetsNoKey()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        AligoEndpoints aligo;
        aligo.install(s);
        // This must follow startFor, which sets up the state first. The port is the real one but
        // the host is no longer the local computer, and plain http to such a host is what has to
        // be refused.
        p.state.serviceBase = QStringLiteral("http://example.invalid:%1").arg(s.port());
        sms::SmsSession session = signedIn();
        const sms::LinkOutcome out =
            sms::linkAligo(p.state, session, QStringLiteral("myid"), QStringLiteral("newkey1"), QStringLiteral("pw"));
        QVERIFY(!out.ok);
        // The text matters as much as the count below: a failed connection would also leave zero
        // requests, but it would give a different message from this refusal.
        QCOMPARE(out.message, login::insecureServiceText());
        QCOMPARE(s.requests().size(), 0);
    }
};

// These tests handle only texts, files and requests, so an application object without a GUI is
// enough and no display is needed.
QTEST_GUILESS_MAIN(TestProviderChoice)
#include "tst_provider_choice.moc"
