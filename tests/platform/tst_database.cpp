// The database layer: our files only, bound statements, recordsets, seek, transactions, table definitions, the
// Jet functions, lock files and backups.
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "platform/paths.h"
#include "support/db_faults.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <QProcess>
#include <QtTest>

#include <thread>

using namespace db;

namespace {

// The table most tests use. Rows go in by position, so the field order matters: 0 이름, 1 메모, 2 나이,
// 3 날짜, 4 필수, 5 codeman. Tests that use insertRow pass five values and leave codeman, the last
// field, to be numbered by the database; a new field must go in with those calls in mind.
TableDef people()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {FieldDef::text(QStringLiteral("이름"), 20), FieldDef::memo(QStringLiteral("메모")),
                FieldDef::longInt(QStringLiteral("나이")), FieldDef::date(QStringLiteral("날짜")),
                FieldDef::text(QStringLiteral("필수"), 5, false), FieldDef::autoNumber(QStringLiteral("codeman"))};
    // The key is name and age together: "a" with 1 and "a" with 2 can both exist, but a second "a"
    // with 1 is refused. Tests that insert several rows vary one of the two for this reason.
    t.indexes = {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("이름"), QStringLiteral("나이")}, true, true},
                 IndexDef{QStringLiteral("codeman"), {QStringLiteral("codeman")}, true}};
    return t;
}

// Runs f and gives the number of the AppError it threw, or 0 when it returned normally. Other
// exception types pass through and end the test as unexpected.
int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.number;
    }
    return 0;
}

// Like errorNumber, but for the message. The result is a null string when nothing was thrown, so a
// check with contains() or isEmpty() also fails when the expected error did not come.
QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.description;
    }
    return {};
}

// One of our files with two rows in People.
QString twoPeople(const TempProgram &p, const QString &name)
{
    const QString path = p.home() + name;
    // The connection closes when this function returns, so callers get a file that was closed in
    // order and is free to be copied, damaged or locked.
    auto d = Database::create(path, QStringLiteral("member"), {people()});
    for (const char *n : {"갑", "을"})
        d->insertRow(QStringLiteral("People"), {QString::fromUtf8(n), QString(), 1, QString(), QStringLiteral("x")});
    return path;
}

} // namespace

// QtTest calls the private slots in turn; a slot named with _data supplies the rows for the test
// of the same name without that ending. The tests work on files inside a TempProgram of their own,
// so none depends on what another left behind.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void createOpenAndReadBack();
    void refusesFilesNotOurs_data();
    void refusesFilesNotOurs();
    void recordsetByNameAndPosition();
    void seekByIndex();
    void loadKeys_data();
    void loadKeys();
    void rowViewsReadEachColumn();
    void keptStatementsRunNested();
    void textRowsBindAsExecuteDoes();
    void sortedKeysInSqliteOrder_data();
    void sortedKeysInSqliteOrder();
    void transactionsRollBackOnFailure();
    void zeroLengthAndUniqueRules();
    void textComparesIgnoreCase();
    void tableLookUpAndExactDrop();
    void jetFunctions_data();
    void jetFunctions();
    void jetSpellings();
    void sqlFunctionWhileItLives();
    void lockFileLiveAndStale();
    void backupRestores();
    void openFailuresToldApart_data();
    void openFailuresToldApart();
    void quickCheckFindsDamagedPages();
    void checkRunsThroughTheOpenersRunner_data();
    void checkRunsThroughTheOpenersRunner();
    void backupOfCrashedFileRollsBack();
    void failedBackupKeepsTheEarlierCopy_data();
    void failedBackupKeepsTheEarlierCopy();
    void attachReadsAnotherFile();
    void quotedIdentifiers_data();
    void quotedIdentifiers();
};

void TestDatabase::createOpenAndReadBack()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("데이타/a.mdb");
    {
        auto d = Database::create(path, QStringLiteral("test"), {people()});
        QCOMPARE(d->kind(), QStringLiteral("test"));
        // Asked for in lower case, the definition comes back with the name as it was created.
        const TableDef def = d->tableDef(QStringLiteral("people"));
        QCOMPARE(def.name, QStringLiteral("People"));
        QCOMPARE(def.fieldCount(), 6);
        QCOMPARE(def.field(0).type, FieldType::Text);
        QCOMPARE(def.field(0).size, 20);
        QCOMPARE(def.field(1).type, FieldType::Memo);
        QCOMPARE(def.field(2).type, FieldType::Long);
        QCOMPARE(def.field(3).type, FieldType::Date);
        // The third argument of FieldDef::text, false for 필수 in people(), has to survive the trip
        // through the file.
        QVERIFY(!def.field(4).allowZeroLength);
        QCOMPARE(def.field(5).type, FieldType::AutoNumber);
        // DAO has no separate type number for a counter field; it is a Long, dbLong, which is 4.
        QCOMPARE(daoType(def.field(5).type), 4);
        QCOMPARE(def.indexes.size(), 2);
        // Without this flag the loop would pass just as well if no index were called PrimaryKey.
        bool sawPrimary = false;
        for (const IndexDef &ix : def.indexes)
            if (ix.name == QLatin1String("PrimaryKey")) {
                sawPrimary = true;
                QVERIFY(ix.unique);
                QCOMPARE(ix.fields, QStringList({QStringLiteral("이름"), QStringLiteral("나이")}));
            }
        QVERIFY(sawPrimary);
        QCOMPARE(d->tableNames(), QStringList{QStringLiteral("People")});
    }
    // Creating over an existing file fails and leaves it alone.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The inner block above has already closed the file, so the refusal comes from the file
    // existing, not from a connection still holding it.
    QCOMPARE(errorNumber([&] { Database::create(path, QStringLiteral("test")); }), int(AppError::FileAlreadyOpen));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The connection is a temporary and closes at the end of this statement.
    QVERIFY(Database::open(path)->hasTable(QStringLiteral("PEOPLE")));
}

void TestDatabase::refusesFilesNotOurs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QByteArray jet(2048, '\0');
    // Access files carry this 15-character name from offset 4 on. The rest stays zero, so the
    // header text is all there is to recognise the format by.
    jet.replace(4, 15, "Standard Jet DB");
    QTest::newRow("jet") << jet << QStringLiteral("Access(Jet)");
    QByteArray ace(2048, '\0');
    ace.replace(4, 15, "Standard ACE DB");
    QTest::newRow("ace") << ace << QStringLiteral("Access(Jet)");
    QTest::newRow("text") << QByteArray("이름,전화\r\n홍길동,010\r\n") << QStringLiteral("데이타 파일이 아닙니다");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("데이타 파일이 아닙니다");
    // The length is given because the text holds a NUL: "SQLite format 3" and the NUL are 16
    // bytes, the junk is 15, together 31. Without it the array would stop at the NUL, and the row
    // would no longer start with the full SQLite signature.
    QTest::newRow("damaged sqlite") << QByteArray("SQLite format 3\0garbage garbage", 31)
                                    << QStringLiteral("데이타 파일이 아닙니다");
}

