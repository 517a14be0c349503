// Opening an outside database for import: the twenty kinds, the working copy, the Access table question, the
// table of a one-table file, the hand-over to the import windows and what follows them.
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "transfer/outside_db.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace transfer;

namespace {

// An opener whose seams record what they were asked.
struct Recorded {
    // The callbacks below capture this, so a Recorded has to stay where it was built: a copy would
    // carry lambdas that still write into the first object.
    explicit Recorded(AppState &state) : opener(state)
    {
        // The answer is whatever the test put in chosen. Left empty, it stands for a cancelled
        // file dialog.
        opener.chooseFile = [this](const QString &title, const QString &filter, const QString &) {
            titles << title;
            filters << filter;
            return chosen;
        };
        // The table and its column count are noted before the hook runs, so a hook that throws
        // still leaves a trace of the window. The source is only borrowed for the call, which is
        // why a count is kept and no reference.
        opener.showDbfWindow = [this](importsrc::Source &source, const QString &table) {
            tables << table;
            columns = int(source.columns(table).size());
            if (dbfWindow)
                dbfWindow();
        };
        // The hook plays the user in the window: it runs after the path is noted, and what it
        // writes to gsRet is there when the opener gets control back.
        opener.showExcelWindow = [this](const QString &path) {
            workbooks << path;
            if (excelWindow)
                excelWindow();
        };
        opener.reloadList = [this] { ++reloads; };
        opener.openMemberFile = [this] { ++switches; };
    }
    OutsideDbOpener opener;
    QString chosen;
    QStringList titles, filters, tables, workbooks;
    // Overwritten by each table window, unlike the lists, which grow with every call.
    int columns = 0;
    int reloads = 0;
    int switches = 0;
    // Both hooks may stay unset. The callbacks test them first because calling an empty
    // std::function throws.
    std::function<void()> dbfWindow;
    std::function<void()> excelWindow;
};

// One of our own member files stands for an outside Access file: several tables, so the table question is asked.
QString outsideFile(const TempProgram &p)
{
    // home() is joined to names without a separator, so it must end in one. The folder lies apart
    // from Temp/, which keeps the chosen file and its working copy two different files.
    QDir().mkpath(p.home() + QStringLiteral("밖"));
    const QString path = p.home() + QStringLiteral("밖/다른회.mdb");
    // Closed at once, so that this handle does not stay on the file when a test opens or copies
    // it.
    data::createMemberFile(path)->close();
    return path;
}

} // namespace

class TestOutsideDb : public QObject {
    Q_OBJECT
private slots:
    void kinds();
    void workingCopy();
    void tableQuestion_data();
    void tableQuestion();
    void oneTableFiles();
    void cancelledDialogDoesNothing();
    void accessFileThroughTheTableWindow();
    void accessQuestionAnsweredOutOfRange();
    void sheetKindsGoToTheSheetWindow_data();
    void sheetKindsGoToTheSheetWindow();
    void failuresEndInAMessage();
    void damagedFilesEndInAMessage_data();
    void damagedFilesEndInAMessage();
    void dbaseReadAgainInTheChosenCodePage();
};

// The position in the table is what mnuDbtype_Click receives, so the order of the kinds matters as
// much as their contents. Inserting a kind in the middle would shift the indices used throughout
// these tests.
void TestOutsideDb::kinds()
{
    // FoxPro 3.0 stands at both 12 and 13, so a caption does not identify a kind, only its index
    // does.
    const QStringList captions{"Access",       "Access 2000", "dBASE III",  "dBASE IV",   "dBASE 5.0",
                               "Excel 3.0",    "Excel 4.0",   "Excel 5.0/97", "Excel 2000", "FoxPro 2.0",
                               "FoxPro 2.5",   "FoxPro 2.6",  "FoxPro 3.0", "FoxPro 3.0", "Lotus WK1",
                               "Lotus WK3",    "Lotus WK4",   "Paradox 3.x", "Paradox 4.x", "Paradox 5.x"};
    for (int i = 0; i < kDbTypeCount; ++i)
        QCOMPARE(dbType(i).caption, captions[i]);
    QCOMPARE(dbType(0).filter, QStringLiteral("데이터베이스 (*.mdb)"));
    QCOMPARE(dbType(3).kind, importsrc::SourceKind::Dbase);
    QCOMPARE(dbType(7).filter, QStringLiteral("데이터베이스 (*.xls*)"));
    QCOMPARE(dbType(13).kind, importsrc::SourceKind::FoxPro);
    QCOMPARE(dbType(14).filter, QStringLiteral("데이터베이스 (*.wk1 *.wks)"));
    QCOMPARE(dbType(16).filter, QStringLiteral("데이터베이스 (*.wk4)"));
    QCOMPARE(dbType(19).filter, QStringLiteral("데이터베이스 (*.db)"));
    // The length includes the dot: ".db" is 3, which is what fileTable must cut from "members.db"
    // to get "members".
    QCOMPARE(dbType(19).extensionLength, 3);
    // Only the four Excel kinds, 5 to 8, count as sheets. The Lotus kinds at 14 to 16 must answer
    // false although they are worksheets too.
    for (int i = 0; i < kDbTypeCount; ++i)
        QCOMPARE(isSheetKind(i), i >= 5 && i <= 8);
}

