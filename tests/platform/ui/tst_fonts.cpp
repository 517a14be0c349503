/*
 * Asks for fonts by name and checks both the family name that fonts::family gives and the family
 * QFontInfo reports for the font Qt really picks. Further cases cover a name with no match, and a
 * plain QFont once the substitutions are installed. The expected families must be present on the
 * machine, or the QFontInfo checks fail.
 */
#include "platform/fonts.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFontInfo>
#include <QtTest>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void windowsNamesMapToInstalledFamilies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("굴림") << QStringLiteral("굴림") << "NanumGothic";
        QTest::newRow("돋움체") << QStringLiteral("돋움체") << "NanumGothicCoding";
        QTest::newRow("궁서체") << QStringLiteral("궁서체") << "NanumMyeongjo";
        QTest::newRow("OCR") << "OCR-B-1" << "OCR B";
        QTest::newRow("installed name kept") << "NanumGothic" << "NanumGothic";
    }
    void windowsNamesMapToInstalledFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(fonts::family(name), family);
        QCOMPARE(QFontInfo(fonts::font(name, 10)).family(), family);
    }

    void missingFamilyFallsBackAndIsLoggedOnce()
    {
        TempProgram p;
        QCOMPARE(fonts::family(QStringLiteral("없는글꼴")), QStringLiteral("NanumMyeongjo"));
        // Asks for the same name again, so that the count below can show that a repeat adds no
        // second log line.
        QCOMPARE(fonts::family(QStringLiteral("없는글꼴")), QStringLiteral("NanumMyeongjo"));
        const QStringList logs = QDir(p.home() + QStringLiteral("Log")).entryList(QDir::Files);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(p.readFile(QStringLiteral("Log/") + logs[0]).count('\n'), 1);
    }

    void substitutionsServeWindowsNames()
    {
        fonts::installSubstitutions();
        // Built without fonts::font, so the answer comes from Qt's own font matching.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("굴림체"))).family(), QStringLiteral("NanumGothicCoding"));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
