/*
 * Runs gsDelNull against a small member table and checks that it replaces the Null fields of one
 * record with a value fitting their type and returns how many it filled. Each test builds its own
 * program folder and database, inserts records with SQL, makes the call and reads the row back
 * through seek. The failure tests check the other side: an error reaches the caller, the record
 * stays as it was, and gbBusy is off again.
 */
#include "common/null_fields.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace db;

namespace {

// The order of the fields matters: the tests read rows by position, so 성명 is row[1], 메모 row[2] and
// so on up to 직장 in row[7].
TableDef members()
{
    TableDef t;
    t.name = QStringLiteral("회원명부");
    t.fields = {FieldDef::autoNumber(QStringLiteral("codeman")), FieldDef::text(QStringLiteral("성명"), 20),
                FieldDef::memo(QStringLiteral("메모")),         FieldDef::longInt(QStringLiteral("회비")),
                FieldDef::date(QStringLiteral("생일")),          FieldDef::boolean(QStringLiteral("음력")),
                FieldDef::dbl(QStringLiteral("비율")),           FieldDef::text(QStringLiteral("직장"), 20)};
    t.indexes = {IndexDef{QStringLiteral("codeman"), {QStringLiteral("codeman")}, true, true}};
    return t;
}

} // namespace

class TestNullFields : public QObject {
    Q_OBJECT
private slots:
    void fillsEveryNullFieldByType()
    {
        TempProgram p;
        auto d = Database::create(p.home() + QStringLiteral("Member.mdb"), QStringLiteral("member"), {members()});
        // Record 1 leaves six fields Null, 메모 to 직장, hence the count of 6 below.
        d->execute(QStringLiteral("insert into [회원명부] (codeman, 성명) values (1, '홍길동')"));
        d->execute(QStringLiteral("insert into [회원명부] (codeman) values (2)"));

        QCOMPARE(gsDelNull(p.state, *d, QStringLiteral("회원명부"), QStringLiteral("codeman"), 1), 6);
        QVERIFY(!p.state.gbBusy);
        const QVariantList row = *d->seek(QStringLiteral("회원명부"), QStringLiteral("codeman"), {1});
        QCOMPARE(row[1].toString(), QStringLiteral("홍길동"));
        // The empty text (not Null, not a blank) in text and memo fields.
        QVERIFY(!row[2].isNull());
        QVERIFY(!row[7].isNull());
        QCOMPARE(row[2].toString(), QStringLiteral(""));
        // A Null would also convert to 0 here; the count above and the 0 from the second call
        // below show that the fields were really written.
        QCOMPARE(row[3].toLongLong(), 0);
        QCOMPARE(row[4].toString(), QStringLiteral("1899-12-30"));
        QCOMPARE(row[5].toInt(), 0);
        QCOMPARE(row[6].toDouble(), 0.0);
        QCOMPARE(row[7].toString(), QStringLiteral(""));
        // Other records are left alone; a record without Null fields is not written.
        QVERIFY(d->seek(QStringLiteral("회원명부"), QStringLiteral("codeman"), {2})->at(1).isNull());
        QCOMPARE(gsDelNull(p.state, *d, QStringLiteral("회원명부"), QStringLiteral("codeman"), 1), 0);
    }

    void failingFieldChangesNothingAndClearsBusy()
    {
        TempProgram p;
        auto d = Database::create(p.home() + QStringLiteral("Member.mdb"), QStringLiteral("member"), {members()});
        d->execute(QStringLiteral("insert into [회원명부] (codeman) values (1)"));
        // 성명 stands before 메모 and 회비 after it, and all are Null, so the refused field has unfilled
        // neighbours on both sides.
        d->executeScript(QStringLiteral("create trigger no_memo before update of 메모 on 회원명부 "
                                        "begin select raise(abort, 'locked'); end"));
        bool failed = false;
        try {
            gsDelNull(p.state, *d, QStringLiteral("회원명부"), QStringLiteral("codeman"), 1);
        } catch (const AppError &) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!p.state.gbBusy);
        const QVariantList row = *d->seek(QStringLiteral("회원명부"), QStringLiteral("codeman"), {1});
        // All or nothing: the fields before the failing one are not filled either.
        QVERIFY(row[1].isNull());
        QVERIFY(row[2].isNull());
        QVERIFY(row[3].isNull());
        // The failure is logged under the procedure's name.
        const QStringList logs = QDir(p.home() + QStringLiteral("Log")).entryList(QDir::Files);
        // Must hold before logs[0] is read; a failed QCOMPARE leaves the test function.
        QCOMPARE(logs.size(), 1);
        QVERIFY(p.readFile(QStringLiteral("Log/") + logs[0]).contains("\tgsDelNull\t"));
    }

    void missingRecordIsAnError()
    {
        TempProgram p;
        auto d = Database::create(p.home() + QStringLiteral("Member.mdb"), QStringLiteral("member"), {members()});
        // Stays 0 if nothing is thrown, which the comparison at the end then reports.
        int number = 0;
        try {
            gsDelNull(p.state, *d, QStringLiteral("회원명부"), QStringLiteral("codeman"), 7);
        } catch (const AppError &e) {
            number = e.number;
        }
        QCOMPARE(number, int(AppError::NoCurrentRecord));
    }
};

QTEST_GUILESS_MAIN(TestNullFields)
#include "tst_null_fields.moc"
