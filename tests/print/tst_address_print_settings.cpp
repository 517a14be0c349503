// The address-print settings dialogs' core: the file written from memory when missing, a typed line list, the
// spacing numbers, and a write that reaches memory only once the file holds it.
#include "print/address_print_settings.h"

#include "common/app_state.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Drives openAddressSettings, chosenEntry, spacingValue and saveAddressSettings directly, without
// a dialog. Each test that touches files builds its own TempProgram, whose state holds the print
// environment in memory and whose home holds the option file, so no test sees another's values.
// Opening is checked on both the returned environment and the file or memory behind it, and saving
// on the file, the memory and the returned text, which is empty on success.
class TestAddressPrintSettings : public QObject {
    Q_OBJECT
private slots:
    void missingFileWrittenFromMemory()
    {
        TempProgram p;
        p.state.printEnv.gsHonorific = QStringLiteral(" 님");
        p.state.printEnv.giLineCount = 2;
        const PrintEnvironment env = print::openAddressSettings(p.state, QStringLiteral("EnvBrv49"));
        QCOMPARE(env.gsHonorific, QStringLiteral(" 님"));
        QCOMPARE(env.giLineCount, 2);
        // The third argument is EnvBrv49 here and EnvBrv20 in the saving test, yet both look for
        // the result in Env70.brv.
        QCOMPARE(p.optionLines(QStringLiteral("Env70.brv")).size(), 20);
        QCOMPARE(p.optionLines(QStringLiteral("Env70.brv")).first(), QStringLiteral(" 님"));
    }

    void openingReplacesEveryValueInMemory()
    {
        TempProgram p;
        PrintEnvironment stored;
        stored.gsFooter = QStringLiteral("끝");
        stored.giLineField = {6, 7, 9, 18, 1, 8};
        savePrintEnvironment(p.home(), stored);
        // Changed only after the save, so memory and file disagree and the comparisons fail if
        // opening keeps the old footer.
        p.state.printEnv.gsFooter = QStringLiteral("다른 것");
        QCOMPARE(print::openAddressSettings(p.state, QStringLiteral("EnvBrv20")), stored);
        QCOMPARE(p.state.printEnv, stored);
    }

    void chosenEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::newRow("chosen") << 2 << "직책" << 2;
        // The index still points at 직책, but the text no longer equals that entry, so the index
        // alone must not decide.
        QTest::newRow("typed over") << 2 << "직책이" << 0;
        QTest::newRow("nothing chosen") << -1 << "" << 0;
        QTest::newRow("past the list") << 5 << "직책" << 0;
    }
    void chosenEntry()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, field);
        QCOMPARE(print::chosenEntry(index, text, {"관리등급", "성명", "직책"}), field);
    }

    void spacingValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "6" << 6.0;
        QTest::newRow("decimals") << "2.5" << 2.5;
        QTest::newRow("number and letters") << "7mm" << 7.0;
        QTest::newRow("letters first") << "mm7" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // QCOMPARE allows doubles only a tiny relative difference, so a plain cast to float, about
        // 1.23456788, would fail: the result must be rounded to seven significant digits.
        QTest::newRow("single precision") << "1.23456789" << 1.234568;
    }
    void spacingValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(print::spacingValue(text), value);
    }

    void savedValuesReachMemoryWithTheNegativeFieldKeptInTheFile()
    {
        TempProgram p;
        PrintEnvironment env;
        env.giLineField = {3, -1, 9, 18, 1, 5};
        env.gsHonorific = QStringLiteral(" 귀하");
        QVERIFY(print::saveAddressSettings(p.state, env, QStringLiteral("EnvBrv20")).isEmpty());
        // The blank after the number is part of the stored line. Slot 1 keeps its -1 here while
        // the same slot in memory becomes 0.
        QCOMPARE(p.optionLines(QStringLiteral("Env70.brv")).at(14), QStringLiteral("-1 "));
        QCOMPARE(p.state.printEnv.giLineField[1], 0);
        QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral(" 귀하"));
    }

    void failedWriteChangesNothing()
    {
        TempProgram p;
        // The file must exist first, or the remove below returns false and the test stops before
        // the save it is about.
        savePrintEnvironment(p.home(), p.state.printEnv);
        const QByteArray before = p.readFile(QStringLiteral("옵션/Env70.brv"));
        const PrintEnvironment memory = p.state.printEnv;
        // A folder where the file should be: the write cannot replace it.
        QVERIFY(QFile::remove(p.home() + QStringLiteral("옵션/Env70.brv")));
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/Env70.brv")));
        PrintEnvironment env;
        env.gsHonorific = QStringLiteral(" 님");
        QVERIFY(!print::saveAddressSettings(p.state, env, QStringLiteral("EnvBrv49")).isEmpty());
        QCOMPARE(p.state.printEnv, memory);
        QVERIFY(!before.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAddressPrintSettings)
#include "tst_address_print_settings.moc"
