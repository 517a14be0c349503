// The fixed-layout roster import: the telephone rule, each column's rule in both layouts, and the import of the
// two workbooks (every filled row, nothing from either when one is missing or a member is refused).
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"
#include "platform/xls_shown.h"
#include "transfer/roster_import.h"

#include <QFile>
#include <QtTest>

using namespace transfer;

namespace {

// "c=text;c=text": sheet columns (from 1) and their texts.
QMap<int, QString> cellsOf(const QString &assignments)
{
    // Each part is cut at its first "=", so a value may contain "=" but not ";". "4=남" becomes
    // column 4 with 남. If a column is named twice, the later text replaces the earlier.
    QMap<int, QString> cells;
    for (const QString &part : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        cells.insert(part.left(eq).toInt(), part.mid(eq + 1));
    }
    return cells;
}

// Finds a value by field name rather than by position, since rosterMember returns a bare list in
// the field order of memberTable(). The name must be a field of that table, because at() does not
// accept an index outside the list.
QString field(const QStringList &values, const QString &name)
{
    return values.at(data::memberTable().fieldIndex(name));
}

// The list position is the sheet row, and the column keys, counted from 1, are lowered by one for
// the builder: "1=하나" in the first map goes to cell {0, 0}. An empty map writes no cell but still
// uses up its row, which is how the tests make blank rows.
void writeBook(TempProgram &p, const QString &name, const QList<QMap<int, QString>> &rows)
{
    fixture::XlsCells cells;
    for (int r = 0; r < rows.size(); ++r)
        for (auto it = rows.at(r).constBegin(); it != rows.at(r).constEnd(); ++it)
            cells.insert({r, it.key() - 1}, it.value());
    p.writeFile(name, fixture::xlsWorkbook(cells));
}

// Sorting by codeman gives the rows a fixed order, so a test can compare a whole column as one
// list. The expected lists put the members of ho.xls before those of ho2.xls.
QStringList column(db::Database &db, const QString &name)
{
    QStringList out;
    db::Recordset rs = db.query(QStringLiteral("select %1 from [회원명부] order by codeman").arg(db::quoteId(name)));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(0);
    return out;
}

} // namespace

// The phone and column tests call the rule functions directly, without a database. The others run
// importRoster on a temporary program with its own member file, so no test sees rows left by
// another.
class TestRosterImport : public QObject {
    Q_OBJECT
private slots:
    void phone_data();
    void phone();
    void columnRules_data();
    void columnRules();
    void importsBothWorkbooks();
    void saysWhenReadWithoutLibreOffice();
    void missingWorkbookAddsNothing_data();
    void missingWorkbookAddsNothing();
    void refusedMemberAddsNothing();
};

// A zero is put before an area code that lacks one ("2" gives "02"), and one that is already there
// is not doubled ("031" stays). An area without a digit adds neither a prefix nor a hyphen, so 서울
// with "5" gives just "5".
void TestRosterImport::phone_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("phone");
    QTest::newRow("Seoul") << "2" << "123-4567" << "02-123-4567";
    QTest::newRow("two digits") << "31" << "456-7890" << "031-456-7890";
    QTest::newRow("Busan") << "51" << "1" << "051-1";
    QTest::newRow("three digits") << "031" << "2" << "031-2";
    QTest::newRow("line break in the area") << "2\r\n" << "3" << "02-3";
    QTest::newRow("no area code") << "" << "123-4567" << "123-4567";
    QTest::newRow("both empty") << "" << "" << "";
    QTest::newRow("area without digits") << "서울" << "5" << "5";
}

void TestRosterImport::phone()
{
    QFETCH(QString, area);
    QFETCH(QString, number);
    QFETCH(QString, phone);
    QCOMPARE(rosterPhone(area, number), phone);
}

