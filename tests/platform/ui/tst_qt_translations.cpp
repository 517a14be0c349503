// Qt's own texts come in Korean after the start-up installs Qt's catalogue, also on an English system.
#include "platform/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsSpeakKorean_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("korean");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancel") << QStringLiteral("취소");
        QTest::newRow("open") << int(QDialogButtonBox::Open) << QStringLiteral("Open") << QStringLiteral("열기");
        QTest::newRow("save") << int(QDialogButtonBox::Save) << QStringLiteral("Save") << QStringLiteral("저장");
    }
    void standardButtonsSpeakKorean()
    {
        QFETCH(int, button);
        QFETCH(QString, english);
        QFETCH(QString, korean);
        const auto which = QDialogButtonBox::StandardButton(button);
        // The English text is checked first, to prove that no Korean translator is active yet. The
        // mnemonic mark is removed because the button may carry one.
        QCOMPARE(QDialogButtonBox(which).button(which)->text().remove(QLatin1Char('&')), english);
        QVERIFY(qttext::installKorean(*qApp));
        // A new box is built because a standard button takes its text when it is made.
        QCOMPARE(QDialogButtonBox(which).button(which)->text(), korean);
        // Undoes the installation for the next row, whose English check would fail otherwise. The
        // translator is looked up as a child of the application.
        QVERIFY(QCoreApplication::removeTranslator(qApp->findChild<QTranslator *>()));
        delete qApp->findChild<QTranslator *>();
    }
};

// Written out instead of QTEST_MAIN because the locale has to be English before QApplication is
// constructed.
int main(int argc, char **argv)
{
    // An English system.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_translations.moc"