// A refused file must be named in the message, keep its bytes and get no lock file beside it. The
// byte comparison matters most for the empty row: SQLite takes a zero-length file for a new
// database and would write its own header into it at the first change.
void TestDatabase::refusesFilesNotOurs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    TempProgram p;
    const QString path = p.writeFile(QStringLiteral("남의파일.mdb"), bytes);
    // Should open succeed, the message is null and the first check below fails.
    const QString message = errorText([&] { Database::open(path); });
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("남의파일.mdb")), qPrintable(message));
    QCOMPARE(p.readFile(QStringLiteral("남의파일.mdb")), bytes);
    QVERIFY(!QFile::exists(lockPathFor(path)));
}

void TestDatabase::recordsetByNameAndPosition()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // A value that would break a statement built by pasting text goes in bound and comes back unchanged.
    const QString tricky = QStringLiteral("O'Neil\"; drop table People; --");
    // insert takes pairs of field name and value, and the fields not named (메모, 날짜) are left out.
    // The return value is the new codeman, as the comparisons with k2 below show.
    const qint64 k1 = d->insert(QStringLiteral("People"), {{QStringLiteral("이름"), tricky},
                                                           {QStringLiteral("나이"), 41},
                                                           {QStringLiteral("필수"), QStringLiteral("x")}});
    // Positional form of the same insert. The invalid QVariant in second place has to arrive as
    // Null in 메모.
    const qint64 k2 = d->insertRow(QStringLiteral("People"), {QStringLiteral("김철수"), QVariant(), 7,
                                                              QStringLiteral("2020-01-02"), QStringLiteral("y")});
    QCOMPARE(k2, k1 + 1);
    Recordset rs = d->query(QStringLiteral("select * from [People] order by codeman"));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.fieldCount(), 6);
    // The type comes from the table definition, not from the value: 메모 is Null in both rows and
    // still reports Memo.
    QCOMPARE(rs.fieldType(1), FieldType::Memo);
    QCOMPARE(rs.text(QStringLiteral("이름")), tricky);
    rs.moveNext();
    QCOMPARE(rs.value(0).toString(), QStringLiteral("김철수"));
    QVERIFY(rs.isNull(QStringLiteral("메모")));
    // text() turns Null into an empty string, so isNull() is what tells Null and empty text apart.
    QCOMPARE(rs.text(QStringLiteral("메모")), QString());
    QCOMPARE(rs.value(QStringLiteral("CODEMAN")).toLongLong(), k2);
    rs.moveNext();
    QVERIFY(rs.eof());
    // Two rows and two moveNext calls put the recordset past its end, where reading a value is an
    // error instead of an empty result.
    QCOMPARE(errorNumber([&] { rs.value(0); }), int(AppError::NoCurrentRecord));
    rs.move(0);
    // 3265 is DAO's "item not found in this collection", here for a field name the recordset does
    // not have. Past the end, the read could fail for the missing row instead, hence the move
    // before it.
    QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("없는필드")); }), 3265);
    // The ages are 41 and 7, both above 5, so execute reports 2 changed rows.
    QCOMPARE(d->execute(QStringLiteral("update People set 나이 = 나이 + 1 where 나이 > ?"), {5}), 2);
}

void TestDatabase::seekByIndex()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    for (int i = 0; i < 5; ++i)
        d->insertRow(QStringLiteral("People"), {QStringLiteral("n%1").arg(i), QString(), i, QString(), QStringLiteral("x")});
    // Key values go in the order of the index's fields, name and then age. "N3" finds "n3" because
    // text in the key compares without case.
    auto row = d->seek(QStringLiteral("People"), QStringLiteral("PrimaryKey"), {QStringLiteral("N3"), 3});
    QVERIFY(row.has_value());
    QCOMPARE(row->at(2).toInt(), 3);
    // The whole key has to match: "n3" exists with age 3, not 4, and no neighbouring row is given
    // in its place.
    QVERIFY(!d->seek(QStringLiteral("People"), QStringLiteral("PrimaryKey"), {QStringLiteral("n3"), 4}));
    row = d->seek(QStringLiteral("people"), QStringLiteral("codeman"), {2});
    QVERIFY(row.has_value());
    // Serials start at 1, so codeman 2 belongs to the second row inserted, i = 1, named "n1".
    QCOMPARE(row->at(0).toString(), QStringLiteral("n1"));
}

void TestDatabase::loadKeys_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QList<qint64>>("expected");
    // People rows: codeman 1..4 with 나이 10, Null, 30, 40.
    QTest::newRow("in order") << "select codeman from People order by codeman desc" << QVariantList{}
                              << QList<qint64>{4, 3, 2, 1};
    // The Null age of row 2 is left out as well: a comparison with Null is not true in SQL.
    QTest::newRow("filtered, bound") << "select codeman from People where 나이 > ? order by codeman"
                                     << QVariantList{15} << QList<qint64>{3, 4};
    QTest::newRow("empty result") << "select codeman from People where 나이 > ?" << QVariantList{99} << QList<qint64>{};
    // Four rows give three keys, so a key's place in the result need not be the row's place.
    QTest::newRow("Null keys left out") << "select 나이 from People order by codeman" << QVariantList{}
                                        << QList<qint64>{10, 30, 40};
    // The first row's name is the text "12", which comes back as the number 12.
    QTest::newRow("text read as a number") << "select 이름 from People where codeman = ?" << QVariantList{1}
                                           << QList<qint64>{12};
    // 5000000000 + 2 does not fit in 32 bits; a key cut to an int on the way would show here.
    QTest::newRow("large keys") << "select 5000000000 + codeman from People where codeman = ?" << QVariantList{2}
                                << QList<qint64>{5000000002};
}

void TestDatabase::loadKeys()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QList<qint64>, expected);
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    const QVariantList ages{10, QVariant(), 30, 40};
    // Names run from "12" to "15", so the name and age pairs differ and the primary key accepts
    // the rows.
    for (int i = 0; i < 4; ++i)
        d->insertRow(QStringLiteral("People"), {QString::number(12 + i), QString(), ages[i], QString(), QStringLiteral("x")});
    const std::vector<qint64> keys = d->loadKeys(sql, params);
    QCOMPARE(QList<qint64>(keys.cbegin(), keys.cend()), expected);
    // The same statement again gives the same keys (it is kept prepared and starts from its first row).
    const std::vector<qint64> again = d->loadKeys(sql, params);
    QCOMPARE(QList<qint64>(again.cbegin(), again.cend()), expected);
}

// RowView reads columns straight into the wanted type, and the expected strings fix what happens
// when the stored type differs. Null reads as an empty text and as 0. Text read as an integer
// gives its leading digits: "12ab" is 12 and "김하나", which has none, is 0.
void TestDatabase::rowViewsReadEachColumn()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("김하나"), QVariant(), 5000000000LL, QString(), QStringLiteral("x")});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("12ab"), QStringLiteral("메모"), QVariant(), QString(), QStringLiteral("y")});
    QStringList seen;
    d->forEachRow(QStringLiteral("select 이름, 메모, 나이 from People where 필수 >= ? order by codeman"),
                  {QStringLiteral("x")}, [&](const Database::RowView &r) {
                      // The first arg call fills %1 to %3 in a single pass, so a percent sign in a
                      // text could not be taken for a place marker. The next two calls fill %4 and
                      // %5 in order.
                      seen << QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(r.text(0), r.text(1), QString::number(r.integer(2)))
                                  .arg(r.isNull(1))
                                  .arg(r.integer(0));
                  });
    QCOMPARE(seen, (QStringList{QStringLiteral("김하나||5000000000|1|0"), QStringLiteral("12ab|메모|0|0|12")}));
}