// Each row gives a layout, the filled cells and the fields expected from them. Fields left out of
// the expected text are not checked for that row.
void TestRosterImport::columnRules_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("expected");   // field=value;...
    // These fields hold the same values whatever the cells say, so they are appended to the rows
    // that check a whole member. 입력일시 is not among them because column 32 can change it.
    const QString constants = QStringLiteral(";인쇄추가=1;가입년월일=;납입유무=1");
    // With no cells at all 참고7 and 분기구분 are 1, not 0. Only 남 or 남자 in the gender column and 양력 in
    // the calendar column turn them to 0 in the rows below.
    QTest::newRow("empty row") << 1 << ""
                               << "성명=;배달장소=0;참고7=1;수신성명=0;분기구분=1;입력일시=;전화1=;전화2=" + constants;
    QTest::newRow("layout 1 texts")
        << 1
        << "1=홍길동;3=洪吉童;5=A;6=700101-1;9=010-1;10=23;11=부;12=동문회;13=교사;14=한빛;15=회장;16=서울;17=1-2;"
           "18=100-011;22=부산;23=3-4;24=600-011;27=10000;29=a@b;30=www;31=귀하"
        << "성명=홍길동;참고1=洪吉童;일자=A;참고2=700101-1;전화5=010-1;그룹=23;참고13=부;소속단체=동문회;직종=교사;"
           "회사명=한빛;직책=회장;주소11=서울;주소12=1-2;우편번호1=100-011;주소21=부산;주소22=3-4;우편번호2=600-011;"
           "전화4=10000;이메일=a@b;홈페이지=www;발송꼬리말=귀하" + constants;
    // In this layout the first phone takes its area from column 19 and its number from 21, the
    // second from 25 and 26.
    QTest::newRow("layout 1 phones") << 1 << "19=2;21=123-4567;25=31;26=456-7890"
                                     << "전화1=02-123-4567;전화2=031-456-7890";
    // Most columns sit one further right than in layout 1: 참고1 moves from 3 to 4 and 회사명 from 14
    // to 15. 발송꼬리말 moves by two, from 31 to 33. The x and y in columns 2 and 3 show that 참고1 is
    // not taken from its old place.
    QTest::newRow("layout 2 texts")
        << 2
        << "1=홍길동;2=x;3=y;4=洪吉童;6=A;7=700101-1;10=010-1;11=23;15=한빛;16=회장;17=서울;25=600-011;28=10000;30=a@b;"
           "31=www;33=귀하"
        << "성명=홍길동;참고1=洪吉童;일자=A;참고2=700101-1;전화5=010-1;그룹=23;회사명=한빛;직책=회장;주소11=서울;"
           "우편번호2=600-011;전화4=10000;이메일=a@b;홈페이지=www;발송꼬리말=귀하" + constants;
    // The first number stays in column 21 as in layout 1, while its area moves from 19 to 20. Both
    // columns of the second phone move by one, to 26 and 27.
    QTest::newRow("layout 2 phones") << 2 << "20=2;21=123-4567;26=51;27=2" << "전화1=02-123-4567;전화2=051-2";
    QTest::newRow("male, solar") << 1 << "4=남;7=양력" << "참고7=0;분기구분=0";
    QTest::newRow("male in words") << 1 << "4=남자;7=음력" << "참고7=1;분기구분=1";
    QTest::newRow("female") << 2 << "5=여;8=양력" << "참고7=1;분기구분=0";
    // Column 32 is searched for several words at once: 자택 sets 배달장소 and 한자 sets 수신성명, both from
    // the same cell. Unlike its neighbours, this column has the same number in both layouts.
    QTest::newRow("home, Chinese name") << 1 << "32=자택 한자" << "배달장소=1;수신성명=1;입력일시=";
    QTest::newRow("company") << 2 << "32=회사" << "배달장소=0;수신성명=0;입력일시=";
    // 안함 is the one case here that fills 입력일시. The delivery place keeps its default of 0.
    QTest::newRow("no mail") << 1 << "32=안함" << "배달장소=0;입력일시=1";
}

void TestRosterImport::columnRules()
{
    QFETCH(int, layout);
    QFETCH(QString, cells);
    QFETCH(QString, expected);
    const QMap<int, QString> sheet = cellsOf(cells);
    // The member is built through a callback that takes a column number from 1. QMap::value
    // returns an empty text for a column the row did not name, so absent and empty cells look the
    // same to the rule.
    const QStringList values = rosterMember(layout == 1 ? RosterLayout::Ho : RosterLayout::Ho2,
                                            [&](int c) { return sheet.value(c); }, data::memberTable());
    // The list is one shorter than the table's field count. Checking this first keeps the lookups
    // by name below from reading a list of the wrong length.
    QCOMPARE(values.size(), data::member::FieldCount - 1);
    for (const QString &part : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        QVERIFY2(field(values, part.left(eq)) == part.mid(eq + 1),
                 qPrintable(part + QStringLiteral(" got ") + field(values, part.left(eq))));
    }
}