void TestOutsideDb::workingCopy()
{
    TempProgram p;
    const QString chosen = p.writeFile(QStringLiteral("원본/회원.dbf"), "first");
    // The memo's extension is in capitals while the table's is not, and the copy has to keep that
    // spelling.
    p.writeFile(QStringLiteral("원본/회원.DBT"), "memos");
    p.writeFile(QStringLiteral("원본/회원.txt"), "not a memo");
    p.writeFile(QStringLiteral("원본/다른.fpt"), "another table's");
    // QFile::copy passes the permissions on, so a read-only original would give a read-only
    // working copy. The isWritable check below holds copyToTemp to lifting that.
    QFile::setPermissions(chosen, QFile::ReadOwner);
    // A fresh TempProgram has no Temp/ folder, so the call must create it as well as return the
    // full path of the copy.
    QCOMPARE(copyToTemp(p.home(), chosen), p.home() + QStringLiteral("Temp/회원.dbf"));
    QCOMPARE(p.readFile(QStringLiteral("Temp/회원.dbf")), QByteArray("first"));
    QCOMPARE(p.readFile(QStringLiteral("Temp/회원.DBT")), QByteArray("memos"));
    QVERIFY(!QFile::exists(p.home() + QStringLiteral("Temp/회원.txt")));
    QVERIFY(!QFile::exists(p.home() + QStringLiteral("Temp/다른.fpt")));
    QVERIFY(QFileInfo(p.home() + QStringLiteral("Temp/회원.dbf")).isWritable());
    // A second choice of the same name replaces the copy.
    QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner);
    // The original had to be made writable again first, or this write would fail and the old bytes
    // would be compared.
    p.writeFile(QStringLiteral("원본/회원.dbf"), "second");
    copyToTemp(p.home(), chosen);
    QCOMPARE(p.readFile(QStringLiteral("Temp/회원.dbf")), QByteArray("second"));
    // A memo whose name differs in letter case goes with its table, and one that an earlier table of the same name
    // left in Temp/ does not stay beside a table that has none.
    p.writeFile(QStringLiteral("원본/member.dbf"), "fox");
    p.writeFile(QStringLiteral("원본/MEMBER.FPT"), "fox memos");
    // The chosen table has an .FPT and no .dbt, so this leftover matches it by name only. It must
    // go, or a reader could pair the table with memos of another one.
    p.writeFile(QStringLiteral("Temp/member.dbt"), "stale memos");
    copyToTemp(p.home(), p.home() + QStringLiteral("원본/member.dbf"));
    QCOMPARE(p.readFile(QStringLiteral("Temp/MEMBER.FPT")), QByteArray("fox memos"));
    QVERIFY(!QFile::exists(p.home() + QStringLiteral("Temp/member.dbt")));
    // Now the copy made a moment ago becomes the leftover: the table has lost its memo file, and
    // the next copy must clear MEMBER.FPT out of Temp/ although its case differs from member.dbf.
    QFile::remove(p.home() + QStringLiteral("원본/MEMBER.FPT"));
    copyToTemp(p.home(), p.home() + QStringLiteral("원본/member.dbf"));
    QVERIFY(!QFile::exists(p.home() + QStringLiteral("Temp/MEMBER.FPT")));
    // A file chosen from Temp/ is not lost to its own copy.
    QCOMPARE(copyToTemp(p.home(), p.home() + QStringLiteral("Temp/회원.dbf")), p.home() + QStringLiteral("Temp/회원.dbf"));
    // Source and target are one path here. Removing the target before copying would have destroyed
    // the only file, so the contents are checked and not just the returned path.
    QCOMPARE(p.readFile(QStringLiteral("Temp/회원.dbf")), QByteArray("second"));
    // Written out by hand because the description is checked too: the message must name the file
    // that could not be copied.
    try {
        copyToTemp(p.home(), p.home() + QStringLiteral("원본/없는.dbf"));
        QFAIL("copied");
    } catch (const AppError &e) {
        QVERIFY(e.description.contains(QStringLiteral("없는.dbf")));
    }
}

