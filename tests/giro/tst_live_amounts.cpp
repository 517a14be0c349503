/*
 * Checks what a member's fields and monthly dues put on a giro slip, by drawing one row at a time
 * and comparing every text with its position. Each _data slot lists inputs and expected output;
 * the slot of the same name loads one of them into a new Fixture and calls draw, which runs the
 * handler and returns "text@x,y" strings. The expected strings come from one() for a single text
 * and cells() for a character a cell. Dues rows count months from 0 and the run's output month
 * from 1, so May is 4 in a row and 5 in the run.
 */
#include "giro/live_amounts.h"
#include "platform/app_error.h"
#include "platform/vb.h"

#include <QtTest>

using namespace giro;

namespace {

// The row's place in mm. Fixture::draw passes it as text in the GiroRow and as numbers to the pen,
// so both sources agree.
constexpr double kX = 30;
constexpr double kY = 40;

using Drawn = QStringList;   // "text@x,y" for every text, in drawing order

// The numbers take QString::arg's default format of six significant digits, so tiny floating-point
// differences in x don't fail a comparison. The arg calls are chained: a text holding a marker
// such as %2 would be filled in by the next call, so expected texts must not contain one.
QString at(const QString &text, double x, double y = kY)
{
    return QStringLiteral("%1@%2,%3").arg(text).arg(x).arg(y);
}

// One text at the row's place.
Drawn one(const QString &text) { return {at(text, kX)}; }

// Each character in a cell of its own, `pitch` mm apart from the row's place.
Drawn cells(const QString &text, double pitch)
{
    // An empty text gives an empty list, the same as a row that draws nothing.
    Drawn out;
    // Blanks take a cell like any other character. "12" at pitch 3 gives "1@30,40" and "2@33,40";
    // pitch 0 puts every character at x 30.
    for (qsizetype j = 0; j < text.size(); ++j)
        out << at(text.at(j), kX + double(j) * pitch);
    return out;
}

// An amount of std::nullopt is a Null in an existing row, which the items treat differently from 0
// and from a missing row. paid is 0 for unpaid and 1 for paid, and may be Null as well.
members::DuesRow dues(int year, int month, std::optional<qint64> amount, std::optional<int> paid = 0)
{
    members::DuesRow r;
    // The same number as the fixture's codeman, so the rows belong to the member being drawn.
    r.member = 7;
    r.year = year;
    r.month = month;
    r.amount = amount;
    r.paid = paid;
    return r;
}

// A member and a run built from values; a row drawn through a handler and read back.
struct Fixture {
    // Open to the tests, which overwrite single values before they draw; whatever they leave alone
    // keeps the defaults below.
    LiveMember member;
    LiveRun run;

    Fixture()
    {
        member.codeman = 7;
        // Positions 0 to 52 exist. The tests write as far as 45 and count on 60 lying outside the
        // record, so the size has to stay between the two.
        member.fields.resize(53);
        run.workYear = 2024;
        // May, counted from 1. The matching dues row is dues(2024, 4, ...).
        run.outputMonth = 5;
        run.monthText = QStringLiteral("5 월분");
        run.itemCount = 120;
        // Kept as text, like the setting it stands for. At the default size 10 it puts the cells
        // of a spaced amount 3 mm apart.
        run.options.amountGap = QStringLiteral("3");
        run.options.comma = true;
        run.fontName = QStringLiteral("굴림체");
    }

    // Slip state, output and pen are new on each call, so several draws in one test can't affect
    // each other through them. Size 10 is the lowest size tested here that takes the amount gap
    // instead of 2 mm cells.
    Drawn draw(const ItemHandler &handler, const QString &content, const QString &size = QStringLiteral("10")) const
    {
        // y stands before x in this list of initial values, the reverse of the pen's arguments
        // below.
        const GiroRow row{0, QString::number(kY), QString::number(kX), content, size};
        DrawnSlip out;
        // Val reads the leading number of a text and gives 0 where there is none, so a size such
        // as "큰" still builds a pen.
        RowPen pen(out, kX, kY, 10, run.fontName, vb::Val(size));
        SlipState slip;
        ItemCall call{row, member, run, slip, pen};
        handler(call);
        Drawn drawn;
        // The order of the texts is kept and therefore tested. Font and size are not copied, so
        // these tests say nothing about them.
        for (const SlipText &t : out.texts)
            drawn << at(t.text, t.x, t.y);
        return drawn;
    }
};

} // namespace

