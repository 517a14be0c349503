// Deleting members: the copy into the recycle bin with its number rule and dues, the delete from the member file
// afterwards, a copy that fails deleting nothing, the final delete inside the bin, and the questions asked.
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/recycle_bin.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace roster;

namespace {

// Runs deleteMembers on temporary member files, then reads back both the member file and the bin
// to see where members and dues ended up. With an ordinary file open, members and dues are first
// copied to the file at recycleBinPath and then deleted from the open file; with the bin itself
// open there is only the delete. The open file is found through the program state, whose
// gdbMember, gsDbDir and gsDbName must agree for the bin to be recognised. Faults are injected
// with database triggers, so the failing step is fixed and both files can be checked for rollback.
const QString kName = QStringLiteral("성명");

// toInt gives 0 for a value it cannot convert, so a 0 means "no rows" only because the callers
// pass count(*) queries, which always yield a number.
int count(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    return d.scalar(sql, params).toInt();
}

// The constructor opens a member file into the state's gdbMember. m() dereferences that pointer,
// so helpers and tests use the same connection that deleteMembers works on.
struct Program {
    TempProgram p;
    Program() { fixture::startWithMemberFile(p.state); }
    db::Database &m() { return *p.state.gdbMember; }
    // Adds a member with a name only and returns its number. Dues go to months 0 to duesMonths -
    // 1, dated one month higher: month 0 becomes 2024-01-05. The date pattern has a fixed leading
    // 0, so it holds for up to nine months; a tenth would give 2024-010-05.
    qint64 member(const QString &name, int duesMonths = 0)
    {
        const qint64 key = fixture::addMember(m(), {{kName, name}});
        for (int month = 0; month < duesMonths; ++month)
            fixture::addDues(m(), key, 2024, month, 10000, 1, QStringLiteral("2024-0%1-05").arg(month + 1));
        return key;
    }
    // Opens the bin by path through its own handle, so the tests read what reached the file rather
    // than state held by deleteMembers. It is called after deleteMembers has run, when the bin is
    // there to open.
    std::shared_ptr<db::Database> bin()
    {
        return db::Database::open(recycleBinPath(p.state));
    }
    // A bin that exists before the delete.
    std::shared_ptr<db::Database> earlierBin()
    {
        // The folder has to exist before the database file can be created in it. mkpath also
        // succeeds when the folder is already there.
        QDir().mkpath(p.home() + QStringLiteral("데이타"));
        return data::createMemberFile(recycleBinPath(p.state));
    }
};

} // namespace

class TestRecycleBin : public QObject {
    Q_OBJECT
private slots:
    // Each expected entry is prompt and caption joined by a bar. One member is asked about once,
    // several are asked about twice, and the wording depends on whether the open file is the bin.
    void questions_data()
    {
        QTest::addColumn<bool>("several");
        QTest::addColumn<bool>("inBin");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("one, ordinary file") << false << false
                                            << QStringList{"현재자료를 휴지통으로 이동시키겠습니까?|삭   제"};
        QTest::newRow("one, in the bin") << false << true
                                         << QStringList{"현재자료를 영구히 삭제 하시겠습니까?(복구안됨)|삭   제"};
        QTest::newRow("several, ordinary file")
            << true << false
            << QStringList{"선택된 모든 데이타를 휴지통으로 이동시키겠습니까?|삭   제",
                           "현재 선택된 모든 데이타를 휴지통으로 이동합니다|삭제 재확인"};
        QTest::newRow("several, in the bin")
            << true << true
            << QStringList{"선택된 모든 데이타를 영구히 삭제 하시겠습니까?(복구안됨)|삭   제",
                           "선택된 모든 데이타를 영구히 삭제 합니다.(복구안됨)|삭제 재확인"};
    }
    void questions()
    {
        QFETCH(bool, several);
        QFETCH(bool, inBin);
        QFETCH(QStringList, asked);
        QStringList got;
        for (const DeleteQuestion &q : deleteQuestions(several, inBin))
            got << q.prompt + QLatin1Char('|') + q.caption;
        // Comparing whole lists fixes the number and order of the questions as well as their text.
        QCOMPARE(got, asked);
    }

