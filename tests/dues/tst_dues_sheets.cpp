// The dues workbooks as cell models (the year sheet's marks and totals, an empty list, a 납입여부 of 2, the month
// sheets' captions and totals, the period sheet's sums over both date forms, the extra columns by rule), their
// readers over a small member file, and the workbook saved whole and read back, or not at all when it is held.
#include "common/app_state.h"
#include "common/rules.h"
#include "dues/dues_sheets.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace dues;

namespace {

const int kYear = 2026;
const QString kMonthHeads[12] = {"D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"};

// A text cell's text (empty for an amount or no cell); an amount cell's won.
QString at(const Cells &c, int row, int column) { return c.value({row, column}).text; }
// Returns an optional so that a missing amount can be told from an amount of 0: an absent cell and
// a text cell both give nullopt.
std::optional<qint64> won(const Cells &c, int row, int column) { return c.value({row, column}).amount; }

// Most fields carry the key or the name, so a value in the wrong row or column shows whose it is:
// key 7 gives "02-123-7", "C7", "그룹7" and "7기".
SheetMember member(qint64 key, const QString &name)
{
    SheetMember m;
    m.codeman = key;
    m.name = name;
    m.company = name + QStringLiteral("상사");
    m.tel1 = QStringLiteral("02-123-%1").arg(key);
    m.code = QStringLiteral("C%1").arg(key);
    m.home1 = QStringLiteral("서울 중구");
    m.home2 = QStringLiteral("1번지");
    m.field17 = QStringLiteral("그룹%1").arg(key);
    m.field19 = QStringLiteral("%1기").arg(key);
    return m;
}

// The date is left out where a sheet does not show it; it is then a null string.
DuesCell cell(qint64 amount, int paid, const QString &date = {}) { return {amount, paid, date}; }

// A member file with two members and five dues rows, chosen so that each reader has something to
// leave out: a month number past December, a row of another year, and a 납입여부 that is neither 0 nor
// 1. Months are stored from 0, so 0 is January and 11 December.
struct FileFixture {
    TempProgram p;
    FileFixture()
    {
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        db::Transaction t(d);
        // The keys are given and not generated, because the dues rows and the tests name members 1
        // and 2 directly. The code "0023" has leading zeros, which are lost if it is ever treated
        // as a number.
        fixture::addMember(d, {{"codeman", 1}, {"성명", "김일"}, {"회사명", "한빛"}, {"전화1", "02-1"},
                               {"참고14", "0023"}, {"주소21", "서울"}, {"주소22", "중구"}, {"비고1", "총무"},
                               {"그룹", "23기"}});
        // Only the name is filled in, so the readers and the sheets also meet a member whose other
        // columns were not set.
        fixture::addMember(d, {{"codeman", 2}, {"성명", "박이"}});
        fixture::addDues(d, 1, kYear, 0, 10000, 1, "2026-01-05");
        fixture::addDues(d, 1, kYear, 1, 10000, 0, "");
        fixture::addDues(d, 1, kYear, 12, 99999, 0, "");       // not a month
        fixture::addDues(d, 1, kYear - 1, 0, 5000, 0, "");     // last year's
        // Paid with a 2 and dated in the dotted form: this one row tests both the odd flag and the
        // older date.
        fixture::addDues(d, 2, kYear, 0, 30000, 2, "2026.01.09");
        t.commit();
    }
};

} // namespace

