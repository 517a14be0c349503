// The stand-in's messaging service as the results window and a person trying the program meet it: what a send
// records and charges, the carriers' results by the number rule, reservations held unsent, cancel with refund and
// deletion of finished records, and the record log that never holds a password or an Aligo key.
#include "sms/messaging_client.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace sms;

namespace {

// Runs the client calls against a service held by the fixture, then checks both the reply and the
// service's own data. message builds one JSON message, send and cancel sign in as the demo
// account, and sent reaches the stored records in the order they were sent. A record's key is
// known only after a send, so the cancel test reads the keys from the records first. Balances
// count from the demo account's 50000 at 19 a message.
QString message(const QString &phone, const QString &sendTime = QString(), int type = 0)
{
    return JsonMsg(phone, QStringLiteral("안녕하세요"), QStringLiteral("홍길동"), QString(), type, QString(), sendTime);
}

struct Fixture {
    TempProgram p;
    standin::Service service;
    Fixture() { QVERIFY(service.startFor(p.state)); }
    CountReply send(const QStringList &messages, int price = 19)
    {
        return SmsSend(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), QStringLiteral("01012345678"), price,
                       JsonMessages(messages), QString());
    }
    // The keys travel as quoted strings in a JSON array: 5 and 6 become ["5","6"], and an empty
    // list becomes []. The 19 is the same price that send uses by default.
    CountReply cancel(int kubun, const QList<qint64> &keys)
    {
        QStringList ids;
        for (qint64 k : keys)
            ids << QLatin1Char('"') + QString::number(k) + QLatin1Char('"');
        return SmsCancel(p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), kubun, 19,
                         QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    // This is a reference into the service's list and the index must exist. A later send can move
    // the elements, so copy what has to outlast it, as cancelAndDelete does with the keys.
    standin::SentMessage &sent(int i) { return service.data().sentMessages[i]; }
};

} // namespace

class TestStandinSms : public QObject {
    Q_OBJECT
private slots:
    void sendRecordsAndCharges()
    {
        Fixture f;
        // One recipient for each outcome: the numbers ending in 2222, 2227 and 2299 get three
        // different result codes, and the fourth message is a reservation far enough ahead to stay
        // unsent.
        const CountReply r = f.send({message(QStringLiteral("01011112222")), message(QStringLiteral("01011112227")),
                                     message(QStringLiteral("01011112299")),
                                     message(QStringLiteral("01033334444"), QStringLiteral("2099-01-02 08:00:00"))});
        QVERIFY(r.ok);
        QCOMPARE(r.sentCount, 4);
        // The reservation is charged when it is accepted, not when it goes out: 50000 - 76 leaves
        // 49924.
        QCOMPARE(r.remainingBalance, 50000 - 4 * 19);
        QCOMPARE(f.service.data().sentMessages.size(), 4);
        QCOMPARE(f.sent(0).resultCode, QStringLiteral("4100"));
        QCOMPARE(f.sent(1).resultCode, QStringLiteral("4401"));
        QCOMPARE(f.sent(2).resultCode, QStringLiteral("4414"));
        QVERIFY(f.sent(3).resultCode.isEmpty());   // a reservation is not sent yet
        QCOMPARE(f.sent(3).sendTime, QStringLiteral("2099-01-02 08:00:00"));
        // A reservation's request time is the reserved time too, not the moment of the call.
        QCOMPARE(f.sent(3).requestTime, QStringLiteral("2099-01-02 08:00:00"));
        QCOMPARE(f.sent(1).key, f.sent(0).key + 1);
        QCOMPARE(f.sent(0).price, 19);
        QCOMPARE(f.sent(0).sendPhone, QStringLiteral("01012345678"));
        // Joining the entries lets one search cover the whole log, which the check for the absent
        // password depends on.
        const QString log = f.service.recorded().join(QLatin1Char('\n'));
        QVERIFY(log.contains(QStringLiteral("-> 01011112222 [0] 홍길동: 안녕하세요")));
        QVERIFY(log.contains(QStringLiteral("홍길동 예약 2099-01-02 08:00:00")));
        QVERIFY(!log.contains(QStringLiteral("demo1234")));
    }

