// The member file: its schema and positions, the tables and indexes an older file gets, the pointer file, the
// default file name and the start-up checks of the named file.
#include "platform/app_error.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/temp_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/db_faults.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace data;

class TestMemberFileSchema : public QObject {
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void schemaShape();
    void createdFileReadsBackAsSchema();
    void missingTablesAreAdded();
    void olderFileGetsSortIndex();
    void olderFileGetsDuesListIndex();
    void memberKeyNeedsNoExtraIndex();
    void pointerFile();
    void defDbNameFallsBack();
    void startUpChecksTheNamedFile_data();
    void startUpChecksTheNamedFile();
    void startUpTellsOfAReadOnlyFile();
};

void TestMemberFileSchema::positions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    const char *first[] = {"일자", "성명", "직책", "주소11", "주소12", "우편번호1", "주소21", "주소22", "우편번호2",
                           "회사명", "전화1", "전화2", "전화3", "전화4", "전화5", "홈페이지", "이메일", "비고1",
                           "비고2", "그룹"};
    for (int i = 0; i < 20; ++i)
        QTest::newRow(first[i]) << i << QString::fromUtf8(first[i]);
    QTest::newRow("참고14") << 33 << QStringLiteral("참고14");
    QTest::newRow("분기구분") << 36 << QStringLiteral("분기구분");
    QTest::newRow("메모1") << 47 << QStringLiteral("메모1");
    QTest::newRow("메모2") << 48 << QStringLiteral("메모2");
    QTest::newRow("codeman") << 52 << QStringLiteral("codeman");
}

void TestMemberFileSchema::positions()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QCOMPARE(memberTable().field(position).name, name);
}

void TestMemberFileSchema::schemaShape()
{
    const db::TableDef t = memberTable();
    QCOMPARE(t.fieldCount(), 53);
    const int n = t.fieldCount();
    QCOMPARE(t.field(n - 6).type, db::FieldType::Memo);
    QCOMPARE(t.field(n - 5).type, db::FieldType::Memo);
    QCOMPARE(t.field(n - 1).type, db::FieldType::AutoNumber);
    QSet<QString> names;
    for (int i = 0; i < n; ++i) {
        const db::FieldDef &f = t.field(i);
        names << f.name;
        if (i < n - 1)
            QVERIFY2(f.type == db::FieldType::Text || f.type == db::FieldType::Memo, qPrintable(f.name));
        if (i < member::ScreenFieldCount)
            QVERIFY2(f.type == db::FieldType::Text && f.size <= 55, qPrintable(f.name));   // fits the print table
        QVERIFY(f.allowZeroLength);
    }
    QCOMPARE(names.size(), n);
    // Every field the rest of the program names is there, and those that code overwrites are no screen field.
    for (int k = 1; k <= 14; ++k)
        QVERIFY(t.fieldIndex(QStringLiteral("참고%1").arg(k)) >= 0);
    for (const char *f : {"인쇄추가", "배달장소", "입력일시", "가입년월일", "납입유무", "금액유무"})
        QVERIFY2(t.fieldIndex(QString::fromUtf8(f)) >= member::ScreenFieldCount, f);
    QVERIFY(t.fieldIndex(QStringLiteral("참고12")) >= member::ScreenFieldCount);
    QVERIFY(t.fieldIndex(QStringLiteral("참고3")) >= member::ScreenFieldCount);
    // The merges cut 회사명 to 25 bytes and the imports split addresses into parts of 50 bytes.
    QVERIFY(t.field(member::Company).size >= 25);
    for (int p : {3, 4, 6, 7})
        QVERIFY(t.field(p).size >= 50);
    QCOMPARE(defaultCaptions().size(), 35);
    QCOMPARE(defaultCaptions().at(33), QStringLiteral("고유번호"));
    // 금액's first field is its counter: copies by position skip it.
    QCOMPARE(duesTable().field(0).name, QStringLiteral("Serial_KA"));
    QCOMPARE(moneyTable().field(6).name, QStringLiteral("내용"));
    const db::TableDef dup = duplicateTable(t.fields);
    for (int i = 0; i < n; ++i)
        QCOMPARE(dup.field(i).type, (i == 47 || i == 48) ? db::FieldType::Memo : db::FieldType::Text);
}

