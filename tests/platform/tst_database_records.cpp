// The database layer's records: our files only, bound statements, recordsets, seek, kept statements, sorted keys,
// transactions, the column rules, case-blind text and table look-up.
#include "database_fixture.h"

// Tests of one database layer that share no state: each slot makes its own TempProgram and its own
// file, so the slots can run in any order. A slot ending in _data fills the table of cases for the
// slot of the same name, which then runs once for each row and reads it with QFETCH. Checks of
// failing calls go through errorNumber or errorText, so a test can go on after the error.
class TestDatabaseRecords : public QObject {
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
};

void TestDatabaseRecords::createOpenAndReadBack()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("데이타/a.mdb");
    {
        // The block ends the life of d before the file's raw bytes are read and the file is opened
        // again below, so those checks see what was really stored.
        auto d = Database::create(path, QStringLiteral("test"), {people()});
        QCOMPARE(d->kind(), QStringLiteral("test"));
        // The table is asked for in small letters and found all the same, and the definition
        // carries the spelling it was created with.
        const TableDef def = d->tableDef(QStringLiteral("people"));
        QCOMPARE(def.name, QStringLiteral("People"));
        QCOMPARE(def.fieldCount(), 6);
        QCOMPARE(def.field(0).type, FieldType::Text);
        QCOMPARE(def.field(0).size, 20);
        QCOMPARE(def.field(1).type, FieldType::Memo);
        QCOMPARE(def.field(2).type, FieldType::Long);
        QCOMPARE(def.field(3).type, FieldType::Date);
        // Field 4 is the one that refuses an empty text; zeroLengthAndUniqueRules depends on this
        // setting.
        QVERIFY(!def.field(4).allowZeroLength);
        QCOMPARE(def.field(5).type, FieldType::AutoNumber);
        QCOMPARE(daoType(def.field(5).type), 4);
        QCOMPARE(def.indexes.size(), 2);
        // Without the flag the loop would pass in silence if no index were called PrimaryKey. The
        // search by name also keeps the test free of the order in which the indexes are listed.
        bool sawPrimary = false;
        for (const IndexDef &ix : def.indexes)
            if (ix.name == QLatin1String("PrimaryKey")) {
                sawPrimary = true;
                QVERIFY(ix.unique);
                // The order of the fields is part of the check, because seek is given its values
                // in the same order: first 이름, then 나이.
                QCOMPARE(ix.fields, QStringList({QStringLiteral("이름"), QStringLiteral("나이")}));
            }
        QVERIFY(sawPrimary);
        QCOMPARE(d->tableNames(), QStringList{QStringLiteral("People")});
    }
    // Creating over an existing file fails and leaves it alone.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QCOMPARE(errorNumber([&] { Database::create(path, QStringLiteral("test")); }), int(AppError::FileAlreadyOpen));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Comparing all bytes also catches a create that reports the error but has already emptied or
    // rewritten the file.
    QCOMPARE(f.readAll(), before);
    // Opening by path alone shows that the table outlived the first object, and the name is again
    // matched without regard to case.
    QVERIFY(Database::open(path)->hasTable(QStringLiteral("PEOPLE")));
}

void TestDatabaseRecords::refusesFilesNotOurs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The signature stands at offset 4 and is 15 characters long. It replaces exactly 15 zero
    // bytes, so the array keeps its 2048 bytes.
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    QTest::newRow("jet") << jet << QStringLiteral("Access(Jet)");
    QByteArray ace(2048, '\0');
    ace.replace(4, 15, "Standard ACE DB");
    QTest::newRow("ace") << ace << QStringLiteral("Access(Jet)");
    QTest::newRow("text") << QByteArray("이름,전화\r\n홍길동,010\r\n") << QStringLiteral("데이타 파일이 아닙니다");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("데이타 파일이 아닙니다");
    // The length must be given because the literal holds a NUL: 15 characters, the NUL and 15 more
    // make 31 bytes, and without the count the array would end after the first 15. The case has
    // SQLite's full 16-byte opening but no database behind it, so looking at the opening alone is
    // not enough to refuse it.
    QTest::newRow("damaged sqlite") << QByteArray("SQLite format 3\0garbage garbage", 31)
                                    << QStringLiteral("데이타 파일이 아닙니다");
}

