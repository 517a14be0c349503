// The import runs: rows of an outside table and of a sheet added as new members, with their counts, the
// all-or-nothing rule, the sheet's blank rows, the group, member codes and delivery place, the target-file
// question answered each way and the duplicates-list file.
#include "common/byte_text.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "platform/spreadsheet_reader.h"
#include "support/dbf_builder.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "transfer/import_runs.h"
#include "transfer/sheet_extent.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <csignal>

using namespace transfer;
using importsrc::Column;
using importsrc::textRow;

namespace {

// The names c0, c1 and so on play no part in an import: the tests pair a column with a member
// field by its position in the mapping.
QList<Column> textColumns(int count)
{
    QList<Column> cols;
    for (int i = 0; i < count; ++i)
        cols << Column{QStringLiteral("c%1").arg(i), importsrc::ColumnKind::Text, 50};
    return cols;
}

// Builds an in-memory source with one table, named 명단. The column count is given apart from the
// rows, so a table without rows still has its columns, which mergeOfAnEmptyTable relies on.
std::unique_ptr<importsrc::Source> table(int columns, const QList<QStringList> &rows)
{
    importsrc::MemoryTable t{QStringLiteral("명단"), textColumns(columns), {}};
    for (const QStringList &r : rows)
        t.rows << textRow(r);
    return importsrc::memorySource({t});
}

// choices[i] for column i.
FieldMapping mapping(const QList<int> &choices)
{
    // Group and home delivery keep their defaults here. A test that needs them sets them on the
    // returned mapping before the run.
    FieldMapping m;
    m.choices = choices;
    return m;
}

// Choice 0 stands for a column that is not chosen, so field positions are shifted up by one:
// field(0) is choice 1 and field(14) is choice 15. ImportSettings::dateFields is indexed by the
// bare position, not by the choice.
constexpr int field(int position) { return position + 1; }

// Reads one column over all members in codeman order, which is the order in which they were added,
// so a list can be compared with the source rows one by one. A null and an empty text both come
// out as an empty string. The name is pasted into the statement because a column name cannot be a
// bound value, so pass column names from the code only.
QStringList column(db::Database &d, const QString &name)
{
    QStringList out;
    const db::Recordset rs = d.query(QStringLiteral("select %1 from [회원명부] order by codeman").arg(name));
    for (const QVariantList &row : rs.rows())
        out << row.at(0).toString();
    return out;
}

// Counts all members, including those a test added itself before the run.
int members(db::Database &d)
{
    return d.scalar(QStringLiteral("select count(*) from [회원명부]")).toInt();
}

// Builds a sheet from cells keyed by row and column, both counted from 0. Its size is the highest
// index plus one: a last cell at row 9, column 1 gives 10 rows and 2 columns. Rows left out of the
// map stay inside the sheet as blank rows, which the blank-row tests need.
sheet::Sheet sheetOf(const QMap<QPair<int, int>, QString> &cells)
{
    sheet::Sheet s;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        s.set(it.key().first, it.key().second, it.value());
        s.rows = std::max(s.rows, it.key().first + 1);
        s.columns = std::max(s.columns, it.key().second + 1);
    }
    return s;
}

// A source that gives two rows and then finds its file damaged.
class BrokenSource : public importsrc::Source {
public:
    QStringList tables() const override { return {QStringLiteral("t")}; }
    QList<Column> columns(const QString &) override { return textColumns(1); }
    // Both rows are handed over before the throw, so the run has already taken data that it must
    // undo. The failure comes while the third row is being fetched, which is why the test expects
    // failedRow 3.
    void readRows(const QString &, const std::function<bool(const importsrc::Row &)> &take) override
    {
        take(textRow({QStringLiteral("하나")}));
        take(textRow({QStringLiteral("둘")}));
        throw AppError(AppError::DatabaseDamaged, QStringLiteral("원본.dbf 파일이 손상되었습니다."));
    }
};

// The member file refuses a member named "bad", as a file refuses a row it cannot take.
void refuseTheNameBad(db::Database &d)
{
    // SQLite's raise(abort) makes the insert fail with the given text as its error, and the tests
    // look for that text in the reason. The trigger sees only inserts, so it works as long as the
    // name is already part of the insert. A row added blank and filled in by a later update would
    // pass it.
    d.execute(QStringLiteral("create trigger refuse before insert on [회원명부] when new.성명 = 'bad' "
                             "begin select raise(abort, '받을 수 없는 자료'); end"));
}

// Gives a test its own temporary program with a member file opened in it. The constructor runs the
// fixture that fills p.state, so db() can be used from then on, and the reference it returns must
// not outlive this struct.
struct MemberFile {
    TempProgram p;
    MemberFile() { fixture::startWithMemberFile(p.state); }
    db::Database &db() { return *p.state.gdbMember; }
};

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to supply the rows for the test of the same name. Tests that need a member file or a program
// folder make their own, so none depends on what an earlier one left behind.
class TestImportRuns : public QObject {
    Q_OBJECT
private slots:
    void mergeAddsEveryRow();
    void mergeFieldRules();
    void mergeReadsOnlyTheFirst72Columns();
    void mergeWithNothingChosen();
    void mergeOfAnEmptyTable();
    void mergeIsAllOrNothing_data();
    void mergeIsAllOrNothing();
    void mergeReportsAddressLeftOver();
    void mergeOfAReaderKilledPartWay();
    void sheetDataRows_data();
    void sheetDataRows();
    void sheetImportCountsDataRowsOnly();
    void sheetRowRules();
    void sheetGroupAndCodes_data();
    void sheetGroupAndCodes();
    void sheetLongAddressKeepsTheThirdPiece();
    void longAddressKeepsTheUnitNumber_data();
    void longAddressKeepsTheUnitNumber();
    void closingMessageListsFiveOfManyCuts();
    void sheetImportIsAllOrNothing();
    void proposedNames_data();
    void proposedNames();
    void targetQuestion_data();
    void targetQuestion();
    void nothingChosenAsksNothing();
    void quotationMarkInTheCodePrefix();
    void closingMessageCountsCuts_data();
    void closingMessageCountsCuts();
};

