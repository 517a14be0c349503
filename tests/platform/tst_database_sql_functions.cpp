// The database layer's SQL extras: the Jet functions and their spellings, a function registered while it lives,
// attaching another file and quoted identifiers.
#include "database_fixture.h"

// Tests of what the layer adds to plain SQLite. The expressions are run through scalar and
// execute, so they pass the same way as the program's own statements, while jetToSqlite and
// quoteId are also called directly to check the text they produce. Each slot has its own
// TempProgram, and nothing is carried from one to the next.
class TestDatabaseSqlFunctions : public QObject {
    Q_OBJECT
private slots:
    void jetFunctions_data();
    void jetFunctions();
    void jetSpellings();
    void sqlFunctionWhileItLives();
    void attachReadsAnotherFile();
    void quotedIdentifiers_data();
    void quotedIdentifiers();
};

// The type given to the expected value matters, since jetFunctions chooses its way of comparing by
// it. Where the result should be Null, the expression itself asks "is null" and expects 1.
void TestDatabaseSqlFunctions::jetFunctions_data()
{
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("val digits") << "val('123abc')" << QVariant(123);
    // Blanks are skipped even between digits, so 1 2 3 reads as 123.
    QTest::newRow("val blanks inside") << "val(' 1 2 3')" << QVariant(123);
    QTest::newRow("val decimal") << "val('12.5kg')" << QVariant(12.5);
    // A minus counts only at the front; the second one ends the number, which leaves -7.
    QTest::newRow("val negative") << "val('-7-3')" << QVariant(-7);
    QTest::newRow("val zip with dash") << "val('123-456')" << QVariant(123);
    QTest::newRow("val leading zeros") << "val('00123')" << QVariant(123);
    QTest::newRow("val digits, blank, digit") << "val('12 3')" << QVariant(123);
    QTest::newRow("val digits and point") << "val('12.')" << QVariant(12);
    QTest::newRow("val dash first") << "val('-12-3')" << QVariant(-12);
    QTest::newRow("val 15 digits") << "val('123456789012345')" << QVariant(qlonglong(123456789012345));
    // Still below 2 to the power of 53, so the number is exact even if it passes through a double.
    QTest::newRow("val 16 digits") << "val('1234567890123456')" << QVariant(qlonglong(1234567890123456));
    QTest::newRow("val Hangul after digits") << "val('12기')" << QVariant(12);
    QTest::newRow("val none") << "val('abc')" << QVariant(0);
    QTest::newRow("val empty") << "val('')" << QVariant(0);
    QTest::newRow("val hex") << "val('&H1F')" << QVariant(31);
    // Four hex digits are read as a signed 16-bit number: FFFF is -1 and not 65535, while 1F above
    // is simply 16 + 15 = 31.
    QTest::newRow("val hex 16-bit") << "val('&HFFFF')" << QVariant(-1);
    QTest::newRow("val exponent") << "val('1E3')" << QVariant(1000);
    QTest::newRow("val null") << "val(NULL) is null" << QVariant(1);
    QTest::newRow("val of number") << "val(42)" << QVariant(42);
    // The count is in characters. Each of these Hangul letters takes three bytes in UTF-8, so
    // counting bytes would cut the first one apart.
    QTest::newRow("left") << "left('홍길동전', 2)" << QVariant(QStringLiteral("홍길"));
    QTest::newRow("left over") << "left('ab', 5)" << QVariant(QStringLiteral("ab"));
    QTest::newRow("right") << "right('010-1234', 4)" << QVariant(QStringLiteral("1234"));
    QTest::newRow("mid 3") << "mid('abcdef', 2, 3)" << QVariant(QStringLiteral("bcd"));
    QTest::newRow("mid 2") << "mid('abcdef', 4)" << QVariant(QStringLiteral("def"));
    QTest::newRow("mid past end") << "mid('abc', 9)" << QVariant(QString(""));
    QTest::newRow("len") << "len('동문회')" << QVariant(3);
    QTest::newRow("len null") << "len(NULL) is null" << QVariant(1);
    QTest::newRow("instr") << "instr('a-b-c', '-')" << QVariant(2);
    // With three arguments the start comes first. The search begins at the third character, but
    // the position is still counted from the beginning of the text, so the second dash is 4.
    QTest::newRow("instr start") << "instr(3, 'a-b-c', '-')" << QVariant(4);
    QTest::newRow("instr case") << "instr('Seoul', 'OU')" << QVariant(3);
    QTest::newRow("instr absent") << "instr('abc', 'x')" << QVariant(0);
    // Only spaces are taken off: the one after the tab goes, the tab itself stays, and so does the
    // space between the letters.
    QTest::newRow("trim spaces only") << "trim('  a b\t ')" << QVariant(QStringLiteral("a b\t"));
    // From the inside out: left gives AB12, right gives 12, and val makes it the number 12.
    QTest::newRow("nested") << "val(right(left('AB1234', 4), 2))" << QVariant(12);
    QTest::newRow("normdate dots") << "normdate('2023.05.12')" << QVariant(QStringLiteral("2023-05-12"));
    QTest::newRow("normdate digits") << "normdate(' 20230512 ')" << QVariant(QStringLiteral("2023-05-12"));
    QTest::newRow("normdate short parts") << "normdate('2023/5/2')" << QVariant(QStringLiteral("2023-05-02"));
    QTest::newRow("normdate stored form") << "normdate('2023-05-12')" << QVariant(QStringLiteral("2023-05-12"));
    // Text that is not a date in one of the known forms comes back unchanged, and so do the
    // impossible month and the plain word in the next rows.
    QTest::newRow("normdate mixed separators") << "normdate('2023.05-12')" << QVariant(QStringLiteral("2023.05-12"));
    QTest::newRow("normdate month 13") << "normdate('2023.13.01')" << QVariant(QStringLiteral("2023.13.01"));
    QTest::newRow("normdate text") << "normdate('미정')" << QVariant(QStringLiteral("미정"));
    QTest::newRow("normdate empty") << "normdate('')" << QVariant(QString(""));
    QTest::newRow("normdate null") << "normdate(NULL) is null" << QVariant(1);
    // This is why the dates are brought to one form: they are compared as text, and a dot sorts
    // after a dash, so the raw 2023.05.12 would fall behind the upper limit.
    QTest::newRow("normdate range") << "normdate('2023.05.12') between '2023-05-01' and '2023-05-31'" << QVariant(1);
}

