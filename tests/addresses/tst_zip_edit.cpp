// The zip-code editor's core: the typing rules of box 0, the list over addr (zip order, rows read as shown, showing
// writes nothing), the save and its checks, the field search with its four conditions, and the rows the address
// searches offer (addr, and the online reply turned into a new row).
#include "addresses/zip_edit.h"
#include "addresses/zip_file.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QtTest>

using addresses::FindMode;
using addresses::ZipSaveOutcome;

// Lets a FindMode travel inside a QVariant, which is how the mode column of fieldSearch holds it.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(addresses::FindMode)

namespace {

// rowids 1..6, added out of zip order.
const QList<QVariantList> kRows{
    {"412-011", "경기 광명시 철산동", "02", "광명시 철산동"},
    {"110-010", "서울 종로구", "02", "종로구"},
    {"412-010", "경기 광명시", QVariant(), "광명시"},
    {"06236", "서울 강남구 역삼동", "02", "강남구 역삼동"},
    {"100-100", "서울 중구 100%_점", "02", "중구"},
    {"300-300", QVariant(), "042", "대전"},
};

// Returns the database still open, with the rows inserted in list order, so the n-th row has rowid
// n; the tests name rows by these ids. The TempProgram must outlive the result, since the file
// lies in its home folder.
std::shared_ptr<db::Database> zipWithRows(const TempProgram &p, const QList<QVariantList> &rows = kRows)
{
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                    {addresses::addrTable(), addresses::jbCodeTable()});
    for (const QVariantList &r : rows)
        zip->insertRow(addresses::kAddrTable, r);
    return zip;
}

QStringList listTexts(const addresses::ZipList &list)
{
    QStringList out;
    for (int i = 0; i < list.rowCount(); ++i)
        out << list.data(list.index(i)).toString();
    return out;
}

QList<qint64> keysOf(const std::vector<qint64> &keys) { return QList<qint64>(keys.begin(), keys.end()); }

} // namespace