void TestImportRuns::mergeAddsEveryRow()
{
    MemberFile f;
    // In the fresh file this member gets codeman 1. The query further down leaves it out with
    // codeman > 1, so another member added before the run would upset the counts.
    fixture::addMember(f.db(), {{QStringLiteral("성명"), QStringLiteral("기존")}});
    // The third column has no entry in the mapping, which is shorter than the row. Such a column
    // counts as not chosen.
    auto src = table(3, {{"홍길동", "010-1", "x"}, {"김철수", "010-2", "y"}, {"홍길동", "010-1", "x"}});
    const ImportOutcome out = runOutsideMerge(f.p.state, *src, QStringLiteral("명단"),
                                              mapping({field(1), field(14)}), {});
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(out.added, 3);
    QCOMPARE(out.message, QStringLiteral("3건의 데이타가 성공적으로 결합되었습니다"));
    // A merge always goes into the open file, so no question is asked, and gsRet ends as "0", the
    // same value the sheet import uses for the open file.
    QCOMPARE(f.p.state.gsRet, QStringLiteral("0"));
    QVERIFY(!f.p.state.gbBusy);
    QCOMPARE(out.targetPath, data::memberFilePath(f.p.state));
    // No duplicate check: the repeated row is one more member.
    QCOMPARE(column(f.db(), QStringLiteral("성명")), (QStringList{"기존", "홍길동", "김철수", "홍길동"}));
    // mid(1) skips the member that was there before the run, who has no phone number.
    QCOMPARE(column(f.db(), QStringLiteral("전화5")).mid(1), (QStringList{"010-1", "010-2", "010-1"}));
    const db::Recordset rs = f.db().query(
        QStringLiteral("select 인쇄추가, 가입년월일, 납입유무, 분기구분, 배달장소, 일자, 참고14, 메모1 from [회원명부] "
                       "where codeman > 1"));
    // Checked before the loop, because a loop over no rows would pass without comparing anything.
    QCOMPARE(rs.recordCount(), 3);
    for (const QVariantList &row : rs.rows()) {
        QCOMPARE(row.at(0).toString(), QStringLiteral("1"));
        QCOMPARE(row.at(1).toString(), QString());
        QCOMPARE(row.at(2).toString(), QStringLiteral("1"));
        QCOMPARE(row.at(3).toString(), QStringLiteral("0"));
        QCOMPARE(row.at(4).toString(), QStringLiteral("0"));   // the window's 회사
        QCOMPARE(row.at(5).toString(), QString());             // no entry date for table rows
        QCOMPARE(row.at(6).toString(), QString());
        // The memo was not mapped, yet it must be stored as an empty text and not as null.
        QVERIFY(!row.at(7).isNull());
    }
}

void TestImportRuns::mergeFieldRules()
{
    MemberFile f;
    ImportSettings s;
    // Marks field position 22 as a date, so the eight digits 20240301 mapped to it are stored as
    // 2024.03.01.
    s.dateFields[22] = true;
    // name twice (joined), zip, date, memo twice (later wins), delivery place from a column, address overflow.
    auto src = table(9, {{"홍", "길동", "123456", "20240301", "첫 메모", "둘째\r\n메모", "1",
                          QString(60, QLatin1Char('A')), " 앞뒤 공백 "}});
    // One choice for each of the nine columns, in order. The same choice may be given twice, and
    // the field decides what happens: the two name columns are joined with a blank, while the
    // second memo replaces the first.
    const FieldMapping m = mapping({field(1), field(1), field(8), field(22), kMemo1Choice, kMemo1Choice,
                                    kDeliveryChoice, field(3), field(2)});
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), m, s);
    QCOMPARE(out.kind, ImportOutcome::Done);
    const db::Recordset rs = f.db().query(QStringLiteral("select * from [회원명부]"));
    QCOMPARE(rs.text(QStringLiteral("성명")), QStringLiteral("홍 길동"));
    QCOMPARE(rs.text(QStringLiteral("우편번호2")), QStringLiteral("123-456"));
    QCOMPARE(rs.text(QStringLiteral("참고4")), QStringLiteral("2024.03.01"));
    // The line break inside a memo is kept.
    QCOMPARE(rs.text(QStringLiteral("메모1")), QStringLiteral("둘째\r\n메모"));
    QCOMPARE(rs.text(QStringLiteral("배달장소")), QStringLiteral("1"));
    // The 60 letters are mapped to the first address line only. It holds 50, and the remaining 10
    // run over into 주소12, so nothing is cut.
    QCOMPARE(rs.text(QStringLiteral("주소11")), QString(50, QLatin1Char('A')));
    QCOMPARE(rs.text(QStringLiteral("주소12")), QString(10, QLatin1Char('A')));
    // Texts are stored as they come, blanks included.
    QCOMPARE(rs.text(QStringLiteral("직책")), QStringLiteral(" 앞뒤 공백 "));
}

