// Delivery codes: the table refreshed from the online service's list all at once or not at all, and the
// one-code look-up with its request body and the text forms of its replies.
#include "addresses/delivery_codes.h"
#include "common/msgbox.h"
#include "platform/db/database.h"
#include "support/standin_service.h"
#include "support/strict_json.h"
#include "support/temp_program.h"

#include <QtTest>

using addresses::ZipStep;

namespace {

using Rows = QList<QStringList>;

// A zip-code file whose delivery-code table holds rows.
void makeZipFile(const TempProgram &p, const Rows &rows)
{
    // The address table is made as well but gets no rows. The handle is local and goes out of
    // scope at the end, so the code under test later opens the file by its path.
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                    {addresses::addrTable(), addresses::jbCodeTable()});
    for (const QStringList &r : rows) {
        QVariantList values;
        for (const QString &v : r)
            values << v;
        zip->insertRow(addresses::kJBCodeTable, values);
    }
}

// Opens the file anew on each call, so it reads what the code under test left in the file and not
// what some handle still holds. Rows come in rowid order, so a comparison with Rows checks their
// order too. toString turns a null into an empty string, so the two look alike here.
Rows storedRows(const TempProgram &p)
{
    auto zip = db::Database::open(p.home() + addresses::kZipFileName);
    Rows out;
    zip->forEach(QStringLiteral("select * from jbcode order by rowid"), {}, [&](const QVariantList &row) {
        QStringList r;
        for (const QVariant &v : row)
            r << v.toString();
        out << r;
        // True lets forEach go on to the next row.
        return true;
    });
    return out;
}

// Two rows, as many as the two-line replies below, so a refresh that only compared counts would
// leave them in place. None of their zips occurs in those replies, so a leftover old row shows up
// at once.
const Rows kOldRows{{"06300", "10", "서울우편집중국", "101", "강남우체국", "01", "02"},
                    {"48000", "11", "부산우편집중국", "201", "해운대우체국", "03", "04"}};

const QString kJBCodePath = QStringLiteral("/api/auth/jbcode");
const QString kLookUpPath = QStringLiteral("/api/admin/address/jbcode");

} // namespace

