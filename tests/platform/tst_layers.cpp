// The source tree's layers, as scripts/layers.sh checks them (every area includes downward only, with no circle,
// and core sees no widget): run here too, so a plain ctest run catches a stray include.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void layersScriptPasses()
    {
        const QString script = QDir::cleanPath(QStringLiteral(DONGMUN_FIXTURES) + QStringLiteral("/../../scripts/layers.sh"));
        QVERIFY2(QFile::exists(script), qPrintable(script));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("bash"), {script});
        QVERIFY(run.waitForFinished(120000));
        const QString output = QString::fromUtf8(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("every include runs downward")), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
