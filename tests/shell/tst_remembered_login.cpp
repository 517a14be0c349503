// The remembered sign-in file with a keyring, without one, and in its older form.
#include "platform/codec.h"
#include "shell/remembered_login.h"
#include "common/char_shift.h"
#include "support/fake_secret_store.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

namespace {
QStringList fileLines(const AppState &s)
{
    QFile f(remembered::filePath(s));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = codec::fromAnsi(f.readAll());
    // Drops one line end only, so that an empty last line stays visible: "\r\n\r\n0\r\n\r\n" gives
    // "", "", "0", "" and not three lines. Without the chop, split would add an empty item after
    // the final line end.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}
void writeLines(const AppState &s, const QStringList &lines)
{
    // In a fresh program folder nothing may have created the options folder yet, and QFile::open
    // does not create missing folders.
    QDir().mkpath(QFileInfo(remembered::filePath(s)).absolutePath());
    QFile f(remembered::filePath(s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(codec::joinLines(lines));
}
} // namespace

class TestRememberedLogin : public QObject {
    Q_OBJECT
private slots:
    void shiftRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("demo1234XYZ");
        QTest::newRow("hangul") << QStringLiteral("동문회원");
        QTest::newRow("comma and quote") << QStringLiteral("a,b\"c");
    }
    void shiftRoundTrip()
    {
        QFETCH(QString, text);
        // Despite its name Hash can be undone: Recover gives the text back. That is why a password
        // in this form is moved out of the file, and why the id can be kept in it.
        const QString hashed = Hash(text);
        // An empty text has no characters to shift, so only the round trip is asked of it.
        if (!text.isEmpty())
            QVERIFY(hashed != text);
        QCOMPARE(Recover(hashed), text);
    }

    void firstStartCreatesFile()
    {
        TempProgram p;
        FakeSecretStore keyring;
        // Reading is what creates the file: with none there, read returns the defaults, with the
        // tick set, and writes them out.
        const RememberedLogin r = remembered::read(p.state, keyring);
        QCOMPARE(r.id, QString());
        QCOMPARE(r.password, QString());
        QVERIFY(r.remember);
        QCOMPARE(fileLines(p.state), (QStringList{"", "", "1"}));
        QVERIFY(remembered::filePath(p.state).contains(QStringLiteral("/옵션/vadiv")));
    }

    void rememberKeepsPasswordOnlyInKeyring()
    {
        TempProgram p;
        FakeSecretStore keyring;
        // The comma and the quotes would upset a file that treats them as separators; the last
        // argument is the provider, empty for a password sign-in.
        QCOMPARE(remembered::write(p.state, keyring, QStringLiteral("홍,\"길동"), QStringLiteral("pa ss\"1"), true, {}),
                 remembered::WriteResult::Written);
        const QStringList lines = fileLines(p.state);
        // write leaves four lines even without a provider, the fourth being empty.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1], QString());   // no password in the file, in any form
        QCOMPARE(lines[2], QStringLiteral("1"));
        QCOMPARE(keyring.secrets.size(), 1);

        const RememberedLogin r = remembered::read(p.state, keyring);
        QCOMPARE(r.id, QStringLiteral("홍,\"길동"));
        QCOMPARE(r.password, QStringLiteral("pa ss\"1"));
        QVERIFY(r.remember);
        QVERIFY(!r.keyringMissing);
    }

    void untickedForgetsIdAndPassword()
    {
        TempProgram p;
        FakeSecretStore keyring;
        // Stores the password first, so that the unticked write has an entry to remove from the
        // keyring.
        remembered::write(p.state, keyring, QStringLiteral("demo"), QStringLiteral("demo1234"), true, {});
        remembered::write(p.state, keyring, QStringLiteral("demo"), QStringLiteral("demo1234"), false, {});
        // The id passed along with the cleared tick is not kept either; only the "0" remains of
        // the sign-in.
        QCOMPARE(fileLines(p.state), (QStringList{"", "", "0", ""}));
        QVERIFY(keyring.secrets.isEmpty());
        const RememberedLogin r = remembered::read(p.state, keyring);
        QCOMPARE(r.id, QString());
        QVERIFY(!r.remember);
    }

    void withoutKeyringOnlyTheIdIsRemembered()
    {
        TempProgram p;
        NoSecretStore none;
        // The result differs from Written so that the caller can tell that the password was not
        // kept.
        QCOMPARE(remembered::write(p.state, none, QStringLiteral("demo"), QStringLiteral("demo1234"), true, {}),
                 remembered::WriteResult::WrittenWithoutPassword);
        const QStringList lines = fileLines(p.state);
        QCOMPARE(Recover(lines[0]), QStringLiteral("demo"));
        QCOMPARE(lines[1], QString());
        const RememberedLogin r = remembered::read(p.state, none);
        QCOMPARE(r.id, QStringLiteral("demo"));
        QCOMPARE(r.password, QString());
        // Set on reading too, so a later start can tell a missing keyring from a password that was
        // never stored.
        QVERIFY(r.keyringMissing);
    }

    void keyringNoticeOncePerId()
    {
        TempProgram p;
        const QString ids[] = {QStringLiteral("demo"), QStringLiteral("동문,회원")};
        // Asking does not count as telling: both ids stay due until keyringNoticeGiven is called
        // for them.
        for (const QString &id : ids)
            QVERIFY(remembered::keyringNoticeDue(p.state, id));
        QVERIFY(remembered::keyringNoticeGiven(p.state, ids[0]));
        QVERIFY(remembered::keyringNoticeGiven(p.state, ids[0]));   // told twice, kept once
        QVERIFY(!remembered::keyringNoticeDue(p.state, ids[0]));
        QVERIFY(remembered::keyringNoticeDue(p.state, ids[1]));     // another id is still told
        QVERIFY(remembered::keyringNoticeGiven(p.state, ids[1]));
        QVERIFY(!remembered::keyringNoticeDue(p.state, ids[1]));
        // One id to a line, in the order they were told and not shifted; the comma in the second
        // id is part of it. The repeated call for the first id added no line.
        QCOMPARE(codec::fromAnsi(p.readFile(QStringLiteral("../config/keyring_notice.txt"))),
                 ids[0] + QStringLiteral("\r\n") + ids[1] + QStringLiteral("\r\n"));
    }

    void olderShiftedPasswordIsMigrated_data()
    {
        QTest::addColumn<bool>("keyringRuns");
        QTest::newRow("keyring") << true;
        QTest::newRow("no keyring") << false;
    }
    void olderShiftedPasswordIsMigrated()
    {
        QFETCH(bool, keyringRuns);
        TempProgram p;
        FakeSecretStore fake;
        NoSecretStore none;
        // The cast gives both branches the common base type that the conditional needs; the result
        // is a reference, so the checks on fake below see what read stored.
        SecretStore &store = keyringRuns ? static_cast<SecretStore &>(fake) : none;
        writeLines(p.state, {Hash(QStringLiteral("demo")), Hash(QStringLiteral("demo1234")),
                             QStringLiteral(" 1 "), QStringLiteral("kakao")});
        // The move happens inside read: it returns the old password, hands it to the keyring if
        // there is one, and rewrites the file.
        const RememberedLogin r = remembered::read(p.state, store);
        QCOMPARE(r.id, QStringLiteral("demo"));
        QCOMPARE(r.password, QStringLiteral("demo1234"));   // this start still gets it
        QCOMPARE(r.provider, QStringLiteral("kakao"));
        QCOMPARE(r.keyringMissing, !keyringRuns);
        const QStringList lines = fileLines(p.state);
        // Emptied in both rows: without a keyring the password is given to this start and then is
        // gone, rather than staying in the file.
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[3], QStringLiteral("kakao"));   // the provider line survives the rewrite
        if (keyringRuns)
            QCOMPARE(fake.secrets.value(remembered::keyringKey(p.state, QStringLiteral("demo"))),
                     QStringLiteral("demo1234"));
    }

    void threeLineFileHasNoProvider()
    {
        TempProgram p;
        FakeSecretStore keyring;
        // No fourth line at all, unlike the empty one that write leaves; read must take both as no
        // provider.
        writeLines(p.state, {Hash(QStringLiteral("abc")), QString(), QStringLiteral("1")});
        const RememberedLogin r = remembered::read(p.state, keyring);
        QCOMPARE(r.id, QStringLiteral("abc"));
        QCOMPARE(r.provider, QString());
    }

    // The messaging window's "아이디 저장" unticked forgets the sign-in of both windows: three lines "", "", "0",
    // and no password left in the keyring; a social sign-in's provider goes too.
    void forgettingLeavesNothing_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("olderFile");
        QTest::newRow("password sign-in") << QString() << false;
        QTest::newRow("social sign-in") << QStringLiteral("naver") << false;
        QTest::newRow("older file with the password in it") << QString() << true;
    }
    void forgettingLeavesNothing()
    {
        QFETCH(QString, provider);
        QFETCH(bool, olderFile);
        TempProgram p;
        FakeSecretStore keyring;
        // Two starting points: the planted file has the password on its second line and the
        // keyring empty, while write puts it in the keyring and leaves that line blank.
        if (olderFile)
            writeLines(p.state, {Hash(QStringLiteral("demo")), Hash(QStringLiteral("demo1234")), QStringLiteral("1")});
        else
            remembered::write(p.state, keyring, QStringLiteral("demo"), QStringLiteral("demo1234"), true, provider);
        QCOMPARE(remembered::forget(p.state, keyring), remembered::WriteResult::Written);
        // Three lines, where an unticked write leaves four; the provider line is removed, not just
        // emptied.
        QCOMPARE(fileLines(p.state), QStringList({QString(), QString(), QStringLiteral("0")}));
        QVERIFY(keyring.secrets.isEmpty());
        const RememberedLogin r = remembered::read(p.state, keyring);
        QCOMPARE(r.id, QString());
        QCOMPARE(r.password, QString());
        QCOMPARE(r.provider, QString());
        QVERIFY(!r.remember);
        // Only the sign-in window's own keyring entry of the remembered id is removed, not others of the keyring.
        keyring.secrets.insert(QStringLiteral("other/entry"), QStringLiteral("x"));
        // A second forget finds no remembered id, and so no entry of its own to remove; it still
        // reports Written.
        QCOMPARE(remembered::forget(p.state, keyring), remembered::WriteResult::Written);
        QCOMPARE(keyring.secrets.keys(), QStringList{QStringLiteral("other/entry")});
    }