void TestOutsideDb::tableQuestion_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("typed");   // empty: no question expected
    QTest::addColumn<QString>("table");
    const QStringList two{"명단", "주소록"};
    QTest::newRow("one table: no question") << QStringList{"명단"} << QStringList{} << "명단";
    // The list is numbered from 1, so "2" picks the entry at index 1.
    QTest::newRow("by number") << two << QStringList{"2"} << "주소록";
    // Reading stops at the first character that is no digit, so "1번" counts as 1.
    QTest::newRow("leading digits") << two << QStringList{"1번"} << "명단";
    // Zero would become index -1 after the shift to a zero-based index, so the lower bound needs
    // its own check.
    QTest::newRow("zero") << two << QStringList{"0"} << "";
    QTest::newRow("above the count") << two << QStringList{"3"} << "";
    QTest::newRow("empty or cancelled") << two << QStringList{""} << "";
    QTest::newRow("no number") << two << QStringList{"abc"} << "";
    // 1e999 lies beyond the largest double, about 1.8e308. It has to be refused before it is
    // turned into an int, where an out-of-range value has no defined result.
    QTest::newRow("too large for any number") << two << QStringList{"1e999"} << "";
    // Only a count of exactly one skips the question. With no tables it is still put, and no
    // number can be in range.
    QTest::newRow("no tables still asks") << QStringList{} << QStringList{"1"} << "";
}

void TestOutsideDb::tableQuestion()
{
    QFETCH(QStringList, tables);
    QFETCH(QStringList, typed);
    QFETCH(QString, table);
    DialogAnswers answers;
    // Answers are queued before the call, since TableNameList asks and reads the reply within it.
    for (const QString &t : typed)
        answers.type(t);
    QCOMPARE(TableNameList(tables), table);
    // As many prompts as typed answers: none for a single table, one otherwise. A refused answer
    // therefore must not bring the question back.
    QCOMPARE(answers.prompts.size(), int(typed.size()));
    // The guard keeps first() off an empty list in the row without a question.
    if (!typed.isEmpty())
        QCOMPARE(answers.prompts.first(),
                 QStringLiteral("테이블을 번호로 선택해 주세요\r\n\r\n") + tableListText(tables));
    QCOMPARE(tableListText({"명단", "주소록"}), QStringLiteral("1 : 명단\r\n2 : 주소록\r\n"));
}

void TestOutsideDb::oneTableFiles()
{
    // With a single table the file name plays no part: "다른이름.wk1" still yields 회원.
    auto one = importsrc::memorySource({{QStringLiteral("회원"), {}, {}}});
    QCOMPARE(fileTable(*one, QStringLiteral("회원.dbf"), 4), QStringLiteral("회원"));
    QCOMPARE(fileTable(*one, QStringLiteral("다른이름.wk1"), 4), QStringLiteral("회원"));
    // With several tables the name decides. "members.db" less 3 characters is "members", which
    // matches MEMBERS without regard to case.
    auto px = importsrc::memorySource({{QStringLiteral("a"), {}, {}}, {QStringLiteral("MEMBERS"), {}, {}}});
    QCOMPARE(fileTable(*px, QStringLiteral("members.db"), 3), QStringLiteral("MEMBERS"));
    // No match is an error, so the first table is not taken in its place.
    QVERIFY_THROWS_EXCEPTION(AppError, fileTable(*px, QStringLiteral("other.db"), 3));
}

void TestOutsideDb::cancelledDialogDoesNothing()
{
    TempProgram p;
    DialogAnswers answers;
    Recorded r(p.state);
    // chosen is still empty, which is the cancelled dialog. The checks after it show that the
    // command stops before the copy, as Temp/ is not even created.
    r.opener.mnuDbtype_Click(2);
    QCOMPARE(r.titles, QStringList{"파일 열기"});
    QCOMPARE(r.filters, QStringList{"데이터베이스 (*.dbf)"});
    QVERIFY(r.tables.isEmpty());
    QCOMPARE(r.reloads, 0);
    QVERIFY(!QDir(p.home() + QStringLiteral("Temp")).exists());
    QVERIFY(answers.prompts.isEmpty());
    // A path that names no file ends it as quietly.
    r.chosen = p.home() + QStringLiteral("없음.dbf");
    r.opener.mnuDbtype_Click(2);
    QVERIFY(r.tables.isEmpty());
    QVERIFY(answers.prompts.isEmpty());
}

