// The import mapping screens' saved mappings: field-box entries, the .mse files and the pointer, names.
#include "platform/codec.h"
#include "support/temp_program.h"
#include "transfer/mapping_files.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace transfer;

// Checks how the choices of the import mapping screens are worded, stored and brought back. A
// mapping is a list of numbers, one per field box, each a position in the list of choice texts; it
// is kept in an .mse file, and a .pos pointer file in the same folder holds the name of one
// mapping. A slot with a matching _data slot runs once per row. Tests that touch files make their
// own TempProgram, so they share no state and need no order.
class TestMappingFiles : public QObject {
    Q_OBJECT
private slots:
    void choiceTextsFromDefaultCaptions();
    void choiceTextsFollowChangedCaptions();
    void folderAndFiles();
    void writtenForm();
    void roundTrip_data();
    void roundTrip();
    void missingFile();
    void choiceOfLine_data();
    void choiceOfLine();
    void applied_data();
    void applied();
    void nameProblem_data();
    void nameProblem();
    void pointer_data();
    void pointer();
    void pointerMissing();
    void defaultName_data();
    void defaultName();
    void savedNames();
    void startingList_data();
    void startingList();
    void remember();
};

void TestMappingFiles::choiceTextsFromDefaultCaptions()
{
    // Saved mappings store positions in this list, so the order counts as much as the wording: 0
    // is no choice, 2 is 성명 and 37, the last, is 인쇄위치. An entry slipped into the middle would
    // change what later numbers mean.
    const QStringList expected = QStringList{
        "선택 안함", "관리등급", "성명", "직책", "주소(회사)", "주소(회사) #2", "주소(회사)-우편번호", "주소(자택)",
        "주소(자택) #2", "주소(자택)-우편번호", "회사/부서", "전화(회사)", "전화(자택)", "팩스", "분담금", "휴대폰",
        "홈페이지", "E-Mail", "그룹1", "그룹2", "기수", "한자", "주민번호", "생일", "금년생일", "결혼기념일", "성별",
        "그룹3", "관계", "소속단체", "직종", "발송꼬리말", "수신꼬리말", "수신성명", "고유번호", "인물메모",
        "기타메모", "인쇄위치"};
    QCOMPARE(fieldChoiceTexts(members::defaultCaptions()), expected);
}

void TestMappingFiles::choiceTextsFollowChangedCaptions()
{
    members::Captions c = members::defaultCaptions();
    c[1] = QStringLiteral("이름");
    // Caption i names choice i + 1, and an address caption names three choices: c[3] gives t[4] as
    // it stands, t[5] with " #2" added and t[6] with its blanks dropped, 직장주소-우편번호. c[6] does the
    // same for t[7] to t[9].
    c[3] = QStringLiteral("직장 주소");
    c[4] = QStringLiteral("무시됨");   // the second line is named after the first
    c[6] = QStringLiteral("집 주소");
    const QStringList t = fieldChoiceTexts(c);
    QCOMPARE(t.size(), 38);
    QCOMPARE(t[2], QStringLiteral("이름"));
    QCOMPARE(t[4], QStringLiteral("직장 주소"));
    QCOMPARE(t[5], QStringLiteral("직장 주소 #2"));
    QCOMPARE(t[6], QStringLiteral("직장주소-우편번호"));
    QCOMPARE(t[7], QStringLiteral("집 주소"));
    QCOMPARE(t[8], QStringLiteral("집 주소 #2"));
    QCOMPARE(t[9], QStringLiteral("집주소-우편번호"));
}

void TestMappingFiles::folderAndFiles()
{
    QCOMPARE(mappingFolder(QStringLiteral("/p/")), QStringLiteral("/p/인쇄폼저장/엑셀결합위치"));
    QCOMPARE(mappingFilePath(QStringLiteral("/p/"), QStringLiteral("동문,1")),
             QStringLiteral("/p/인쇄폼저장/엑셀결합위치/동문,1.mse"));
    QCOMPARE(pointerFilePath(QStringLiteral("/p/")), QStringLiteral("/p/인쇄폼저장/엑셀결합위치/결합위치.pos"));
}

void TestMappingFiles::writtenForm()
{
    TempProgram p;
    const QString path = mappingFilePath(p.home(), QStringLiteral("a"));
    // The test makes no folder first, so the write has to. Raw bytes are compared because the
    // reader also takes a bare "7" and would not notice a lost blank; the last line ends in CRLF
    // too.
    writeMappingFile(path, {12, 0, 37});
    QCOMPARE(p.readFile(QStringLiteral("인쇄폼저장/엑셀결합위치/a.mse")), QByteArray(" 12 \r\n 0 \r\n 37 \r\n"));
}