void TestImportRuns::mergeReadsOnlyTheFirst72Columns()
{
    MemberFile f;
    QStringList row;
    for (int i = 0; i < 100; ++i)
        row << QStringLiteral("v%1").arg(i);
    auto src = table(100, {row});
    // All columns start as not chosen, so only the two columns on either side of the limit can
    // bring in a value.
    QList<int> choices(100, kNotChosen);
    // Index 71 is the 72nd column, the last one read, and its value v71 becomes the name. Index 72
    // is mapped as well but lies past the limit, so 직책 stays empty.
    choices[71] = field(1);
    choices[72] = field(2);
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), mapping(choices), {});
    QCOMPARE(out.added, 1);
    QCOMPARE(column(f.db(), QStringLiteral("성명")), QStringList{"v71"});
    QCOMPARE(column(f.db(), QStringLiteral("직책")), QStringList{""});
}

void TestImportRuns::mergeWithNothingChosen()
{
    MemberFile f;
    auto src = table(2, {{"a", "b"}});
    // Both choices are 0. The outcome has a kind of its own, apart from Failed, and no member is
    // added although the table has a row.
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), mapping({0, 0}), {});
    QCOMPARE(out.kind, ImportOutcome::NothingChosen);
    QCOMPARE(out.message, QStringLiteral("해당 필드의 좌측 체크박스에 체크해 주세요"));
    QCOMPARE(members(f.db()), 0);
}

void TestImportRuns::mergeOfAnEmptyTable()
{
    MemberFile f;
    auto src = table(2, {});
    // A field is chosen here, so the run does start. Finding no rows counts as Done with 0 added
    // and a message of its own, not as a failure.
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), mapping({field(1)}), {});
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(out.added, 0);
    QCOMPARE(out.message, QStringLiteral("결합할 자료가 없어 추가된 회원이 없습니다"));
}

void TestImportRuns::mergeIsAllOrNothing_data()
{
    QTest::addColumn<bool>("brokenSource");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("reason");
    // Rows are counted from 1: "bad" is the second row of its table, and the damaged source fails
    // on the third after giving two.
    QTest::newRow("a row the file refuses") << false << 2 << "받을 수 없는 자료";
    QTest::newRow("a source damaged part way") << true << 3 << "원본.dbf 파일이 손상되었습니다.";
}

void TestImportRuns::mergeIsAllOrNothing()
{
    QFETCH(bool, brokenSource);
    QFETCH(int, row);
    QFETCH(QString, reason);
    MemberFile f;
    // This member must survive the failure: undoing a run takes back the run's own rows and leaves
    // the members who were there before.
    fixture::addMember(f.db(), {{QStringLiteral("성명"), QStringLiteral("기존")}});
    // Set in both cases. It does not disturb the damaged source, whose names are not "bad".
    refuseTheNameBad(f.db());
    std::unique_ptr<importsrc::Source> src = brokenSource ? std::make_unique<BrokenSource>()
                                                          : table(1, {{"a"}, {"bad"}, {"c"}});
    const QString name = brokenSource ? QStringLiteral("t") : QStringLiteral("명단");
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, name, mapping({field(1)}), {});
    QCOMPARE(out.kind, ImportOutcome::Failed);
    QCOMPARE(out.added, 0);
    QCOMPARE(out.failedRow, row);
    QVERIFY2(out.reason.contains(reason), qPrintable(out.reason));
    QVERIFY(out.message.startsWith(QStringLiteral("%1번째 자료를 결합하지 못했습니다.").arg(row)));
    // The row taken before the failure is gone too, so a user can mend the source and run the
    // whole import again without getting members twice.
    QCOMPARE(column(f.db(), QStringLiteral("성명")), QStringList{"기존"});
}

// A source read by the reader process whose reader is killed as soon as the first row has been taken, while the
// rest are still to come.
class KilledPartWay : public importsrc::Source, reader::Watch {
public:
    // Passes itself as the watch, so that started() learns the process id of the reader. The
    // wrapped source does the real work, and only readRows is changed.
    explicit KilledPartWay(const QString &path)
        : source_(importsrc::openSource(path, importsrc::SourceKind::Dbase, reader::Control{this, {}}))
    {
    }
    QStringList tables() const override { return source_->tables(); }
    QList<Column> columns(const QString &table) override { return source_->columns(table); }
    void readRows(const QString &table, const std::function<bool(const importsrc::Row &)> &take) override
    {
        // The row goes to the run first and the kill follows, so at least one row has been taken
        // when the reader dies. Rows already on their way may still arrive, and the kill is then
        // simply sent again. The run's own answer about going on is passed through unchanged.
        source_->readRows(table, [&](const importsrc::Row &row) {
            const bool more = take(row);
            ::kill(pid_t(pid_), SIGKILL);
            return more;
        });
    }

private:
    void started(const QString &, qint64 pid) override { pid_ = pid; }
    // Answers true each time, so the watch never asks for a stop and it is the kill alone that
    // ends the reading.
    bool going(qint64) override { return true; }
    std::unique_ptr<importsrc::Source> source_;
    qint64 pid_ = 0;
};

