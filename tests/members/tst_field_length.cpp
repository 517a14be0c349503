/*
 * Checks field limits counted in bytes, a Hangul syllable taking two and a letter one, with longer
 * text cut at a whole character. One table drives three routes that must agree: validate() accepts
 * or refuses the text, fitToBytes() returns the cut text, and fixup() cuts it in place.
 */
#include "members/field_length.h"

#include <QtTest>

using namespace members;

class TestFieldLength : public QObject {
    Q_OBJECT
private slots:
    void limits_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("five syllables in 10") << 10 << QStringLiteral("가나다라마") << true << QStringLiteral("가나다라마");
        QTest::newRow("six syllables in 10") << 10 << QStringLiteral("가나다라마바") << false
                                             << QStringLiteral("가나다라마");
        QTest::newRow("ten letters in 10") << 10 << QStringLiteral("abcdefghij") << true << QStringLiteral("abcdefghij");
        // The letter and four syllables take 9 bytes; a fifth syllable would end at 11, so the
        // tenth byte stays unused.
        QTest::newRow("no split at the edge") << 10 << QStringLiteral("a가나다라마") << false
                                              << QStringLiteral("a가나다라");
        QTest::newRow("no limit") << 0 << QString(300, QChar(0xAC00)) << true << QString(300, QChar(0xAC00));
        QTest::newRow("empty") << 1 << QString() << true << QString();
        // 똠 also counts as two bytes: one fits in 3, two would need 4.
        QTest::newRow("extended syllable") << 3 << QStringLiteral("똠똠") << false << QStringLiteral("똠");
    }
    void limits()
    {
        QFETCH(int, max);
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        QFETCH(QString, fitted);
        ByteLengthValidator v(max);
        int pos = 0;
        QString input = text;
        QCOMPARE(v.validate(input, pos) == QValidator::Acceptable, acceptable);
        QCOMPARE(fitToBytes(text, max), fitted);
        v.fixup(input);
        QCOMPARE(input, fitted);
    }
};

QTEST_GUILESS_MAIN(TestFieldLength)
#include "tst_field_length.moc"