void TestDatabaseRecords::refusesFilesNotOurs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    TempProgram p;
    const QString path = p.writeFile(QStringLiteral("남의파일.mdb"), bytes);
    const QString message = errorText([&] { Database::open(path); });
    QVERIFY2(message.contains(expected), qPrintable(message));
    // The message must name the file as well as the reason, so that the user can tell which one
    // was refused.
    QVERIFY2(message.contains(QStringLiteral("남의파일.mdb")), qPrintable(message));
    // A refused file belongs to some other program, so the failed open must leave its bytes as
    // they were.
    QCOMPARE(p.readFile(QStringLiteral("남의파일.mdb")), bytes);
    // The refusal must not leave a lock file behind for a file that was never opened.
    QVERIFY(!QFile::exists(lockPathFor(path)));
}

void TestDatabaseRecords::recordsetByNameAndPosition()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // A value that would break a statement built by pasting text goes in bound and comes back unchanged.
    const QString tricky = QStringLiteral("O'Neil\"; drop table People; --");
    // insert pairs names with values, so fields can be left out: 메모 and the date are not given
    // here.
    const qint64 k1 = d->insert(QStringLiteral("People"), {{QStringLiteral("이름"), tricky},
                                                           {QStringLiteral("나이"), 41},
                                                           {QStringLiteral("필수"), QStringLiteral("x")}});
    // insertRow goes by position instead. Five values are given for six fields, so the last one,
    // codeman, numbers itself, and the returned key is that number, as the check of CODEMAN
    // further down shows.
    const qint64 k2 = d->insertRow(QStringLiteral("People"), {QStringLiteral("김철수"), QVariant(), 7,
                                                              QStringLiteral("2020-01-02"), QStringLiteral("y")});
    QCOMPARE(k2, k1 + 1);
    Recordset rs = d->query(QStringLiteral("select * from [People] order by codeman"));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.fieldCount(), 6);
    QCOMPARE(rs.fieldType(1), FieldType::Memo);
    // The recordset stands on its first row as soon as the query returns; no moveNext is needed
    // before reading.
    QCOMPARE(rs.text(QStringLiteral("이름")), tricky);
    rs.moveNext();
    QCOMPARE(rs.value(0).toString(), QStringLiteral("김철수"));
    QVERIFY(rs.isNull(QStringLiteral("메모")));
    // QCOMPARE takes a null QString and an empty one as equal, so this line alone could not tell a
    // Null from an empty text. The isNull check before it does that.
    QCOMPARE(rs.text(QStringLiteral("메모")), QString());
    QCOMPARE(rs.value(QStringLiteral("CODEMAN")).toLongLong(), k2);
    rs.moveNext();
    QVERIFY(rs.eof());
    // After the last row there is nothing to read, and value must throw instead of giving an empty
    // QVariant that looks like a Null.
    QCOMPARE(errorNumber([&] { rs.value(0); }), int(AppError::NoCurrentRecord));
    // Going back to a row first makes sure the next error is about the unknown field name and not
    // about standing past the end.
    rs.move(0);
    QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("없는필드")); }), 3265);
    // The result is the number of rows changed. The ages are 41 and 7, both above 5, so it is 2.
    QCOMPARE(d->execute(QStringLiteral("update People set 나이 = 나이 + 1 where 나이 > ?"), {5}), 2);
}