// executeTexts binds its list of texts to the first placeholders and the list of values to those
// that follow. With the insert below that is 이름 and 메모 from the texts, 나이 and 필수 from the values.
void TestDatabase::textRowsBindAsExecuteDoes()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    const QString insert = QStringLiteral("insert into People (이름, 메모, 나이, 필수) values (?, ?, ?, ?)");
    // A null text is Null, the empty text stays a text, Korean and a letter outside the basic plane are kept
    // whole, and the values after the texts are bound as execute binds them.
    QCOMPARE(d->executeTexts(insert, {QStringLiteral("김하나"), QString()}, {7, QStringLiteral("x")}), 1);
    // QStringLiteral("") is empty but not null, unlike QString() in the call before; the two must
    // end up as an empty text and as Null. The name starts with a character that takes two UTF-16
    // units and four UTF-8 bytes.
    QCOMPARE(d->executeTexts(insert, {QString::fromUtf8("\xf0\x9f\x98\x80 둘"), QStringLiteral("")},
                             {QVariant(), QStringLiteral("y")}),
             1);
    // The kept statement run again with other texts and then through execute reads the new values: nothing of
    // an earlier run's texts is left bound.
    QCOMPARE(d->executeTexts(insert, {QStringLiteral("셋"), QStringLiteral("메모")}, {3, QStringLiteral("z")}), 1);
    // 메모 was bound to a text in the run before. An invalid QVariant here must replace it with Null
    // and not leave the old text in place.
    QCOMPARE(d->execute(insert, {QStringLiteral("넷"), QVariant(), 4, QStringLiteral("w")}), 1);
    QStringList seen;
    // "is null" is asked of SQLite itself, because text() gives an empty string for Null and for
    // empty text alike. Rows 1 and 2 differ in just that column: 1 for the null text, 0 for the
    // empty one.
    d->forEachRow(QStringLiteral("select 이름, 메모, 메모 is null, 나이 is null, 필수 from People order by codeman"), {},
                  [&](const Database::RowView &r) {
                      seen << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)}.join(u'|');
                  });
    QCOMPARE(seen, (QStringList{QStringLiteral("김하나||1|0|x"), QString::fromUtf8("\xf0\x9f\x98\x80 둘||0|1|y"),
                                QStringLiteral("셋|메모|0|0|z"), QStringLiteral("넷||1|0|w")}));
    // An update keyed by a value after the texts changes only its row.
    QCOMPARE(d->executeTexts(QStringLiteral("update People set 메모 = ? where 이름 = ? and 나이 = ?"),
                             {QStringLiteral("새 메모"), QStringLiteral("셋")}, {3}),
             1);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 메모 = '새 메모'")).toInt(), 1);
    // Too few or too many values is refused before anything runs.
    QVERIFY(!errorText([&] { d->executeTexts(insert, {QStringLiteral("다섯")}, {5}); }).isEmpty());
    // Three texts and two values make five for four placeholders; the call before offers two.
    QVERIFY(!errorText([&] { d->executeTexts(insert, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                             {1, QStringLiteral("x")}); })
                 .isEmpty());
    // The two refused calls added nothing to the four rows inserted above.
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 4);
}

// Statements are kept prepared by their text, and one prepared statement has one current row. A
// nested run of the same text therefore needs a statement of its own, and clearing the kept ones
// must leave alone those still being stepped through. The second half covers the other two risks
// of keeping them: a position left from a loop that ended early, and a plan that outlives a schema
// change.
void TestDatabase::keptStatementsRunNested()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    for (int i = 0; i < 3; ++i)
        d->insertRow(QStringLiteral("People"), {QStringLiteral("n%1").arg(i), QString(), i, QString(), QStringLiteral("x")});
    const QString all = QStringLiteral("select codeman from People order by codeman");
    // The callback runs the same text while the outer loop is on its first rows, and then so many other
    // statements that the kept ones are cleared: the outer loop still reads every row once.
    QList<qint64> outer, inner;
    // A failing QCOMPARE leaves by a plain return, which does not fit a callback that returns
    // bool. Mismatches are added up here and checked after the loop.
    int wrong = 0;
    d->forEach(all, {}, [&](const QVariantList &row) {
        outer << row.value(0).toLongLong();
        d->forEach(all, {}, [&](const QVariantList &r) {
            inner << r.value(0).toLongLong();
            return true;
        });
        // The number is pasted into the text on purpose, which makes 200 different statements.
        // With codeman bound to 1 the result is i + 1, so 7 gives 8.
        for (int i = 0; i < 200; ++i)
            wrong += d->scalar(QStringLiteral("select %1 + codeman from People where codeman = ?").arg(i), {1}).toInt() != i + 1;
        // The text the outer loop is still reading, run once more by another method.
        wrong += d->loadKeys(all).size() != 3;
        return true;
    });
    QCOMPARE(wrong, 0);
    QCOMPARE(outer, (QList<qint64>{1, 2, 3}));
    // The inner loop ran in full for each of the three outer rows.
    QCOMPARE(inner, (QList<qint64>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // A loop left early is reset: the next run starts again at the first row.
    int seen = 0;
    // Returning false ends the loop: the callback continues after row 1 (1 < 2) and stops at row
    // 2, with row 3 unread.
    d->forEach(all, {}, [&](const QVariantList &) { return ++seen < 2; });
    QCOMPARE(d->scalar(all).toLongLong(), 1);
    QCOMPARE(d->loadKeys(all).size(), size_t(3));
    // A plan read before a change of the schema is read again after it.
    const QString plan = QStringLiteral("explain query plan select 메모 from People where 나이 = ?");
    auto planText = [&] {
        QString text;
        // The fourth column of "explain query plan" holds the readable step: SCAN for a walk
        // through the whole table, SEARCH for a look-up by key or index.
        d->forEach(plan, {1}, [&](const QVariantList &row) { text += row.value(3).toString(); return true; });
        return text;
    };
    // 나이 is the second field of the primary key. A condition on it alone cannot use that index, so
    // SQLite scans.
    QVERIFY(!planText().contains(QStringLiteral("SEARCH")));
    d->createIndex(QStringLiteral("People"), IndexDef{QStringLiteral("나이순"), {QStringLiteral("나이")}, false});
    QVERIFY(planText().contains(QStringLiteral("SEARCH")));
    // The leading blanks and the mixed case matter: execute has to recognise a schema change in
    // this spelling too, or the kept plan would still name an index that is gone. The index is
    // stored under table name, "$" and index name.
    d->execute(QStringLiteral("  Drop index [People$나이순]"));   // a schema change through execute, as written
    QVERIFY(!planText().contains(QStringLiteral("SEARCH")));
}

// Rows are an optional filter, its values, an order clause and whether SQLite needs a separate
// sort for it. The clauses vary in case and blanks, because loadSortedKeys has to read them as
// written and hand over to SQLite those it cannot sort itself.
void TestDatabase::sortedKeysInSqliteOrder_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<bool>("sorter");   // SQLite would sort every row itself (the rows are sorted here when the terms allow)
    // "abc" and "ABC" are equal under NOCASE, so the name and then the age decide between such
    // rows.
    QTest::newRow("text, NOCASE, ties") << "" << QVariantList{} << "Order By 주소 Asc, 이름, 나이" << true;
    QTest::newRow("text descending") << "" << QVariantList{} << "Order By 주소 Desc, 이름, 나이" << true;
    QTest::newRow("numbers by val") << "" << QVariantList{} << "Order By val(주소) , 이름" << true;
    QTest::newRow("val descending") << "" << QVariantList{} << "Order By val(이름)  Desc, 주소, 나이" << true;
    QTest::newRow("val of val") << "" << QVariantList{} << "Order By val(val(주소)) , 나이" << true;
    // SQLite puts Null before any number when ascending, and so last in the descending row that
    // follows.
    QTest::newRow("integers, Null first") << "" << QVariantList{} << "Order By 나이, 주소" << true;
    QTest::newRow("integers descending") << "" << QVariantList{} << "Order By 나이  Desc, 주소 Desc" << true;
    // No two rows share a serial, so after CodeMan nothing is left to decide and the last term has
    // no effect.
    QTest::newRow("serial second") << "" << QVariantList{} << "Order By [이름] Asc, CodeMan, 주소" << true;
    QTest::newRow("filtered") << " where 나이 > ? or 주소 = ?" << QVariantList{0, QStringLiteral("abc")}
                              << "Order By 주소 Asc, 나이" << true;
    // Walking the key backwards already gives this order, and the later terms cannot change it.
    QTest::newRow("serial: the key's own order") << "" << QVariantList{} << "Order By CodeMan  Desc, CodeMan, 주소" << false;
    // An explicit binary collation overrides the column's NOCASE: "ABC" now comes before "abc"
    // instead of tying with it.
    QTest::newRow("collate: left to SQLite") << "" << QVariantList{} << "Order By 주소 collate binary, 나이" << true;
    // A bare number names a result column; 1 is the key itself, so this is the key's own order
    // again. Read as a constant it would sort nothing.
    QTest::newRow("position: left to SQLite") << "" << QVariantList{} << "Order By 1 Desc" << false;
    QTest::newRow("other function: left to SQLite") << "" << QVariantList{} << "Order By length(주소), 나이" << true;
}

