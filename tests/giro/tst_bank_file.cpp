// The bank's electronic-payment file: the checks in their order, the records byte by byte as the bank reads them
// (header, data, trailer; CP949, 320 bytes, names cut without splitting a syllable), the members picked from a
// member file (life and excluded members out, the month's row or the arrears decide, zero amounts absent, the
// selection's order) with nothing in the file changed, and the write: the name rule, a whole file or none.
#include "giro/bank_file.h"


#include "common/rules.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/small_disk.h"
#include "support/temp_program.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QtTest>

using namespace giro;

namespace {

// A set of inputs that passes the checks as it stands: May 2024 as month index 4, and a due date
// five days after the issue date. Each test changes just what it is about, so a refusal can be
// traced to that change.
BankFileInputs inputs()
{
    BankFileInputs in;
    in.items = {QStringLiteral("성명"), QStringLiteral("금액")};
    in.giroNumber = QStringLiteral("1234567");
    in.lateFeeRate = QStringLiteral("5");
    in.afterDueRate = QStringLiteral("3");
    in.month = 4;
    in.dueDate = QStringLiteral("2024-05-25");
    in.company = QStringLiteral("한빛동문회");
    in.issueDate = QDate(2024, 5, 20);
    in.workYear = 2024;
    return in;
}

// Positions from..to (1-based, inclusive) of a record.
QByteArray at(const QByteArray &record, int from, int to) { return record.mid(from - 1, to - from + 1); }
QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Expected text is built in the bank's encoding, where a Hangul syllable takes two bytes; the
// widths and positions in these tests count bytes, not characters.
QByteArray ansi(const QString &text) { return codec::toAnsi(text); }

// Builds a member directly, without a member file. Both amounts are given ready-made, so the
// record tests do not depend on how dues are worked out.
BankMember member(const QString &code, const QString &name, qint64 due, qint64 afterDue)
{
    BankMember m;
    m.code = code;
    m.name = name;
    m.due = due;
    m.afterDue = afterDue;
    return m;
}

// A member file with members by 참고14 and name, and their dues rows.
struct File {
    TempProgram p;
    // A reference into p, so p is declared first: members are initialised in order of declaration,
    // and the database must exist before d can refer to it.
    db::Database &d;
    // The comma expression starts the program with a member file and only then follows gdbMember,
    // within the one initialiser a reference allows.
    File() : d((fixture::startWithMemberFile(p.state), *p.state.gdbMember)) {}
    // The extra fields follow the code and the name. The returned key is what dues rows and
    // selections use, and it is separate from the code in 참고14.
    qint64 add(const QString &code, const QString &name, const fixture::Fields &more = {})
    {
        fixture::Fields fields{{"참고14", code}, {"성명", name}};
        fields << more;
        return fixture::addMember(d, fields);
    }
    // The amount is a QVariant so that a test can store Null, which is a different case from 0.
    void dues(qint64 key, int year, int month, const QVariant &amount, int paid)
    {
        d.insert("금액", {{"회원번호", key}, {"년도", year}, {"월", month}, {"금액", amount}, {"납입여부", paid},
                          {"납입날짜", ""}});
    }
    // Writes the dues rows and the member fields that matter here as text, in a fixed order, so
    // two snapshots are equal when none of these values changed. In the dues rows Null is spelled
    // out to keep it apart from empty text.
    QString snapshot()
    {
        QStringList rows;
        d.forEach("select 회원번호, 년도, 월, 금액, 납입여부 from [금액] order by 1, 2, 3", {}, [&](const QVariantList &r) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? "Null" : v.toString());
            rows << cells.join(',');
            return true;
        });
        d.forEach("select codeman, 성명, 참고14, 납입유무, 입력일시 from [회원명부] order by 1", {}, [&](const QVariantList &r) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            rows << cells.join(',');
            return true;
        });
        return rows.join('\n');
    }
};

// Every file below a folder, by its path.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    // Hidden and system files are included, so a temporary file left behind under a dot name would
    // show up too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// Members "회원0", "회원1", ... with the codes given.
std::vector<BankMember> membersWithCodes(const QStringList &codes)
{
    std::vector<BankMember> out;
    for (int i = 0; i < codes.size(); ++i)
        out.push_back(member(codes[i], QStringLiteral("회원%1").arg(i), 1000, 1000));
    return out;
}

// The member lines a warning lists under the heading that begins with `heading` (empty when it has none).
QStringList listedUnder(const QString &warning, const QString &heading)
{
    // The warning is lines ended by CR LF: a heading, then its members indented by two blanks.
    // Reading stops at the first line without the indent, so two lists in one warning do not run
    // together.
    const QStringList lines = warning.split(QStringLiteral("\r\n"));
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(heading))
            continue;
        for (qsizetype j = i + 1; j < lines.size() && lines[j].startsWith(QStringLiteral("  ")); ++j)
            out << lines[j].mid(2);
    }
    return out;
}

