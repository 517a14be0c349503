// The whole-file commands: saving selected members elsewhere, the area-code change and the empty-field clean-up,
// each with its rule and its all-or-nothing behaviour.
#include "data/batch_commands.h"
#include "platform/app_error.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace data;

namespace {

// Unlike a closed member file, the one here stays open in state.gdbMember throughout, since the
// commands work on it. m() dereferences that pointer, so it may be used only while the file is
// open.
struct Program {
    TempProgram p;
    Program() { fixture::startWithMemberFile(p.state); }
    db::Database &m() { return *p.state.gdbMember; }
    // Reads one field of one member. The field name has to be quoted into the statement, as SQL
    // cannot bind identifiers, while the key is bound. NULL and empty text both come back as an
    // empty string.
    QString text(qint64 key, const QString &field)
    {
        return m().scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(field)), {key}).toString();
    }
    // Keeps the QVariant, so a test can tell NULL from empty text, which text() cannot do.
    QVariant value(qint64 key, const QString &field)
    {
        return m().scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(field)), {key});
    }
};

// Makes the next write of a table fail where the condition holds (a fault in the middle of a command).
void failWhen(db::Database &d, const QString &event, const QString &table, const QString &condition)
{
    // raise(abort) undoes the failing statement and hands 'injected fault' to the caller; undoing
    // the earlier statements is left to the command's own transaction. The three-argument arg()
    // fills all places in one pass, so a percent sign in the condition is not read as a place
    // marker. The fixed trigger name allows one such fault per database.
    d.execute(QStringLiteral("create trigger fault before %1 on %2 when %3 begin select raise(abort, 'injected fault'); end")
                  .arg(event, db::quoteId(table), condition));
}

} // namespace

// Every all-or-nothing test follows one pattern: plant a fault that strikes after some rows are
// written, run the command, then check that the earlier rows are back as they were and, mostly,
// that gbBusy is cleared. The data slot feeds areaCodeRule row by row.
class TestBatchCommands : public QObject {
    Q_OBJECT
private slots:
    void blockSaveCopiesMembersAndDues();
    void blockSaveRefusesOpenFile();
    void blockSaveAllOrNothing();
    void blockSaveNewFileAppearsWhenComplete();
    void areaCodeRule_data();
    void areaCodeRule();
    void provinces();
    void areaCodeChange();
    void areaCodeAllOrNothing();
    void nullCleanUp();
    void nullCleanUpAllOrNothing();
    void classCodes();
    void classCodesOffForOthers();
};

void TestBatchCommands::blockSaveCopiesMembersAndDues()
{
    Program g;
    DialogAnswers answers;
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("성명"), QStringLiteral("홍길동")},
                                                {QStringLiteral("메모1"), QStringLiteral("메모")}});
    const qint64 b = fixture::addMember(g.m(), {{QStringLiteral("성명"), QStringLiteral("성춘향")}});
    fixture::addDues(g.m(), a, 2024, 0, 10000, 1, QStringLiteral("2024-01-05"));
    fixture::addDues(g.m(), a, 2024, 1, 10000, 0, QString(""));
    // The name is given without an extension. The command adds .mdb and reports the full path in
    // r.target, which is why the file is opened through that below.
    const QString target = g.p.home() + QStringLiteral("데이타/블럭");
    // The keys are passed in reverse order of creation, so the checks below cannot pass merely
    // because the list follows the table.
    BlockSaveResult r = mnuBlockSave(g.p.state, target, {b, a});
    QCOMPARE(int(r.outcome), int(CommandOutcome::Done));
    QCOMPARE(r.members, 2);
    // Counts dues rows, not members: both rows belong to a, and b has none.
    QCOMPARE(r.dues, 2);
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY(answers.prompts[0].contains(QStringLiteral("2명")));
    auto t = db::Database::open(r.target);
    QVERIFY(r.target.endsWith(QStringLiteral("블럭.mdb")));
    // Free numbers are kept; the field values arrive by position.
    QCOMPARE(t->scalar(QStringLiteral("select 성명 from [회원명부] where codeman = ?"), {a}).toString(), QStringLiteral("홍길동"));
    QCOMPARE(t->scalar(QStringLiteral("select 메모1 from [회원명부] where codeman = ?"), {a}).toString(), QStringLiteral("메모"));
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {a}).toInt(), 2);
    // Closed before the second save writes to the same file, so that this handle cannot stand in
    // its way.
    t->close();
    // The same member again: a taken number gives the target's largest + 1, with its dues under the new number.
    r = mnuBlockSave(g.p.state, target + QStringLiteral(".mdb"), {a});
    QCOMPARE(r.members, 1);
    t = db::Database::open(r.target);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from [회원명부] where 성명 = '홍길동'")).toInt(), 2);
    const qint64 top = t->scalar(QStringLiteral("select max(codeman) from [회원명부]")).toLongLong();
    // If the members were numbered 1 and 2, both are taken in the target and the repeated member
    // becomes 3. The two dues rows must follow to 3, while the first copy keeps its own.
    QCOMPARE(top, qMax(a, b) + 1);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {top}).toInt(), 2);
    // The open file is not changed.
    QCOMPARE(g.m().scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 2);
    QVERIFY(!g.p.state.gbBusy);
}