// loadKeys gives SQLite's own order, and loadSortedKeys must return the identical list, including
// the order of rows that tie in all terms. "[" and "_" are among the texts because in ASCII they
// lie between "Z" and "a": folding to upper case would place them after the letters, while NOCASE
// folds to lower case and places them before.
void TestDatabase::sortedKeysInSqliteOrder()
{
    QFETCH(QString, filter);
    QFETCH(QVariantList, params);
    QFETCH(QString, orderBy);
    QFETCH(bool, sorter);
    TempProgram p;
    TableDef t;
    t.name = QStringLiteral("Sorted");
    t.fields = {FieldDef::text(QStringLiteral("주소"), 50), FieldDef::text(QStringLiteral("이름"), 20),
                FieldDef::longInt(QStringLiteral("나이")), FieldDef::autoNumber(QStringLiteral("codeman"))};
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {t});
    // Nulls, empty text, case, texts that begin with another, long common beginnings, numbers as text (val: signs,
    // decimals, words that read as 0), large and negative numbers; many rows alike, so ties decide much.
    const QVariantList texts{QVariant(), QString(""), QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("abd"),
                             QStringLiteral("ab"), QStringLiteral("Ab "), QStringLiteral("서울특별시 종로구 중앙로 1"),
                             QStringLiteral("서울특별시 종로구 중앙로 10"), QStringLiteral("서울특별시 종로구 중앙로 2"),
                             QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("-3"), QStringLiteral("1.5"),
                             QStringLiteral("1.50"), QStringLiteral("z"), QStringLiteral("_"), QStringLiteral("[")};
    const QVariantList names{QStringLiteral("김"), QStringLiteral("Kim"), QStringLiteral("kim"), QVariant(), QStringLiteral("7")};
    // Three billion is beyond a 32-bit integer in either direction. 7 stands twice to make more
    // ties.
    const QVariantList ages{QVariant(), 0, -5, 7, qint64(3000000000), -qint64(3000000000), 7};
    {
        // One transaction for the 600 rows; without it SQLite would commit after every insert,
        // which is far slower.
        Transaction tr(*d);
        // The steps mix the lists against each other. 7 has no common factor with the 18 texts,
        // nor 5 with the 7 ages, so all entries are used. Row i = 1, for example, takes texts[7],
        // names[0] and ages[5], which is -3000000000.
        for (int i = 0; i < 600; ++i)
            d->insertRow(t.name, {texts[(i * 7) % texts.size()], names[(i / 3) % names.size()], ages[(i * 5) % ages.size()]});
        tr.commit();
    }
    const QString key = QStringLiteral("[Sorted].codeman");
    const QString from = QStringLiteral("from Sorted ") + filter;
    const QString sql = QStringLiteral("select ") + key + QLatin1Char(' ') + from + QLatin1Char(' ') + orderBy;
    // Confirms that the row still exercises what its flag says. If SQLite chose another plan, the
    // comparison below could pass without covering a real sort.
    QCOMPARE(d->queryPlan(sql, params).contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")), sorter);
    const std::vector<qint64> expected = d->loadKeys(sql, params);
    const std::vector<qint64> keys = d->loadSortedKeys(key, from, orderBy, params);
    // Two empty lists would be equal too, so a filter or a fill that yields few rows has to fail
    // here.
    QVERIFY(expected.size() > 100);
    QCOMPARE(QList<qint64>(keys.cbegin(), keys.cend()), QList<qint64>(expected.cbegin(), expected.cend()));
}

// A Transaction that is destroyed without commit() undoes its work. The first part leaves by an
// exception, the second by the end of a block nested in another transaction.
void TestDatabase::transactionsRollBackOnFailure()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    const auto count = [&] { return d->scalar(QStringLiteral("select count(*) from People")).toInt(); };
    try {
        Transaction t(*d);
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QStringLiteral("x")});
        // Same name and age as the row before, so the primary key refuses it. 3022 is the number
        // DAO uses for a duplicate key.
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QStringLiteral("x")});
        t.commit();
        QFAIL("a duplicate key must fail");
    } catch (const AppError &e) {
        QCOMPARE(e.number, 3022);
    }
    // The first insert had succeeded by itself; it is gone because the exception skipped commit()
    // and t was destroyed on the way out.
    QCOMPARE(count(), 0);
    // A depth left above 0 would make the next transaction on this connection count as nested.
    QCOMPARE(d->transactionDepth(), 0);
    {
        Transaction outer(*d);
        d->insertRow(QStringLiteral("People"), {QStringLiteral("b"), QString(), 1, QString(), QStringLiteral("x")});
        {
            Transaction inner(*d);
            d->insertRow(QStringLiteral("People"), {QStringLiteral("c"), QString(), 1, QString(), QStringLiteral("x")});
        }   // inner left without commit: only its row goes
        outer.commit();
    }
    // Row "b" of the outer transaction remains, row "c" does not.
    QCOMPARE(count(), 1);
}