// Test columns travel as QVariant, which needs a metatype; with the row type declared, a QList of
// rows can be a column too.
Q_DECLARE_METATYPE(members::DuesRow)

class TestLiveAmounts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: it calls the _data slot first, then runs the other slot once
    // for each row added there. Renaming one of a pair without the other breaks the link.
    void memberField_data();
    void memberField();
    void period_data();
    void period();
    void fieldAmount_data();
    void fieldAmount();
    void amount_data();
    void amount();
    void supplyAndTax_data();
    void supplyAndTax();
    // Has no _data partner and so runs once, with its values in the body.
    void tooLargeToSplitFails();
    void missingRow_data();
    void missingRow();
};

// Fields by position: numbers right-aligned, addresses after the delivery place with a final "_", the rest as
// stored.
void TestLiveAmounts::memberField_data()
{
    QTest::addColumn<QString>("content");
    // QVariantMap takes only string keys, hence positions as text; memberField turns them back
    // into indexes.
    QTest::addColumn<QVariantMap>("fields");      // position as text -> value
    QTest::addColumn<QString>("place");           // 배달장소
    QTest::addColumn<QString>("printCompany");    // 인쇄추가
    QTest::addColumn<int>("numeric");             // a position marked numeric, -1 none
    QTest::addColumn<Drawn>("drawn");

    // Positions 3 to 5 hold the company's address lines and zip, 6 to 8 the same parts for the
    // home, so partners lie three apart. Position 9 is the company's name.
    const QVariantMap addresses{{"3", "서울 중구"}, {"4", "세종대로 1"}, {"5", "04524"},
                                {"6", "부산 해운대구"}, {"7", "우동 2"}, {"8", "48094"}, {"9", "동문상사"}};
    // Loses only the company's first line. The home address stays complete, so a blank result
    // shows that it does not step in for the missing company address.
    QVariantMap homeOnly = addresses;
    homeOnly.remove("3");

    QTest::newRow("the name as stored") << "001 성명" << QVariantMap{{"1", "김동문"}} << "" << "" << -1
                                        << one("김동문");
    // The comma goes, leaving five digits behind five blanks. The result is one text at the row's
    // place, not a character a cell.
    QTest::newRow("a numeric field right-aligned, its digits only")
        << "013 분담금" << QVariantMap{{"13", "12,000"}} << "" << "" << 13 << one("     12000");
    QTest::newRow("numeric with a final _ as well") << "013 분담금_" << QVariantMap{{"13", "12,000"}} << "" << ""
                                                    << 13 << one("     12000");
    // Leading zeros, trailing zeros and the unit all go: "0012.500원" becomes "12.5", padded to
    // ten.
    QTest::newRow("numeric: decimals without their trailing zeros")
        << "020 금액" << QVariantMap{{"20", "0012.500원"}} << "" << "" << 20 << one("      12.5");
    // The sign stands after the digits in the field but before them on the slip, where it uses one
    // of the ten places.
    QTest::newRow("numeric: a minus anywhere makes it negative")
        << "020 금액" << QVariantMap{{"20", "3,000-"}} << "" << "" << 20 << one("     -3000");
    QTest::newRow("numeric: a second point ends the number")
        << "020 금액" << QVariantMap{{"20", "1.2.3"}} << "" << "" << 20 << one("       1.2");
    QTest::newRow("numeric: an empty field is 0") << "020 금액" << QVariantMap{} << "" << "" << 20
                                                  << one("         0");
    // Twenty digits are past the 15 to 17 a double can hold, so a detour through one would change
    // the last digits. The text is also wider than ten and must not be cut.
    QTest::newRow("numeric: more digits than a double holds stay exact")
        << "030 계좌" << QVariantMap{{"30", "12345678901234567890"}} << "" << "" << 30
        << one("12345678901234567890");
    QTest::newRow("numeric marks only the screen's fields: position 40 draws as stored")
        << "040 참고" << QVariantMap{{"40", "12,000"}} << "" << "" << -1 << one("12,000");

    // Place "1" means the home, yet the company line is drawn: without the final "_" the delivery
    // place has no say.
    QTest::newRow("an address without _ as stored, whatever the place")
        << "003 주소(회사)" << addresses << "1" << "" << -1 << one("서울 중구");
    // Position 3 is asked for and position 6 is drawn, three further on.
    QTest::newRow("_ address: home place takes the home line") << "003 주소(회사)_" << addresses << "1" << "" << -1
                                                               << one("부산 해운대구");
    QTest::newRow("_ address: home zip for a company zip row") << "005 우편_" << addresses << "1" << "" << -1
                                                               << one("48094");
    // The same exchange in the other direction: position 7 is asked for, place "0" is the company,
    // so position 4 is drawn.
    QTest::newRow("_ address: company place takes the company line of a home row")
        << "007 주소(자택)_" << addresses << "0" << "" << -1 << one("세종대로 1");
    // An empty place behaves like "0", taking position 8 back to 5.
    QTest::newRow("_ address: an empty place is the company") << "008 우편_" << addresses << "" << "" << -1
                                                              << one("04524");
    QTest::newRow("_ address: company place without a company address draws nothing")
        << "003 주소(회사)_" << homeOnly << "0" << "" << -1 << Drawn{};
    QTest::newRow("_ address: empty place without a company address draws nothing, home or not")
        << "006 주소(자택)_" << homeOnly << "" << "" << -1 << Drawn{};
    // The company line is filled here, but it does not replace the missing home line.
    QTest::newRow("_ address: home place without a home address draws nothing")
        << "003 주소(회사)_" << QVariantMap{{"3", "서울 중구"}} << "1" << "" << -1 << Drawn{};

    // For position 9 two values decide: 인쇄추가 has to read as 1, and the delivery place must not be
    // the home.
    QTest::newRow("_ company: not marked to print") << "009 회사/부서_" << addresses << "0" << "0" << -1 << Drawn{};
    QTest::newRow("_ company: marked to print") << "009 회사/부서_" << addresses << "0" << "1" << -1
                                                << one("동문상사");
    // " 1.0" differs from "1" as text but has the same value, so comparing strings would lose this
    // company name.
    QTest::newRow("_ company: marked, read as a number") << "009 회사/부서_" << addresses << "" << " 1.0" << -1
                                                         << one("동문상사");
    QTest::newRow("_ company: mail to the home has none") << "009 회사/부서_" << addresses << "1" << "1" << -1
                                                          << Drawn{};
    QTest::newRow("company without _ always") << "009 회사/부서" << addresses << "1" << "0" << -1
                                              << one("동문상사");

    // Below 13 the "_" matters only for the address and company positions; from 13 on it asks for
    // a spaced amount, which fieldAmount covers.
    QTest::newRow("a final _ changes nothing up to 12") << "011 전화_" << QVariantMap{{"11", "02-123-4567"}} << ""
                                                        << "" << -1 << one("02-123-4567");
    // Position 20 is not marked numeric here, so the comma and the unit stay and nothing is
    // padded.
    QTest::newRow("from 13 on without _ as stored") << "020 메모" << QVariantMap{{"20", "15,000원"}} << "" << ""
                                                    << -1 << one("15,000원");
    QTest::newRow("an empty field draws nothing") << "001 성명" << QVariantMap{} << "" << "" << -1 << Drawn{};
    // Position 60 lies beyond the fixture's 53 fields and has to give nothing rather than read
    // outside the list.
    QTest::newRow("a field past the record draws nothing") << "060 x" << QVariantMap{} << "" << "" << -1 << Drawn{};
}