void TestBatchCommands::blockSaveRefusesOpenFile()
{
    Program g;
    DialogAnswers answers;
    const qint64 a = fixture::addMember(g.m());
    // The target is the very file that is open, so the command would be copying the members into
    // their own table. It must refuse before writing, which the unchanged count of 1 confirms.
    const BlockSaveResult r = mnuBlockSave(g.p.state, memberFilePath(g.p.state), {a});
    QCOMPARE(int(r.outcome), int(CommandOutcome::Refused));
    QVERIFY(answers.prompts[0].startsWith(QStringLiteral("현재 열려진 데이타베이스(Member.mdb)에는 블럭복사를 할 수\n없습니다.")));
    QCOMPARE(g.m().scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 1);
    // With nothing selected a new target is still made, empty.
    QCOMPARE(int(mnuBlockSave(g.p.state, g.p.home() + QStringLiteral("빈.mdb"), {}).outcome), int(CommandOutcome::Done));
    // An empty selection is no error: the outcome is Done, and the file has the member table with
    // no rows in it.
    QCOMPARE(db::Database::open(g.p.home() + QStringLiteral("빈.mdb"))->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
}

void TestBatchCommands::blockSaveAllOrNothing()
{
    Program g;
    DialogAnswers answers;
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i) {
        keys << fixture::addMember(g.m(), {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)}});
        fixture::addDues(g.m(), keys.back(), 2024, 0, 5000, 1, QStringLiteral("2024-01-01"));
    }
    const QString target = g.p.home() + QStringLiteral("대상.mdb");
    {
        // The inner scope ends this handle before the command opens the target.
        auto t = createMemberFile(target);
        fixture::addMember(*t, {{QStringLiteral("성명"), QStringLiteral("원래")}});
        // The trigger looks at the count before each insert. The three members bring one dues row
        // each, so the inserts see 0, 1 and 2 rows and the third one fails, when members and dues
        // have already been written.
        failWhen(*t, QStringLiteral("insert"), kDuesTable, QStringLiteral("(select count(*) from [금액]) >= 2"));
    }
    const BlockSaveResult r = mnuBlockSave(g.p.state, target, keys);
    QCOMPARE(int(r.outcome), int(CommandOutcome::Failed));
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY(answers.prompts[0].contains(QStringLiteral("injected fault")));
    auto t = db::Database::open(target);
    // Only 원래 is left, so the members copied before the fault were rolled back together with their
    // dues.
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 1);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from [금액]")).toInt(), 0);
    // The busy flag must be cleared on the failure path too, not just after success.
    QVERIFY(!g.p.state.gbBusy);
}