// Keeps the plan's order, so comparing the result checks the sequence of members as well as the
// choice.
QStringList codes(const BankPlan &plan)
{
    QStringList out;
    for (const BankMember &m : plan.members)
        out << m.code;
    return out;
}

} // namespace

class TestBankFile : public QObject {
    Q_OBJECT
private slots:
    // change lists edits to the inputs as key=value parts divided by semicolons, and checks()
    // applies them. An empty message means that the inputs are accepted.
    void checks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("all well") << "" << "" << int(BankFocus::None);
        QTest::newRow("no layout rows") << "items=" << "인쇄할 항목을 1개이상 선택하셔야 합니다" << int(BankFocus::None);
        QTest::newRow("the first check wins") << "items=;month=-1" << "인쇄할 항목을 1개이상 선택하셔야 합니다"
                                             << int(BankFocus::None);
        // The two kinds of form use different wording for the same mistake, so the expected
        // message also shows which branch was taken.
        QTest::newRow("OCR with 6 characters") << "ocr;giro=123456" << "지로번호를 정확하게 입력해 주세요"
                                               << int(BankFocus::GiroNumber);
        QTest::newRow("MICR with 6 characters") << "giro=123456" << "지로 번호를 정확히 입력해 주십시요"
                                                << int(BankFocus::GiroNumber);
        // For the MICR kind the month is checked before the giro number, so with both wrong the
        // month is reported.
        QTest::newRow("MICR, 6 characters, bad month first") << "giro=123456;month=-1" << "출력월을 선택해 주세요"
                                                             << int(BankFocus::Month);
        QTest::newRow("giro number of 8") << "giro=12345678" << "지로 번호를 정확히 입력해 주십시요"
                                          << int(BankFocus::GiroNumber);
        // Seven characters, but the syllable takes two bytes and is not a digit, so counting
        // characters alone would let it through.
        QTest::newRow("giro number of 7 with a syllable") << "giro=123가567" << "지로 번호를 정확히 입력해 주십시요"
                                                          << int(BankFocus::GiroNumber);
        // 100 itself is allowed and 100.5 is not. Text without a number passes as well, in line
        // with readPercent, which reads it as 0.
        QTest::newRow("late fee 100") << "late=100" << "" << int(BankFocus::None);
        QTest::newRow("late fee without a number") << "late=abc" << "" << int(BankFocus::None);
        QTest::newRow("late fee 100.5") << "late=100.5" << "연체료율이 잘못 되었습니다" << int(BankFocus::LateFee);
        QTest::newRow("late fee -1") << "late=-1" << "연체료율이 잘못 되었습니다" << int(BankFocus::LateFee);
        QTest::newRow("no month") << "month=-1" << "출력월을 선택해 주세요" << int(BankFocus::Month);
        QTest::newRow("due date a day alone") << "due=25" << "날짜형식이 잘못되었습니다." << int(BankFocus::DueDate);
        QTest::newRow("due date digits") << "due=20240525" << "" << int(BankFocus::None);
        // The due date has to be later than the issue date; the same day is refused. Dots, hyphens
        // and bare digits are all accepted as ways to write it.
        QTest::newRow("due date the issue date") << "due=2024.05.20" << "납입기한이 발행일보다 이후가 되어야 합니다"
                                                 << int(BankFocus::DueDate);
        QTest::newRow("blank institution") << "company=   " << "이용기관명을 입력해 주세요" << int(BankFocus::Company);
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, focus);
        BankFileInputs in = inputs();
        // Empty parts are skipped, so the row without a change runs the inputs exactly as inputs()
        // gives them.
        for (const QString &part : change.split(';', Qt::SkipEmptyParts)) {
            const QString key = part.section('=', 0, 0), value = part.section('=', 1);
            // An empty value needs its own case, because splitting an empty string gives a list
            // with one empty entry, which would pass for a layout row.
            if (key == "items")
                in.items = value.isEmpty() ? QStringList{} : value.split(',');
            else if (key == "ocr")
                in.ocrKind = true;
            else if (key == "giro")
                in.giroNumber = value;
            else if (key == "late")
                in.lateFeeRate = value;
            else if (key == "month")
                in.month = value.toInt();
            else if (key == "due")
                in.dueDate = value;
            else if (key == "company")
                in.company = value;
        }
        const std::optional<BankRefusal> r = checkBankFile(in);
        // No refusal is mapped to an empty message and no focus, so one pair of comparisons covers
        // both outcomes.
        QCOMPARE(r ? r->message : QString(), message);
        QCOMPARE(r ? int(r->focus) : int(BankFocus::None), focus);
    }

    void secondDates_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("second");
        // The month goes up by one and surplus days run on: 31 January becomes 31 February, and as
        // February 2024 has 29 days that is 2 March.
        QTest::newRow("31 January runs on") << "20240131" << "20240302";
        QTest::newRow("December to January") << "20241215" << "20250115";
        QTest::newRow("no such date") << "20240230" << "20240331";
        QTest::newRow("plain") << "20240525" << "20240625";
    }
    void secondDates()
    {
        QFETCH(QString, due);
        QFETCH(QString, second);
        QCOMPARE(secondDate(due), second);
    }

    // The giro number ends at position 17. The institution's name has 16 bytes: five syllables
    // take 10, and 6 blanks fill the rest. The issue date follows in eight digits.
    void header()
    {
        const QByteArray h = headerRecord(inputs());
        QCOMPARE(h.size(), 320);
        QCOMPARE(at(h, 1, 17), QByteArray("GR653311901234567"));
        QCOMPARE(at(h, 18, 33), ansi("한빛동문회") + blanks(6));
        QCOMPARE(at(h, 34, 41), QByteArray("20240520"));
        QCOMPARE(at(h, 42, 320), blanks(279));
    }

    void dataRecordFields()
    {
        const QByteArray r = dataRecord(inputs(), 1, member("7315", "김철수", 30000, 30000));
        QCOMPARE(r.size(), 320);
        QCOMPARE(at(r, 1, 15), QByteArray("GR6533220000001"));
        // The payment number is right-aligned in 20 bytes: code, year and month, check digit. For
        // 7315202405, doubling every second digit from the right and adding the digits of each
        // product gives 1+8+0+1+6 = 16; the others add 12. The total 28 needs 2 to reach a
        // multiple of ten.
        QCOMPARE(at(r, 16, 35), blanks(9) + "7315202405" + "2");
        // Amounts are right-aligned in 12 bytes and filled with blanks, unlike the trailer's
        // totals, which are filled with zeros.
        QCOMPARE(at(r, 36, 47), blanks(7) + "30000");
        QCOMPARE(at(r, 48, 59), blanks(7) + "30000");
        // After the letter come the due date, the second date one month later and the giro number:
        // 1 + 8 + 8 + 7 = 24 bytes.
        QCOMPARE(at(r, 60, 83), QByteArray("A20240525202406251234567"));
        // The customer code is the member's code followed by a two-digit year and the month, 7315
        // and 2405, left-aligned in 14 bytes.
        QCOMPARE(at(r, 84, 97), QByteArray("73152405") + blanks(6));
        QCOMPARE(at(r, 98, 127), blanks(30));
        QCOMPARE(at(r, 128, 130), QByteArray("000"));
        QCOMPARE(at(r, 131, 146), ansi("김철수") + blanks(10));
        QCOMPARE(at(r, 147, 159), blanks(13));
        QCOMPARE(at(r, 160, 165), QByteArray("202405"));
        QCOMPARE(at(r, 166, 247), blanks(82));
        QCOMPARE(at(r, 248, 248), QByteArray("0"));
        QCOMPARE(at(r, 249, 259), blanks(11));
        QCOMPARE(at(r, 260, 261), QByteArray("00"));
        QCOMPARE(at(r, 262, 320), blanks(59));
    }

    // Each row looks at one field of the record by its first and last position. The record's
    // length is checked every time, since a field of the wrong width would shift whatever follows.
    void dataRecordVariants_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("bytes");
        // The letter adds nothing to the check digit: the digits of A12202405 give 18, which
        // leaves 2.
        QTest::newRow("a letter in the code") << "A12" << "가" << qint64(1) << 14 << 16 << 35
                                              << blanks(10) + "A12202405" + "2";
        QTest::newRow("no amount") << "1" << "가" << qint64(0) << 14 << 36 << 47 << blanks(11) + "0";
        // The minus sign stands directly before the digits and takes one of the 12 places.
        QTest::newRow("negative amount") << "1" << "가" << qint64(-500) << 14 << 36 << 47 << blanks(8) + "-500";
        // Check digit of 1234567890123202405 worked by hand: doubled from the right 5 4 0 3 1 9 7 5 3 1 give
        // 1+8+0+6+2+9+5+1+6+2 = 40, the others 26; 66 leaves 4.
        QTest::newRow("13-character code") << "1234567890123" << "가" << qint64(1) << 14 << 16 << 35
                                           << QByteArray("12345678901232024054");
        // The 13 characters and 2405 make 17, so only the first digit of the year survives the cut
        // to 14.
        QTest::newRow("customer code cut to 14") << "1234567890123" << "가" << qint64(1) << 14 << 84 << 97
                                                 << QByteArray("12345678901232");
        // With a width of 12 the code 1234567890 keeps just 24 from the year and month. The field
        // itself stays 14 bytes wide, so two blanks follow.
        QTest::newRow("customer code of 12") << "1234567890" << "가" << qint64(1) << 12 << 84 << 97
                                             << QByteArray("123456789024") + blanks(2);
        // Nine syllables are 18 bytes; the 16 bytes of the name field hold eight.
        QTest::newRow("nine syllables keep eight") << "1" << "가나다라마바사아자" << qint64(1) << 14 << 131 << 146
                                                   << ansi("가나다라마바사아");
        // The A shifts the syllables by one byte, so the cut at 16 falls inside the eighth. Its
        // first half must not be written alone, so a blank takes that place.
        QTest::newRow("a split syllable becomes a blank") << "1" << "A가나다라마바사아" << qint64(1) << 14 << 131
                                                          << 146 << ansi("A가나다라마바사") + " ";
    }
    void dataRecordVariants()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(qint64, due);
        QFETCH(int, codeWidth);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, bytes);
        BankFileInputs in = inputs();
        in.customerCodeWidth = codeWidth;
        const QByteArray r = dataRecord(in, 1, member(code, name, due, due));
        QCOMPARE(r.size(), 320);
        QCOMPARE(at(r, from, to), bytes);
    }

    void trailerAndWholeFile()
    {
        const std::vector<BankMember> three{member("1", "가", 30000, 30900), member("2", "나", 61500, 62400),
                                            member("3", "다", 0, 0)};
        const QByteArray file = bankFileBytes(inputs(), three);
        // Header, three data records and trailer: 5 times 320 bytes.
        QCOMPARE(file.size(), 1600);
        QCOMPARE(at(file, 1, 8), QByteArray("GR653311"));
        // Positions 9 to 15 of a data record hold its running number, which starts at 1.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(at(file, 320 * (i + 1) + 1, 320 * (i + 1) + 15), "GR653322000000" + QByteArray::number(i + 1));
        const QByteArray trailer = file.right(320);
        // The trailer carries the number of data records and the two totals, 30000 + 61500 and
        // 30900 + 62400. The third member owes 0 and adds nothing to the sums but is still
        // counted.
        QCOMPARE(at(trailer, 1, 43), QByteArray("GR6533330000003") + "00000000091500" + "00000000093300");
        QCOMPARE(at(trailer, 44, 320), blanks(277));
        // Records follow each other without line ends, so a reader finds them by length alone.
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
    }

    // The login decides the flat arrears and the database name decides the width of the customer
    // code. Each special row changes one of them, so neither rule can be mistaken for the other.
    void rulesVariants_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("dbName");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<int>("width");
        QTest::newRow("ordinary") << "tester" << "Member.mdb" << false << 14;
        QTest::newRow("morvek account") << "morvek7" << "Member.mdb" << true << 14;
        QTest::newRow("letter case counts") << "Morvek7" << "Member.mdb" << false << 14;
        QTest::newRow("the 2016 file") << "tester" << "푸른솔2016_3회원.mdb" << false << 12;
        QTest::newRow("another year") << "tester" << "푸른솔2017_3.mdb" << false << 14;
    }
    void rulesVariants()
    {
        QFETCH(QString, login);
        QFETCH(QString, dbName);
        QFETCH(bool, flat);
        QFETCH(int, width);
        BankFileInputs in = inputs();
        applyBankFileRules(in, Rules(), login, dbName);
        QCOMPARE(in.flatArrears, flat);
        QCOMPARE(in.customerCodeWidth, width);
    }

    void picksTheMembersWhoOwe()
    {
        File f;
        const qint64 owes = f.add("7315", "김철수");
        const qint64 life = f.add("2", "평생", {{"납입유무", "2"}});
        const qint64 excluded = f.add("3", "제외", {{"입력일시", "1"}});
        const qint64 paid = f.add("4", "납부");
        const qint64 missing = f.add("5", "없음");
        const qint64 nullAmount = f.add("6", "널");
        const qint64 zero = f.add("7", "영");
        const qint64 lastDecember = f.add("8", "작년");
        // The name is blank, so the company name has to stand in for it, without the blanks around
        // it.
        const qint64 company = f.add("9", "  ", {{"회사명", " 한빛상사 "}});
        // These four have the same unpaid May row, so what keeps two of them out is their own mark
        // and not their dues.
        for (qint64 k : {owes, life, excluded, company})
            f.dues(k, 2024, 4, 30000, 0);
        f.dues(paid, 2024, 4, 30000, 1);
        f.dues(missing, 2024, 3, 30000, 0);
        f.dues(nullAmount, 2024, 4, QVariant(), 0);
        f.dues(zero, 2024, 4, 0, 0);
        f.dues(lastDecember, 2023, 11, 20000, 0);
        f.dues(lastDecember, 2023, 12, 90000, 0);   // not a month
        // The reverse of the order in which the members were added, so a result sorted by key
        // would be noticed.
        const QList<qint64> keys{company, lastDecember, zero, nullAmount, missing, paid, excluded, life, owes};
        const QString before = f.snapshot();

        const BankPlan month = planBankFile(f.d, keys, inputs());
        QVERIFY(!month.refusal);
        // For the month alone, member 9 and member 7315 are left, in the selection's order.
        // April's arrears do not admit member 5, because the layout has no arrears item.
        QCOMPARE(codes(month), (QStringList{"9", "7315"}));
        QCOMPARE(month.members[0].name, QStringLiteral("한빛상사"));
        QCOMPARE(month.members[1].due, 30000);

        BankFileInputs arrears = inputs();
        arrears.items = {QStringLiteral("미수포함금액")};
        const BankPlan withArrears = planBankFile(f.d, keys, arrears);
        QVERIFY(!withArrears.refusal);
        // A Null amount and a zero amount owe nothing; April's arrears admit member 5 without a May row.
        QCOMPARE(codes(withArrears), (QStringList{"9", "8", "5", "7315"}));
        // Last December's 20000 with 5 per cent; month 12 of 2023 never counts.
        QCOMPARE(withArrears.members[1].due, 21000);
        // Member 8 has no May row, so the after-due rate finds nothing to work on and both amounts
        // are equal.
        QCOMPARE(withArrears.members[1].afterDue, 21000);
        QCOMPARE(withArrears.members[2].due, 31500);
        QCOMPARE(withArrears.members[3].due, 30000);
        // May's 30000 carries no late fee, only the 3 per cent after the due date, which is 900.
        QCOMPARE(withArrears.members[3].afterDue, 30900);

        QCOMPARE(f.snapshot(), before);
        // The plan has closed whatever transaction it read in; one left open would still surround
        // the caller's later work.
        QCOMPARE(f.d.transactionDepth(), 0);
    }

    void warning_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<int>>("blank");    // the members listed as without 고유번호
        QTest::addColumn<QList<int>>("shared");   // those listed as sharing one, in the warning's order
        QTest::newRow("all distinct") << QStringList{"7315", "7316", "A12", "12"} << QList<int>{} << QList<int>{};
        // The code is right-aligned, so a blank behind it moves the digits and the two records
        // differ.
        QTest::newRow("a trailing blank writes another number") << QStringList{"7315", "7315 "} << QList<int>{}
                                                                << QList<int>{};
        QTest::newRow("one without") << QStringList{"7315", "", "7316"} << QList<int>{1} << QList<int>{};
        // A code made of blanks is treated like a missing one, so both kinds stand in the same
        // list.
        QTest::newRow("blanks only are none") << QStringList{"   ", "7315", ""} << QList<int>{0, 2} << QList<int>{};
        QTest::newRow("the same code") << QStringList{"7315", "1", "7315"} << QList<int>{} << QList<int>{0, 2};
        // A leading blank disappears in the padding of the right-aligned field, so both records
        // carry the same number although the codes differ as text.
        QTest::newRow("a leading blank writes the same") << QStringList{" 7315", "7315"} << QList<int>{}
                                                         << QList<int>{0, 1};
        // Groups come in the order of their first member: the fives at 0, 2 and 4, then the sixes
        // at 1 and 3.
        QTest::newRow("groups kept together") << QStringList{"5", "6", "5", "6", "5"} << QList<int>{}
                                              << QList<int>{0, 2, 4, 1, 3};
        QTest::newRow("both at once") << QStringList{"", "9", "9", "8"} << QList<int>{0} << QList<int>{1, 2};
    }
    void warning()
    {
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, blank);
        QFETCH(QList<int>, shared);
        const std::vector<BankMember> members = membersWithCodes(codes);
        const std::optional<QString> w = bankFileWarning(inputs(), members);

        // What the warning says must hold of the records the file would carry, positions 16-35.
        QHash<QByteArray, int> written;
        // Counts how often each payment number occurs. The running number lies in positions 9 to
        // 15, outside the range compared, so it cannot make two equal numbers look different.
        for (int i = 0; i < int(members.size()); ++i)
            ++written[at(dataRecord(inputs(), i + 1, members[i]), 16, 35)];
        for (int i = 0; i < int(members.size()); ++i) {
            const int same = written.value(at(dataRecord(inputs(), i + 1, members[i]), 16, 35));
            // Ties the expected table to the bytes written. Members without a code may also share
            // a number, but they belong to the first list and are not named again in the second.
            QCOMPARE(same > 1 && !blank.contains(i), shared.contains(i));
        }

        if (blank.isEmpty() && shared.isEmpty()) {
            QVERIFY2(!w, qPrintable(w.value_or(QString())));
            return;
        }
        QVERIFY(w);
        // Builds the lines as the warning should show them: the code as it is stored, blanks
        // included, or 없음 when nothing but blanks is there.
        auto lines = [&](const QList<int> &which) {
            QStringList out;
            for (int i : which)
                out << QStringLiteral("회원%1 (고객코드 %2)")
                           .arg(i)
                           .arg(codes[i].trimmed().isEmpty() ? QStringLiteral("없음") : codes[i]);
            return out;
        };
        QCOMPARE(listedUnder(*w, QStringLiteral("고유번호(참고14)가 없는 회원 %1명").arg(blank.size())), lines(blank));
        QCOMPARE(listedUnder(*w, QStringLiteral("고유번호가 같은 회원 %1명").arg(shared.size())), lines(shared));
        // The warning ends in a question, so the user may still go on; unlike a refusal it does
        // not stop the run.
        QVERIFY(w->endsWith(QStringLiteral("그래도 전자납부 파일을 만드시겠습니까?")));
    }

    void warningNamesTenThenCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("after");   // the last line of the list
        QTest::newRow("ten are all named") << 10 << "  회원9 (고객코드 없음)";
        QTest::newRow("eleven") << 11 << "  외 1명";
        QTest::newRow("twelve") << 12 << "  외 2명";
    }
    void warningNamesTenThenCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, after);
        QStringList codes(count, QString());
        // Two members with a shared code follow those without one, so the second heading is
        // checked after both a full and a shortened first list.
        codes << "77" << "77";
        const std::optional<QString> w = bankFileWarning(inputs(), membersWithCodes(codes));
        QVERIFY(w);
        QStringList expected{QStringLiteral("다음 회원의 자료는 납부번호로 서로 구별되지 않아 은행이 누구의 납부인지 "
                                            "가려낼 수 없습니다."),
                             QStringLiteral("고유번호(참고14)가 없는 회원 %1명 (납부번호가 년월만으로 같아집니다):")
                                 .arg(count)};
        // Up to kWarningNames members are named. Beyond that one line gives the number left over:
        // with 12 members, 10 are named and 2 counted.
        for (int i = 0; i < qMin(count, kWarningNames); ++i)
            expected << QStringLiteral("  회원%1 (고객코드 없음)").arg(i);
        if (count > kWarningNames)
            expected << after;
        // Checks the table against the list just built. For ten members the last line is still a
        // name, since there is no remainder to state.
        QCOMPARE(expected.last(), after);
        expected << QStringLiteral("고유번호가 같은 회원 2명:")
                 << QStringLiteral("  회원%1 (고객코드 77)").arg(count)
                 << QStringLiteral("  회원%1 (고객코드 77)").arg(count + 1) << QString()
                 << QStringLiteral("그래도 전자납부 파일을 만드시겠습니까?");
        // Comparing the whole text line by line also pins the order of the lists and the empty
        // line before the question.
        QCOMPARE(w->split(QStringLiteral("\r\n")), expected);
    }

    void warningFromTheMemberFile()
    {
        File f;
        const qint64 without = f.add("", "김없음");
        const qint64 one = f.add("7315", "가");
        const qint64 other = f.add("7315", "나");
        const qint64 fine = f.add("7316", "다");
        for (qint64 k : {without, one, other, fine})
            f.dues(k, 2024, 4, 30000, 0);
        // The selection puts 나 before 가, and the list of shared codes below has to keep that
        // order.
        const BankPlan plan = planBankFile(f.d, {fine, other, without, one}, inputs());
        QVERIFY(!plan.refusal);
        QCOMPARE(f.d.transactionDepth(), 0);
        const std::optional<QString> w = bankFileWarning(inputs(), plan.members);
        QVERIFY(w);
        QCOMPARE(listedUnder(*w, QStringLiteral("고유번호(참고14)가 없는 회원 1명")),
                 QStringList{QStringLiteral("김없음 (고객코드 없음)")});
        QCOMPARE(listedUnder(*w, QStringLiteral("고유번호가 같은 회원 2명")),
                 (QStringList{QStringLiteral("나 (고객코드 7315)"), QStringLiteral("가 (고객코드 7315)")}));
        QVERIFY(!w->contains(QStringLiteral("다 (")));
    }

    void nobodyLeft()
    {
        File f;
        const qint64 k = f.add("1", "가");
        // The only member selected has paid May, so the plan is refused instead of leading to a
        // file without data records.
        f.dues(k, 2024, 4, 30000, 1);
        const BankPlan plan = planBankFile(f.d, {k}, inputs());
        QVERIFY(plan.refusal);
        QCOMPARE(plan.refusal->message,
                 QStringLiteral("해달월에 대상자가 없습니다. 금액이 입력되었는지 또는\r\n"
                                "우측상단의 지로출력월이 맞는지 확인해 주시기 바랍니다"));
        QCOMPARE(int(plan.refusal->focus), int(BankFocus::Month));
    }

    void checksComeBeforeReading()
    {
        File f;
        const qint64 k = f.add("1", "가");
        f.dues(k, 2024, 4, 30000, 0);
        BankFileInputs in = inputs();
        in.company.clear();
        // The progress callback serves as a tripwire: if it runs at all, reading began although
        // the institution's name was empty.
        const BankPlan plan = planBankFile(f.d, {k}, in, [](int, int) {
            QTest::qFail("no member is read before the checks pass", __FILE__, __LINE__);
            return true;
        });
        QVERIFY(plan.refusal);
        QCOMPARE(plan.refusal->message, QStringLiteral("이용기관명을 입력해 주세요"));
    }

    void unwritableMembersNamedTogether()
    {
        File f;
        const qint64 ok = f.add("1", "가");
        // Fourteen characters with six for year and month and one check digit make 21, one more
        // than the payment number's 20 bytes.
        const qint64 longCode = f.add("12345678901234", "긴코드");
        const qint64 bigAmount = f.add("3", "큰금액");
        f.dues(ok, 2024, 4, 30000, 0);
        f.dues(longCode, 2024, 4, 30000, 0);
        // This amount has 13 digits and its field has room for 12.
        f.dues(bigAmount, 2024, 4, qint64(1'000'000'000'000), 0);
        const BankPlan plan = planBankFile(f.d, {ok, longCode, bigAmount}, inputs());
        QVERIFY(plan.refusal);
        // One member who cannot be written empties the whole plan, including the member who could.
        // The message names both offenders at once, so they can be corrected in one go.
        QVERIFY(plan.members.empty());
        const QString m = plan.refusal->message;
        QVERIFY2(m.contains("긴코드") && m.contains("12345678901234") && m.contains("큰금액"), qPrintable(m));
        QVERIFY(!m.contains(QStringLiteral("가 (")));
    }

    void cancelledRunGivesNothing()
    {
        File f;
        QList<qint64> keys;
        {
            // The rows are added in a transaction of their own, committed before the run, so the
            // depth checked at the end tells only about the plan.
            db::Transaction t(f.d);
            for (int i = 0; i < 600; ++i) {
                keys << f.add(QString::number(i), "가");
                f.dues(keys.last(), 2024, 4, 1000, 0);
            }
            t.commit();
        }
        int calls = 0;
        const BankPlan plan = planBankFile(f.d, keys, inputs(), [&](int done, int total) {
            ++calls;
            // Returning false asks the run to stop. It goes on below 300 members done, so with 600
            // selected the run breaks off part way through.
            return done < 300;
        });
        QVERIFY(plan.cancelled);
        QVERIFY(plan.members.empty());
        // At least one call let the run go on and one stopped it, so the cancel came during
        // reading and not before it.
        QVERIFY(calls >= 2);
        QCOMPARE(f.d.transactionDepth(), 0);   // the read ends with the run
    }

    void dialogRequest()
    {
        const SaveDialogRequest r = bankSaveRequest("/prog/", QDate(2024, 5, 20));
        QCOMPARE(r.title, QStringLiteral("화일 저장"));
        QCOMPARE(r.filter, QStringLiteral("(GR65*)|GR65*"));
        QCOMPARE(r.folder, QStringLiteral("/prog/CD_ATM/"));
        // The proposed name is GR65 followed by the month and day of the given date.
        QCOMPARE(r.defaultName, QStringLiteral("GR650520"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("written");
        QTest::newRow("proposed") << "CD_ATM/GR650520" << true;
        // The prefix is compared without regard to letter case.
        QTest::newRow("lower case") << "CD_ATM/gr65data" << true;
        QTest::newRow("other name") << "CD_ATM/test.txt" << false;
        // Only the last part of the path is tested; a folder with the right prefix does not help.
        QTest::newRow("only the folder says GR65") << "GR65/data" << false;
    }
    void fileNames()
    {
        QFETCH(QString, relative);
        QFETCH(bool, written);
        TempProgram p;
        // A file already stands under the chosen name, so the test can tell a replaced file from
        // an untouched one.
        const QString path = p.writeFile(relative, "earlier");
        const QStringList before = filesBelow(p.home());
        const std::vector<BankMember> one{member("7315", "김철수", 30000, 30000)};
        const BankWriteOutcome o = saveBankFile(path, inputs(), one);
        if (written) {
            QCOMPARE(int(o.kind), int(BankWriteOutcome::Kind::Written));
            QCOMPARE(o.message, "2024년 05월분 파일이 생성되었습니다\r\n1명의 자료를 기록하였습니다\r\n파일경로 : " + path);
            // Header, one data record and trailer, 3 times 320 bytes. The message shows month
            // index 4 as 05월.
            QCOMPARE(QFile(path).size(), 960);
        } else {
            QCOMPARE(int(o.kind), int(BankWriteOutcome::Kind::Refused));
            QCOMPARE(o.message, QStringLiteral("파일명은 GR65로 시작해야 합니다"));
            QCOMPARE(p.readFile(relative), QByteArray("earlier"));
        }
        QCOMPARE(filesBelow(p.home()), before);   // no temporary file left beside it
    }

    void cancelledDialogWritesNothing()
    {
        // An empty path means that the dialog was cancelled. The outcome is Quiet with no message,
        // so the caller has nothing to show.
        const BankWriteOutcome o = saveBankFile(QString(), inputs(), {member("1", "가", 1, 1)});
        QCOMPARE(int(o.kind), int(BankWriteOutcome::Kind::Quiet));
        QVERIFY(o.message.isEmpty());
    }

    void failedWriteKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("blocker");   // what stands where the writer needs room
        QTest::addColumn<QString>("relative");
        // In the first case the target folder cannot be made because a file has its name; in the
        // second a folder that is not empty stands where the file should go.
        QTest::newRow("the folder is a file") << "CD_ATM" << "CD_ATM/GR650520";
        QTest::newRow("the name is a folder") << "CD_ATM/GR650520/inside" << "CD_ATM/GR650520";
    }
    void failedWriteKeepsWhatWasThere()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, relative);
        TempProgram p;
        p.writeFile(blocker, "earlier");
        const QString path = p.home() + relative;
        const QStringList before = filesBelow(p.home());
        const BankWriteOutcome o = saveBankFile(path, inputs(), {member("1", "가", 1, 1)});
        QCOMPARE(int(o.kind), int(BankWriteOutcome::Kind::Failed));
        // The cause depends on the system, so here the message is checked only up to it.
        QVERIFY2(o.message.startsWith("전자납부 파일을 만들지 못했습니다.\r\n파일경로 : " + path + "\r\n원인 : "),
                 qPrintable(o.message));
        QVERIFY(!o.message.contains("생성되었습니다"));
        QCOMPARE(p.readFile(blocker), QByteArray("earlier"));
        QCOMPARE(filesBelow(p.home()), before);
    }

    // A disk that fills up or refuses writes: the run says so with the cause, never "생성되었습니다", and the
    // earlier month's file stays byte for byte.
    void fullOrReadOnlyDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("leave");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no room") << "full" << qint64(0) << QStringLiteral("디스크 공간이 부족합니다");
        // The 23 members below make 25 records, 8000 bytes, so with 4096 bytes left the write can
        // begin but not finish.
        QTest::newRow("room for part of it") << "full" << qint64(4096) << QStringLiteral("디스크 공간이 부족합니다");
        QTest::newRow("read-only") << "read-only" << qint64(0) << QStringLiteral("쓰기 권한이 없습니다");
    }
    void fullOrReadOnlyDiskKeepsTheEarlierFile()
    {
        QFETCH(QString, how);
        QFETCH(qint64, leave);
        QFETCH(QString, cause);
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("GR650520"));
        std::vector<BankMember> members;
        for (int i = 1; i <= 23; ++i)
            members.push_back(member(QString::number(7300 + i), QStringLiteral("회원%1").arg(i), 30000, 31000));
        // The earlier file holds one member with another amount, so it differs from the new one
        // from the first data record on.
        const QByteArray earlier = bankFileBytes(inputs(), {member("7301", "김철수", 10000, 10000)});
        QVERIFY(disk.writeFile(path, earlier));
        // The disk is filled or locked only after the earlier file is on it, since that file could
        // not be written afterwards.
        if (how == QLatin1String("full"))
            disk.fill(leave);
        else
            disk.makeReadOnly();
        const BankWriteOutcome o = saveBankFile(path, inputs(), members);
        QCOMPARE(int(o.kind), int(BankWriteOutcome::Kind::Failed));
        QCOMPARE(o.message, "전자납부 파일을 만들지 못했습니다.\r\n파일경로 : " + path + "\r\n원인 : " + cause);
        QCOMPARE(disk.readFile(path), earlier);
        // Nothing else may remain on the disk: a partly written temporary file would go on using
        // up the little space there is.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("GR650520")});
    }
};

QTEST_GUILESS_MAIN(TestBankFile)
#include "tst_bank_file.moc"
