// Merging member files, whole runs: counts and messages, the order members are added in, one transaction, long
// values, refused sources, the working copy and the two targets.
#include "merge_fixture.h"

namespace {

// New members are numbered upwards as they are added, so sorting by codeman gives back the order
// in which a merge added them. A name without a value compares equal to "" in the lists the tests
// expect.
QStringList namesInNumberOrder(db::Database &db)
{
    QStringList names;
    db::Recordset rs = db.query(QStringLiteral("select 성명 from [회원명부] order by codeman"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.text(0);
    return names;
}

} // namespace

// Up to longValuesAreFitted the tests call mergeMembers with a source held in memory and a target
// file of their own. sourceRefusals looks at path checks alone. The rest go through mergeAnswered
// with real files, where the answer "0" merges into the open member file and "1" into a file named
// after the source in the member files' folder.
class TestMemberMergeRuns : public QObject {
    Q_OBJECT
private slots:
    void messagesCountEveryMatch();
    void countsAndMessages_data();
    void countsAndMessages();
    void membersAddedInNameOrder();
    void laterMembersSeeTheFileAsItHoldsThem();
    void mergingTwiceAddsTwice_data();
    void mergingTwiceAddsTwice();
    void failingRowAddsNothing();
    void longValuesAreFitted();
    void sourceRefusals_data();
    void sourceRefusals();
    void copyOfOpenFileIntoItself();
    void readOnlySourceThroughWorkingCopy();
    void newFileTarget();
    void failedMergeLeavesNoNewFile();
};

void TestMemberMergeRuns::messagesCountEveryMatch()
{
    // Five members read: two matched and updated, one matched but newer in the target, two new ones. The first
    // box counts all five, the second every matched member.
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    QList<qint64> keys;
    // The third member gets the code Z and the others A. The source brings B for all three, so it
    // wins twice (B is after A) and loses once (B is before Z).
    for (int i = 0; i < 3; ++i)
        keys << fixture::addMember(*target, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)},
                                             {QStringLiteral("회사명"), QStringLiteral("한빛")},
                                             {QStringLiteral("전화1"), QStringLiteral("02-1")},
                                             {QStringLiteral("전화5"), QStringLiteral("010-1")},
                                             {QStringLiteral("참고14"), i == 2 ? QStringLiteral("Z") : QStringLiteral("A")}});
    QList<importsrc::Row> rows;
    for (int i = 0; i < 3; ++i)
        rows << rowOf(memberColumnNames(),
                      QStringLiteral("성명=회원%1;회사명=한빛;전화1=02-1;전화5=010-1;참고14=B;codeman=%2").arg(i).arg(keys[i]));
    // The two ways of being new: a member without a number, and one whose number the target does
    // not have.
    rows << rowOf(memberColumnNames(), QStringLiteral("성명=새회원1;codeman")) << rowOf(memberColumnNames(), QStringLiteral("성명=새회원2;codeman=999"));
    auto source = importsrc::memorySource({memberTableOf(rows)});
    const MergeOutcome out = mergeMembers(*source, mergecode::Same, *target, {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.read, 5);
    QCOMPARE(out.added, 2);
    QCOMPARE(out.updated, 2);
    QCOMPARE(out.kept, 1);
    // The second box says 3 although `updated` is 2: the kept member is counted with the updated
    // ones. Whoever builds the text must add `kept` and must not use `updated` alone.
    QCOMPARE(out.messages, (QStringList{"5건의 데이타를 성공적으로 결합하였습니다",
                                        "3개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
}

// None of these sources matches a member, so there is exactly one message: the second box appears
// only when something matched. A source with no rows is still a success and reports 0.
void TestMemberMergeRuns::countsAndMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sourceRows");
    QTest::addColumn<bool>("company");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty source") << 61 << 0 << true << QStringList{"0건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("same version") << 61 << 3 << true << QStringList{"3건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("4.7") << 47 << 2 << true << QStringList{"2건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("4.3e keeps both addresses") << 43 << 1 << true
                                               << QStringList{"1건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("3.0 to the company address")
        << 30 << 2 << true << QStringList{"2건의 데이타를 성공적으로 결합하였습니다"};
    QTest::newRow("2.0 to the home address")
        << 20 << 1 << false << QStringList{"1건의 데이타를 성공적으로 결합하였습니다"};
}

void TestMemberMergeRuns::countsAndMessages()
{
    QFETCH(int, code);
    QFETCH(int, sourceRows);
    QFETCH(bool, company);
    QFETCH(QStringList, messages);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    // Codes below 47 read the older table, the others the member table; the source built here must
    // have the right one or the merge would be refused.
    const bool older = code < 47;
    const QStringList columns = older ? kJusoColumns : memberColumnNames();
    QList<importsrc::Row> rows;
    // The newer rows name codeman without a value. That keeps them from matching under 61, so
    // every row read is also added.
    for (int i = 0; i < sourceRows; ++i)
        rows << rowOf(columns, QStringLiteral("%1=회원%2").arg(older ? "name" : "성명").arg(i)
                                   + (older ? QString() : QStringLiteral(";codeman")));
    auto source = importsrc::memorySource({older ? jusolist(rows) : memberTableOf(rows)});
    MergeOptions options;
    options.companyAddress = company;
    const MergeOutcome out = mergeMembers(*source, code, *target, options);
    QVERIFY(out.ok);
    QCOMPARE(out.read, sourceRows);
    QCOMPARE(out.added, sourceRows);
    QCOMPARE(out.messages, messages);
    QCOMPARE(memberCount(*target), sourceRows);
}

// Members are visited by name, not in the source's order, and the new numbers follow that visit. A
// missing name comes first, a name comes before longer ones that begin with it, and the first
// differing syllable decides otherwise: 가나다라마바 stands before 가나다라바 because 마 comes before 바.
void TestMemberMergeRuns::membersAddedInNameOrder()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    // Names that agree in their first letters, a name that begins another, and equal names, which keep the
    // source's order (told apart by their company).
    QList<importsrc::Row> rows;
    for (const char *r : {"name=다", "name", "name=가나다라마", "name=가;company=1", "name=가나다라", "name=가나다라바",
                          "name=가;company=2", "name=나", "name=가;company=3", "name=가나다라마바"})
        rows << rowOf(kJusoColumns, QString::fromUtf8(r));
    auto source = importsrc::memorySource({jusolist(rows)});
    QVERIFY(mergeMembers(*source, mergecode::V40, *target, {}).ok);
    QCOMPARE(namesInNumberOrder(*target), (QStringList{"", "가", "가", "가", "가나다라", "가나다라마", "가나다라마바",
                                                       "가나다라바", "나", "다"}));
    // The three members called 가 are spread over the source with others between them. Companies 1,
    // 2, 3 in number order prove that the sort is stable.
    QCOMPARE(target->query(QStringLiteral("select 회사명 from [회원명부] where 성명 = '가' order by codeman")).rows(),
             (std::vector<QVariantList>{{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}}));
}

void TestMemberMergeRuns::laterMembersSeeTheFileAsItHoldsThem()
{
    // The first source member is added with no value in 전화1 and gets the number 1; the second names that number
    // and is the same member but for an empty 전화1, which is not "no value": it is a member of its own.
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const QString member = QStringLiteral("성명=홍길동;회사명=한빛;전화5=010-1234-5678;");
    // Both have the same name, so they are visited in the order given here. That is needed for the
    // second to name the number 1, which exists only after the first has been added.
    auto source = importsrc::memorySource({memberTableOf({rowOf(memberColumnNames(), member + "전화1;codeman"),
                                                          rowOf(memberColumnNames(), member + "전화1=;codeman=1")})});
    MergeOutcome out = mergeMembers(*source, mergecode::Same, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.added, 2);
    QCOMPARE(out.updated, 0);
    // Exactly one Null: the first member's missing phone was stored as no value, and the second's
    // empty text was stored as text. Writing both the same way would change which members match
    // later.
    QCOMPARE(target->scalar(QStringLiteral("select count(*) from [회원명부] where 전화1 is null")).toInt(), 1);
    // With 전화1 given to both, the second is that member and takes its values.
    auto again = importsrc::memorySource({memberTableOf({rowOf(memberColumnNames(), member + "전화1=02;codeman"),
                                                         rowOf(memberColumnNames(), member + "전화1=02;직책=새;codeman=3")})});
    // The file already holds 1 and 2, so the first of these gets 3 and the second, which names 3,
    // finds it. The match depends on reading the target as it is at that moment: a list of members
    // taken before the run would not contain number 3, and both would be added.
    out = mergeMembers(*again, mergecode::Same, *target, {});
    QVERIFY(out.ok);
    QCOMPARE(out.added, 1);
    QCOMPARE(out.updated, 1);
    QCOMPARE(fieldOf(*target, QStringLiteral("직책"), 3), QStringLiteral("새"));
}

// Versions that do not match at all, two from the older table and two from the member table.
void TestMemberMergeRuns::mergingTwiceAddsTwice_data()
{
    QTest::addColumn<int>("code");
    for (int code : {20, 44, 47, 49})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestMemberMergeRuns::mergingTwiceAddsTwice()
{
    QFETCH(int, code);
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    // Gives the target one member whose number the 4.7 and 4.9 sources can name. Even with an
    // existing number in codeman these versions add the row, so two runs leave 1 + 2 = 3 members.
    const qint64 key = fixture::addMember(*target, {});
    const bool older = code < 47;
    const QStringList columns = older ? kJusoColumns : memberColumnNames();
    const QString assignments = older ? QStringLiteral("name=홍길동;company=한빛")
                               : kMatchable + QStringLiteral(";codeman=%1").arg(key);
    for (int run = 1; run <= 2; ++run) {
        auto source = importsrc::memorySource({older ? jusolist({rowOf(columns, assignments)})
                                                     : memberTableOf({rowOf(columns, assignments)})});
        const MergeOutcome out = mergeMembers(*source, code, *target, {});
        QVERIFY(out.ok);
        QCOMPARE(out.added, 1);
        QCOMPARE(out.updated, 0);
    }
    QCOMPARE(memberCount(*target), 3);
}

void TestMemberMergeRuns::failingRowAddsNothing()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    fixture::addMember(*target, {{QStringLiteral("성명"), QStringLiteral("기존")}});
    // An SQLite trigger makes the insert of 나 fail. Visited by name the order is 가, 나, 다, so one
    // member has already been written when the error comes, and the merge has to take it back.
    target->executeScript(QStringLiteral("create trigger refuse before insert on 회원명부 when new.성명 = '나' "
                                         "begin select raise(abort, 'refused'); end"));
    auto source = importsrc::memorySource(
        {jusolist({rowOf(kJusoColumns, "name=다"), rowOf(kJusoColumns, "name=가"), rowOf(kJusoColumns, "name=나")})});
    const MergeOutcome out = mergeMembers(*source, mergecode::V30, *target, {});
    QVERIFY(!out.ok);
    // The place counts from 1 in the visiting order; in the source as listed above, 나 is third.
    QCOMPARE(out.failedRow, 2);   // 가, 나, 다
    QCOMPARE(out.failedName, QStringLiteral("나"));
    // 가 did go in before the failure, but the outcome must speak of the file as it is after the
    // rollback: nothing added, and one message that says so.
    QCOMPARE(out.added, 0);
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages.at(0).startsWith(
                 QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다\r\n2번째 회원(나): ")),
             qPrintable(out.messages.at(0)));
    QVERIFY(out.messages.at(0).endsWith(QStringLiteral("결합된 데이타는 없습니다")));
    // Only the member from before the merge is left, which shows that all rows share one
    // transaction.
    QCOMPARE(namesInNumberOrder(*target), QStringList{"기존"});
}

void TestMemberMergeRuns::longValuesAreFitted()
{
    TempProgram p;
    auto target = data::createMemberFile(p.home() + QStringLiteral("t.mdb"));
    const QChar han(0xD55C);
    // 성명 holds 30 bytes and 우편번호1 10. The older product's company names are cut to 25 bytes as its files held
    // them (a syllable the cut would split becomes a blank); that is the version's rule, not a value too long.
    const QString company30 = QString(30, han);   // 60 bytes
    // The first name has 31 letters for a field of 30 bytes, and its postal code 11 digits for 10.
    // The third name is 1 + 15 × 2 = 31 bytes. The companies of the second and third rows are
    // exactly 25 bytes (25 letters; 1 + 12 × 2), so the version's cut leaves them alone.
    auto source = importsrc::memorySource({jusolist(
        {rowOf(kJusoColumns, "name=" + QString(31, 'n') + ";company=" + company30 + ";zipcode=12345678901"),
         rowOf(kJusoColumns, "name=짧은;company=" + QString(25, 'c')),
         rowOf(kJusoColumns, "name=n" + QString(15, han) + ";company=c" + QString(12, han))})});
    const MergeOutcome out = mergeMembers(*source, mergecode::V30, *target, {});
    QVERIFY(out.ok);
    // Two cuts in the first member and one in the third row. The company shortened from 60 to 25
    // bytes is not among them, since the version's own rule was applied before the values are
    // fitted.
    QCOMPARE(out.cut(), 3);
    // Each cut named: the member's place in the visiting order (by name), the field's caption, the text cut off.
    QCOMPARE(out.cuts, (QList<CutValue>{{1, QStringLiteral("성명"), QStringLiteral("n")},
                                        {1, QStringLiteral("우편(회사)"), QStringLiteral("1")},
                                        {2, QStringLiteral("성명"), QString(han)}}));
    QVERIFY2(out.messages.at(0).endsWith(QStringLiteral("\r\n필드 길이보다 긴 값 3개는 길이에 맞게 잘랐습니다. 잘린 부분:"
                                                        "\r\n1번째 자료 성명: n\r\n1번째 자료 우편(회사): 1"
                                                        "\r\n2번째 자료 성명: ") + han),
             qPrintable(out.messages.at(0)));
    // Looks a member up by the name as stored, so the calls below pass names that are already cut:
    // 30 letters, or "n" with 14 syllables (29 bytes).
    auto company = [&](const QString &name) {
        return target->scalar(QStringLiteral("select 회사명 from [회원명부] where 성명 = ?"), {name}).toString();
    };
    // 25 bytes hold 12 syllables and one byte of the next; that odd byte becomes the blank, which
    // makes the text 24 + 1 bytes.
    QCOMPARE(company(QString(30, 'n')), QString(12, han) + QLatin1Char(' '));
    // Number 1 is the member visited first: "nnn…" sorts before "n한…", because Latin letters come
    // before Hangul, and both come before 짧은.
    QCOMPARE(fieldOf(*target, QStringLiteral("우편번호1"), 1), QStringLiteral("1234567890"));
    QCOMPARE(company(QStringLiteral("짧은")), QString(25, 'c'));
    // A name cut to its field leaves out the syllable that would be split, with no blank in its place.
    QCOMPARE(company(QLatin1Char('n') + QString(14, han)), QLatin1Char('c') + QString(12, han));
}

// An empty refusal means that the source is accepted. The extension may be in either case, but the
// bare filter "*.MDB" is refused although it ends correctly. The open file is recognised by its
// whole path, so a file of the same name in another folder is a valid source.
void TestMemberMergeRuns::sourceRefusals_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("member file") << "/x/고교.mdb" << "";
    QTest::newRow("capital extension") << "/x/고교.MDB" << "";
    QTest::newRow("other extension") << "/x/고교.xls" << "잘못 선택하셨습니다";
    QTest::newRow("the filter itself") << "*.MDB" << "잘못 선택하셨습니다";
    QTest::newRow("the open file") << "/data/Member.mdb" << "현재 열려있는 화일입니다";
    QTest::newRow("same name elsewhere") << "/x/Member.mdb" << "";
}

void TestMemberMergeRuns::sourceRefusals()
{
    QFETCH(QString, chosen);
    QFETCH(QString, refusal);
    QCOMPARE(mergeSourceRefusal(chosen, QStringLiteral("/data/Member.mdb")), refusal);
}

// The copy carries the same numbers as the open file, so each member finds its own. 홍길동 and 이순신
// match, the latter with an empty 전화5 on both sides. 강감찬 has no company name, cannot be recognised
// and is added a second time as number 4.
void TestMemberMergeRuns::copyOfOpenFileIntoItself()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    db::Database &open = *p.state.gdbMember;
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("홍길동")}, {QStringLiteral("회사명"), QStringLiteral("한빛")},
                              {QStringLiteral("전화1"), QStringLiteral("02-1")}, {QStringLiteral("전화5"), QStringLiteral("010-1")}});
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("이순신")}, {QStringLiteral("회사명"), QStringLiteral("거북")},
                              {QStringLiteral("전화1"), QStringLiteral("02-2")}, {QStringLiteral("전화5"), QStringLiteral("")}});
    fixture::addMember(open, {{QStringLiteral("성명"), QStringLiteral("강감찬")}});   // no company name
    const QString copy = p.home() + QStringLiteral("다른곳/Member.mdb");
    QDir().mkpath(p.home() + QStringLiteral("다른곳"));
    // The copy is made after all three members are in, and its file name equals the open one's on
    // purpose: only the folder differs, which the source check must allow.
    open.backupTo(copy);
    const MergeOutcome out = mergeAnswered(p.state, copy, mergecode::Same, QStringLiteral("0"), {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.read, 3);
    QCOMPARE(out.updated, 2);
    QCOMPARE(out.added, 1);
    QCOMPARE(out.messages, (QStringList{"3건의 데이타를 성공적으로 결합하였습니다",
                                        "2개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
    QCOMPARE(memberCount(open), 4);
    QCOMPARE(fieldOf(open, QStringLiteral("성명"), 4), QStringLiteral("강감찬"));
}

void TestMemberMergeRuns::readOnlySourceThroughWorkingCopy()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    {
        // The file is created and filled in a block of its own, so that this object is gone before
        // the bytes are read for comparison and the permissions are changed.
        auto source = data::createMemberFile(path);
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("하나")}});
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("둘")}});
    }
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // From here the source cannot be written, so a merge that opened it for writing, instead of a
    // copy, would run into trouble.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const MergeOutcome out = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("0"), {});
    QVERIFY2(out.ok, qPrintable(out.messages.join("|")));
    QCOMPARE(out.added, 2);
    // 둘 was put into the source second but comes first by name, so the visiting order holds for
    // real files as well.
    QCOMPARE(namesInNumberOrder(*p.state.gdbMember), (QStringList{"둘", "하나"}));
    // The source is only copied: unchanged, and no working copy stays behind.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The working copy is made in the Temp folder of the program's home; it must be removed once
    // the merge is over.
    QVERIFY(QDir(p.home() + QStringLiteral("Temp")).entryList(QDir::Files).isEmpty());
    // Gives write permission back at the end; Windows, for one, will not delete a read-only file
    // when the test folder is cleared.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestMemberMergeRuns::newFileTarget()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    {
        auto source = data::createMemberFile(path);
        fixture::addMember(*source, {{QStringLiteral("성명"), QStringLiteral("홍길동")}, {QStringLiteral("회사명"), QStringLiteral("한빛")},
                                     {QStringLiteral("전화1"), QStringLiteral("02-1")}, {QStringLiteral("전화5"), QStringLiteral("010-1")}});
    }
    // The expected target: the source's file name in the folder of the member files. It does not
    // exist yet; the first merge has to create it.
    const QString made = p.state.gsDbDir + QStringLiteral("고교.mdb");
    const MergeOutcome first = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY2(first.ok, qPrintable(first.messages.join("|")));
    QCOMPARE(first.added, 1);
    QVERIFY(QFileInfo::exists(made));
    // A second merge goes into the file the first one made: the member is found there, not added again.
    const MergeOutcome second = mergeAnswered(p.state, path, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY(second.ok);
    QCOMPARE(second.added, 0);
    QCOMPARE(second.updated, 1);
    QCOMPARE(second.messages, (QStringList{"1건의 데이타를 성공적으로 결합하였습니다",
                                           "1개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다"}));
    // With the answer "1" the open file takes no part, so it is still empty after two merges.
    QCOMPARE(memberCount(*p.state.gdbMember), 0);
    auto check = db::Database::open(made);
    QCOMPARE(memberCount(*check), 1);
    // Closed before the next merge, which is given this very file as its source.
    check->close();
    // A source chosen in the member files' own folder would be that new file itself: merging it into itself is
    // refused, and the file keeps its one member.
    const MergeOutcome itself = mergeAnswered(p.state, made, mergecode::Same, QStringLiteral("1"), {});
    QVERIFY(!itself.ok);
    QCOMPARE(itself.messages,
             QStringList{QStringLiteral("고교.mdb 파일은 고른 원본 파일 자신이므로 그 파일에 결합할 수 없습니다. 현재 파일에 "
                                        "추가하거나 다른 폴더의 파일을 골라 주세요.")});
    QCOMPARE(memberCount(*db::Database::open(made)), 1);
}

// The source is a proper member file, but V40 asks for the older table, so the merge is refused.
// The answer "1" would have made a new file for it; a refused merge must not leave that file, as a
// later merge from the same source would find it and take it for its target.
void TestMemberMergeRuns::failedMergeLeavesNoNewFile()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    const QString path = p.home() + QStringLiteral("받은/고교.mdb");
    QDir().mkpath(p.home() + QStringLiteral("받은"));
    // Closed straight away, because the merge works on the file by its path; an empty member table
    // is enough here, since the refusal does not depend on rows.
    data::createMemberFile(path)->close();
    // A file of this program under v4.0~4.3: it has no jusolist.
    const MergeOutcome out = mergeAnswered(p.state, path, mergecode::V40, QStringLiteral("1"), {});
    QVERIFY(!out.ok);
    QVERIFY(out.messages.at(0).contains(QStringLiteral("jusolist")));
    QVERIFY(!QFileInfo::exists(p.state.gsDbDir + QStringLiteral("고교.mdb")));
}

QTEST_GUILESS_MAIN(TestMemberMergeRuns)
#include "tst_member_merge_runs.moc"
