// The schedule book without its window: the date and time rules, the pointer and the file, the month list, the
// search slots and their conditions, month deletion and the period sheet read back from the workbook.
#include "books/plan_schema.h"
#include "books/schedule.h"
#include "books/schedule_search.h"
#include "books/schedule_sheet.h"
#include "common/app_state.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"

#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace books;

namespace {

// A book with entries given as (date as stored, content, time, remark, done), added a second apart.
struct Fixture {
    // Holds the home folder of the book file and, in its state, the search slots. Declared first,
    // so it is destroyed after the book and the connection.
    TempProgram program;
    std::shared_ptr<db::Database> db;
    // Works on the same connection as db, so rows written by add() are visible to it at once.
    std::unique_ptr<ScheduleBook> book;

    Fixture()
    {
        db = createPlanFile(program.home() + QStringLiteral("스케쥴/Plan60.mdb"));
        book = std::make_unique<ScheduleBook>(db);
    }
    // Goes round ScheduleBook::save, so dates and times reach the table unchecked and unconverted.
    // The done flag is stored as the word 완결, or as an empty string while the entry is open.
    void add(const QString &date, const QString &content, const QString &remark = QString(), bool done = false,
             const QString &time = QStringLiteral("10:00"))
    {
        static int second = 0;
        // Written as stored, so older "yyyy.MM.dd" rows can be made too.
        db->execute(QStringLiteral("insert into [plan] (plandate, content, plantime, remark, done, datetime) "
                                   "values (?, ?, ?, ?, ?, ?)"),
                    {date, content, time, remark, done ? QStringLiteral("완결") : QStringLiteral(""),
                     QStringLiteral("2024-01-01 00:00:%1").arg(second++ % 60, 2, 10, QLatin1Char('0'))});
    }
    QStringList contents(const QList<PlanEntry> &entries) const
    {
        QStringList out;
        for (const PlanEntry &e : entries)
            out << e.content;
        return out;
    }
    // Runs a search and gathers the matching contents month by month, in the order of months(),
    // newest month first. With wholeBook false the condition is added to those already in the
    // slots; with true the earlier ones are set aside. An empty list can mean no match or a failed
    // search, so a test that must tell them apart calls runPlanSearch itself.
    QStringList found(const PlanCondition &c, bool wholeBook = true)
    {
        const PlanSearchOutcome out = runPlanSearch(program.state, *book, c, wholeBook);
        if (out.kind != PlanSearchOutcome::Found)
            return {};
        QStringList all;
        // The months are listed without the filter; a month with no match simply adds nothing.
        for (const QString &m : book->months())
            all += contents(book->monthEntries(m, out.filter, MonthOrder::ByAdded));
        return all;
    }
};

// An entry as the window would hand it over: the text is unchecked and the id keeps its default,
// so save() takes it as a new row.
PlanEntry typedEntry(const QString &date, const QString &content, const QString &time = QString())
{
    PlanEntry e;
    e.date = date;
    e.content = content;
    e.time = time;
    return e;
}

// The column numbers are 0 date, 1 content, 2 time, 3 remark and 4 done. The period ends stay
// unset here; the period test fills them itself.
PlanCondition on(int column, const QString &word, FindMode mode = FindMode::Like)
{
    PlanCondition c;
    c.column = column;
    c.word = word;
    c.mode = mode;
    return c;
}

} // namespace