void TestLiveAmounts::memberField()
{
    QFETCH(QString, content);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, place);
    QFETCH(QString, printCompany);
    QFETCH(int, numeric);
    QFETCH(Drawn, drawn);
    // A new fixture for each data row, so fields and numeric marks of one case never reach the
    // next.
    Fixture f;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        f.member.fields[it.key().toInt()] = it.value();
    // Both names are inserted even when their value is empty, so the empty cases test an empty
    // value and not an absent name.
    f.member.named.insert(QStringLiteral("배달장소"), place);
    f.member.named.insert(QStringLiteral("인쇄추가"), printCompany);
    // -1 leaves the marks as the run has them and must not be used as an index.
    if (numeric >= 0)
        f.run.numeric[numeric] = true;
    QCOMPARE(f.draw(drawMemberField, content), drawn);
}

// A field captioned 대금구분 shows the months one bill covers, from field 19.
void TestLiveAmounts::period_data()
{
    QTest::addColumn<QString>("monthText");
    QTest::addColumn<QString>("count");   // field 19
    QTest::addColumn<QString>("text");

    // Falling back to the month box keeps its text unchanged, blank included; a computed period is
    // written without the blank, as "11월분".
    QTest::newRow("no count: the month box") << "11 월분" << "" << "11 월분";
    QTest::newRow("no digits: the month box") << "11 월분" << "매월" << "11 월분";
    QTest::newRow("in advance, one month") << "11 월분" << "선불1" << "11월분";
    // In advance the output month comes first: 11, 12, 1. The month after 12 wraps to 1.
    QTest::newRow("in advance, three months run into January") << "11 월분" << "선불 3개월" << "11~1월분";
    // Without 선불 the months end with the output month: 11 - 3 + 1 = 9, so 9 to 11.
    QTest::newRow("afterwards, three months") << "11 월분" << "3" << "9~11월분";
    // 11 - 12 + 1 = 0, which wraps to 12, so the period starts in the December before.
    QTest::newRow("afterwards, twelve months") << "11 월분" << "12" << "12~11월분";
    // 2 - 3 + 1 = 0 gives 12 again; 후불 leads to the same result as a bare number.
    QTest::newRow("afterwards, back into the year before") << "2 월분" << "후불 3" << "12~2월분";
    // When the first and last month are the same there is no "~".
    QTest::newRow("afterwards, one month") << "2 월분" << "1" << "2월분";
}

