// The zip-code file: its delivery-code table made when missing (under any spelling of its name kept), the
// start-up's opening of the file, and the look-up of a delivery code by zip code.
#include "addresses/zip_file.h"
#include "common/msgbox.h"
#include "platform/db/database.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

using addresses::ZipStep;

namespace {

// A zip-code file with addr and, when tableName is not empty, a delivery-code table of that name holding rows.
std::shared_ptr<db::Database> makeZipFile(const TempProgram &p, const QString &tableName,
                                          const QList<QVariantList> &rows = {})
{
    auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind, {addresses::addrTable()});
    if (!tableName.isEmpty()) {
        db::TableDef t = addresses::jbCodeTable();
        t.name = tableName;
        zip->createTable(t);
        for (const QVariantList &r : rows)
            zip->insertRow(tableName, r);
    }
    return zip;
}

constexpr uid_t kNobody = 65534;

// For its life the process's real user is `uid` (the effective one stays): access(), which checks the real user,
// then answers for that user. Nothing changes when uid is already the real user.
struct RealUser {
    uid_t before = ::getuid();
    bool ok = true;
    explicit RealUser(uid_t uid)
    {
        if (uid != before)
            ok = ::setresuid(uid, ::geteuid(), ::geteuid()) == 0;
    }
    ~RealUser()
    {
        if (::getuid() != before && ::setresuid(before, ::geteuid(), ::geteuid()) != 0)
            qFatal("the real user cannot be set back");
    }
    RealUser(const RealUser &) = delete;
    RealUser &operator=(const RealUser &) = delete;
};

// Points the program at a port where nothing listens, so the start-up's refresh gets no answer.
void serviceDown(TempProgram &p)
{
    standin::Service s;
    QVERIFY(s.startFor(p.state));
    s.close();
}

// Stand-ins for mdbtools that print what they are given: the table list, and one table's text form.
db::JetTools fakeMdbTools(const TempProgram &p, const QByteArray &tables, const QByteArray &exported,
                          const QByteArray &exportEnd = "exit 0")
{
    db::JetTools tools;
    tools.tablesProgram = p.writeScript(QStringLiteral("mdb-tables"), "printf '%s' '" + tables + "'");
    tools.exportProgram = p.writeScript(QStringLiteral("mdb-export"), "printf '%s' '" + exported + "'; " + exportEnd);
    return tools;
}

QStringList mdbFiles(const TempProgram &p)
{
    return QDir(p.home()).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
}

} // namespace

class TestZipFile : public QObject {
    Q_OBJECT
private slots:
    void missingTableIsCreatedAsDefined()
    {
        TempProgram p;
        makeZipFile(p, QString())->close();
        QCOMPARE(addresses::TableDefJBCode(p.state, QStringLiteral("Top")).kind, ZipStep::Kind::Done);

        auto zip = db::Database::open(p.home() + addresses::kZipFileName);
        const db::TableDef def = zip->tableDef(QStringLiteral("jbcode"));
        QCOMPARE(def.name, QStringLiteral("JBCode"));
        const QStringList names{"zipcode", "jjkuk_no", "jjkuk_name", "bdkuk_no", "bdkuk_name", "jbTeam_no", "jbKu_no"};
        const QList<int> sizes{6, 3, 8, 3, 8, 3, 5};
        QCOMPARE(def.fieldNames(), names);
        for (int i = 0; i < def.fieldCount(); ++i) {
            QCOMPARE(def.field(i).type, db::FieldType::Text);
            QCOMPARE(def.field(i).size, sizes[i]);
            QVERIFY(def.field(i).allowZeroLength);
            QVERIFY(!def.field(i).required);
        }
        QCOMPARE(def.indexes.size(), 1);
        QCOMPARE(def.indexes[0].name, QStringLiteral("PrimaryKey"));
        QCOMPARE(def.indexes[0].fields, QStringList{QStringLiteral("zipcode")});
        QVERIFY(!def.indexes[0].unique);
        QCOMPARE(zip->scalar(QStringLiteral("select count(*) from JBCode")).toInt(), 0);

        // Several rows of one zip code, and empty values, are stored; the look-up finds the first of them.
        zip->insertRow(def.name, {"06300", "10", "첫째", "101", "", "", ""});
        zip->insertRow(def.name, {"06300", "11", "둘째", "102", "", "", ""});
        zip->insertRow(def.name, {"", "", "", "", "", "", ""});
        QCOMPARE(zip->scalar(QStringLiteral("select count(*) from JBCode")).toInt(), 3);
        const auto row = addresses::seekJBCode(*zip, QStringLiteral("06300"));
        QVERIFY(row.has_value());
        QCOMPARE(row->value(2).toString(), QStringLiteral("첫째"));
        zip->close();

        // A second run (the print command after the start-up) changes nothing.
        QCOMPARE(addresses::TableDefJBCode(p.state, QStringLiteral("PrintBrv")).kind, ZipStep::Kind::Done);
        zip = db::Database::open(p.home() + addresses::kZipFileName);
        QCOMPARE(zip->scalar(QStringLiteral("select count(*) from JBCode")).toInt(), 3);
    }

