// The road-name split of a member's two address lines into the address search's text, in both variants.
#include "addresses/address_split.h"

#include <QtTest>

using addresses::SplitVariant;

// Each test has a data function that fills a table and a test function that runs once per row,
// reading the columns by name. The first pair checks the search text and its pattern number, the
// second the six word boxes from which that text is built. The last test covers addresses with no
// words at all.
class TestAddressSplit : public QObject {
    Q_OBJECT
private slots:
    void searchText_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("pattern");
        // The variant travels through the table as an int, so the enum needs no registration as a
        // Qt meta type; the test function turns it back into SplitVariant.
        const int cur = int(SplitVariant::CurrentMember), bat = int(SplitVariant::Batch);
        const QString a1 = QStringLiteral("서울특별시 강남구 테헤란로 123");
        QTest::newRow("road+number, current") << a1 << "" << cur << "테헤란로 123" << 1;
        QTest::newRow("road+number, batch") << a1 << "" << bat << "테헤란로 123" << 1;
        const QString a2 = QStringLiteral("경기도 성남시 분당구 판교역로 235");
        QTest::newRow("fourth word road, batch") << a2 << "" << bat << "판교역로 235" << 4;
        // The same address as the row above gives another pattern in this variant, and its search
        // text ends in a blank. The comparison is exact, so trimming that blank would fail here.
        QTest::newRow("fourth word road, current") << a2 << "" << cur << "판교역로 235 " << 2;
        // The street word is joined to the road without a blank, and the number follows after one:
        // 언주로 + 30길 + 10 becomes "언주로30길 10".
        QTest::newRow("road and street") << "서울 강남구 언주로 30길 10" << "" << bat << "언주로30길 10" << 5;
        QTest::newRow("road typed with number") << "서울 강남구 테헤란로123" << "" << bat << "테헤란로 123" << 10;
        QTest::newRow("parcel") << "경기도 수원시 팔달구 인계동 1027" << "" << bat << "인계동 1027" << 12;
        // A blank goes in before the first digit of the dong, so 정자1동 becomes "정자 1동", while a
        // dong without a digit stays whole, as in the row above.
        QTest::newRow("parcel, numbered dong") << "경기도 수원시 팔달구 정자1동 1027" << "" << cur << "정자 1동 1027" << 12;
        QTest::newRow("paren, current") << "서울특별시 강남구 테헤란로 123(역삼동)" << "" << cur << "테헤란로 123" << 1;
        // In this variant the word box holds "123(역삼동)", as words_data shows, so the number has to
        // be cut free of the parenthesis when the search text is built.
        QTest::newRow("paren, batch") << "서울특별시 강남구 테헤란로 123(역삼동)" << "" << bat << "테헤란로 123" << 1;
        QTest::newRow("province and city only") << "서울특별시 강남구" << "" << cur << "" << 0;
        QTest::newRow("over two lines") << "서울특별시 강남구" << "테헤란로 123 5층" << bat << "테헤란로 123" << 1;
        // The hyphen belongs to the number and the letters after it do not: "12-3번지" gives "12-3".
        QTest::newRow("number with lot") << "서울 강남구 도산대로 12-3번지" << "" << bat << "도산대로 12-3" << 1;
        QTest::newRow("street word after road is no number") << "서울 중구 세종대로 7길 11" << "" << bat << "세종대로7길 11" << 5;
        QTest::newRow("blank runs reduced") << "서울  강남구    테헤란로 123" << "" << bat << "테헤란로 123" << 1;
        // Current variant, empty line 1: the joining blank shifts every word one box to the right.
        QTest::newRow("empty line 1, current") << "" << "서울 강남구 테헤란로 123" << cur << "테헤란로 123 " << 2;
        QTest::newRow("empty line 1, batch") << "" << "서울 강남구 테헤란로 123" << bat << "테헤란로 123" << 1;
        // Only six words are kept. The road is the sixth here, so its number is lost and no
        // pattern applies, which gives pattern 0 and an empty text.
        QTest::newRow("seventh word dropped") << "a b c d e 테헤란로 123" << "" << bat << "" << 0;
    }
    void searchText()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(int, variant);
        QFETCH(QString, search);
        QFETCH(int, pattern);
        const addresses::RoadSplit r = addresses::splitRoadAddress(line1, line2, SplitVariant(variant));
        QCOMPARE(r.search, search);
        QCOMPARE(r.pattern, pattern);
        // An address that matches no pattern is still not skipped; pattern 0 and skipped are
        // separate results.
        QVERIFY(!r.skipped);
    }

    void words_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("words");
        const int cur = int(SplitVariant::CurrentMember), bat = int(SplitVariant::Batch);
        const QString a = QStringLiteral("서울특별시 강남구 테헤란로 123(역삼동)");
        QTest::newRow("paren opens a word") << a << cur
                                            << QStringList{"서울특별시", "강남구", "테헤란로", "123", "(역삼동)", ""};
        QTest::newRow("paren stays in the word") << a << bat
                                                 << QStringList{"서울특별시", "강남구", "테헤란로", "123(역삼동)", "", ""};
        QTest::newRow("six words kept") << "1 2 3 4 5 6 7 8" << bat << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("leading blank, current") << " 서울 강남구" << cur << QStringList{"", "서울", "강남구", "", "", ""};
    }
    void words()
    {
        QFETCH(QString, line1);
        QFETCH(int, variant);
        QFETCH(QStringList, words);
        const addresses::RoadSplit r = addresses::splitRoadAddress(line1, QString(), SplitVariant(variant));
        QCOMPARE(QStringList(r.words.begin(), r.words.end()), words);
    }

    void bothLinesEmpty()
    {
        // A line holding only a blank counts as empty for the batch variant, which reports the
        // address as skipped.
        const auto batch = addresses::splitRoadAddress(QStringLiteral(" "), QString(), SplitVariant::Batch);
        QVERIFY(batch.skipped);
        QVERIFY(batch.search.isEmpty());
        // The current variant never skips here: it joins two empty lines with its blank and goes
        // on to split " " into empty words.
        const auto current = addresses::splitRoadAddress(QString(), QString(), SplitVariant::CurrentMember);
        QVERIFY(!current.skipped);
        QCOMPARE(current.joined, QStringLiteral(" "));
        QVERIFY(current.search.isEmpty());
        for (const QString &w : current.words)
            QVERIFY(w.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAddressSplit)
#include "tst_address_split.moc"
