// The temporary databases and the print table.
#include "platform/app_error.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "members/member_filter.h"
#include "data/temp_database.h"
#include "data/temp_schema.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace data;

// Exercises the scratch databases, the temporary database of an account and the print table built
// in it. gsTableDefX_Select comes first: it opens gdbTemp and sets the table names and the field
// list in the program state. BuildPrintSelection then reads the list's filter from gsWhere,
// indexes the listed members in tmp_idx_tester and copies the selected ones to tmp_tb_tester. The
// tests read both tables back through gdbTemp, and DialogAnswers records the messages, so a silent
// run is one with no prompts.
class TestPrintTable : public QObject {
    Q_OBJECT
private slots:
    void scratchDatabases();
    void scratchInUseIsKept();
    void tempDatabaseFirstAndLaterCalls();
    void printTableTypes();
    void exclusionRule_data();
    void exclusionRule();
    void rerunAndFilter();
    void progressAndCurrentRecord();
    void sortOnZipExpression();
    void filterWithPlaceholders();
    void filterWithAQuoteFromTheFindBar();
    void keyKeepsTheListOrder();
    void accountIdWithControlCharacter();
    void failureIsReported();
};

void TestPrintTable::scratchDatabases()
{
    TempProgram p;
    // The number is the highest field index, not the count: 3 gives 필드0 to 필드3. This call takes
    // the name without its extension and writes to the config folder, while CreateScratchDatabase2
    // takes the full file name and writes to the program folder.
    CreateScratchDatabase(p.state, QStringLiteral("x"), 3);
    auto d = db::Database::open(p.config() + QStringLiteral("x.mdb"));
    const db::TableDef t = d->tableDef(kScratchTable);
    QCOMPARE(t.fieldNames(), QStringList({QStringLiteral("필드0"), QStringLiteral("필드1"), QStringLiteral("필드2"),
                                          QStringLiteral("필드3")}));
    for (const db::FieldDef &f : t.fields)
        QCOMPARE(f.type, db::FieldType::Memo);
    d->close();
    // Recreated empty on the next request.
    CreateScratchDatabase2(p.state, QStringLiteral("y.mdb"), 1);
    {
        // The block closes this handle before the next request; a file that is still open would be
        // kept, as scratchInUseIsKept shows.
        auto y = db::Database::open(p.home() + QStringLiteral("y.mdb"));
        y->insertRow(kScratchTable, {QStringLiteral("a"), QStringLiteral("b")});
    }
    CreateScratchDatabase2(p.state, QStringLiteral("y.mdb"), 1);
    QCOMPARE(db::Database::open(p.home() + QStringLiteral("y.mdb"))->scalar(QStringLiteral("select count(*) from 임시")).toInt(), 0);
    // A file that is not a database is replaced too (it is ours to recreate).
    p.writeFile(QStringLiteral("z.mdb"), "junk");
    CreateScratchDatabase2(p.state, QStringLiteral("z.mdb"), 1);
    QCOMPARE(db::Database::kindOf(p.home() + QStringLiteral("z.mdb")), kScratchKind);
}

void TestPrintTable::scratchInUseIsKept()
{
    TempProgram p;
    CreateScratchDatabase2(p.state, QStringLiteral("s.mdb"), 1);
    // This open handle is what puts the file in use, so it has to outlive the second request.
    auto held = db::Database::open(p.home() + QStringLiteral("s.mdb"));
    held->insertRow(kScratchTable, {QStringLiteral("keep")});
    CreateScratchDatabase2(p.state, QStringLiteral("s.mdb"), 5);   // in use: nothing changes
    // A rebuilt file would have six fields, 필드0 to 필드5; two fields and the row "keep" show that
    // the first one is still there.
    QCOMPARE(held->tableDef(kScratchTable).fieldCount(), 2);
    QCOMPARE(held->scalar(QStringLiteral("select 필드0 from 임시")).toString(), QStringLiteral("keep"));
}