    void tableUnderAnySpellingIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case") << QStringLiteral("jbcode");
        QTest::newRow("upper case") << QStringLiteral("JBCODE");
        QTest::newRow("blanks around") << QStringLiteral(" JBCode ");
        QTest::newRow("as created") << QStringLiteral("JBCode");
    }
    void tableUnderAnySpellingIsKept()
    {
        QFETCH(QString, stored);
        TempProgram p;
        makeZipFile(p, stored, {{"06300", "10", "서울", "101", "강남", "01", "02"}})->close();
        QCOMPARE(addresses::TableDefJBCode(p.state, QStringLiteral("Top")).kind, ZipStep::Kind::Done);

        auto zip = db::Database::open(p.home() + addresses::kZipFileName);
        QCOMPARE(zip->tableNames(), (QStringList{QStringLiteral("addr"), stored}));
        QVERIFY(addresses::hasJBCodeTable(*zip));
        QCOMPARE(zip->scalar(QStringLiteral("select count(*) from ") + db::quoteId(stored)).toInt(), 1);
    }

    void otherTableNamesDoNotCount()
    {
        TempProgram p;
        auto zip = makeZipFile(p, QStringLiteral("JBCode2"));
        QVERIFY(!addresses::hasJBCodeTable(*zip));
        zip->close();
        QVERIFY(addresses::TableDefJBCode(p.state, QStringLiteral("Top")).ok());
        zip = db::Database::open(p.home() + addresses::kZipFileName);
        QCOMPARE(zip->tableNames().size(), 3);
    }

    void missingFileCannotBeChanged()
    {
        TempProgram p;
        const ZipStep s = addresses::TableDefJBCode(p.state, QStringLiteral("PrintBrv"));
        QCOMPARE(s.kind, ZipStep::Kind::NoDatabase);
        QVERIFY(s.endsProgram());
        QCOMPARE(s.msgStyle(), int(vbOKOnly));
        QCOMPARE(s.message(),
                 QStringLiteral("데이타를 열려있거나 오류가 있습니다.\n재부팅하거나 프로그램을 다시 설치해 주세요"));
        QVERIFY(!QFile::exists(p.home() + addresses::kZipFileName));
        QVERIFY(QString::fromLocal8Bit(p.readFile(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd")
                                                  + QStringLiteral(".log")))
                    .contains(QStringLiteral("PrintBrv\tTableDefJBCode")));
    }

    // A folder without its write bit ends the program; the same folder writable does not. The superuser passes
    // every permission check, so as root the call is made with the real user "nobody", whose rights access()
    // checks: the folder's bits count as they do for any user.
    void readOnlyFolderEndsTheProgram_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("writable folder") << true;
    }
    void readOnlyFolderEndsTheProgram()
    {
        QFETCH(bool, writable);
        TempProgram p;
        makeZipFile(p, QString())->close();
        const QFile::Permissions read = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::ExeOther;
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // The folders above the program folder let the other user through.
        for (QDir up(p.home()); up.cdUp() && up.absolutePath() != QDir(QDir::tempPath()).absolutePath();)
            QFile::setPermissions(up.absolutePath(), QFile::permissions(up.absolutePath()) | read);
        QFile::setPermissions(p.home(), writable ? read | write : read);
        QFile::setPermissions(p.home() + addresses::kZipFileName, read | write);
        ZipStep s;
        {
            const RealUser nobody(::geteuid() == 0 ? kNobody : ::getuid());
            QVERIFY(nobody.ok);
            s = addresses::TableDefJBCode(p.state, QStringLiteral("Top"));
        }
        QFile::setPermissions(p.home(), read | write);
        auto zip = db::Database::open(p.home() + addresses::kZipFileName);
        if (writable) {
            QVERIFY2(s.ok(), qPrintable(s.description));
            QVERIFY(addresses::hasJBCodeTable(*zip));
            return;
        }
        QCOMPARE(s.kind, ZipStep::Kind::ReadOnly);
        QVERIFY(s.endsProgram());
        QCOMPARE(s.message(),
                 QStringLiteral("공유된 폴더가 읽기전용입니다. 다른사용자가 \n쓰기 가능하도록 공유하신후 실행해 주세요"));
        QVERIFY(!addresses::hasJBCodeTable(*zip));
    }

    // A first start without the file: it is made with both tables, and the program goes on.
    void missingFileIsCreatedEmptyAtStartUp()
    {
        TempProgram p;
        serviceDown(p);
        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QVERIFY(z.createdEmpty);
        QVERIFY(z.failures().isEmpty());
        QVERIFY(!z.endsProgram());
        QVERIFY(p.state.gdbZip && p.state.gdbZip->isOpen());
        QCOMPARE(p.state.gdbZip->tableNames(), (QStringList{QStringLiteral("addr"), QStringLiteral("JBCode")}));
        QCOMPARE(p.state.gdbZip->tableDef(QStringLiteral("addr")).fieldNames(),
                 (QStringList{"zipcode", "Address", "ddd", "Addressorgorg"}));
        QCOMPARE(p.state.gdbZip->tableDef(QStringLiteral("addr")).indexes.value(0).name, QStringLiteral("zipcode"));
        QCOMPARE(p.state.gdbZip->scalar(QStringLiteral("select count(*) from jbcode")).toInt(), 0);
    }

    // An existing file under another spelling of its name is the file: nothing new is made beside it, and its
    // delivery-code table is added on the connection of its own while the shared one is open.
    void existingFileIsOpened()
    {
        TempProgram p;
        auto zip = makeZipFile(p, QString());
        zip->insert(QStringLiteral("addr"), {{QStringLiteral("zipcode"), QStringLiteral("135-080")},
                                             {QStringLiteral("ddd"), QStringLiteral("02")}});
        zip->close();
        QVERIFY(QFile::rename(p.home() + addresses::kZipFileName, p.home() + QStringLiteral("zipCode.mdb")));
        serviceDown(p);

        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QVERIFY(!z.createdEmpty);
        QVERIFY(z.failures().isEmpty());
        QCOMPARE(QDir(p.home()).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name),
                 QStringList{QStringLiteral("zipCode.mdb")});
        QVERIFY(p.state.gdbZip->hasTable(QStringLiteral("jbcode")));
        QCOMPARE(p.state.gdbZip->seek(QStringLiteral("addr"), QStringLiteral("zipcode"), {"135-080"})->value(2).toString(),
                 QStringLiteral("02"));
    }

    // The Windows program's zip-code file, an Access file without addr as the samples are: the start-up goes on
    // with a new empty file of ours, the Access file kept under its new name, and says so once.
    void accessFileBecomesOurs_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("name");
        QTest::newRow("Access 97") << QStringLiteral("jet3-sample.mdb") << QStringLiteral("zipcode.mdb");
        QTest::newRow("Access 2003, other case") << QStringLiteral("jet4-sample.mdb") << QStringLiteral("zipCode.mdb");
    }
    void accessFileBecomesOurs()
    {
        QFETCH(QString, sample);
        QFETCH(QString, name);
        TempProgram p;
        p.copyAccessSample(sample, name);
        const QByteArray access = p.readFile(name);
        serviceDown(p);

        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QVERIFY(z.failures().isEmpty());
        QVERIFY(!z.endsProgram());
        QVERIFY2(z.notice.contains(QStringLiteral("'zipcode.jet.mdb'(으)로 보관했습니다")), qPrintable(z.notice));
        QVERIFY(z.notice.contains(QStringLiteral("새 파일은 비어 있습니다")));
        QCOMPARE(mdbFiles(p), (QStringList{"zipcode.jet.mdb", "zipcode.mdb"}));
        QCOMPARE(p.readFile(addresses::kJetZipFileName), access);
        QCOMPARE(db::Database::kindOf(p.home() + addresses::kZipFileName), addresses::kZipKind);
        QVERIFY(addresses::addrIsEmpty(*p.state.gdbZip));
        QVERIFY(p.state.gdbZip->hasTable(addresses::kJBCodeTable));

        p.state.gdbZip.reset();
        const addresses::ZipOpening again = addresses::OpenZipFile(p.state);
        QVERIFY(again.failures().isEmpty());
        QCOMPARE(again.notice, QString());
        QCOMPARE(mdbFiles(p), (QStringList{"zipcode.jet.mdb", "zipcode.mdb"}));
    }

    // The rows of an Access addr, found under any case, go over by field name; a field it lacks stays Null.
    void accessAddrRowsAreCopied()
    {
        TempProgram p;
        p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), addresses::kZipFileName);
        const db::JetTools tools = fakeMdbTools(
            p, "Table1\n ADDR \n",
            "Address,ZIPCODE,ddd\n\"서울 강남구 역삼동\",\"135-080\",\"02\"\n\"경기 광명시 \"\"철산동\"\"\",\"423-010\",\n"
            "\"세종 조치원읍\",\"339-010\",\"\"\n");
        serviceDown(p);

        const addresses::ZipOpening z = addresses::OpenZipFile(p.state, tools);
        QVERIFY(z.failures().isEmpty());
        QVERIFY2(z.notice.contains(QStringLiteral("주소 자료 3건을 옮겼습니다.")), qPrintable(z.notice));
        const db::Recordset rows = p.state.gdbZip->query(
            QStringLiteral("select zipcode, Address, ddd, Addressorgorg from addr order by rowid"));
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.rows()[0], (QVariantList{"135-080", "서울 강남구 역삼동", "02", QVariant()}));
        QCOMPARE(rows.rows()[1], (QVariantList{"423-010", "경기 광명시 \"철산동\"", QVariant(), QVariant()}));
        QVERIFY(!rows.rows()[2].at(2).isNull());   // an empty text stays one
        QCOMPARE(rows.rows()[2].at(2).toString(), QString());
        QCOMPARE(addresses::zipAddrRows(*p.state.gdbZip, QStringLiteral("135-080")).size(), 1);
    }

    // A conversion that cannot be done says why, keeps the Access file as it was and leaves nothing beside it; the
    // program cannot go on without its zip-code file.
    void failedConversionKeepsTheAccessFile_data()
    {
        QTest::addColumn<QString>("tool");     // "missing": no mdb-tables at all
        QTest::addColumn<QByteArray>("exported");
        QTest::addColumn<QByteArray>("exportEnd");
        QTest::addColumn<QString>("says");
        QTest::newRow("mdbtools missing") << "missing" << QByteArray() << QByteArray("exit 0")
                                          << QStringLiteral("mdbtools 패키지를 설치해 주세요");
        QTest::newRow("export fails") << "fake" << QByteArray("zipcode,Address\n\"1") << QByteArray("exit 3")
                                      << QStringLiteral("'mdb-export' 프로그램이 Access(Jet) 파일을 읽지 못했습니다");
        QTest::newRow("addr without zipcode") << "fake" << QByteArray("Address,ddd\n\"서울\",\"02\"\n")
                                              << QByteArray("exit 0") << QStringLiteral("zipcode, Address 항목이 없습니다");
    }
    void failedConversionKeepsTheAccessFile()
    {
        QFETCH(QString, tool);
        QFETCH(QByteArray, exported);
        QFETCH(QByteArray, exportEnd);
        QFETCH(QString, says);
        TempProgram p;
        p.copyAccessSample(QStringLiteral("jet3-sample.mdb"), addresses::kZipFileName);
        const QByteArray access = p.readFile(addresses::kZipFileName);
        db::JetTools tools = fakeMdbTools(p, "addr\n", exported, exportEnd);
        if (tool == QLatin1String("missing"))
            tools.tablesProgram = p.config() + QStringLiteral("no-such-folder/mdb-tables");

        const addresses::ZipOpening z = addresses::OpenZipFile(p.state, tools);
        const QList<ZipStep> f = z.failures();
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].kind, ZipStep::Kind::Failed);
        QVERIFY2(f[0].message().contains(says), qPrintable(f[0].message()));
        QVERIFY(f[0].message().contains(QStringLiteral("원래 파일은 그대로 두었습니다.")));
        QCOMPARE(f[1].kind, ZipStep::Kind::NoDatabase);
        QVERIFY(z.endsProgram());
        QVERIFY(z.notice.isEmpty());
        QVERIFY(!p.state.gdbZip);
        QCOMPARE(QDir(p.home()).entryList(QDir::Files), QStringList{addresses::kZipFileName});
        QCOMPARE(p.readFile(addresses::kZipFileName), access);
    }

    // An earlier kept Access file is not overwritten.
    void keptNameAlreadyTaken()
    {
        TempProgram p;
        p.writeFile(addresses::kJetZipFileName, "kept before");
        p.copyAccessSample(QStringLiteral("jet3-sample.mdb"), addresses::kZipFileName);
        const QByteArray access = p.readFile(addresses::kZipFileName);
        serviceDown(p);
        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QVERIFY(z.failures().isEmpty());
        QVERIFY(z.notice.contains(QStringLiteral("'zipcode.jet_2.mdb'")));
        QCOMPARE(p.readFile(addresses::kJetZipFileName), QByteArray("kept before"));
        QCOMPARE(p.readFile(QStringLiteral("zipcode.jet_2.mdb")), access);
    }

    // A file that is not ours cannot be opened: its description, then the fixed message, and the program ends;
    // the file itself is left alone.
    void unreadableFileEndsTheProgram()
    {
        TempProgram p;
        const QByteArray bytes("Standard Jet DB and more bytes that are not ours");
        p.writeFile(addresses::kZipFileName, bytes);
        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        const QList<ZipStep> f = z.failures();
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].kind, ZipStep::Kind::Failed);
        QCOMPARE(f[0].msgStyle(), int(vbInformation));
        QVERIFY(!f[0].message().isEmpty());
        QCOMPARE(f[1].kind, ZipStep::Kind::NoDatabase);
        QVERIFY(z.endsProgram());
        QVERIFY(!p.state.gdbZip);
        QCOMPARE(p.readFile(addresses::kZipFileName), bytes);
    }

    // A file without addr is reported and the start-up goes on.
    void missingAddrIsShownAndSkipped()
    {
        TempProgram p;
        db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind, {})->close();
        serviceDown(p);
        const addresses::ZipOpening z = addresses::OpenZipFile(p.state);
        QCOMPARE(z.addr.kind, ZipStep::Kind::Failed);
        QVERIFY(z.tableDef.ok());
        QVERIFY(z.jbcode.ok());
        QVERIFY(!z.endsProgram());
        QVERIFY(p.state.gdbZip->hasTable(QStringLiteral("JBCode")));
    }

    void lookUpByZipCode_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("found");
        QTest::newRow("five digits") << QStringLiteral("06300") << QStringLiteral("101");
        QTest::newRow("hyphen") << QStringLiteral("063-00") << QStringLiteral("101");
        QTest::newRow("blanks around") << QStringLiteral("  06300 ") << QStringLiteral("101");
        QTest::newRow("hyphen and blanks") << QStringLiteral(" 0-6300  ") << QStringLiteral("101");
        QTest::newRow("other zip") << QStringLiteral("48000") << QStringLiteral("230");
        QTest::newRow("unknown") << QStringLiteral("99999") << QString();
        QTest::newRow("blank inside is not trimmed") << QStringLiteral("063 00") << QString();
        QTest::newRow("empty") << QStringLiteral("  ") << QString();
    }
    void lookUpByZipCode()
    {
        QFETCH(QString, zip);
        QFETCH(QString, found);
        TempProgram p;
        auto db = makeZipFile(p, QStringLiteral("JBCode"),
                              {{"06300", "10", "서울", "101", "강남", "01", "02"},
                               {"48000", "20", "부산", "230", "해운대", "03", "04"},
                               {"", "30", "빈", "999", "", "", ""}});
        const auto row = addresses::seekJBCode(*db, zip);
        QCOMPARE(row.has_value(), !found.isEmpty());
        if (row)
            QCOMPARE(row->value(3).toString(), found);
    }

    // grsZipAddr: every row of one zip code in index order (the order they were added), with their area codes.
    void addrLookUpByZipCode_data()
    {
        QTest::addColumn<QString>("zipcode");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("ddd");
        QTest::newRow("two rows in added order") << QStringLiteral("412-010")
                                                 << QStringList{"경기 광명시", "경기 광명시 철산동"}
                                                 << QStringList{"02", ""};
        QTest::newRow("one row") << QStringLiteral("110-010") << QStringList{"서울 종로구"} << QStringList{"02"};
        QTest::newRow("five digits") << QStringLiteral("06236") << QStringList{"서울 강남구 역삼동"}
                                     << QStringList{"02"};
        QTest::newRow("exact key only") << QStringLiteral("412-01") << QStringList{} << QStringList{};
        QTest::newRow("unknown") << QStringLiteral("999-999") << QStringList{} << QStringList{};
    }
    void addrLookUpByZipCode()
    {
        QFETCH(QString, zipcode);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, ddd);
        TempProgram p;
        auto db = makeZipFile(p, QString());
        for (const QVariantList &r : QList<QVariantList>{{"412-010", "경기 광명시", "02", "광명시"},
                                                          {"110-010", "서울 종로구", "02", "종로구"},
                                                          {"06236", "서울 강남구 역삼동", "02", "강남구 역삼동"},
                                                          {"412-010", "경기 광명시 철산동", QVariant(), "철산동"}})
            db->insertRow(addresses::kAddrTable, r);
        QStringList found;
        for (const QVariantList &row : addresses::zipAddrRows(*db, zipcode)) {
            QCOMPARE(row.value(0).toString(), zipcode);
            found << row.value(1).toString();
        }
        QCOMPARE(found, addresses);
        QCOMPARE(addresses::zipAddrDdd(*db, zipcode), ddd);
    }
};

QTEST_GUILESS_MAIN(TestZipFile)
#include "tst_zip_file.moc"