// Tests that need a filled book build their own Fixture. The pointer tests start from a bare
// TempProgram, because they check what findPlanFile does when the home lacks a pointer or a book.
class TestSchedule : public QObject {
    Q_OBJECT

private slots:
    // An empty stored value means the date is refused. Accepted forms all end as yyyy-MM-dd, so
    // 2024/1/5 is padded to 2024-01-05.
    void dateForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dashes") << "2024-01-15" << "2024-01-15";
        QTest::newRow("typed with dots") << "2024.01.15" << "2024-01-15";
        QTest::newRow("short parts") << "2024/1/5" << "2024-01-05";
        QTest::newRow("eight digits") << "20240115" << "2024-01-15";
        QTest::newRow("blanks around") << " 2024.01.15 " << "2024-01-15";
        QTest::newRow("leap day") << "2024-02-29" << "2024-02-29";
        QTest::newRow("no such day") << "2024-02-30" << "";
        QTest::newRow("no such month") << "2024.13.01" << "";
        // Each separator is accepted elsewhere in this table; it is the mixture within one date
        // that is refused.
        QTest::newRow("mixed separators") << "2024.01-15" << "";
        QTest::newRow("text") << "내일" << "";
        QTest::newRow("empty") << "" << "";
    }
    void dateForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(planDate(typed), stored);
        // The same text goes through checkedEntry, which must agree with planDate. The second
        // argument supplies the sample date in the refusal text, hence '2024-05-01' below.
        const CheckedEntry c = checkedEntry(typedEntry(typed, QStringLiteral("x")), QDate(2024, 5, 1));
        QCOMPARE(c.refusal.isEmpty(), !stored.isEmpty());
        if (stored.isEmpty())
            QCOMPARE(c.refusal, QStringLiteral("날짜표기가 잘못 되었습니다\r\n'2024-05-01'과 같은 형태로 입력해 주세요"));
        else
            QCOMPARE(c.entry.date, stored);
    }

    void timeForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // "-" : refused
        QTest::newRow("as shown") << "14:30" << "14:30";
        QTest::newRow("digits") << "1430" << "14:30";
        QTest::newRow("one-digit hour") << "9:05" << "09:05";
        // The last two digits are the minutes and the rest is the hour, so 905 becomes 09:05.
        QTest::newRow("three digits") << "905" << "09:05";
        QTest::newRow("empty") << "" << "";
        // 24:00 and 12:60 are the first values past the end of the hour and minute ranges.
        QTest::newRow("hour 24") << "24:00" << "-";
        QTest::newRow("minute 60") << "12:60" << "-";
        QTest::newRow("words") << "오후" << "-";
    }
    void timeForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The content is left empty on purpose: the rows with a valid time must still pass, so an
        // entry without content is not refused.
        const CheckedEntry c = checkedEntry(typedEntry(QStringLiteral("2024-01-15"), QString(), typed), QDate(2024, 5, 1));
        if (stored == QStringLiteral("-")) {
            // A refused time is a null string. Code that calls planTime has to test isNull(),
            // because isEmpty() is also true for a blank time, which is allowed.
            QVERIFY(planTime(typed).isNull());
            QCOMPARE(c.refusal, timeRefusal());
        } else {
            QCOMPARE(planTime(typed), stored);
            QVERIFY(c.refusal.isEmpty());
            QCOMPARE(c.entry.time, stored);
        }
    }

    void typingAndSteps_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eight digits") << "20240115" << false << "2024.01.15";
        QTest::newRow("own dashes") << "2024-01-15" << false << "2024-01-15";
        QTest::newRow("time digits") << "1430" << true << "14:30";
        QTest::newRow("own colon") << "14:30" << true << "14:30";
        QTest::newRow("own dots") << "2024.01.15" << false << "2024.01.15";
    }
    void typingAndSteps()
    {
        QFETCH(QString, keys);
        QFETCH(bool, time);
        QFETCH(QString, shown);
        QString box;
        // Replays the keys one at a time. With the box at 2024 and the key 0, the rule returns
        // "2024." and the key is added, giving 2024.0; the second dot arrives the same way after
        // 2024.01. If the user types a dash, dot or colon, no second separator may appear.
        for (const QChar k : keys)   // the rule runs before each character goes in
            box = (time ? timeWhileTyping(box, k) : dateWhileTyping(box, k)) + k;
        QCOMPARE(box, shown);
        // Whatever the typing rule produces, dotted or dashed, must also be readable by the parser
        // that runs on saving.
        QVERIFY(!(time ? planTime(box) : planDate(box)).isEmpty());
    }

    void upAndDown()
    {
        // 2024 is a leap year, so one day back from 1 March is the 29th.
        QCOMPARE(stepPlanDate(QStringLiteral("2024-03-01"), -1), QStringLiteral("2024-02-29"));
        QCOMPARE(stepPlanDate(QStringLiteral("2024-12-31"), 1), QStringLiteral("2025-01-01"));
        // A dotted date can be stepped too, but the result comes back with dashes.
        QCOMPARE(stepPlanDate(QStringLiteral("2024.01.31"), 1), QStringLiteral("2024-02-01"));
        // Text that is not a readable date gives an empty string, so the caller must not put the
        // result into the box unchecked.
        QCOMPARE(stepPlanDate(QStringLiteral("31/01/2024"), 1), QString());
    }

    void firstStartMakesTheDefaultBook()
    {
        TempProgram p;
        // The home has neither pointer nor book yet. In that case the lookup itself creates the
        // default book and writes the pointer to it.
        const PlanFileLookup found = findPlanFile(p.home());
        QVERIFY(found.created);
        QVERIFY(!found.missing);
        QCOMPARE(found.location.path(), p.home() + QStringLiteral("스케쥴/Plan60.mdb"));
        QVERIFY(QFile::exists(found.location.path()));
        // The pointer file holds two lines: the folder with its closing slash, then the file name.
        QCOMPARE(p.optionLines(QStringLiteral("PlanFile.Brv")),
                 (QStringList{p.home() + QStringLiteral("스케쥴/"), QStringLiteral("Plan60.mdb")}));
        QVERIFY(db::Database::open(found.location.path())->hasTable(QStringLiteral("plan")));
    }

    void anExistingBookIsKeptWhenThePointerIsMissing()
    {
        TempProgram p;
        {
            // The inner block releases this connection before findPlanFile looks at the file.
            auto db = createPlanFile(p.home() + QStringLiteral("스케쥴/Plan60.mdb"));
            PlanEntry e = typedEntry(QStringLiteral("2024-01-15"), QStringLiteral("총회"));
            ScheduleBook(db).save(e, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        }
        const PlanFileLookup found = findPlanFile(p.home());
        // Only the pointer is written anew. Creating a book here would put the stored entry at
        // risk, which is why its month is looked up below.
        QVERIFY(!found.created);
        QCOMPARE(p.optionLines(QStringLiteral("PlanFile.Brv")).size(), 2);
        QCOMPARE(ScheduleBook(db::Database::open(found.location.path())).months(),
                 QStringList{QStringLiteral("2024-01")});
    }

    void aPointerToAMissingFileIsReportedAndLeftAlone()
    {
        TempProgram p;
        // Neither the folder nor the file is made, so the pointer is well formed but leads
        // nowhere.
        const PlanLocation elsewhere{p.home() + QStringLiteral("usb/"), QStringLiteral("우리일정.mdb")};
        writePlanPointer(p.home(), elsewhere);
        const QStringList before = p.optionLines(QStringLiteral("PlanFile.Brv"));
        const PlanFileLookup found = findPlanFile(p.home());
        QVERIFY(found.missing);
        QCOMPARE(found.location.path(), elsewhere.path());
        QCOMPARE(p.optionLines(QStringLiteral("PlanFile.Brv")), before);
        QVERIFY(!QFile::exists(elsewhere.path()));
        // A missing book is not replaced by the default one. An empty book in its place would look
        // to the user as if the entries were lost.
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("스케쥴/Plan60.mdb")));
    }

    void monthsAndTheMonthView()
    {
        Fixture f;
        // Added before c-later but with a later time, 08:00 against 07:00, so the two month orders
        // must give different results for this day.
        f.add(QStringLiteral("2024-02-15"), QStringLiteral("b-new"), QString(), false, QStringLiteral("08:00"));
        f.add(QStringLiteral("2024.02.01"), QStringLiteral("a-old"));   // written by an older version
        f.add(QStringLiteral("2024-12-05"), QStringLiteral("dec"));
        f.add(QStringLiteral("2023-11-30"), QStringLiteral("nov"));
        f.add(QStringLiteral("2024-02-15"), QStringLiteral("c-later"), QString(), false, QStringLiteral("07:00"));
        // Newest month first. The dashed and the dotted February dates count as one month, so
        // 2024-02 appears once.
        QCOMPARE(f.book->months(),
                 (QStringList{QStringLiteral("2024-12"), QStringLiteral("2024-02"), QStringLiteral("2023-11")}));
        QCOMPARE(planMonth(QStringLiteral("2024.02.01")), QStringLiteral("2024-02"));
        // By date, then in the order added; or by date, then time.
        QCOMPARE(f.contents(f.book->monthEntries(QStringLiteral("2024-02"), {}, MonthOrder::ByAdded)),
                 (QStringList{QStringLiteral("a-old"), QStringLiteral("b-new"), QStringLiteral("c-later")}));
        QCOMPARE(f.contents(f.book->monthEntries(QStringLiteral("2024-02"), {}, MonthOrder::ByTime)),
                 (QStringList{QStringLiteral("a-old"), QStringLiteral("c-later"), QStringLiteral("b-new")}));
        QVERIFY(f.book->monthEntries(QStringLiteral("2024-03"), {}, MonthOrder::ByAdded).isEmpty());
    }

    void saveChangeAndDelete()
    {
        Fixture f;
        // The checked entry already holds the stored forms: 2024.01.15 becomes 2024-01-15 and 930
        // becomes 09:30.
        PlanEntry e = checkedEntry(typedEntry(QStringLiteral("2024.01.15"), QStringLiteral("총회"), QStringLiteral("930")),
                                   QDate(2024, 1, 1))
                          .entry;
        // Saving a new entry writes the row's id and the time of adding back into e. The later
        // calls in this test depend on that id.
        f.book->save(e, QDateTime(QDate(2024, 1, 2), QTime(8, 5, 9)));
        QVERIFY(e.id > 0);
        QCOMPARE(e.added, QStringLiteral("2024-01-02 08:05:09"));
        const db::Recordset rs = f.db->query(QStringLiteral("select * from [plan]"));
        // The columns are read by position: 0 is the date, 2 the time and 4 the done word, which
        // is empty for an open entry.
        QCOMPARE(rs.text(0), QStringLiteral("2024-01-15"));
        QCOMPARE(rs.text(2), QStringLiteral("09:30"));
        QCOMPARE(rs.text(4), QStringLiteral(""));
        e.remark = QStringLiteral("강당");
        // With an id set, save() updates the row instead of inserting one. The time passed now
        // must not replace the time of adding, which is checked below.
        f.book->save(e, QDateTime::currentDateTime());
        f.book->setDone(e.id, true);
        const QList<PlanEntry> back = f.book->monthEntries(QStringLiteral("2024-01"), {}, MonthOrder::ByAdded);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].remark, QStringLiteral("강당"));
        QVERIFY(back[0].done);
        QCOMPARE(back[0].added, QStringLiteral("2024-01-02 08:05:09"));
        // The number of rows removed is returned, so 0 would mean that the entry was already gone.
        QCOMPARE(f.book->remove(e.id), 1);
        QVERIFY(f.book->months().isEmpty());
        // A change to a row no longer there is reported, not taken as saved.
        QVERIFY_THROWS_EXCEPTION(AppError, f.book->save(e, QDateTime::currentDateTime()));
    }

    void conditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // In the order in which conditions() adds them, one day apart. So all.mid(1) is everything
        // but 정기총회, and all.mid(0, 4) everything but 비고없음, the one entry with an empty remark.
        const QStringList all = {"정기총회", "O'Neil 방문", "50% 할인", "a*b 모임", "비고없음"};
        QTest::newRow("part") << 1 << "총회" << int(FindMode::Like) << QStringList{"정기총회"};
        QTest::newRow("not") << 1 << "총회" << int(FindMode::Not) << all.mid(1);
        QTest::newRow("same") << 1 << "정기총회" << int(FindMode::Same) << QStringList{"정기총회"};
        QTest::newRow("same is whole") << 1 << "총회" << int(FindMode::Same) << QStringList{};
        QTest::newRow("quote") << 1 << "O'Neil" << int(FindMode::Like) << QStringList{"O'Neil 방문"};
        QTest::newRow("percent literal") << 1 << "0%" << int(FindMode::Like) << QStringList{"50% 할인"};
        // If the underscore worked as a wildcard, it would match all five entries; taken
        // literally, it matches none.
        QTest::newRow("underscore literal") << 1 << "_" << int(FindMode::Like) << QStringList{};
        QTest::newRow("star literal") << 1 << "*" << int(FindMode::Like) << QStringList{"a*b 모임"};
        // As a wildcard, a?b would find "a*b 모임".
        QTest::newRow("question literal") << 1 << "a?b" << int(FindMode::Like) << QStringList{};
        // An empty word asks for a blank field. Read as "contains nothing", it would match every
        // entry.
        QTest::newRow("empty word") << 3 << "" << int(FindMode::Like) << QStringList{"비고없음"};
        QTest::newRow("empty word, not") << 3 << "" << int(FindMode::Not) << all.mid(0, 4);
        QTest::newRow("empty word, same") << 3 << "" << int(FindMode::Same) << QStringList{"비고없음"};
        QTest::newRow("done") << 4 << "완결" << int(FindMode::Like) << QStringList{"정기총회", "50% 할인"};
        QTest::newRow("open") << 4 << "" << int(FindMode::Like) << QStringList{"O'Neil 방문", "a*b 모임", "비고없음"};
        QTest::newRow("not done") << 4 << "완결" << int(FindMode::Not)
                                  << QStringList{"O'Neil 방문", "a*b 모임", "비고없음"};
        QTest::newRow("time") << 2 << "09:" << int(FindMode::Like) << QStringList{"O'Neil 방문"};
    }
    void conditions()
    {
        QFETCH(int, column);
        QFETCH(QString, word);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        Fixture f;
        f.add(QStringLiteral("2024-01-05"), QStringLiteral("정기총회"), QStringLiteral("강당"), true);
        f.add(QStringLiteral("2024-01-06"), QStringLiteral("O'Neil 방문"), QStringLiteral("공항"), false,
              QStringLiteral("09:30"));
        f.add(QStringLiteral("2024-01-07"), QStringLiteral("50% 할인"), QStringLiteral("매장"), true);
        f.add(QStringLiteral("2024-01-08"), QStringLiteral("a*b 모임"), QStringLiteral("x"));
        f.add(QStringLiteral("2024-01-09"), QStringLiteral("비고없음"), QStringLiteral(""));
        // The mode travels through the data table as an int and is turned back into a FindMode
        // here.
        QCOMPARE(f.found(on(column, word, FindMode(mode))), expected);
        // A search that finds nothing leaves no condition behind.
        QCOMPARE(slotsInUse(f.program.state), !expected.isEmpty());
    }

    void periodsIncludeBothEndsAndOlderDates()
    {
        Fixture f;
        f.add(QStringLiteral("2024-03-01"), QStringLiteral("first"));
        // Compared as plain text this row would be lost: a dot sorts after a dash, so 2024.03.15
        // would come after the period's end, 2024-03-31. The condition has to treat both spellings
        // as the same kind of date.
        f.add(QStringLiteral("2024.03.15"), QStringLiteral("old form"));
        f.add(QStringLiteral("2024-03-31"), QStringLiteral("last"));
        f.add(QStringLiteral("2024-04-01"), QStringLiteral("after"));
        PlanCondition c;
        c.column = 0;
        c.from = QStringLiteral("2024-03-01");
        c.to = QStringLiteral("2024-03-31");
        QCOMPARE(f.found(c, false),
                 (QStringList{QStringLiteral("first"), QStringLiteral("old form"), QStringLiteral("last")}));
    }

    void slotsWithinAndOverAll()
    {
        Fixture f;
        f.add(QStringLiteral("2024-01-05"), QStringLiteral("총회 준비"), QStringLiteral("강당"));
        f.add(QStringLiteral("2024-01-06"), QStringLiteral("총회"), QStringLiteral("식당"));
        f.add(QStringLiteral("2024-01-07"), QStringLiteral("산행"), QStringLiteral("강당"));
        AppState &s = f.program.state;
        QCOMPARE(f.found(on(1, QStringLiteral("총회"))).size(), 2);
        // Two entries contain 총회 and two have the remark 강당, but only one has both. The second
        // condition narrows the first and takes slot 1.
        QCOMPARE(f.found(on(3, QStringLiteral("강당")), false), QStringList{QStringLiteral("총회 준비")});
        QVERIFY(!s.gsPlanWhere[1].isEmpty());
        // Nothing found within: the two conditions stay as they were, not the state of an earlier search.
        const auto before = s.gsPlanWhere;
        QVERIFY(f.found(on(3, QStringLiteral("없는곳")), false).isEmpty());
        QCOMPARE(s.gsPlanWhere, before);
        // Over all entries the earlier conditions are set aside.
        QCOMPARE(f.found(on(1, QStringLiteral("산행"))), QStringList{QStringLiteral("산행")});
        // The new search went into slot 0, and the old second condition must be cleared, or it
        // would go on narrowing the result.
        QVERIFY(s.gsPlanWhere[1].isEmpty());
        // Nothing found over all entries: the slots come back.
        QVERIFY(f.found(on(1, QStringLiteral("없음"))).isEmpty());
        QVERIFY(!s.gsPlanWhere[0].isEmpty());
        QVERIFY(f.found(on(1, QStringLiteral("산행"))).size() == 1);
    }

    void tenSlotsAreTheMost()
    {
        Fixture f;
        f.add(QStringLiteral("2024-01-05"), QStringLiteral("총회"), QStringLiteral("강당"));
        AppState &s = f.program.state;
        // The same condition is given ten times and takes a slot each time; repeats are not
        // merged.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f.found(on(1, QStringLiteral("총")), false).size(), 1);
        QVERIFY(!s.gsPlanWhere[9].isEmpty());
        const auto full = s.gsPlanWhere;
        // An eleventh condition is not added: the ten are tried again.
        QCOMPARE(f.found(on(1, QStringLiteral("없음")), false).size(), 1);
        QCOMPARE(s.gsPlanWhere, full);
    }

    void aFailingSearchLeavesNoConditionInItsSlot()
    {
        Fixture f;
        f.add(QStringLiteral("2024-01-05"), QStringLiteral("총회"));
        QCOMPARE(f.found(on(1, QStringLiteral("총회"))).size(), 1);
        const auto before = f.program.state.gsPlanWhere;
        // Without its table the search query has to fail, which is a different outcome from
        // finding nothing.
        f.db->execute(QStringLiteral("drop table [plan]"));
        const PlanSearchOutcome out = runPlanSearch(f.program.state, *f.book, on(3, QStringLiteral("강당")), false);
        QCOMPARE(out.kind, PlanSearchOutcome::Failed);
        QVERIFY(!out.message.isEmpty());
        // The first condition is still in its slot, and the failed one has left no trace beside
        // it.
        QCOMPARE(f.program.state.gsPlanWhere, before);
    }

    void monthDeletionKeepsWhatTheSearchLeavesOut()
    {
        Fixture f;
        f.add(QStringLiteral("2024-02-01"), QStringLiteral("총회"));
        f.add(QStringLiteral("2024.02.09"), QStringLiteral("총회 뒤풀이"));
        f.add(QStringLiteral("2024-02-10"), QStringLiteral("산행"));
        f.add(QStringLiteral("2024-03-01"), QStringLiteral("총회"));
        const PlanSearchOutcome out = runPlanSearch(f.program.state, *f.book, on(1, QStringLiteral("총회")), true);
        // The filter of the search limits the deletion to the two matching February rows, the
        // dotted date included. 산행 stays because it does not match, and the March entry because it
        // is in another month.
        QCOMPARE(f.book->removeMonth(QStringLiteral("2024-02"), out.filter), 2);
        QCOMPARE(f.contents(f.book->monthEntries(QStringLiteral("2024-02"), {}, MonthOrder::ByAdded)),
                 QStringList{QStringLiteral("산행")});
        // An empty filter removes whatever is left of the month, so a caller with a search active
        // must pass its filter along.
        QCOMPARE(f.book->removeMonth(QStringLiteral("2024-02"), {}), 1);
        QCOMPARE(f.book->months(), QStringList{QStringLiteral("2024-03")});
    }

    void theSheetReadBack()
    {
        Fixture f;
        // Added first but dated last, so it must move to the end of the sheet.
        f.add(QStringLiteral("2024-03-31"), QStringLiteral("말일"), QStringLiteral("강당"), true);
        f.add(QStringLiteral("2024-03-02"), QStringLiteral("007"), QStringLiteral(""), false, QStringLiteral("18:00"));
        f.add(QStringLiteral("2024.03.02"), QStringLiteral("같은 날 나중"), QStringLiteral("비고"), false,
              QStringLiteral("07:00"));
        f.add(QStringLiteral("2024-04-01"), QStringLiteral("다음 달"));
        // The test makes the target folder itself before the sheet is written there.
        QVERIFY(QDir().mkpath(f.program.home() + QStringLiteral("Excel")));
        const QString path = f.program.home() + QStringLiteral("Excel/20240301120000.xlsx");
        // Returns the number of entries written: three of the four, since 1 April lies outside the
        // period.
        QCOMPARE(writePlanSheet(*f.book, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), {}, path), 3);
        const sheet::Sheet s = sheet::readSheet(path);
        // The layout checked here has the title in row 0, the period in row 2, the headings in row
        // 3 and the entries from row 4 on, counted from zero.
        QCOMPARE(s.text(0, 1), QStringLiteral("기간별 일정"));
        QCOMPARE(s.text(2, 0), QStringLiteral("기간 : 2024-03-01~2024-03-31"));
        const QStringList headings = {"날짜", "내용", "시간", "비고", "완결"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(s.text(3, c), headings[c]);
        // Same date: in the order added, whatever the time says; text stays text.
        QCOMPARE(s.value(4, 1), QVariant(QStringLiteral("007")));
        QCOMPARE(s.text(5, 1), QStringLiteral("같은 날 나중"));
        // The date is written as stored, dots included, although for sorting it counts as the same
        // day as 2024-03-02.
        QCOMPARE(s.text(5, 0), QStringLiteral("2024.03.02"));
        QCOMPARE(s.text(6, 1), QStringLiteral("말일"));
        QCOMPARE(s.text(6, 3), QStringLiteral("강당"));
        // A done entry shows a circle on the sheet, not the word 완결 that the table stores; an open
        // one leaves the cell blank.
        QCOMPARE(s.text(6, 4), QStringLiteral("○"));
        QCOMPARE(s.text(4, 4), QString());
        // Row 7 would be a fourth entry; it is blank because the April one was left out.
        QCOMPARE(s.text(7, 1), QString());

        const QString empty = f.program.home() + QStringLiteral("Excel/empty.xlsx");
        // A period without entries returns 0 but still produces a workbook with its headings, so 0
        // does not mean that no file was written.
        QCOMPARE(writePlanSheet(*f.book, QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31"), {}, empty), 0);
        const sheet::Sheet e = sheet::readSheet(empty);
        QCOMPARE(e.text(3, 4), QStringLiteral("완결"));
        QCOMPARE(e.text(4, 0), QString());
    }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