void TestLiveAmounts::period()
{
    QFETCH(QString, monthText);
    QFETCH(QString, count);
    QFETCH(QString, text);
    Fixture f;
    f.run.monthText = monthText;
    // The caption in the run selects the period. The count always comes from field 19, whichever
    // position carries the caption here.
    f.run.captions[20] = QStringLiteral("대금구분");
    f.member.fields[19] = count;
    // An amount in the captioned field itself, so a draw that missed the caption would show 15000
    // and fail.
    f.member.fields[20] = QStringLiteral("15000");
    QCOMPARE(f.draw(drawMemberField, QStringLiteral("020 대금구분")), one(text));
    // The period wins over the final "_" of an amount.
    QCOMPARE(f.draw(drawMemberField, QStringLiteral("020 대금구분_")), one(text));
}

// From 13 on a final "_" draws the field's leading number as a spaced amount.
void TestLiveAmounts::fieldAmount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("gap");
    QTest::addColumn<int>("position");
    QTest::addColumn<Drawn>("drawn");

    // The gap of 4.5 is set but must be ignored below size 10.
    QTest::newRow("size 9: 2 mm cells") << "15000" << true << "9" << "4.5" << 20 << cells("    15,000", 2);
    QTest::newRow("size 12: the amount gap") << "15000" << true << "12" << "4.5" << 20 << cells("    15,000", 4.5);
    QTest::newRow("size 10 takes the gap") << "15000" << false << "10" << "3" << 20 << cells("     15000", 3);
    // Reading stops at the comma, so "12,000" gives 12. A field marked numeric reads the same text
    // as 12000.
    QTest::newRow("a separator ends the number") << "12,000" << true << "10" << "3" << 20 << cells("        12", 3);
    QTest::newRow("no number is 0") << "없음" << true << "10" << "3" << 20 << cells("         0", 3);
    // An empty gap counts as 0, so ten texts are still drawn, one on top of the other.
    QTest::newRow("no gap: every cell at x") << "15000" << true << "12" << "" << 20 << cells("    15,000", 0);
    // Thirteen characters take thirteen cells, the last at 30 + 12 * 3 = 66. Ten is a minimum
    // width, not a limit.
    QTest::newRow("a wide amount keeps every cell") << "3456789012" << true << "10" << "3" << 20
                                                    << cells("3,456,789,012", 3);
    QTest::newRow("past the screen's fields as well") << "15000" << true << "10" << "3" << 45
                                                      << cells("    15,000", 3);
}