void TestPrintTable::tempDatabaseFirstAndLaterCalls()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    // An old per-account file from an earlier run, with no lock: replaced by a new one.
    {
        // The block ends before gsTableDefX_Select runs, so no handle holds the file. The row
        // "old" would show up in the count below if the file were reused.
        auto old = db::Database::create(tempDatabasePath(p.state), kScratchKind, {scratchTable(1)});
        old->createTable(printTable(QStringLiteral("tmp_tb_tester"), memberTable().fields));
        old->insertRow(QStringLiteral("tmp_tb_tester"), {QStringLiteral("old")});
    }
    gsTableDefX_Select(p.state);
    QVERIFY(p.state.gdbTemp);
    // Both names are kept with a blank on each side, unlike the bare names used in the queries
    // here.
    QCOMPARE(p.state.gsTmpTable, QStringLiteral(" tmp_tb_tester "));
    QCOMPARE(p.state.gsTmpIndex, QStringLiteral(" tmp_idx_tester "));
    QCOMPARE(p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_tb_tester")).toInt(), 0);
    QVERIFY(p.state.gdbTemp->hasTable(QStringLiteral("tmp_idx_tester")));
    QVERIFY(db::inUse(tempDatabasePath(p.state)));
    const QString fields = p.state.gvFieldList;
    // At this stage the names are joined by commas without a table prefix; BuildPrintSelection
    // adds "a." later.
    QVERIFY(fields.startsWith(QStringLiteral("일자,성명,")));
    QVERIFY(fields.endsWith(QStringLiteral(",codeman")));

    // A later call of the run keeps the file and its rows.
    p.state.gdbTemp->insertRow(QStringLiteral("tmp_tb_tester"), {QStringLiteral("kept")});
    // This second reference keeps the first connection alive, so the new object cannot get the
    // same address and the pointer comparison below means something.
    auto first = p.state.gdbTemp;
    gsTableDefX_Select(p.state);
    QVERIFY(p.state.gdbTemp != first);
    QCOMPARE(p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_tb_tester")).toInt(), 1);
    QCOMPARE(p.state.gvFieldList, fields);

    // The table is found whatever its case: a file held open elsewhere with TMP_TB_TESTER is used as it is.
    first.reset();
    // The file is free only when both references are gone: first just above and gdbTemp here. Only
    // then is it removed and created anew.
    p.state.gdbTemp.reset();
    QVERIFY(!db::inUse(tempDatabasePath(p.state)));
    QFile::remove(tempDatabasePath(p.state));
    auto other = db::Database::create(tempDatabasePath(p.state), kScratchKind, {scratchTable(1)});
    other->createTable(printTable(QStringLiteral("TMP_TB_TESTER"), memberTable().fields));
    gsTableDefX_Select(p.state);
    QVERIFY(p.state.gdbTemp);
    // The exact list shows that no second table in lower case was added beside TMP_TB_TESTER.
    QCOMPARE(p.state.gdbTemp->tableNames(), QStringList({QStringLiteral("임시"), QStringLiteral("TMP_TB_TESTER")}));
}

void TestPrintTable::printTableTypes()
{
    QList<db::FieldDef> fields = {db::FieldDef::longInt(QStringLiteral("n")), db::FieldDef::date(QStringLiteral("d")),
                                  db::FieldDef::memo(QStringLiteral("m")), db::FieldDef::autoNumber(QStringLiteral("codeman"))};
    const db::TableDef t = printTable(QStringLiteral("tmp_tb_x"), fields);
    // Numbers and dates become text, a number with size 55, while a memo stays a memo.
    QCOMPARE(t.field(0).type, db::FieldType::Text);
    QCOMPARE(t.field(0).size, 55);
    QCOMPARE(t.field(1).type, db::FieldType::Text);
    QCOMPARE(t.field(2).type, db::FieldType::Memo);
    // keyKeepsTheListOrder relies on this exception: as text, 10 would sort before 2.
    QCOMPARE(t.field(3).type, db::FieldType::Long);   // the member number stays a number
    QVERIFY(t.indexes.isEmpty());
    const db::TableDef ix = printIndexTable(QStringLiteral("tmp_idx_x"));
    QCOMPARE(ix.fieldNames(), QStringList({QStringLiteral("sid"), QStringLiteral("codeman")}));
    QVERIFY(ix.indexes.at(0).unique);
    // The account id never leads the file name out of the program folder.
    QCOMPARE(tempDatabaseName(QStringLiteral("../../etc/x")), QStringLiteral("__._.._etc_x임시.mdb"));
}

namespace {
// Five members that differ in 입력일시 and 그룹, with the print table already set up, so a test can call
// BuildPrintSelection at once. The tests pick members by their position in keys, so the order of
// the inserts must stay as it is.
struct Roster {
    TempProgram p;
    QList<qint64> keys;   // 0: ordinary, 1: excluded ("1"), 2: 입력일시 Null, 3: "0", 4: another class
    Roster()
    {
        fixture::startWithMemberFile(p.state);
        db::Database &m = *p.state.gdbMember;
        keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("가")}, {QStringLiteral("그룹"), QStringLiteral("1")}});
        keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("나")}, {QStringLiteral("그룹"), QStringLiteral("1")},
                                       {QStringLiteral("입력일시"), QStringLiteral("1")}});
        keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("다")}, {QStringLiteral("그룹"), QStringLiteral("1")},
                                       {QStringLiteral("입력일시"), QVariant()}});
        keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("라")}, {QStringLiteral("그룹"), QStringLiteral("1")},
                                       {QStringLiteral("입력일시"), QStringLiteral("0")}, {QStringLiteral("메모1"), QStringLiteral("줄1\r\n줄2")}});
        // 입력일시 is not given here; this member is printed when the exclusion rule is on and drops
        // out only through a filter on 그룹.
        keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("마")}, {QStringLiteral("그룹"), QStringLiteral("2")}});
        gsTableDefX_Select(p.state);
    }
    // Gives the names in the print table sorted by name, so the tests that use it check which
    // members were copied, not in what order.
    QStringList printed() const
    {
        QStringList names;
        const db::Recordset rs = p.state.gdbTemp->query(QStringLiteral("select 성명 from tmp_tb_tester order by 성명"));
        for (const QVariantList &r : rs.rows())
            names << r[0].toString();
        return names;
    }
};
} // namespace

