// The two bulk-mail workbooks, read back from the saved .xlsx, and what they leave in the member file and the
// print table.
#include "addresses/bulk_mail.h"
#include "addresses/zip_file.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/standin_service.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

using addresses::BulkMailOutcome;

namespace {

const QString kLookUpPath = QStringLiteral("/api/admin/address/jbcode");
// A fixed time makes the name of the saved workbook predictable: 20261226090807.
const QDateTime kNow(QDate(2026, 12, 26), QTime(9, 8, 7));

// A program folder with a member file, a zip-code file of two delivery codes, the stand-in answering every
// online look-up with office 303, and the members chosen copied into the print table.
struct Mailing {
    TempProgram p;
    standin::Service service;
    QList<QUrl> opened;
    bool opens = true;

    Mailing()
    {
        fixture::startWithMemberFile(p.state);
        {
            // The inner block lets go of this handle before the same file is opened again as the
            // program's zip database.
            auto zip = db::Database::create(p.home() + addresses::kZipFileName, addresses::kZipKind,
                                            {addresses::addrTable(), addresses::jbCodeTable()});
            zip->insertRow(addresses::kJBCodeTable, {"06300", "10", "서울집중", "101", "강남", "01", "02"});
            // The blanks in " 11" and "201 " are deliberate test data: the expected results below
            // hold 11 and 201 without them.
            zip->insertRow(addresses::kJBCodeTable, {"48000", " 11", "부산집중", "201 ", "해운대", "03", "04"});
        }
        p.state.gdbZip = db::Database::open(p.home() + addresses::kZipFileName);
        service.startFor(p.state);
        // The reply packs the code into nine digits before the first tab. 103030405 is read as 10,
        // 303, 04 and 05, which gives office 303; the two names follow.
        service.setFault(kLookUpPath, {0, 200, "103030405\t대구집중\t수성", false, false});
        data::gsTableDefX_Select(p.state);
    }
    qint64 add(const fixture::Fields &fields) { return fixture::addMember(*p.state.gdbMember, fields); }
    // Copies the members into the print table in the order of the keys, which is the order
    // printOffices reads them back.
    void select(const QList<qint64> &keys) { QVERIFY(data::BuildPrintSelection(p.state, {QString(), keys, false}).ok); }
    // Stands in for the desktop: it notes the address of the file and answers with opens. The
    // function refers to this Mailing and reads opens at the time of the call, so a test may
    // change the flag at any point before the run.
    desktop::UrlOpener opener()
    {
        return [this](const QUrl &url) {
            opened << url;
            return opens;
        };
    }
    // Reads one field of one member. The field name is written into the statement because SQL
    // can't bind a column name, while the key is bound as usual.
    QVariant member(qint64 key, const QString &field)
    {
        return p.state.gdbMember->scalar(QStringLiteral("select [%1] from 회원명부 where codeman = ?").arg(field), {key});
    }
    // Lists the office codes in the print table, one entry per selected member, with an empty text
    // where there is none.
    QStringList printOffices()
    {
        QStringList out;
        p.state.gdbTemp->forEach(QStringLiteral("select 참고3 from tmp_tb_tester order by rowid"), {},
                                 [&](const QVariantList &row) {
                                     out << row.value(0).toString();
                                     return true;
                                 });
        return out;
    }
    // A missing Excel folder gives an empty list as well, so a run that never created the folder
    // also counts as having saved nothing.
    QStringList savedFiles() const
    {
        return QDir(QDir(p.home()).filePath(QStringLiteral("Excel"))).entryList(QDir::Files);
    }
};

using F = fixture::Fields;
// Fields of a member whose mail goes to the company: 배달장소 is "0" and the address is the first set
// of fields. With "1" the second set, such as 우편번호2, is used instead.
F company(const QString &zip) { return {{"배달장소", "0"}, {"우편번호1", zip}, {"주소11", "회사 주소"}, {"주소12", "3층"}}; }

} // namespace

