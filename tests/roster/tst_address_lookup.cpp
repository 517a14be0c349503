// The address look-up's rules as functions: the region names of the 17 provinces and metropolitan cities, the
// typed region word put back in front of a found address, when leaving a box searches, and how one hit or a row
// taken from the pick list fills the group's boxes.
#include "roster/address_lookup.h"

#include <QtTest>

using namespace roster;

namespace {

// Without a second part the hit carries a null string, which the fill functions have to treat as
// nothing to add.
addresses::AddressHit hit(const QString &zip, const QString &part1, const QString &part2 = QString())
{
    return {zip, part1, part2};
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once for each row. The tests follow the order of a look-up: recognise the typed region, decide
// whether to search, then fill the boxes from a hit.
class TestAddressLookup : public QObject {
    Q_OBJECT
private slots:
    void regionNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("region");
        const QList<QPair<QString, QStringList>> table = {
            {"서울", {"서울", "서울시", "서울특별시"}},
            {"부산", {"부산", "부산시", "부산광역시"}},
            {"대구", {"대구", "대구시", "대구광역시"}},
            {"인천", {"인천", "인천시", "인천광역시"}},
            {"광주", {"광주", "광주시", "광주광역시"}},
            {"대전", {"대전", "대전시", "대전광역시"}},
            {"울산", {"울산", "울산시", "울산광역시"}},
            {"세종", {"세종", "세종시", "세종특별시", "세종특별자치시"}},
            {"경기", {"경기", "경기도"}},
            {"강원", {"강원", "강원도", "강원특별자치도"}},
            {"충북", {"충북", "충청북도"}},
            {"충남", {"충남", "충청남도"}},
            {"전북", {"전북", "전라북도", "전북특별자치도"}},
            {"전남", {"전남", "전라남도"}},
            {"경북", {"경북", "경상북도"}},
            {"경남", {"경남", "경상남도"}},
            {"제주", {"제주", "제주도", "제주특별자치도"}},
        };
        // Every accepted form becomes a row of its own, named after the form, so a failure tells
        // which spelling broke.
        for (const auto &[region, forms] : table)
            for (const QString &form : forms)
                QTest::newRow(qPrintable(form)) << form << region;
        QTest::newRow("blank-padded") << "  서울 " << "서울";
        QTest::newRow("a city of a province") << "수원시" << "";
        // The ending 시 can't simply be cut off: 서울시 means the region, but 제주시 is a city inside 제주
        // and must give an empty name.
        QTest::newRow("the city of 제주") << "제주시" << "";
        // The whole word has to match. A known form with more text behind it, split by a blank or
        // cut down to its ending gives no region.
        QTest::newRow("a suffix added") << "서울특별시청" << "";
        QTest::newRow("a blank inside") << "서울 특별시" << "";
        QTest::newRow("a part only") << "특별시" << "";
        QTest::newRow("empty") << "" << "";
    }
    void regionNames()
    {
        QFETCH(QString, word);
        QFETCH(QString, region);
        QCOMPARE(pfRegionName(word), region);
    }

    void typedWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::newRow("first of three") << "  부산 해운대구 우동 " << "부산";
        // The first word is returned even when it is no region, so the callers have to test it
        // themselves.
        QTest::newRow("one word") << "역삼동" << "역삼동";
        QTest::newRow("empty") << "" << "";
    }
    void typedWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QCOMPARE(roster::typedRegionWord(typed), word);
    }

    // The first word of the found address gives way to the typed word when both mean the same
    // region; the rest of the address stays.
    void regionWordPutBack_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("short typed, long found") << "서울특별시 강남구 시험로 10" << "서울" << "서울 강남구 시험로 10" << true;
        QTest::newRow("제주") << "제주특별자치도 제주시 연동 1" << "제주" << "제주 제주시 연동 1" << true;
        // The typed word goes in exactly as written, even when it is the older name of the
        // province.
        QTest::newRow("old long form typed") << "전북특별자치도 전주시 완산구 1" << "전라북도" << "전라북도 전주시 완산구 1"
                                            << true;
        // The result equals the input here, yet fixed is true: it reports that the regions
        // matched, not that the text changed.
        QTest::newRow("official form typed") << "부산광역시 해운대구 우동 1" << "부산광역시"
                                             << "부산광역시 해운대구 우동 1" << true;
        // 서울특별자치시 is not among the listed region forms and is still replaced, while the shorter
        // 서울특별 in the next row is left alone.
        QTest::newRow("특별 and the region") << "서울특별자치시 중구 1" << "서울" << "서울 중구 1" << true;
        QTest::newRow("특별 but short") << "서울특별 중구 1" << "서울" << "서울특별 중구 1" << false;
        QTest::newRow("found trimmed") << "  서울특별시 중구  " << "서울" << "서울 중구" << true;
        // With a region typed, the address comes back trimmed even if nothing is replaced. When
        // the typed word is no region, as with 해운대구 below, it comes back with its outer blanks.
        QTest::newRow("another region") << " 경기도 성남시 " << "서울" << "경기도 성남시" << false;
        // An address of a single word is not changed, although its region matches the typed one.
        QTest::newRow("one word found") << "서울특별시" << "서울" << "서울특별시" << false;
        QTest::newRow("typed no region") << " 부산광역시 해운대구 " << "해운대구" << " 부산광역시 해운대구 " << false;
        QTest::newRow("typed the city 제주시") << "제주특별자치도 제주시 연동" << "제주시" << "제주특별자치도 제주시 연동"
                                             << false;
    }
    void regionWordPutBack()
    {
        QFETCH(QString, address);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(bool, fixed);
        const RegionFix fix = psFixRegionWord(address, typed);
        QCOMPARE(fix.address, result);
        QCOMPARE(fix.fixed, fixed);
    }

    void whenLeavingSearches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<int>("gate");
        // The gate values travel through the table as int and are compared as int.
        const int notRun = int(LookupGate::NotRun), unchanged = int(LookupGate::Unchanged);
        const int tooShort = int(LookupGate::TooShort), search = int(LookupGate::Search);
        QTest::newRow("changed") << "역삼동" << "" << true << false << search;
        QTest::newRow("look-up off") << "역삼동" << "" << false << false << notRun;
        // An open pick list stops the look-up just as switching it off does, even though the text
        // has changed.
        QTest::newRow("list open") << "역삼동" << "" << true << true << notRun;
        QTest::newRow("unchanged") << "역삼동" << "역삼동" << true << false << unchanged;
        // The comparison with the text on entry comes before the length check, so a short text
        // that did not change reports Unchanged, not TooShort.
        QTest::newRow("unchanged and short") << "역" << "역" << true << false << unchanged;
        QTest::newRow("one character") << " 역 " << "" << true << false << tooShort;
        QTest::newRow("empty") << "" << "역삼동" << true << false << tooShort;
        // Four blanks make five pieces and are refused under the same result as a short text;
        // three blanks, as in the next row, still search.
        QTest::newRow("five words") << "가 나 다 라 마" << "" << true << false << tooShort;
        QTest::newRow("four words") << "가 나 다 라" << "" << true << false << search;
        // The text is not trimmed before its words are counted: two blanks on each side of 역삼동 are
        // four blanks, as many as in the five-word row.
        QTest::newRow("outer blanks count") << "  역삼동  " << "" << true << false << tooShort;
    }
    void whenLeavingSearches()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(bool, on);
        QFETCH(bool, listOpen);
        QFETCH(int, gate);
        QCOMPARE(int(lookupGate(text, entry, on, listOpen)), gate);
    }

    void oneHitFillsTheGroup_data()
    {
        QTest::addColumn<QString>("part1");
        QTest::addColumn<QString>("part2");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");   // "" when the second line is left alone
        // Both parts are joined with a blank, and one more blank ends the line; the expected texts
        // include it.
        QTest::newRow("short, region put back")
            << "부산광역시 해운대구 우동 1" << "(우동)" << "부산 해운대구 우동" << "부산 해운대구 우동 1 (우동) " << "";
        // With no region typed, a single hit keeps the official name. pickedFill shortens it in
        // the same case.
        QTest::newRow("short, no region typed")
            << "부산광역시 해운대구 우동 1" << "" << "해운대구 우동" << "부산광역시 해운대구 우동 1 " << "";
        // Counting a Korean letter as two bytes, the text up to 235 takes 33 bytes and the next
        // word would make it 46, over the limit of 40. The break therefore falls before 에이치스퀘어,
        // and the second part follows on line two.
        QTest::newRow("over 40 bytes, two lines")
            << "경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동" << "(삼평동)" << "판교역로 235"
            << "경기도 성남시 분당구 판교역로 235" << "에이치스퀘어 엔동 (삼평동) ";
        // The second line would break again after 34 bytes, since 자차카타파하 brings it to 47. There is
        // no third box, so that remainder is joined back to line two, which may then exceed 40
        // bytes.
        QTest::newRow("three lines: the third goes after the second")
            << "경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동 가나다라마바사아 자차카타파하 가나다라" << "(삼평동)"
            << "판교역로" << "경기도 성남시 분당구 판교역로 235"
            << "에이치스퀘어 엔동 가나다라마바사아 자차카타파하 가나다라 (삼평동) ";
    }
    void oneHitFillsTheGroup()
    {
        QFETCH(QString, part1);
        QFETCH(QString, part2);
        QFETCH(QString, typed);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const AddressFill f = oneHitFill(hit("48100", part1, part2), roster::typedRegionWord(typed));
        QCOMPARE(f.zip, QStringLiteral("48100"));
        QCOMPARE(f.line1, line1);
        // An empty line2 column means the second box must be left alone, which the flag tells
        // apart from filling it with nothing.
        QCOMPARE(f.fillsSecond, !line2.isEmpty());
        QCOMPARE(f.line2, line2);
    }

    void pickedRowFillsTheGroup_data()
    {
        QTest::addColumn<QString>("part1");
        QTest::addColumn<QString>("part2");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line1");
        QTest::newRow("official name shortened") << "부산광역시 해운대구 우동 1" << "" << "해운대구 우동"
                                                 << "부산 해운대구 우동 1 ";
        // A typed region wins over the short name: 부산시 is put back, not 부산.
        QTest::newRow("typed region kept") << "부산광역시 해운대구 우동 1" << "" << "부산시 해운대구"
                                           << "부산시 해운대구 우동 1 ";
        // Runs of blanks shrink to one, 1-0 loses its zero part and becomes 1, and the dash and
        // blank in "2층- 뒤" disappear.
        QTest::newRow("left-overs cleaned") << "서울특별시  중구   세종대로 1-0 2층- 뒤" << "" << "세종대로"
                                            << "서울 중구 세종대로 1 2층뒤 ";
    }
    void pickedRowFillsTheGroup()
    {
        QFETCH(QString, part1);
        QFETCH(QString, part2);
        QFETCH(QString, typed);
        QFETCH(QString, line1);
        const AddressFill f = pickedFill(hit("48100", part1, part2), roster::typedRegionWord(typed));
        QCOMPARE(f.line1, line1);
        QVERIFY(!f.fillsSecond);
    }

    void pickedZipIsTheHitsZip()
    {
        // A five-digit zip with blanks around it in the reply: the zip box gets the five digits alone.
        const QList<addresses::AddressHit> hits =
            addresses::addressHits(QStringLiteral(" 06100 \t서울특별시 강남구 시험로 10\t(역삼동)\r\n"
                                                  "04500\t서울특별시 중구 세종대로 1\t\n\n"));
        // The empty lines at the end of the reply make no hit. A wrong count ends the test here,
        // before hits[1] is read.
        QCOMPARE(hits.size(), 2);
        QCOMPARE(pickedFill(hits[0], QString()).zip, QStringLiteral("06100"));
        // A null typed word still gives the short region name, and the second part is added after
        // a blank.
        QCOMPARE(pickedFill(hits[0], QString()).line1, QStringLiteral("서울 강남구 시험로 10 (역삼동) "));
        QCOMPARE(oneHitFill(hits[1], QString()).zip, QStringLiteral("04500"));
    }
};

// Runs on a core application without a GUI, so the functions tested here must not need a window.
QTEST_GUILESS_MAIN(TestAddressLookup)
#include "tst_address_lookup.moc"