void TestPrintTable::exclusionRule_data()
{
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QStringList>("expected");
    // Only the value "1" excludes a member: 나 is dropped, while 다 with Null and 라 with "0" stay.
    QTest::newRow("rule on") << false << QStringList({QStringLiteral("가"), QStringLiteral("다"), QStringLiteral("라")});
    // With selectAll the rule is lifted and 나 is printed as well.
    QTest::newRow("select all") << true
                                << QStringList({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QStringLiteral("라")});
}

void TestPrintTable::exclusionRule()
{
    QFETCH(bool, selectAll);
    QFETCH(QStringList, expected);
    Roster r;
    DialogAnswers answers;
    // The first four keys leave out 마, which plays no part in the exclusion rule.
    const PrintSelectionResult res = BuildPrintSelection(r.p.state, {QString(), r.keys.mid(0, 4), selectAll});
    QVERIFY(res.ok);
    QCOMPARE(res.rows, expected.size());
    QCOMPARE(r.printed(), expected);
    QVERIFY(answers.prompts.isEmpty());
    // Every member field is copied, as text; memos keep their lines.
    const db::Recordset rs = r.p.state.gdbTemp->query(QStringLiteral("select * from tmp_tb_tester where 성명 = '라'"));
    QCOMPARE(rs.fieldCount(), 53);
    QCOMPARE(rs.text(QStringLiteral("메모1")), QStringLiteral("줄1\r\n줄2"));
    QCOMPARE(rs.value(QStringLiteral("codeman")).toLongLong(), r.keys[3]);
    // The type is checked as well as the value, because a number stored as text would convert to
    // the same key.
    QCOMPARE(rs.value(QStringLiteral("codeman")).typeId(), QMetaType::LongLong);
    QCOMPARE(rs.value(QStringLiteral("그룹")).typeId(), QMetaType::QString);
    // No debug dump lands in the program folder.
    QVERIFY(!QFile::exists(r.p.home() + QStringLiteral("query.txt")));
}

