/*
 * Checks text measured and cut by byte width, where a Hangul syllable counts as two bytes and an
 * ASCII character as one. The table-driven slots compare LenH's relatives with answers worked out
 * by hand; the later slots compute the answer, either from LenH or from the bytes codec::toAnsi
 * gives. Positions count from 1, and a character split by a cut leaves a blank in place of its
 * half, which keeps the width. The slots share no state, so their order does not matter.
 */
#include "common/byte_text.h"
#include "platform/codec.h"

#include <QtTest>

// QtTest runs the private slots as tests; one whose name has a _data partner runs once per row of
// that table.
class TestByteText : public QObject {
    Q_OBJECT
private slots:
    void lenH()
    {
        QCOMPARE(LenH(QString()), 0);
        QCOMPARE(LenH(QStringLiteral("가a")), 3);
        // The emoji is two QChars, but the code page lacks it, so it counts as one "?" byte: 2 + 1
        // = 3.
        QCOMPARE(LenH(QStringLiteral("똠😀")), 3);
        // No 16-bit limit.
        QCOMPARE(LenH(QString(20000, QChar(0xAC00))), 40000);
    }

    void whatByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        // 1 is a lead byte, 2 a trail byte, 0 a single byte or a position outside the text.
        QTest::addColumn<int>("kind");
        QTest::newRow("lead") << QStringLiteral("가나") << 1 << 1;
        QTest::newRow("trail") << QStringLiteral("가나") << 2 << 2;
        QTest::newRow("single before") << QStringLiteral("a가") << 1 << 0;
        QTest::newRow("trail after single") << QStringLiteral("a가") << 3 << 2;
        QTest::newRow("past end") << QStringLiteral("ab") << 3 << 0;
        QTest::newRow("zero") << QStringLiteral("ab") << 0 << 0;
        QTest::newRow("negative") << QStringLiteral("가") << -1 << 0;
        // 똠 is 8C 63: its trail byte is below 0x80 and still a trail byte.
        QTest::newRow("low trail byte") << QStringLiteral("똠") << 2 << 2;
        // Byte 3 is the c: a low trail byte must not be taken for the start of another character.
        QTest::newRow("after low trail") << QStringLiteral("똠c") << 3 << 0;
    }
    void whatByte()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, kind);
        QCOMPARE(WhatByte(text, pos), kind);
    }

    void cuts_data()
    {
        QTest::addColumn<QString>("fn");
        QTest::addColumn<QString>("text");
        // The width for LeftH and RightH; for MidH the start, with b as the length.
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("expected");
        const QString g = QStringLiteral("가나다");
        // Three bytes are 가 and the first half of 나; the half becomes a blank.
        QTest::newRow("left half char") << "L" << g << 3 << 0 << QStringLiteral("가 ");
        QTest::newRow("left whole") << "L" << g << 4 << 0 << QStringLiteral("가나");
        QTest::newRow("left longer") << "L" << "ab" << 5 << 0 << "ab";
        QTest::newRow("left zero") << "L" << "abc" << 0 << 0 << "";
        QTest::newRow("left low trail") << "L" << QStringLiteral("똠똠") << 3 << 0 << QStringLiteral("똠 ");
        // Bytes 2 and 3 are the second half of 가 and the first half of 나, hence two blanks.
        QTest::newRow("mid two spaces") << "M" << g << 2 << 2 << "  ";
        QTest::newRow("mid space then") << "M" << g << 2 << 3 << QStringLiteral(" 나");
        // Only four of the ten bytes asked for exist, and the result is not padded.
        QTest::newRow("mid past end") << "M" << g << 3 << 10 << QStringLiteral("나다");
        QTest::newRow("mid start past end") << "M" << "abc" << 5 << 2 << "";
        QTest::newRow("mid zero start") << "M" << "abc" << 0 << 2 << "";
        QTest::newRow("mid low trail start") << "M" << QStringLiteral("똠a") << 2 << 2 << " a";
        QTest::newRow("right half char") << "R" << g << 3 << 0 << QStringLiteral(" 다");
        QTest::newRow("right whole") << "R" << g << 4 << 0 << QStringLiteral("나다");
        QTest::newRow("right zero") << "R" << "abc" << 0 << 0 << "";
        QTest::newRow("right longer") << "R" << "abc" << 9 << 0 << "abc";
        // The text is 1 + 2 + 1 = 4 bytes wide. A real cut goes through the code page and loses
        // the emoji; the next row is exactly 3 wide, comes back uncut and keeps it.
        QTest::newRow("left outside page cut") << "L" << QStringLiteral("😀가a") << 3 << 0 << QStringLiteral("?가");
        QTest::newRow("left outside page uncut") << "L" << QStringLiteral("😀가") << 3 << 0 << QStringLiteral("😀가");
    }
    void cuts()
    {
        QFETCH(QString, fn);
        QFETCH(QString, text);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, expected);
        const QString got = fn == "L" ? LeftH(text, a) : fn == "R" ? RightH(text, a) : MidH(text, a, b);
        QCOMPARE(got, expected);
    }

    void cutsKeepTheirWidth()
    {
        // Every cut inside a mixed text is exactly as wide as asked.
        const QString s = QStringLiteral("a가똠b나c다d");
        const int len = LenH(s);
        for (int n = 1; n < len; ++n) {
            QCOMPARE(LenH(LeftH(s, n)), n);
            QCOMPARE(LenH(RightH(s, n)), n);
            // The start stops where n bytes still fit, since a cut running past the end is shorter
            // than n.
            for (int start = 1; start + n - 1 <= len; ++start)
                QCOMPARE(LenH(MidH(s, start, n)), n);
        }
    }

    // Texts of ASCII and Hangul syllables are measured and cut without converting them: the results must be those
    // of the conversion, which a text with a Hanja in it still takes.
    void plainTextsAsConverted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("mixed") << QStringLiteral("a가똠b나c다d");
        QTest::newRow("syllables") << QStringLiteral("가나다라");
        QTest::newRow("ascii") << QStringLiteral("abc 123");
        QTest::newRow("low trail bytes") << QStringLiteral("똠a똠똠");
        QTest::newRow("recipient line") << QStringLiteral("홍길동     010-1234-5678");
    }
    void plainTextsAsConverted()
    {
        QFETCH(QString, text);
        const QByteArray bytes = codec::toAnsi(text);
        const int len = int(bytes.size());
        QCOMPARE(LenH(text), len);
        // The Hanja begins at byte len + 1, so it forces the conversion without showing up in a
        // result.
        const QString converted = text + QStringLiteral("漢");   // past every cut below
        for (int n = 0; n <= len + 1; ++n) {
            // Widths 0 and len + 1 test the ends: nothing at 0, the text itself from len on.
            const QString expected = n <= 0 ? QString() : n >= len ? text : codec::fromAnsi(bytetext::left(bytes, n));
            QCOMPARE(LeftH(text, n), expected);
            for (int start = 1; start + n - 1 <= len; ++start)
                QCOMPARE(MidH(text, start, n), MidH(converted, start, n));
        }
    }

    // LeftHKeep cuts where LeftH cuts, at every width, but keeps the characters the code page lacks (each counted
    // as the one "?" byte LeftH turns it into).
    void leftKeepingCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("emoji and accents") << QStringLiteral("😀가é나a😀다");
        QTest::newRow("in the page") << QStringLiteral("a가똠b漢c");
        QTest::newRow("name column") << QStringLiteral("José Kim   01012345678");
    }
    void leftKeepingCharacters()
    {
        QFETCH(QString, text);
        const int len = LenH(text);
        for (int n = 0; n <= len + 1; ++n) {
            const QString kept = LeftHKeep(text, n);
            // Passing both through the code page turns kept characters into "?", leaving only the
            // cut positions to differ.
            QCOMPARE(codec::fromAnsi(codec::toAnsi(kept)), codec::fromAnsi(codec::toAnsi(LeftH(text, n))));
            QCOMPARE(LenH(kept), qMin(qMax(n, 0), len));
            // The result is a plain prefix, or a prefix plus the blank that stands for a split
            // character.
            QVERIFY(text.startsWith(kept) || (kept.endsWith(u' ') && text.startsWith(kept.chopped(1))));
        }
        QCOMPARE(LeftHKeep(QStringLiteral("😀가a"), 3), QStringLiteral("😀가"));
        QCOMPARE(LeftHKeep(QStringLiteral("😀가a"), 2), QStringLiteral("😀 "));
    }
};

QTEST_GUILESS_MAIN(TestByteText)
#include "tst_byte_text.moc"