void TestBatchCommands::blockSaveNewFileAppearsWhenComplete()
{
    // A new target is built under another name in the same folder and takes the chosen name only when complete:
    // a run stopped midway (the program killed, a failure) leaves no empty or partial member file behind.
    Program g;
    DialogAnswers answers;
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i)
        keys << fixture::addMember(g.m(), {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)}});
    // The folder holds nothing else, so its listing shows exactly what the command leaves behind.
    QDir().mkpath(g.p.home() + QStringLiteral("새폴더"));
    const QString target = g.p.home() + QStringLiteral("새폴더/새파일.mdb");
    // Hidden files are included, so a leftover building file would be seen even if its name hides
    // it.
    const auto folderEntries = [&] {
        return QDir(g.p.home() + QStringLiteral("새폴더")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QList<bool> presentMidway;
    BlockSaveResult r = mnuBlockSave(g.p.state, target, keys, [&](int, int) { presentMidway << QFileInfo::exists(target); });
    QCOMPARE(int(r.outcome), int(CommandOutcome::Done));
    // For three members the callback runs once, while the target does not yet exist under its
    // chosen name. The list therefore checks the number of calls as well as the absence of the
    // file.
    QCOMPARE(presentMidway, QList<bool>{false});
    QCOMPARE(db::Database::open(target)->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 3);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("새파일.mdb")});

    // Stopped midway: neither the chosen name nor the file being built stays.
    const QString second = g.p.home() + QStringLiteral("새폴더/둘째.mdb");
    r = mnuBlockSave(g.p.state, second, keys, [&](int, int) {
        // Throwing from the progress callback stops the command at a point where the building file
        // already exists. The command has to catch the error, remove that file and return Failed
        // rather than let the exception through.
        throw AppError(AppError::DatabaseError, QStringLiteral("중단"), QStringLiteral("test"));
    });
    QCOMPARE(int(r.outcome), int(CommandOutcome::Failed));
    QVERIFY(!QFileInfo::exists(second));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("새파일.mdb")});
    QVERIFY(!g.p.state.gbBusy);
}

void TestBatchCommands::areaCodeRule_data()
{
    // The columns are the stored number, the new code of the member's province and the expected
    // result. Qt Test turns the plain literals in the rows into QString, which matches the
    // declared column type.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The head is what stands before the first dash or closing parenthesis. Here it is 0331, four
    // characters, so it gives way to 031 and the rest stays.
    QTest::newRow("four digits") << "0331-555-0123" << "031" << "031-555-0123";
    // The parenthesis goes together with the head: (0343 is replaced by 031, and the closing
    // parenthesis becomes a dash.
    QTest::newRow("parenthesis") << "(0343)56-7890" << "031" << "031-56-7890";
    QTest::newRow("closing parenthesis only") << "0343)56-7890" << "031" << "031-56-7890";
    QTest::newRow("강원 춘천") << "0361-222-3333" << "033" << "033-222-3333";
    QTest::newRow("강원 강릉") << "0391-222-3333" << "033" << "033-222-3333";
    QTest::newRow("충남 천안") << "0417-555-0123" << "041" << "041-555-0123";
    QTest::newRow("충북 충주") << "0441-555-0123" << "043" << "043-555-0123";
    QTest::newRow("경남 진주") << "0591-555-0123" << "055" << "055-555-0123";
    QTest::newRow("경북 포항") << "0562-555-0123" << "054" << "054-555-0123";
    QTest::newRow("전남 목포") << "0631-555-0123" << "061" << "061-555-0123";
    QTest::newRow("전북 전주") << "0652-555-0123" << "063" << "063-555-0123";
    // The examples of the rule: the head, parenthesis counted, of four or more characters takes the code.
    QTest::newRow("three in parenthesis") << "(031)555-0123" << "031" << "031-555-0123";
    QTest::newRow("two in parenthesis") << "(02)555-0123" << "031" << "(02)555-0123";
    QTest::newRow("경남 head 0525") << "0525-555-0123" << "055" << "055-555-0123";
    // The new code comes from the province alone, not from the old number. 0413 gives 031 here,
    // while 0417 above gives 041, because the code passed in differs.
    QTest::newRow("경기 head 0413") << "0413-555-0123" << "031" << "031-555-0123";
    QTest::newRow("(0413) under 경기") << "(0413)555-0123" << "031" << "031-555-0123";
    QTest::newRow("metropolitan head in a province") << "(032)555-0123" << "031" << "031-555-0123";
    // Without a parenthesis the head 031 has three characters, too short to be replaced, so
    // running the rule again on a converted number changes nothing.
    QTest::newRow("already three") << "031-555-0123" << "031" << "031-555-0123";
    QTest::newRow("seoul") << "02-555-0123" << "031" << "02-555-0123";
    // From here on come heads that are long enough but belong to no region, such as 0505, 0707 and
    // 00700. They must survive whatever the province is.
    QTest::newRow("personal 0505") << "0505-123-4567" << "031" << "0505-123-4567";
    QTest::newRow("personal 0504") << "0504-123-4567" << "055" << "0504-123-4567";
    QTest::newRow("personal (0505)") << "(0505)123-4567" << "055" << "(0505)123-4567";
    QTest::newRow("internet 070") << "0707-123-4567" << "031" << "0707-123-4567";
    QTest::newRow("international") << "00700-1-202-555-0123" << "031" << "00700-1-202-555-0123";
    // The head 001 has three characters, so the length alone already leaves this number unchanged.
    QTest::newRow("international 001") << "001-1-202-555-0123" << "031" << "001-1-202-555-0123";
    QTest::newRow("another province's old code") << "0551-555-0123" << "031" << "031-555-0123";
    // The length has no upper limit at five: 03311 is replaced as a whole, not cut to its first
    // four digits.
    QTest::newRow("five digits") << "03311-555-0123" << "031" << "031-555-0123";
    QTest::newRow("mobile in parenthesis") << "(010)1234-5678" << "031" << "(010)1234-5678";
    QTest::newRow("old mobile") << "0111-222-3333" << "031" << "0111-222-3333";
    QTest::newRow("free number") << "(080)123-4567" << "031" << "(080)123-4567";
    // The blank is not a separator. The head runs on to the dash as 0331 555, which is not purely
    // digits, so the number is left alone.
    QTest::newRow("blank inside the head") << "0331 555-0123" << "031" << "0331 555-0123";
    QTest::newRow("letters in the head") << "033a-555-0123" << "031" << "033a-555-0123";
    // With no dash or closing parenthesis there is no telling where the head ends, so nothing is
    // replaced.
    QTest::newRow("no separator") << "03315550123" << "031" << "03315550123";
    QTest::newRow("not a code") << "555-0123" << "031" << "555-0123";
    // An empty code means that the address names no province with a new code, and the number
    // stays. This is the value that provinceAreaCode gives for 서울.
    QTest::newRow("no province") << "0331-555-0123" << "" << "0331-555-0123";
    QTest::newRow("empty") << "" << "031" << "";
}

