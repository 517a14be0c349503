// The record display on a member file: the dues of the working year and the arrears read by key, nothing
// written while members are shown, a failed read shown as the empty state and logged; what a record change does.
#include "members/record_display.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace members;

namespace {

// A member table with 53 fields but mostly made-up names, for creating a file that holds members
// and no dues. Only 메모2, at 48 as a memo, and codeman, last as a number, have real names.
db::TableDef memberTable()
{
    db::TableDef t{"회원명부", {}, {}};
    for (int i = 0; i < 52; ++i)
        t.fields << (i == 48 ? db::FieldDef::memo("메모2") : db::FieldDef::text(QStringLiteral("f%1").arg(i), 50));
    t.fields << db::FieldDef::longInt("codeman");
    return t;
}

// Hashes the whole file, so a write that alters bytes is noticed even when the rows read the same
// afterwards.
QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Runs the display against real member files, each in its own temporary program folder. A row read
// with select * goes through recordValues(), and its codeman is the key that readDues() uses for
// the months and the arrears text. The last two tests need no file: they check the choice of
// action on a record change and the values left after clearing.
class TestRecordDues : public QObject {
    Q_OBJECT
private slots:
    void readsTheWorkingYearAndArrears()
    {
        TempProgram tp;
        auto dbm = data::createMemberFile(tp.home() + "Member.mdb");
        // The paid flag comes before the amount here, so "0, 10000" means 10,000 unpaid.
        const QString ins = "insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (?, ?, ?, ?, ?, ?)";
        dbm->execute(ins, {7, 2024, 0, 1, 10000, "2024-01-03"});
        dbm->execute(ins, {7, 2024, 1, 0, 10000, ""});
        dbm->execute(ins, {7, 2024, 2, 1, 0, "2024-03-01"});
        // The last two columns are Null: the month must show empty, and the unpaid row adds
        // nothing to the arrears.
        dbm->execute(ins, {7, 2024, 3, 0, QVariant(), QVariant()});
        dbm->execute(ins, {7, 2021, 5, 0, 2500, ""});
        dbm->execute(ins, {7, 2024, 12, 0, 99999, ""});
        dbm->execute(ins, {8, 2024, 4, 0, 5000, ""});
        const DuesView v = readDues(*dbm, 7, 2024);
        QCOMPARE(v.months[0].amount, QString("10,000"));
        QCOMPARE(v.months[0].date, QString("2024-01-03"));
        QVERIFY(v.months[0].paid);
        QVERIFY(!v.months[1].paid);
        QCOMPARE(v.months[2].amount, QString());
        QVERIFY(v.months[2].paid);
        QCOMPARE(v.months[3].amount, QString());
        QCOMPARE(v.months[3].date, QString());
        QCOMPARE(v.months[4].amount, QString());   // member 8's
        // 10,000 from month 1 of 2024 and 2,500 from 2021 make 12,500. The row for month 12 and
        // the one of member 8 are left out.
        QCOMPARE(v.misu, QString("미수금 12,500 원"));

        const DuesView none = readDues(*dbm, 9, 2024);
        QCOMPARE(none.misu, QString("미수금 없음"));
        // Member 7 has a row for month 5 of 2021, which counts as arrears but must not appear
        // among the months of 2022.
        QCOMPARE(readDues(*dbm, 7, 2022).months[5].amount, QString());
    }

    void showingWritesNothing()
    {
        TempProgram tp;
        const QString path = tp.home() + "Member.mdb";
        {
            // The inner block destroys the database handle before the file is hashed; the second
            // block does the same before the hashes are compared.
            auto dbm = data::createMemberFile(path);
            dbm->execute("insert into [회원명부] (성명, codeman) values (?, ?)", {"홍길동", 7});   // Nulls elsewhere
            fixture::addDues(*dbm, 7, 2024, 1, 100, 0, "");
        }
        const QByteArray before = digest(path);
        {
            auto dbm = db::Database::open(path);
            const db::Recordset rs = dbm->query("select * from [회원명부]");
            const RecordValues v = recordValues(rs.row(0), RecordFieldIndex::standard());
            QCOMPARE(v.txtData[1], QString("홍길동"));
            QCOMPARE(v.txtData[12], QString());
            QCOMPARE(v.memo2, QString());
            QCOMPARE(readDues(*dbm, v.codeman, 2024).misu, QString("미수금 100 원"));
            // The display turned this Null into empty text in its own values only; the record it
            // read still holds the Null.
            QVERIFY(rs.row(0).at(12).isNull());
        }
        QCOMPARE(digest(path), before);
        // A file opened for reading only shows the member all the same.
        auto ro = db::Database::open(path, db::Database::Mode::ReadOnly);
        QCOMPARE(readDues(*ro, 7, 2024).months[1].amount, QString("100"));
    }