void TestDatabaseRecords::seekByIndex()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // The rows are n0 to n4 with ages 0 to 4, and their codeman values run from 1 to 5, one ahead
    // of i.
    for (int i = 0; i < 5; ++i)
        d->insertRow(QStringLiteral("People"), {QStringLiteral("n%1").arg(i), QString(), i, QString(), QStringLiteral("x")});
    // One value is given for each field of the index, in the index's order. N3 finds n3 because
    // key texts compare without regard to case.
    auto row = d->seek(QStringLiteral("People"), QStringLiteral("PrimaryKey"), {QStringLiteral("N3"), 3});
    QVERIFY(row.has_value());
    QCOMPARE(row->at(2).toInt(), 3);
    // The name n3 exists and so does the age 4, but not in one row. A seek must match the whole
    // key and gives nothing instead of the nearest row.
    QVERIFY(!d->seek(QStringLiteral("People"), QStringLiteral("PrimaryKey"), {QStringLiteral("n3"), 4}));
    // The serial number has an index of its own name. Key 2 is the row made with i = 1, hence n1.
    row = d->seek(QStringLiteral("people"), QStringLiteral("codeman"), {2});
    QVERIFY(row.has_value());
    QCOMPARE(row->at(0).toString(), QStringLiteral("n1"));
}

void TestDatabaseRecords::loadKeys_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QList<qint64>>("expected");
    // People rows: codeman 1..4 with 나이 10, Null, 30, 40.
    QTest::newRow("in order") << "select codeman from People order by codeman desc" << QVariantList{}
                              << QList<qint64>{4, 3, 2, 1};
    // With 15 bound, the ages 30 and 40 pass; 10 is too small, and a comparison with Null is not
    // true, so the second row drops out too.
    QTest::newRow("filtered, bound") << "select codeman from People where 나이 > ? order by codeman"
                                     << QVariantList{15} << QList<qint64>{3, 4};
    QTest::newRow("empty result") << "select codeman from People where 나이 > ?" << QVariantList{99} << QList<qint64>{};
    // Four rows give three keys: the Null is skipped and not turned into 0, which could be
    // mistaken for a real key.
    QTest::newRow("Null keys left out") << "select 나이 from People order by codeman" << QVariantList{}
                                        << QList<qint64>{10, 30, 40};
    // The name of the first row is the text 12, as the test below fills it, and it comes back as
    // the number 12.
    QTest::newRow("text read as a number") << "select 이름 from People where codeman = ?" << QVariantList{1}
                                           << QList<qint64>{12};
    // The sum is 5000000002, more than 32 bits hold, so a key cut to an int on its way would show
    // here.
    QTest::newRow("large keys") << "select 5000000000 + codeman from People where codeman = ?" << QVariantList{2}
                                << QList<qint64>{5000000002};
}

void TestDatabaseRecords::loadKeys()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QList<qint64>, expected);
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    const QVariantList ages{10, QVariant(), 30, 40};
    // Row i gets the name 12 + i and the age ages[i], and its codeman becomes i + 1; the expected
    // lists of the data slot rest on this.
    for (int i = 0; i < 4; ++i)
        d->insertRow(QStringLiteral("People"), {QString::number(12 + i), QString(), ages[i], QString(), QStringLiteral("x")});
    // The keys come as a std::vector and are copied into a QList only to compare them with the
    // type of the data column.
    const std::vector<qint64> keys = d->loadKeys(sql, params);
    QCOMPARE(QList<qint64>(keys.cbegin(), keys.cend()), expected);
    // The same statement again gives the same keys (it is kept prepared and starts from its first row).
    const std::vector<qint64> again = d->loadKeys(sql, params);
    QCOMPARE(QList<qint64>(again.cbegin(), again.cend()), expected);
}

