// The giro print button's core: the checks in their order with their messages, the refusals of live-only items on
// prepared slips and of payment references that do not fit, who gets a slip (each giro kind's rules in order, the
// address rules, the selection's order, no dues row deleted), and the giro number kept in ravoAdd.
#include "giro/print_run.h"

#include "giro/ocr_line.h"
#include "giro/prepared_run.h"

#include "common/rules.h"
#include "platform/db/database.h"
#include "support/dues_rows.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;

namespace {

// The coordinates stay text, top before left, because the refusal messages quote them as given:
// row("55.5", "12", ...) is reported as 세로 55.5, 가로 12. Swapping the first two arguments would
// still compile and only show up in those messages.
GiroRow row(const QString &top, const QString &left, const QString &content)
{
    GiroRow r;
    r.top = top;
    r.left = left;
    r.content = content;
    r.size = QStringLiteral("10");
    return r;
}

// These values pass every check of checkSlipRun, the same ones as the "all good" row below, so a
// test changes just the fields it is about and any refusal comes from that change. The month
// counts from zero, so 4 is May. Prepared mode is not set here; a test that needs it sets it
// itself.
SlipRunInputs inputs()
{
    SlipRunInputs in;
    in.kind = GiroKind::Ocr;
    in.giroNumber = QStringLiteral("1234567");
    in.lateFeeRate = QStringLiteral("5");
    in.month = 4;
    in.rows = {row("10", "20", "성명 & 존칭"), row("30", "20", "금액")};
    return in;
}

// The month counts from zero here too, so dues(2024, 4, 30000, 0) is an unpaid 30000 for May 2024.
// Where a local variable is also called dues, the call has to be written ::dues.
members::DuesRow dues(int year, int month, qint64 amount, int paid) { return fixture::duesRow(year, month, amount, paid); }

// The expected texts are written out here instead of being taken from the code under test, so a
// changed wording makes the tests fail.
const QString kNoNumber = QStringLiteral("지로용지의 지로번호를 입력 해주세요");
const QString kNoRows = QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다");
const QString kShortNumber = QStringLiteral("지로번호를 정확하게 입력해 주세요");
const QString kBadRate = QStringLiteral("연체료율이 잘못 되었습니다");
const QString kNoMonth = QStringLiteral("출력월을 선택해 주세요");

struct File {
    TempProgram p;
    db::Database &d;
    // The comma operator fixes the order: the member file is started first, and only then is
    // gdbMember dereferenced to bind d. A reference has to be bound in the initializer list, so
    // the start call cannot move into the body.
    File() : d((fixture::startWithMemberFile(p.state), *p.state.gdbMember)) {}
    qint64 add(const fixture::Fields &fields) { return fixture::addMember(d, fields); }
    void dues(qint64 key, int year, int month, qint64 amount, int paid)
    {
        fixture::addDues(d, key, year, month, amount, paid, QString());
    }
    // Turns each dues row into one comma-joined line, sorted by member, year and month, so two
    // snapshots can be compared whole. A deleted row, a changed amount or a changed paid flag
    // makes them differ, while the order in which rows are stored does not matter.
    QStringList duesRows()
    {
        QStringList rows;
        d.forEach("select 회원번호, 년도, 월, 금액, 납입여부 from [금액] order by 1, 2, 3", {}, [&](const QVariantList &r) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            rows << cells.join(u',');
            return true;
        });
        return rows;
    }
    // Reads in rowid order because the position matters: giroNumberKept expects the first row to
    // change and a later one to stay. The callback returns true to go on to the next row.
    QStringList giroNumbers()
    {
        QStringList out;
        d.forEach("select RavoNo from [ravoAdd] order by rowid", {}, [&](const QVariantList &r) {
            out << r[0].toString();
            return true;
        });
        return out;
    }
};

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, so such a pair must be renamed together. The tests share no state: those that
// need a database make their own File, the others work on plain values.
class TestPrintRun : public QObject {
    Q_OBJECT
private slots:
    // Each row breaks one option of good inputs (or two, to show which check comes first).
    void checks_data()
    {
        // The values streamed into each row must follow the order and types of these columns, and
        // QFETCH finds a column by its name. Enums travel as int, which spares declaring them as
        // meta types; checks() casts them back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int ocr = int(GiroKind::Ocr), micr = int(GiroKind::Micr), fixed = int(GiroKind::Fixed);
        const int none = int(BankFocus::None), number = int(BankFocus::GiroNumber), rate = int(BankFocus::LateFee),
                  month = int(BankFocus::Month);
        // A run that passes is written as an empty message and no focus, which is what checks()
        // makes of an absent refusal.
        QTest::newRow("all good") << ocr << "1234567" << false << "5" << 4 << "" << none;
        // Blanks count as no number at all, so three spaces give the missing-number message and
        // not the one for a short number.
        QTest::newRow("OCR, no number") << ocr << "   " << false << "5" << 4 << kNoNumber << number;
        // The rows with two faults pin the order of the checks: missing number, no rows, short
        // number, late fee rate, month. The user sees one message at a time, so moving a check
        // changes which one appears first.
        QTest::newRow("no number before no rows") << ocr << "" << true << "5" << 4 << kNoNumber << number;
        // This refusal has no box to point at, so its focus is None just as for a good run. The
        // message is what tells the two apart.
        QTest::newRow("no rows") << ocr << "1234567" << true << "5" << 4 << kNoRows << none;
        QTest::newRow("no rows before short number") << ocr << "123" << true << "5" << 4 << kNoRows << none;
        // Six characters are refused while the seven of "1234567" pass. The two rows below show
        // that the length, and even an empty number, matters to OCR slips but not to MICR or 정액.
        QTest::newRow("OCR, 6 characters") << ocr << "123456" << false << "5" << 4 << kShortNumber << number;
        QTest::newRow("MICR, empty number") << micr << "" << false << "5" << 4 << "" << none;
        QTest::newRow("정액, short number") << fixed << "12" << false << "5" << 4 << "" << none;
        QTest::newRow("short number before rate") << ocr << "123456" << false << "-1" << 4 << kShortNumber << number;
        // The upper limit is inclusive: 100 passes and 100.5 is refused. At the other end -1 is
        // refused.
        QTest::newRow("rate 100") << micr << "" << false << "100" << 4 << "" << none;
        QTest::newRow("rate 100.5") << micr << "" << false << "100.5" << 4 << kBadRate << rate;
        QTest::newRow("rate -1") << micr << "" << false << "-1" << 4 << kBadRate << rate;
        // 1e400 is beyond the range of a double, which ends near 1.8e308, so this covers a number
        // that overflows while it is read. It must be refused like any other rate over 100, and
        // not pass as the text "abc" does in the next row.
        QTest::newRow("rate too large") << micr << "" << false << "1e400" << 4 << kBadRate << rate;
        QTest::newRow("rate not a number") << micr << "" << false << "abc" << 4 << "" << none;
        QTest::newRow("rate before month") << micr << "" << false << "101" << -1 << kBadRate << rate;
        // -1 stands for no month chosen. Since months count from zero, 11 in the next row is
        // December, the last one allowed.
        QTest::newRow("no month") << micr << "" << false << "5" << -1 << kNoMonth << month;
        QTest::newRow("December") << micr << "" << false << "5" << 11 << "" << none;
    }
    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(bool, noRows);
        QFETCH(QString, rate);
        QFETCH(int, month);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // Starts from the good inputs and overwrites the five options the table varies, so each
        // row describes its run completely.
        SlipRunInputs in = inputs();
        in.kind = GiroKind(kind);
        in.giroNumber = number;
        if (noRows)
            in.rows.clear();
        in.lateFeeRate = rate;
        in.month = month;
        const std::optional<BankRefusal> r = checkSlipRun(in);
        QCOMPARE(r ? r->message : QString(), message);
        QCOMPARE(r ? int(r->focus) : int(BankFocus::None), focus);
    }

    // An item is refused only in prepared mode, and only if its whole name is on the list. The
    // rows after the loop hold the near misses that must pass.
    void preparedItems_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("refused");
        // Each name is tried as it stands and with a leading underscore, since both spellings can
        // appear in a layout and both must be refused.
        for (const char *item : {"인물메모", "기타메모", "집배코드", "집배코드(자택)", "집배코드(회사)", "후원금 납부내역", "가산금",
                                 "미수금액원금", "미수포함금액년", "금액(공급가액)", "금액(세액)", "금액당월(공급가액)",
                                 "금액당월(세액)"}) {
            // The name goes in through "%s" because addRow takes a printf-style format. The
            // literals are UTF-8 bytes, hence fromUtf8 for the content column.
            QTest::addRow("%s", item) << QString::fromUtf8(item) << true << true;
            QTest::addRow("_%s", item) << QStringLiteral("_") + QString::fromUtf8(item) << true << true;
        }
        QTest::newRow("live slips draw it") << "인물메모" << false << false;
        // This name is the refused 미수포함금액년 without its last character, so matching by prefix would
        // wrongly refuse it. In the same way _금액 must pass although 금액(세액) is refused.
        QTest::newRow("computed item") << "미수포함금액" << true << false;
        QTest::newRow("computed twin") << "_금액" << true << false;
        QTest::newRow("member field") << "001 성명" << true << false;
        QTest::newRow("free text") << "감사합니다" << true << false;
    }
    void preparedItems()
    {
        QFETCH(QString, content);
        QFETCH(bool, prepared);
        QFETCH(bool, refused);
        SlipRunInputs in = inputs();
        in.prepared = prepared;
        // The tested row is added after the two ordinary ones of inputs(), so the message has to
        // pick it out: it must name this row's position and content and leave out 성명 & 존칭.
        in.rows << row("55.5", "12", content);
        const std::optional<BankRefusal> r = preparedItemsRefusal(in);
        QCOMPARE(bool(r), refused);
        if (r) {
            QVERIFY2(r->message.contains(QStringLiteral("세로 55.5, 가로 12: ") + content), qPrintable(r->message));
            QVERIFY(!r->message.contains(QStringLiteral("성명 & 존칭")));
        }
    }
    void preparedItemsNamesEveryRow()
    {
        // Two refused items in one layout must both be listed, so the user can correct them in one
        // go instead of meeting them one after another.
        SlipRunInputs in = inputs();
        in.prepared = true;
        in.rows << row("1", "2", "가산금") << row("3", "4", "_인물메모");
        const std::optional<BankRefusal> r = preparedItemsRefusal(in);
        QVERIFY(r);
        QVERIFY(r->message.contains(QStringLiteral("세로 1, 가로 2: 가산금")));
        QVERIFY(r->message.contains(QStringLiteral("세로 3, 가로 4: _인물메모")));
    }

    void references_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("electronicRow");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("paymentNumber");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("fault");   // empty: the slip fits
        const int ocr = int(GiroKind::Ocr), micr = int(GiroKind::Micr);
        // Exactly 20 digits, the longest payment number that fits; appending "1" makes the 21 that
        // do not.
        const QString n20 = QStringLiteral("12345678901234567890");
        // Every value sits on its limit at once: a code of 8 characters, a number of 20 digits and
        // an amount of 10 digits. An off-by-one in any of the three limits would make this row
        // fail.
        QTest::newRow("fits") << ocr << false << true << "12345678" << n20 << qint64(9999999999) << "";
        QTest::newRow("21 digits") << ocr << false << false << "1" << n20 + "1" << qint64(1000) << "20자리";
        // This text is 24 characters long but holds 20 digits, so the limit applies after the
        // blanks are dropped.
        QTest::newRow("blanks do not count") << ocr << false << false << "1" << "1234 5678 9012 3456 7890" << qint64(1)
                                             << "";
        QTest::newRow("11-digit amount") << ocr << false << false << "1" << "1" << qint64(10000000000) << "10자리";
        // The number and the amount are both one digit too long, yet the slip passes, because
        // those two limits apply to the OCR line that a MICR slip lacks.
        QTest::newRow("MICR has no OCR line") << micr << false << false << "1" << n20 + "1" << qint64(10000000000)
                                              << "";
        // The limit on the customer code depends on the mode: 8 characters for a live slip, 10 for
        // a prepared one. The same code of 9 is therefore refused here and accepted in the next
        // row, and 11 is too long for both.
        QTest::newRow("live code of 9") << micr << false << true << "123456789" << "" << qint64(1) << "8자";
        QTest::newRow("prepared code of 9") << micr << true << true << "123456789" << "" << qint64(1) << "";
        QTest::newRow("prepared code of 11") << micr << true << true << "12345678901" << "" << qint64(1) << "10자";
        // The code's length matters only if the layout prints the electronic payment number.
        // Without that row even 11 characters pass.
        QTest::newRow("no electronic row") << micr << false << false << "12345678901" << "" << qint64(1) << "";
    }
    void references()
    {
        QFETCH(int, kind);
        QFETCH(bool, prepared);
        QFETCH(bool, electronicRow);
        QFETCH(QString, code);
        QFETCH(QString, paymentNumber);
        QFETCH(qint64, amount);
        QFETCH(QString, fault);
        SlipRunInputs in = inputs();
        in.kind = GiroKind(kind);
        in.prepared = prepared;
        // This item switches on the check of the code's length. The underscored name is used here
        // and the plain one in referencesFromFile, so both spellings are covered.
        if (electronicRow)
            in.rows << row("5", "5", "_전자납부번호");
        // The first slip fits in every case. It is there to show that a refusal names the members
        // at fault and leaves the others out.
        const QList<SlipReference> slips = {{QStringLiteral("김바름"), QStringLiteral("7"), QStringLiteral("1"), 1},
                                            {QStringLiteral("홍길동"), code, paymentNumber, amount}};
        const std::optional<BankRefusal> r = referenceRefusal(in, slips);
        QCOMPARE(bool(r), !fault.isEmpty());
        if (r) {
            QVERIFY2(r->message.contains(QStringLiteral("홍길동 (고객코드 %1)").arg(code)), qPrintable(r->message));
            QVERIFY2(r->message.contains(fault), qPrintable(r->message));
            QVERIFY(!r->message.contains(QStringLiteral("김바름")));
        }
    }

    void addressRule()
    {
        // With the default rules the requirement hangs on the club's name: it is enough that the
        // name contains one of the rule's words, as the first case does in the middle of a longer
        // name. Case counts, so the lower-case spelling does not match.
        const Rules rules;
        QVERIFY(slipAddressRequired(rules, QStringLiteral("서울Varnek동문회")));
        QVERIFY(slipAddressRequired(rules, QStringLiteral("Ostvik")));
        QVERIFY(!slipAddressRequired(rules, QStringLiteral("varnek")));
        QVERIFY(!slipAddressRequired(rules, QStringLiteral("한빛동문회")));
        // The name still matches the rule's text, but the false in the third place turns the rule
        // off, and then no address is required.
        const Rules off = Rules::fromList({{QStringLiteral("giro.slipAddressRequired"), QStringLiteral("Varnek"), false}});
        QVERIFY(!slipAddressRequired(off, QStringLiteral("Varnek")));
    }

    // One member against the rules of a kind; the member is due for May 2024 unless the row says otherwise.
    void slipRules_data()
    {
        // The last five columns are mostly bools, so a value put in the wrong place compiles
        // without complaint. Their order is arrears, removeWithoutAddress, addressRequired and
        // then the expected slip, after the int rowsCase.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<QString>("paymentKind");
        QTest::addColumn<QString>("deliverTo");
        QTest::addColumn<QString>("home1");
        QTest::addColumn<QString>("dues");
        QTest::addColumn<int>("rowsCase");   // 0 May unpaid, 1 May paid, 2 none, 3 only last December unpaid
        QTest::addColumn<bool>("arrears");
        QTest::addColumn<bool>("removeWithoutAddress");
        QTest::addColumn<bool>("addressRequired");
        QTest::addColumn<bool>("slip");
        const int micr = int(GiroKind::Micr), ocr = int(GiroKind::Ocr), fixed = int(GiroKind::Fixed);
        QTest::newRow("due") << micr << "" << "1" << "1" << "서울" << "" << 0 << false << false << false << true;
        QTest::newRow("excluded") << ocr << "1" << "1" << "1" << "서울" << "" << 0 << false << false << false << false;
        QTest::newRow("paid") << micr << "" << "1" << "1" << "서울" << "" << 1 << false << false << false << false;
        QTest::newRow("no row") << micr << "" << "1" << "1" << "서울" << "" << 2 << false << false << false << false;
        // May is paid and only December 2023 is open, so the arrears flag alone decides: with it
        // the member gets a slip, and in the next row without it he does not.
        QTest::newRow("arrears of last year") << ocr << "" << "1" << "1" << "서울" << "" << 3 << true << false << false
                                              << true;
        QTest::newRow("arrears flag off") << ocr << "" << "1" << "1" << "서울" << "" << 3 << false << false << false
                                          << false;
        QTest::newRow("lifetime, MICR, due") << micr << "" << "2" << "1" << "서울" << "" << 0 << false << false << false
                                             << true;
        // A home address of one blank counts as missing. With the box off that does not matter;
        // with it on, in the next row, the same member is dropped.
        QTest::newRow("no home address, box off") << micr << "" << "1" << "1" << " " << "" << 0 << false << false
                                                  << false << true;
        QTest::newRow("no home address, box on") << micr << "" << "1" << "1" << " " << "" << 0 << false << true
                                                 << false << false;
        // The box looks at the home address only for members whose slips go there. Here deliverTo
        // is empty, so the blank home address does no harm.
        QTest::newRow("other place, box on") << micr << "" << "1" << "" << "" << "" << 0 << false << true << false
                                             << true;
        // The address rule acts on its own: the box is off, and the member is still dropped for
        // the missing address.
        QTest::newRow("rule: no address") << micr << "" << "1" << "1" << "" << "" << 0 << false << false << true
                                          << false;
        // Under the address rule a lifetime member, payment kind "2", also needs something in the
        // dues field, and a blank does not count. With "10000" in the next row the same member
        // gets a slip.
        QTest::newRow("rule: lifetime without dues") << micr << "" << "2" << "1" << "서울" << " " << 0 << false << false
                                                     << true << false;
        QTest::newRow("rule: lifetime with dues") << micr << "" << "2" << "1" << "서울" << "10000" << 0 << false
                                                  << false << true << true;
        QTest::newRow("rule before dues") << micr << "" << "1" << "1" << "" << "" << 2 << false << false << true
                                          << false;
        // A 정액 slip goes out with no dues row and no address, even with both the box and the
        // address rule on. What still bars a member is the exclusion mark or being a lifetime
        // member, as the next two rows show.
        QTest::newRow("정액, not due") << fixed << "" << "1" << "1" << "" << "" << 2 << false << true << true << true;
        QTest::newRow("정액, lifetime") << fixed << "" << "2" << "1" << "서울" << "5" << 0 << false << false << false
                                        << false;
        QTest::newRow("정액, excluded") << fixed << "1" << "1" << "1" << "서울" << "" << 0 << false << false << false
                                        << false;
    }
    void slipRules()
    {
        QFETCH(int, kind);
        QFETCH(QString, excluded);
        QFETCH(QString, paymentKind);
        QFETCH(QString, deliverTo);
        QFETCH(QString, home1);
        QFETCH(QString, dues);
        QFETCH(int, rowsCase);
        QFETCH(bool, arrears);
        QFETCH(bool, removeWithoutAddress);
        QFETCH(bool, addressRequired);
        QFETCH(bool, slip);
        SlipMember m{1, excluded, paymentKind, deliverTo, QStringLiteral("회사"), home1, dues, {}};
        // Case 2 lands in default on purpose and leaves the member without dues rows.
        switch (rowsCase) {
        // The leading :: is needed because QFETCH has just declared a local QString named dues,
        // which hides the helper function.
        case 0: m.rows = {::dues(2024, 4, 30000, 0)}; break;
        case 1: m.rows = {::dues(2024, 4, 30000, 1)}; break;
        // The month 11 of 2023 is last December. May is added as paid so that the unpaid December
        // is the only possible reason for a slip.
        case 3: m.rows = {::dues(2023, 11, 30000, 0), ::dues(2024, 4, 30000, 1)}; break;
        default: break;
        }
        const SlipRules rules{GiroKind(kind), {2024, 4}, arrears, removeWithoutAddress, addressRequired};
        QCOMPARE(getsSlip(m, rules), slip);
    }

    // From a member file: the selection's order, members not in the file left out, zero amounts absent in MICR
    // and OCR runs, and every dues row still there afterwards.
    void slipListFromFile()
    {
        File f;
        const qint64 a = f.add({{"성명", "가"}, {"납입유무", "1"}, {"배달장소", "0"}, {"주소11", "서울"}});
        const qint64 b = f.add({{"성명", "나"}, {"납입유무", "1"}, {"배달장소", "0"}, {"주소11", "부산"}});
        const qint64 c = f.add({{"성명", "다"}, {"납입유무", "1"}, {"배달장소", "0"}, {"주소11", ""}});
        // This member has dues rows, but both amounts are 0. That separates "has an unpaid row"
        // from "owes money".
        const qint64 zero = f.add({{"성명", "라"}, {"납입유무", "1"}});
        const qint64 life = f.add({{"성명", "마"}, {"납입유무", "2"}});
        f.dues(a, 2024, 4, 30000, 0);
        f.dues(b, 2024, 4, 10000, 0);
        f.dues(c, 2024, 4, 10000, 0);
        f.dues(zero, 2023, 11, 0, 0);
        f.dues(zero, 2024, 4, 0, 0);
        const QStringList before = f.duesRows();
        // The order differs from the order of insertion, and 9999 is a key no member has. A list
        // sorted by key, or one that stops at an unknown key, would fail below.
        const QList<qint64> selection = {b, 9999, zero, c, a, life};

        SlipRules rules{GiroKind::Micr, {2024, 4}, false, false, false};
        // Of the six keys, 9999 is not in the file, zero owes nothing and life has no dues row.
        // That leaves b, c and a, in the order they were selected.
        QCOMPARE(slipList(f.d, selection, rules), (QList<qint64>{b, c, a}));
        rules.removeWithoutAddress = true;
        // The box now drops c, whose 주소11 is empty.
        QCOMPARE(slipList(f.d, selection, rules), (QList<qint64>{b, a}));
        rules.arrearsItem = true;
        // Counting arrears adds nobody: the one open row from last year belongs to zero, and its
        // amount is 0.
        QCOMPARE(slipList(f.d, selection, rules), (QList<qint64>{b, a}));
        rules.kind = GiroKind::Fixed;
        // For 정액 neither the dues nor the box counts, so zero and c come back although
        // removeWithoutAddress is still on. The lifetime member stays out, as does the unknown
        // key.
        QCOMPARE(slipList(f.d, selection, rules), (QList<qint64>{b, zero, c, a}));
        QCOMPARE(f.duesRows(), before);
    }

    // From a member file: 참고14 is the code the electronic number carries, the amount is the month's amount due.
    void referencesFromFile()
    {
        File f;
        const qint64 a = f.add({{"성명", "가"}, {"참고14", "123456789"}});
        // The member name is empty on purpose: the reference must then carry the company name, so
        // that a refusal can still say whom it means.
        const qint64 b = f.add({{"성명", ""}, {"회사명", "나상사"}, {"참고14", "12"}});
        f.dues(a, 2024, 4, 30000, 0);
        // 10000000000 has 11 digits, one more than the OCR line takes, and it also overflows 32
        // bits, so the amount has to stay a qint64 all the way.
        f.dues(b, 2024, 4, 10000000000, 0);
        // The references follow the selection, b before a, and the unknown key 9999 is skipped
        // without an error, so an index into the result is not an index into the selection.
        const QList<SlipReference> refs =
            readSlipReferences(f.d, {b, 9999, a}, {QStringLiteral("금액")}, {2024, 4}, AmountRules{});
        QCOMPARE(refs.size(), 2);
        QCOMPARE(refs[0].name, QStringLiteral("나상사"));
        QCOMPARE(refs[0].amount, qint64(10000000000));
        QCOMPARE(refs[1].code, QStringLiteral("123456789"));
        QCOMPARE(refs[1].amount, qint64(30000));
        SlipRunInputs in = inputs();
        // Adding this item brings in the check of the code, while the OCR kind of inputs() brings
        // in the check of the amount. One refusal then reports a different fault for each of the
        // two members.
        in.rows << row("1", "1", "전자납부번호");
        const std::optional<BankRefusal> r = referenceRefusal(in, refs);
        QVERIFY(r);
        QVERIFY(r->message.contains(QStringLiteral("나상사 (고객코드 12): 금액이 10자리를 넘습니다")));
        QVERIFY(r->message.contains(QStringLiteral("가 (고객코드 123456789): 고객코드가 8자를 넘습니다")));
    }

    // The live slips' payment numbers as the OCR line writes them (digits only): members without 참고14 all get
    // the year and month alone, and codes that differ by letters alone come out the same; the same rule as the
    // bank file's, with the question whether to print. MICR slips carry no number a machine reads.
    void slipNumberWarning_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("blank");    // the lines under the heading of members without 고유번호
        QTest::addColumn<QStringList>("shared");   // and under the heading of members sharing a number
        const int ocr = int(GiroKind::Ocr);
        // The codes give the digits 12, 13 and 14, all different, so the letter in A14 causes no
        // question.
        QTest::newRow("distinct") << QStringList{"12", "13", "A14"} << ocr << QStringList{} << QStringList{};
        // A code of one blank is treated like an empty one. The member with 12 has a number of his
        // own and is not listed.
        QTest::newRow("two without 참고14") << QStringList{"", "12", " "} << ocr
                                          << QStringList{"  회원0 (고객코드 없음)", "  회원2 (고객코드 없음)"}
                                          << QStringList{};
        // Dropping the letters leaves 12 for both, so the bank's machine could not tell the two
        // payments apart. The hyphen in 1-2 is dropped in the same way in the next row.
        QTest::newRow("A12 and B12") << QStringList{"A12", "13", "B12"} << ocr << QStringList{}
                                     << QStringList{"  회원0 (고객코드 A12)", "  회원2 (고객코드 B12)"};
        QTest::newRow("12 and 1-2") << QStringList{"12", "1-2"} << ocr << QStringList{}
                                    << QStringList{"  회원0 (고객코드 12)", "  회원1 (고객코드 1-2)"};
        // These codes would give a clash among OCR slips. For MICR no warning may appear.
        QTest::newRow("MICR: no reading machine") << QStringList{"", "A12", "B12"} << int(GiroKind::Micr)
                                                  << QStringList{} << QStringList{};
    }
    void slipNumberWarning()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, kind);
        QFETCH(QStringList, blank);
        QFETCH(QStringList, shared);
        QList<SlipReference> refs;
        // The payment number stays empty because liveNumbers has to work it out from the code. The
        // last value is the member's key, different for each, so the slips count as those of
        // different members.
        for (int i = 0; i < codes.size(); ++i)
            refs << SlipReference{QStringLiteral("회원%1").arg(i), codes[i], QString(), 10000, 100 + i};
        SlipRunInputs in = inputs();
        in.kind = GiroKind(kind);
        // Here the month counts from zero, so 2 is March, while liveCodeNumber below takes the
        // calendar month and gets 3. Passing the same number to both would put the wrong month
        // into the number.
        const std::vector<NumberedSlip> numbers = liveNumbers(refs, {2026, 2});
        QCOMPARE(numbers.size(), size_t(codes.size()));
        QCOMPARE(numbers[0].numbers, QStringList{liveCodeNumber(codes[0], 2026, 3)});
        // The namespace is needed because this slot has the same name as the function and would be
        // found first.
        const std::optional<QString> w = giro::slipNumberWarning(in, numbers);
        if (blank.isEmpty() && shared.isEmpty()) {
            QVERIFY2(!w, qPrintable(w.value_or(QString())));
            return;
        }
        QVERIFY(w);
        // The expected text is put together line by line: the opening, a heading with the count
        // and the names for each group that is not empty, then an empty line and the question.
        // Comparing the split lines makes a failure show which line is off.
        QStringList expected{QStringLiteral("다음 회원의 자료는 납부번호로 서로 구별되지 않아 은행이 누구의 납부인지 "
                                            "가려낼 수 없습니다.")};
        if (!blank.isEmpty())
            expected << QStringLiteral("고유번호(참고14)가 없는 회원 %1명 (납부번호가 년월만으로 같아집니다):")
                            .arg(blank.size())
                     << blank;
        if (!shared.isEmpty())
            expected << QStringLiteral("고유번호가 같은 회원 %1명:").arg(shared.size()) << shared;
        expected << QString() << QStringLiteral("그래도 지로용지를 인쇄하시겠습니까?");
        QCOMPARE(w->split(QStringLiteral("\r\n")), expected);
    }

    // A member's own months never clash with each other; one month of two members does, by the digits alone.
    void preparedNumbersByMember()
    {
        PreparedOutcome out;
        // Member 1 has two months, the others one each. Stripped of letters, the numbers are
        // 12202603 and 12202604 for member 1, 12202604 for member 2 and 13202603 for member 3, so
        // the only clash between members is the April one.
        for (const auto &[codeman, number] : {std::pair<qint64, const char *>{1, "A12202603"}, {1, "A12202604"},
                                              {2, "B12202604"}, {3, "C13202603"}})
            out.slips.slips << print::PreparedSlip{codeman, 2026, 2, {}, QString::fromLatin1(number), 10000, 0};
        // The last value of each reference is the member's key, and it has to match the key of
        // that member's slips above, which is where the name and code in the warning come from.
        out.references = {SlipReference{QStringLiteral("가"), QStringLiteral("A12"), {}, 0, 1},
                          SlipReference{QStringLiteral("나"), QStringLiteral("B12"), {}, 0, 2},
                          SlipReference{QStringLiteral("다"), QStringLiteral("C13"), {}, 0, 3}};
        const std::vector<NumberedSlip> numbers = preparedNumbers(out);
        // Four slips become three entries, one for each member, with that member's months kept
        // together in slip order. The grouping is what keeps one member's own slips from being
        // compared with each other.
        QCOMPARE(numbers.size(), size_t(3));
        QCOMPARE(numbers[0].numbers, (QStringList{"A12202603", "A12202604"}));
        const std::optional<QString> w = giro::slipNumberWarning(inputs(), numbers);
        QVERIFY(w);
        // The expected text runs on to the empty line after 나, which proves that 다 is not in the
        // list.
        QVERIFY2(w->contains(QStringLiteral("고유번호가 같은 회원 2명:\r\n  가 (고객코드 A12)\r\n  나 (고객코드 B12)\r\n\r\n")),
                 qPrintable(*w));
        // Index 2 is the only slip of member 2, and the reference removed next is the same
        // member's. Both go together so that the two lists keep describing the same members.
        out.slips.slips.removeAt(2);   // 나's April gone: 가's two months stand alone
        out.references.removeAt(1);
        QVERIFY(!giro::slipNumberWarning(inputs(), preparedNumbers(out)));
    }

    void giroNumberKept()
    {
        File f;
        // A new member file already has the table but no row in it, so the first call below has to
        // insert and the later ones have to update.
        QCOMPARE(f.giroNumbers(), QStringList());
        // The number is stored without the blanks around it.
        recordGiroNumber(f.d, QStringLiteral(" 7654321 "));
        QCOMPARE(f.giroNumbers(), QStringList{QStringLiteral("7654321")});
        recordGiroNumber(f.d, QStringLiteral("1234567"));
        QCOMPARE(f.giroNumbers(), QStringList{QStringLiteral("1234567")});
        // A blank number must not wipe the one already kept, so the call leaves the row alone.
        recordGiroNumber(f.d, QStringLiteral("   "));
        QCOMPARE(f.giroNumbers(), QStringList{QStringLiteral("1234567")});
        // Only the first row is the file's account.
        f.d.insertRow("ravoAdd", {QStringLiteral("other")});
        // With two rows in the table, the update must be limited to the first; an update without a
        // condition would overwrite "other" too.
        recordGiroNumber(f.d, QStringLiteral("1111111"));
        QCOMPARE(f.giroNumbers(), (QStringList{QStringLiteral("1111111"), QStringLiteral("other")}));
    }
    void giroNumberTableMade()
    {
        File f;
        // Covers a member file that lacks the table: recordGiroNumber has to create it and then
        // store the number in the same call.
        f.d.dropTable(f.d.findTable("ravoAdd"));
        QVERIFY(!f.d.hasTable("ravoAdd"));
        recordGiroNumber(f.d, QStringLiteral("1234567"));
        QCOMPARE(f.giroNumbers(), QStringList{QStringLiteral("1234567")});
    }
};

// The guiless main starts a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPrintRun)
#include "tst_print_run.moc"