void TestBatchCommands::areaCodeRule()
{
    QFETCH(QString, number);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(upgradeAreaCode(number, code), expected);
}

void TestBatchCommands::provinces()
{
    // The address is matched by its short province name at the start: 경기도 still begins with 경기,
    // whereas the long form 경상북도 does not begin with 경북 and gives no code.
    QCOMPARE(provinceAreaCode(QStringLiteral("경기도 수원시")), QStringLiteral("031"));
    QCOMPARE(provinceAreaCode(QStringLiteral("경북 포항시")), QStringLiteral("054"));
    QCOMPARE(provinceAreaCode(QStringLiteral("전북 전주시")), QStringLiteral("063"));
    QCOMPARE(provinceAreaCode(QStringLiteral("서울 종로구")), QString());
    QCOMPARE(provinceAreaCode(QStringLiteral("경상북도 포항시")), QString());
    QCOMPARE(provinceAreaCode(QStringLiteral("제주 제주시")), QString());
}

void TestBatchCommands::areaCodeChange()
{
    Program g;
    DialogAnswers answers;
    // 전화1 and 전화3 follow 주소11, and 전화2 follows 주소21. The two addresses lie in different provinces,
    // so a mix-up between them would show in the resulting codes.
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("주소11"), QStringLiteral("경기 성남시")},
                                                {QStringLiteral("전화1"), QStringLiteral("0342-111-2222")},
                                                {QStringLiteral("전화3"), QStringLiteral("(0342)111-3333")},
                                                {QStringLiteral("주소21"), QStringLiteral("강원 춘천시")},
                                                {QStringLiteral("전화2"), QStringLiteral("0361-222-3333")},
                                                {QStringLiteral("전화5"), QStringLiteral("0111-222-3333")},
                                                {QStringLiteral("전화4"), QStringLiteral("0342-999-9999")}});
    const qint64 b = fixture::addMember(g.m(), {{QStringLiteral("주소11"), QStringLiteral("서울 종로구")},
                                                {QStringLiteral("전화1"), QStringLiteral("0342-111-2222")}});
    const qint64 outside = fixture::addMember(g.m(), {{QStringLiteral("주소11"), QStringLiteral("경기 수원시")},
                                                      {QStringLiteral("전화1"), QStringLiteral("0331-111-2222")}});
    // Covers both exceptions inside the command, a personal and an international number, next to
    // one number that must change, so skipping a field must not skip the rest of the member.
    const qint64 c = fixture::addMember(g.m(), {{QStringLiteral("주소11"), QStringLiteral("경남 창원시")},
                                                {QStringLiteral("전화1"), QStringLiteral("0505-123-4567")},
                                                {QStringLiteral("전화3"), QStringLiteral("0551-222-3333")},
                                                {QStringLiteral("주소21"), QStringLiteral("경기 고양시")},
                                                {QStringLiteral("전화2"), QStringLiteral("00700-1-202-555-0123")}});
    QList<int> steps;
    const AreaCodeResult r = mnuTelChange(g.p.state, {a, b, c}, [&](int done, int) { steps << done; });
    QCOMPARE(int(r.outcome), int(CommandOutcome::Done));
    // Counts the members in the list, b included, although none of b's numbers changes.
    QCOMPARE(r.members, 3);
    // Three numbers of a (전화1, 전화2, 전화3) and one of c (전화3) make 4.
    QCOMPARE(r.numbers, 4);
    QCOMPARE(g.text(c, QStringLiteral("전화1")), QStringLiteral("0505-123-4567"));   // a personal number
    QCOMPARE(g.text(c, QStringLiteral("전화3")), QStringLiteral("055-222-3333"));
    QCOMPARE(g.text(c, QStringLiteral("전화2")), QStringLiteral("00700-1-202-555-0123"));   // international
    // Progress is reported once for this short list, at its start, with 0 members done.
    QCOMPARE(steps, QList<int>{0});
    QCOMPARE(g.text(a, QStringLiteral("전화1")), QStringLiteral("031-111-2222"));
    QCOMPARE(g.text(a, QStringLiteral("전화3")), QStringLiteral("031-111-3333"));
    QCOMPARE(g.text(a, QStringLiteral("전화2")), QStringLiteral("033-222-3333"));   // follows the home address
    QCOMPARE(g.text(a, QStringLiteral("전화5")), QStringLiteral("0111-222-3333"));  // mobile untouched
    // 전화4 has an old four-digit head that the rule would replace, so its staying the same shows
    // that the command does not touch this field.
    QCOMPARE(g.text(a, QStringLiteral("전화4")), QStringLiteral("0342-999-9999"));
    QCOMPARE(g.text(b, QStringLiteral("전화1")), QStringLiteral("0342-111-2222"));  // 서울 keeps its numbers
    QCOMPARE(g.text(outside, QStringLiteral("전화1")), QStringLiteral("0331-111-2222"));   // not in the list
    QCOMPARE(answers.prompts, QStringList());   // no closing message
    // An empty list ends at once.
    QCOMPARE(mnuTelChange(g.p.state, {}).numbers, 0);
}