void TestDatabaseSqlFunctions::jetFunctions()
{
    QFETCH(QString, expr);
    QFETCH(QVariant, expected);
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"));
    const QVariant got = d->scalar(QStringLiteral("select ") + expr);
    // Doubles and ints are compared as numbers, whichever type SQLite returns. The rest is
    // compared as text, including the two qlonglong rows, which must therefore agree digit for
    // digit.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else if (expected.typeId() == QMetaType::Int)
        QCOMPARE(got.toLongLong(), expected.toLongLong());
    else
        QCOMPARE(got.toString(), expected.toString());
}

void TestDatabaseSqlFunctions::jetSpellings()
{
    // Only a left followed by a parenthesis is a function call and gets quotes. The left of a join
    // and the one inside the string literal must stay as they are.
    QCOMPARE(jetToSqlite(QStringLiteral("select left(a,3) from t left join u on 1 where 'left(' = x")),
             QStringLiteral("select \"left\"(a,3) from t left join u on 1 where 'left(' = x"));
    // The star after delete, which SQLite does not accept, is dropped. A blank before the
    // parenthesis still makes right a call, and the bracketed name is kept.
    QCOMPARE(jetToSqlite(QStringLiteral("delete * from [금액] where right (b, 2) = ?")),
             QStringLiteral("delete from [금액] where \"right\" (b, 2) = ?"));
    TempProgram p;
    auto d = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    d->insertRow(QStringLiteral("People"), {QStringLiteral("abc"), QString(), 1, QString(), QStringLiteral("x")});
    // execute does the rewriting itself, so Jet spellings can be passed to it directly.
    QCOMPARE(d->execute(QStringLiteral("delete * from People where left(이름, 1) = 'a'")), 1);
}