void TestMappingFiles::roundTrip_data()
{
    QTest::addColumn<QList<int>>("choices");
    QTest::newRow("one column") << QList<int>{2};
    QTest::newRow("several") << QList<int>{0, 2, 5, 35, 36, 37};
    QList<int> wide;
    // With 72 boxes and 38 choices, i % 38 runs from 0 to 37 and then from 0 to 33, so repeated
    // choices must survive the file as well.
    for (int i = 0; i < 72; ++i)
        wide << i % 38;
    QTest::newRow("72 columns") << wide;
}

void TestMappingFiles::roundTrip()
{
    QFETCH(QList<int>, choices);
    TempProgram p;
    const QString path = mappingFilePath(p.home(), QStringLiteral("고교 동문"));
    writeMappingFile(path, choices);
    const std::optional<QList<int>> read = readMappingFile(path);
    QVERIFY(read);
    QCOMPARE(*read, choices);
}

void TestMappingFiles::missingFile()
{
    TempProgram p;
    QVERIFY(!readMappingFile(mappingFilePath(p.home(), QStringLiteral("없음"))));
}

void TestMappingFiles::choiceOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("choice");
    QTest::newRow("written form") << " 12 " << 12;
    QTest::newRow("bare") << "7" << 7;
    QTest::newRow("last entry") << "37" << 37;
    // Numbers beyond the last choice, 37, count as no choice and are not pulled back to 37. That
    // includes 1e400, which a double cannot hold.
    QTest::newRow("past the last") << "38" << 0;
    QTest::newRow("far past") << "1e300" << 0;
    QTest::newRow("past a double") << "1e400" << 0;
    // The range is judged before rounding: 37.4 would round to a valid 37, yet gives 0.
    QTest::newRow("just past, not rounded down") << "37.4" << 0;
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestMappingFiles::choiceOfLine()
{
    QFETCH(QString, line);
    QFETCH(int, choice);
    // The slot's own name hides the function under test, so without transfer:: the call would mean
    // this slot, which takes no argument, and would not compile.
    QCOMPARE(transfer::choiceOfLine(line), choice);
}

void TestMappingFiles::applied_data()
{
    QTest::addColumn<QList<int>>("current");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QList<int>>("result");
    // The boxes on the screen set the length of the result: three boxes and five saved lines give
    // 1, 2, 3, while four boxes and two lines replace the first two and leave both 9s.
    QTest::newRow("longer file: extra lines ignored")
        << QList<int>{9, 9, 9} << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3};
    QTest::newRow("shorter file: the rest keep theirs")
        << QList<int>{9, 9, 9, 9} << QList<int>{1, 2} << QList<int>{1, 2, 9, 9};
    QTest::newRow("empty file changes nothing") << QList<int>{4, 5} << QList<int>{} << QList<int>{4, 5};
}

void TestMappingFiles::applied()
{
    QFETCH(QList<int>, current);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, result);
    QCOMPARE(appliedMapping(current, saved), result);
}

void TestMappingFiles::nameProblem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain") << "고교동문 2024" << false;
    QTest::newRow("comma") << "서울,부산" << false;
    QTest::newRow("one dot") << "v1.2" << false;
    QTest::newRow("leading dot") << ".숨김" << false;
    QTest::newRow("slash") << "a/b" << true;
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("parent") << ".." << true;
    QTest::newRow("climbing") << "../../옵션/x" << true;
    QTest::newRow("two dots inside") << "a..b" << true;
    QTest::newRow("colon") << "c:x" << true;
    QTest::newRow("star") << "a*" << true;
    QTest::newRow("question") << "a?" << true;
    QTest::newRow("quote") << "a\"b" << true;
    QTest::newRow("angle") << "<a>" << true;
    QTest::newRow("bar") << "a|b" << true;
    QTest::newRow("line break") << "a\nb" << true;
    QTest::newRow("tab") << "a\tb" << true;
    // The four bytes are one emoji in UTF-8. The pointer file is written in code page 949, which
    // lacks it, so such a name could not be read back.
    QTest::newRow("outside code page 949") << QString::fromUtf8("a\xF0\x9F\x98\x80") << true;
    // 251 letters and the four characters of ".mse" make a file name of 255; one letter more is
    // refused.
    QTest::newRow("longest") << QString(251, QLatin1Char('a')) << false;
    QTest::newRow("too long") << QString(252, QLatin1Char('a')) << true;
}

void TestMappingFiles::nameProblem()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const QString problem = mappingNameProblem(name);
    QCOMPARE(!problem.isEmpty(), refused);
    if (refused)   // the user reads why, in Korean
        QVERIFY(problem.contains(QStringLiteral("이름")));
}

void TestMappingFiles::pointer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::newRow("one line") << codec::toAnsi("고교동문\r\n") << "고교동문";
    QTest::newRow("comma kept") << codec::toAnsi("서울,부산\r\n") << "서울,부산";
    QTest::newRow("blanks around") << codec::toAnsi("  동문 회  \r\n다음 줄\r\n") << "동문 회";
    QTest::newRow("no line end") << codec::toAnsi("abc") << "abc";
    // An empty file still yields a name, the empty one. Only a missing file yields no value, as
    // pointerMissing checks.
    QTest::newRow("empty file") << QByteArray() << "";
}

