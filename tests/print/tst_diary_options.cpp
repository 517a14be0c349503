#include "print/diary_options.h"

#include "support/temp_program.h"

#include <QtTest>

class TestDiaryOptions : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningWritesTheDefaults()
    {
        TempProgram p;
        QCOMPARE(print::loadDiarySettings(p.home()), print::DiarySettings());
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("20\r\n25\r\n18\r\n90\r\n0\r\n0\r\n"));
    }

    void sides_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("twoSided");
        QTest::addColumn<bool>("even");
        QTest::newRow("0 0") << QByteArray("1\r\n2\r\n3\r\n4\r\n0\r\n0\r\n") << false << false;
        QTest::newRow("1 1") << QByteArray("1\r\n2\r\n3\r\n4\r\n1\r\n1\r\n") << true << true;
        QTest::newRow("anything but 0 reads 1") << QByteArray("1\r\n2\r\n3\r\n4\r\nx\r\n2\r\n") << true << true;
        QTest::newRow("short file: defaults for the rest") << QByteArray("1\r\n2\r\n") << false << false;
    }

    void sides()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, twoSided);
        QFETCH(bool, even);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/Diary.brv"), file);
        const auto s = print::loadDiarySettings(p.home());
        QCOMPARE(s.twoSided, twoSided);
        QCOMPARE(s.evenSides, even);
        QCOMPARE(s.txtPos[0], QStringLiteral("1"));
        QCOMPARE(s.txtPos[3], file.count('\n') >= 4 ? QStringLiteral("4") : QStringLiteral("90"));
    }

    void savedAsTyped()
    {
        TempProgram p;
        print::DiarySettings s;
        s.txtPos = {QStringLiteral("가"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        s.evenSides = true;
        print::saveDiarySettings(p.home(), s);
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("\xb0\xa1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n"));
        QCOMPARE(print::loadDiarySettings(p.home()), s);
    }
};

QTEST_GUILESS_MAIN(TestDiaryOptions)
#include "tst_diary_options.moc"