void TestBatchCommands::areaCodeAllOrNothing()
{
    Program g;
    DialogAnswers answers;
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("주소11"), QStringLiteral("경기 성남시")},
                                                {QStringLiteral("전화1"), QStringLiteral("0342-111-2222")}});
    const qint64 b = fixture::addMember(g.m(), {{QStringLiteral("주소21"), QStringLiteral("전남 목포시")},
                                                {QStringLiteral("전화2"), QStringLiteral("0631-111-2222")}});
    // Fires only when b's 전화2 becomes 061-111-2222. By then a, first in the list, has already been
    // changed, so there is something to roll back.
    failWhen(g.m(), QStringLiteral("update"), kMemberTable, QStringLiteral("new.전화2 like '061-%'"));
    const AreaCodeResult r = mnuTelChange(g.p.state, {a, b});
    QCOMPARE(int(r.outcome), int(CommandOutcome::Failed));
    QCOMPARE(g.text(a, QStringLiteral("전화1")), QStringLiteral("0342-111-2222"));   // rolled back
    QCOMPARE(g.text(b, QStringLiteral("전화2")), QStringLiteral("0631-111-2222"));
    QVERIFY(answers.prompts[0].contains(QStringLiteral("아무것도 바뀌지 않았습니다")));
    QVERIFY(!g.p.state.gbBusy);
}

