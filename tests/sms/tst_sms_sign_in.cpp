// The messaging sign-in's rules without the service: the boxes to fill first, the greeting name of a social
// sign-in, the balance text and the sender number that a sign-in brings.
#include "sms/message_files.h"
#include "sms/sms_sign_in.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace smssignin;

// The tests call the sign-in helpers directly and compare what they return, with no window behind
// them. The greeting runs from a data table: readExchange parses a reply and greetingName picks
// the first name it can use. senderNumber also works on disk, and its steps build on the file that
// the step before left, so their order matters.
class TestSmsSignIn : public QObject {
    Q_OBJECT
private slots:
    void missing()
    {
        QCOMPARE(missingField(QString(), QStringLiteral("pw")), Missing::Id);
        // With both boxes empty the id is reported, so the user is asked for the id before the
        // password.
        QCOMPARE(missingField(QString(), QString()), Missing::Id);
        QCOMPARE(missingField(QStringLiteral("id"), QString()), Missing::Password);
        QCOMPARE(missingField(QStringLiteral("id"), QStringLiteral("pw")), Missing::None);
        QCOMPARE(missingText(Missing::Id), QStringLiteral("아이디를 입력하세요"));
        QCOMPARE(missingText(Missing::Password), QStringLiteral("비밀번호를 입력하세요"));
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("accountEmail");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << QStringLiteral(R"({"accessToken":"t","name":"홍길동","email":"a@b.kr"})")
                              << QStringLiteral("c@d.kr") << QStringLiteral("홍길동");
        QTest::newRow("e-mail of the exchange") << QStringLiteral(R"({"accessToken":"t","name":null,"email":"a@b.kr"})")
                                                << QStringLiteral("c@d.kr") << QStringLiteral("a@b.kr");
        QTest::newRow("e-mail of the account") << QStringLiteral(R"({"accessToken":"t"})") << QStringLiteral("c@d.kr")
                                               << QStringLiteral("c@d.kr");
        // With neither a name nor an e-mail left, the id passed as the last argument is the final
        // fallback.
        QTest::newRow("the id") << QStringLiteral(R"({"accessToken":"t"})") << QString() << QStringLiteral("demo");
    }
    void greeting()
    {
        QFETCH(QString, reply);
        QFETCH(QString, accountEmail);
        QFETCH(QString, expected);
        const Exchange e = readExchange(reply);
        QCOMPARE(e.accessToken, QStringLiteral("t"));
        QCOMPARE(greetingName(e, accountEmail, QStringLiteral("demo")), expected);
    }

    void balance()
    {
        QCOMPARE(balanceText(1234567), QStringLiteral("1,234,567"));
        // Zero shows as a digit, not as an empty label.
        QCOMPARE(balanceText(0), QStringLiteral("0"));
    }

    void senderNumber()
    {
        TempProgram p;
        // The first sign-in makes the file with the mobile number's digits.
        QCOMPARE(senderNumberAfterSignIn(p.home(), QStringLiteral("010-1111-2222")), QStringLiteral("01011112222"));
        QCOMPARE(p.optionLines(QStringLiteral("sendno.brv")), QStringList({QStringLiteral("01011112222")}));
        // The file wins over another account's number; an empty line gives the digits.
        QCOMPARE(senderNumberAfterSignIn(p.home(), QStringLiteral("010-3333-4444")), QStringLiteral("01011112222"));
        // The file stays but holds no number, so it no longer wins and 010-3333-4444 is taken as
        // 01033334444.
        smsfiles::writeSenderNumber(p.home(), QString());
        QCOMPARE(senderNumberAfterSignIn(p.home(), QStringLiteral("010-3333-4444")), QStringLiteral("01033334444"));
    }
};

QTEST_GUILESS_MAIN(TestSmsSignIn)
#include "tst_sms_sign_in.moc"
