// The exports' column order and files: the default order, the order files, the 36 columns, the workbook read
// back, and the CSV bytes.
#include "data/member_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "transfer/export_columns.h"
#include "transfer/member_export.h"

#include "support/member_fixture.h"
#include "support/small_disk.h"
#include "support/temp_program.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace transfer;

// Follows an export from the choice of columns to the finished file. An order of 32 lines and two
// sort keys fill the column boxes, exportColumns turns these into 36 pairs of field and heading,
// and the workbook or CSV export writes them in the order of a sort clause. The workbook is read
// back through the sheet reader and the CSV is compared byte by byte. Each test builds its own
// data, and the last one runs both exports against a full disk.
class TestMemberExport : public QObject {
    Q_OBJECT

    static QStringList captions()
    {
        // One caption differs from its default, so a heading taken from the defaults or from the
        // field name shows up as an error: field 성명 must be headed 이름.
        QStringList c = data::defaultCaptions();
        c[1] = QStringLiteral("이름");   // a caption of the user's
        return c;
    }

private slots:
    void defaultOrderSkipsTheSortKeys_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QList<int>>("head");
        QTest::addColumn<int>("last");
        QTest::newRow("keys 1 and 2") << 1 << 2 << QList<int>{0, 3, 4} << 33;
        // The ordered columns are 0 to 33, and key 34 lies past them. Only 0 drops out, which
        // leaves 33 columns for 32 lines, so the order ends at 32 and column 33 is not in it.
        QTest::newRow("keys 0 and 34") << 0 << 34 << QList<int>{1, 2, 3} << 32;
        QTest::newRow("keys 1 and 10") << 1 << 10 << QList<int>{0, 2, 3} << 33;
    }
    void defaultOrderSkipsTheSortKeys()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QList<int>, head);
        QFETCH(int, last);
        const OrderLines order = defaultColumnOrder(first, second);
        for (int i = 0; i < head.size(); ++i)
            QCOMPARE(order[i], head[i]);
        QCOMPARE(order[kOrderLines - 1], last);
        QVERIFY(std::find(order.begin(), order.end(), first) == order.end());
        QVERIFY(std::find(order.begin(), order.end(), second) == order.end());
    }

    void orderFileLinesAndBadLines()
    {
        TempProgram p;
        QVERIFY(!readOrderFile(p.home(), kColumnOrderFile));
        OrderLines order = defaultColumnOrder(1, 2);
        order[0] = -1;
        writeOrderFile(p.home(), kColumnOrderFile, order);
        const QStringList lines = p.optionLines(kColumnOrderFile);
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines[0], QStringLiteral("-1 "));
        QCOMPARE(lines[1], QStringLiteral(" 3 "));
        QCOMPARE(*readOrderFile(p.home(), kColumnOrderFile), order);

        // Only four lines are written, three of them unusable. Each bad line spoils just its own
        // place, and the lines the file lacks are filled up to the full 32.
        p.writeFile(QStringLiteral("옵션/") + kColumnOrderFile, codec::joinLines({QStringLiteral(" 7 "), QStringLiteral("99"),
                                                                              QString(), QStringLiteral("x")}));
        const OrderLines read = *readOrderFile(p.home(), kColumnOrderFile);
        QCOMPARE(read[0], 7);
        QCOMPARE(read[1], kNoColumn);   // out of range
        QCOMPARE(read[2], kNoColumn);   // empty
        QCOMPARE(read[3], kNoColumn);   // not a number
        QCOMPARE(read[31], kNoColumn);  // past the end
    }

    void columnsOfBothOrders()
    {
        const QStringList names = data::memberTable().fieldNames();
        ColumnBoxes boxes = columnBoxes(1, 2, defaultColumnOrder(1, 2));
        // An empty box keeps its place as an empty column, and a field may stand in two boxes.
        // Neither changes the count: 34 boxes and the two memos, which come last, make 36.
        boxes[5] = kNoColumn;
        boxes[6] = 1;   // the name twice
        const QList<ExportColumn> user = exportColumns(true, boxes, names, captions());
        QCOMPARE(user.size(), 36);
        QCOMPARE(user[0], (ExportColumn{QStringLiteral("성명"), QStringLiteral("이름")}));
        QCOMPARE(user[5], ExportColumn{});
        QCOMPARE(user[6], user[0]);
        QCOMPARE(user[34], (ExportColumn{QStringLiteral("메모1"), QStringLiteral("인물메모")}));
        QCOMPARE(user[35], (ExportColumn{QStringLiteral("메모2"), QStringLiteral("기타메모")}));
        // With false the boxes are ignored, the emptied and doubled ones too, and the fields
        // follow the table's order.
        const QList<ExportColumn> plain = exportColumns(false, boxes, names, captions());
        for (int c = 0; c < 34; ++c)
            QCOMPARE(plain[c].field, names[c]);
        // The empty column is selected as an empty text; left out of the statement, it would shift
        // each later value under the wrong heading.
        QVERIFY(exportStatement(user, QStringLiteral("회원명부"), QString()).contains(QStringLiteral(", '', ")));
    }

    void workbookReadBack()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &db = *p.state.gdbMember;
        // Longer than a cell may be, so it must come back cut to exactly kMaxCellText characters.
        const QString longMemo(40000, QLatin1Char('m'));
        const qint64 a = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("나중")},
                                                 {QStringLiteral("참고14"), QStringLiteral("007")},
                                                 {QStringLiteral("메모1"), QStringLiteral("첫줄\r\n둘째줄")}});
        const qint64 b = fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("가먼저")},
                                                 {QStringLiteral("메모2"), longMemo}});
        // This member's key is not passed to the export, so the sheet must end at three rows: the
        // headings and two members.
        fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("고르지않음")}});
        const QList<ExportColumn> cols =
            exportColumns(false, columnBoxes(1, 10, defaultColumnOrder(1, 10)), data::memberTable().fieldNames(), captions());
        const QString path = p.home() + QStringLiteral("Excel/out.xlsx");
        QDir().mkpath(p.home() + QStringLiteral("Excel"));
        const ExportOutcome out = exportToWorkbook(db, {a, b}, cols, QStringLiteral("Order By 성명"), path);
        QVERIFY2(out.written, qPrintable(out.message));
        QCOMPARE(out.rows, 2);
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 1), QStringLiteral("이름"));
        QCOMPARE(s.text(0, 34), QStringLiteral("인물메모"));
        QCOMPARE(s.text(1, 1), QStringLiteral("가먼저"));   // the sort clause, not the order chosen
        QCOMPARE(s.text(2, 1), QStringLiteral("나중"));
        // The type is checked along with the text, since a cell stored as a number would lose the
        // zeros of 007.
        QCOMPARE(s.value(2, 33).typeId(), QMetaType::QString);
        QCOMPARE(s.text(2, 33), QStringLiteral("007"));
        QCOMPARE(s.text(2, 34), QStringLiteral("첫줄\n둘째줄"));
        QCOMPARE(s.text(1, 35).size(), kMaxCellText);
        QCOMPARE(s.rows, 3);
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));

        // An empty key list means no members, not all of them, and still counts as written. The
        // same path is used again, so one row instead of three also shows that the earlier
        // workbook was replaced.
        const ExportOutcome none = exportToWorkbook(db, {}, cols, QStringLiteral("Order By 성명"), path);
        QVERIFY(none.written);
        QCOMPARE(none.rows, 0);
        QCOMPARE(sheet::readSheet(path).rows, 1);
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << QStringLiteral("홍길동") << QStringLiteral("홍길동");
        // A comma, a quote or a line break puts the field in quotes, and quotes inside are
        // doubled; an empty text stays bare.
        QTest::newRow("comma") << QStringLiteral("27,500") << QStringLiteral("\"27,500\"");
        QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
        QTest::newRow("empty") << QString() << QString();
    }
    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(transfer::csvField(text), field);
    }

    void csvBytes()
    {
        TempProgram p;
        auto temp = data::createMemberFile(p.home() + QStringLiteral("temp.mdb"));
        // "where 0" matches no row, so the new table takes the member table's columns but none of
        // its members.
        temp->execute(QStringLiteral("create table tmp_tb_x as select * from 회원명부 where 0"));
        const auto add = [&](const QString &name, const QVariant &company, const QString &memo) {
            temp->execute(QStringLiteral("insert into tmp_tb_x (성명, 회사명, 메모1) values (?, ?, ?)"), {name, company, memo});
        };
        add(QStringLiteral("나,중"), QVariant(), QStringLiteral("줄\r\n바꿈"));
        add(QStringLiteral("가먼저"), QStringLiteral("회사 \"갑\""), QString());
        QList<ExportColumn> cols{{QStringLiteral("성명"), QStringLiteral("성명")},
                                 {QString(), QString()},
                                 {QStringLiteral("회사명"), QStringLiteral("회사/부서")},
                                 {QStringLiteral("메모1"), QStringLiteral("인물메모")}};
        const QString path = p.home() + QStringLiteral("출력.csv");
        // The table name comes with blanks around it, and the sort clause names 회원명부 although the
        // rows are in tmp_tb_x. The export has to cope with both.
        const ExportOutcome out =
            exportToCsv(*temp, QStringLiteral(" tmp_tb_x "), cols, QStringLiteral("Order By 회원명부.성명"), path);
        QVERIFY2(out.written, qPrintable(out.message));
        QCOMPARE(out.rows, 2);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Sorting puts 가먼저 first. Its company 회사 "갑" becomes "회사 ""갑""", and its empty memo leaves
        // nothing after the last comma. The column without a field gives an empty heading and
        // empty values, a null company is written like an empty text, and the CRLF inside the memo
        // stays within its quotes.
        const QByteArray expected = codec::toAnsi(QStringLiteral(
            "성명,,회사/부서,인물메모\r\n"
            "가먼저,,\"회사 \"\"갑\"\"\",\r\n"
            "\"나,중\",,,\"줄\r\n바꿈\"\r\n"));
        QCOMPARE(f.readAll(), expected);
    }

    // Characters outside code page 949 become "?" in the file; the outcome counts them and names the first
    // member (in the file's order) who had one, and the note sends the user to the workbook export.
    void csvCountsLostCharacters()
    {
        TempProgram p;
        auto temp = data::createMemberFile(p.home() + QStringLiteral("temp.mdb"));
        temp->execute(QStringLiteral("create table tmp_tb_x as select * from 회원명부 where 0"));
        const auto add = [&](const QString &name, const QString &company) {
            temp->execute(QStringLiteral("insert into tmp_tb_x (성명, 회사명) values (?, ?)"), {name, company});
        };
        // The losses add up to 3: one emoji in this name, one in this company, and the ü of
        // Müller. An emoji takes two UTF-16 units in a QString but must count once and leave a
        // single "?".
        add(QStringLiteral("김😀민"), QStringLiteral("😀상사"));
        add(QStringLiteral("Müller"), QStringLiteral("동문"));
        // 똠 is missing from the older KS X 1001 set but has a place in code page 949, 8C 63, so it
        // must not be counted as lost.
        add(QStringLiteral("가나다"), QStringLiteral("똠회사"));
        const QList<ExportColumn> cols{{QStringLiteral("성명"), QStringLiteral("성명")},
                                       {QStringLiteral("회사명"), QStringLiteral("회사")}};
        const QString path = p.home() + QStringLiteral("출력.csv");
        ExportOutcome out = exportToCsv(*temp, QStringLiteral("tmp_tb_x"), cols, QStringLiteral("order by 성명 desc"), path);
        QVERIFY2(out.written, qPrintable(out.message));
        QCOMPARE(out.rows, 3);
        QCOMPARE(out.lost, 3);
        QCOMPARE(out.firstLost, QStringLiteral("김😀민"));
        QCOMPARE(csvLostNote(out), QStringLiteral("CP949에 없는 글자 3개는 ?로 저장되었습니다 (첫 회원: 김😀민).\r\n"
                                                 "글자를 그대로 두려면 엑셀(xlsx)로 저장하십시오."));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are spelled out instead of being made with codec::toAnsi, so a mistake in that
        // conversion cannot hide on both sides of the comparison.
        QCOMPARE(f.readAll(), QByteArray("\xbc\xba\xb8\xed,\xc8\xb8\xbb\xe7\r\n"   // 성명,회사
                                         "\xb1\xe8?\xb9\xce,?\xbb\xf3\xbb\xe7\r\n"  // 김?민,?상사
                                         "\xb0\xa1\xb3\xaa\xb4\xd9,\x8c\x63\xc8\xb8\xbb\xe7\r\n"   // 가나다,똠회사
                                         "M?ller,\xb5\xbf\xb9\xae\r\n"));                 // M?ller,동문
        // Closed first because the next export writes to the same path, and Windows may refuse to
        // replace a file that is still open.
        f.close();
        // Ascending order puts Müller ahead of the Korean names, so the first member named changes
        // while the count stays 3.
        out = exportToCsv(*temp, QStringLiteral("tmp_tb_x"), cols, QStringLiteral("order by 성명"), path);
        QCOMPARE(out.lost, 3);
        QCOMPARE(out.firstLost, QStringLiteral("Müller"));

        // Nothing lost: no note.
        temp->execute(QStringLiteral("delete from tmp_tb_x where 성명 <> '가나다'"));
        const ExportOutcome clean = exportToCsv(*temp, QStringLiteral("tmp_tb_x"), cols, QString(), path);
        QCOMPARE(clean.lost, 0);
        QVERIFY(clean.firstLost.isEmpty());
        QVERIFY(csvLostNote(clean).isEmpty());
    }

    // Both exports onto a full disk: the outcome is not written, the message is Korean only (the file and the
    // cause, nothing of the libraries' English), and the earlier export stays.
    void exportOnAFullDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("workbook");
        // The bytes left free: with 0 there is no room from the start, with 4096 the export can
        // begin and runs out on the way.
        QTest::addColumn<qint64>("leave");
        QTest::newRow("workbook, no room") << true << qint64(0);
        QTest::newRow("workbook, room for part") << true << qint64(4096);
        QTest::newRow("csv, no room") << false << qint64(0);
        QTest::newRow("csv, room for part") << false << qint64(4096);
    }
    void exportOnAFullDiskKeepsTheEarlierFile()
    {
        QFETCH(bool, workbook);
        QFETCH(qint64, leave);
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &db = *p.state.gdbMember;
        QList<qint64> keys;
        // The output must outgrow 4096 bytes or the "room for part" rows would succeed. An .xlsx
        // is compressed, so the memos differ from member to member.
        for (int i = 0; i < 300; ++i)
            keys << fixture::addMember(db, {{QStringLiteral("성명"), QStringLiteral("회원%1").arg(i)},
                                            {QStringLiteral("메모1"), QStringLiteral("메모 %1 ").arg(i * 7919).repeated(8)}});
        const QList<ExportColumn> cols =
            exportColumns(false, columnBoxes(1, 10, defaultColumnOrder(1, 10)), data::memberTable().fieldNames(), captions());
        SmallDisk disk;
        const QString name = workbook ? QStringLiteral("회원.xlsx") : QStringLiteral("회원.csv");
        const QString path = disk.filePath(name);
        const QByteArray earlier = "earlier export";
        // The earlier export has to be in place before fill(), which may leave no room for it.
        QVERIFY(disk.writeFile(path, earlier));
        disk.fill(leave);
        const ExportOutcome out = workbook
                                      ? exportToWorkbook(db, keys, cols, QStringLiteral("Order By 성명"), path)
                                      : exportToCsv(db, data::kMemberTable, cols, QStringLiteral("Order By 성명"), path);
        QVERIFY(!out.written);
        QVERIFY2(out.message.startsWith(name + QStringLiteral(" 화일을 만들지 못했습니다.\r\n")), qPrintable(out.message));
        QVERIFY2(out.message.contains(QStringLiteral("디스크 공간이 부족합니다")), qPrintable(out.message));
        QVERIFY2(out.message.contains(path), qPrintable(out.message));
        QString rest = out.message;
        // The path and file name hold Latin letters of their own and are taken out before the
        // search for English. The path goes first because it contains the name: with the name
        // removed first, the path would no longer match and its folders would stay behind.
        rest.remove(path);
        rest.remove(name);
        QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(out.message));
        QCOMPARE(disk.readFile(path), earlier);
        // The earlier file must also be the only one on the disk, so a failed export has to remove
        // whatever it had begun to write.
        QCOMPARE(disk.files(), QStringList{name});
    }
};

QTEST_GUILESS_MAIN(TestMemberExport)
#include "tst_member_export.moc"