void TestBatchCommands::nullCleanUp()
{
    Program g;
    DialogAnswers answers;
    // Three fields are NULL and count as repaired. 직책 is already empty text, so it adds nothing to
    // the count.
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("성명"), QVariant()},
                                                {QStringLiteral("메모1"), QVariant()},
                                                {QStringLiteral("입력일시"), QVariant()},
                                                {QStringLiteral("직책"), QString("")},
                                                {QStringLiteral("참고14"), QStringLiteral("A-1")}});
    const qint64 other = fixture::addMember(g.m(), {{QStringLiteral("성명"), QVariant()}});
    fixture::addDues(g.m(), a, 2024, 0, 1000, 0, QStringLiteral("2024-01-09"));   // unpaid with a date: cleared
    fixture::addDues(g.m(), a, 2024, 1, 1000, 1, QStringLiteral("2024-02-09"));   // paid: kept
    // Inserted directly to get a NULL date on an unpaid month. It is neither counted nor
    // rewritten: duesDates stays 1 for month 0 alone, and the date is still NULL afterwards.
    g.m().execute(QStringLiteral("insert into [금액] (회원번호, 년도, 월, 납입여부, 납입날짜) values (?, 2024, 2, 0, NULL)"), {a});
    const NullCleanResult r = mnuNull(g.p.state, {a});
    QCOMPARE(int(r.outcome), int(CommandOutcome::Done));
    QCOMPARE(r.members, 1);
    QCOMPARE(r.fields, 3);
    QCOMPARE(r.duesDates, 1);
    QCOMPARE(r.codes, 0);   // rule off for this organisation
    QCOMPARE(g.value(a, QStringLiteral("성명")).toString(), QString(""));
    // The comparison above would hold for NULL as well, since it reads as an empty string; this
    // check proves that the repair was stored.
    QVERIFY(!g.value(a, QStringLiteral("성명")).isNull());
    QVERIFY(!g.value(a, QStringLiteral("메모1")).isNull());
    QVERIFY(g.value(other, QStringLiteral("성명")).isNull());   // outside the list
    QCOMPARE(g.m().scalar(QStringLiteral("select 납입날짜 from [금액] where 회원번호 = ? and 월 = 0"), {a}).toString(), QString(""));
    QCOMPARE(g.m().scalar(QStringLiteral("select 납입날짜 from [금액] where 회원번호 = ? and 월 = 1"), {a}).toString(),
             QStringLiteral("2024-02-09"));
    QVERIFY(g.m().scalar(QStringLiteral("select 납입날짜 from [금액] where 회원번호 = ? and 월 = 2"), {a}).isNull());
    // The counts are told by the caller, once its busy window is closed: the command itself shows nothing.
    QCOMPARE(r.message, QStringLiteral("Null 데이타 제거: 회원 1명, 빈 항목 3개, 미납 월의 납입날짜 1건, 고유번호 0건"));
    QCOMPARE(answers.prompts.size(), 0);
    // An empty list writes and tells nothing.
    const NullCleanResult none = mnuNull(g.p.state, {});
    QCOMPARE(none.members, 0);
    QVERIFY(none.message.isEmpty());
    QCOMPARE(answers.prompts.size(), 0);
}

void TestBatchCommands::nullCleanUpAllOrNothing()
{
    Program g;
    DialogAnswers answers;
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("성명"), QVariant()}});
    const qint64 b = fixture::addMember(g.m(), {{QStringLiteral("직책"), QVariant()}});
    // The condition names b's key, so the repair of a goes through first and the failure comes on
    // the second member. As an update trigger it would not disturb inserts.
    failWhen(g.m(), QStringLiteral("update"), kMemberTable, QStringLiteral("old.codeman = %1").arg(b));
    const NullCleanResult r = mnuNull(g.p.state, {a, b});
    QCOMPARE(int(r.outcome), int(CommandOutcome::Failed));
    // The failure text is returned in the message instead of being shown, in the same way as the
    // counts after success.
    QVERIFY(r.message.startsWith(QStringLiteral("Null 데이타를 제거하지 못했습니다. 아무것도 바뀌지 않았습니다.\n")));
    QCOMPARE(answers.prompts.size(), 0);
    QVERIFY(g.value(a, QStringLiteral("성명")).isNull());   // the first member's repair was undone
    QVERIFY(g.value(b, QStringLiteral("직책")).isNull());
}