void TestLiveAmounts::fieldAmount()
{
    QFETCH(QString, field);
    QFETCH(bool, comma);
    QFETCH(QString, size);
    QFETCH(QString, gap);
    QFETCH(int, position);
    QFETCH(Drawn, drawn);
    Fixture f;
    f.run.options.comma = comma;
    f.run.options.amountGap = gap;
    f.member.fields[position] = field;
    // No position is marked numeric, so the result comes from the final "_" alone.
    f.run.numeric.fill(false);
    // The position is padded to three digits with zeros, so 20 gives "020 금액_", the form the
    // slip's contents have.
    QCOMPARE(f.draw(drawMemberField, QStringLiteral("%1 금액_").arg(position, 3, 10, QLatin1Char('0')), size),
             drawn);
}

// 금액 and 영수금액 with their twins: the month's amount (the month before, paid, for 영수금액), right-aligned in
// ten, spaced or as one string.
void TestLiveAmounts::amount_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("outputMonth");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QList<members::DuesRow>>("rows");
    QTest::addColumn<Drawn>("drawn");

    // Month 4 is May, the fixture's output month.
    const QList<members::DuesRow> may{dues(2024, 4, 3456789)};
    QTest::newRow("금액 without commas") << "금액" << 5 << false << "10" << may << cells("   3456789", 3);
    QTest::newRow("금액 with commas") << "금액" << 5 << true << "10" << may << cells(" 3,456,789", 3);
    // The comma option is off and the twin still writes commas; only the plain item follows the
    // option.
    QTest::newRow("_금액 always with commas, one string") << "_금액" << 5 << false << "10" << may
                                                         << one(" 3,456,789");
    QTest::newRow("금액 size 9: 2 mm cells") << "금액" << 5 << true << "9" << may << cells(" 3,456,789", 2);
    // An unreadable size counts as below 10 and so takes the narrow cells.
    QTest::newRow("금액 size not a number: 2 mm cells") << "금액" << 5 << true << "큰" << may
                                                      << cells(" 3,456,789", 2);
    // The amount is beyond a 32-bit integer and, with commas, beyond ten characters; neither may
    // shorten it.
    QTest::newRow("금액 wider than ten cells") << "금액" << 5 << true << "10"
                                            << QList<members::DuesRow>{dues(2024, 4, 3456789012)}
                                            << cells("3,456,789,012", 3);
    // Four blanks come first, so the sign is the fifth cell, at 30 + 4 * 3 = 42.
    QTest::newRow("금액 negative: the sign in cell 5") << "금액" << 5 << true << "10"
                                                    << QList<members::DuesRow>{dues(2024, 4, -5000)}
                                                    << cells("    -5,000", 3);
    QTest::newRow("금액 of a paid month") << "금액" << 5 << true << "10"
                                       << QList<members::DuesRow>{dues(2024, 4, 20000, 1)} << cells("    20,000", 3);
    QTest::newRow("금액 of 0") << "금액" << 5 << true << "10" << QList<members::DuesRow>{dues(2024, 4, 0)}
                            << cells("         0", 3);
    // One row has the right year and the wrong month, the other the right month and the wrong
    // year; both parts must match.
    QTest::newRow("금액 reads the output month only") << "금액" << 5 << true << "10"
                                                  << QList<members::DuesRow>{dues(2024, 3, 1000), dues(2023, 4, 2000)}
                                                  << cells("         0", 3);

    QTest::newRow("no row: 0 spaced") << "금액" << 5 << true << "10" << QList<members::DuesRow>{}
                                      << cells("         0", 3);
    // With no row the twin gives up its single string and spaces the 0 like the plain item.
    QTest::newRow("no row: 0 spaced for the twin too") << "_금액" << 5 << true << "10" << QList<members::DuesRow>{}
                                                       << cells("         0", 3);
    QTest::newRow("no row: 0 spaced for _영수금액") << "_영수금액" << 5 << true << "10" << QList<members::DuesRow>{}
                                                  << cells("         0", 3);
    QTest::newRow("no row: 0 spaced for _금액(세액)") << "_금액(세액)" << 5 << true << "10"
                                                  << QList<members::DuesRow>{dues(2024, 3, 10000)}
                                                  << cells("         0", 3);
    // The row exists but holds no amount, so blanks are drawn; a missing row draws a 0.
    QTest::newRow("a Null amount: ten blanks") << "금액" << 5 << true << "10"
                                               << QList<members::DuesRow>{dues(2024, 4, std::nullopt)}
                                               << cells("          ", 3);
    QTest::newRow("a Null amount, twin: ten blanks at once") << "_금액" << 5 << true << "10"
                                                             << QList<members::DuesRow>{dues(2024, 4, std::nullopt)}
                                                             << one("          ");

    QTest::newRow("영수금액: the month before, paid") << "영수금액" << 5 << false << "10"
                                                  << QList<members::DuesRow>{dues(2024, 3, 20000, 1), dues(2024, 4, 9)}
                                                  << cells("     20000", 3);
    // The unpaid row is found but its amount may not appear as received, so the figure is 0.
    QTest::newRow("영수금액: unpaid is 0") << "영수금액" << 5 << true << "10"
                                        << QList<members::DuesRow>{dues(2024, 3, 20000, 0)} << cells("         0", 3);
    QTest::newRow("영수금액: no 납입여부 is 0") << "영수금액" << 5 << true << "10"
                                           << QList<members::DuesRow>{dues(2024, 3, 20000, std::nullopt)}
                                           << cells("         0", 3);
    // The month before January 2024 is 11 in 2023. The second row is December of the work year,
    // and its 7 would show if the year were not stepped back.
    QTest::newRow("영수금액 in January: December of the year before")
        << "영수금액" << 1 << true << "10" << QList<members::DuesRow>{dues(2023, 11, 20000, 1), dues(2024, 11, 7, 1)}
        << cells("    20,000", 3);
    QTest::newRow("영수금액 in January: December unpaid") << "영수금액" << 1 << true << "10"
                                                      << QList<members::DuesRow>{dues(2023, 11, 20000, 0)}
                                                      << cells("         0", 3);
    QTest::newRow("_영수금액: commas, one string") << "_영수금액" << 5 << false << "10"
                                               << QList<members::DuesRow>{dues(2024, 3, 20000, 1)} << one("    20,000");
    // A row that exists but is unpaid keeps the twin's single string; only a missing row spaces
    // the 0.
    QTest::newRow("_영수금액 unpaid: 0 at once") << "_영수금액" << 5 << false << "10"
                                             << QList<members::DuesRow>{dues(2024, 3, 20000, 0)} << one("         0");
}