void TestMappingFiles::pointer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    TempProgram p;
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/결합위치.pos"), bytes);
    const std::optional<QString> read = readPointerName(pointerFilePath(p.home()));
    QVERIFY(read);
    QCOMPARE(*read, name);
}

void TestMappingFiles::pointerMissing()
{
    TempProgram p;
    QVERIFY(!readPointerName(pointerFilePath(p.home())));
    writePointerName(pointerFilePath(p.home()), QStringLiteral("서울,부산"));
    QCOMPARE(p.readFile(QStringLiteral("인쇄폼저장/엑셀결합위치/결합위치.pos")), codec::toAnsi("서울,부산\r\n"));
    QCOMPARE(readPointerName(pointerFilePath(p.home())).value_or(QString()), QStringLiteral("서울,부산"));
}

void TestMappingFiles::defaultName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("default file") << "Member.mdb" << "Member";
    QTest::newRow("Korean") << "고교동문.mdb" << "고교동문";
    // Three characters with a dot give an empty name, not "a", so the result is not simply the
    // text before the dot.
    QTest::newRow("short") << "a.b" << "";
    QTest::newRow("none") << "" << "";
}

void TestMappingFiles::defaultName()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(defaultMappingName(file), name);
}

void TestMappingFiles::savedNames()
{
    TempProgram p;
    const QString folder = mappingFolder(p.home());
    QCOMPARE(savedMappingNames(folder), QStringList());   // no folder yet
    // 나중 is written first but listed last: the order follows the names, not the time of writing.
    // Names with a leading dot are listed too, though Unix-like systems treat such files as
    // hidden.
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/나중.mse"), " 1 \r\n");
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/Alpha.mse"), " 1 \r\n");
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/.dot.mse"), " 1 \r\n");
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/결합위치.pos"), "Alpha\r\n");
    p.writeFile(QStringLiteral("인쇄폼저장/엑셀결합위치/notes.txt"), "x");
    QDir().mkpath(folder + QStringLiteral("/folder.mse"));
    QCOMPARE(savedMappingNames(folder), (QStringList{".dot", "Alpha", "나중"}));
}

void TestMappingFiles::startingList_data()
{
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("pointer");   // "-" for no pointer file
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::newRow("nothing saved") << QStringList{} << "x" << QStringList{"Member"} << 0;
    QTest::newRow("pointer found") << QStringList{"a", "b,c", "d"} << "b,c" << QStringList{"a", "b,c", "d"} << 1;
    // When the pointer names no saved mapping, the default is added at the end, even if it is
    // already listed as in the next row, and entry 0 is selected, not the added one.
    QTest::newRow("pointer gone") << QStringList{"a", "b"} << "z" << QStringList{"a", "b", "Member"} << 0;
    QTest::newRow("pointer gone, default listed")
        << QStringList{"a", "Member"} << "z" << QStringList{"a", "Member", "Member"} << 0;
    // Without a pointer file the default is looked up first: here it stands at 1, so it is
    // selected and not added again.
    QTest::newRow("no pointer: the default") << QStringList{"a", "Member"} << "-" << QStringList{"a", "Member"} << 1;
    QTest::newRow("no pointer, default not saved") << QStringList{"a"} << "-" << QStringList{"a", "Member"} << 0;
    QTest::newRow("exact match only") << QStringList{"A", "a"} << "a" << QStringList{"A", "a"} << 1;
}

void TestMappingFiles::startingList()
{
    QFETCH(QStringList, saved);
    QFETCH(QString, pointer);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    // A missing pointer and an unknown name lead to different lists, so the marker must become an
    // empty optional; passed on as text, "-" would be looked up as a name.
    const std::optional<QString> p = pointer == QLatin1String("-") ? std::nullopt : std::optional<QString>(pointer);
    const MappingList list = startingMappingList(saved, p, QStringLiteral("Member"));
    QCOMPARE(list.names, names);
    QCOMPARE(list.selected, selected);
}

void TestMappingFiles::remember()
{
    TempProgram p;
    const QString file = mappingFilePath(p.home(), QStringLiteral("쓰던것"));
    // The file is called otherwise than the name shown. The numbers must go to the path given, and
    // the pointer must hold the shown name, not one taken from the path.
    rememberMapping(p.home(), file, QStringLiteral("보이는 이름"), {3, 0, 2});
    QCOMPARE(readMappingFile(file).value_or(QList<int>()), (QList<int>{3, 0, 2}));
    QCOMPARE(readPointerName(pointerFilePath(p.home())).value_or(QString()), QStringLiteral("보이는 이름"));
}

QTEST_GUILESS_MAIN(TestMappingFiles)
#include "tst_mapping_files.moc"