void TestDatabase::zeroLengthAndUniqueRules()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // QString("") is an empty text, not Null, and 필수 is the field declared without zero length.
    QVERIFY(errorNumber([&] {
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QString("")});
    }) != 0);
    // An empty text is fine where zero length is allowed, and stays an empty text (not Null).
    d->insertRow(QStringLiteral("People"), {QString(""), QString(""), 1, QString(), QStringLiteral("x")});
    // "= ''" is not true for Null, so the count of 1 also shows that neither field was stored as
    // Null.
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = '' and 메모 = ''")).toInt(), 1);
}

// Three separate mechanisms are covered: "=" and "order by" follow the collation of the column,
// while "like" ignores the case of ASCII letters in SQLite by default.
void TestDatabase::textComparesIgnoreCase()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("Kim"), QStringLiteral("Seoul"), 1, QString(), QStringLiteral("x")});
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = ?"), {QStringLiteral("KIM")}).toInt(), 1);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 메모 like ?"), {QStringLiteral("%SEOUL%")}).toInt(), 1);
    // Text ordering ignores case too.
    d->insertRow(QStringLiteral("People"), {QStringLiteral("abc"), QString(), 2, QString(), QStringLiteral("x")});
    // By byte value "Kim" would come first, since "K" (0x4B) is below "a" (0x61).
    QCOMPARE(d->scalar(QStringLiteral("select 이름 from People order by 이름 limit 1")).toString(), QStringLiteral("abc"));
}

// Look-ups by name ignore case and surrounding blanks and give back the stored spelling, whereas
// gSDropTable needs the exact name. A caller with a name in another case has to pass it through
// findTable first.
void TestDatabase::tableLookUpAndExactDrop()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    QCOMPARE(d->findTable(QStringLiteral("  PEOPLE ")), QStringLiteral("People"));
    QCOMPARE(d->findTable(QStringLiteral("nobody")), QString());
    QCOMPARE(errorNumber([&] { d->tableDef(QStringLiteral("nobody")); }), int(AppError::NoSuchTable));
    gSDropTable(*d, QStringLiteral("people"));   // differs in case: nothing dropped
    QVERIFY(d->hasTable(QStringLiteral("People")));
    gSDropTable(*d, QStringLiteral("People"));
    QVERIFY(!d->hasTable(QStringLiteral("People")));
    gSDropTable(*d, QStringLiteral("People"));   // absent: left alone
}

// Expected values follow the functions of Jet and Visual Basic, which SQLite lacks or treats
// differently. Null in gives Null out; those rows ask "is null" inside the statement and expect 1,
// because the comparison in the test would not tell Null from 0 or an empty text.
void TestDatabase::jetFunctions_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("val digits") << "val('123abc')" << QVariant(123);
    // Blanks between digits are skipped, not taken as the end of the number.
    QTest::newRow("val blanks inside") << "val(' 1 2 3')" << QVariant(123);
    QTest::newRow("val decimal") << "val('12.5kg')" << QVariant(12.5);
    // A dash counts as a sign only at the start; the second one ends the number.
    QTest::newRow("val negative") << "val('-7-3')" << QVariant(-7);
    QTest::newRow("val zip with dash") << "val('123-456')" << QVariant(123);
    QTest::newRow("val leading zeros") << "val('00123')" << QVariant(123);
    QTest::newRow("val digits, blank, digit") << "val('12 3')" << QVariant(123);
    QTest::newRow("val digits and point") << "val('12.')" << QVariant(12);
    QTest::newRow("val dash first") << "val('-12-3')" << QVariant(-12);
    QTest::newRow("val 15 digits") << "val('123456789012345')" << QVariant(qlonglong(123456789012345));
    // Long results are compared as text in jetFunctions, so a result rounded or written with an
    // exponent fails.
    QTest::newRow("val 16 digits") << "val('1234567890123456')" << QVariant(qlonglong(1234567890123456));
    QTest::newRow("val Hangul after digits") << "val('12기')" << QVariant(12);
    QTest::newRow("val none") << "val('abc')" << QVariant(0);
    QTest::newRow("val empty") << "val('')" << QVariant(0);
    QTest::newRow("val hex") << "val('&H1F')" << QVariant(31);
    // Four hex digits make a signed 16-bit number, so FFFF is -1 and not 65535.
    QTest::newRow("val hex 16-bit") << "val('&HFFFF')" << QVariant(-1);
    QTest::newRow("val exponent") << "val('1E3')" << QVariant(1000);
    QTest::newRow("val null") << "val(NULL) is null" << QVariant(1);
    QTest::newRow("val of number") << "val(42)" << QVariant(42);
    QTest::newRow("left") << "left('홍길동전', 2)" << QVariant(QStringLiteral("홍길"));
    QTest::newRow("left over") << "left('ab', 5)" << QVariant(QStringLiteral("ab"));
    QTest::newRow("right") << "right('010-1234', 4)" << QVariant(QStringLiteral("1234"));
    QTest::newRow("mid 3") << "mid('abcdef', 2, 3)" << QVariant(QStringLiteral("bcd"));
    QTest::newRow("mid 2") << "mid('abcdef', 4)" << QVariant(QStringLiteral("def"));
    // A start past the end gives an empty text, neither Null nor an error.
    QTest::newRow("mid past end") << "mid('abc', 9)" << QVariant(QString(""));
    QTest::newRow("len") << "len('동문회')" << QVariant(3);
    QTest::newRow("len null") << "len(NULL) is null" << QVariant(1);
    QTest::newRow("instr") << "instr('a-b-c', '-')" << QVariant(2);
    // The search starts at character 3, but the position is still counted from the beginning: the
    // second dash is character 4.
    QTest::newRow("instr start") << "instr(3, 'a-b-c', '-')" << QVariant(4);
    QTest::newRow("instr case") << "instr('Seoul', 'OU')" << QVariant(3);
    QTest::newRow("instr absent") << "instr('abc', 'x')" << QVariant(0);
    // The blank after the tab goes. The tab itself stays, and so it protects what stands before
    // it.
    QTest::newRow("trim spaces only") << "trim('  a b\t ')" << QVariant(QStringLiteral("a b\t"));
    // left gives "AB12", right gives "12", val gives 12.
    QTest::newRow("nested") << "val(right(left('AB1234', 4), 2))" << QVariant(12);
    QTest::newRow("normdate dots") << "normdate('2023.05.12')" << QVariant(QStringLiteral("2023-05-12"));
    QTest::newRow("normdate digits") << "normdate(' 20230512 ')" << QVariant(QStringLiteral("2023-05-12"));
    QTest::newRow("normdate short parts") << "normdate('2023/5/2')" << QVariant(QStringLiteral("2023-05-02"));
    QTest::newRow("normdate stored form") << "normdate('2023-05-12')" << QVariant(QStringLiteral("2023-05-12"));
    // normdate changes what it can read as one of its date forms and returns other text as it
    // came. Differing separators, a month 13 and plain words therefore pass through unchanged.
    QTest::newRow("normdate mixed separators") << "normdate('2023.05-12')" << QVariant(QStringLiteral("2023.05-12"));
    QTest::newRow("normdate month 13") << "normdate('2023.13.01')" << QVariant(QStringLiteral("2023.13.01"));
    QTest::newRow("normdate text") << "normdate('미정')" << QVariant(QStringLiteral("미정"));
    QTest::newRow("normdate empty") << "normdate('')" << QVariant(QString(""));
    QTest::newRow("normdate null") << "normdate(NULL) is null" << QVariant(1);
    // In the form year-month-day with leading zeros, text order is date order, which is why a
    // plain "between" works on the result.
    QTest::newRow("normdate range") << "normdate('2023.05.12') between '2023-05-01' and '2023-05-31'" << QVariant(1);
}