void TestMemberFileSchema::createdFileReadsBackAsSchema()
{
    TempProgram p;
    auto d = createMemberFile(p.home() + QStringLiteral("데이타/새파일.mdb"));
    QCOMPARE(d->kind(), kMemberKind);
    for (const db::TableDef &want : memberFileTables()) {
        const db::TableDef got = d->tableDef(want.name);
        QCOMPARE(got.fieldNames(), want.fieldNames());
        for (int i = 0; i < want.fieldCount(); ++i) {
            QCOMPARE(got.field(i).type, want.field(i).type);
            QCOMPARE(got.field(i).size, want.field(i).size);
        }
        QCOMPARE(got.indexes.size(), want.indexes.size());
    }
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
    // Adding members: "" into 0..Count-2, the number comes from the table.
    QVariantList row;
    for (int i = 0; i < 52; ++i)
        row << QString("");
    const qint64 k = d->insertRow(kMemberTable, row);
    QVERIFY(k > 0);
    QVERIFY(d->seek(kMemberTable, QStringLiteral("codeman"), {k}).has_value());
    // The dues key refuses a second row for one member, year and month.
    d->insert(kDuesTable, {{QStringLiteral("회원번호"), k}, {QStringLiteral("년도"), 2024}, {QStringLiteral("월"), 0}});
    bool refused = false;
    try {
        d->insert(kDuesTable, {{QStringLiteral("회원번호"), k}, {QStringLiteral("년도"), 2024}, {QStringLiteral("월"), 0}});
    } catch (const AppError &e) {
        refused = e.number == 3022;
    }
    QVERIFY(refused);
}

void TestMemberFileSchema::missingTablesAreAdded()
{
    TempProgram p;
    auto d = createMemberFile(p.home() + QStringLiteral("a.mdb"));
    d->dropTable(kCaptionTable);
    d->dropTable(kDuplicateTable);
    ensureCaptionTable(*d);
    ensureDuplicateTable(*d);
    const db::TableDef captions = d->tableDef(kCaptionTable);
    QCOMPARE(captions.fieldCount(), 35);
    QCOMPARE(captions.field(34).name, QStringLiteral("항목34"));
    QCOMPARE(captions.field(34).size, 20);
    const db::TableDef dup = d->tableDef(kDuplicateTable);
    QCOMPARE(dup.fieldNames(), memberTable().fieldNames());
    QCOMPARE(dup.field(47).type, db::FieldType::Memo);
    QCOMPARE(dup.field(52).type, db::FieldType::Text);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from [중복테이블]")).toInt(), 0);
    // A table that is there is left as it is.
    d->insertRow(kCaptionTable, {QStringLiteral("등급")});
    ensureCaptionTable(*d);
    QCOMPARE(d->scalar(QStringLiteral("select 항목0 from [항목이름]")).toString(), QStringLiteral("등급"));
}