void TestImportRuns::mergeOfAReaderKilledPartWay()
{
    MemberFile f;
    fixture::addMember(f.db(), {{QStringLiteral("성명"), QStringLiteral("기존")}});
    // The table has to be large. With a few rows the reader could have sent everything and
    // finished before the kill reached it, and the merge would then succeed.
    const QString path = fixture::writeDbf(f.p.home() + QStringLiteral("원본"), fixture::manyMembers(60000));
    KilledPartWay src(path);
    const ImportOutcome out = mergeOutsideTable(f.db(), src, QStringLiteral("원본"), mapping({field(1)}), {});
    QCOMPARE(out.kind, ImportOutcome::Failed);
    QCOMPARE(out.added, 0);
    // The failed row is not compared, since the number of rows that got through before the reader
    // died can differ from run to run.
    QVERIFY2(out.reason.contains(QStringLiteral("파일을 읽는 중 오류가 났습니다: 원본.dbf")), qPrintable(out.reason));
    QCOMPARE(column(f.db(), QStringLiteral("성명")), QStringList{"기존"});
}

void TestImportRuns::mergeReportsAddressLeftOver()
{
    MemberFile f;
    // 103 letters for two address lines of 50: the As fill 주소21, the Bs fill 주소22, and CDE is what
    // no line can hold.
    const QString address = QString(50, QLatin1Char('A')) + QString(50, QLatin1Char('B')) + QStringLiteral("CDE");
    auto src = table(1, {{"짧은 주소"}, {address}});
    const ImportOutcome out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), mapping({field(6)}), {});
    QCOMPARE(out.added, 2);
    // The row is counted from 1. Only the second address is reported, because the short one in row
    // 1 fits on its first line.
    QCOMPARE(out.cuts, (QList<CutValue>{{2, QStringLiteral("주소(자택)"), QStringLiteral("CDE")}}));
    QVERIFY2(out.message.contains(QStringLiteral("2번째 자료 주소(자택): CDE")), qPrintable(out.message));
    QCOMPARE(column(f.db(), QStringLiteral("주소22")), (QStringList{"", QString(50, QLatin1Char('B'))}));
}

void TestImportRuns::sheetDataRows_data()
{
    QTest::addColumn<QStringList>("cells");   // "row,column,text"
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("rows");
    // A limit of -1 means no limit. The expected rows are indexes counted from 0, not the row
    // numbers a user sees in the sheet.
    QTest::newRow("every row") << QStringList{"0,0,a", "1,3,b", "2,0,c"} << -1 << QList<int>{0, 1, 2};
    QTest::newRow("inner blank rows passed over, later rows kept")
        << QStringList{"0,0,a", "4,0,b", "20,1,c"} << -1 << QList<int>{0, 4, 20};
    // Cells holding only blanks do not make a row a data row, whichever column they stand in.
    QTest::newRow("blank cells are no data") << QStringList{"0,0,a", "1,0,  ", "2,5, "} << -1 << QList<int>{0};
    // The limit is a number of rows: 6 lets indexes 0 to 5 through, so the row at index 5 is kept
    // and the one at index 6 is not.
    QTest::newRow("within the limit") << QStringList{"0,0,a", "5,0,b", "6,0,c"} << 6 << QList<int>{0, 5};
    QTest::newRow("a header row is data") << QStringList{"0,0,성명", "1,0,홍"} << -1 << QList<int>{0, 1};
    // Index 72 is the 73rd column. The cell does widen the sheet, but a row with nothing else in
    // it still counts as blank.
    QTest::newRow("columns past 72 take no part") << QStringList{"0,0,a", "1,72,b"} << -1 << QList<int>{0};
    QTest::newRow("no data") << QStringList{} << -1 << QList<int>{};
}

void TestImportRuns::sheetDataRows()
{
    QFETCH(QStringList, cells);
    QFETCH(int, limit);
    QFETCH(QList<int>, rows);
    QMap<QPair<int, int>, QString> map;
    for (const QString &c : cells) {
        // Cuts a cell such as "20,1,c" into row 20, column 1 and text c. Only the third part is
        // used as text, so a cell text in these rows must not hold a comma.
        const QStringList parts = c.split(QLatin1Char(','));
        map.insert({parts[0].toInt(), parts[1].toInt()}, parts[2]);
    }
    // The namespace has to be written out: inside the class the plain name would find the test
    // slot of the same name.
    QCOMPARE(transfer::sheetDataRows(sheetOf(map), limit), rows);
}

void TestImportRuns::sheetImportCountsDataRowsOnly()
{
    MemberFile f;
    // Rows 0, 2 and 9 hold data and the seven others are blank. Row 9 has a value only in the
    // unmapped column 1, yet it counts as data and becomes a member with an empty name.
    const sheet::Sheet s = sheetOf({{{0, 0}, "가"}, {{2, 0}, "나"}, {{2, 1}, "x"}, {{9, 1}, "y"}});
    ImportSettings st;
    st.entryDate = QDate(2024, 5, 6);
    // The limit here is one more than the sheet's 10 rows, which must add nothing and do no harm.
    const ImportOutcome out = importSheetRows(f.db(), s, s.rows + 1, mapping({field(1)}), st);
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(out.added, 3);
    QCOMPARE(out.message, QStringLiteral("3건의 엑셀자료가 성공적으로 결합되었습니다"));
    QCOMPARE(column(f.db(), QStringLiteral("성명")), (QStringList{"가", "나", ""}));
    QCOMPARE(column(f.db(), QStringLiteral("일자")), (QStringList{"2024.05.06", "2024.05.06", "2024.05.06"}));
}

