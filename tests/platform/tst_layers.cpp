// The source tree's layers point down only: the platform layer knows nothing of the program's own services, and
// the common services know no area. A stray include would tie a lower layer to a window or a subsystem above it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(DONGMUN_FIXTURES) + QStringLiteral("/../../src")) + QLatin1Char('/');
}

// "file: include" for every quoted include of a file under src/<layer> whose first folder is in `forbidden`.
QStringList includesInto(const QString &layer, const QStringList &forbidden)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^/\"]+)/[^\"]*\""));
    QStringList found;
    QDirIterator it(sourceRoot() + layer, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int lineNo = 0;
        while (!f.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(f.readLine());
            const auto m = include.match(line);
            if (m.hasMatch() && forbidden.contains(m.captured(1)))
                found << QStringLiteral("%1:%2: %3").arg(path.mid(sourceRoot().size())).arg(lineNo)
                             .arg(line.trimmed());
        }
    }
    return found;
}

const QStringList kAreas{QStringLiteral("data"),   QStringLiteral("shell"),  QStringLiteral("roster"),
                         QStringLiteral("addresses"), QStringLiteral("dues"), QStringLiteral("print"),
                         QStringLiteral("giro"),   QStringLiteral("sms"),    QStringLiteral("transfer"),
                         QStringLiteral("books"),  QStringLiteral("app")};

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void sourceTreeFound()
    {
        QVERIFY2(QFile::exists(sourceRoot() + QStringLiteral("platform/app_error.h")), qPrintable(sourceRoot()));
    }

    void platformIncludesNothingAbove()
    {
        const QStringList found = includesInto(QStringLiteral("platform"), QStringList{QStringLiteral("common")} + kAreas);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void commonIncludesNoArea()
    {
        const QStringList found = includesInto(QStringLiteral("common"), kAreas);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
