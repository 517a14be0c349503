// The print button before the chooser: the sender file made once, the selection as keys, each message alone, the
// member the list returns to; and the chooser's clean-up of the print table (rows without an address, failures
// reported).
#include "print/print_entry.h"

#include "addresses/delivery_code_fill.h"
#include "data/print_table.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "print/sender_file_schema.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QFileInfo>
#include <QtTest>

namespace {

// Follows a press of the print button from the selected keys to the rows of the print table, in a
// temporary program with its own member file. startPrintEntry makes the sender file if needed,
// checks the selection and the list, and only then has the print table built; later tests build
// the table directly and pass it on to removeRowsWithoutAddress and preparePrint. The databases
// all hang on p.state, and messages shown on the way collect in answers.prompts. Members have to
// be added before a press or a build that names their keys.
struct Printing {
    TempProgram p;
    DialogAnswers answers;
    QList<qint64> keys;
    // Runs after p has been constructed, so the program state exists by the time the member file
    // is opened in it.
    Printing() { fixture::startWithMemberFile(p.state); }
    // Returns the new key and also appends it to keys, so a test can select everybody it added by
    // passing t.keys.
    qint64 member(const fixture::Fields &fields)
    {
        keys << fixture::addMember(*p.state.gdbMember, fields);
        return keys.back();
    }
    // listRows is given apart from the selection because the two are checked separately: a key may
    // be selected while the list counts as empty.
    print::PrintEntry enter(const QList<qint64> &selected, int listRows)
    {
        return print::startPrintEntry(p.state, {QString(), selected, false}, listRows);
    }
    int printRows() { return data::printRowCount(p.state); }
};

} // namespace

class TestPrintEntry : public QObject {
    Q_OBJECT
private slots:
    void senderFileMadeOnce()
    {
        Printing t;
        const QString path = print::senderFilePath(t.p.home());
        QCOMPARE(path, t.p.home() + QStringLiteral("보내는사람/Send.mdb"));
        // Must hold before the first press, or finding the file afterwards would prove nothing.
        QVERIFY(!QFileInfo::exists(path));
        // Nothing is selected and the list is empty, yet the file appears: it is made before the
        // selection is looked at.
        t.enter({}, 0);
        QVERIFY(QFileInfo::exists(path));
        {
            // The inner block ends this handle before the second press opens the same file.
            auto d = db::Database::open(path);
            const QStringList send = d->tableDef(print::kSenderTable).fieldNames();
            QCOMPARE(send.size(), 14);
            QCOMPARE(send.first(), QStringLiteral("send0"));
            QCOMPARE(d->tableDef(print::kSenderPosTable).fieldNames(), QStringList{QStringLiteral("Pos")});
            // A mark to recognise the file by. Had the second press made the file anew, the row
            // would be gone.
            d->execute(QStringLiteral("insert into Pos values ('2')"));
        }
        t.enter({}, 0);
        QCOMPARE(db::Database::open(path)->scalar(QStringLiteral("select Pos from Pos")).toString(),
                 QStringLiteral("2"));
    }

    void senderFileThatCannotBeMadeStopsThePress()
    {
        Printing t;
        // A plain file takes the name of the folder, so neither the folder nor the file inside it
        // can be created.
        t.p.writeFile(QStringLiteral("보내는사람"), "a file where the folder should be");
        const qint64 a = t.member({{"성명", "가"}});
        // A member is selected and the list has a row, so the exception can only come from the
        // sender file. It leaves startPrintEntry as it is, and the caller has to handle it.
        QVERIFY_THROWS_EXCEPTION(AppError, t.enter({a}, 1));
        QVERIFY(t.answers.prompts.isEmpty());
    }