void TestImportRuns::sheetRowRules()
{
    MemberFile f;
    const sheet::Sheet s = sheetOf({{{0, 0}, "홍\r\n길동"},
                                    {{0, 1}, "메모\r\n둘째 줄"},
                                    {{0, 2}, "123"},
                                    {{0, 3}, "456"},
                                    {{0, 4}, "1"},
                                    {{0, 5}, "2001.01.01"},
                                    {{0, 6}, QString(70, QLatin1Char('s'))}});
    // Two columns go to the same zip code field and are joined with a hyphen, 123 and 456 giving
    // 123-456.
    FieldMapping m = mapping({field(1), kMemo2Choice, field(5), field(5), kDeliveryChoice, field(0), field(25)});
    m.homeDelivery = true;
    const ImportOutcome out = importSheetRows(f.db(), s, -1, m, {});
    QCOMPARE(out.added, 1);
    const db::Recordset rs = f.db().query(QStringLiteral("select * from [회원명부]"));
    // In a sheet's name each of the two line-break characters turns into a blank, hence two blanks
    // between the parts. The memo below keeps its line break.
    QCOMPARE(rs.text(QStringLiteral("성명")), QStringLiteral("홍  길동"));
    QCOMPARE(rs.text(QStringLiteral("메모2")), QStringLiteral("메모\r\n둘째 줄"));
    QCOMPARE(rs.text(QStringLiteral("우편번호1")), QStringLiteral("123-456"));
    // The delivery place is the window's choice, whatever a 인쇄위치 column says.
    QCOMPARE(rs.text(QStringLiteral("배달장소")), QStringLiteral("1"));
    // A grade the sheet gives keeps the entry date out.
    QCOMPARE(rs.text(QStringLiteral("일자")), QStringLiteral("2001.01.01"));
    // The split rule: 25 takes what its field holds of the first piece, 26 the second piece.
    QCOMPARE(rs.text(QStringLiteral("참고7")), QString(10, QLatin1Char('s')));
    QCOMPARE(rs.text(QStringLiteral("참고8")), QString(20, QLatin1Char('s')));
    QCOMPARE(rs.text(QStringLiteral("인쇄추가")), QStringLiteral("1"));
    QCOMPARE(rs.text(QStringLiteral("납입유무")), QStringLiteral("1"));
    QCOMPARE(rs.text(QStringLiteral("분기구분")), QStringLiteral("0"));
}

void TestImportRuns::sheetGroupAndCodes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("groupColumn");
    QTest::addColumn<bool>("autoCode");
    QTest::addColumn<bool>("codeColumn");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("codes");
    // The prefix is 10 with 5 digits, and the file already holds 1000007. The counter goes on from
    // there, so three rows get 1000008 to 1000010.
    QTest::newRow("group and codes") << "35기" << false << true << false << QStringList{"35기", "35기", "35기"}
                                     << QStringList{"1000008", "1000009", "1000010"};
    // This text is what the group box shows before anything is chosen, so it must not be stored as
    // a group name.
    QTest::newRow("the prompt is no group") << "그룹명 입력/선택" << false << false << false
                                            << QStringList{"", "", ""} << QStringList{"", "", ""};
    QTest::newRow("a group column wins") << "35기" << true << false << false << QStringList{"g0", "g1", "g2"}
                                         << QStringList{"", "", ""};
    // The counter is switched on here as well, but the codes from the sheet are stored and no
    // number is given out.
    QTest::newRow("a code column switches the counter off")
        << "" << false << true << true << QStringList{"", "", ""} << QStringList{"c0", "c1", "c2"};
}

void TestImportRuns::sheetGroupAndCodes()
{
    QFETCH(QString, group);
    QFETCH(bool, groupColumn);
    QFETCH(bool, autoCode);
    QFETCH(bool, codeColumn);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, codes);
    MemberFile f;
    // This member sets the starting point for the counter. Its codeman is kept so that the query
    // below can leave it out.
    const qint64 old = fixture::addMember(f.db(), {{QStringLiteral("참고14"), QStringLiteral("1000007")}});
    QMap<QPair<int, int>, QString> cells;
    // The cells are the same for every data row of the test. Only the mapping decides whether the
    // group and code columns are used.
    for (int r = 0; r < 3; ++r) {
        cells.insert({r, 0}, QStringLiteral("이름%1").arg(r));
        cells.insert({r, 1}, QStringLiteral("g%1").arg(r));
        cells.insert({r, 2}, QStringLiteral("c%1").arg(r));
    }
    FieldMapping m = mapping({field(1), groupColumn ? field(19) : 0, codeColumn ? field(33) : 0});
    m.group = group;
    ImportSettings st;
    st.autoCode = autoCode;
    st.codePrefix = QStringLiteral("10");
    st.codeDigits = QStringLiteral("5");
    const ImportOutcome out = importSheetRows(f.db(), sheetOf(cells), -1, m, st);
    QCOMPARE(out.added, 3);
    const db::Recordset rs = f.db().query(QStringLiteral("select 그룹, 참고14 from [회원명부] where codeman <> ? "
                                                         "order by codeman"), {old});
    QStringList gotGroups, gotCodes;
    for (const QVariantList &row : rs.rows()) {
        gotGroups << row.at(0).toString();
        gotCodes << row.at(1).toString();
    }
    QCOMPARE(gotGroups, groups);
    QCOMPARE(gotCodes, codes);
}