void TestMemberFileSchema::olderFileGetsSortIndex()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("a.mdb");
    const QString byName = QStringLiteral("select codeman from [회원명부] Order By 성명 Asc, 전화1, 일자");
    auto plan = [&](db::Database &d) {
        QString text;
        d.forEach(QStringLiteral("explain query plan ") + byName, {}, [&](const QVariantList &row) {
            text += row.value(3).toString() + QLatin1Char('\n');
            return true;
        });
        return text;
    };
    {
        auto d = createMemberFile(path);
        QVERIFY(plan(*d).contains(QStringLiteral("COVERING INDEX")));   // a new file has it
        QVERIFY(!plan(*d).contains(QStringLiteral("TEMP B-TREE")));
        for (const QString &name : {QStringLiteral("나"), QStringLiteral("가"), QStringLiteral("다")})
            d->insert(kMemberTable, {{QStringLiteral("성명"), name}});
        d->execute(QStringLiteral("drop index [회원명부$성명순]"));   // as a file of an older version
        QVERIFY(plan(*d).contains(QStringLiteral("TEMP B-TREE")));
    }
    {
        auto readOnly = db::Database::open(path, db::Database::Mode::ReadOnly);
        ensureSortIndexes(*readOnly);   // cannot be added: skipped, the file stays usable
        QCOMPARE(readOnly->scalar(byName).toLongLong(), 2);
    }
    auto d = db::Database::open(path);
    ensureSortIndexes(*d);
    ensureSortIndexes(*d);   // once only
    QVERIFY(!plan(*d).contains(QStringLiteral("TEMP B-TREE")));
    QCOMPARE(d->scalar(byName).toLongLong(), 2);
    int sortIndexes = 0;
    for (const db::IndexDef &ix : d->tableDef(kMemberTable).indexes)
        sortIndexes += ix.name == QStringLiteral("성명순") ? 1 : 0;
    QCOMPARE(sortIndexes, 1);
}

void TestMemberFileSchema::olderFileGetsDuesListIndex()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("a.mdb");
    // A month's non-payers, as the month lists read them.
    const QString unpaid = QStringLiteral("select 회원번호 from [금액] where 년도 = 2026 and 월 = 4 and 납입여부 = 0");
    const auto usesIndex = [&](db::Database &d) {
        return d.queryPlan(unpaid).join(u'\n').contains(QStringLiteral("INDEX 금액$년도월"));
    };
    {
        auto d = createMemberFile(path);
        QVERIFY(usesIndex(*d));   // a new file has it
        d->insert(kDuesTable, {{QStringLiteral("회원번호"), 7}, {QStringLiteral("년도"), 2026}, {QStringLiteral("월"), 4},
                               {QStringLiteral("납입여부"), 0}, {QStringLiteral("금액"), 1000}});
        d->execute(QStringLiteral("drop index [금액$년도월]"));   // as a file of an older version
        QVERIFY(!usesIndex(*d));
    }
    auto d = db::Database::open(path);
    ensureSortIndexes(*d);
    ensureSortIndexes(*d);   // once only
    QVERIFY(usesIndex(*d));
    QCOMPARE(d->scalar(unpaid).toLongLong(), 7);
    int listIndexes = 0;
    for (const db::IndexDef &ix : d->tableDef(kDuesTable).indexes)
        listIndexes += ix.name == QStringLiteral("년도월") ? 1 : 0;
    QCOMPARE(listIndexes, 1);
}

void TestMemberFileSchema::memberKeyNeedsNoExtraIndex()
{
    // codeman is the table's integer primary key: a new file adds no further index on it, and a member is found
    // by "codeman" and "PrimaryKey" all the same, in a new file and in one that has the two older indexes.
    TempProgram p;
    auto fresh = createMemberFile(p.home() + QStringLiteral("새.mdb"));
    for (const db::IndexDef &ix : fresh->tableDef(kMemberTable).indexes)
        QVERIFY2(ix.fields != QStringList{QStringLiteral("codeman")}, qPrintable(ix.name));
    int stored = 0;
    fresh->forEach(QStringLiteral("select count(*) from sqlite_master where type = 'index' and tbl_name = '회원명부' "
                                  "and sql like '%codeman%'"),
                   {}, [&](const QVariantList &row) {
                       stored = row.value(0).toInt();
                       return false;
                   });
    QCOMPARE(stored, 0);

    const QString olderPath = p.home() + QStringLiteral("예전.mdb");
    {
        auto older = createMemberFile(olderPath);
        older->createIndex(kMemberTable, db::IndexDef{QStringLiteral("codeman"), {QStringLiteral("codeman")}, true, false, false});
        older->createIndex(kMemberTable, db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("codeman")}, true, true, false});
    }
    auto older = db::Database::open(olderPath);
    QCOMPARE(older->tableDef(kMemberTable).indexes.size(), 3);   // kept as they are
    for (db::Database *d : {fresh.get(), older.get()}) {
        const qint64 a = d->insert(kMemberTable, {{QStringLiteral("성명"), QStringLiteral("가")}});
        const qint64 b = d->insert(kMemberTable, {{QStringLiteral("성명"), QStringLiteral("나")}});
        QVERIFY(b > a);
        for (const QString &index : {QStringLiteral("codeman"), QStringLiteral("PrimaryKey")}) {
            const auto row = d->seek(kMemberTable, index, {b});
            QVERIFY2(row.has_value(), qPrintable(index));
            QCOMPARE(row->at(member::Name).toString(), QStringLiteral("나"));
            QVERIFY(!d->seek(kMemberTable, index, {b + 1}));
        }
        bool refused = false;   // the key stays unique
        try {
            d->insert(kMemberTable, {{QStringLiteral("성명"), QStringLiteral("다")}, {QStringLiteral("codeman"), b}});
        } catch (const AppError &) {
            refused = true;
        }
        QVERIFY(refused);
    }
}

