// The cash book's rules on a member file: typed amounts, saving and deleting entries (refusals, dues postings,
// new item names, a failed write), a month's entries with its totals, the month list and the month delete, the
// search conditions, and the statement read back from the workbook.
#include "books/cash_book.h"
#include "books/cash_statement.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"

#include "support/temp_program.h"

#include <QDir>
#include <QTest>
#include <QUrl>

using namespace books;

namespace {

// Writes a Money row straight into the table instead of going through saveEntry, so a test can set
// up rows that the entry rules would not produce, such as a dues posting with its own
// Serial_KA_ID. Amounts are plain numbers here, while an EntryForm carries them as typed text.
// Returns what the insert returns.
qint64 addEntry(db::Database &db, int kind, const QString &date, const QString &name, const QString &summary,
                qint64 income, qint64 expense, const QString &content = QStringLiteral("현금"), qint64 serialKa = 0)
{
    QList<QPair<QString, QVariant>> values{{QStringLiteral("수입지출"), kind}, {QStringLiteral("날짜"), date},
                                           {QStringLiteral("명칭"), name},     {QStringLiteral("적요"), summary},
                                           {QStringLiteral("수입"), income},   {QStringLiteral("지출"), expense},
                                           {QStringLiteral("내용"), content}};
    // Zero stands for an entry with no dues link. The column is then left out of the insert rather
    // than stored as 0, matching what saveEntry leaves behind: savesAddAndChangeAndRefuse expects
    // a null there after an ordinary save.
    if (serialKa)
        values << QPair<QString, QVariant>{QStringLiteral("Serial_KA_ID"), serialKa};
    return db.insert(data::kMoneyTable, values);
}

// Reduces a month view to its summaries in view order, so one comparison checks which entries were
// found and also how they were sorted. The summaries in book() are all different, which lets each
// one identify its row.
QStringList summaries(const MonthView &v)
{
    QStringList out;
    for (const CashEntry &e : v.entries)
        out << e.summary;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, where there is one. The helpers above the slots are not run by themselves. Each test
// that needs a database calls fresh() or book() first, so no test depends on rows left by an
// earlier one.
class TestCashBook : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgram> program_;
    // Declared after program_, so it is destroyed first: this reference to the database is dropped
    // before the program folder object that its file lives under.
    std::shared_ptr<db::Database> db_;

    // Replaces the program folder and member file with new ones. The returned reference is good
    // until the next call of fresh() or book(), which resets the pointer behind it.
    db::Database &fresh()
    {
        // Dropped before program_ is reassigned, because the assignment destroys the old folder
        // object and the old database should not still be held here at that point.
        db_.reset();
        program_ = std::make_unique<TempProgram>();
        db_ = data::createMemberFile(program_->home() + QStringLiteral("Member.mdb"));
        return *db_;
    }

    // Two years of a small book: 2023-12, 2024-01, 2024-03 (with a dues posting) and 2024-05.
    db::Database &book()
    {
        // The rows are chosen so that sums with a wrong scope show up: December 2023 belongs to
        // the balance but not to the 2024 totals, and May lies after the month under test. March
        // holds one row of each kind, and its 03-01 row is inserted after the 03-15 one, so date
        // order differs from insertion order.
        db::Database &db = fresh();
        addEntry(db, kIncome, QStringLiteral("2023-12-20"), QStringLiteral("찬조금"), QStringLiteral("작년"), 5000, 0);
        addEntry(db, kIncome, QStringLiteral("2024-01-05"), QStringLiteral("찬조금"), QStringLiteral("신년"), 100000, 0);
        addEntry(db, kExpense, QStringLiteral("2024-01-09"), QStringLiteral("식대"), QStringLiteral("모임"), 0, 30000);
        addEntry(db, kExpense, QStringLiteral("2024-03-02"), QStringLiteral("식대"), QStringLiteral("50% 할인"), 0, 2000);
        // The one row with a Serial_KA_ID, which makes it a dues posting. The tests find it by the
        // value 41, and saving over it, deleting it or deleting its month must leave it in place.
        addEntry(db, kIncome, QStringLiteral("2024-03-15"), QStringLiteral("회비"), QStringLiteral("3월분회비 10-7(홍길동)"),
                 20000, 0, QStringLiteral("현금"), 41);
        // A cash row carries both amounts, so it adds 700 to the income and 300 to the expense of
        // March. The apostrophe in its summary checks that a search word reaches the query without
        // breaking its quoting.
        addEntry(db, kCash, QStringLiteral("2024-03-01"), QStringLiteral("보통예금"), QStringLiteral("O'Neil 입금"), 700, 300);
        addEntry(db, kExpense, QStringLiteral("2024-05-30"), QStringLiteral("인쇄비"), QStringLiteral("회보"), 0, 9000);
        return db;
    }

private slots:
    void amountsAreWholeWon_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("grouped with 원") << "27,500원" << true << qint64(27500) << "";
        QTest::newRow("minus") << "-300" << true << qint64(-300) << "";
        QTest::newRow("blanks and line break") << " -50 \r\n" << true << qint64(-50) << "";
        QTest::newRow("empty") << "" << true << qint64(0) << "";
        // The four rows from here mark the limits: nine digits pass without a sign but only eight
        // after a minus. That fits a limit of nine characters with the sign counted and the commas
        // not: -99999999 has nine, -999999999 has ten.
        QTest::newRow("nine nines") << "999,999,999" << true << qint64(999999999) << "";
        QTest::newRow("eight nines negative") << "-99999999" << true << qint64(-99999999) << "";
        QTest::newRow("ten digits") << "1000000000" << false << qint64(0) << "수치가 너무 큽니다";
        QTest::newRow("nine digits negative") << "-999999999" << false << qint64(0) << "수치가 너무 큽니다";
        QTest::newRow("decimal point") << "2.5" << false << qint64(0)
                                       << "금액은 원 단위로 입력하십시오. 소수점은 쓸 수 없습니다.";
        QTest::newRow("letters") << "1만" << false << qint64(0) << "금액은 숫자로 입력하십시오.";
    }
    void amountsAreWholeWon()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        QFETCH(QString, message);
        // Message and value are compared on success as well as on refusal, so an accepted amount
        // must come with an empty message and a refused one with the value 0.
        const Amount a = readAmount(typed);
        QCOMPARE(a.ok, ok);
        QCOMPARE(a.value, value);
        QCOMPARE(a.message, message);
    }

    void amountsShowGrouped()
    {
        // Zero is shown as an empty text, which the month totals rely on too. amountEditText goes
        // the other way for editing: it takes the grouping out of an amount that reads, and leaves
        // text that does not, such as 2.5, as it was typed.
        QCOMPARE(amountText(0), QString());
        QCOMPARE(amountText(999999999), QStringLiteral("999,999,999"));
        QCOMPARE(totalText(-1234567), QStringLiteral("-1,234,567"));
        QCOMPARE(amountEditText(QStringLiteral("27,500")), QStringLiteral("27500"));
        QCOMPARE(amountEditText(QStringLiteral("2.5")), QStringLiteral("2.5"));
    }

    void savesAddAndChangeAndRefuse()
    {
        db::Database &db = fresh();
        QStringList names{QStringLiteral("찬조금")};
        EntryForm f{kIncome, QDate(2024, 3, 4), QStringLiteral("찬조금"), QStringLiteral("동문 찬조"),
                    QStringLiteral("27,500원"), QString(), QStringLiteral("현금")};
        // A serial of 0 asks for a new row; the serial handed back is the one to pass in for a
        // later change. The name is already in the list, so no code is added.
        const EntryOutcome added = saveEntry(db, f, 0, names);
        QVERIFY2(added.done, qPrintable(added.message));
        QVERIFY(!added.codeAdded);
        db::Recordset rs = db.query(QStringLiteral("select * from [Money]"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("날짜")), QStringLiteral("2024-03-04"));
        QCOMPARE(rs.value(QStringLiteral("수입")).toLongLong(), 27500);
        QCOMPARE(rs.value(QStringLiteral("지출")).toLongLong(), 0);
        QVERIFY(rs.isNull(QStringLiteral("Serial_KA_ID")));

        // A change keeps the row.
        f.summary = QStringLiteral("고친 적요");
        // Passing the serial from the first save updates that row: the count stays at 1 and the
        // serial is unchanged, while the summary is the new one.
        const EntryOutcome changed = saveEntry(db, f, added.serial, names);
        QVERIFY(changed.done);
        QCOMPARE(changed.serial, added.serial);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from [Money]")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("select 적요 from [Money]")).toString(), QStringLiteral("고친 적요"));

        // The amount of the box a view closes, and amounts that do not read, store nothing.
        EntryForm bad = f;
        // The form is otherwise valid and still holds its income, so the refusal comes from the
        // expense amount alone, which an income entry may not have.
        bad.expense = QStringLiteral("1");
        QCOMPARE(saveEntry(db, bad, 0, names).message,
                 QStringLiteral("수입옵션에서 입력된 자료는 지출금액을 입력하실 수 없습니다.\r\n"
                                "수정하시려면 삭제후 다시 입력하셔야 합니다"));
        bad = f;
        // Only the kind changes here. The income text of 27,500 stays in the form, and that is the
        // amount an expense entry has to refuse.
        bad.kind = kExpense;
        QVERIFY(saveEntry(db, bad, 0, names).message.startsWith(QStringLiteral("지출옵션에서")));
        bad = f;
        bad.income = QStringLiteral("2.5");
        QVERIFY(!saveEntry(db, bad, 0, names).done);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from [Money]")).toInt(), 1);

        // The cash view takes both amounts.
        EntryForm cash{kCash, QDate(2024, 3, 5), QStringLiteral("보통예금"), QString(), QStringLiteral("100"),
                       QStringLiteral("40"), QString()};
        QVERIFY(saveEntry(db, cash, 0, names).done);
        // Folds both columns into one number so a single query checks them: 100 * 1000 + 40 =
        // 100040. Swapped amounts would give 40100. The kind 2 in the condition is the cash entry
        // just saved.
        QCOMPARE(db.scalar(QStringLiteral("select 수입 * 1000 + 지출 from [Money] where 수입지출 = 2")).toLongLong(),
                 100040);
    }

    void newItemNamesGoToTheViewsList()
    {
        db::Database &db = fresh();
        // A new member file may already hold codes of this kind, so the check further down counts
        // from this figure rather than from zero.
        const int before = db.scalar(QStringLiteral("select count(*) from Code_T where KuB = 1")).toInt();
        QStringList names{QStringLiteral("식대")};
        EntryForm f{kExpense, QDate(2024, 3, 4), QStringLiteral("교통비"), QString(), QString(), QStringLiteral("10"),
                    QString()};
        // saveEntry takes the list by reference and appends the new name to it, which is why the
        // same form saved again finds its name and adds nothing. The entry itself is stored both
        // times.
        QVERIFY(saveEntry(db, f, 0, names).codeAdded);
        QVERIFY(!saveEntry(db, f, 0, names).codeAdded);   // listed now
        f.name = QStringLiteral("교통비 ");
        QVERIFY(saveEntry(db, f, 0, names).codeAdded);    // a trailing blank is another name
        QCOMPARE(names, (QStringList{QStringLiteral("식대"), QStringLiteral("교통비"), QStringLiteral("교통비 ")}));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Code_T where KuB = 1")).toInt(), before + 2);
        QStringList empty;
        f.name = QStringLiteral("지출명");
        QVERIFY(!saveEntry(db, f, 0, empty).codeAdded);   // an empty list takes no names
        QVERIFY(empty.isEmpty());
    }

    void duesPostingsAreLeftToTheDuesScreen()
    {
        db::Database &db = book();
        const qint64 posting =
            db.scalar(QStringLiteral("select Serial_Money from [Money] where Serial_KA_ID = 41")).toLongLong();
        QStringList names;
        EntryForm f{kIncome, QDate(2024, 3, 15), QStringLiteral("회비"), QStringLiteral("바꿈"), QStringLiteral("1"),
                    QString(), QString()};
        // The form is a valid income entry, so the refusal can only come from the row that the
        // serial points to. Saving and deleting must give the same refusal text, and the row is
        // read back to show that neither touched it.
        const EntryOutcome save = saveEntry(db, f, posting, names);
        QVERIFY(!save.done);
        QCOMPARE(save.message, duesPostingRefusal());
        const EntryOutcome del = deleteEntry(db, posting);
        QVERIFY(!del.done);
        QCOMPARE(del.message, duesPostingRefusal());
        const db::Recordset rs = db.query(QStringLiteral("select * from [Money] where Serial_Money = ?"), {posting});
        QCOMPARE(rs.text(QStringLiteral("적요")), QStringLiteral("3월분회비 10-7(홍길동)"));
        QCOMPARE(rs.value(QStringLiteral("수입")).toLongLong(), 20000);
    }

    void failedWritesAreReportedAndChangeNothing()
    {
        db::Database &db = book();
        const qint64 entry = db.scalar(QStringLiteral("select Serial_Money from [Money] where 적요 = '회보'")).toLongLong();
        QVERIFY(deleteEntry(db, entry).done);
        // The serial no longer matches a row. A delete that removes nothing has to be reported as
        // not done, with a message, instead of passing as a success.
        const EntryOutcome gone = deleteEntry(db, entry);
        QVERIFY(!gone.done);
        QVERIFY(!gone.message.isEmpty());
        // The entry is written, then its new item name fails: neither stays.
        db.execute(QStringLiteral("create trigger no_codes before insert on Code_T begin select raise(abort, 'locked'); end"));
        const int entries = db.scalar(QStringLiteral("select count(*) from [Money]")).toInt();
        // The list must not be empty: an empty list takes no names, so Code_T would not be written
        // and the trigger would not fire. The name in the form must also be missing from the list
        // for the same reason.
        QStringList names{QStringLiteral("찬조금")};
        EntryForm f{kIncome, QDate(2024, 6, 1), QStringLiteral("새 이름"), QString(), QStringLiteral("5"), QString(),
                    QString()};
        const int codes = db.scalar(QStringLiteral("select count(*) from Code_T")).toInt();
        const EntryOutcome failed = saveEntry(db, f, 0, names);
        QVERIFY(!failed.done);
        QVERIFY(failed.message.startsWith(QStringLiteral("장부에 저장하지 못했습니다.")));
        // The entry count must equal the one taken before the save, so the entry written first has
        // to be rolled back with the failed code. The caller's list must stay as it was too, or it
        // would offer a name that the table does not have.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Code_T")).toInt(), codes);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from [Money]")).toInt(), entries);
        QCOMPARE(names, QStringList{QStringLiteral("찬조금")});
    }

    void aMonthWithItsTotals()
    {
        db::Database &db = book();
        // Months come newest first and only where entries exist, so February and April 2024 are
        // absent. monthToSelect further down returns positions in this order.
        QCOMPARE(monthList(db), (QStringList{QStringLiteral("2024-05"), QStringLiteral("2024-03"),
                                             QStringLiteral("2024-01"), QStringLiteral("2023-12")}));
        const MonthView march = openMonth(db, QStringLiteral("2024-03"));
        QCOMPARE(summaries(march), (QStringList{QStringLiteral("O'Neil 입금"), QStringLiteral("50% 할인"),
                                                QStringLiteral("3월분회비 10-7(홍길동)")}));
        // The comparison above ends the test if the list differs, so index 2 exists here and is
        // the 03-15 row.
        QVERIFY(march.entries[2].duesPosting);
        // March income is 20000 of dues plus 700 of cash, and expense is 2000 plus 300. The year
        // adds January: 100000 + 20700 = 120700 and 30000 + 2300 = 32300. The balance covers the
        // whole book, so it also takes in 5000 from December 2023 and 9000 from May: 125700 -
        // 41300 = 84400.
        QCOMPARE(march.totals.income, 20700);
        QCOMPARE(march.totals.expense, 2300);
        QCOMPARE(march.totals.yearIncome, 120700);     // January and March of 2024, not December 2023
        QCOMPARE(march.totals.yearExpense, 32300);
        QCOMPARE(march.totals.balance, 125700 - 41300);   // May counts in the balance
        const TotalCaptions c = totalCaptions(march);
        QCOMPARE(c.monthCaption, QStringLiteral("2024-03 (월계)"));
        QCOMPARE(c.monthIncome, QStringLiteral("20,700"));
        QCOMPARE(c.yearCaption, QStringLiteral("2024-03 (누계)"));
        QCOMPARE(c.balance, QStringLiteral("잔액 84,400"));

        // A month without entries shows its own month and empty totals.
        const TotalCaptions empty = totalCaptions(openMonth(db, QStringLiteral("2024-04")));
        QCOMPARE(empty.count, QStringLiteral("0"));
        QCOMPARE(empty.monthCaption, QStringLiteral("2024-04 (월계)"));
        // The year captions are empty as well, although January and March 2024 have entries: a
        // month with no rows shows no running totals.
        for (const QString &t : {empty.monthIncome, empty.monthExpense, empty.yearIncome, empty.yearExpense})
            QCOMPARE(t, QString());

        // January 2024 stands at index 2 of the list. A date whose month is not listed selects
        // index 0, the newest month, and an empty list gives -1 for no selection.
        QCOMPARE(monthToSelect(monthList(db), QDate(2024, 1, 20)), 2);
        QCOMPARE(monthToSelect(monthList(db), QDate(2022, 1, 20)), 0);
        QCOMPARE(monthToSelect({}, QDate(2024, 1, 20)), -1);
    }

    void showingANullRowWritesNothing()
    {
        db::Database &db = fresh();
        // Sets nothing but the date, so the other columns are not filled by the insert. The view
        // must turn the missing summary into an empty text and the missing income into 0 in
        // memory, and the summary in the file must still be null afterwards.
        db.execute(QStringLiteral("insert into [Money] (날짜) values ('2024-02-02')"));
        const MonthView v = openMonth(db, QStringLiteral("2024-02"));
        QCOMPARE(v.entries.size(), 1);
        QCOMPARE(v.entries[0].summary, QString());
        QCOMPARE(v.entries[0].income, 0);
        QVERIFY(db.query(QStringLiteral("select * from [Money]")).isNull(QStringLiteral("적요")));
    }

    void searchConditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<QStringList>("march");
        // Each row gives a column index, a word, whether the condition is negated, and the March
        // summaries expected in date order. Columns 0 and 4 compare numbers: the word 0 on income
        // finds the one March row without income, not amounts containing a zero digit.
        QTest::newRow("kind 1") << 0 << "1" << false << QStringList{"50% 할인"};
        QTest::newRow("no income") << 4 << "0" << false << QStringList{"50% 할인"};
        QTest::newRow("apostrophe") << 3 << "O'Neil" << false << QStringList{"O'Neil 입금"};
        // As a wildcard, the percent sign would let 0% match far more than the text itself. Only
        // the summary 50% 할인 contains these two characters in a row. The underscore and star rows
        // expect no match, since no summary holds either character.
        QTest::newRow("percent is literal") << 3 << "0%" << false << QStringList{"50% 할인"};
        QTest::newRow("underscore is literal") << 3 << "_" << false << QStringList{};
        QTest::newRow("star is literal") << 3 << "*" << false << QStringList{};
        QTest::newRow("not containing") << 3 << "회비" << true << QStringList{"O'Neil 입금", "50% 할인"};
        // The word matches inside the date: 03-01 and 03-02 contain it, 03-15 does not. The next
        // row shows that the search narrows the open month and cannot bring in January while March
        // is open.
        QTest::newRow("date part") << 1 << "-03-0" << false << QStringList{"O'Neil 입금", "50% 할인"};
        QTest::newRow("another month") << 1 << "2024-01" << false << QStringList{};
    }
    void searchConditions()
    {
        QFETCH(int, column);
        QFETCH(QString, word);
        QFETCH(bool, negate);
        QFETCH(QStringList, march);
        db::Database &db = book();
        const CashSearchOutcome s = columnSearch(column, word, negate);
        QVERIFY(!s.refused);
        QCOMPARE(summaries(openMonth(db, QStringLiteral("2024-03"), s.search)), march);
    }

    void searchRefusalsAndTheSearchedTotals()
    {
        db::Database &db = book();
        // These are the columns compared as numbers, so a word that is not a number is refused,
        // and the message names the column. The text columns take any word, and an empty word
        // there gives a search that is not active.
        for (int numeric : {0, 4, 5}) {
            const CashSearchOutcome s = columnSearch(numeric, QStringLiteral("1 or 1=1"), false);
            QVERIFY(s.refused);
            QVERIFY(s.message.contains(searchColumns().at(numeric)));
        }
        QVERIFY(!columnSearch(3, QString(), false).search.active());
        const MonthView fees = openMonth(db, QStringLiteral("2024-03"), nameSearch(QStringLiteral("식대")));
        QCOMPARE(summaries(fees), QStringList{QStringLiteral("50% 할인")});
        // A search restricts every total, the balance included. The matching rows are 30000 in
        // January and 2000 in March, so the year expense is 32000 and the balance is 0 - 32000.
        QCOMPARE(fees.totals.yearExpense, 32000);
        QCOMPARE(fees.totals.balance, -32000);
        QCOMPARE(fees.totals.yearIncome, 0);
    }

    void monthDeleteKeepsDuesPostings()
    {
        db::Database &db = book();
        // The search limits the delete to the one matching row. The dues posting does not match,
        // so it is not counted as kept. Without a search, the second call deletes the cash row and
        // does count the posting it leaves.
        const MonthDeleteOutcome one = deleteMonth(db, QStringLiteral("2024-03"), nameSearch(QStringLiteral("식대")));
        QVERIFY(one.done);
        QCOMPARE(one.deleted, 1);
        QCOMPARE(one.keptPostings, 0);
        QCOMPARE(openMonth(db, QStringLiteral("2024-03")).entries.size(), 2);
        const MonthDeleteOutcome rest = deleteMonth(db, QStringLiteral("2024-03"));
        QCOMPARE(rest.deleted, 1);
        QCOMPARE(rest.keptPostings, 1);
        QVERIFY(rest.message.contains(QStringLiteral("1건은 남겨 두었습니다")));
        QCOMPARE(summaries(openMonth(db, QStringLiteral("2024-03"))), QStringList{QStringLiteral("3월분회비 10-7(홍길동)")});
        QCOMPARE(deleteMonth(db, QStringLiteral("2024-05")).message, QStringLiteral("2024-05의 자료 1건을 삭제했습니다."));
        // The list of months is built from the entries, so a month whose last entry is deleted
        // drops out. March would stay because of its posting.
        QVERIFY(!monthList(db).contains(QStringLiteral("2024-05")));
    }

    void statementLayout()
    {
        db::Database &db = book();
        // Dated one day after the end of the period, so a wrong upper bound would show as an extra
        // row and a changed total.
        addEntry(db, kIncome, QStringLiteral("2024-04-01"), QStringLiteral("찬조금"), QStringLiteral("다음날"), 1, 0);
        // With the flag set to true the statement takes all kinds, and the kIncome beside it does
        // not filter: expense and cash rows appear below as well.
        StatementRequest r{QDate(2024, 1, 1), QDate(2024, 3, 31), true, kIncome, {}};
        QUrl opened;
        // The time is passed in, which fixes the file name: 2024-04-02 09:08:07 becomes
        // 20240402090807. The callback stands in for opening the workbook, records the address it
        // is given and reports success.
        const StatementOutcome out = writeStatement(db, r, program_->home(), QDateTime(QDate(2024, 4, 2), QTime(9, 8, 7)),
                                                    [&](const QUrl &u) { opened = u; return true; });
        QVERIFY2(out.written, qPrintable(out.message));
        QCOMPARE(out.message, QString());
        QCOMPARE(out.path, program_->home() + QStringLiteral("Excel/20240402090807.xlsx"));
        QCOMPARE(opened, QUrl::fromLocalFile(out.path));
        QVERIFY(!QFile::exists(program_->home() + QStringLiteral("Excel/test1.xls")));
        const sheet::Sheet s = sheet::readSheet(out.path);
        QCOMPARE(s.text(0, 1), QStringLiteral("수입/지출 명세"));
        QCOMPARE(s.text(2, 0), QStringLiteral("기간 : 2024-01-01~2024-03-31"));
        QCOMPARE(s.text(3, 5), QStringLiteral("명칭"));
        // Rows and columns count from 0. Rows 0 to 3 are the heading part and entries start at row
        // 4, with the date, summary, income and expense in columns 0 to 3.
        QCOMPARE(s.text(4, 0), QStringLiteral("2024-01-05"));
        QCOMPARE(s.value(4, 2), QVariant(100000.0));
        QVERIFY(!s.contains(4, 3));   // zero stays empty
        QCOMPARE(s.text(6, 0), QStringLiteral("1월 합계 : "));
        // In a total row, column 5 holds income minus expense instead of an item name: 100000 -
        // 30000 = 70000 for January.
        QCOMPARE(s.value(6, 5), QVariant(70000.0));
        QVERIFY(!s.contains(7, 0));   // one empty row after a month total
        QCOMPARE(s.text(8, 0), QStringLiteral("2024-03-01"));
        QCOMPARE(s.text(10, 1), QStringLiteral("3월분회비 10-7(홍길동)"));
        QCOMPARE(s.text(11, 0), QStringLiteral("3월 합계 : "));
        QCOMPARE(s.value(11, 2), QVariant(20700.0));
        QCOMPARE(s.text(13, 0), QStringLiteral("합 계 : "));
        QCOMPARE(s.value(13, 2), QVariant(120700.0));
        QCOMPARE(s.value(13, 3), QVariant(32300.0));
        // 120700 - 32300 = 88400. This covers the period alone, so it differs from the book's
        // balance of 84400, which also counts December 2023 and May 2024.
        QCOMPARE(s.value(13, 5), QVariant(88400.0));
        QCOMPARE(s.rows, 14);   // nothing of April

        // One kind, under a search; a period without entries keeps only the heading part.
        StatementRequest expense{QDate(2024, 1, 1), QDate(2024, 5, 30), false, kExpense,
                                 columnSearch(3, QStringLiteral("할인"), true).search};
        // The book has three expense rows in this period. The negated search drops 50% 할인, leaving
        // January 9 and May 30, and the cash row is left out although it has an expense amount.
        const QList<CashEntry> listed = statementEntries(db, expense);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[1].summary, QStringLiteral("회보"));   // the end date is included
        QCOMPARE(statementTitle(expense), QStringLiteral("지출명별 명세"));
        StatementRequest none{QDate(2020, 1, 1), QDate(2020, 2, 1), true, kIncome, {}};
        const StatementOutcome emptyOut = writeStatement(db, none, program_->home(), QDateTime(QDate(2024, 4, 2), QTime(9, 8, 7)),
                                                         [](const QUrl &) { return true; });
        QVERIFY(emptyOut.written);
        // The same time as the first statement gives the same file name, which is taken, so _2 is
        // added and the earlier workbook is kept. With no entries the sheet ends after the four
        // heading rows, without a total row.
        QCOMPARE(emptyOut.path, program_->home() + QStringLiteral("Excel/20240402090807_2.xlsx"));
        QCOMPARE(sheet::readSheet(emptyOut.path).rows, 4);
    }

    void statementFailuresAreShown()
    {
        db::Database &db = book();
        // A plain file already has the name of the output folder, so the folder cannot be created.
        // The failure must come back as a message in the outcome, with nothing reported as
        // written.
        program_->writeFile(QStringLiteral("Excel"), "a file where the folder goes");
        const StatementOutcome out = writeStatement(db, {QDate(2024, 1, 1), QDate(2024, 3, 31), true, kIncome, {}},
                                                    program_->home(), QDateTime::currentDateTime(),
                                                    [](const QUrl &) { return true; });
        QVERIFY(!out.written);
        QVERIFY(out.message.startsWith(QStringLiteral("엑셀 폴더를 만들 수 없습니다:")));
    }
};

// Runs the tests with a core application and no window system, which is enough because this class
// uses no widgets. The moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestCashBook)
#include "tst_cash_book.moc"