void TestImportRuns::sheetLongAddressKeepsTheThirdPiece()
{
    MemberFile f;
    const QString a50(50, QLatin1Char('a')), b50(50, QLatin1Char('b')), c20(20, QLatin1Char('c'));
    // Each address is 120 letters: two lines of 50 are filled and the last 20 are left over. Both
    // columns overflow in the same row, so the two cuts must be kept apart by field name.
    const sheet::Sheet s = sheetOf({{{0, 0}, a50 + b50 + c20}, {{0, 1}, a50 + b50 + c20}});
    const ImportOutcome out = importSheetRows(f.db(), s, -1, mapping({field(3), field(6)}), {});
    QCOMPARE(out.added, 1);
    const db::Recordset rs = f.db().query(QStringLiteral("select * from [회원명부]"));
    QCOMPARE(rs.text(QStringLiteral("주소11")), a50);
    QCOMPARE(rs.text(QStringLiteral("주소12")), b50);
    QCOMPARE(rs.text(QStringLiteral("주소21")), a50);
    QCOMPARE(rs.text(QStringLiteral("주소22")), b50);
    // Never into 회사명 or 비고2: what no line holds is reported.
    QCOMPARE(rs.text(QStringLiteral("회사명")), QString());
    QCOMPARE(rs.text(QStringLiteral("비고2")), QString());
    QCOMPARE(out.cuts, (QList<CutValue>{{1, QStringLiteral("주소(회사)"), c20}, {1, QStringLiteral("주소(자택)"), c20}}));
    QVERIFY(out.message.contains(QStringLiteral("1행 주소(자택): ") + c20));
}

void TestImportRuns::sheetImportIsAllOrNothing()
{
    MemberFile f;
    refuseTheNameBad(f.db());
    // The blank rows in between make the two ways of counting differ: "bad" is the third row with
    // data but stands at index 6, which is row 7 of the sheet.
    const sheet::Sheet s = sheetOf({{{0, 0}, "a"}, {{3, 0}, "b"}, {{6, 0}, "bad"}, {{7, 0}, "c"}});
    ImportSettings st;
    st.autoCode = true;
    const ImportOutcome out = importSheetRows(f.db(), s, -1, mapping({field(1)}), st);
    QCOMPARE(out.kind, ImportOutcome::Failed);
    // A merge counts its rows one after another. A sheet import gives the number the user can look
    // up in the sheet.
    QCOMPARE(out.failedRow, 7);   // the sheet's own row number
    QVERIFY(out.message.startsWith(QStringLiteral("7행의 자료를 결합하지 못했습니다.")));
    QCOMPARE(out.added, 0);
    QCOMPARE(members(f.db()), 0);
}

void TestImportRuns::proposedNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QString>("name");
    QTest::newRow("free") << QStringList{} << "회원.xls" << "회원.mdb";
    // 회원.mdb and 회원1.mdb are both taken, so the number goes up until a free name is found,
    // 회원2.mdb.
    QTest::newRow("numbered after taken names") << QStringList{"회원.mdb", "회원1.mdb"} << "회원.xls" << "회원2.mdb";
    QTest::newRow("a four-letter extension goes whole") << QStringList{} << "list.xlsx" << "list.mdb";
    QTest::newRow("only the last extension goes") << QStringList{} << "2026.회원.xls" << "2026.회원.mdb";
}

void TestImportRuns::proposedNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, workbook);
    QFETCH(QString, name);
    TempProgram p;
    // A file that merely exists makes its name taken, so the content does not matter.
    for (const QString &e : existing)
        p.writeFile(QStringLiteral("데이타/") + e, "x");
    QCOMPARE(proposedMemberFileName(p.home() + QStringLiteral("데이타/"), workbook), name);
    // chopped(4) drops ".mdb", so 회원2.mdb leads to Excel/중복자료회원2.txt.
    QCOMPARE(duplicatesListPath(p.home(), name), p.home() + QStringLiteral("Excel/중복자료") + name.chopped(4)
                                                     + QStringLiteral(".txt"));
}

void TestImportRuns::targetQuestion_data()
{
    QTest::addColumn<QString>("answer");
    // The answer chooses the target: "0" adds to the open file, "1" makes a new one, and an empty
    // answer gives up the import.
    QTest::newRow("the open file") << "0";
    QTest::newRow("a new file") << "1";
    QTest::newRow("cancelled") << "";
}

void TestImportRuns::targetQuestion()
{
    QFETCH(QString, answer);
    MemberFile f;
    // Takes the name 회원.mdb, so the run has to propose 회원1.mdb for the workbook 회원.xls.
    f.p.writeFile(QStringLiteral("데이타/회원.mdb"), "taken");
    f.p.state.gsRet = QStringLiteral("1");   // an earlier answer never counts
    const sheet::Sheet s = sheetOf({{{0, 0}, "가"}, {{1, 0}, "나"}});
    QString askedNew, askedOpen;
    // The callback stands in for the question window. It is handed the proposed new file name and
    // the name of the open file, and its return value is the answer.
    const ImportOutcome out = runSheetImport(f.p.state, s, -1, mapping({field(1)}), {}, QStringLiteral("회원.xls"),
                                             [&](const QString &n, const QString &o) {
                                                 askedNew = n;
                                                 askedOpen = o;
                                                 return answer;
                                             });
    QCOMPARE(askedNew, QStringLiteral("회원1.mdb"));
    QCOMPARE(askedOpen, QStringLiteral("Member.mdb"));
    QCOMPARE(f.p.state.gsRet, answer);
    const QString newPath = f.p.home() + QStringLiteral("데이타/회원1.mdb");
    // The duplicates list takes its name from the proposed file, even when the rows go into the
    // open one.
    const QString duplicates = f.p.home() + QStringLiteral("Excel/중복자료회원1.txt");
    // A cancelled run must leave no trace: no members, no new file and no duplicates list. The
    // checks after this block are for finished runs only.
    if (answer.isEmpty()) {
        QCOMPARE(out.kind, ImportOutcome::Cancelled);
        QCOMPARE(members(f.db()), 0);
        QVERIFY(!QFile::exists(newPath));
        QVERIFY(!QFile::exists(duplicates));
        return;
    }
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(out.added, 2);
    // The list is written on every finished run. With nothing to list it holds just one line
    // break.
    QCOMPARE(f.p.readFile(QStringLiteral("Excel/중복자료회원1.txt")), QByteArray("\r\n"));
    if (answer == QStringLiteral("0")) {
        QCOMPARE(out.targetPath, data::memberFilePath(f.p.state));
        QCOMPARE(members(f.db()), 2);
        QVERIFY(!QFile::exists(newPath));
    } else {
        QCOMPARE(out.targetPath, newPath);
        // With a new file as target, the open member file must not be touched.
        QCOMPARE(members(f.db()), 0);
        auto made = data::openMemberFile(newPath);
        QCOMPARE(column(*made, QStringLiteral("성명")), (QStringList{"가", "나"}));
    }
    QVERIFY(!f.p.state.gbBusy);
}