// Each test sets up a Mailing, adds members, copies some into the print table and runs
// officeSummary or addressList with the fixed time and the recording opener. It then checks three
// places: the outcome, the saved workbook read back cell by cell, and the fields left in the
// member file and print table.
class TestBulkMail : public QObject {
    Q_OBJECT
private slots:
    void summaryCountsTheCodesFoundNow()
    {
        Mailing m;
        // Keeps a record of dialogs for the whole test, so the check near the end can show that
        // the summary asked nothing.
        DialogAnswers answers;
        const qint64 a = m.add(company("06300") << F{{"참고12", "옛 코드"}});
        // The blanks around the zip are ignored in the look-up, so this member counts for office
        // 101 together with the first.
        const qint64 b = m.add({{"배달장소", QVariant()}, {"우편번호1", " 06300 "}});        // Null: company
        const qint64 c = m.add({{"배달장소", "1"}, {"우편번호1", "06300"}, {"우편번호2", "48000"}});  // home
        // An empty 배달장ooo is treated as company too. This zip is not in the table, so it has to be
        // asked online, and the answer puts the member under 303.
        const qint64 d = m.add({{"배달장소", ""}, {"우편번호1", "12345"}, {"주소11", "대구 수성구"}, {"주소12", "1"}});
        const qint64 e = m.add(company("12345"));                                             // same zip: no 2nd ask
        // This zip gives no code and is not sent to the service either, so the member is missing
        // from the counts while its old codes are cleared.
        const qint64 f = m.add(company("123-456") << F{{"참고3", "999"}, {"참고12", "옛 코드"}});  // no code now
        const qint64 outside = m.add({{"배달장소", ""}, {"참고12", "그대로"}});
        m.select({a, b, c, d, e, f});

        const BulkMailOutcome o = addresses::officeSummary(m.p.state, kNow, m.opener());
        // The kinds are compared as ints so that a failing check can print both values.
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Opened));
        QVERIFY(o.message.isEmpty());
        QCOMPARE(o.path, QDir(m.p.home()).filePath(QStringLiteral("Excel/20261226090807.xlsx")));
        QCOMPARE(m.opened, QList<QUrl>{QUrl::fromLocalFile(o.path)});
        QVERIFY(!m.p.state.gbBusy);
        // Two members share 12345, and one request serves both.
        QCOMPARE(m.service.count(kLookUpPath), 1);

        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text("A1"), QStringLiteral("우편요금 감액우편물 접수목록표"));
        QCOMPARE(s.merges, QStringList{"A1:C1"});
        QCOMPARE(s.cells.value("A1").align, QStringLiteral("center"));
        QCOMPARE(s.text("A3"), QStringLiteral("작성일 : 2026-12-26"));
        QCOMPARE(s.cells.value("A3").align, QStringLiteral("left"));
        const QStringList header{s.text("A4"), s.text("B4"), s.text("C4")};
        QCOMPARE(header, (QStringList{"일련번호", "집배코드", "우편물수(통)"}));
        QVERIFY(s.cells.value("B4").bold);
        // Office rows start at row 5, under the header in row 4, in order of the code. 101 has two
        // members, 201 one and 303 two, so the total is 5 although six were selected: the last one
        // has no code.
        const QList<QStringList> expected{{"1", "101", "2"}, {"2", "201", "1"}, {"3", "303", "2"}, {"총계 :", "", "5"}};
        for (int i = 0; i < expected.size(); ++i) {
            const QString r = QString::number(5 + i);
            QCOMPARE((QStringList{s.text("A" + r), s.text("B" + r), s.text("C" + r)}), expected[i]);
            const XlsxCell count = s.cells.value("C" + r);
            // The count must be stored as a number and not as text, or the spreadsheet could not
            // add it up or apply the format.
            QVERIFY(count.isNumber);
            QCOMPARE(count.numberFormat, QStringLiteral("#,##0"));
            for (const QString col : {"A", "B", "C"}) {
                QVERIFY2(s.cells.value(col + r).borders, qPrintable(col + r));
                QCOMPARE(s.cells.value(col + r).align, QStringLiteral("center"));
            }
        }
        QVERIFY(s.cells.value("A8").bold);
        QVERIFY(!s.cells.value("A7").bold);
        QCOMPARE(s.lastRow(), 8);
        // The widths are checked as ranges, so a fraction added to the set width passes and a
        // whole character more does not.
        QVERIFY(s.widths.value(1) >= 10 && s.widths.value(1) < 11);
        QVERIFY(s.widths.value(2) >= 15 && s.widths.value(2) < 16);
        QVERIFY(s.widths.value(3) >= 11 && s.widths.value(3) < 12);

        // Codes of this run only: the stale 999 copied from the member file is emptied, not counted.
        QCOMPARE(m.printOffices(), (QStringList{"101", "101", "201", "303", "303", ""}));
        // The text is built from the table row as office, bar, centre with its name, office with
        // its name, and the last two codes. For 06300 that is 101, then 10(서울집중), 101(강남), 01 and
        // 02.
        QCOMPARE(m.member(a, "참고12").toString(), QStringLiteral("101|10(서울집중) 101(강남) 01 02"));
        QCOMPARE(m.member(c, "참고12").toString(), QStringLiteral("201|11(부산집중) 201(해운대) 03 04"));
        QCOMPARE(m.member(e, "참고12").toString(), QStringLiteral("303|10(대구집중) 303(수성) 04 05"));
        // The old code text is cleared when the zip leads to no code now, so it can't be taken for
        // a current one.
        QCOMPARE(m.member(f, "참고12").toString(), QString());
        // Members outside the selection keep everything, an empty 배달장소 included.
        QCOMPARE(m.member(outside, "참고12").toString(), QStringLiteral("그대로"));
        QCOMPARE(m.member(outside, "배달장소").toString(), QString());
        // Treating an empty 배달장소 as company is only a way of reading it; the field itself is not
        // filled in.
        QCOMPARE(m.member(d, "배달장소").toString(), QString());
        QVERIFY(answers.prompts.isEmpty());

        // A second run in the same second takes the next name.
        const BulkMailOutcome again = addresses::officeSummary(m.p.state, kNow, m.opener());
        // The first workbook is kept: an existing name gets _2 added instead of being overwritten.
        QCOMPARE(again.path, QDir(m.p.home()).filePath(QStringLiteral("Excel/20261226090807_2.xlsx")));
        // Answers are remembered within a run only, so the second run asks about 12345 once more.
        QCOMPARE(m.service.count(kLookUpPath), 2);   // one per zip and run
    }

    void summaryOfNoCodeShowsZero()
    {
        Mailing m;
        // An empty zip and one of four digits can't have a code, and neither is worth a request,
        // as the count of 0 below shows.
        m.select({m.add(company("")), m.add(company("1234"))});
        const BulkMailOutcome o = addresses::officeSummary(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Opened));
        const XlsxSheet s = readXlsx(o.path);
        // With no office rows the total moves up to row 5, directly under the header, and shows a
        // numeric 0 rather than an empty cell.
        QCOMPARE(s.text("A5"), QStringLiteral("총계 :"));
        QCOMPARE(s.text("C5"), QStringLiteral("0"));
        QVERIFY(s.cells.value("C5").isNumber);
        QCOMPARE(s.lastRow(), 5);
        QCOMPARE(m.service.count(kLookUpPath), 0);
    }

    // An office from the service that is not three characters is kept in the files but not counted.
    void oddOfficeIsWrittenNotCounted()
    {
        Mailing m;
        // The first part is two characters instead of nine, so it can't be taken apart and is used
        // whole as the office.
        m.service.setFault(kLookUpPath, {0, 200, "12\t대구\t수성", false, false});
        const qint64 a = m.add(company("12345"));
        m.select({a, m.add(company("06300"))});
        const BulkMailOutcome o = addresses::officeSummary(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Opened));
        QCOMPARE(m.printOffices(), (QStringList{"12", "101"}));
        // Without the separate parts, the stored text is shorter: the office, a bar and the two
        // names.
        QCOMPARE(m.member(a, "참고12").toString(), QStringLiteral("12|대구(수성)"));
        const XlsxSheet s = readXlsx(o.path);
        // Only the member with 101 is counted, and the total leaves the odd one out as well, so it
        // still equals the sum of the rows above it.
        QCOMPARE((QStringList{s.text("B5"), s.text("C5")}), (QStringList{"101", "1"}));
        QCOMPARE((QStringList{s.text("A6"), s.text("C6")}), (QStringList{"총계 :", "1"}));
    }

    void nothingSelectedWritesNoWorkbook_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::newRow("summary") << true;
        QTest::newRow("address list") << false;
    }
    // Both workbooks have to stop on an empty selection before they make a file, and it is
    // reported as a kind of its own and not as a failure.
    void nothingSelectedWritesNoWorkbook()
    {
        QFETCH(bool, summary);
        Mailing m;
        DialogAnswers answers;
        const qint64 a = m.add(company("06300") << F{{"참고12", "그대로"}});
        m.select({});
        const BulkMailOutcome o = summary ? addresses::officeSummary(m.p.state, kNow, m.opener())
                                          : addresses::addressList(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::NothingSelected));
        QVERIFY(m.savedFiles().isEmpty());
        QVERIFY(m.opened.isEmpty());
        QVERIFY(!m.p.state.gbBusy);
        // This member exists but was not selected, so its stored code text has to survive the run.
        QCOMPARE(m.member(a, "참고12").toString(), QStringLiteral("그대로"));
    }

    void unsavedWorkbookChangesNothing()
    {
        Mailing m;
        DialogAnswers answers;
        const qint64 a = m.add(company("06300") << F{{"참고3", "777"}, {"참고12", "그대로"}});
        m.select({a});
        // A plain file named Excel keeps the folder of that name from being made, so saving fails
        // on every platform without changing access rights.
        m.p.writeFile(QStringLiteral("Excel"), "a file where the folder should be");
        const BulkMailOutcome o = addresses::officeSummary(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Failed));
        QVERIFY2(o.message.contains(QStringLiteral("Excel")), qPrintable(o.message));
        QVERIFY(!m.p.state.gbBusy);
        QVERIFY(m.opened.isEmpty());
        QCOMPARE(m.member(a, "참고12").toString(), QStringLiteral("그대로"));
        // The new codes may not reach the print table or the member file when the workbook could
        // not be saved. 777 would have become 101 if they had.
        QCOMPARE(m.printOffices(), QStringList{"777"});
    }

    // A service that does not answer stops the summary: counts without those members would look complete.
    void downServiceStopsTheSummary_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        // Covers both ways a service can fail: an answer with an error status, and no answer at
        // all.
        QTest::newRow("status 500") << 500 << false;
        QTest::newRow("connection dropped") << 0 << true;
    }
    void downServiceStopsTheSummary()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        Mailing m;
        // This zip is in the table, so its code is found without the service. It must still not be
        // written, because the other member's look-up fails and the run stops as a whole.
        const qint64 a = m.add(company("06300") << F{{"참고12", "그대로"}});
        const qint64 b = m.add(company("12345") << F{{"참고3", "777"}});
        m.select({a, b});
        m.service.setFault(kLookUpPath, {0, status, "103030405\t대구집중\t수성", drop, false});
        const BulkMailOutcome o = addresses::officeSummary(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Failed));
        QVERIFY2(o.message.contains(QStringLiteral("집배코드 서비스에 연결할 수 없어")), qPrintable(o.message));
        // The message names the zip being asked about, so the user can tell where the run stopped.
        QVERIFY(o.message.contains(QStringLiteral("12345")));
        QVERIFY(m.savedFiles().isEmpty());
        QVERIFY(m.opened.isEmpty());
        QVERIFY(!m.p.state.gbBusy);
        QCOMPARE(m.member(a, "참고12").toString(), QStringLiteral("그대로"));
        QCOMPARE(m.printOffices(), (QStringList{"", "777"}));
    }

    void withoutAProgramTheMessageNamesTheFile()
    {
        Mailing m;
        // The opener now reports that no program took the file. The workbook is still saved, so
        // the outcome is Saved and not Failed, and the message gives the path for opening it by
        // hand.
        m.opens = false;
        m.select({m.add(company("06300"))});
        const BulkMailOutcome o = addresses::addressList(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Saved));
        QVERIFY(QFile::exists(o.path));
        QVERIFY2(o.message.contains(QDir::toNativeSeparators(o.path)), qPrintable(o.message));
        // Opening is tried once and not repeated.
        QCOMPARE(m.opened.size(), 1);
    }

    void addressListShowsGroupsAsStored()
    {
        Mailing m;
        // The leading blank stays in the zip cell of the list, yet the code is still found,
        // because only the look-up ignores it.
        const qint64 a = m.add(company(" 06300"));
        // For home delivery the list takes the second address. The blank at the end of 주소21 is
        // kept, and the Null 주소22 becomes an empty cell.
        const qint64 b = m.add({{"배달장소", "1"}, {"우편번호2", "48000"}, {"주소21", "부산 해운대구 "},
                                {"주소22", QVariant()}});
        const qint64 c = m.add(company("123-456"));
        const qint64 d = m.add(company("12345"));   // not in the table: nothing asked online
        m.select({a, b, c, d});
        const BulkMailOutcome o = addresses::addressList(m.p.state, kNow, m.opener());
        QCOMPARE(int(o.kind), int(BulkMailOutcome::Kind::Opened));
        QCOMPARE(o.rows, 4);
        QCOMPARE(m.service.count(kLookUpPath), 0);
        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        // The delivery code is the table's four parts in a row: 10, 101, 01 and 02 give 101010102,
        // and 11, 201, 03 and 04 give 112010304 with the blanks removed.
        const QList<QStringList> expected{{"", "우편번호", "주소", "상세주소", "집배코드"},
                                          {"", " 06300", "회사 주소", "3층", "101010102"},
                                          {"", "48000", "부산 해운대구 ", "", "112010304"},
                                          {"", "123-456", "회사 주소", "3층", ""},
                                          {"", "12345", "회사 주소", "3층", ""}};
        QCOMPARE(s.text("A1"), QStringLiteral("구분자"));
        for (int i = 0; i < expected.size(); ++i) {
            const QString r = QString::number(1 + i);
            QStringList got;
            for (const QString col : {"A", "B", "C", "D", "E"}) {
                got << s.text(col + r);
                QVERIFY2(s.cells.value(col + r).borders, qPrintable(col + r));
                QCOMPARE(s.cells.value(col + r).align, QStringLiteral("left"));
                QCOMPARE(s.cells.value(col + r).bold, i == 0);
            }
            // Row 0 is left out here because its first entry is empty, while cell A1 holds the
            // heading checked above.
            if (i > 0)
                QCOMPARE(got, expected[i]);
        }
        QCOMPARE(s.lastRow(), 5);
        // The array counts from 0 and the sheet's columns from 1, hence c + 1 in the loop, whose c
        // hides the member key of the same name.
        const double widths[] = {7, 7, 30, 30, 15};
        for (int c = 0; c < 5; ++c)
            QVERIFY(s.widths.value(c + 1) >= widths[c] && s.widths.value(c + 1) < widths[c] + 1);
        // The list changes no file but the workbook.
        QCOMPARE(m.member(a, "참고12").toString(), QString());
        QCOMPARE(m.printOffices(), (QStringList{"", "", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestBulkMail)
#include "tst_bulk_mail.moc"
