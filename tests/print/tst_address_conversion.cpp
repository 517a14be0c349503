/*
 * Tests the way of member addresses out to text files and back after a converter has worked on
 * them. The first slots check the pure text steps: cleaning an address, reading a result line,
 * splitting a converted address and wording the memo. The later ones run exportAddressText and
 * importAddressText on a temporary member database. Export writes a company, a home and a key file
 * whose lines belong together by position, so import relies on the key file and on equal line
 * counts.
 */
#include "print/address_conversion.h"

#include "common/byte_text.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QFileInfo>
#include <QtTest>

using namespace print;

namespace {

QStringList linesOf(const TempProgram &p, const QString &file)
{
    // A closing line break leaves one empty string at the end, and only that one is removed. An
    // empty last record therefore survives, as the home file in roundTripThroughAConverter needs.
    QStringList l = codec::fromAnsi(p.readFile(file)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void writeLinesTo(const TempProgram &p, const QString &file, const QStringList &lines)
{
    p.writeFile(file, codec::joinLines(lines));
}

// The tests use the positions in this select: 0 to 2 are the company lines and zip, 3 to 5 the
// same for home, 6 the memo. An unknown key gives an empty list, which must not be indexed.
QVariantList fields(db::Database &d, qint64 key)
{
    const db::Recordset rs =
        d.query("select 주소11, 주소12, 우편번호1, 주소21, 주소22, 우편번호2, 메모2 from 회원명부 where codeman = ?", {key});
    return rs.recordCount() ? rs.row(0) : QVariantList();
}

} // namespace

class TestAddressConversion : public QObject {
    Q_OBJECT
private slots:
    void exportCleaning_data()
    {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("counted");
        // The order of cleaning shows in the results: runs of blanks become one, 번지 disappears, @
        // becomes 아파트 and quotes are dropped. Line breaks vanish without leaving a blank, so 서울
        // and 중구 grow together. A text with nothing left is not counted.
        QTest::newRow("blanks") << "  서울 중구    태평로1가     31 " << "서울 중구 태평로1가 31" << true;
        QTest::newRow("only blanks") << "    " << "" << false;
        QTest::newRow("ends in 번지") << "중구 12번지 3 123번지" << "중구 12 3 123" << true;
        QTest::newRow("번지 inside") << "중구 123번지 현대@ 101호" << "중구 123 현대아파트 101호" << true;
        QTest::newRow("line breaks") << "서울\r\n중구\r태평로\n1" << "서울중구태평로1" << true;
        QTest::newRow("quotes") << "\"서울\" 중구" << "서울 중구" << true;
    }
    void exportCleaning()
    {
        QFETCH(QString, joined);
        QFETCH(QString, text);
        QFETCH(bool, counted);
        const ExportAddress a = exportAddress(joined);
        QCOMPARE(a.text, text);
        QCOMPARE(a.counted, counted);
    }

    void resultLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("address");
        const int member = int(ResultLine::Kind::Member);
        QTest::newRow("heading") << "결과코드;우편번호;;주소" << int(ResultLine::Kind::Heading) << false << "" << ""
                                 << "";
        QTest::newRow("end") << ";;;" << int(ResultLine::Kind::End) << false << "" << "" << "";
        // The third field is skipped, and an empty pair of brackets at the end of the address is
        // removed together with the blanks around it.
        QTest::newRow("address to the end") << "00;04524;1;서울 중구 세종대로 110 () " << member << true << "00"
                                            << "04524" << "서울 중구 세종대로 110";
        QTest::newRow("more fields after") << "00;04524;1;서울 중구;x;y" << member << true << "00" << "04524"
                                           << "서울 중구";
        QTest::newRow("closing semicolon") << "00;04524;1;서울 중구;" << member << true << "00" << "04524"
                                           << "서울 중구";
        // An empty zip in a complete line is read as one blank, not as an empty string.
        QTest::newRow("empty fields") << "01;;;주소" << member << true << "01" << " " << "주소";
        // A field counts only once a semicolon closes it, so this zip stays empty; in the next
        // case it is closed and kept, but the line is still incomplete.
        QTest::newRow("no ; after the zip") << "00;04524" << member << false << "00" << "" << "";
        QTest::newRow("no ; after field 3") << "00;04524;1" << member << false << "00" << "04524" << "";
        QTest::newRow("empty line") << "" << member << false << "" << "" << "";
    }
    void resultLines()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(bool, complete);
        QFETCH(QString, code);
        QFETCH(QString, zip);
        QFETCH(QString, address);
        const ResultLine r = readResultLine(line);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.complete, complete);
        // For a heading or end line only the kind and the complete flag are compared.
        if (kind != member())
            return;
        QCOMPARE(r.code, code);
        QCOMPARE(r.zip, zip);
        QCOMPARE(r.address, address);
    }

    void convertedAddresses()
    {
        // 서울특별시 is shortened, the double blank closed up and -0 dropped from 110-0. The result has
        // 34 bytes and fits the first line, so the second stays empty.
        ConvertedLines c = convertedAddress("서울특별시  중구 세종대로 110-0 (태평로1가)");
        QCOMPARE(c.line1, QStringLiteral("서울 중구 세종대로 110 (태평로1가)"));
        QCOMPARE(c.line2, QString());
        c = convertedAddress("경기도 성남시 분당구 - 판교역로 235 에이치스퀘어 엔동 (삼평동, 에이치스퀘어) 7층 701호");
        QVERIFY(c.line1.startsWith("경기 성남시 분당구 판교역로 235"));
        QVERIFY(!c.line2.isEmpty());
        QVERIFY(LenH(c.line1) <= 45);
        // Where the cut falls is left open, but it must be at a blank: joining both lines with one
        // blank has to give back the whole address.
        QCOMPARE(c.line1 + " " + c.line2,
                 QStringLiteral("경기 성남시 분당구 판교역로 235 에이치스퀘어 엔동 (삼평동, 에이치스퀘어) 7층 701호"));
    }

    void memoText()
    {
        // An empty second line still brings its separating blank, hence two blanks before 우:. The
        // code is trimmed, as " 1" shows in the next check.
        QCOMPARE(previousAddressMemo(false, "00", "서울 중구", "", "04524"),
                 QStringLiteral("\r\n, 회사이전주소 : 00 서울 중구  우:04524"));
        QCOMPARE(previousAddressMemo(true, " 1", "부산", "동구", ""), QStringLiteral("\r\n, 자택이전주소 : 1 부산 동구 우:"));
    }

    void roundTripThroughAConverter()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"주소11", "서울특별시 중구"}, {"주소12", "태평로 31번지"},
                                                {"우편번호1", "100-101"}, {"메모2", QVariant()}});
        const qint64 b = fixture::addMember(d, {{"주소21", "부산  동구 @ 101동"}, {"메모2", "기존 메모"}});
        const qint64 c = fixture::addMember(d, {{"주소11", "대구 중구"}, {"주소21", "대구 수성구"}});
        const qint64 gone = fixture::addMember(d, {{"주소11", "광주 북구"}});

        const AddressTextOutcome out = exportAddressText(p.state);
        QCOMPARE(out.messages, QStringList({"4완료 되었습니다", "회사 : 3", "자택 : 2"}));
        // A member without a company address still gets an empty line, which keeps the files in
        // step with the keys. The counts above take in only the filled lines: three company and
        // two home addresses.
        QCOMPARE(linesOf(p, kCompanyAddressFile), QStringList({"서울특별시 중구 태평로 31", "", "대구 중구", "광주 북구"}));
        QCOMPARE(linesOf(p, kHomeAddressFile), QStringList({"", "부산 동구 아파트 101동", "대구 수성구", ""}));
        QCOMPARE(linesOf(p, kAddressKeyFile),
                 QStringList({QString::number(a), QString::number(b), QString::number(c), QString::number(gone)}));

        // Deleted after the export, so its key and its lines are still in the files while the
        // member is not in the table.
        d.execute("delete from 회원명부 where codeman = ?", {gone});
        const qint64 added = fixture::addMember(d, {{"주소11", "새 회원"}});   // not in the export: untouched

        // The converter's results in place of the exported files.
        writeLinesTo(p, kCompanyAddressFile,
                     {"결과코드;우편번호;비고;주소", "00;04524;1;서울특별시 중구 세종대로 110 ()", "00;12345",
                      "02;;;", "00;61000;1;광주 북구 새길 1", ";;;", "00;99999;1;읽지 않는 줄"});
        // No heading and no end line here: both are optional. The last line is empty and belongs
        // to the deleted member.
        writeLinesTo(p, kHomeAddressFile, {"01;;1;", "00;48000;1;부산광역시 동구 중앙대로 1-0 (초량동)", "00;42000;1;대구 수성구 달구벌대로 2", ""});

        const AddressTextOutcome in = importAddressText(p.state);
        QCOMPARE(in.messages.size(), 5);
        // Four lines read, one success: only the first member has a complete line with an address.
        // The second is cut short, the third has no address and the fourth has lost its member.
        QCOMPARE(in.messages[0], QStringLiteral("4완료 되었습니다.성공-1"));
        QVERIFY(in.messages[1].contains(QString::number(gone)));
        // The count leaves the heading out, so the second member's line is number 2 although it is
        // the third in the file.
        QVERIFY(in.messages[2].contains("2번째"));
        QCOMPARE(in.messages[3], QStringLiteral("4완료 되었습니다.성공-2"));
        QVERIFY(in.messages[4].contains(QString::number(gone)));   // deleted: its empty line is not looked at

        QVariantList m = fields(d, a);
        QCOMPARE(m[0].toString(), QStringLiteral("서울 중구 세종대로 110"));
        QCOMPARE(m[1].toString(), QString());
        QCOMPARE(m[2].toString(), QStringLiteral("04524"));
        // The memo keeps the old address as it was stored, with 특별시 and 번지, not the cleaned export
        // text. The unconverted home address is noted as well; its empty lines leave three blanks
        // before 우:.
        QCOMPARE(m[6].toString(), QStringLiteral("\r\n, 회사이전주소 : 00 서울특별시 중구 태평로 31번지 우:100-101"
                                                 "\r\n, 자택이전주소 : 01   우:"));
        m = fields(d, b);   // company line incomplete: nothing of it; home converted
        QCOMPARE(m[3].toString(), QStringLiteral("부산 동구 중앙대로 1 (초량동)"));
        QCOMPARE(m[5].toString(), QStringLiteral("48000"));
        QCOMPARE(m[6].toString(), QStringLiteral("기존 메모\r\n, 자택이전주소 : 00 부산  동구 @ 101동  우:"));
        m = fields(d, c);   // company not converted: memo only
        QCOMPARE(m[0].toString(), QStringLiteral("대구 중구"));
        QCOMPARE(m[3].toString(), QStringLiteral("대구 수성구 달구벌대로 2"));
        QCOMPARE(m[6].toString(), QStringLiteral("\r\n, 회사이전주소 : 02 대구 중구  우:\r\n, 자택이전주소 : 00 대구 수성구  우:"));
        m = fields(d, added);
        QCOMPARE(m[0].toString(), QStringLiteral("새 회원"));
        QCOMPARE(m[6].toString(), QString());
    }

    void mismatchWritesNothing()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"주소11", "서울 중구"}});
        fixture::addMember(d, {{"주소11", "부산 동구"}});
        exportAddressText(p.state);
        writeLinesTo(p, kCompanyAddressFile, {"00;04524;1;서울 종로구 1", "00;04524;1;서울 종로구 2"});
        writeLinesTo(p, kHomeAddressFile, {"00;04524;1;서울 종로구 3"});   // one line short
        const AddressTextOutcome in = importAddressText(p.state);
        QCOMPARE(in.messages.size(), 1);
        QVERIFY(in.messages[0].startsWith("매칭 에러"));
        QVERIFY(in.messages[0].contains(kHomeAddressFile));
        // The company file has the right number of lines, yet nothing of it is written: both files
        // must match before the first member is changed.
        QCOMPARE(fields(d, a)[0].toString(), QStringLiteral("서울 중구"));
        QCOMPARE(fields(d, a)[6].toString(), QString());

        // More lines than members is a mismatch too.
        writeLinesTo(p, kHomeAddressFile, {"01;;1;", "01;;1;", "01;;1;"});
        // value(0) gives an empty string if there is no message, so the check fails instead of
        // reading out of range.
        QVERIFY(importAddressText(p.state).messages.value(0).startsWith("매칭 에러"));
        QCOMPARE(fields(d, a)[6].toString(), QString());
    }

    void keyFileIsRequired()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        const qint64 a = fixture::addMember(*p.state.gdbMember, {{"주소11", "서울 중구"}});
        writeLinesTo(p, kCompanyAddressFile, {"00;04524;1;서울 종로구 1"});
        // No export has run, so there is no key file to tell whose line is whose; the import stops
        // with one message naming that file.
        const AddressTextOutcome in = importAddressText(p.state);
        QCOMPARE(in.messages.size(), 1);
        QVERIFY(in.messages[0].contains(kAddressKeyFile));
        QCOMPARE(fields(*p.state.gdbMember, a)[0].toString(), QStringLiteral("서울 중구"));
    }

    void emptyMemberTable()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        QCOMPARE(exportAddressText(p.state).messages, QStringList({"0완료 되었습니다", "회사 : 0", "자택 : 0"}));
        QVERIFY(!QFileInfo::exists(p.home() + kCompanyAddressFile));
        QVERIFY(!QFileInfo::exists(p.home() + kAddressKeyFile));
        // With no members the missing files are no error: one message with zero counts comes back
        // instead of the one about the key file.
        QCOMPARE(importAddressText(p.state).messages, QStringList({"0완료 되었습니다.성공-0"}));
    }

private:
    static int member() { return int(ResultLine::Kind::Member); }
};

// Needs no fonts or windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestAddressConversion)
#include "tst_address_conversion.moc"