void TestLiveAmounts::amount()
{
    QFETCH(QString, content);
    QFETCH(int, outputMonth);
    QFETCH(bool, comma);
    QFETCH(QString, size);
    QFETCH(QList<members::DuesRow>, rows);
    QFETCH(Drawn, drawn);
    Fixture f;
    f.run.outputMonth = outputMonth;
    f.run.options.comma = comma;
    f.member.rows = rows;
    QCOMPARE(f.draw(drawAmount, content, size), drawn);
}

// The supply value and the tax of the amount due (with the arrears and their late fee) or of the month alone:
// whole won, adding up to the amount, always with commas.
void TestLiveAmounts::supplyAndTax_data()
{
    QTest::addColumn<QList<members::DuesRow>>("rows");
    QTest::addColumn<QString>("lateFee");
    QTest::addColumn<bool>("flatArrears");
    QTest::addColumn<QString>("supply");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("monthSupply");
    QTest::addColumn<QString>("monthTax");

    QTest::newRow("11000") << QList<members::DuesRow>{dues(2024, 4, 11000)} << "0" << false << "10,000" << "1,000"
                           << "10,000" << "1,000";
    // 10,000 / 11 = 909.09, rounded to 909. The supply is 10,000 - 909 = 9,091, so the two add up
    // to the amount.
    QTest::newRow("10000: the tax rounds, the supply takes the rest")
        << QList<members::DuesRow>{dues(2024, 4, 10000)} << "0" << false << "9,091" << "909" << "9,091" << "909";
    // 2 * 10,500 + 10,000 = 31,000, and a eleventh of that is 2,818.18. The month items see only
    // the last 10,000.
    QTest::newRow("two unpaid months at 5 per cent: 31000")
        << QList<members::DuesRow>{dues(2024, 2, 10000), dues(2024, 3, 10000), dues(2024, 4, 10000)} << "5" << false
        << "28,182" << "2,818" << "9,091" << "909";
    QTest::newRow("an account with flat arrears still pays the late fee")
        << QList<members::DuesRow>{dues(2024, 2, 10000), dues(2024, 3, 10000), dues(2024, 4, 10000)} << "5" << true
        << "28,182" << "2,818" << "9,091" << "909";
    // Only December 2023 and May 2024 count, 22,000 together. June, the next January and the paid
    // February must stay out.
    QTest::newRow("an earlier year counts, later months and paid ones do not")
        << QList<members::DuesRow>{dues(2023, 11, 11000), dues(2024, 5, 50000), dues(2025, 0, 70000),
                                  dues(2024, 1, 30000, 1), dues(2024, 4, 11000)}
        << "0" << false << "20,000" << "2,000" << "10,000" << "1,000";
    // Months run from 0 to 11, so 12 and 13 are dropped instead of being carried into the next
    // year.
    QTest::newRow("월 12 and above are no months")
        << QList<members::DuesRow>{dues(2023, 12, 50000), dues(2024, 13, 50000), dues(2024, 4, 11000)} << "0" << false
        << "10,000" << "1,000" << "10,000" << "1,000";
    QTest::newRow("a paid output month counts")
        << QList<members::DuesRow>{dues(2024, 3, 11000), dues(2024, 4, 11000, 1)} << "0" << false << "20,000"
        << "2,000" << "10,000" << "1,000";
    QTest::newRow("a Null output month adds nothing")
        << QList<members::DuesRow>{dues(2024, 3, 11000), dues(2024, 4, std::nullopt)} << "0" << false << "10,000"
        << "1,000" << "0" << "0";
    // The total 20,000,001 is odd and above 2^24, so a float can't hold it. An eleventh is
    // 1,818,181.9, rounded up to 1,818,182.
    QTest::newRow("past single precision, to the won")
        << QList<members::DuesRow>{dues(2024, 0, 10000000), dues(2024, 4, 10000001)} << "0" << false
        << "18,181,819" << "1,818,182" << "9,090,910" << "909,091";
    // 11,115 * 1.03 = 11,448.45, with the month 21,448.45. The tax rounds to 1,950 and the supply
    // is 21,448 - 1,950 = 19,498.
    QTest::newRow("a fractional late fee rounds once")
        << QList<members::DuesRow>{dues(2024, 3, 11115), dues(2024, 4, 10000)} << "3" << false << "19,498"
        << "1,950" << "9,091" << "909";
}

