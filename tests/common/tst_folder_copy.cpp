/*
 * Runs copyFolderInto on small folder trees and checks the files it leaves behind. The function
 * puts the source folder, under its own name, inside the destination and returns the number of
 * files copied. A callback receives the count done and the total, and stops the copy by returning
 * false; refusals and cancelling both arrive as an AppError with a number. Each slot builds its
 * own TempProgram tree, so nothing carries over between slots or rows.
 */
#include "platform/app_error.h"
#include "common/folder_copy.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestFolderCopy : public QObject {
    Q_OBJECT
private slots:
    void copiesFolderWithSubfoldersInto()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("데이타/Member.mdb"), "db");
        tp.writeFile(QStringLiteral("데이타/사진/a.jpg"), "jpg");
        tp.writeFile(QStringLiteral("데이타/.hidden"), "h");
        QDir().mkpath(tp.home() + QStringLiteral("데이타/빈폴더"));
        // An old, fixed time, so that a copy stamped with the current time would be noticed.
        const QDateTime old = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        {
            QFile f(tp.home() + QStringLiteral("데이타/Member.mdb"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QList<int> seen;
        // The slash after the source must not cost the folder its name, and neither level of the
        // destination exists yet.
        const int n = copyFolderInto(tp.home() + QStringLiteral("데이타/"), tp.home() + QStringLiteral("백업/202401"),
                                     [&](int done, int total, const QString &) {
                                         seen << done;
                                         // A wrong total cancels the copy and so fails the test.
                                         return total == 3;
                                     });
        QCOMPARE(n, 3);
        // One call comes before the first file and one after each of the three; the empty folder
        // is not counted.
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(tp.readFile(QStringLiteral("백업/202401/데이타/Member.mdb")), QByteArray("db"));
        QCOMPARE(tp.readFile(QStringLiteral("백업/202401/데이타/사진/a.jpg")), QByteArray("jpg"));
        QCOMPARE(tp.readFile(QStringLiteral("백업/202401/데이타/.hidden")), QByteArray("h"));
        QVERIFY(QFileInfo(tp.home() + QStringLiteral("백업/202401/데이타/빈폴더")).isDir());
        QCOMPARE(QFileInfo(tp.home() + QStringLiteral("백업/202401/데이타/Member.mdb")).lastModified(), old);
    }

    void mergesIntoExistingCopy()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("옵션/a.brv"), "new");
        tp.writeFile(QStringLiteral("target/옵션/a.brv"), "old");
        tp.writeFile(QStringLiteral("target/옵션/gone.brv"), "stays");
        copyFolderInto(tp.home() + QStringLiteral("옵션"), tp.home() + QStringLiteral("target/"));
        QCOMPARE(tp.readFile(QStringLiteral("target/옵션/a.brv")), QByteArray("new"));
        // Merging replaces files of the same name but deletes nothing that the source lacks.
        QCOMPARE(tp.readFile(QStringLiteral("target/옵션/gone.brv")), QByteArray("stays"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("number");
        QTest::newRow("missing source") << "없음" << "target" << 76;
        // With the home folder as destination, the copy would land on 옵션 itself.
        QTest::newRow("onto itself") << "옵션" << "" << 76;
        QTest::newRow("into itself") << "옵션" << "옵션/sub" << 76;
        QTest::newRow("destination is a file") << "옵션" << "file.txt" << 75;
    }
    void refusals()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(int, number);
        TempProgram tp;
        tp.writeFile(QStringLiteral("옵션/a.brv"), "keep");
        tp.writeFile(QStringLiteral("file.txt"), "x");
        try {
            copyFolderInto(tp.home() + source, tp.home() + destination);
            QFAIL("copied");
        } catch (const AppError &e) {
            QCOMPARE(e.number, number);
        }
        // A refusal must come before any write, or the source could already be damaged.
        QCOMPARE(tp.readFile(QStringLiteral("옵션/a.brv")), QByteArray("keep"));
    }

    void cancelStopsAndKeepsWhatWasCopied()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("src/1.txt"), "1");
        tp.writeFile(QStringLiteral("src/2.txt"), "2");
        try {
            // True at 0 and false at 1, so the copy ends after one file.
            copyFolderInto(tp.home() + QStringLiteral("src"), tp.home() + QStringLiteral("dst"),
                           [](int done, int, const QString &) { return done < 1; });
            QFAIL("not cancelled");
        } catch (const AppError &e) {
            QCOMPARE(e.number, 287);
        }
        // Only the count is checked, so the test does not depend on which file goes first.
        QCOMPARE(QDir(tp.home() + QStringLiteral("dst/src")).entryList(QDir::Files).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFolderCopy)
#include "tst_folder_copy.moc"