void TestDatabase::jetFunctions()
{
    QFETCH(QString, expr);
    QFETCH(QVariant, expected);
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"));
    const QVariant got = d->scalar(QStringLiteral("select ") + expr);
    // The expected value's type picks the comparison: a double or an int compares as a number
    // whatever numeric type SQLite returned, the rest as text.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else if (expected.typeId() == QMetaType::Int)
        QCOMPARE(got.toLongLong(), expected.toLongLong());
    else
        QCOMPARE(got.toString(), expected.toString());
}

void TestDatabase::jetSpellings()
{
    // LEFT is a join keyword in SQLite, so the function name must be quoted. A parenthesis after
    // the word marks the function; "left join" and the "left(" inside the quoted text stay as they
    // are.
    QCOMPARE(jetToSqlite(QStringLiteral("select left(a,3) from t left join u on 1 where 'left(' = x")),
             QStringLiteral("select \"left\"(a,3) from t left join u on 1 where 'left(' = x"));
    // Jet's "delete *" loses its star, and a blank between the function name and the parenthesis
    // does not hide the call.
    QCOMPARE(jetToSqlite(QStringLiteral("delete * from [금액] where right (b, 2) = ?")),
             QStringLiteral("delete from [금액] where \"right\" (b, 2) = ?"));
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("abc"), QString(), 1, QString(), QStringLiteral("x")});
    QCOMPARE(d->execute(QStringLiteral("delete * from People where left(이름, 1) = 'a'")), 1);
}

// A function of the program's own runs inside statements with the row's values, and is gone with its object.
void TestDatabase::sqlFunctionWhileItLives()
{
    TempProgram p;
    auto d = Database::open(twoPeople(p, QStringLiteral("f.mdb")));
    d->execute(QStringLiteral("update People set 메모 = null where 이름 = '을'"));
    QStringList seen;
    {
        // 2 is the number of arguments. The callback writes to seen by reference, so seen is
        // declared outside the block and outlives the function object.
        const SqlFunction tag(*d, QStringLiteral("tag"), 2, [&](const QVariantList &a) -> QVariant {
            // A Null argument arrives as an invalid QVariant, not as an empty text.
            seen << (a.at(1).isValid() ? a.at(1).toString() : QStringLiteral("<null>"));
            if (a.at(0).toString() == QStringLiteral("병"))
                throw AppError(AppError::InvalidArgument, QStringLiteral("병은 안 됩니다"));
            // An invalid QVariant returned becomes Null in SQL. The "where" below relies on this:
            // 을 gives Null and is passed over, so one row changes.
            return a.at(0).toString() == QStringLiteral("갑") ? QVariant(a.at(0).toString() + QStringLiteral("!"))
                                                            : QVariant();
        });
        QCOMPARE(d->execute(QStringLiteral("update People set 메모 = tag(이름, 메모) where tag(이름, 메모) is not null")), 1);
        QCOMPARE(d->scalar(QStringLiteral("select 메모 from People where 이름 = '갑'")).toString(), QStringLiteral("갑!"));
        QVERIFY(d->scalar(QStringLiteral("select 메모 from People where 이름 = '을'")).isNull());
        QVERIFY(seen.contains(QStringLiteral("<null>")));
        QCOMPARE(d->scalar(QStringLiteral("select tag(?, 1)"), {QStringLiteral("갑")}).toString(), QStringLiteral("갑!"));
        // A failure inside fails the statement and changes nothing.
        d->insertRow(QStringLiteral("People"), {QStringLiteral("병"), QString(), 1, QString(), QStringLiteral("x")});
        // The exception is thrown while SQLite is in the middle of the update, and its text has to
        // come out again in the AppError of execute.
        QVERIFY(errorText([&] { d->execute(QStringLiteral("update People set 메모 = tag(이름, 메모)")); })
                    .contains(QStringLiteral("병은 안 됩니다")));
        QCOMPARE(d->scalar(QStringLiteral("select 메모 from People where 이름 = '갑'")).toString(), QStringLiteral("갑!"));
    }
    // The block has ended and tag with it, so the name is unknown to SQLite on the same
    // connection.
    QCOMPARE(errorNumber([&] { d->scalar(QStringLiteral("select tag('갑', 1)")); }), int(AppError::DatabaseError));
}

void TestDatabase::lockFileLiveAndStale()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("_id임시.mdb");
    const QString lock = p.home() + QStringLiteral("_id임시.ldb");
    QCOMPARE(lockPathFor(path), lock);
    // A path without an extension gets .ldb added instead of exchanged.
    QCOMPARE(lockPathFor(p.home() + QStringLiteral("run")), p.home() + QStringLiteral("run.ldb"));
    {
        auto a = Database::create(path, QStringLiteral("temp"));
        QVERIFY(QFile::exists(lock));
        QVERIFY(inUse(path));
        {
            // Opened and closed again at the end of its block. The lock belongs to the process as
            // long as one of its connections is open, so the end of this one must not remove it.
            auto b = Database::open(path);   // a second connection of this process
        }
        QVERIFY(inUse(path));   // still held by the first
        // inUse counts our own process, inUseElsewhere leaves it out.
        QVERIFY(!inUseElsewhere(path));   // only this process holds it
        QFile f(lock);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        QVERIFY(content.contains(QString::number(QCoreApplication::applicationPid())));
        QVERIFY(content.contains(paths::computerName()));
    }
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!inUse(path));

    // A lock left by a process that has ended is stale: removed, and the file is not in use.
    QProcess gone;
    // The "true" command ends at once and leaves a process number that was real a moment ago.
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    // QProcess reports the number only while the process runs, so it is read between the wait for
    // the start and the wait for the end.
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    p.writeFile(QStringLiteral("_id임시.ldb"), (QString::number(deadPid) + QLatin1Char(' ') + paths::computerName()).toUtf8());
    // The question itself cleans up: inUse finds the process gone and removes the lock file, as
    // the next line checks.
    QVERIFY(!inUse(path));
    QVERIFY(!QFile::exists(lock));

    // A live process of this computer (ours stands in for another instance) keeps it in use.
    p.writeFile(QStringLiteral("_id임시.ldb"),
                (QString::number(QCoreApplication::applicationPid()) + QLatin1Char(' ') + paths::computerName()).toUtf8());
    QVERIFY(inUse(path));
    // Another computer's line cannot be checked and counts as live.
    p.writeFile(QStringLiteral("_id임시.ldb"), QByteArray("999999 some-other-host"));
    QVERIFY(inUse(path));
    QVERIFY(inUseElsewhere(path));
    {
        // Opening adds our line to the existing lock file; the other computer's line has to stay,
        // both now and after the close.
        auto a = Database::open(path);
        QVERIFY(inUseElsewhere(path));   // ours beside the other computer's
    }
    QVERIFY(inUse(path));   // closing ours leaves the other computer's line
}