void TestBatchCommands::classCodes()
{
    Program g;
    DialogAnswers answers;
    // The name of the organisation in gsUser[0] switches the member code rule on; a part of the
    // text is enough.
    g.p.state.gsUser[0] = QStringLiteral("Pellmar 동문회");
    // This member already holds the highest code of class 5, number 7, so new codes in that class
    // go on from 8.
    const qint64 coded = fixture::addMember(g.m(), {{QStringLiteral("그룹"), QStringLiteral("5")},
                                                    {QStringLiteral("참고14"), QStringLiteral("0050007")}});
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("그룹"), QStringLiteral("5기")}});
    const qint64 b = fixture::addMember(g.m(), {{QStringLiteral("그룹"), QStringLiteral("5")}, {QStringLiteral("참고14"), QVariant()}});
    const qint64 c = fixture::addMember(g.m(), {{QStringLiteral("그룹"), QStringLiteral("12")}});
    const NullCleanResult r = mnuNull(g.p.state, {coded, a, b, c});
    // The three members without a code get one: a and b continue class 5 as 0050008 and 0050009 in
    // list order, and c opens class 12.
    QCOMPARE(r.codes, 3);
    QCOMPARE(g.text(coded, QStringLiteral("참고14")), QStringLiteral("0050007"));   // never renumbered
    // The class of a member that already has a code is not rewritten to two digits, unlike a's,
    // where 5기 becomes 05.
    QCOMPARE(g.text(coded, QStringLiteral("그룹")), QStringLiteral("5"));
    QCOMPARE(g.text(a, QStringLiteral("참고14")), QStringLiteral("0050008"));
    QCOMPARE(g.text(a, QStringLiteral("그룹")), QStringLiteral("05"));
    QCOMPARE(g.text(b, QStringLiteral("참고14")), QStringLiteral("0050009"));
    QCOMPARE(g.text(c, QStringLiteral("참고14")), QStringLiteral("0120001"));      // a class without codes starts at 1
    QCOMPARE(g.text(c, QStringLiteral("그룹")), QStringLiteral("12"));
    // A second run changes no code.
    QCOMPARE(mnuNull(g.p.state, {coded, a, b, c}).codes, 0);
    QCOMPARE(g.text(a, QStringLiteral("참고14")), QStringLiteral("0050008"));
    // The code is the class in three digits followed by the number in four: 005 and 0012.
    QCOMPARE(classCode(classPrefix(QStringLiteral("5")), 12), QStringLiteral("0050012"));
    // Text without a digit falls back to class 000 instead of failing.
    QCOMPARE(classPrefix(QStringLiteral("기수")), QStringLiteral("000"));
}

void TestBatchCommands::classCodesOffForOthers()
{
    Program g;
    DialogAnswers answers;
    g.p.state.gsUser[0] = QStringLiteral("한빛 동문회");
    const qint64 a = fixture::addMember(g.m(), {{QStringLiteral("그룹"), QStringLiteral("5")}});
    mnuNull(g.p.state, {a});
    // Without the rule neither the code nor the class is written, so 그룹 stays 5 and is not padded
    // to 05.
    QCOMPARE(g.text(a, QStringLiteral("참고14")), QString(""));
    QCOMPARE(g.text(a, QStringLiteral("그룹")), QStringLiteral("5"));
    // The rule lives in the rules table: switched off there, Pellmar is not renumbered either.
    g.p.state.gsUser[0] = QStringLiteral("Pellmar");
    // The organisation now matches, so only the false flag of this entry can keep the code empty.
    // The rules must be replaced before mnuNull runs, as the command reads them from the state.
    g.p.state.rules = Rules::fromList({Rule{QStringLiteral("data.classMemberCode"), QStringLiteral("Pellmar"), false}});
    mnuNull(g.p.state, {a});
    QCOMPARE(g.text(a, QStringLiteral("참고14")), QString(""));
}

QTEST_GUILESS_MAIN(TestBatchCommands)
#include "tst_batch_commands.moc"
