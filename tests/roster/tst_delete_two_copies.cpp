// Two copies of the program on one member file, deleting members: the recycle bin gets each member and its dues as
// stored when the delete runs, also what the other copy wrote after the list was read; a member the other copy
// deleted first is named, not counted; the duplicates window's delete refuses a member the other copy changed
// since the search. One test runs the other copy as a process of its own that holds the file open.
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/duplicates.h"
#include "roster/recycle_bin.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <QtTest>

using namespace roster;

namespace {

const QString kName = QStringLiteral("성명");
const QString kOtherCopy = QStringLiteral("--other-copy");

int count(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    return d.scalar(sql, params).toInt();
}

QString text(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    return d.scalar(sql, params).toString();
}

// What the other copy does to member `key` after this copy read its list: a new 직책 and a month ticked paid.
void otherCopyWrites(db::Database &d, qint64 key)
{
    db::Transaction t(d);
    d.execute(QStringLiteral("update [회원명부] set 직책 = '회장' where codeman = ?"), {key});
    fixture::addDues(d, key, 2024, 5, 20000, 1, QStringLiteral("2024-06-10"));
    t.commit();
}

struct Program {
    TempProgram p;
    std::shared_ptr<db::Database> theirs;   // the other copy's connection to the same file
    Program()
    {
        fixture::startWithMemberFile(p.state);
        theirs = db::Database::open(p.state.gdbMember->path());
    }
    db::Database &m() { return *p.state.gdbMember; }
    qint64 member(const QString &name, const QString &code = {})
    {
        const qint64 key = fixture::addMember(m(), {{kName, name}, {QStringLiteral("참고14"), code}});
        fixture::addDues(m(), key, 2024, 0, 10000, 1, QStringLiteral("2024-01-05"));
        return key;
    }
    std::shared_ptr<db::Database> bin() { return db::Database::open(recycleBinPath(p.state)); }
};

} // namespace

class TestDeleteTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void theBinGetsTheMemberAsStoredAtTheDelete()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("홍길동"));
        const qint64 b = g.member(QStringLiteral("성춘향"));
        const QList<qint64> selected{a, b};   // the list this copy read
        otherCopyWrites(*g.theirs, a);
        const DeleteOutcome out = deleteMembers(g.p.state, selected, true);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(out.deleted, 2);
        QVERIFY(out.notice.isEmpty());
        auto bin = g.bin();
        QCOMPARE(text(*bin, QStringLiteral("select 직책 from [회원명부] where 성명 = '홍길동'")), QStringLiteral("회장"));
        const qint64 inBin = bin->scalar(QStringLiteral("select codeman from [회원명부] where 성명 = '홍길동'")).toLongLong();
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {inBin}), 2);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 회원번호 = ? and 월 = 5 and 금액 = 20000 "
                                            "and 납입날짜 = '2024-06-10'"),
                       {inBin}),
                 1);
        // Nothing of either member is left in the member file, the other copy's month included.
        QCOMPARE(count(*g.theirs, QStringLiteral("select count(*) from [회원명부]")), 0);
        QCOMPARE(count(*g.theirs, QStringLiteral("select count(*) from [금액]")), 0);
    }

    void aMemberTheOtherCopyDeletedIsNamedNotCounted_data()
    {
        QTest::addColumn<bool>("inBin");
        QTest::newRow("ordinary file") << false;
        QTest::newRow("the recycle bin open") << true;
    }
    void aMemberTheOtherCopyDeletedIsNamedNotCounted()
    {
        QFETCH(bool, inBin);
        Program g;
        if (inBin) {
            g.p.state.gsDbDir = QFileInfo(recycleBinPath(g.p.state)).absolutePath() + QLatin1Char('/');
            g.p.state.gsDbName = kRecycleBinName;
            g.theirs.reset();
            g.p.state.gdbMember.reset();
            QFile::rename(g.p.home() + QStringLiteral("데이타/Member.mdb"), recycleBinPath(g.p.state));
            g.p.state.gdbMember = db::Database::open(recycleBinPath(g.p.state));
            g.theirs = db::Database::open(recycleBinPath(g.p.state));
            QVERIFY(openFileIsRecycleBin(g.p.state));
        }
        const qint64 a = g.member(QStringLiteral("가"));
        const qint64 b = g.member(QStringLiteral("나"));
        const qint64 c = g.member(QStringLiteral("다"));
        g.theirs->execute(QStringLiteral("delete from [금액] where 회원번호 = ?"), {b});
        g.theirs->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {b});
        const DeleteOutcome out = deleteMembers(g.p.state, {a, b, c}, true);
        QVERIFY(out.ok);
        QCOMPARE(out.deleted, 2);
        QCOMPARE(out.copied, inBin ? 0 : 2);
        QCOMPARE(out.goneElsewhere, QList<qint64>{b});
        QCOMPARE(out.message, QStringLiteral("2 개의 데이타가 삭제 되었습니다"));
        QCOMPARE(out.notice, QStringLiteral("다른 사용자가 이미 삭제한 회원 1명은 건너뛰었습니다."));
        QCOMPARE(out.shownText(), out.message + QStringLiteral("\n\n") + out.notice);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부]")), 0);
        if (!inBin)
            QCOMPARE(count(*g.bin(), QStringLiteral("select count(*) from [회원명부]")), 2);
    }

    void theDuplicatesDeleteRefusesAMemberChangedSinceTheSearch_data()
    {
        QTest::addColumn<QString>("change");   // what the other copy does to the second 홍길동; empty for nothing
        QTest::newRow("no change") << QString();
        QTest::newRow("phone") << QStringLiteral("update [회원명부] set 전화1 = '02-555-0101' where codeman = ?");
        QTest::newRow("letter case of a memo")
            << QStringLiteral("update [회원명부] set 메모1 = 'ABC' where codeman = ?");
        QTest::newRow("name") << QStringLiteral("update [회원명부] set 성명 = '홍길순' where codeman = ?");
    }
    void theDuplicatesDeleteRefusesAMemberChangedSinceTheSearch()
    {
        QFETCH(QString, change);
        Program g;
        g.member(QStringLiteral("홍길동"), QStringLiteral("101"));
        const qint64 second = g.member(QStringLiteral("홍길동"), QStringLiteral("102"));
        g.m().execute(QStringLiteral("update [회원명부] set 메모1 = 'abc'"));
        QVERIFY(searchDuplicates(g.p.state, 1).ok);
        const DuplicateList list = loadDuplicateList(g.m(), 1);
        QCOMPARE(list.rows.size(), size_t(2));
        if (!change.isEmpty())
            g.theirs->execute(change, {second});
        const QHash<qint64, ShownMember> shown = shownMembers(list.rows);
        QCOMPARE(shown.value(second).name, QStringLiteral("홍길동(102)"));

        const DeleteOutcome out = deleteMembers(g.p.state, {second}, false, shown);
        QVERIFY(out.ok);
        if (change.isEmpty()) {
            QCOMPARE(out.deleted, 1);
            QVERIFY(out.notice.isEmpty());
            QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {second}), 0);
            return;
        }
        QCOMPARE(out.deleted, 0);
        QCOMPARE(out.copied, 0);
        QCOMPARE(out.changedElsewhere, QList<qint64>{second});
        QVERIFY2(out.notice.contains(QStringLiteral("다른 사용자가 그 회원이나 같은 자료의 회원을 고치거나 지워 삭제하지")),
                 qPrintable(out.notice));
        QVERIFY(out.notice.endsWith(QStringLiteral("홍길동(102)")));
        // The member stays with its dues, as the other copy left it, and nothing went into the bin.
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {second}), 1);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {second}), 1);
        QCOMPARE(count(*g.bin(), QStringLiteral("select count(*) from [회원명부]")), 0);
    }

    void deleteAllKeepsARepeatWhoseKeptMemberTheOtherCopyRemoved()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("홍길동"), QStringLiteral("7"));
        const qint64 b = g.member(QStringLiteral("홍길동"), QStringLiteral("8"));
        const qint64 c = g.member(QStringLiteral("이몽룡"), QStringLiteral("9"));
        const qint64 d = g.member(QStringLiteral("이몽룡"), QStringLiteral("10"));
        QVERIFY(searchDuplicates(g.p.state, 1).ok);
        const DuplicateList list = loadDuplicateList(g.m(), 1);
        const QList<QPair<qint64, qint64>> pairs = repeatedPairs(list.rows);
        QCOMPARE(pairs.size(), 2);
        // The work table holds each run as second, first: the first row of a run is kept, the other goes.
        const qint64 keptHong = pairs[1].second, goingHong = pairs[1].first;
        QVERIFY((QSet<qint64>{keptHong, goingHong}) == (QSet<qint64>{a, b}));
        QVERIFY((QSet<qint64>{pairs[0].first, pairs[0].second}) == (QSet<qint64>{c, d}));
        QCOMPARE(repeatedMembers(list.rows), (QList<qint64>{pairs[0].first, goingHong}));
        // The other copy, cleaning up too, removes the 홍길동 this copy would keep.
        g.theirs->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {keptHong});
        const DeleteOutcome out =
            deleteMembers(g.p.state, repeatedMembers(list.rows), false, shownMembers(list.rows, true));
        QVERIFY(out.ok);
        QCOMPARE(out.deleted, 1);
        QCOMPARE(out.changedElsewhere, QList<qint64>{goingHong});
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {goingHong}), 1);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {pairs[0].first}), 0);
    }

    void theOtherCopyAsAProcessHoldingTheFileOpen()
    {
        Program g;
        const qint64 a = g.member(QStringLiteral("홍길동"));
        const qint64 b = g.member(QStringLiteral("성춘향"));
        g.theirs.reset();
        const QList<qint64> selected{a, b};   // read before the other copy writes
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(),
                    {kOtherCopy, g.m().path(), QString::number(a), QString::number(b)});
        QVERIFY(other.waitForStarted());
        QVERIFY2(other.waitForReadyRead(20000), other.readAllStandardError().constData());
        QCOMPARE(other.readLine().trimmed(), QByteArray("written"));
        // The other process still has the file open while this copy deletes.
        const DeleteOutcome out = deleteMembers(g.p.state, selected, true);
        other.write("quit\n");
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 0);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(out.deleted, 1);
        QCOMPARE(out.goneElsewhere, QList<qint64>{b});
        auto bin = g.bin();
        QCOMPARE(text(*bin, QStringLiteral("select 직책 from [회원명부] where 성명 = '홍길동'")), QStringLiteral("회장"));
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [금액] where 월 = 5 and 금액 = 20000")), 1);
        QCOMPARE(count(*bin, QStringLiteral("select count(*) from [회원명부] where 성명 = '성춘향'")), 0);
        QCOMPARE(count(g.m(), QStringLiteral("select count(*) from [금액]")), 0);
    }
};

// The other copy: opens the file, changes member `a` and deletes member `b`, says "written" and keeps the file
// open until told to quit.
static int otherCopy(const QString &path, qint64 a, qint64 b)
{
    auto d = db::Database::open(path);
    otherCopyWrites(*d, a);
    {
        db::Transaction t(*d);
        d->execute(QStringLiteral("delete from [금액] where 회원번호 = ?"), {b});
        d->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {b});
        t.commit();
    }
    QTextStream out(stdout);
    out << "written\n";
    out.flush();
    QTextStream in(stdin);
    while (!in.atEnd() && in.readLine().trimmed() != QLatin1String("quit")) {
    }
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == kOtherCopy)
        return otherCopy(args[2], args[3].toLongLong(), args[4].toLongLong());
    TestDeleteTwoCopies t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_delete_two_copies.moc"