void TestLiveAmounts::supplyAndTax()
{
    QFETCH(QList<members::DuesRow>, rows);
    QFETCH(QString, lateFee);
    QFETCH(bool, flatArrears);
    QFETCH(QString, supply);
    QFETCH(QString, tax);
    QFETCH(QString, monthSupply);
    QFETCH(QString, monthTax);
    Fixture f;
    f.member.rows = rows;
    // The rate passes through readPercent as text, so its reading is part of what is tested.
    f.run.amounts.lateFee = readPercent(lateFee);
    f.run.amounts.flatArrears = flatArrears;
    f.run.options.comma = false;   // the supply and tax items keep their commas
    // One data row covers eight items: four here, each with its "_" twin in the loop.
    const struct { const char *item; QString text; } items[] = {
        {"금액(공급가액)", supply}, {"금액(세액)", tax}, {"금액당월(공급가액)", monthSupply}, {"금액당월(세액)", monthTax}};
    for (const auto &i : items) {
        const QString item = QString::fromUtf8(i.item);
        // Plain items are spaced at the default gap of 3, twins are one string; both are padded to
        // ten.
        QCOMPARE(f.draw(drawAmount, item), cells(i.text.rightJustified(10), 3));
        QCOMPARE(f.draw(drawAmount, u'_' + item), one(i.text.rightJustified(10)));
    }
}