class TestZipEdit : public QObject {
    Q_OBJECT
private slots:
    // A hyphen is due when the trimmed text takes three bytes and has none yet, a Hangul syllable
    // counting as two: 가1 is 2 + 1. Typing 06236 under that rule gives 062-36, so leaving the box
    // takes the hyphen out of a five-digit code. Blanks around the text do not count but stay in
    // the box.
    void zipBoxTyping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hyphen");
        QTest::addColumn<QString>("left");
        QTest::newRow("three digits") << "602" << true << "602";
        QTest::newRow("three digits, blanks around") << " 602 " << true << " 602 ";
        QTest::newRow("two digits") << "60" << false << "60";
        QTest::newRow("hyphen already") << "60-" << false << "60-";
        QTest::newRow("four") << "602-8" << false << "602-8";
        QTest::newRow("five digits under the rule") << "062-36" << false << "06236";
        QTest::newRow("six digits") << "602-836" << false << "602-836";
        QTest::newRow("five digits") << "06236" << false << "06236";
        QTest::newRow("one syllable is two bytes") << "가1" << true << "가1";
    }
    void zipBoxTyping()
    {
        QFETCH(QString, text);
        QFETCH(bool, hyphen);
        QFETCH(QString, left);
        QCOMPARE(addresses::zipNeedsHyphen(text), hyphen);
        QCOMPARE(addresses::zipOnLeave(text), left);
    }

    void boxLimitsWarnAtTheirByteCounts_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("quiet");   // the longest text in bytes that does not warn
        QTest::newRow("zip") << 0 << 7;
        QTest::newRow("address") << 1 << 100;
        QTest::newRow("ddd") << 2 << 4;
        QTest::newRow("short address") << 3 << 99;
    }
    // Digits take one byte each. The Hangul text is the shortest that goes over: for the zip box 7
    // / 2 + 1 = 4 syllables, 8 bytes. These limits are not those of the save: box 3 stays quiet up
    // to 99 bytes, while saveZipRow refuses a short address of more than 40.
    void boxLimitsWarnAtTheirByteCounts()
    {
        QFETCH(int, box);
        QFETCH(int, quiet);
        QVERIFY(!addresses::zipBoxTooLong(box, QString(quiet, QLatin1Char('1'))));
        QVERIFY(addresses::zipBoxTooLong(box, QString(quiet + 1, QLatin1Char('1'))));
        // Hangul counts two bytes a syllable.
        QVERIFY(addresses::zipBoxTooLong(box, QString(quiet / 2 + 1, QChar(0xAC00))));
    }

    void listIsInZipOrderAndShowingWritesNothing()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        addresses::ZipList list(zip);
        list.loadAll();
        // The keys are rowids in the order of the zip code text, so row 4 with 06236 leads and row
        // 1, though added first, comes last.
        QCOMPARE(keysOf(list.keys()), (QList<qint64>{4, 5, 2, 6, 3, 1}));
        // A line is zip, area code and address joined by single blanks. A Null leaves its
        // separators standing: row 3 without ddd shows two blanks together, and row 6 without
        // Address ends in one.
        QCOMPARE(listTexts(list), (QStringList{"06236 02 서울 강남구 역삼동", "100-100 02 서울 중구 100%_점",
                                                "110-010 02 서울 종로구", "300-300 042 ", "412-010  경기 광명시",
                                                "412-011 02 경기 광명시 철산동"}));
        // The Null fields are shown empty and stay Null in the table.
        QCOMPARE(list.record(4).value(2).isNull(), true);
        // Row 3 lacks ddd and row 6 lacks Address. A count of 2 shows that reading the list turned
        // neither Null into empty text.
        QCOMPARE(zip->scalar("select count(*) from addr where ddd is null or Address is null").toInt(), 2);
    }

    // Every row is listed: the old list stopped at 32,736.
    void listHasNoRowCap()
    {
        TempProgram p;
        auto zip = zipWithRows(p, {});
        constexpr int kMany = 32800;
        {
            // One transaction spans all the inserts, which spares a commit for each row, and it is
            // committed before the list is loaded.
            db::Transaction t(*zip);
            // The zip codes are padded to six digits, so text order equals number order and the
            // last row must be 032799.
            for (int i = 0; i < kMany; ++i)
                zip->insertRow(addresses::kAddrTable, {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                                       QStringLiteral("주소"), QStringLiteral("02"), QString()});
            t.commit();
        }
        addresses::ZipList list(zip);
        list.loadAll();
        QCOMPARE(list.rowCount(), kMany);
        QCOMPARE(list.data(list.index(kMany - 1)).toString(), QStringLiteral("032799 02 주소"));
    }

    void saveChecksEveryBoxAndDuplicates()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        // Box 3 is checked as well as the others: the short address takes 40 bytes.
        ZipSaveOutcome s = addresses::saveZipRow(*zip, {"999-999", "서울", "02", QString(21, QChar(0xAC00))}, 1);
        QCOMPARE(s.kind, ZipSaveOutcome::Kind::TooLong);
        QCOMPARE(s.messages, QStringList{"데이타 길이를 초과하여 입력한 것이 \r\n있어서 저장이 안됩니다"});
        // The zip of 8 bytes and the ddd of 4 are both too long for the save, although a ddd of 4
        // bytes does not warn in its box.
        s = addresses::saveZipRow(*zip, {"999-9999", "서울", "0222", ""}, std::nullopt);
        QCOMPARE(s.messages.size(), 2);   // one message a box
        QCOMPARE(zip->scalar("select count(*) from addr").toInt(), kRows.size());

        // A new row with a zip the table has is refused; the shown row may take it.
        s = addresses::saveZipRow(*zip, {"110-010", "새 주소", "02", ""}, std::nullopt);
        QCOMPARE(s.kind, ZipSaveOutcome::Kind::Duplicate);
        QCOMPARE(s.messages, QStringList{"이미 입력된 우편번호입니다."});
        // A key names the row being changed, where std::nullopt asks for a new one. Row 3 takes
        // 110-010 although row 2 holds it, so addr can have two rows of one zip code and a zip
        // code does not identify a row.
        s = addresses::saveZipRow(*zip, {"110-010", "서울 종로구 관철동", "02", QString()}, 3);
        QCOMPARE(s.kind, ZipSaveOutcome::Kind::Saved);
        QCOMPARE(s.key, 3);
        db::Recordset r = zip->query("select * from addr where rowid = 3");
        QCOMPARE(r.text("Address"), QStringLiteral("서울 종로구 관철동"));
        // The box came in as a null QString. The text comparison below would pass for a stored
        // Null too, so this line is needed to tell them apart.
        QVERIFY(!r.isNull("Addressorgorg"));   // an empty box is the empty text, not Null
        QCOMPARE(r.text("Addressorgorg"), QString(""));

        // For a new row, key returns the rowid just made, and the read and the delete below go
        // through it.
        s = addresses::saveZipRow(*zip, {"07000", "서울 영등포구", "02", "영등포구"}, std::nullopt);
        QCOMPARE(s.kind, ZipSaveOutcome::Kind::Saved);
        QCOMPARE(zip->scalar("select Address from addr where rowid = ?", {s.key}).toString(),
                 QStringLiteral("서울 영등포구"));
        addresses::deleteZipRow(*zip, s.key);
        QCOMPARE(zip->scalar("select count(*) from addr").toInt(), kRows.size());
    }

    // Fields 0 to 3 are zip, Address, ddd and short address. The expected keys are in zip order,
    // so 3 (412-010) stands before 1 (412-011). Under Same, * and ? are wildcards, while % and _
    // stay plain characters: passed raw to LIKE, "%" in field 3 would match all six rows instead
    // of none. Row 6 has a Null Address, so it is in neither the Contains nor the NotContains
    // result.
    void fieldSearch_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<FindMode>("mode");
        QTest::addColumn<QList<qint64>>("keys");
        QTest::newRow("contains") << 1 << "광명" << FindMode::Contains << QList<qint64>{3, 1};
        QTest::newRow("does not contain; Null neither way") << 1 << "광명" << FindMode::NotContains
                                                            << QList<qint64>{4, 5, 2};
        QTest::newRow("same is the whole field") << 1 << "경기 광명시" << FindMode::Same << QList<qint64>{3};
        QTest::newRow("same with a star") << 1 << "경기*" << FindMode::Same << QList<qint64>{3, 1};
        QTest::newRow("question mark is one character") << 0 << "412-01?" << FindMode::Same << QList<qint64>{3, 1};
        QTest::newRow("percent stands for itself") << 1 << "100%" << FindMode::Contains << QList<qint64>{5};
        QTest::newRow("underscore stands for itself") << 1 << "%_" << FindMode::Contains << QList<qint64>{5};
        QTest::newRow("percent alone finds only a percent") << 3 << "%" << FindMode::Contains << QList<qint64>{};
        QTest::newRow("an apostrophe is a character") << 1 << "'" << FindMode::Contains << QList<qint64>{};
        QTest::newRow("-1 is a word") << 0 << "-1" << FindMode::Contains << QList<qint64>{5};
        QTest::newRow("ddd") << 2 << "042" << FindMode::Contains << QList<qint64>{6};
    }
    void fieldSearch()
    {
        QFETCH(int, field);
        QFETCH(QString, word);
        QFETCH(FindMode, mode);
        QFETCH(QList<qint64>, keys);
        TempProgram p;
        auto zip = zipWithRows(p);
        QCOMPARE(keysOf(addresses::zipFieldSearch(*zip, field, word, mode)), keys);
    }

    void findModesFromTheDialog()
    {
        QCOMPARE(addresses::findModeOf(""), FindMode::Contains);
        QCOMPARE(addresses::findModeOf(" not "), FindMode::NotContains);
        QCOMPARE(addresses::findModeOf("Same"), FindMode::Same);
        QCOMPARE(addresses::findModeOf("Position"), FindMode::Position);
    }

    void positionMovesToTheNextRowEndingWithTheWord()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        addresses::ZipList list(zip);
        list.loadAll();   // 06236 역삼동, 100-100, 110-010 종로구, 300-300, 412-010 광명시, 412-011 철산동
        // Takes and returns positions in the list, not rowids. The search begins after from, wraps
        // round and comes to from last, so a sole match returns itself. A from of -1 starts at the
        // top; a result of -1 means no match.
        const auto next = [&](int from, const QString &word) {
            return addresses::zipNextEndingWith(*zip, list.keys(), from, 1, word);
        };
        QCOMPARE(next(0, "동"), 5);
        QCOMPARE(next(5, "동"), 0);   // wraps round
        QCOMPARE(next(-1, "구"), 2);
        QCOMPARE(next(2, "구"), 2);   // the only one: stays
        QCOMPARE(next(0, "광명"), -1);   // ends with, not contains
    }

    // The word is looked for in Address: 100%_ stands there in row 5 and not in its short address.
    // A hit fills box 1 from Address, while its list line shows the short address. A Null ddd
    // arrives as empty text.
    void addrSearchFillsAddressFromAddress()
    {
        TempProgram p;
        auto zip = zipWithRows(p);
        const QList<addresses::ZipPick> hits = addresses::zipAddrSearch(*zip, "광명");
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits[0].boxes, (addresses::ZipBoxes{"412-010", "경기 광명시", "", "광명시"}));
        QCOMPARE(hits[0].listText, QStringLiteral(" 412-010 광명시"));
        QCOMPARE(hits[1].boxes[1], QStringLiteral("경기 광명시 철산동"));
        QVERIFY(addresses::zipAddrSearch(*zip, "100%_").size() == 1);
        QVERIFY(addresses::zipAddrSearch(*zip, "없는동").isEmpty());
    }

    // A single syllable, once trimmed, is too short for either search. Three words rule out addr
    // but may still go online.
    void searchableTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inAddr");
        QTest::addColumn<bool>("online");
        QTest::newRow("one syllable") << " 서 " << false << false;
        QTest::newRow("province") << "서울" << true << true;
        QTest::newRow("two words") << "광명시 철산동" << true << true;
        QTest::newRow("three words") << "경기 광명시 철산동" << false << true;
    }
    void searchableTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, inAddr);
        QFETCH(bool, online);
        QCOMPARE(addresses::zipSearchableInAddr(text), inAddr);
        QCOMPARE(addresses::zipSearchableOnline(text), online);
    }

    // A reply line is zip, address and a note, separated by tabs. The number part after the road
    // or lot name is dropped, be it 152, 737-3, 산 12 or 지하 2130, and so is the note. The province
    // is shortened in box 1 and left out of box 3. The reply carries no area code, so it is worked
    // out from the address: 광명시 in 경기 gets 02, as 서울 does.
    void onlineHitsBecomeNewRows_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("road form") << "06236\t서울특별시 강남구 테헤란로 152\t(역삼동)"
                                   << QStringList{"06236", "서울 강남구 테헤란로", "02", "강남구 테헤란로"};
        QTest::newRow("lot form") << "06236\t서울특별시 강남구 역삼동 737-3\t"
                                  << QStringList{"06236", "서울 강남구 역삼동", "02", "강남구 역삼동"};
        QTest::newRow("mountain lot") << "14200\t경기도 광명시 철산동 산 12\t"
                                      << QStringList{"14200", "경기 광명시 철산동", "02", "광명시 철산동"};
        QTest::newRow("underground") << "30100\t세종특별자치시 한누리대로 지하 2130\t"
                                     << QStringList{"30100", "세종 한누리대로", "044", "한누리대로"};
        QTest::newRow("CR LF") << "63100\t제주특별자치도 제주시 중앙로 1\t\r"
                               << QStringList{"63100", "제주 제주시 중앙로", "064", "제주시 중앙로"};
    }
    void onlineHitsBecomeNewRows()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, boxes);
        // The line added here has no zip code and must be skipped, and the closing newline must
        // not make a pick either, so one is left.
        const QList<addresses::ZipPick> picks = addresses::zipOnlinePicks(line + "\n\t no zip\t\n");
        QCOMPARE(picks.size(), 1);
        QCOMPARE(QStringList(picks[0].boxes.begin(), picks[0].boxes.end()), boxes);
        QVERIFY(picks[0].listText.startsWith(" " + boxes[0] + " "));
    }
};

QTEST_GUILESS_MAIN(TestZipEdit)
#include "tst_zip_edit.moc"