    void memberMovesWithDuesAndPostingsStay()
    {
        Program g;
        // Two members with different dues counts, 3 and 1: a delete that reached beyond the first
        // member's number would show in the second one's count.
        const qint64 a = g.member(QStringLiteral("홍길동"), 3);
        const qint64 b = g.member(QStringLiteral("성춘향"), 1);
        g.m().insert(data::kMoneyTable, {{QStringLiteral("적요"), QStringLiteral("1월분회비")},
                                         {QStringLiteral("수입"), 10000}, {QStringLiteral("Serial_KA_ID"), 1}});
        // The bin is absent beforehand, so finding it afterwards shows that deleteMembers creates
        // it when needed.
        QVERIFY(!QFileInfo::exists(recycleBinPath(g.p.state)));

        // The last argument says whether several members were chosen. With false a successful
        // delete returns an empty message; with true it reports the count.
        const DeleteOutcome out = deleteMembers(g.p.state, {a}, false);
        QVERIFY(out.ok);
        QCOMPARE(out.copied, 1);
        QCOMPARE(out.deleted, 1);
        QVERIFY(out.message.isEmpty());
        QVERIFY(!g.p.state.gbBusy);
        // Made from the member schema, holding the member under its own number with its dues.
        auto bin = g.bin();
        QCOMPARE(bin->tableDef(data::kMemberTable).fieldNames(), data::memberTable().fieldNames());
        QCOMPARE(bin->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = ?"), {a}).toString(),
                 QStringLiteral("홍길동"));
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {a}), 3);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [회원명부]")), 1);
        // Gone from the member file with its dues; the other member and the cash book stay.
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {a}), 0);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {a}), 0);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {b}), 1);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [Money]")), 1);
    }

    // The bin already holds the first member's number, and its largest number is 40, so that
    // member is stored as 40 + 1 = 41. The second member's number is free there and stays
    // unchanged.
    void takenNumberGetsTheBinsLargestPlusOne()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("첫째"), 2);
        const qint64 b = g.member(QStringLiteral("둘째"), 1);
        {
            auto bin = g.earlierBin();
            // An explicit codeman forces the clash; without it the file would choose the number
            // itself.
            fixture::addMember(*bin, {{kName, QStringLiteral("먼저 옮긴 회원")}, {QStringLiteral("codeman"), a}});
            fixture::addMember(*bin, {{kName, QStringLiteral("큰 번호")}, {QStringLiteral("codeman"), 40}});
            // Earlier dues under the number the moved member will get are replaced by its own.
            fixture::addDues(*bin, 41, 2020, 0, 99, 1, QStringLiteral("2020-01-01"));
        }
        const DeleteOutcome out = deleteMembers(g.p.state, {a, b}, true);
        QVERIFY(out.ok);
        QCOMPARE(out.message, QStringLiteral("2 개의 데이타가 삭제 되었습니다"));
        auto bin = g.bin();
        QCOMPARE(bin->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = 41")).toString(),
                 QStringLiteral("첫째"));
        // The two rows are the moved member's own dues. The amount 99 marks the earlier row, so
        // the next check tells replacement from mere addition.
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = 41")), 2);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = 41 and 금액 = 99")), 0);
        // A free number is kept.
        QCOMPARE(bin->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = ?"), {b}).toString(),
                 QStringLiteral("둘째"));
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {b}), 1);
    }

    void messageCountsTheMembersDeleted()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("가"));
        const qint64 b = g.member(QStringLiteral("나"));
        // No member has number 999. It is passed over without failing the run, and the message
        // counts the 2 members really deleted, not the 3 numbers asked for.
        const DeleteOutcome out = deleteMembers(g.p.state, {a, 999, b}, true);
        QVERIFY(out.ok);
        QCOMPARE(out.copied, 2);
        QCOMPARE(out.deleted, 2);
        QCOMPARE(out.message, QStringLiteral("2 개의 데이타가 삭제 되었습니다"));
    }

    void failedCopyDeletesNothing()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("가"), 2);
        const qint64 b = g.member(QStringLiteral("나"), 2);
        {
            auto bin = g.earlierBin();
            // The trigger lets three dues rows in and refuses the fourth. With two members of two
            // dues each, the copy fails at the last row, when one member is already complete in
            // the bin, so the zero counts below prove that finished work is undone too.
            bin->execute(QStringLiteral("create trigger fault before insert on [금액] when "
                                        "(select count(*) from [금액]) >= 3 begin select raise(abort, 'injected fault'); end"));
        }
        const DeleteOutcome out = deleteMembers(g.p.state, {a, b}, true);
        QVERIFY(!out.ok);
        // The message joins a fixed sentence, telling the user nothing was deleted, with the
        // database's own error text.
        QVERIFY(out.message.startsWith(QStringLiteral("휴지통으로 옮기지 못해 아무것도 삭제하지 않았습니다.")));
        QVERIFY(out.message.contains(QStringLiteral("injected fault")));
        QCOMPARE(out.deleted, 0);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부]")), 2);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액]")), 4);
        auto bin = g.bin();
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [회원명부]")), 0);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액]")), 0);
        // The busy flag must be cleared on the failure path as well, since the record display
        // shows only its counters while it is set.
        QVERIFY(!g.p.state.gbBusy);
    }

    void failedDeleteTakesTheBinCopyBackToo()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("가"), 2);
        const qint64 b = g.member(QStringLiteral("나"), 2);
        // This trigger sits in the member file, not in the bin, so the copy succeeds and the
        // failure comes in the delete step. It refuses only the member named 나; the other member's
        // delete has to be undone with it.
        g.m().execute(QStringLiteral("create trigger fault before delete on [회원명부] when old.성명 = '나' "
                                     "begin select raise(abort, 'injected fault'); end"));
        const DeleteOutcome out = deleteMembers(g.p.state, {a, b}, true);
        QVERIFY(!out.ok);
        QVERIFY(out.message.startsWith(QStringLiteral("삭제하지 못했습니다. 회원 파일은 바뀌지 않았습니다.")));
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부]")), 2);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액]")), 4);
        // The copy and the delete are one: no copy of either member stays behind in the bin.
        auto bin = g.bin();
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [회원명부]")), 0);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액]")), 0);
    }

    void insideTheBinTheDeleteIsFinal()
    {
        TempProgram p;
        QDir().mkpath(p.home() + QStringLiteral("데이타"));
        // The bin is opened as the member file, and folder and name are set to match its path.
        // openFileIsRecycleBin depends on these, so the check below confirms the setup before the
        // delete relies on it.
        p.state.gdbMember = data::createMemberFile(recycleBinPath(p.state));
        p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
        p.state.gsDbName = kRecycleBinName;
        QVERIFY(openFileIsRecycleBin(p.state));
        const qint64 a = fixture::addMember(*p.state.gdbMember, {{kName, QStringLiteral("가")}});
        fixture::addDues(*p.state.gdbMember, a, 2024, 0, 5000, 1, QStringLiteral("2024-01-01"));
        // The folder listing is compared after the delete: no further file may appear when members
        // are removed inside the bin.
        const QStringList before = QDir(p.home() + QStringLiteral("데이타")).entryList(QDir::Files);
        const DeleteOutcome out = deleteMembers(p.state, {a}, false);
        QVERIFY(out.ok);
        QCOMPARE(out.copied, 0);
        QCOMPARE(out.deleted, 1);
        QCOMPARE(count(*p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 0);
        QCOMPARE(count(*p.state.gdbMember, QStringLiteral("select count(*) from [금액]")), 0);
        QCOMPARE(QDir(p.home() + QStringLiteral("데이타")).entryList(QDir::Files), before);
    }

    // The open file carries the bin's name but lies in another folder. The name alone does not
    // make it the bin, so the member is copied to the real bin before being deleted here; taking
    // it for the bin would lose the member for good.
    void aFileNamedLikeTheBinElsewhereMovesIntoTheBin()
    {
        TempProgram p;
        QDir().mkpath(p.home() + QStringLiteral("다른곳"));
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("다른곳/") + kRecycleBinName);
        p.state.gsDbDir = p.home() + QStringLiteral("다른곳/");
        p.state.gsDbName = kRecycleBinName;
        QVERIFY(!openFileIsRecycleBin(p.state));
        const qint64 a = fixture::addMember(*p.state.gdbMember, {{kName, QStringLiteral("가")}});
        const DeleteOutcome out = deleteMembers(p.state, {a}, false);
        QVERIFY(out.ok);
        QCOMPARE(out.copied, 1);
        auto bin = db::Database::open(recycleBinPath(p.state));
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {a}), 1);
        QCOMPARE(count(*p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 0);
    }

    void nothingToDelete()
    {
        Program g;
        g.member(QStringLiteral("가"));
        // An empty list succeeds without a message, even in the several-members form, and does not
        // create a bin file.
        const DeleteOutcome out = deleteMembers(g.p.state, {}, true);
        QVERIFY(out.ok);
        QVERIFY(out.message.isEmpty());
        QVERIFY(!QFileInfo::exists(recycleBinPath(g.p.state)));
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부]")), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecycleBin)
#include "tst_recycle_bin.moc"