    // Nothing selected, or an empty list: the one message, and the print table is not rebuilt.
    void nothingSelected_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("listRows");
        QTest::newRow("no selection") << false << 2;
        QTest::newRow("empty list") << true << 0;
    }
    void nothingSelected()
    {
        QFETCH(bool, selected);
        QFETCH(int, listRows);
        Printing t;
        const qint64 a = t.member({{"성명", "가"}});
        // Fills the print table with one row beforehand; that row has to be there still after the
        // refused press.
        QVERIFY(data::BuildPrintSelection(t.p.state, {QString(), {a}, false}).ok);
        const print::PrintEntry e = t.enter(selected ? QList<qint64>{a} : QList<qint64>{}, listRows);
        QVERIFY(!e.opensChooser);
        // The text is returned for the caller to show. Nothing is prompted here, which keeps it to
        // one message.
        QCOMPARE(e.message, QStringLiteral("데이타를 입력하신 후 출력이 가능합니다"));
        QVERIFY(t.answers.prompts.isEmpty());   // the builder did not run: no "자료가 없습니다"
        QCOMPARE(t.printRows(), 1);
    }

    void everyMemberExcludedGivesTheBuildersMessageAlone()
    {
        Printing t;
        // The value in 입력일시 is what keeps this member out of the print table, so the builder ends
        // up with no rows.
        const qint64 a = t.member({{"성명", "가"}, {"입력일시", "1"}});
        const print::PrintEntry e = t.enter({a}, 1);
        QVERIFY(!e.opensChooser);
        // The builder has already shown its own prompt. A text returned as well would make the
        // caller show a second one.
        QVERIFY(e.message.isEmpty());
        QCOMPARE(t.answers.prompts, QStringList{QStringLiteral("자료가 없습니다")});
    }

    void selectedMembersInSelectionOrder()
    {
        Printing t;
        const qint64 a = t.member({{"성명", "가"}});
        const qint64 b = t.member({{"성명", "나"}});
        const qint64 c = t.member({{"성명", "다"}});
        members::Selection s;
        s.add(2);
        // Row 2 is added before the run over rows 0 to 2 and again after it, yet gives a single
        // key, and in last place: a, b, c.
        s.selectRun(0, 2, {2});
        s.add(2);
        const QList<qint64> keys = print::selectionKeys(s, {a, b, c});
        QCOMPARE(keys, (QList<qint64>{a, b, c}));
        s.clear();
        s.add(2);
        s.add(0);
        // Keys follow the order of selecting, not the order of the list: rows 2 and 0 give c, then
        // a.
        QCOMPARE(print::selectionKeys(s, {a, b, c}), (QList<qint64>{c, a}));
        const print::PrintEntry e = t.enter({c, a}, 3);
        QVERIFY(e.opensChooser);
        QVERIFY(e.message.isEmpty());
        // Here a is first in the list but was selected last, so the test tells the two apart.
        QCOMPARE(e.currentKey, a);   // the last one selected
        QVERIFY(t.answers.prompts.isEmpty());
        // Three members exist, but only the two selected reach the print table.
        QCOMPARE(t.printRows(), 2);
    }

    // Which rows the chooser's "주소가 없는 자료는 제외" removes.
    void removal_data()
    {
        QTest::addColumn<QVariant>("place");
        QTest::addColumn<QVariant>("company");
        QTest::addColumn<QVariant>("home");
        QTest::addColumn<bool>("removed");
        // A default QVariant is stored as Null, which has to count as no address just like an
        // empty text or blanks.
        const QVariant null;
        // The delivery place decides which address counts: "0" looks at the company alone, "1" at
        // the home alone. A home address therefore doesn't save this row.
        QTest::newRow("company, none") << QVariant("0") << QVariant("") << QVariant("집") << true;
        QTest::newRow("company, blanks") << QVariant("0") << QVariant("  ") << QVariant("집") << true;
        QTest::newRow("company, Null") << QVariant("0") << null << QVariant("집") << true;
        QTest::newRow("company, kept") << QVariant("0") << QVariant("회사") << null << false;
        QTest::newRow("home, Null") << QVariant("1") << QVariant("회사") << null << true;
        QTest::newRow("home, kept") << QVariant("1") << null << QVariant("집") << false;
        // With an empty, Null or other place either address will do, and the row goes only when
        // both are blank.
        QTest::newRow("empty place, company only") << QVariant("") << QVariant("회사") << QVariant("") << false;
        QTest::newRow("empty place, home only") << QVariant("") << null << QVariant("집") << false;
        QTest::newRow("empty place, none") << QVariant("") << QVariant(" ") << null << true;
        QTest::newRow("Null place, none") << null << null << null << true;
        QTest::newRow("other place, home only") << QVariant("2") << QVariant("") << QVariant("집") << false;
    }
    void removal()
    {
        QFETCH(QVariant, place);
        QFETCH(QVariant, company);
        QFETCH(QVariant, home);
        QFETCH(bool, removed);
        Printing t;
        // A second row with an address where it is needed, to show that the clean-up deletes by
        // row and doesn't empty the table.
        const qint64 kept = t.member({{"배달장소", "0"}, {"주소11", "회사"}});
        const qint64 m = t.member({{"배달장소", place}, {"주소11", company}, {"주소21", home}});
        QVERIFY(data::BuildPrintSelection(t.p.state, {QString(), {kept, m}, false}).ok);
        // The return value is the number of deleted rows, so it and the rows left add up to 2.
        QCOMPARE(data::removeRowsWithoutAddress(t.p.state), removed ? 1 : 0);
        QCOMPARE(t.printRows(), removed ? 1 : 2);
    }

    void failedRemovalIsReportedAndThePrintGoesOn()
    {
        Printing t;
        // One row has to lack its address: the trigger below fires per deleted row, so without a
        // match the delete would succeed.
        const qint64 a = t.member({{"배달장소", "0"}, {"주소11", ""}});
        t.member({{"배달장소", "0"}, {"주소11", "회사"}});
        QVERIFY(data::BuildPrintSelection(t.p.state, {QString(), t.keys, false}).ok);
        // Makes SQLite refuse the delete with an error and undo the statement, while reading and
        // counting still work.
        t.p.state.gdbTemp->execute(QStringLiteral("create trigger keep before delete on tmp_tb_tester "
                                                  "begin select raise(abort, 'locked'); end"));
        addresses::JBApi api;
        // The first flag asks for the clean-up.
        const addresses::PrintPrepared r = addresses::preparePrint(t.p.state, {true, false, false}, api);
        QCOMPARE(r.failures.size(), 1);
        QVERIFY(r.failures.first().startsWith(QStringLiteral("주소가 없는 자료를 지우지 못했습니다.")));
        // Both rows are still counted, including the one without an address, since the failed
        // delete removed nothing.
        QCOMPARE(r.rows, 2);
        QVERIFY(r.proceeds());
        QVERIFY(data::printRowCount(t.p.state) == 2 && a > 0);
    }

    void failedCountStopsThePrintWithItsReason()
    {
        Printing t;
        t.member({{"배달장소", "0"}, {"주소11", "회사"}});
        QVERIFY(data::BuildPrintSelection(t.p.state, {QString(), t.keys, false}).ok);
        // Without the table the row count itself fails, and unlike a failed clean-up this stops
        // the print.
        t.p.state.gdbTemp->execute(QStringLiteral("drop table tmp_tb_tester"));
        addresses::JBApi api;
        // The clean-up is switched off, so the missing table is first noticed by the count and not
        // reported as a failed delete.
        const addresses::PrintPrepared r = addresses::preparePrint(t.p.state, {false, false, false}, api);
        QVERIFY(r.failures.isEmpty());
        QVERIFY(!r.proceeds());
        QVERIFY(r.message.startsWith(QStringLiteral("인쇄할 자료를 셀 수 없습니다.\n")));
        // Longer than the heading alone, which means that the cause follows on the next line.
        QVERIFY(r.message.size() > QStringLiteral("인쇄할 자료를 셀 수 없습니다.\n").size());
    }
};

// Runs without a GUI application, where message boxes can't be shown; prompts have to be taken by
// DialogAnswers.
QTEST_GUILESS_MAIN(TestPrintEntry)
#include "tst_print_entry.moc"