void TestDatabase::backupRestores()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("a.mdb");
    const QString copy = p.home() + QStringLiteral("백업/a.baz");
    auto d = Database::create(path, QStringLiteral("member"), {people()});
    Transaction open(*d);   // a write in progress is not in the copy
    d->insertRow(QStringLiteral("People"), {QStringLiteral("kept"), QString(), 1, QString(), QStringLiteral("x")});
    open.commit();
    d->backupTo(copy);
    d->insertRow(QStringLiteral("People"), {QStringLiteral("later"), QString(), 2, QString(), QStringLiteral("x")});
    d->backupTo(copy);   // replaces the earlier copy
    // The copy opens while the source is still open, and its extension makes no difference.
    auto restored = Database::open(copy);
    QCOMPARE(restored->kind(), QStringLiteral("member"));
    // Both "kept" and "later" are there, so the second backup took the place of the first.
    QCOMPARE(restored->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    QCOMPARE(restored->tableDef(QStringLiteral("People")).field(0).size, 20);
}

void TestDatabase::openFailuresToldApart_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("number");   // 0: the file opens
    QTest::addColumn<QString>("message");
    QTest::newRow("crash journal, read-only") << "crashed" << true << 0 << QString();
    QTest::newRow("crash journal, read-write") << "crashed" << false << 0 << QString();
    QTest::newRow("write-ahead log left, read-only") << "wal" << true << 0 << QString();
    QTest::newRow("busy with a writer") << "busy" << true << int(AppError::DatabaseInUse)
                                        << QStringLiteral("다른 곳에서 쓰고 있어 5초를 기다렸지만 열 수 없습니다");
    QTest::newRow("damaged header") << "header" << false << int(AppError::DatabaseDamaged)
                                    << QStringLiteral("파일이 손상되어 열 수 없습니다");
    // A sound SQLite database made by another program must be told apart from a damaged one: the
    // first is not ours, the second may be ours and worth restoring.
    QTest::newRow("someone else's database") << "foreign" << false << int(AppError::NotOurFile)
                                             << QStringLiteral("데이타 파일이 아닙니다");
}

// Each state is prepared on a file with two committed rows, then opened once. The rows that open
// must show exactly the committed content; the others must give the right number, name the file in
// Korean first and leave no lock behind.
void TestDatabase::openFailuresToldApart()
{
    QFETCH(QString, state);
    QFETCH(bool, readOnly);
    QFETCH(int, number);
    QFETCH(QString, message);
    TempProgram p;
    QString path = twoPeople(p, QStringLiteral("a.mdb"));
    // Declared outside the branches so that the writer keeps its hold until the test function
    // ends; inside the branch it would let go before the file is opened.
    std::unique_ptr<dbfaults::WriteLock> lock;
    if (state == QLatin1String("crashed")) {
        const QString crashed = p.home() + QStringLiteral("crashed.mdb");
        QVERIFY(dbfaults::makeCrashJournal(path, crashed));
        path = crashed;
    } else if (state == QLatin1String("wal")) {
        // A writer in write-ahead-log mode ended without a checkpoint: the committed rows are only in -wal.
        const QString left = p.home() + QStringLiteral("wal.mdb");
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        // Row 2 is deleted and another inserted, so the total stays 2 with or without the log.
        // That is why "병" is looked for by name further down. Automatic checkpoints are off, or
        // the change could move from the log into the main file.
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; delete from People where rowid = 2;"
                        "insert into People (이름, 나이, 필수) values ('병', 3, 'x')", nullptr, nullptr, nullptr);
        // Copied while h is still open: closing the last connection would write the log into the
        // database and delete it. The copy gets both parts, as if the writer had just stopped.
        QVERIFY(QFile::copy(path, left) && QFile::copy(path + QStringLiteral("-wal"), left + QStringLiteral("-wal")));
        sqlite3_close(h);
        path = left;
    } else if (state == QLatin1String("busy")) {
        lock = std::make_unique<dbfaults::WriteLock>(path);
        QVERIFY(lock->held());
    } else if (state == QLatin1String("header")) {
        QVERIFY(dbfaults::damageHeader(path));
    } else if (state == QLatin1String("foreign")) {
        sqlite3 *h = nullptr;
        path = p.home() + QStringLiteral("남의.db");
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "create table t (x); insert into t values (1)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const Database::Mode mode = readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite;
    try {
        auto d = Database::open(path, mode);
        QCOMPARE(number, 0);
        // The journal was rolled back: the file holds what was committed and reads whole.
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
        QCOMPARE(d->quickCheck(), QString());
        // Holds for the read-only rows too. Rolling back a journal means writing to the file, so
        // opening read-only has to allow for that first.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        if (state == QLatin1String("wal"))
            QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = '병'")).toInt(), 1);
    } catch (const AppError &e) {
        // Comes first so that an unexpected failure reports its message and not just two differing
        // numbers.
        QVERIFY2(number != 0, qPrintable(e.description));
        QCOMPARE(e.number, number);
        // A Korean sentence naming the file comes first; the engine's own words may only follow it.
        QVERIFY2(e.description.startsWith(QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\'')),
                 qPrintable(e.description));
        QVERIFY2(e.description.contains(message), qPrintable(e.description));
        // A failed open must take its own lock line away again. In the busy case the writer holds
        // a lock of SQLite's, which is not a line in the lock file.
        QVERIFY(!inUse(path));
    }
}

void TestDatabase::quickCheckFindsDamagedPages()
{
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    // An empty answer means the check found nothing wrong.
    QCOMPARE(Database::open(path)->quickCheck(), QString());
    QVERIFY(dbfaults::damagePage(path, 4));   // one of its tables' pages
    // Opening still succeeds, because the file was closed in order and is then not checked; the
    // damage shows up when quickCheck reads the pages.
    QVERIFY(!Database::open(path)->quickCheck().isEmpty());
}

// The check on opening is for files that were not closed in order, so the rows cross that state
// with the mode and with real damage. A file closed in order must not reach the runner at all.
void TestDatabase::checkRunsThroughTheOpenersRunner_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("checked");   // the runner is given the check
    QTest::addColumn<int>("number");     // 0: the file opens
    QTest::newRow("closed in order") << "closed" << false << false << 0;
    QTest::newRow("closed in order, read-only") << "closed" << true << false << 0;
    QTest::newRow("left unclosed") << "unclosed" << false << true << 0;
    QTest::newRow("left unclosed, read-only") << "unclosed" << true << true << 0;
    QTest::newRow("left unclosed and torn") << "torn" << false << true << int(AppError::DatabaseDamaged);
    QTest::newRow("crash journal") << "crashed" << false << true << 0;
}