void TestImportRuns::nothingChosenAsksNothing()
{
    MemberFile f;
    const sheet::Sheet s = sheetOf({{{0, 0}, "가"}});
    bool asked = false;
    // The mapping is checked before the question is asked. If the callback were called, its answer
    // "1" would lead to a new file, which the checks below would find.
    const ImportOutcome out = runSheetImport(f.p.state, s, -1, mapping({0, 0}), {}, QStringLiteral("명단.xls"),
                                             [&](const QString &, const QString &) {
                                                 asked = true;
                                                 return QStringLiteral("1");
                                             });
    QCOMPARE(out.kind, ImportOutcome::NothingChosen);
    QCOMPARE(out.message, QStringLiteral("해당 필드의 좌측 체크박스에 체크해 주세요"));
    QVERIFY(!asked);
    QVERIFY(!QFile::exists(f.p.home() + QStringLiteral("데이타/명단.mdb")));
    QVERIFY(!QFile::exists(f.p.home() + QStringLiteral("Excel/중복자료명단.txt")));
}

void TestImportRuns::quotationMarkInTheCodePrefix()
{
    MemberFile f;
    // The code is the quotation mark followed by four digits. In SQL this mark ends a text, so
    // this prefix shows that the search for the last code takes it as plain data and goes on from
    // 0041 to 0042.
    fixture::addMember(f.db(), {{QStringLiteral("참고14"), QStringLiteral("'0041")}});
    ImportSettings st;
    st.autoCode = true;
    st.codePrefix = QStringLiteral("'");
    st.codeDigits = QStringLiteral("4");
    const ImportOutcome out = importSheetRows(f.db(), sheetOf({{{0, 0}, "가"}}), -1, mapping({field(1)}), st);
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(column(f.db(), QStringLiteral("참고14")), (QStringList{"'0041", "'0042"}));
}


// Sixteen syllables are 32 bytes: 성명 (30 bytes) keeps fifteen, and the closing message says one value was cut.
void TestImportRuns::closingMessageCountsCuts_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QStringList>("cells");   // one row: 성명, 휴대폰 (20 bytes), 메모1 (no size)
    QTest::addColumn<int>("cut");
    const QString sixteen = QStringLiteral("가나다라마바사아자차카타파하거너");
    // 300 syllables are 600 bytes, far more than the sized fields hold. The memo must come through
    // whole and add nothing to the number of cuts.
    const QString memo(300, QChar(0xD55C));
    QTest::newRow("table, name cut") << false << QStringList{sixteen, "010-1", memo} << 1;
    QTest::newRow("sheet, name cut") << true << QStringList{sixteen, "010-1", memo} << 1;
    // 21 digits for a field of 20 bytes, so the phone number loses its last digit as well as the
    // name its last syllable.
    QTest::newRow("table, two cut") << false << QStringList{sixteen, QString(21, QLatin1Char('9')), ""} << 2;
    QTest::newRow("sheet, two cut") << true << QStringList{sixteen, QString(21, QLatin1Char('9')), ""} << 2;
    // Both values fill their fields exactly, 30 and 20 bytes. A value that just fits must not be
    // cut or reported.
    QTest::newRow("table, all fit") << false << QStringList{sixteen.left(15), QString(20, QLatin1Char('9')), memo}
                                    << 0;
    QTest::newRow("sheet, all fit") << true << QStringList{sixteen.left(15), QString(20, QLatin1Char('9')), memo}
                                    << 0;
}

