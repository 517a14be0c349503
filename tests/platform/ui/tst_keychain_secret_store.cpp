// The desktop keyring where none runs: every job fails at once and says so; nothing falls back to a file.
#include "platform/ui/keychain_secret_store.h"
#include "support/temp_program.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestKeychainSecretStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No session bus: no Secret Service, no wallet.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dongmun-test-bus");
        qunsetenv("DISPLAY");
        // Where a plain-text fallback would write its settings file.
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
    }

    void withoutKeyringNothingIsKept()
    {
        TempProgram p;
        KeychainSecretStore store(QStringLiteral("dongmun-test"));
        const SecretStore::Result wrote = store.write(QStringLiteral("sign-in/test/demo"), QStringLiteral("demo1234"));
        QVERIFY(wrote == SecretStore::Result::NoKeyring || wrote == SecretStore::Result::Failed);
        QString secret = QStringLiteral("unchanged");
        const SecretStore::Result read = store.read(QStringLiteral("sign-in/test/demo"), secret);
        QVERIFY(read != SecretStore::Result::Ok);
        QCOMPARE(secret, QStringLiteral("unchanged"));
        // No plain-text fallback file appeared anywhere.
        QVERIFY(QDir(p.config()).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(TestKeychainSecretStore)
#include "tst_keychain_secret_store.moc"