// The tests share no state: each one that needs a program or a service makes its own TempProgram
// and standin::Service, so their order does not matter. The functions that only turn text into
// text are tested without either.
class TestDeliveryCodes : public QObject {
    Q_OBJECT
private slots:
    // Only a line feed separates lines. A CR is dropped wherever it stands, so "a\rx\nb" gives
    // "ax" and "b", and line feeds at the end add no lines. An empty line inside is kept at this
    // step; it is the refresh that makes no row of it.
    void lines_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("bare line feeds") << QStringLiteral("a\nb") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR anywhere") << QStringLiteral("a\rx\nb") << QStringList{"ax", "b"};
        QTest::newRow("line feeds at the end") << QStringLiteral("a\nb\n\n\n") << QStringList{"a", "b"};
        QTest::newRow("empty line inside counts") << QStringLiteral("a\n\nb") << QStringList{"a", "", "b"};
    }
    void lines()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, lines);
        QCOMPARE(addresses::jbCodeLines(reply), lines);
    }

    // The result has seven fields, one per column of the table, whatever the line holds: three
    // values are filled up with four empty ones, and the eighth and ninth of nine are dropped.
    // Blanks around a value stay.
    void fields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("seven") << QStringLiteral("1\t2\t3\t4\t5\t6\t7") << QStringList{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("three") << QStringLiteral("1\t2\t3") << QStringList{"1", "2", "3", "", "", "", ""};
        QTest::newRow("nine") << QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9")
                              << QStringList{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("untrimmed") << QStringLiteral(" 1 \t2") << QStringList{" 1 ", "2", "", "", "", "", ""};
    }
    void fields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(addresses::jbCodeFields(line), fields);
    }

    // What the refresh leaves in the table for each kind of answer of the service.
    void refresh_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<int>("status");    // 0: service down
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Rows>("after");
        // What ZipStep::ok() must give. It is false only where a value does not fit its field; a
        // service that gives no usable list still counts as ok.
        QTest::addColumn<bool>("ok");

        const QByteArray two("12345\t20\t대구우편집중국\t301\t수성우체국\t05\t06\n"
                             "54900\t21\t전북우편집중국\t401\t완산우체국\t07\t08\n");
        const Rows twoRows{{"12345", "20", "대구우편집중국", "301", "수성우체국", "05", "06"},
                           {"54900", "21", "전북우편집중국", "401", "완산우체국", "07", "08"}};
        // The third line has only four values, so its row is expected with three empty ones at the
        // end.
        const QByteArray three = two + "63000\t22\t제주\t501\n";
        Rows threeRows = twoRows;
        threeRows << QStringList{"63000", "22", "제주", "501", "", "", ""};

        // Freshness is by content: other codes at the same count replace the old ones.
        QTest::newRow("same count, other codes: refilled") << kOldRows << 200 << two << twoRows << true;
        QTest::newRow("other count: refilled") << kOldRows << 200 << three << threeRows << true;
        QTest::newRow("empty table: filled") << Rows{} << 200 << two << twoRows << true;
        // replace() changes the array in place, hence the copy: three is still needed by the rows
        // below.
        QTest::newRow("CR LF lines") << Rows{} << 200 << QByteArray(three).replace("\n", "\r\n") << threeRows << true;
        // A list without content must not empty the table; the codes already there are worth more
        // than none.
        QTest::newRow("empty reply: unchanged") << kOldRows << 200 << QByteArray() << kOldRows << true;
        QTest::newRow("line breaks alone: unchanged") << kOldRows << 200 << QByteArray("\r\n\n\n") << kOldRows << true;
        // The body is a good list, yet it is not used because of the status. The step is still ok,
        // so a start without the service goes on with the old codes.
        QTest::newRow("status 500: unchanged") << kOldRows << 500 << three << kOldRows << true;
        QTest::newRow("service down: unchanged") << kOldRows << 0 << three << kOldRows << true;
        // The empty line counts (three lines against two rows) but gives no row.
        QTest::newRow("empty line skipped")
            << kOldRows << 200 << QByteArray(two).replace("\n1", "\n\n1").replace("\n5", "\n\n5") << twoRows << true;
        // Values are stored just as they came, blanks included. Trimming is left to the functions
        // that make the text: jbCodeText turns \" 서울 \" into \"서울\".
        QTest::newRow("values kept untrimmed")
            << Rows{} << 200 << QByteArray(" 1234\t1 \t 이름 ") << Rows{{" 1234", "1 ", " 이름 ", "", "", "", ""}} << true;
        // The field size counts characters and not bytes: these eight take 24 bytes in UTF-8 and
        // still fit, while the nine characters of the next row are refused.
        QTest::newRow("eight Hangul fit Text(8)")
            << Rows{} << 200 << QByteArray("11111\t1\t가나다라마바사아") << Rows{{"11111", "1", "가나다라마바사아", "", "", "", ""}}
            << true;
        // A value too long for its field fails the whole refill: the rows before it are not kept either.
        QTest::newRow("name too long: old rows kept")
            << kOldRows << 200 << three + "11111\t1\t가나다라마바사아자\n" << kOldRows << false;
        // The zip has seven characters, more than its field takes. The three good lines before it
        // must be undone with it.
        QTest::newRow("zip too long: old rows kept")
            << kOldRows << 200 << three + "1234567\t1\n" << kOldRows << false;
        // Here the very first new row is refused, because 1234 is too long for the second field.
        // The old rows must still be there, so removing them and inserting the new ones has to
        // succeed or fail as one.
        QTest::newRow("too long in the first line") << kOldRows << 200 << "12345\t1234\n" + three << kOldRows << false;
    }
    void refresh()
    {
        QFETCH(Rows, before);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(Rows, after);
        QFETCH(bool, ok);
        TempProgram p;
        makeZipFile(p, before);
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // Set for status 0 as well, where it has no effect because the service is closed right
        // after.
        s.setFault(kJBCodePath, {0, status, reply, false, false});
        if (status == 0)
            s.close();

        // p.state.gdbZip has not been opened here, so the refresh has to find the file through the
        // program's home folder.
        const ZipStep r = addresses::gsTableDefJBCode2(p.state);
        QCOMPARE(r.ok(), ok);
        // Holds for a failed refill too: the program can run on with the old codes.
        QVERIFY(!r.endsProgram());
        QCOMPARE(storedRows(p), after);
        if (!ok) {
            // A failure is reported twice: as a message of information style that speaks of the
            // field size, and as a line in the day's log. The text sought in the log is plain
            // ASCII with a tab, so the Korean text around it does not affect the search.
            QCOMPARE(r.kind, ZipStep::Kind::Failed);
            QCOMPARE(r.msgStyle(), int(vbInformation));
            QVERIFY(r.message().contains(QStringLiteral("필드 크기")));
            QVERIFY(QString::fromLocal8Bit(p.readFile(QStringLiteral("Log/")
                                                      + QDate::currentDate().toString("yyyyMMdd") + ".log"))
                        .contains(QStringLiteral("Api\tJBCode2_API")));
        }
    }

    // The whole stand-in list: a first start fills the table, the next one only counts it, and the table's form of
    // a code is the same text as the look-up's.
    void standInList()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const auto &codes = s.data().deliveryCodes;
        // Guards against an empty or tiny list, with which the checks below would prove little.
        QVERIFY(codes.size() > 100);

        // The home folder has no zip-code file yet, so this one call both creates it and fills it
        // from the service, with a single request for the list.
        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QVERIFY(z.createdEmpty);
        QVERIFY(z.failures().isEmpty());
        QCOMPARE(p.state.gdbZip->scalar(QStringLiteral("select count(*) from jbcode")).toInt(), int(codes.size()));
        QCOMPARE(s.count(kJBCodePath), 1);

        // Every address of the stand-in has its code.
        for (const standin::Address &a : s.data().addresses)
            QVERIFY2(addresses::seekJBCode(*p.state.gdbZip, a.zip).has_value(), qPrintable(a.zip));

        const standin::Address &a = s.data().addresses.at(7);
        // The same zip by both ways: first the stored row put into text, then a request to the
        // service. The texts must be equal, since a printed code may come from either source.
        const QString fromTable = addresses::jbCodeText(*addresses::seekJBCode(*p.state.gdbZip, a.zip));
        const QString looked = addresses::GetJBCode3(p.state, a.zip, a.roadForm());
        QCOMPARE(looked, fromTable);
        QVERIFY(looked.startsWith(fromTable.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|')));
        // The part before the bar is the row's fourth value, three characters long, as 101 in
        // "101|10(서울) 101(강남) 01 02".
        QCOMPARE(fromTable.section(QLatin1Char('|'), 0, 0).size(), 3);

        // The next start asks again and, the list being the same, writes nothing (a row changed here stays).
        p.state.gdbZip->execute(QStringLiteral("update jbcode set jjkuk_name = '바뀜'"));
        // Closes the file, so that OpenZipFile opens it as a new start would.
        p.state.gdbZip.reset();
        QVERIFY(addresses::OpenZipFile(p.state).failures().isEmpty());
        QCOMPARE(s.count(kJBCodePath), 2);
        // The mark is still in every row, so nothing was rewritten, although the list was fetched
        // a second time.
        QCOMPARE(p.state.gdbZip->scalar(QStringLiteral("select count(*) from jbcode where jjkuk_name = '바뀜'")).toInt(),
                 int(codes.size()));
    }

    // The same list at the next start writes nothing; a list that differs only in its codes is taken.
    void sameListWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("changed");   // the same number of lines, one code other
        // The two lists differ in one character, 401 against 402, so neither the number of lines
        // nor their length gives the change away.
        QTest::newRow("plain") << QByteArray("12345\t20\t대구\t301\t수성\t05\t06\n54900\t21\t전북\t401\t완산\t07\t08\n")
                               << QByteArray("12345\t20\t대구\t301\t수성\t05\t06\n54900\t21\t전북\t402\t완산\t07\t08\n");
        // An empty line used to make the counts differ at every start.
        QTest::newRow("empty line inside") << QByteArray("12345\t20\t대구\t301\t수성\t05\t06\n\n54900\t21\n")
                                           << QByteArray("12345\t20\t대구\t301\t수성\t05\t09\n\n54900\t21\n");
    }
    void sameListWritesNothing()
    {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, changed);
        TempProgram p;
        // The old rows are two, as many as either list gives, so the first refresh has to take the
        // list although the count is the same.
        makeZipFile(p, kOldRows);
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        s.setFault(kJBCodePath, {0, 200, list, false, false});
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(storedRows(p).size(), 2);
        QCOMPARE(storedRows(p).at(0).at(0), QStringLiteral("12345"));

        // A row changed behind the refresh's back shows whether the next start wrote anything.
        db::Database::open(p.home() + addresses::kZipFileName)
            ->execute(QStringLiteral("update jbcode set jjkuk_name = '표시'"));
        // The list is fetched again, as the count of 2 shows, but the mark in the first row
        // survives because its content is the one already taken.
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(s.count(kJBCodePath), 2);
        QCOMPARE(storedRows(p).at(0).at(2), QStringLiteral("표시"));

        s.setFault(kJBCodePath, {0, 200, changed, false, false});
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        const Rows after = storedRows(p);
        QCOMPARE(after.size(), 2);
        // The mark is gone from the first row. In the plain case only the second line of the list
        // changed, so a changed list replaces all rows and not just the ones that differ.
        QCOMPARE(after.at(0).at(2), QStringLiteral("대구"));
        // The digest is taken from the split lines, so line ends added after the list do not make
        // it look new.
        QCOMPARE(addresses::jbCodeListDigest(addresses::jbCodeLines(QString::fromUtf8(changed))),
                 addresses::jbCodeListDigest(addresses::jbCodeLines(QString::fromUtf8(changed) + "\r\n")));
    }

    // A table made again empty (dropped and recreated by the start-up's check) is filled although the list is the
    // one last taken.
    void emptiedTableIsFilledAgain()
    {
        TempProgram p;
        makeZipFile(p, {});
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        s.setFault(kJBCodePath, {0, 200, "12345\t20\t대구\n", false, false});
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        // Dropped through a separate handle; TableDefJBCode then makes the table again without
        // rows, which the check for 0 rows confirms before the refresh runs.
        db::Database::open(p.home() + addresses::kZipFileName)->dropTable(addresses::kJBCodeTable);
        QVERIFY(addresses::TableDefJBCode(p.state, QStringLiteral("Top")).ok());
        QCOMPARE(storedRows(p).size(), 0);
        // The service sends the same list as before, so comparing lists alone would skip the fill
        // and leave the table empty. The refresh has to take the empty table into account too.
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(storedRows(p), (Rows{{"12345", "20", "대구", "", "", "", ""}}));
    }

    // A refill that fails keeps the old digest with the old rows, so the next start takes the list.
    void failedRefillIsTriedAgain()
    {
        TempProgram p;
        makeZipFile(p, {});
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QByteArray good("12345\t20\t대구\t301\t수성\t05\t06\n");
        s.setFault(kJBCodePath, {0, 200, good, false, false});
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        // The first line fits and the second has a seven-character zip, so the refill fails after
        // a row that could have been stored.
        s.setFault(kJBCodePath, {0, 200, good + "1234567\t1\n", false, false});
        QVERIFY(!addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(storedRows(p).size(), 1);
        // Back to the first list: its digest is still the stored one, nothing to do.
        s.setFault(kJBCodePath, {0, 200, good, false, false});
        // Without this mark, a refresh that rewrote the same row could not be told from one that
        // wrote nothing.
        db::Database::open(p.home() + addresses::kZipFileName)
            ->execute(QStringLiteral("update jbcode set jjkuk_name = '표시'"));
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(storedRows(p).at(0).at(2), QStringLiteral("표시"));
        // A new list that fits is taken.
        s.setFault(kJBCodePath, {0, 200, good + "54900\t21\n", false, false});
        QVERIFY(addresses::gsTableDefJBCode2(p.state).ok());
        QCOMPARE(storedRows(p).size(), 2);
        // The first row is the same in both lists, yet its mark is gone: the new list replaced the
        // whole table.
        QCOMPARE(storedRows(p).at(0).at(2), QStringLiteral("대구"));
    }

    void rowText()
    {
        // The text is the fourth value, a bar, the second value with the third in brackets, the
        // fourth again with the fifth in brackets, then the sixth and seventh. The zip is left out
        // and names are trimmed.
        QCOMPARE(addresses::jbCodeText({"06300", "10", " 서울 ", "101", "강남", "01", "02"}),
                 QStringLiteral("101|10(서울) 101(강남) 01 02"));
        // Empty values keep their brackets and separating blanks, so the text ends in two blanks
        // and its parts stay in place.
        QCOMPARE(addresses::jbCodeText({"06300", "10", "", "101", "", "", ""}), QStringLiteral("101|10() 101()  "));
    }

    // A code of nine or more characters is cut into 2, 3, 2 and 2: 101010203 gives 10, 101, 02 and
    // 03, and the second piece also goes before the bar. Anything after the ninth character is
    // ignored.
    void replyText_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("nine characters") << QStringLiteral("101010203\t서울\t강남") << QStringLiteral("101|10(서울) 101(강남) 02 03");
        QTest::newRow("twelve characters") << QStringLiteral("101010203999\t서울\t강남")
                                           << QStringLiteral("101|10(서울) 101(강남) 02 03");
        // Eight characters are too few for the cut, so the whole code goes before the bar,
        // followed by the first name with the second in brackets.
        QTest::newRow("eight characters: short form") << QStringLiteral("10101020\t서울\t강남")
                                                      << QStringLiteral("10101020|서울(강남)");
        QTest::newRow("code only") << QStringLiteral("101010203") << QStringLiteral("101|10() 101() 02 03");
        QTest::newRow("blanks trimmed") << QStringLiteral(" 101010203 \t 서울 \t 강남 \t더")
                                        << QStringLiteral("101|10(서울) 101(강남) 02 03");
        QTest::newRow("blank reply") << QStringLiteral("   ") << QString();
        // Names without a code give no text at all, so a caller need only test for an empty
        // result.
        QTest::newRow("empty code") << QStringLiteral(" \t서울\t강남") << QString();
    }
    void replyText()
    {
        QFETCH(QString, reply);
        QFETCH(QString, text);
        QCOMPARE(addresses::jbCodeTextOfReply(reply), text);
    }

    // Blanks around the zip are removed, but a hyphen is not: 063-00 would be five digits without
    // it and still is not asked for. A caller with a hyphenated zip has to drop the hyphen first.
    void lookUpAsksOnlyForFiveDigits_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("asks");
        QTest::newRow("five") << QStringLiteral("06300") << true;
        QTest::newRow("blanks around") << QStringLiteral(" 06300  ") << true;
        QTest::newRow("four") << QStringLiteral("0630") << false;
        QTest::newRow("six") << QStringLiteral("063000") << false;
        QTest::newRow("with hyphen") << QStringLiteral("063-00") << false;
    }
    void lookUpAsksOnlyForFiveDigits()
    {
        QFETCH(QString, zip);
        QFETCH(bool, asks);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // With this answer set, any request would bring back a code, so the empty text expected
        // for the other zips cannot come from a service that knows none.
        s.setFault(kLookUpPath, {0, 200, "101010203\t서울\t강남", false, false});
        const QString text = addresses::GetJBCode3(p.state, zip, QStringLiteral("서울 강남구"));
        QCOMPARE(s.count(kLookUpPath), asks ? 1 : 0);
        QCOMPARE(text, asks ? QStringLiteral("101|10(서울) 101(강남) 02 03") : QString());
    }

    // The body carries the three members in their order, without blanks, escaped as JSON strings.
    void lookUpBody()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // Holds each character that needs care. The outer blanks go, CR LF and a lone CR both
        // become one line feed, the tab becomes a blank, and quotes and backslashes are escaped.
        const QString address = QStringLiteral("  서울 \"본관\" a\\b\r\n2층\r3\n4\t5 ");
        addresses::GetJBCode3(p.state, QStringLiteral(" 06300 "), address);
        QCOMPARE(s.requests().size(), 1);
        const standin::Request r = s.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        // Compared as raw text, because a parsed object would no longer show the order of the
        // members or blanks between them.
        QCOMPARE(QString::fromUtf8(r.body),
                 QStringLiteral("{\"zip\":\"06300\",\"addr\":\"서울 \\\"본관\\\" a\\\\b\\n2층\\n3\\n4 5\",\"mailDivCd\":\"2\"}"));
        bool ok = false;
        // Parsing the body again shows that the escapes are valid JSON and give back the cleaned
        // address.
        const QVariantMap parsed = strictjson::parse(r.body, &ok).toMap();
        QVERIFY(ok);
        QCOMPARE(parsed.value(QStringLiteral("addr")).toString(), QStringLiteral("서울 \"본관\" a\\b\n2층\n3\n4 5"));
    }

    void lookUpFailuresGiveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // The body would make a good code, but with status 500 it must not be used.
        QTest::newRow("status 500") << 500 << QByteArray("101010203\t서울\t강남");
        QTest::newRow("empty reply") << 200 << QByteArray();
        QTest::newRow("service down") << 0 << QByteArray();
        QTest::newRow("unknown zip (stand-in's own answer)") << -1 << QByteArray();
    }
    void lookUpFailuresGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        if (status > 0)
            s.setFault(kLookUpPath, {0, status, reply, false, false});
        if (status == 0)
            s.close();
        // GetJBCode3 gives the same empty text for all these cases. A caller that must know
        // whether the service answered needs lookUpJBCode.
        QCOMPARE(addresses::GetJBCode3(p.state, QStringLiteral("99999"), QStringLiteral("어디")), QString());
    }

    // The answer form tells a service that did not answer from one that knows no code.
    void lookUpAnswerKinds_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<int>("status");   // 0: service down; -1: the stand-in's own answer
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("requests");
        using K = addresses::JBCodeAnswer::Kind;
        QTest::newRow("code") << "06300" << 200 << false << QByteArray("101010203\t서울\t강남") << int(K::Code) << 1;
        QTest::newRow("empty answer") << "06300" << 200 << false << QByteArray() << int(K::NoCode) << 1;
        QTest::newRow("empty code") << "06300" << 200 << false << QByteArray(" \t서울") << int(K::NoCode) << 1;
        QTest::newRow("unknown zip") << "99999" << -1 << false << QByteArray() << int(K::NoCode) << 1;
        QTest::newRow("status 500") << "06300" << 500 << false << QByteArray("101010203") << int(K::NoAnswer) << 1;
        // The request arrives before the connection is dropped, so it is counted, unlike one to a
        // closed service.
        QTest::newRow("dropped") << "06300" << 200 << true << QByteArray() << int(K::NoAnswer) << 1;
        QTest::newRow("service down") << "06300" << 0 << false << QByteArray() << int(K::NoAnswer) << 0;
        // Nothing is sent, yet the kind is NoCode and not NoAnswer: a zip that cannot be asked for
        // says nothing about the service, and a caller that stops asking after NoAnswer must not
        // stop because of it.
        QTest::newRow("four digits: not asked") << "0630" << 200 << false << QByteArray("101010203") << int(K::NoCode)
                                                << 0;
    }
    void lookUpAnswerKinds()
    {
        QFETCH(QString, zip);
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        QFETCH(int, requests);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        if (status > 0)
            s.setFault(kLookUpPath, {0, status, reply, drop, false});
        if (status == 0)
            s.close();
        const addresses::JBCodeAnswer a = addresses::lookUpJBCode(p.state, zip, QStringLiteral("어디"));
        QCOMPARE(int(a.kind), kind);
        // The kind, answered() and the text must agree: answered() is false only for NoAnswer, and
        // the text is filled only for Code.
        QCOMPARE(a.answered(), kind != int(addresses::JBCodeAnswer::Kind::NoAnswer));
        QCOMPARE(a.text.isEmpty(), kind != int(addresses::JBCodeAnswer::Kind::Code));
        QCOMPARE(s.count(kLookUpPath), requests);
    }
};

// Runs the tests with a QCoreApplication, so they need no display. The .moc file is included after
// the class because Q_OBJECT is used in a .cpp file, where the generated code needs the full class
// definition.
QTEST_GUILESS_MAIN(TestDeliveryCodes)
#include "tst_delivery_codes.moc"