// An amount due too large to compute is a failure of the row, never a wrong figure.
void TestLiveAmounts::tooLargeToSplitFails()
{
    Fixture f;
    // The largest qint64 leaves no room for a 5 per cent fee on top.
    f.member.rows = {dues(2024, 3, std::numeric_limits<qint64>::max()), dues(2024, 4, 10)};
    f.run.amounts.lateFee = readPercent(QStringLiteral("5"));
    QVERIFY_THROWS_EXCEPTION(AppError, f.draw(drawAmount, QStringLiteral("금액(공급가액)")));
    // The month's own tax doesn't touch the arrears and still works on the same rows: 10 / 11 =
    // 0.91, rounded to 1.
    QCOMPARE(f.draw(drawAmount, QStringLiteral("금액당월(세액)")), cells("         1", 3));
}

// Without the output month's row (the month before for 영수금액) every item of the family, twins included, spaces
// a 0 in the tenth cell; the family's handler is the one the slip hands its rows to.
void TestLiveAmounts::missingRow_data()
{
    QTest::addColumn<QString>("content");
    // Six items with their twins make twelve cases. The names are UTF-8 literals, so they pass
    // through fromUtf8 before use.
    for (const char *item : {"금액", "금액(공급가액)", "금액(세액)", "금액당월(공급가액)", "금액당월(세액)", "영수금액"}) {
        const QString plain = QString::fromUtf8(item);
        QTest::newRow(item) << plain;
        QTest::newRow(('_' + plain).toUtf8()) << u'_' + plain;
    }
}

void TestLiveAmounts::missingRow()
{
    QFETCH(QString, content);
    // Output month 5 seeks month 4, or 3 for 영수금액. The rows for the latter are paid, so the 0
    // comes from the missing month and not from an unpaid one.
    Fixture f;
    // Rows around the month sought (May, April for 영수금액), arrears among them, but not that month's.
    f.member.rows = content.endsWith(QStringLiteral("영수금액"))
        ? QList<members::DuesRow>{dues(2024, 4, 10000, 1), dues(2024, 2, 10000, 1), dues(2023, 3, 10000, 1)}
        : QList<members::DuesRow>{dues(2024, 3, 10000), dues(2023, 4, 10000), dues(2024, 5, 10000)};
    // Taken from the dispatch by family instead of naming drawAmount, so the registration is
    // tested too.
    const ItemHandler handler = itemHandler(ItemFamily::Amounts);
    // Checked first because draw calls the handler without asking whether there is one.
    QVERIFY(handler);
    QCOMPARE(f.draw(handler, content), cells("         0", 3));
}

// Gives a main without an application object. The moc file after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(TestLiveAmounts)
#include "tst_live_amounts.moc"