// Runs both workbooks into one member file and checks the counts, the closing message and the
// stored columns.
void TestRosterImport::importsBothWorkbooks()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    // Blank rows inside and after the data make no member; the rows after an inner blank one are all read.
    writeBook(p, QStringLiteral("ho.xls"),
              {cellsOf("1=하나;4=남"), {}, cellsOf("1=둘;32=자택"), cellsOf("5=  "), cellsOf("1=셋;19=2;21=1")});
    // The cells follow the second layout: column 6 is 일자 and 20 with 21 is the first phone. The
    // "B" and "031-9" expected below would not come out if this book were read with the layout of
    // ho.xls.
    writeBook(p, QStringLiteral("ho2.xls"), {cellsOf("1=넷;6=B;20=31;21=9")});
    const RosterOutcome out = importRoster(p.home(), *p.state.gdbMember);
    QVERIFY2(out.ok, qPrintable(out.message));
    // Five rows are written to ho.xls but three count: the empty map and the row holding only
    // blanks in column 5 are passed over. The counts come in the order ho.xls, ho2.xls.
    QCOMPARE(out.added, (QList<int>{3, 1}));
    // The whole text is compared, so a warning added after the counts, as in
    // saysWhenReadWithoutLibreOffice, would fail here.
    QCOMPARE(out.message, QStringLiteral("엑셀자료가 성공적으로 결합되었습니다\r\n(ho.xls 3건, ho2.xls 1건)"));
    db::Database &db = *p.state.gdbMember;
    QCOMPARE(column(db, QStringLiteral("성명")), (QStringList{"하나", "둘", "셋", "넷"}));
    QCOMPARE(column(db, QStringLiteral("참고7")), (QStringList{"0", "1", "1", "1"}));
    QCOMPARE(column(db, QStringLiteral("배달장소")), (QStringList{"0", "1", "0", "0"}));
    QCOMPARE(column(db, QStringLiteral("전화1")), (QStringList{"", "", "02-1", "031-9"}));
    QCOMPARE(column(db, QStringLiteral("일자")), (QStringList{"", "", "", "B"}));
    QCOMPARE(column(db, QStringLiteral("납입유무")), (QStringList{"1", "1", "1", "1"}));
    // The workbooks are read from their working copies.
    QVERIFY(QFile::exists(p.home() + QStringLiteral("Excel/Imsi.xls")));
    QVERIFY(QFile::exists(p.home() + QStringLiteral("Excel/Imsi2.xls")));
}

// Without LibreOffice the workbooks come in with FreeXL's stored values; the user is told once, after the counts.
void TestRosterImport::saysWhenReadWithoutLibreOffice()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    writeBook(p, QStringLiteral("ho.xls"), {cellsOf("1=하나")});
    writeBook(p, QStringLiteral("ho2.xls"), {cellsOf("1=둘")});
    office::Program none = office::Program::system();
    // An empty path from locate stands for a program that is not installed, so the test gives the
    // same result on a machine that has LibreOffice.
    none.locate = [] { return QString(); };
    const RosterOutcome out = importRoster(p.home(), *p.state.gdbMember, none);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.message, QStringLiteral("엑셀자료가 성공적으로 결합되었습니다\r\n(ho.xls 1건, ho2.xls 1건)\r\n\r\n") +
                              sheet::xlsValuesOnlyWarning(true));
    QCOMPARE(column(*p.state.gdbMember, QStringLiteral("성명")), (QStringList{"하나", "둘"}));
}

// Each workbook is left out in turn, since a check of only the first one would let the other's
// rows in before the gap is noticed.
void TestRosterImport::missingWorkbookAddsNothing_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("missing");
    QTest::newRow("no ho.xls") << "ho2.xls" << "ho.xls";
    QTest::newRow("no ho2.xls") << "ho.xls" << "ho2.xls";
}

void TestRosterImport::missingWorkbookAddsNothing()
{
    QFETCH(QString, present);
    QFETCH(QString, missing);
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    // The workbook that is there holds a valid member, so the count of 0 at the end shows that it
    // was held back and not merely empty.
    writeBook(p, present, {cellsOf("1=하나")});
    const RosterOutcome out = importRoster(p.home(), *p.state.gdbMember);
    QVERIFY(!out.ok);
    QVERIFY2(out.message.contains(QStringLiteral("프로그램 폴더에 %1 파일이 없습니다.").arg(missing)),
             qPrintable(out.message));
    QVERIFY(out.message.endsWith(QStringLiteral("결합된 자료는 없습니다")));
    QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
}

// The refusal comes at the last row of the second workbook, after three acceptable members, so the
// final count of 0 covers both books.
void TestRosterImport::refusedMemberAddsNothing()
{
    TempProgram p;
    fixture::startWithMemberFile(p.state);
    writeBook(p, QStringLiteral("ho.xls"), {cellsOf("1=하나"), cellsOf("1=둘")});
    writeBook(p, QStringLiteral("ho2.xls"), {cellsOf("1=셋"), cellsOf("1=거부")});
    // The trigger refuses only the name 거부. In SQLite, raise(abort) undoes just the failing insert
    // and leaves the transaction open, so the earlier rows vanish only if the import rolls them
    // back itself.
    p.state.gdbMember->executeScript(QStringLiteral("create trigger refuse before insert on 회원명부 "
                                                    "when new.성명 = '거부' begin select raise(abort, 'refused'); end"));
    const RosterOutcome out = importRoster(p.home(), *p.state.gdbMember);
    QVERIFY(!out.ok);
    // The row in the message is counted from 1 within its own workbook: 거부 is the second row of
    // ho2.xls, not the fourth overall.
    QVERIFY2(out.message.startsWith(QStringLiteral("엑셀자료를 결합하지 못했습니다\r\nho2.xls 2행: ")),
             qPrintable(out.message));
    QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestRosterImport)
#include "tst_roster_import.moc"