void TestDatabaseRecords::rowViewsReadEachColumn()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // Between them the two rows cover a Null in a text column, a Null in a number column, a number
    // beyond 32 bits, a text without digits and a text that begins with digits.
    d->insertRow(QStringLiteral("People"), {QStringLiteral("김하나"), QVariant(), 5000000000LL, QString(), QStringLiteral("x")});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("12ab"), QStringLiteral("메모"), QVariant(), QString(), QStringLiteral("y")});
    QStringList seen;
    d->forEachRow(QStringLiteral("select 이름, 메모, 나이 from People where 필수 >= ? order by codeman"),
                  {QStringLiteral("x")}, [&](const Database::RowView &r) {
                      // The parts are columns 0 and 1 as text, column 2 as a number, whether
                      // column 1 is Null, and column 0 read as a number. The same column can thus
                      // be read in more than one way.
                      seen << QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(r.text(0), r.text(1), QString::number(r.integer(2)))
                                  .arg(r.isNull(1))
                                  .arg(r.integer(0));
                  });
    // A Null reads as empty text or as 0, so only isNull tells it apart. Read as numbers, 김하나
    // gives 0 and 12ab gives 12, the digits it begins with.
    QCOMPARE(seen, (QStringList{QStringLiteral("김하나||5000000000|1|0"), QStringLiteral("12ab|메모|0|0|12")}));
}

void TestDatabaseRecords::textRowsBindAsExecuteDoes()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // executeTexts fills the placeholders from two lists in turn: here 이름 and 메모 take the texts,
    // and 나이 and 필수 take the values after them.
    const QString insert = QStringLiteral("insert into People (이름, 메모, 나이, 필수) values (?, ?, ?, ?)");
    // A null text is Null, the empty text stays a text, Korean and a letter outside the basic plane are kept
    // whole, and the values after the texts are bound as execute binds them.
    QCOMPARE(d->executeTexts(insert, {QStringLiteral("김하나"), QString()}, {7, QStringLiteral("x")}), 1);
    // The first character of this name is two units in a QString but four bytes in UTF-8, so a
    // length counted in the wrong unit would cut the text. The second text is empty but not null,
    // unlike the QString() in the call before.
    QCOMPARE(d->executeTexts(insert, {QString::fromUtf8("\xf0\x9f\x98\x80 둘"), QStringLiteral("")},
                             {QVariant(), QStringLiteral("y")}),
             1);
    // The kept statement run again with other texts and then through execute reads the new values: nothing of
    // an earlier run's texts is left bound.
    QCOMPARE(d->executeTexts(insert, {QStringLiteral("셋"), QStringLiteral("메모")}, {3, QStringLiteral("z")}), 1);
    QCOMPARE(d->execute(insert, {QStringLiteral("넷"), QVariant(), 4, QStringLiteral("w")}), 1);
    QStringList seen;
    // The two "is null" columns are needed because text gives an empty string for a Null as well
    // as for an empty text.
    d->forEachRow(QStringLiteral("select 이름, 메모, 메모 is null, 나이 is null, 필수 from People order by codeman"), {},
                  [&](const Database::RowView &r) {
                      seen << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)}.join(u'|');
                  });
    // The first two rows both show an empty 메모, but the third part differs: 1 for the null text, 0
    // for the empty one.
    QCOMPARE(seen, (QStringList{QStringLiteral("김하나||1|0|x"), QString::fromUtf8("\xf0\x9f\x98\x80 둘||0|1|y"),
                                QStringLiteral("셋|메모|0|0|z"), QStringLiteral("넷||1|0|w")}));
    // An update keyed by a value after the texts changes only its row.
    QCOMPARE(d->executeTexts(QStringLiteral("update People set 메모 = ? where 이름 = ? and 나이 = ?"),
                             {QStringLiteral("새 메모"), QStringLiteral("셋")}, {3}),
             1);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 메모 = '새 메모'")).toInt(), 1);
    // Too few or too many values is refused before anything runs.
    QVERIFY(!errorText([&] { d->executeTexts(insert, {QStringLiteral("다섯")}, {5}); }).isEmpty());
    QVERIFY(!errorText([&] { d->executeTexts(insert, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                             {1, QStringLiteral("x")}); })
                 .isEmpty());
    // Still the four rows from above: neither refused call has inserted anything.
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 4);
}