void TestPrintTable::rerunAndFilter()
{
    Roster r;
    DialogAnswers answers;
    // All five keys are passed without a filter; the exclusion rule drops 나, which leaves four.
    QVERIFY(BuildPrintSelection(r.p.state, {QString(), r.keys, false}).ok);
    QCOMPARE(r.printed().size(), 4);
    const QString prefixed = r.p.state.gvFieldList;
    QVERIFY(prefixed.startsWith(QStringLiteral("a.일자,a.성명,")));
    // mid(2) takes off the first "a." and the replace takes off the others: "a.일자,a.성명" becomes
    // "일자,성명".
    QCOMPARE(r.p.state.gvFieldListPlain, prefixed.mid(2).replace(QStringLiteral(",a."), QStringLiteral(",")));
    // A filtered list: tmp_idx holds the list, tmp_tb only the new selection.
    r.p.state.gsWhere[0] = QStringLiteral(" where 그룹 = '1'");
    const PrintSelectionResult res = BuildPrintSelection(r.p.state, {QStringLiteral("Order By 성명"), {r.keys[0], r.keys[4]}, false});
    QVERIFY(res.ok);
    QCOMPARE(r.printed(), QStringList{QStringLiteral("가")});   // 마 is outside the list
    QCOMPARE(r.p.state.gvFieldList, prefixed);                   // not prefixed twice
    // The index holds the whole filtered list, 가, 나, 다 and 라, and so includes the excluded 나. Only
    // the selected 가 has the account id in sid; 마 was selected too but is not in the list.
    QCOMPARE(r.p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_idx_tester")).toInt(), 4);
    QCOMPARE(r.p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_idx_tester where sid = 'tester'")).toInt(), 1);
    // Nothing selected: the list is indexed, nothing copied, and the user is told.
    const PrintSelectionResult none = BuildPrintSelection(r.p.state, {QString(), {}, false});
    QVERIFY(none.ok);
    QCOMPARE(none.rows, 0);
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("자료가 없습니다")});
    // The index is rebuilt by each successful call: the mark on 가 from the run before is gone and
    // all four rows have an empty sid.
    QCOMPARE(r.p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_idx_tester where sid = ''")).toInt(), 4);
}

void TestPrintTable::progressAndCurrentRecord()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    QList<qint64> keys;
    {
        // Puts the 250 inserts into one transaction, committed before the print table is built
        // from them.
        db::Transaction t(*p.state.gdbMember);
        for (int i = 0; i < 250; ++i)
            keys << fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)}});
        t.commit();
    }
    gsTableDefX_Select(p.state);
    QList<int> yields;
    const PrintSelectionResult res = BuildPrintSelection(p.state, {QString(), keys, false},
                                                         [&](int done, int total) {
                                                             QCOMPARE(total, 250);
                                                             yields << done;
                                                         });
    // The callback comes before members 0, 100 and 200 and not again at 250, so a caller cannot
    // wait for done to reach total.
    QCOMPARE(yields, QList<int>({0, 100, 200}));
    QCOMPARE(res.rows, 250);
    // The run reports the last member of the list as the current one, here the last one added.
    QCOMPARE(res.currentKey, keys.back());
}

void TestPrintTable::sortOnZipExpression()
{
    Roster r;
    DialogAnswers answers;
    // The table name stands before the function, which SQL does not accept. The statement has to
    // move it to the column, so 회원명부.val(left(참고12,3)) becomes val(left(회원명부.참고12,3)).
    const QString sort = QStringLiteral("Order By 회원명부.val(left(참고12,3)), 성명");
    QVERIFY(printListStatement(r.p.state, sort).contains(QStringLiteral("val(left(회원명부.참고12,3))")));
    // Running the build shows that the database accepts the rewritten sort, val and left included;
    // selectAll brings in all five members.
    QVERIFY(BuildPrintSelection(r.p.state, {sort, r.keys, true}).ok);
    QCOMPARE(r.printed().size(), 5);
}