void TestImportRuns::closingMessageCountsCuts()
{
    QFETCH(bool, sheet);
    QFETCH(QStringList, cells);
    QFETCH(int, cut);
    MemberFile f;
    const FieldMapping m = mapping({field(1), field(14), kMemo1Choice});
    ImportOutcome out;
    // The same cells go through either way of importing. Cutting must give the same result, and
    // only the wording of the message differs.
    if (sheet) {
        QMap<QPair<int, int>, QString> map;
        for (int c = 0; c < cells.size(); ++c)
            map.insert({0, c}, cells.at(c));
        out = importSheetRows(f.db(), sheetOf(map), -1, m, {});
    } else {
        auto src = table(3, {cells});
        out = mergeOutsideTable(f.db(), *src, QStringLiteral("명단"), m, {});
    }
    QCOMPARE(out.kind, ImportOutcome::Done);
    QCOMPARE(out.cut(), cut);
    const QString head = sheet ? QStringLiteral("1건의 엑셀자료가 성공적으로 결합되었습니다")
                               : QStringLiteral("1건의 데이타가 성공적으로 결합되었습니다");
    // Each cut named with its row, its field and the text cut off.
    QString expected = head;
    if (cut > 0) {
        expected += QStringLiteral("\r\n필드 길이보다 긴 값 %1개는 길이에 맞게 잘랐습니다. 잘린 부분:").arg(cut);
        const QString row = sheet ? QStringLiteral("1행") : QStringLiteral("1번째 자료");
        // mid(15) is the sixteenth syllable, 너, the only part of the name that is lost. For the
        // phone number, mid(20) is the one digit too many.
        expected += QStringLiteral("\r\n") + row + QStringLiteral(" 성명: ") + cells.at(0).mid(15);
        if (cut == 2)
            expected += QStringLiteral("\r\n") + row + QStringLiteral(" 휴대폰: ") + cells.at(1).mid(20);
    }
    QCOMPARE(out.message, expected);
    // The full list has one line for each cut, closed by a line break, so it is empty when nothing
    // was cut.
    QCOMPARE(out.cutList.count(QStringLiteral("\r\n")), cut);
    QCOMPARE(column(f.db(), QStringLiteral("성명")), QStringList{cells.at(0).left(15)});
    QCOMPARE(column(f.db(), QStringLiteral("전화5")), QStringList{cells.at(1).left(20)});
    QCOMPARE(column(f.db(), QStringLiteral("메모1")), QStringList{cells.at(2)});
}


void TestImportRuns::longAddressKeepsTheUnitNumber_data()
{
    QTest::addColumn<bool>("unitFirst");   // 상세주소 in the column before 집주소, or after it
    QTest::newRow("상세주소 after 집주소") << false;
    QTest::newRow("상세주소 before 집주소") << true;
}

// 집주소 to 주소(자택), 상세주소 to 주소(자택) #2: the overflow of a long 집주소 goes in front of the member's own
// 상세주소, which stays whole; what is cut is the overflow, and the closing message names row, field and text.
void TestImportRuns::longAddressKeepsTheUnitNumber()
{
    QFETCH(bool, unitFirst);
    MemberFile f;
    const QString street = QStringLiteral("경기도 성남시 분당구 판교역로 235 에이치스퀘어 엔동 판교테크노밸리 벤처타운 본관 제2연구동 별관 동편 출입구");
    const QString unit = QStringLiteral("107동 2452호");
    // The two cells change places together with the mapping below, so each text reaches the same
    // field both times. The result must not depend on which column is read first.
    const sheet::Sheet s = sheetOf({{{0, unitFirst ? 1 : 0}, street}, {{0, unitFirst ? 0 : 1}, unit}});
    const ImportOutcome out =
        importSheetRows(f.db(), s, -1, mapping(unitFirst ? QList<int>{field(7), field(6)} : QList<int>{field(6), field(7)}), {});
    QCOMPARE(out.kind, ImportOutcome::Done);
    const db::Recordset rs = f.db().query(QStringLiteral("select * from [회원명부]"));
    const QString line1 = rs.text(QStringLiteral("주소21")), line2 = rs.text(QStringLiteral("주소22"));
    QVERIFY2(line2.endsWith(QStringLiteral(" ") + unit), qPrintable(line2));
    // The size is counted in bytes, two for a syllable. The unit takes 12 and the blank before it
    // 1, which leaves 37 of the 50 for the overflow of the street.
    QVERIFY(LenH(line2) <= 50);
    QCOMPARE(out.cuts.size(), 1);
    QCOMPARE(out.cuts[0].row, 1);
    QCOMPARE(out.cuts[0].field, QStringLiteral("주소(자택)"));
    // Nothing is lost unnamed: line 1, the overflow kept on line 2 and the text cut off make the street.
    const QString kept = line2.left(line2.size() - unit.size() - 1);
    // Blanks are left out of the comparison because one may drop out where the street is divided
    // between the lines.
    QCOMPARE(QString(line1 + kept + out.cuts[0].lost).remove(QLatin1Char(' ')), QString(street).remove(QLatin1Char(' ')));
    QVERIFY2(out.message.contains(QStringLiteral("1행 주소(자택): ") + out.cuts[0].lost), qPrintable(out.message));
}

void TestImportRuns::closingMessageListsFiveOfManyCuts()
{
    MemberFile f;
    QMap<QPair<int, int>, QString> cells;
    // Every name is sixteen syllables and a digit, 33 bytes. Fifteen syllables stay, and the lost
    // text ends in the row's index, so the fifth row loses 너4.
    for (int r = 0; r < 7; ++r)
        cells.insert({r, 0}, QStringLiteral("가나다라마바사아자차카타파하거너%1").arg(r));   // 성명 of 30 bytes: cut
    const ImportOutcome out = importSheetRows(f.db(), sheetOf(cells), -1, mapping({field(1)}), {});
    QCOMPARE(out.cut(), 7);
    QVERIFY2(out.message.contains(QStringLiteral("\r\n5행 성명: 너4")), qPrintable(out.message));
    QVERIFY2(!out.message.contains(QStringLiteral("6행 성명")), qPrintable(out.message));
    // Five of the seven cuts are named and the remaining two are only counted. The full list,
    // which can be saved to a file, still holds all of them, down to row 7.
    QVERIFY2(out.message.endsWith(QStringLiteral("\r\n외 2건")), qPrintable(out.message));
    QVERIFY(out.cutList.contains(QStringLiteral("7행 성명: 너6\r\n")));
    QCOMPARE(cutListQuestion(out.cut()), QStringLiteral("길이에 맞게 자른 값 7개의 전체 목록을 화일로 저장할까요?"));
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImportRuns)
#include "tst_import_runs.moc"
