/*
 * Pins down the conversion between Unicode text and code page 949 bytes. Fixed pairs of text and
 * bytes go through toAnsi and back through fromAnsi, so a wrong table entry shows in either
 * direction. Text that the code page lacks is tested apart: the question marks in the output must
 * agree with the count from countOutsideCodePage. The tests share no state and can run in any
 * order.
 */
#include "platform/codec.h"

#include <QtTest>

class TestCodec : public QObject {
    Q_OBJECT
private slots:
    void bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Expected bytes from an independent code page 949 table; 똠, 쀍, 뷁, 갂 exist only in the extended set.
        QTest::newRow("ascii") << QStringLiteral("A1~") << QByteArray::fromHex("41317e");
        QTest::newRow("common syllables") << QStringLiteral("가나다한글") << QByteArray::fromHex("b0a1b3aab4d9c7d1b1db");
        // Trail bytes here can be plain ASCII values: 8c 63 ends in "c" and 81 41 in "A". A
        // decoder that looks at single bytes instead of pairs would turn them into letters.
        QTest::newRow("extended syllables") << QStringLiteral("똠쀍뷁갂") << QByteArray::fromHex("8c6397cd94ee8141");
        QTest::newRow("last syllable") << QStringLiteral("힣") << QByteArray::fromHex("c652");
        QTest::newRow("hanja and symbols") << QStringLiteral("漢字①ㄱ€") << QByteArray::fromHex("f9d3edaea8e7a4a1a2e6");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codec::toAnsi(text), bytes);
        QCOMPARE(codec::fromAnsi(bytes), text);
    }

    void outsideTheCodePage()
    {
        // One "?" per character, a surrogate pair included; the rest converts on.
        QCOMPARE(codec::toAnsi(QStringLiteral("a😀ñ가")), QByteArray("a??\xb0\xa1"));
    }

    void countsEveryLostCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lost");
        QTest::newRow("hangul and ascii") << QStringLiteral("김민 abc 똠") << 0;
        QTest::newRow("emoji") << QStringLiteral("김😀민") << 1;
        QTest::newRow("umlaut") << QStringLiteral("Müller") << 1;
        // Occurrences count, not distinct characters: two emoji and one ü make 3.
        QTest::newRow("repeated") << QStringLiteral("😀a😀ü") << 3;
        QTest::newRow("hanja and symbols kept") << QStringLiteral("金민※") << 0;
    }

    void countsEveryLostCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, lost);
        QCOMPARE(codec::countOutsideCodePage(text), lost);
        // Each lost character is one "?" more than the text had.
        QCOMPARE(int(codec::toAnsi(text).count('?')), int(text.count(QLatin1Char('?'))) + lost);
    }

    void invalidBytesDecodeAsQuestionMarks()
    {
        QCOMPARE(codec::fromAnsi(QByteArray("a\xb0")), QStringLiteral("a?"));
        // The literal is split because "b" is a hex digit and would otherwise be read as part of
        // the \xff escape.
        QCOMPARE(codec::fromAnsi(QByteArray("\xff\xff" "b")), QStringLiteral("?b"));
    }

    void longText()
    {
        // Longer than the converters' buffers, mixed widths.
        QString s;
        for (int i = 0; i < 5000; ++i)
            s += QStringLiteral("똠a");
        const QByteArray b = codec::toAnsi(s);
        // 5000 repeats of a two-byte syllable and a one-byte letter: 5000 × 3 = 15000.
        QCOMPARE(b.size(), 15000);
        QCOMPARE(codec::fromAnsi(b), s);
    }

    void linesEndInCrLf()
    {
        QCOMPARE(codec::joinLines({QStringLiteral("가"), QStringLiteral("b")}), QByteArray("\xb0\xa1\r\nb\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