void TestMemberFileSchema::pointerFile()
{
    TempProgram p;
    QCOMPARE(pointerFilePath(p.state), p.config() + QStringLiteral("Ravo동문회.ini"));
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gsDbName = QStringLiteral("똠방.mdb");
    DirNameSave(p.state);
    QFile f(pointerFilePath(p.state));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes, codec::toAnsi(p.state.gsDbDir) + "\r\n" + codec::toAnsi(QStringLiteral("똠방.mdb")) + "\r\n");
    QVERIFY(bytes.contains("\x8c\x63"));   // 똠 in code page 949
    const auto back = readPointerFile(pointerFilePath(p.state));
    QVERIFY(back.has_value());
    QCOMPARE(back->dir, p.state.gsDbDir);
    QCOMPARE(back->name, QStringLiteral("똠방.mdb"));
    // Folders written the Windows way are read with "/".
    p.writeFile(QStringLiteral("x.ini"), "C:\\ravo\\data\r\nMember.mdb\r\n");
    QCOMPARE(readPointerFile(p.home() + QStringLiteral("x.ini"))->dir, QStringLiteral("C:/ravo/data/"));
    QCOMPARE(splitMemberPath(QStringLiteral("/a/b/회원")).name, QStringLiteral("회원.mdb"));
    QCOMPARE(splitMemberPath(QStringLiteral("/a/b/회원.MDB")).name, QStringLiteral("회원.MDB"));
    QCOMPARE(splitMemberPath(QStringLiteral("/a/b/회원.MDB")).dir, QStringLiteral("/a/b/"));
}

void TestMemberFileSchema::defDbNameFallsBack()
{
    TempProgram p;
    DefDbName(p.state);
    QCOMPARE(p.state.gsDbDir, p.home() + QStringLiteral("데이타/"));
    QCOMPARE(p.state.gsDbName, QStringLiteral("Member.mdb"));
    QCOMPARE(db::Database::kindOf(memberFilePath(p.state)), kMemberKind);
    QCOMPARE(readPointerFile(p.state.msIniFile)->name, QStringLiteral("Member.mdb"));

    // A pointer to a file that exists is followed; one to a missing file falls back to the default.
    createMemberFile(p.home() + QStringLiteral("other.mdb"))->close();
    p.writeFile(QStringLiteral("../config/Ravo동문회.ini"), codec::joinLines({p.home(), QStringLiteral("other.mdb")}));
    DefDbName(p.state);
    QCOMPARE(p.state.gsDbName, QStringLiteral("other.mdb"));
    p.writeFile(QStringLiteral("../config/Ravo동문회.ini"), codec::joinLines({p.home(), QStringLiteral("gone.mdb")}));
    DefDbName(p.state);
    QCOMPARE(p.state.gsDbName, QStringLiteral("Member.mdb"));
}