void TestDatabaseRecords::keptStatementsRunNested()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    for (int i = 0; i < 3; ++i)
        d->insertRow(QStringLiteral("People"), {QStringLiteral("n%1").arg(i), QString(), i, QString(), QStringLiteral("x")});
    const QString all = QStringLiteral("select codeman from People order by codeman");
    // The callback runs the same text while the outer loop is on its first rows, and then so many other
    // statements that the kept ones are cleared: the outer loop still reads every row once.
    QList<qint64> outer, inner;
    // Mismatches are counted and checked after the loop, because QCOMPARE returns without a value
    // when it fails and so cannot stand in a callback that returns bool.
    int wrong = 0;
    d->forEach(all, {}, [&](const QVariantList &row) {
        outer << row.value(0).toLongLong();
        // Were both loops to step one and the same prepared statement, this inner run would move
        // the outer one's position and the outer loop would lose rows.
        d->forEach(all, {}, [&](const QVariantList &r) {
            inner << r.value(0).toLongLong();
            return true;
        });
        // The number goes into the text itself, so these are 200 different statements and not one
        // run 200 times. For codeman 1 statement i must give i + 1.
        for (int i = 0; i < 200; ++i)
            wrong += d->scalar(QStringLiteral("select %1 + codeman from People where codeman = ?").arg(i), {1}).toInt() != i + 1;
        wrong += d->loadKeys(all).size() != 3;
        return true;
    });
    QCOMPARE(wrong, 0);
    QCOMPARE(outer, (QList<qint64>{1, 2, 3}));
    // Three full passes, one for each outer row; a pass that began in the middle would leave
    // numbers out.
    QCOMPARE(inner, (QList<qint64>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    // A loop left early is reset: the next run starts again at the first row.
    int seen = 0;
    // The callback returns false at the second row, which ends the loop with the third row still
    // unread.
    d->forEach(all, {}, [&](const QVariantList &) { return ++seen < 2; });
    // A statement that went on from where the loop stopped would give 3 here.
    QCOMPARE(d->scalar(all).toLongLong(), 1);
    QCOMPARE(d->loadKeys(all).size(), size_t(3));
    // A plan read before a change of the schema is read again after it.
    const QString plan = QStringLiteral("explain query plan select 메모 from People where 나이 = ?");
    auto planText = [&] {
        QString text;
        // SQLite's explain query plan gives four columns, and the readable description is the
        // last, at position 3.
        d->forEach(plan, {1}, [&](const QVariantList &row) { text += row.value(3).toString(); return true; });
        return text;
    };
    // The age is only the second field of the primary key, so that index does not help to find it
    // and the plan has no SEARCH.
    QVERIFY(!planText().contains(QStringLiteral("SEARCH")));
    // The last member is false: the new index is not unique, and its one field is what the where
    // clause asks for.
    d->createIndex(QStringLiteral("People"), IndexDef{QStringLiteral("나이순"), {QStringLiteral("나이")}, false});
    QVERIFY(planText().contains(QStringLiteral("SEARCH")));
    // The leading blanks and the capital D are part of the test. Inside SQLite the index is called
    // by its table's name, a dollar sign and its own name.
    d->execute(QStringLiteral("  Drop index [People$나이순]"));   // a schema change through execute, as written
    QVERIFY(!planText().contains(QStringLiteral("SEARCH")));
}

void TestDatabaseRecords::sortedKeysInSqliteOrder_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<bool>("sorter");   // SQLite would sort every row itself (the rows are sorted here when the terms allow)
    QTest::newRow("text, NOCASE, ties") << "" << QVariantList{} << "Order By 주소 Asc, 이름, 나이" << true;
    QTest::newRow("text descending") << "" << QVariantList{} << "Order By 주소 Desc, 이름, 나이" << true;
    // By value 9 comes before 10, while as text "10" comes before "9". The texts 1.5 and 1.50
    // become equal, so the name decides between them.
    QTest::newRow("numbers by val") << "" << QVariantList{} << "Order By val(주소) , 이름" << true;
    QTest::newRow("val descending") << "" << QVariantList{} << "Order By val(이름)  Desc, 주소, 나이" << true;
    QTest::newRow("val of val") << "" << QVariantList{} << "Order By val(val(주소)) , 나이" << true;
    QTest::newRow("integers, Null first") << "" << QVariantList{} << "Order By 나이, 주소" << true;
    QTest::newRow("integers descending") << "" << QVariantList{} << "Order By 나이  Desc, 주소 Desc" << true;
    QTest::newRow("serial second") << "" << QVariantList{} << "Order By [이름] Asc, CodeMan, 주소" << true;
    // The filter has placeholders, so the parameters must reach the sorted loading as well as the
    // plain statement.
    QTest::newRow("filtered") << " where 나이 > ? or 주소 = ?" << QVariantList{0, QStringLiteral("abc")}
                              << "Order By 주소 Asc, 나이" << true;
    // codeman differs in each row, so the terms after it decide nothing and SQLite can walk the
    // rows in key order without sorting.
    QTest::newRow("serial: the key's own order") << "" << QVariantList{} << "Order By CodeMan  Desc, CodeMan, 주소" << false;
    // Binary order puts ABC before abc, while the column's own rule takes them as equal; a sort
    // that overlooked the collate would give a different list.
    QTest::newRow("collate: left to SQLite") << "" << QVariantList{} << "Order By 주소 collate binary, 나이" << true;
    // A number here means a column of the result, and column 1 is the key itself. Read as a
    // constant it would leave the rows unsorted.
    QTest::newRow("position: left to SQLite") << "" << QVariantList{} << "Order By 1 Desc" << false;
    QTest::newRow("other function: left to SQLite") << "" << QVariantList{} << "Order By length(주소), 나이" << true;
}