class TestDuesSheets : public QObject {
    Q_OBJECT
private slots:
    void emptyYearSheet()
    {
        // Members start in row 4 and the totals stand two rows below the last one, so n members
        // put them in rows 5 + n and 6 + n. With nobody listed these are rows 5 and 6.
        const Cells c = yearSheet(kYear, {}, {}, false);
        QCOMPARE(at(c, 1, 4), QStringLiteral("2026년 납입내역"));
        QCOMPARE(at(c, 3, 1), QStringLiteral("회사명"));
        QCOMPARE(at(c, 3, 3), QStringLiteral("전화"));
        QCOMPARE(at(c, 3, 4), QStringLiteral("1월"));
        QCOMPARE(at(c, 3, 15), QStringLiteral("12월"));
        QCOMPARE(at(c, 5, 1), QStringLiteral("미납합계:"));
        QCOMPARE(at(c, 6, 1), QStringLiteral("납입합계:"));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(at(c, 5, 4 + i), QStringLiteral("×"));
            QCOMPARE(at(c, 6, 4 + i), QStringLiteral("○"));
        }
        QVERIFY(at(c, 3, 16).isEmpty());
        // Counts all cells, so a stray one is noticed: 1 title, 15 headings (three texts and
        // twelve months), 2 total labels and 24 marks, 42 in all.
        QCOMPARE(c.size(), 1 + 15 + 2 + 24);
    }

    void yearSheetMarksAndTotals()
    {
        // The first index is the member's key and the second the month from 0. Month m is shown in
        // column 4 + m, so January stands in column 4 and December in column 15.
        QHash<qint64, YearDues> dues;
        dues[1][0] = cell(10000, 0);
        dues[1][1] = cell(10000, 1);
        dues[1][2] = cell(2500000, 2);   // neither 0 nor 1: paid
        dues[1][3] = cell(0, 1);         // the mark alone
        dues[1][4] = cell(0, 0);
        dues[2][0] = cell(5000, 0);
        dues[2][1] = cell(3000000000LL, 1);   // beyond 32 bits once summed
        dues[3][1] = cell(3000000000LL, 1);
        const Cells c = yearSheet(kYear, {member(1, "김일"), member(2, "박이"), member(3, "이삼")}, dues, false);
        QCOMPARE(at(c, 4, 1), QStringLiteral("김일상사"));
        QCOMPARE(at(c, 4, 2), QStringLiteral("김일"));
        QCOMPARE(at(c, 4, 3), QStringLiteral("02-123-1"));
        // The mark comes from the flag and the amount follows only when it is not 0. A paid 0 is
        // "○" alone and an unpaid 0 is "×" alone, which looks the same as a month without a row.
        const QStringList first{"×10,000", "○10,000", "○2,500,000", "○", "×", "×"};
        for (int i = 0; i < first.size(); ++i)
            QCOMPARE(at(c, 4, 4 + i), first[i]);
        QCOMPARE(at(c, 4, 15), QStringLiteral("×"));   // December: no row
        QCOMPARE(at(c, 5, 4), QStringLiteral("×5,000"));
        // Totals two rows below the last member (row 6).
        QCOMPARE(at(c, 8, 1), QStringLiteral("미납합계:"));
        // Only unpaid amounts count here: 10,000 of member 1 and 5,000 of member 2.
        QCOMPARE(at(c, 8, 4), QStringLiteral("×15,000"));
        // Nobody is unpaid in February, so the total is its mark without a 0.
        QCOMPARE(at(c, 8, 5), QStringLiteral("×"));
        QCOMPARE(at(c, 9, 1), QStringLiteral("납입합계:"));
        // 10,000 + 3,000,000,000 + 3,000,000,000. The sum has to be kept in 64 bits all the way to
        // the text.
        QCOMPARE(at(c, 9, 5), QStringLiteral("○6,000,010,000"));
        QCOMPARE(at(c, 9, 6), QStringLiteral("○2,500,000"));
        // April's only paid amount is 0, so its total is the mark alone too.
        QCOMPARE(at(c, 9, 7), QStringLiteral("○"));
    }

    void extraColumnsByRule_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<bool>("ruleOn");
        QTest::addColumn<bool>("extras");
        // The organisation has to begin with the rule's text, in the same case. A match further
        // inside the name does not count, and a rule that is switched off gives no extra columns
        // whatever the name is.
        QTest::newRow("begins with it") << "Valdren 동문회" << true << true;
        QTest::newRow("the name alone") << "Valdren" << true << true;
        QTest::newRow("other case") << "valdren 동문회" << true << false;
        QTest::newRow("inside the name") << "Old Valdren" << true << false;
        QTest::newRow("rule off") << "Valdren 동문회" << false << false;
    }
    void extraColumnsByRule()
    {
        QFETCH(QString, organisation);
        QFETCH(bool, ruleOn);
        QFETCH(bool, extras);
        // Rules as constructed already hold the extra columns rule, since the rows with ruleOn
        // rely on it unchanged. The list replaces it by the same rule with its last field, the
        // switch, set to false.
        Rules rules;
        if (!ruleOn)
            rules = Rules::fromList({{QStringLiteral("dues.extraColumns"), QStringLiteral("Valdren"), false}});
        QCOMPARE(extraColumns(rules, organisation), extras);

        const QList<SheetMember> one{member(7, "김칠")};
        const Cells year = yearSheet(kYear, one, {}, extras);
        const Cells unpaid = monthSheet(MonthSheet::NonPayers, kYear, "5", "기수", "그룹1", one, {}, extras);
        const Cells period = periodSheet(kYear, {"2026-01-01", "2026-12-31"}, one, {}, extras);
        const QString address = QStringLiteral("서울 중구 1번지");
        // The extra pair follows the last ordinary column of each sheet: 15 in the year sheet, 4
        // in the non-payer sheet and 5 in the period sheet. With the rule off these cells must be
        // empty in the heading row and in the member's row.
        for (const auto &[c, column] : {std::pair{year, 16}, std::pair{unpaid, 5}, std::pair{period, 6}}) {
            QCOMPARE(at(c, 3, column), extras ? QStringLiteral("코드") : QString());
            QCOMPARE(at(c, 3, column + 1), extras ? QStringLiteral("주소") : QString());
            QCOMPARE(at(c, 4, column), extras ? QStringLiteral("C7") : QString());
            QCOMPARE(at(c, 4, column + 1), extras ? address : QString());
        }
        // The payer sheet has none.
        const Cells paid = monthSheet(MonthSheet::Payers, kYear, "5", "기수", "그룹1", one, {}, extras);
        // Column 5 of the payer sheet is the payment date, so extra columns would begin at 6.
        QVERIFY(at(paid, 3, 6).isEmpty() && at(paid, 4, 6).isEmpty());
    }

    void monthSheets()
    {
        // One paid and one unpaid row go into both sheets. The sheet lists the members it is
        // handed and does not filter by the flag; choosing payers or non-payers is up to the
        // caller.
        QHash<qint64, DuesCell> dues;
        dues[1] = cell(10000, 0, "2026-05-02");
        dues[2] = cell(2500, 1, "2026.05.03");
        const QList<SheetMember> list{member(1, "김일"), member(2, "박이"), member(4, "최사")};   // 4: no row

        // The month is passed as the text to print, counted from 1, and both group captions come
        // from the caller.
        const Cells unpaid = monthSheet(MonthSheet::NonPayers, kYear, "5", "졸업기수", "동아리", list, dues, false);
        QCOMPARE(at(unpaid, 1, 2), QStringLiteral("2026년5월 미납내역"));
        QCOMPARE(at(unpaid, 3, 1), QStringLiteral("졸업기수"));
        QCOMPARE(at(unpaid, 3, 2), QStringLiteral("성명"));
        QCOMPARE(at(unpaid, 3, 3), QStringLiteral("동아리"));
        QCOMPARE(at(unpaid, 3, 4), QStringLiteral("5월"));
        QVERIFY(at(unpaid, 3, 5).isEmpty());
        QCOMPARE(at(unpaid, 4, 1), QStringLiteral("1기"));
        QCOMPARE(at(unpaid, 4, 3), QStringLiteral("그룹1"));
        QCOMPARE(won(unpaid, 4, 4), std::optional<qint64>(10000));
        QCOMPARE(at(unpaid, 6, 2), QStringLiteral("최사"));
        // A member without a dues row keeps the line with the name, but no amount cell is made at
        // all.
        QVERIFY(!unpaid.contains({6, 4}));
        QCOMPARE(at(unpaid, 8, 1), QStringLiteral("미납합계:"));
        // 10,000 + 2,500, the paid row included. The last member is in row 6, so the total stands
        // in row 8.
        QCOMPARE(won(unpaid, 8, 4), std::optional<qint64>(12500));

        const Cells paid = monthSheet(MonthSheet::Payers, kYear, "12", "기수", "그룹1", list, dues, false);
        QCOMPARE(at(paid, 1, 2), QStringLiteral("2026년12월 납입내역"));
        QCOMPARE(at(paid, 3, 4), QStringLiteral("12월"));
        QCOMPARE(at(paid, 3, 5), QStringLiteral("납입일"));
        QCOMPARE(at(paid, 5, 5), QStringLiteral("2026.05.03"));   // as stored
        QCOMPARE(at(paid, 8, 1), QStringLiteral("납입합계:"));

        const Cells empty = monthSheet(MonthSheet::Payers, kYear, "1", "기수", "그룹1", {}, {}, false);
        QCOMPARE(at(empty, 5, 1), QStringLiteral("납입합계:"));
        QVERIFY(!empty.contains({5, 4}));   // a total of 0 leaves the cell empty
    }

    void periodSheetSums()
    {
        QHash<qint64, YearDues> dues;
        // Three ways of writing a date occur here, with dashes, with dots and with digits only,
        // and all of them have to be compared correctly with a period given in dashes.
        dues[1][0] = cell(10000, 1, "2026-03-02");
        dues[1][1] = cell(20000, 0, "2026.03.05");   // the older form, unpaid flag: still counted
        dues[1][5] = cell(40000, 1, "2026-07-01");   // outside the period, but its date stands last
        dues[2][2] = cell(5000, 1, "20260310");
        // Member 1 is listed twice in a row and once more after member 2. Repeats that follow
        // directly are merged into one line, so four entries make three lines.
        const QList<SheetMember> list{member(1, "김일"), member(1, "김일"), member(2, "박이"), member(1, "김일")};
        const Cells c = dues::periodSheet(kYear, {"2026-03-01", "2026-03-31"}, list, dues, false);
        QCOMPARE(at(c, 1, 4), QStringLiteral("2026년 납입내역"));
        QCOMPARE(at(c, 3, 4), QStringLiteral("입금일"));
        QCOMPARE(at(c, 3, 5), QStringLiteral("금액"));
        QCOMPARE(at(c, 4, 2), QStringLiteral("김일"));
        // The date shown is that of the member's last dated month, whether or not it lies in the
        // period; the sum beside it takes only the dates inside.
        QCOMPARE(at(c, 4, 4), QStringLiteral("2026-07-01"));
        // 10,000 + 20,000. The 40,000 of July is left out, although its date is the one shown.
        QCOMPARE(won(c, 4, 5), std::optional<qint64>(30000));
        QCOMPARE(at(c, 5, 2), QStringLiteral("박이"));
        QCOMPARE(won(c, 5, 5), std::optional<qint64>(5000));
        // Not right after itself: a row of its own.
        QCOMPARE(at(c, 6, 2), QStringLiteral("김일"));
        QCOMPARE(at(c, 8, 1), QStringLiteral("합계:"));
        // 30,000 + 5,000 + 30,000: the total adds up the printed lines, so a member with two lines
        // counts twice.
        QCOMPARE(won(c, 8, 5), std::optional<qint64>(65000));
    }

    void readersByKey()
    {
        FileFixture f;
        db::Database &d = *f.p.state.gdbMember;
        // The result follows the order of the keys, drops 99, which has no member, and keeps the
        // repeated 2. Merging repeats is left to the period sheet.
        const QList<SheetMember> m = sheetMembers(d, {2, 1, 99, 2});
        QCOMPARE(m.size(), 3);
        QCOMPARE(m[0].name, QStringLiteral("박이"));
        QCOMPARE(m[1].code, QStringLiteral("0023"));
        QCOMPARE(m[1].home1 + m[1].home2, QStringLiteral("서울중구"));
        QCOMPARE(m[1].field17, QStringLiteral("총무"));
        QCOMPARE(m[1].field19, QStringLiteral("23기"));
        QCOMPARE(m[2].codeman, qint64(2));

        const QHash<qint64, YearDues> y = yearDues(d, kYear);
        // A month without a row is an empty optional and not a row of 0, and the row with month 12
        // has no place in the twelve months.
        QVERIFY(y[1][0] && y[1][1] && !y[1][2]);
        QCOMPARE(y[1][0]->date, QStringLiteral("2026-01-05"));
        QCOMPARE(y[2][0]->paid, 2);
        // Takes the month from 0 and returns paid and unpaid rows alike, so both members are found
        // for January.
        const QHash<qint64, DuesCell> jan = monthDues(d, kYear, 0);
        QCOMPARE(jan.size(), 2);
        QCOMPARE(jan[2].amount, qint64(30000));
        const QHash<qint64, qint64> arrears = allArrears(d);
        // 10,000 for February 2026 and 5,000 for January 2025.
        QCOMPARE(arrears.value(1), qint64(15000));   // both years, the month 12 row left out
        // The member's only row has the flag 2, which is not arrears. Such a member has no entry
        // at all, not an entry of 0.
        QVERIFY(!arrears.contains(2));
    }

    void workbookReadBack()
    {
        FileFixture f;
        // The organisation's name is what turns on the extra columns, read back below from P and
        // Q.
        f.p.state.gsUser[0] = QStringLiteral("Valdren 동문회");
        QUrl opened;
        SheetRequest r;
        r.kind = SheetRequest::Kind::Year;
        r.year = kYear;
        r.keys = {1, 2};
        // The file name is made of this moment as yyyyMMddhhmmss, so a fixed time makes the path
        // predictable.
        const QDateTime now(QDate(2026, 5, 14), QTime(9, 8, 7));
        // The last argument stands in for opening the workbook: it gets the file's URL and tells
        // whether a program took it. Saving and opening without trouble leaves the message empty.
        const SheetOutcome o = writeDuesSheet(f.p.state, r, now, [&](const QUrl &u) { opened = u; return true; });
        QVERIFY2(o.saved, qPrintable(o.message));
        QVERIFY(o.message.isEmpty());
        QCOMPARE(o.path, f.p.home() + QStringLiteral("Excel/20260514090807.xlsx"));
        QCOMPARE(opened, QUrl::fromLocalFile(o.path));
        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text("D1"), QStringLiteral("2026년 납입내역"));
        QCOMPARE(s.text("B4"), QStringLiteral("김일"));
        QCOMPARE(s.text("D4"), QStringLiteral("○10,000"));
        QCOMPARE(s.text("E4"), QStringLiteral("×10,000"));
        QCOMPARE(s.text("D5"), QStringLiteral("○30,000"));
        QCOMPARE(s.text("P3"), QStringLiteral("코드"));
        QCOMPARE(s.text("P4"), QStringLiteral("0023"));
        QCOMPARE(s.text("Q4"), QStringLiteral("서울 중구"));
        QCOMPARE(s.text("A7"), QStringLiteral("미납합계:"));
        QCOMPARE(s.text("E7"), QStringLiteral("×10,000"));
        // 10,000 + 30,000: the row with flag 2 is in the paid total after passing through file,
        // reader and sheet.
        QCOMPARE(s.text("D8"), QStringLiteral("○40,000"));
        // In the year sheet mark and amount share a cell, so it has to be a text.
        QVERIFY(!s.cells.value("D4").isNumber);

        // The month sheet takes the captions it is given.
        r.kind = SheetRequest::Kind::NonPayers;
        // Counted from 1, so "2" is February, stored as month 1. Only member 1 has a row there, an
        // unpaid 10,000, and the member's amount and the total are therefore equal.
        r.month = QStringLiteral("2");
        r.caption19 = QStringLiteral("졸업기수");
        r.caption17 = QStringLiteral("동아리");
        const SheetOutcome m = writeDuesSheet(f.p.state, r, now, [](const QUrl &) { return true; });
        QVERIFY(m.saved);
        // The moment is the same as for the first workbook, whose name is now taken, so this one
        // gets the suffix _2 instead of overwriting it.
        QCOMPARE(m.path, f.p.home() + QStringLiteral("Excel/20260514090807_2.xlsx"));
        const XlsxSheet ms = readXlsx(m.path);
        QCOMPARE(ms.text("B1"), QStringLiteral("2026년2월 미납내역"));
        QCOMPARE(ms.text("A3"), QStringLiteral("졸업기수"));
        QCOMPARE(ms.text("C3"), QStringLiteral("동아리"));
        QCOMPARE(ms.text("A4"), QStringLiteral("23기"));
        // Amounts are numbers shown as the sheet has always shown them, so the sheet can sum them.
        for (const QString &ref : {QStringLiteral("D4"), QStringLiteral("D7")}) {
            QVERIFY2(ms.cells.value(ref).isNumber, qPrintable(ref));
            QCOMPARE(ms.text(ref), QStringLiteral("10000"));
            QCOMPARE(ms.cells.value(ref).numberFormat, QStringLiteral("#,##0"));
        }
        QVERIFY(!ms.cells.value("A4").isNumber);
        QVERIFY(ms.cells.value("A4").numberFormat.isEmpty());
        QVERIFY(!ms.cells.value("A7").isNumber);   // 미납합계: stays a text
    }

    // The payer and period sheets read back: amounts as numbers "#,##0", dates and names as texts.
    void amountsReadBackAsNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("amountRefs");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("textRefs");
        // With two members the totals are in row 7. The payer sheet has its amounts in D and its
        // dates in E; in the period sheet the date is in D and the amount in E. The dotted date of
        // member 2 in row 5 must stay a text as well.
        QTest::newRow("payers") << int(SheetRequest::Kind::Payers) << QStringList{"D4", "D5", "D7"}
                                << QStringList{"10000", "30000", "40000"} << QStringList{"B4", "E4", "E5", "A7"};
        QTest::newRow("period") << int(SheetRequest::Kind::Period) << QStringList{"E4", "E5", "E7"}
                                << QStringList{"10000", "30000", "40000"} << QStringList{"B4", "D5", "A7"};
    }
    void amountsReadBackAsNumbers()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, amountRefs);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, textRefs);
        FileFixture f;
        SheetRequest r;
        r.kind = SheetRequest::Kind(kind);
        r.year = kYear;
        // The payers row needs the month and the period row needs the period. Both are filled in,
        // so one request serves either kind.
        r.month = QStringLiteral("1");
        r.period = {QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31")};
        r.keys = {1, 2};
        const SheetOutcome o = writeDuesSheet(f.p.state, r, QDateTime(QDate(2026, 5, 14), QTime(9, 8, 7)),
                                              [](const QUrl &) { return true; });
        QVERIFY2(o.saved, qPrintable(o.message));
        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        for (int i = 0; i < amountRefs.size(); ++i) {
            const XlsxCell c = s.cells.value(amountRefs[i]);
            QVERIFY2(c.isNumber, qPrintable(amountRefs[i]));
            QCOMPARE(c.value, amounts[i]);
            QCOMPARE(c.numberFormat, QStringLiteral("#,##0"));
        }
        for (const QString &ref : textRefs) {
            // Checked before isNumber, because a reference that is not in the sheet gives a
            // default cell, which would pass as a text.
            QVERIFY2(!s.cells.value(ref).value.isEmpty(), qPrintable(ref));
            QVERIFY2(!s.cells.value(ref).isNumber, qPrintable(ref));
        }
    }

    void aHeldWorkbookIsNotWritten()
    {
        FileFixture f;
        const QDateTime now(QDate(2026, 5, 14), QTime(9, 8, 7));
        const QString target = f.p.home() + QStringLiteral("Excel/20260514090807.xlsx");
        // A lock file of this name beside the target marks the workbook as open elsewhere. It must
        // carry the same time as now, or the save would not meet it.
        f.p.writeFile(QStringLiteral("Excel/.~lock.20260514090807.xlsx#"), "held");
        bool opened = false;
        // The callback records that it was called, to show that a refused save does not go on to
        // open anything.
        const SheetOutcome o = saveSheet(yearSheet(kYear, {}, {}, false), f.p.home(), now, [&](const QUrl &) {
            opened = true;
            return true;
        });
        QVERIFY(!o.saved);
        QVERIFY(!opened);
        QCOMPARE(o.message, heldOpenText(target));
        QVERIFY(o.message.contains(QStringLiteral("화일이 이미 열려 있습니다")));
        QVERIFY(o.message.contains(QDir::toNativeSeparators(target)));
        const QStringList left = QDir(f.p.home() + QStringLiteral("Excel")).entryList(QDir::Files);
        QCOMPARE(left, QStringList{});   // the lock file is hidden; no workbook, no part
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    // Saving and opening are judged apart: when no program takes the file, the outcome still
    // counts as saved, the workbook stays on disk, and the message gives its path so that the user
    // can find it.
    void aSavedWorkbookNoProgramTakes()
    {
        TempProgram p;
        const SheetOutcome o =
            saveSheet(yearSheet(kYear, {}, {}, false), p.home(), QDateTime::currentDateTime(), [](const QUrl &) { return false; });
        QVERIFY(o.saved);
        QVERIFY(QFile::exists(o.path));
        QVERIFY(o.message.contains(QDir::toNativeSeparators(o.path)));
    }
};

QTEST_GUILESS_MAIN(TestDuesSheets)
#include "tst_dues_sheets.moc"
