// The LibreOffice conversion's working copy: made through the safe writer, so a copy the working disk cannot take
// whole is never handed to LibreOffice, and the caller learns why in Korean; a whole copy is converted.
#include "platform/office_program.h"
#include "support/small_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in for soffice that records its runs and "converts" by writing the file LibreOffice would write.
struct FakeOffice {
    int runs = 0;
    office::Program program()
    {
        office::Program p;
        p.locate = [] { return QStringLiteral("/usr/bin/soffice"); };
        p.run = [this](const QString &, const QStringList &arguments, const std::function<bool()> &) {
            ++runs;
            const QString outDir = arguments.value(arguments.indexOf(QStringLiteral("--outdir")) + 1);
            return SmallDisk::writeFile(QDir(outDir).filePath(QStringLiteral("source.xlsx")), "PK") ? 0 : 1;
        };
        return p;
    }
};

} // namespace

class TestOfficeProgram : public QObject {
    Q_OBJECT
private slots:
    void copyCutShortIsNotConverted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full") << QStringLiteral("full") << QStringLiteral("디스크 공간이 부족합니다");
        QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("쓰기 권한이 없습니다");
    }
    void copyCutShortIsNotConverted()
    {
        QFETCH(QString, how);
        QFETCH(QString, cause);
        QTemporaryDir source;
        const QString file = source.filePath(QStringLiteral("명단.wk1"));
        QVERIFY(SmallDisk::writeFile(file, QByteArray(64 * 1024, 'x')));   // more than the full disk can take
        SmallDisk work;
        if (how == QLatin1String("full"))
            work.fill();
        else
            work.makeReadOnly();
        FakeOffice office;
        const office::Converted c =
            office::convertFile(office.program(), QStringLiteral("/usr/bin/soffice"), file, QStringLiteral("xlsx"),
                                work.path());
        QVERIFY(!c.copied);
        QVERIFY(c.path.isEmpty());
        QVERIFY2(c.copyFailure.contains(cause), qPrintable(c.copyFailure));
        QVERIFY2(c.copyFailure.contains(QStringLiteral("source.wk1")), qPrintable(c.copyFailure));
        QCOMPARE(office.runs, 0);
        QCOMPARE(work.files(), QStringList{});
    }

    void wholeCopyIsConverted()
    {
        QTemporaryDir source, work;
        const QString file = source.filePath(QStringLiteral("명단.WK1"));
        const QByteArray bytes(10000, 'y');
        QVERIFY(SmallDisk::writeFile(file, bytes));
        FakeOffice office;
        const office::Converted c =
            office::convertFile(office.program(), QStringLiteral("/usr/bin/soffice"), file, QStringLiteral("xlsx"),
                                work.path());
        QVERIFY(c.copied);
        QVERIFY(c.copyFailure.isEmpty());
        QCOMPARE(office.runs, 1);
        QCOMPARE(SmallDisk::readFile(QDir(work.path()).filePath(QStringLiteral("source.wk1"))), bytes);
        QCOMPARE(c.path, QDir(work.path()).filePath(QStringLiteral("out/source.xlsx")));
    }
};

QTEST_GUILESS_MAIN(TestOfficeProgram)
#include "tst_office_program.moc"