void TestMemberFileSchema::startUpChecksTheNamedFile_data()
{
    QTest::addColumn<bool>("defaultExists");
    QTest::newRow("default file there") << true;
    QTest::newRow("default file missing") << false;
}

// The file the pointer file names is checked as 화일 열기 checks a chosen one: a file missing a column is not
// opened, the user is told why in the same words, and the default member file opens in its place.
void TestMemberFileSchema::startUpChecksTheNamedFile()
{
    QFETCH(bool, defaultExists);
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("tester");
    DefDbName(p.state);   // the first start: the data folder, the default file and the pointer file
    const QString other = p.home() + QStringLiteral("다른/구형.mdb");
    QDir().mkpath(p.home() + QStringLiteral("다른"));
    db::TableDef older = memberTable();
    older.fields.removeAt(30);
    db::Database::create(other, kMemberKind, {older})->close();
    QFile f(other);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray otherBefore = f.readAll();
    f.close();
    const QByteArray pointer = codec::joinLines({p.home() + QStringLiteral("다른/"), QStringLiteral("구형.mdb")});
    p.writeFile(QStringLiteral("../config/Ravo동문회.ini"), pointer);
    DefDbName(p.state);
    QCOMPARE(p.state.gsDbName, QStringLiteral("구형.mdb"));   // DefDbName itself follows the pointer
    if (!defaultExists)
        QVERIFY(QFile::remove(p.home() + QStringLiteral("데이타/Member.mdb")));

    const QString notice = openMemberDatabase(p.state);
    QCOMPARE(notice, notMemberFileMessage(p.state));
    QVERIFY(notice.contains(QStringLiteral("데이타가 아닙니다")));
    QVERIFY(p.state.gdbMember);
    QCOMPARE(p.state.gdbMember->path(), p.home() + QStringLiteral("데이타/Member.mdb"));
    QCOMPARE(p.state.gsDbDir, p.home() + QStringLiteral("데이타/"));
    QCOMPARE(p.state.gsDbName, QStringLiteral("Member.mdb"));
    QCOMPARE(p.state.gdbMember->tableDef(kMemberTable).fieldCount(), memberTable().fieldCount());
    // The other file is not touched (not even given a caption table), and the pointer file still names it.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), otherBefore);
    QCOMPARE(p.readFile(QStringLiteral("../config/Ravo동문회.ini")), pointer);

    // A file of the member layout named by the pointer file opens as before, without a word.
    p.state.gdbMember.reset();
    createMemberFile(p.home() + QStringLiteral("다른/새것.mdb"))->close();
    p.writeFile(QStringLiteral("../config/Ravo동문회.ini"),
                codec::joinLines({p.home() + QStringLiteral("다른/"), QStringLiteral("새것.mdb")}));
    DefDbName(p.state);
    QCOMPARE(openMemberDatabase(p.state), QString());
    QCOMPARE(p.state.gdbMember->path(), p.home() + QStringLiteral("다른/새것.mdb"));
}

// A member file whose changes cannot be saved is told of when it is opened, at the start and by 화일 열기.
void TestMemberFileSchema::startUpTellsOfAReadOnlyFile()
{
    TempProgram p;
    DefDbName(p.state);
    auto writable = openMemberFile(memberFilePath(p.state));
    QCOMPARE(readOnlyNotice(*writable), QString());
    auto readOnly = db::Database::open(memberFilePath(p.state), db::Database::Mode::ReadOnly);
    const QString notice = readOnlyNotice(*readOnly);
    QVERIFY2(notice.contains(QStringLiteral("읽기 전용")), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("저장되지 않습니다")), qPrintable(notice));
    QVERIFY(notice.contains(QStringLiteral("Member.mdb")));
}

QTEST_GUILESS_MAIN(TestMemberFileSchema)
#include "tst_member_file_schema.moc"