// A function of the program's own runs inside statements with the row's values, and is gone with its object.
void TestDatabaseSqlFunctions::sqlFunctionWhileItLives()
{
    TempProgram p;
    auto d = Database::open(twoPeople(p, QStringLiteral("f.mdb")));
    // The Null is set so that the function below is also called with a Null argument, which
    // reaches it as an invalid QVariant.
    d->execute(QStringLiteral("update People set 메모 = null where 이름 = '을'"));
    QStringList seen;
    {
        // The 2 is the number of arguments. The callback writes to seen by reference, so seen is
        // declared outside the block and outlives the function object.
        const SqlFunction tag(*d, QStringLiteral("tag"), 2, [&](const QVariantList &a) -> QVariant {
            seen << (a.at(1).isValid() ? a.at(1).toString() : QStringLiteral("<null>"));
            // The exception is thrown while SQLite is running the statement and has to come out of
            // execute with its text intact, as checked below.
            if (a.at(0).toString() == QStringLiteral("병"))
                throw AppError(AppError::InvalidArgument, QStringLiteral("병은 안 됩니다"));
            return a.at(0).toString() == QStringLiteral("갑") ? QVariant(a.at(0).toString() + QStringLiteral("!"))
                                                            : QVariant();
        });
        // The function is used twice in one statement, to choose the rows and to make the value.
        // It gives a value only for 갑, so one row changes.
        QCOMPARE(d->execute(QStringLiteral("update People set 메모 = tag(이름, 메모) where tag(이름, 메모) is not null")), 1);
        QCOMPARE(d->scalar(QStringLiteral("select 메모 from People where 이름 = '갑'")).toString(), QStringLiteral("갑!"));
        QVERIFY(d->scalar(QStringLiteral("select 메모 from People where 이름 = '을'")).isNull());
        QVERIFY(seen.contains(QStringLiteral("<null>")));
        QCOMPARE(d->scalar(QStringLiteral("select tag(?, 1)"), {QStringLiteral("갑")}).toString(), QStringLiteral("갑!"));
        // A failure inside fails the statement and changes nothing.
        d->insertRow(QStringLiteral("People"), {QStringLiteral("병"), QString(), 1, QString(), QStringLiteral("x")});
        QVERIFY(errorText([&] { d->execute(QStringLiteral("update People set 메모 = tag(이름, 메모)")); })
                    .contains(QStringLiteral("병은 안 됩니다")));
        QCOMPARE(d->scalar(QStringLiteral("select 메모 from People where 이름 = '갑'")).toString(), QStringLiteral("갑!"));
    }
    // The object went with the block, so the name tag is unknown again and the statement fails.
    QCOMPARE(errorNumber([&] { d->scalar(QStringLiteral("select tag('갑', 1)")); }), int(AppError::DatabaseError));
}

void TestDatabaseSqlFunctions::attachReadsAnotherFile()
{
    TempProgram p;
    auto a = Database::create(p.home() + QStringLiteral("a.mdb"), QStringLiteral("test"), {people()});
    a->insertRow(QStringLiteral("People"), {QStringLiteral("x"), QString(), 1, QString(), QStringLiteral("x")});
    auto b = Database::create(p.home() + QStringLiteral("b.mdb"), QStringLiteral("temp"));
    b->attach(a->path(), QStringLiteral("m"));
    // The attached file's tables are reached through the name given to attach. X finds x, so the
    // column's case rule holds across files as well.
    QCOMPARE(b->scalar(QStringLiteral("select count(*) from m.People where 이름 = 'X'")).toInt(), 1);
    b->detach(QStringLiteral("m"));
    const QString text = p.writeFile(QStringLiteral("t.mdb"), "plain text");
    // attach must refuse a foreign file just as open does, or SQL could reach one by this way.
    QCOMPARE(errorNumber([&] { b->attach(text, QStringLiteral("t")); }), int(AppError::NotOurFile));
}

void TestDatabaseSqlFunctions::quotedIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");   // empty: refused
    QTest::newRow("plain") << QStringLiteral("tmp_tb_demo") << QStringLiteral("\"tmp_tb_demo\"");
    QTest::newRow("hangul and blank") << QStringLiteral("회원 명부") << QStringLiteral("\"회원 명부\"");
    // A quote inside the name is written twice, which is how SQL keeps it from ending the
    // identifier.
    QTest::newRow("quote doubled") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("NUL") << QStringLiteral("tmp_tb_de") + QChar(0) + QStringLiteral("mo") << QString();
    QTest::newRow("tab") << QStringLiteral("a\tb") << QString();
    QTest::newRow("line break") << QStringLiteral("a\nb") << QString();
    // DEL and the C1 control after it lie above the range below 0x20, so a check of that range
    // alone would let them through.
    QTest::newRow("DEL") << QStringLiteral("a") + QChar(0x7f) << QString();
    QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) << QString();
}

void TestDatabaseSqlFunctions::quotedIdentifiers()
{
    // A control character cannot stand in an identifier: a NUL would end the statement text where it stands.
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    if (!quoted.isEmpty()) {
        QCOMPARE(quoteId(name), quoted);
        TempProgram p;
        // The text alone is not enough: a table is really created under the name and then looked
        // up by the unquoted form.
        auto d = Database::create(p.home() + QStringLiteral("q.mdb"), QStringLiteral("test"));
        d->createTable(TableDef{name, {FieldDef::text(QStringLiteral("f"), 10)}, {}});
        QVERIFY(d->hasTable(name));
        return;
    }
    bool refused = false;
    try {
        quoteId(name);
    } catch (const AppError &e) {
        // Only an error that speaks of control characters counts; an AppError for some other
        // reason leaves refused false and fails the test.
        refused = e.description.contains(QStringLiteral("제어 문자"));
    }
    QVERIFY(refused);
}

// This file has its own main as well, so the two test classes build into separate programs.
QTEST_GUILESS_MAIN(TestDatabaseSqlFunctions)
#include "tst_database_sql_functions.moc"