void TestOutsideDb::accessFileThroughTheTableWindow()
{
    TempProgram p;
    DialogAnswers answers;
    const QString outside = outsideFile(p);
    Recorded r(p.state);
    r.chosen = outside;
    p.state.gsRet = QStringLiteral("1");   // left by an earlier dialog
    // The stale "1" must be gone by the time the window opens, or it could pass for this window's
    // answer. A failed QVERIFY in a lambda leaves only the lambda: the test is marked failed but
    // runs on.
    r.dbfWindow = [&] { QVERIFY(p.state.gsRet.isEmpty()); };
    auto source = importsrc::openSource(outside, importsrc::SourceKind::Access);
    // The position is looked up because the order of the tables is the reader's affair. A missing
    // table gives -1 + 1 = 0, which the question refuses, so the test then fails at r.tables.
    const int number = int(source->tables().indexOf(data::kMemberTable)) + 1;
    // Lets go of the file before the opener copies and opens it.
    source.reset();
    answers.type(QString::number(number));
    r.opener.mnuDbtype_Click(1);
    QCOMPARE(r.tables, QStringList{data::kMemberTable});
    QCOMPARE(r.columns, int(data::member::FieldCount));
    // gsFilePath names the working copy for a table kind; for sheets it keeps the chosen path.
    QCOMPARE(p.state.gsFilePath, p.home() + QStringLiteral("Temp/다른회.mdb"));
    QVERIFY(QFile::exists(p.state.gsFilePath));
    QCOMPARE(r.reloads, 1);
    QCOMPARE(r.switches, 0);
}

void TestOutsideDb::accessQuestionAnsweredOutOfRange()
{
    TempProgram p;
    DialogAnswers answers;
    const QString outside = outsideFile(p);
    Recorded r(p.state);
    r.chosen = outside;
    // Relies on the member file having fewer than 99 tables.
    answers.type(QStringLiteral("99"));
    r.opener.mnuDbtype_Click(0);
    QCOMPARE(answers.prompts.size(), 1);   // the question, and no message after it
    QVERIFY(r.tables.isEmpty());
    QCOMPARE(r.reloads, 0);
}

void TestOutsideDb::sheetKindsGoToTheSheetWindow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answer");   // what the sheet window leaves in gsRet
    QTest::addColumn<int>("switches");
    // Only the answer "1" leads to openMemberFile; "0" and an empty answer do not.
    QTest::newRow("Excel 3.0, into the open file") << 5 << "0" << 0;
    QTest::newRow("Excel 2000, into a new file") << 8 << "1" << 1;
    QTest::newRow("Excel 5.0/97, cancelled") << 7 << "" << 0;
}

void TestOutsideDb::sheetKindsGoToTheSheetWindow()
{
    QFETCH(int, index);
    QFETCH(QString, answer);
    QFETCH(int, switches);
    TempProgram p;
    Recorded r(p.state);
    // The contents are no workbook, so the test passes only if the opener hands the path on
    // without reading the file.
    r.chosen = p.writeFile(QStringLiteral("문서/명단.xlsx"), "not read here");
    p.state.gsRet = QStringLiteral("1");
    r.excelWindow = [&] {
        QVERIFY(p.state.gsRet.isEmpty());
        // The Excel folder must exist before the window opens, not after it returns.
        QVERIFY(QDir(p.home() + QStringLiteral("Excel")).exists());
        p.state.gsRet = answer;
    };
    r.opener.mnuDbtype_Click(index);
    QCOMPARE(r.filters, QStringList{"데이터베이스 (*.xls*)"});
    QCOMPARE(r.workbooks, QStringList{r.chosen});
    QCOMPARE(p.state.gsFilePath, r.chosen);
    QVERIFY(!QDir(p.home() + QStringLiteral("Temp")).exists());   // no working copy for sheets
    // The list is reloaded once in every row, the cancelled one included.
    QCOMPARE(r.reloads, 1);
    QCOMPARE(r.switches, switches);
}