    void memberOfTheSchema()
    {
        TempProgram tp;
        auto dbm = data::createMemberFile(tp.home() + "Member.mdb");
        // Sets at least one column for each kind of control, all with values that differ from the
        // empty state, so a column that isn't found can't pass by chance. 메모2 is the exception and
        // checks the Null case.
        const qint64 key = fixture::addMember(*dbm, {{"성명", "홍길동"}, {"이메일", "a@b.kr"}, {"그룹", "2기"},
                                                    {"참고7", "1"}, {"메모1", "인물"}, {"메모2", QVariant()},
                                                    {"인쇄추가", "1"}, {"배달장소", "1"}, {"입력일시", "1"},
                                                    {"가입년월일", "2"}, {"납입유무", "2"}, {"분기구분", "1"},
                                                    {"전화1", "02-000-0000"}});
        fixture::addDues(*dbm, key, 2024, 2, 30000, 0, "");
        // select * returns the columns in table order and standard() is given no names, so this
        // test fails if the order in the schema and the display's positions drift apart. 이메일, for
        // example, must arrive at 16 and 그룹 at 19.
        const db::Recordset rs = dbm->query("select * from [회원명부] where codeman = ?", {key});
        const RecordValues v = recordValues(rs.row(0), RecordFieldIndex::standard());
        QCOMPARE(v.txtData[1], QString("홍길동"));
        QCOMPARE(v.txtData[16], QString("a@b.kr"));
        QCOMPARE(v.txtData[19], QString("2기"));
        QCOMPARE(v.xOptSungB, 1);
        QCOMPARE(v.memo1, QString("인물"));
        QCOMPARE(v.memo2, QString());
        QVERIFY(v.ChkAdd && v.xChkPrint);
        QCOMPARE(v.OptWhere, 1);
        QCOMPARE(v.xOptSunNap, 1);
        QCOMPARE(v.OptKum, 1);
        QCOMPARE(v.xOptYangEum, 1);
        QCOMPARE(v.tel1, QString("02-000-0000"));
        QCOMPARE(v.codeman, key);
        const DuesView d = readDues(*dbm, key, 2024);
        QCOMPARE(d.months[2].amount, QString("30,000"));
        QCOMPARE(d.misu, QString("미수금 30,000 원"));
    }

    void failedReadShowsEmptyAndIsLogged()
    {
        TempProgram tp;
        auto dbm = db::Database::create(tp.home() + "Member.mdb", "member", {memberTable()});   // no 금액
        const DuesView v = readDues(*dbm, 7, 2024);
        // The query on the absent table must not throw out of readDues(); the caller gets the same
        // text as for a member without arrears.
        QCOMPARE(v.misu, QString("미수금 없음"));
        for (const MonthView &m : v.months)
            QVERIFY(m.amount.isEmpty() && m.date.isEmpty() && !m.paid);
        const QStringList logs = QDir(tp.home() + "Log").entryList(QDir::Files);
        // Checked before logs[0] is used, as QCOMPARE leaves the test when no log file was
        // written.
        QCOMPARE(logs.size(), 1);
        QVERIFY(tp.readFile("Log/" + logs[0]).contains("Data1_Reposition"));
    }

    void actions_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("addNewVisible");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("action");
        // An empty list is decided before the busy state: 0 records while busy still clears,
        // whereas 5 records while busy update only the counters.
        QTest::newRow("empty list") << 0 << true << false << int(DisplayAction::Clear);
        // With no records and the add button hidden, a new member is being typed in, and clearing
        // would wipe that entry.
        QTest::newRow("empty list, new member entered") << 0 << false << false << int(DisplayAction::Nothing);
        QTest::newRow("empty list while busy") << 0 << true << true << int(DisplayAction::Clear);
        QTest::newRow("busy") << 5 << true << true << int(DisplayAction::CountersOnly);
        QTest::newRow("a member") << 5 << true << false << int(DisplayAction::Full);
    }
    void actions()
    {
        QFETCH(int, records);
        QFETCH(bool, addNewVisible);
        QFETCH(bool, busy);
        QFETCH(int, action);
        // The enum travels as int because the data column was declared as int.
        QCOMPARE(int(displayAction(records, addNewVisible, busy)), action);
    }

    void clearing()
    {
        // Every value starts out different from its cleared state, so a field that clearing
        // forgets is noticed.
        RecordValues shown;
        for (int i = 0; i < 34; ++i)
            shown.txtData[i] = QStringLiteral("v%1").arg(i);
        // Position 19 is the 그룹 field, the one text that survives clearing.
        shown.txtData[19] = "2기";
        shown.memo1 = "memo";
        shown.ChkAdd = false;
        shown.OptKum = 1;
        shown.xChkPrint = true;
        shown.OptWhere = 1;
        shown.xOptSungB = 1;
        const RecordValues c = clearedValues(shown);
        QCOMPARE(c.txtData[19], QString("2기"));
        for (int i = 0; i < 34; ++i)
            if (i != 19)
                QVERIFY(c.txtData[i].isEmpty());
        QVERIFY(c.memo1.isEmpty());
        // Clearing ticks this box instead of emptying it, which is why it starts as false above.
        QVERIFY(c.ChkAdd);
        QCOMPARE(c.OptKum, 0);
        QVERIFY(!c.xChkPrint);
        QCOMPARE(c.OptWhere, 1);    // left alone
        QCOMPARE(c.xOptSungB, 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordDues)
#include "tst_record_dues.moc"