    // What the service refuses changes nothing: no record, no charge.
    void refusals_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("reason");
        // 46 syllables of two bytes make 92 bytes, just over the 90 that a message of type 0 may
        // have.
        QTest::newRow("short over 90 bytes")
            << "[" + JsonMsg(QStringLiteral("01011112222"), QString(46, u'가'), QString(), QString(), 0, QString(),
                             QString())
                   + "]"
            << "demo" << "메시지가 너무 깁니다: 01011112222";
        QTest::newRow("bad number") << "[" + message(QStringLiteral("0101111")) + "]" << "demo"
                                    << "받는 번호가 맞지 않습니다: 0101111";
        QTest::newRow("bad reservation") << "[" + message(QStringLiteral("01011112222"), QStringLiteral("내일")) + "]"
                                         << "demo" << "예약시간이 맞지 않습니다: 내일";
        // Two messages cost 38, more than this account holds. The batch is refused whole, so not
        // even the first message is recorded.
        QTest::newRow("balance too small") << "[" + message(QStringLiteral("01011112222")) + "," +
                                                  message(QStringLiteral("01011113333")) + "]"
                                           << "little" << "잔액이 부족합니다. 충전 후 이용해 주세요.";
        QTest::newRow("no message") << "[]" << "demo" << "잘못된 요청입니다.";
    }
    void refusals()
    {
        QFETCH(QString, messages);
        QFETCH(QString, account);
        Fixture f;
        // This copy supplies the account's own password and sender number, so the messages or the
        // balance are the cause of the refusal. It also keeps the balance to compare with
        // afterwards.
        const standin::SmsAccount before = f.service.data().smsAccounts.value(account);
        const CountReply r = SmsSend(f.p.state, account, before.password, before.senderNumbers.value(0), 19, messages,
                                     QString());
        QVERIFY(!r.ok);
        QTEST(r.failure, "reason");
        QVERIFY(f.service.data().sentMessages.isEmpty());
        QCOMPARE(f.service.data().smsAccounts.value(account).balance, before.balance);
    }

    // Kinds 1 and 3 cancel reservations (refunded); kinds 0 and 2 delete finished records of their kind.
    void cancelAndDelete()
    {
        Fixture f;
        QVERIFY(f.send({message(QStringLiteral("01011112222")),
                        message(QStringLiteral("01011113333"), QStringLiteral("2099-01-02 08:00:00"))})
                    .ok);
        const qint64 sent = f.sent(0).key;
        const qint64 reserved = f.sent(1).key;

        const CountReply notPending = f.cancel(1, {sent});
        // A key that does not qualify is no failure: the call succeeds and reports a count of 0.
        QVERIFY(notPending.ok);
        QCOMPARE(notPending.sentCount, 0);   // a sent message cannot be cancelled

        const CountReply cancelled = f.cancel(1, {reserved});
        QCOMPARE(cancelled.sentCount, 1);
        // Both messages cost 38 and the cancelled one gives 19 back, so 49981 remains.
        QCOMPARE(cancelled.remainingBalance, 50000 - 19);
        QVERIFY(f.sent(1).cancelled);
        QCOMPARE(f.cancel(1, {reserved}).sentCount, 0);   // not twice

        QCOMPARE(f.cancel(2, {sent}).sentCount, 0);   // a short message is not of the long kinds
        // The cancelled reservation now counts as finished, so kind 0 deletes it together with the
        // sent message.
        const CountReply deleted = f.cancel(0, {sent, reserved});
        QCOMPARE(deleted.sentCount, 2);
        QVERIFY(f.sent(0).deleted);
        QVERIFY(f.sent(1).deleted);
        // Deleting refunds nothing: the balance is still what the cancel left.
        QCOMPARE(f.service.data().smsAccounts.value(QStringLiteral("demo")).balance, 50000 - 19);

        // The password is checked even when the key list is empty.
        QCOMPARE(SmsCancel(f.p.state, QStringLiteral("demo"), QStringLiteral("wrong"), 0, 19, QStringLiteral("[]")).failure,
                 QStringLiteral("아이디 또는 비밀번호가 맞지 않습니다."));
    }

    // The demo account of a person trying the program can send at once.
    void demoAccount()
    {
        Fixture f;
        ProviderLink link;
        const LoginReply login = SmsLogin(f.p.state, QStringLiteral("demo"), QStringLiteral("demo1234"), link);
        QVERIFY(login.ok);
        // remove edits the string in place, so it works on a copy of the number; TelnoOk gets the
        // digits without hyphens.
        QVERIFY(TelnoOk(f.p.state, QStringLiteral("demo"), QString(login.mphone).remove(QLatin1Char('-'))).ok);
        QVERIFY(f.send({message(QStringLiteral("01011112222"))}).ok);
    }
};

QTEST_GUILESS_MAIN(TestStandinSms)
#include "tst_standin_sms.moc"