    // Without a keyring the file is still emptied.
    void forgettingWithoutKeyring()
    {
        TempProgram p;
        NoSecretStore none;
        writeLines(p.state, {Hash(QStringLiteral("demo")), QString(), QStringLiteral("1"), QStringLiteral("kakao")});
        // With no password to keep, the missing keyring is no shortfall, so the result is Written
        // and not WrittenWithoutPassword.
        QCOMPARE(remembered::forget(p.state, none), remembered::WriteResult::Written);
        QCOMPARE(fileLines(p.state), QStringList({QString(), QString(), QStringLiteral("0")}));
    }

    void noPasswordKeptWithoutAnId()
    {
        TempProgram p;
        FakeSecretStore keyring;
        // Keyring entries are found by the id, so a password stored without one would belong to no
        // account; it is dropped although the tick is set.
        remembered::write(p.state, keyring, QString(), QStringLiteral("lonely"), true, {});
        QVERIFY(keyring.secrets.isEmpty());
    }

    void switchingAccountsDropsTheOldPassword()
    {
        TempProgram p;
        FakeSecretStore keyring;
        remembered::write(p.state, keyring, QStringLiteral("first"), QStringLiteral("one"), true, {});
        remembered::write(p.state, keyring, QStringLiteral("second"), QStringLiteral("two"), true, {});
        // The keyring key is made with the id, so storing the second password does not by itself
        // replace the first; write has to remove the earlier entry, or it would stay behind after
        // the switch.
        QCOMPARE(keyring.secrets.keys(), QStringList{remembered::keyringKey(p.state, QStringLiteral("second"))});
    }
};

QTEST_GUILESS_MAIN(TestRememberedLogin)
#include "tst_remembered_login.moc"