void TestDatabaseRecords::sortedKeysInSqliteOrder()
{
    QFETCH(QString, filter);
    QFETCH(QVariantList, params);
    QFETCH(QString, orderBy);
    QFETCH(bool, sorter);
    TempProgram p;
    TableDef t;
    t.name = QStringLiteral("Sorted");
    // The table declares no index, so an order by 주소, 이름 or 나이 has none to follow and SQLite must
    // sort.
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
    // The 7 stands twice on purpose for more ties, and the two large numbers lie outside 32 bits
    // on either side.
    const QVariantList ages{QVariant(), 0, -5, 7, qint64(3000000000), -qint64(3000000000), 7};
    {
        // One transaction around the 600 inserts saves SQLite a commit to the file for each row.
        Transaction tr(*d);
        // The steps 7 and 5 share no factor with the list lengths 18 and 7, so each list is used
        // in full, and the name changes every third row. For i = 5 the row is text 17 "[", name 1
        // "Kim" and age 4, 3000000000.
        for (int i = 0; i < 600; ++i)
            d->insertRow(t.name, {texts[(i * 7) % texts.size()], names[(i / 3) % names.size()], ages[(i * 5) % ages.size()]});
        tr.commit();
    }
    const QString key = QStringLiteral("[Sorted].codeman");
    const QString from = QStringLiteral("from Sorted ") + filter;
    const QString sql = QStringLiteral("select ") + key + QLatin1Char(' ') + from + QLatin1Char(' ') + orderBy;
    // The plan is checked first so that each case really tests what it claims: if SQLite found a
    // way around sorting, the comparison below would prove much less.
    QCOMPARE(d->queryPlan(sql, params).contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")), sorter);
    // SQLite's own result is the measure. The whole lists are compared, so rows that tie on all
    // terms must also come out in the same order.
    const std::vector<qint64> expected = d->loadKeys(sql, params);
    const std::vector<qint64> keys = d->loadSortedKeys(key, from, orderBy, params);
    // Two empty or very short lists would agree too easily.
    QVERIFY(expected.size() > 100);
    QCOMPARE(QList<qint64>(keys.cbegin(), keys.cend()), QList<qint64>(expected.cbegin(), expected.cend()));
}

void TestDatabaseRecords::transactionsRollBackOnFailure()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    const auto count = [&] { return d->scalar(QStringLiteral("select count(*) from People")).toInt(); };
    try {
        Transaction t(*d);
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QStringLiteral("x")});
        // The same name and age as the row before, which is the whole primary key, so this insert
        // throws and the commit is not reached.
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QStringLiteral("x")});
        t.commit();
        QFAIL("a duplicate key must fail");
    } catch (const AppError &e) {
        // The Transaction was destroyed while the error was on its way here, before this handler
        // ran; that is what undoes the first insert, good in itself.
        QCOMPARE(e.number, 3022);
    }
    QCOMPARE(count(), 0);
    // A depth above 0 would mean that a transaction was still open and later writes would hang on
    // it.
    QCOMPARE(d->transactionDepth(), 0);
    {
        Transaction outer(*d);
        d->insertRow(QStringLiteral("People"), {QStringLiteral("b"), QString(), 1, QString(), QStringLiteral("x")});
        {
            Transaction inner(*d);
            d->insertRow(QStringLiteral("People"), {QStringLiteral("c"), QString(), 1, QString(), QStringLiteral("x")});
        }   // inner left without commit: only its row goes
        // The outer commit must still work after the inner one was undone, and it keeps row b.
        outer.commit();
    }
    QCOMPARE(count(), 1);
}