void TestDatabase::checkRunsThroughTheOpenersRunner()
{
    QFETCH(QString, state);
    QFETCH(bool, readOnly);
    QFETCH(bool, checked);
    QFETCH(int, number);
    TempProgram p;
    QString path = twoPeople(p, QStringLiteral("a.mdb"));
    if (state == QLatin1String("crashed")) {
        const QString crashed = p.home() + QStringLiteral("crashed.mdb");
        QVERIFY(dbfaults::makeCrashJournal(path, crashed));
        path = crashed;
    } else if (state != QLatin1String("closed")) {
        // Both "unclosed" and "torn" come through here. Torn is the same state with a damaged page
        // added, so the check is due and fails.
        QVERIFY(dbfaults::leaveUnclosed(path));
        if (state == QLatin1String("torn"))
            QVERIFY(dbfaults::damagePage(path, 4));
    }
    // The runner runs the check on a thread of its own, as the main screen's does, and records what it answered.
    QStringList answers;
    // A runner receives the check as a function, decides where to run it and returns its answer,
    // with an empty text for a sound file. Open waits for that answer before it hands out the
    // database.
    const CheckRunner runner = [&](const FileCheck &check) {
        QString answer;
        // The thread is joined before answer is read, so the two threads do not touch it at the
        // same time. An exception leaving the check in here would end the program, since it cannot
        // cross a thread.
        std::thread worker([&] { answer = check(); });
        worker.join();
        answers << answer;
        return answer;
    };
    const int failure = errorNumber([&] {
        auto d = Database::open(path, readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite, runner);
        // A failing QCOMPARE returns from the lambda alone; the test is marked as failed but goes
        // on below.
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    });
    QCOMPARE(failure, number);
    // Counts the calls, so a check run twice in one open fails as well.
    QCOMPARE(answers.size(), checked ? 1 : 0);
    // Ties the answer to the outcome: an empty answer goes with a file that opens, a non-empty one
    // with DatabaseDamaged.
    if (checked)
        QCOMPARE(answers[0].isEmpty(), number == 0);
    // Once opened and closed in order, the file is not checked again.
    if (number == 0) {
        answers.clear();
        // Applies after the read-only rows too: a file that passed its check and was closed must
        // count as closed in order.
        Database::open(path, Database::Mode::ReadWrite, runner);
        QCOMPARE(answers.size(), 0);
    }
}

// backupFile works from a path without an open Database. The source still has its journal beside
// it, and a plain copy of the main file would take over unfinished changes; going by the result,
// the copy must hold just the two committed rows.
void TestDatabase::backupOfCrashedFileRollsBack()
{
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    const QString crashed = p.home() + QStringLiteral("crashed.mdb");
    QVERIFY(dbfaults::makeCrashJournal(path, crashed));
    const QString copy = p.home() + QStringLiteral("백업/crashed.baz");
    Database::backupFile(crashed, copy);
    // Read-only, so that the checks below see the copy as the backup left it.
    auto restored = Database::open(copy, Database::Mode::ReadOnly);
    QCOMPARE(restored->quickCheck(), QString());
    QCOMPARE(restored->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    QCOMPARE(restored->kind(), QStringLiteral("member"));
}

void TestDatabase::failedBackupKeepsTheEarlierCopy_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("busy with a writer") << "busy" << QStringLiteral("기다렸지만 읽을 수 없습니다");
    QTest::newRow("damaged pages") << "damaged" << QStringLiteral("검사를 통과하지 못했습니다");
}

// A first backup succeeds; the source is then made unreadable or damaged and backed up again to
// the same place. The second attempt has to fail without touching the earlier copy, which may be
// the last good one.
void TestDatabase::failedBackupKeepsTheEarlierCopy()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    const QString copy = p.home() + QStringLiteral("백업/a.baz");
    Database::backupFile(path, copy);
    const QByteArray good = p.readFile(QStringLiteral("백업/a.baz"));
    std::unique_ptr<dbfaults::WriteLock> lock;
    if (state == QLatin1String("busy")) {
        lock = std::make_unique<dbfaults::WriteLock>(path);
        QVERIFY(lock->held());
    } else {
        QVERIFY(dbfaults::damagePage(path, 4));
    }
    const QString text = errorText([&] { Database::backupFile(path, copy, 300); });
    // The message names the source, the file with the problem, and not the copy.
    QVERIFY2(text.startsWith(QLatin1Char('\'') + QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(message), qPrintable(text));
    QCOMPARE(p.readFile(QStringLiteral("백업/a.baz")), good);
    // A backup that stops halfway must not leave a partial file next to the good copy.
    QCOMPARE(QDir(p.home() + QStringLiteral("백업")).entryList(QDir::Files), QStringList{QStringLiteral("a.baz")});
}

void TestDatabase::attachReadsAnotherFile()
{
    TempProgram p;
    auto a = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    a->insertRow(QStringLiteral("People"), {QStringLiteral("x"), QString(), 1, QString(), QStringLiteral("x")});
    auto b = Database::create(p.home() + QStringLiteral("b.mdb"), QStringLiteral("temp"));
    // The source is still open through its own connection; attaching does not need it closed.
    b->attach(a->path(), QStringLiteral("m"));
    // "X" finds "x" across the attachment: the collation is part of the table definition in the
    // attached file.
    QCOMPARE(b->scalar(QStringLiteral("select count(*) from m.People where 이름 = 'X'")).toInt(), 1);
    b->detach(QStringLiteral("m"));
    const QString text = p.writeFile(QStringLiteral("t.mdb"), "plain text");
    // attach applies the same test as open, so a foreign file is refused with NotOurFile and does
    // not surface later as an SQLite error.
    QCOMPARE(errorNumber([&] { b->attach(text, QStringLiteral("t")); }), int(AppError::NotOurFile));
}

void TestDatabase::quotedIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");   // empty: refused
    QTest::newRow("plain") << QStringLiteral("tmp_tb_demo") << QStringLiteral("\"tmp_tb_demo\"");
    QTest::newRow("hangul and blank") << QStringLiteral("회원 명부") << QStringLiteral("\"회원 명부\"");
    QTest::newRow("quote doubled") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
    // Built from pieces because the NUL has to be a character within the string and not the end of
    // a literal.
    QTest::newRow("NUL") << QStringLiteral("tmp_tb_de") + QChar(0) + QStringLiteral("mo") << QString();
    QTest::newRow("tab") << QStringLiteral("a\tb") << QString();
    QTest::newRow("line break") << QStringLiteral("a\nb") << QString();
    QTest::newRow("DEL") << QStringLiteral("a") + QChar(0x7f) << QString();
    // Control characters lie in two ranges, below 0x20 and from 0x7F to 0x9F. 0x85 stands for the
    // upper part, which a test limited to ASCII would miss.
    QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) << QString();
}

void TestDatabase::quotedIdentifiers()
{
    // A control character cannot stand in an identifier: a NUL would end the statement text where it stands.
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    if (!quoted.isEmpty()) {
        QCOMPARE(quoteId(name), quoted);
        TempProgram p;
        auto d = Database::create(p.home() + QStringLiteral("q.mdb"), QStringLiteral("test"));
        // The name goes in unquoted, so createTable and hasTable have to do their own quoting.
        // With a"b this shows that the doubled quote comes back as one.
        d->createTable(TableDef{name, {FieldDef::text(QStringLiteral("f"), 10)}, {}});
        QVERIFY(d->hasTable(name));
        return;
    }
    bool refused = false;
    try {
        quoteId(name);
    } catch (const AppError &e) {
        // Checks the reason as well: an AppError about something else leaves refused at false.
        refused = e.description.contains(QStringLiteral("제어 문자"));
    }
    QVERIFY(refused);
}

// Runs under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