void TestOutsideDb::failuresEndInAMessage()
{
    TempProgram p;
    DialogAnswers answers;
    Recorded r(p.state);
    // A file that is not of the kind.
    r.chosen = p.writeFile(QStringLiteral("문서/가짜.mdb"), "no database");
    r.opener.mnuDbtype_Click(0);
    // The file fails to open before any table can be listed, so the single prompt is the message
    // and not the table question.
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY2(answers.prompts.first().contains(QStringLiteral("가짜.mdb")), qPrintable(answers.prompts.first()));
    QVERIFY(r.tables.isEmpty());
    // A file held by another program.
    const QString outside = outsideFile(p);
    r.chosen = outside;
    // Answers the table question, so that the command gets as far as the window, which then
    // throws.
    answers.type(QStringLiteral("1"));
    r.dbfWindow = [] { throw AppError(AppError::PermissionDenied, QStringLiteral("사용 권한이 없습니다.")); };
    r.opener.mnuDbtype_Click(0);
    // A PermissionDenied is replaced by this fixed text, so the exception's own description does
    // not appear. The prompts of both halves add up in one list, hence last().
    QCOMPARE(answers.prompts.last(), QStringLiteral("사용중인 엑셀또는 DB창을 닫아주시고 다시 시도해 주십시요"));
    QCOMPARE(r.reloads, 0);
}

void TestOutsideDb::damagedFilesEndInAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::newRow("Access whose properties loop") << QStringLiteral("hang1.mdb") << 0;
    QTest::newRow("Paradox whose blocks loop") << QStringLiteral("hang-px.db") << 17;
}

void TestOutsideDb::damagedFilesEndInAMessage()
{
    // Files that once crashed, hung or blew up a library: a message that names the file, no window, and the
    // program goes on.
    QFETCH(QString, file);
    QFETCH(int, index);
    TempProgram p;
    DialogAnswers answers;
    Recorded r(p.state);
    const QString folder = p.home() + QStringLiteral("받은/");
    QDir().mkpath(folder);
    // Everything sharing the base name is copied, since a table may have companion files that its
    // reader looks for beside it.
    for (const QString &name : QDir(QStringLiteral(DONGMUN_FIXTURES "/damaged")).entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == QFileInfo(file).completeBaseName())
            QVERIFY(QFile::copy(QStringLiteral(DONGMUN_FIXTURES "/damaged/") + name, folder + name));
    r.chosen = folder + file;
    r.opener.mnuDbtype_Click(index);
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY2(answers.prompts.first().contains(file), qPrintable(answers.prompts.first()));
    QVERIFY(r.tables.isEmpty());
    QCOMPARE(r.reloads, 0);
}

// LibreOffice's UTF-8 table is read as UTF-8 on its own; when the window asks for CP949, the window comes back
// over the table read that way, and a window that asks nothing ends the command.
void TestOutsideDb::dbaseReadAgainInTheChosenCodePage()
{
    TempProgram p;
    DialogAnswers answers;
    QDir().mkpath(p.home() + QStringLiteral("밖"));
    const QString path = p.home() + QStringLiteral("밖/회원.dbf");
    QVERIFY(QFile::copy(QStringLiteral(DONGMUN_FIXTURES "/dbf/utf8_libreoffice.dbf"), path));
    Recorded r(p.state);
    r.chosen = path;
    QStringList pages, firstNames;
    // Replaces the recording callback, so r.tables and r.columns stay untouched in this test.
    r.opener.showDbfWindow = [&](importsrc::Source &source, const QString &table) {
        pages << importsrc::pageUsedText(source.pageUsed());
        source.readRows(table, [&](const importsrc::Row &row) {
            firstNames << row.text(0);
            // Stops after the first row, which gives one name for each opening of the window.
            return false;
        });
        // Asks only the first time. Without this condition each new window would request another
        // reading and the command would not end.
        if (pages.size() == 1)
            r.opener.rereadAs(importsrc::TextPage::Cp949);
    };
    r.opener.mnuDbtype_Click(2);
    QCOMPARE(pages, (QStringList{"문자 코드: UTF-8 (자동 판별)", "문자 코드: CP949 (직접 선택)"}));
    QCOMPARE(firstNames.size(), 2);
    QCOMPARE(firstNames.at(0), QStringLiteral("김민수"));
    // UTF-8 spends three bytes on a Hangul syllable and CP949 two, so the same bytes come out as
    // other characters. This proves the page was really applied and not just shown.
    QVERIFY(firstNames.at(1) != QStringLiteral("김민수"));
    // Two windows, but one command and so one reload.
    QCOMPARE(r.reloads, 1);
    QVERIFY(answers.prompts.isEmpty());
}

// No GUI application exists here, so whatever would open a window has to go through the callbacks
// or DialogAnswers.
QTEST_GUILESS_MAIN(TestOutsideDb)
#include "tst_outside_db.moc"