void TestDatabaseRecords::zeroLengthAndUniqueRules()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    QVERIFY(errorNumber([&] {
        // The empty text goes to 필수, the field that does not allow zero length. QString("") is
        // needed, since QString() is null and would test another case.
        d->insertRow(QStringLiteral("People"), {QStringLiteral("a"), QString(), 1, QString(), QString("")});
    }) != 0);
    // An empty text is fine where zero length is allowed, and stays an empty text (not Null).
    d->insertRow(QStringLiteral("People"), {QString(""), QString(""), 1, QString(), QStringLiteral("x")});
    // In SQL a Null is never equal to '', so a count of 1 proves that both fields hold an empty
    // text.
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = '' and 메모 = ''")).toInt(), 1);
}

void TestDatabaseRecords::textComparesIgnoreCase()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("Kim"), QStringLiteral("Seoul"), 1, QString(), QStringLiteral("x")});
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = ?"), {QStringLiteral("KIM")}).toInt(), 1);
    // The pattern is bound like any other value, with its percent signs, and like ignores case
    // just as the equals sign does above.
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 메모 like ?"), {QStringLiteral("%SEOUL%")}).toInt(), 1);
    // Text ordering ignores case too.
    d->insertRow(QStringLiteral("People"), {QStringLiteral("abc"), QString(), 2, QString(), QStringLiteral("x")});
    // By byte value the capital K comes before the small a, so Kim would be first; abc in front
    // shows that case is ignored.
    QCOMPARE(d->scalar(QStringLiteral("select 이름 from People order by 이름 limit 1")).toString(), QStringLiteral("abc"));
}

void TestDatabaseRecords::tableLookUpAndExactDrop()
{
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    // Blanks around the name are dropped and the stored spelling comes back, so a caller can go on
    // with the exact name.
    QCOMPARE(d->findTable(QStringLiteral("  PEOPLE ")), QStringLiteral("People"));
    QCOMPARE(d->findTable(QStringLiteral("nobody")), QString());
    // findTable answers an unknown name with an empty string, but tableDef has no definition to
    // give and throws.
    QCOMPARE(errorNumber([&] { d->tableDef(QStringLiteral("nobody")); }), int(AppError::NoSuchTable));
    gSDropTable(*d, QStringLiteral("people"));   // differs in case: nothing dropped
    QVERIFY(d->hasTable(QStringLiteral("People")));
    // Dropping wants the exact spelling, unlike findTable and hasTable, so a caller with a name in
    // another case must look it up first.
    gSDropTable(*d, QStringLiteral("People"));
    QVERIFY(!d->hasTable(QStringLiteral("People")));
    gSDropTable(*d, QStringLiteral("People"));   // absent: left alone
}

// The macro supplies main with a QCoreApplication, so the tests run without a screen. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseRecords)
#include "tst_database_records.moc"