void TestPrintTable::filterWithPlaceholders()
{
    // The list's filter carries its values as placeholders (a search for a typed name); the print table binds
    // them as the list does.
    Roster r;
    DialogAnswers answers;
    // The parts of gsWhere are joined in index order and each takes its values from gsWhereParams
    // at the same index. Here '1' binds to 그룹 and '라' to 성명; the other way round nothing would
    // match.
    r.p.state.gsWhere[0] = QStringLiteral(" where 그룹 = ?");
    r.p.state.gsWhereParams[0] = {QStringLiteral("1")};
    r.p.state.gsWhere[1] = QStringLiteral(" and 성명 <> ?");
    r.p.state.gsWhereParams[1] = {QStringLiteral("라")};
    const PrintSelectionResult res = BuildPrintSelection(r.p.state, {QStringLiteral("Order By 성명"), r.keys, true});
    QVERIFY2(res.ok, qPrintable(answers.prompts.join(QLatin1Char('|'))));
    // 라 fails the second condition and 마 the first; 나 is present because selectAll lifts the
    // exclusion rule.
    QCOMPARE(r.printed(), QStringList({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")}));
    // The index is built with the same bound values, so it holds the same three members.
    QCOMPARE(r.p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_idx_tester")).toInt(), 3);
    QVERIFY(answers.prompts.isEmpty());
}

void TestPrintTable::filterWithAQuoteFromTheFindBar()
{
    // A filter the find bar made from a word holding a quote prints exactly the members it lists.
    Roster r;
    DialogAnswers answers;
    db::Database &m = *r.p.state.gdbMember;
    r.keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("O'Neil")}, {QStringLiteral("그룹"), QStringLiteral("1")}});
    // A near match: if the quote were lost on the way, the search would be for "ON" and would find
    // this name too.
    r.keys << fixture::addMember(m, {{QStringLiteral("성명"), QStringLiteral("ONeil")}, {QStringLiteral("그룹"), QStringLiteral("1")}});
    members::addCondition(r.p.state, members::findBarCondition(data::memberTable().fieldNames(), 1,
                                                             members::FindMode::Contains, QStringLiteral("O'N")));
    const PrintSelectionResult res = BuildPrintSelection(r.p.state, {QStringLiteral("Order By 성명"), r.keys, true});
    QVERIFY2(res.ok, qPrintable(answers.prompts.join(QLatin1Char('|'))));
    QCOMPARE(r.printed(), QStringList({QStringLiteral("O'Neil")}));
}

void TestPrintTable::keyKeepsTheListOrder()
{
    // Sorted by 일련번호, the print table comes out 1, 2 .. 10, 11 as the list does, not as texts (1, 10, 11, 2).
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    QList<qint64> keys;
    // Twelve members take the keys past 9, where the order as numbers and the order as texts part.
    for (int i = 0; i < 12; ++i)
        keys << fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)}});
    gsTableDefX_Select(p.state);
    DialogAnswers answers;
    // The same text sorts the list and the query on the print table, so the fields it names must
    // exist in both. CodeMan in mixed case has to match the field codeman.
    const QString sort = QStringLiteral("Order By CodeMan  Asc, 성명, 일자");
    QVERIFY(BuildPrintSelection(p.state, {sort, keys, false}).ok);
    QList<qint64> printed;
    const db::Recordset rs = p.state.gdbTemp->query(QStringLiteral("select codeman from tmp_tb_tester ") + sort);
    for (const QVariantList &row : rs.rows())
        printed << row.at(0).toLongLong();
    QList<qint64> listOrder = keys;
    std::sort(listOrder.begin(), listOrder.end());
    QCOMPARE(printed, listOrder);
    // With one-digit keys only, both orders would be equal and the comparison above would prove
    // nothing.
    QVERIFY(listOrder.back() >= 10);
}

void TestPrintTable::accountIdWithControlCharacter()
{
    // The table names carry the account id: one with a NUL is refused with a message instead of running a
    // statement cut short at the NUL.
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const qint64 key = fixture::addMember(*p.state.gdbMember);
    // Has to be set before gsTableDefX_Select, which makes the table names from the account id.
    p.state.gsLoginId = QStringLiteral("te") + QChar(0) + QStringLiteral("ster");
    // Set up before both calls, so the message is caught whichever of them raises it.
    DialogAnswers answers;
    gsTableDefX_Select(p.state);
    const PrintSelectionResult res = BuildPrintSelection(p.state, {QString(), {key}, false});
    QVERIFY(!res.ok);
    QVERIFY(!answers.prompts.isEmpty());
    QVERIFY2(answers.prompts.first().contains(QStringLiteral("제어 문자")), qPrintable(answers.prompts.join('|')));
}

void TestPrintTable::failureIsReported()
{
    Roster r;
    DialogAnswers answers;
    // Lays down the state that the failed run must leave alone: four printed rows and five index
    // rows.
    QVERIFY(BuildPrintSelection(r.p.state, {QString(), r.keys, false}).ok);
    // A filter naming a field of the dues table (a payment-date search) cannot be rebuilt on the member table.
    r.p.state.gsWhere[0] = QStringLiteral(" where 금액.납입날짜 >= '2024-01-01'");
    const PrintSelectionResult res = BuildPrintSelection(r.p.state, {QString(), {r.keys[0]}, false});
    QVERIFY(!res.ok);
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY(answers.prompts[0].startsWith(QStringLiteral("인쇄할 자료를 만들 수 없습니다.")));
    // The earlier print table is untouched.
    QCOMPARE(r.printed().size(), 4);
    // All five rows are marked, the excluded 나 among them: the exclusion rule acts on the copy,
    // not on the index. Had the failed run replaced the index, its single key could not have left
    // five marks.
    QCOMPARE(r.p.state.gdbTemp->scalar(QStringLiteral("select count(*) from tmp_idx_tester where sid = 'tester'")).toInt(), 5);
    // And the member file is not left attached.
    r.p.state.gsWhere[0].clear();
    // With the filter cleared, an attachment left over from the failed run would be the remaining
    // cause for this build to fail.
    QVERIFY(BuildPrintSelection(r.p.state, {QString(), {r.keys[0]}, false}).ok);
}

QTEST_GUILESS_MAIN(TestPrintTable)
#include "tst_print_table.moc"
