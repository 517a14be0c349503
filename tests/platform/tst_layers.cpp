// The source tree's layers, as scripts/layers.sh checks them (every area includes downward only, between feature
// areas only along the pairs of its table, with no circle, and core sees no widget or printer, in its includes or
// in the built library's symbols): run here too, so a plain ctest run catches a stray include. A copy of the tree
// with one stray file shows that the script does fail on each kind of include it is there for.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// DONGMUN_FIXTURES is a path fixed at build time, and the root is two folders above it. cleanPath
// folds the ".." away in the text alone, without looking at the disk.
QString sourceRoot() { return QDir::cleanPath(QStringLiteral(DONGMUN_FIXTURES) + QStringLiteral("/../..")); }

// exitCode stays -1 until the script has ended by itself, so a run that never started, hung or
// crashed matches neither the 0 nor the 1 that the tests ask for.
struct Run {
    int exitCode = -1;
    QString output;
};

// The root reaches the script only through the script's own path, as no working directory is set.
// A call with the copy's root therefore runs the copied script, and a call with the source root
// runs the real one.
Run runLayers(const QString &root, const QString &coreLibrary)
{
    QProcess process;
    // With both streams in one, a message is found in output whether the script writes it to
    // stdout or stderr, and a failed check prints everything the script said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {root + QStringLiteral("/scripts/layers.sh"), coreLibrary});
    Run run;
    // waitForFinished also returns false when bash could not be started, or after two minutes. An
    // exit code means something only after a normal exit, so it is not read before this test.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// Copies a folder with everything listed in it, calling itself for each subfolder. It stops at the
// first entry that fails and leaves what is already copied. QFile::copy does not overwrite, so the
// target must not yet hold files of the same names.
bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // The condition reads as "this entry failed": a folder is copied by recursion, a file
        // directly, and either result is negated.
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

// copy_ is filled once in initTestCase and then shared by all rows of aStrayIncludeFails, so each
// row must leave it as it found it. The folder is deleted from the disk together with the test
// object.
class TestLayers : public QObject {
    Q_OBJECT
    QTemporaryDir copy_;

private slots:
    // QtTest runs this once before the tests and runs none of them if a check here fails. The copy
    // has the same layout as the source tree, src beside scripts, which is what runLayers expects
    // below a root.
    void initTestCase()
    {
        QVERIFY(copy_.isValid());
        QVERIFY(copyTree(sourceRoot() + QStringLiteral("/src"), copy_.filePath(QStringLiteral("src"))));
        // QFile::copy does not create folders, so scripts must exist before the script is copied
        // into it.
        QVERIFY(QDir().mkpath(copy_.filePath(QStringLiteral("scripts"))));
        QVERIFY(QFile::copy(sourceRoot() + QStringLiteral("/scripts/layers.sh"),
                            copy_.filePath(QStringLiteral("scripts/layers.sh"))));
    }

    void layersScriptPasses()
    {
        const QString library = QStringLiteral(DONGMUN_CORE_LIBRARY);
        // Checked first so that a library that was not built is reported by its path and not as a
        // failure of the layers.
        QVERIFY2(QFile::exists(library), qPrintable(library));
        const Run run = runLayers(sourceRoot(), library);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // Exit code 0 alone would not show what was checked. The two messages show that the
        // include check reached its end and that the library check ran on this very file.
        QVERIFY2(run.output.contains(QStringLiteral("every include runs downward")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("core library checked: ") + library), qPrintable(run.output));
    }

    // The ui library needs QWidget, QApplication and QPrinter and links both modules: as the core library, it fails.
    void aLibraryWithWidgetSymbolsFails()
    {
        const Run run = runLayers(sourceRoot(), QStringLiteral(DONGMUN_UI_LIBRARY));
        // Exactly 1 is asked for, since "not 0" would also accept the -1 of a run that never
        // finished.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("the core library links libQt6Widgets")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("the core library links libQt6PrintSupport")), qPrintable(run.output));
        const QString needs = QStringLiteral("the core library needs widget or printer symbols, of ");
        const qsizetype at = run.output.indexOf(needs);
        QVERIFY2(at >= 0, qPrintable(run.output));
        // Takes the text between the message and the next semicolon and splits it at blanks: "of
        // QPrinter QWidget; ..." gives the two names QPrinter and QWidget. Comparing whole list
        // entries keeps QPrinterInfo from passing for QPrinter.
        const QStringList classes =
            run.output.mid(at + needs.size()).section(QLatin1Char(';'), 0, 0).split(QLatin1Char(' '));
        for (const char *name : {"QWidget", "QApplication", "QPrinter", "QPrinterInfo"})
            QVERIFY2(classes.contains(QLatin1String(name)), qPrintable(classes.join(QLatin1Char(' '))));
    }

    void aStrayIncludeFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("told");   // empty: the copy still passes
        QTest::newRow("a widget in core") << QStringLiteral("common/stray.cpp") << QByteArray("#include <QWidget>\n")
                                          << QStringLiteral("core sees widgets: common/stray.cpp includes <QWidget>");
        // Two variations in one row: blanks between "#" and "include", and the class header
        // reached through its module's folder.
        QTest::newRow("a widget by its module's path")
            << QStringLiteral("data/stray.h") << QByteArray("#  include <QtWidgets/qlineedit.h>\n")
            << QStringLiteral("core sees widgets: data/stray.h includes <QtWidgets/qlineedit.h>");
        QTest::newRow("the printer in the print run's own folder")
            << QStringLiteral("print/stray.cpp") << QByteArray("#include <QPrinterInfo>\n")
            << QStringLiteral("core sees the printer: print/stray.cpp includes <QPrinterInfo>");
        QTest::newRow("between feature areas, a pair not in the table")
            << QStringLiteral("books/stray.cpp") << QByteArray("#include \"sms/sms_text.h\"\n")
            << QStringLiteral("between feature areas without a pair in the table: books includes sms");
        QTest::newRow("a pair the wrong way round")
            << QStringLiteral("shell/stray.cpp") << QByteArray("#include \"print/print_job.h\"\n")
            << QStringLiteral("between feature areas without a pair in the table: shell includes print");
        QTest::newRow("upward") << QStringLiteral("data/stray.cpp") << QByteArray("#include \"members/x.h\"\n")
                                << QStringLiteral("upward: data includes members");
        QTest::newRow("a tool beyond common") << QStringLiteral("tools/stray.cpp")
                                              << QByteArray("#include \"data/x.h\"\n")
                                              << QStringLiteral("not allowed: tools includes data");
        // The same kind of include that fails directly under print passes under print/ui. This row
        // and the next guard against a script that refuses too much.
        QTest::newRow("a widget in a window is fine")
            << QStringLiteral("print/ui/stray.cpp") << QByteArray("#include <QWidget>\n#include <QPrinter>\n") << QString();
        QTest::newRow("a pair of the table is fine")
            << QStringLiteral("giro/stray.cpp") << QByteArray("#include \"print/print_job.h\"\n") << QString();
    }
    void aStrayIncludeFails()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        // Opening a file for writing does not create folders, so each row must name a folder that
        // the copied src already has.
        const QString path = copy_.filePath(QStringLiteral("src/") + file);
        QFile stray(path);
        QVERIFY(stray.open(QIODevice::WriteOnly));
        QCOMPARE(stray.write(text), qint64(text.size()));
        // Closing writes out the buffered text; before that the script could read an empty file.
        stray.close();
        const Run run = runLayers(copy_.path(), QStringLiteral(DONGMUN_CORE_LIBRARY));
        // Removed before the result is looked at, because a failed QVERIFY leaves the function at
        // once and the stray file would then spoil the rows after it.
        QVERIFY(QFile::remove(path));
        if (told.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        } else {
            QVERIFY2(run.exitCode == 1, qPrintable(run.output));
            QVERIFY2(run.output.contains(told), qPrintable(run.output));
        }
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
