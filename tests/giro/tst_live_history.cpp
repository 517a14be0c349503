/*
 * Builds dues rows, a member and a run in memory, has the history items of a slip drawn from them
 * and compares the resulting texts. The builders due(), member() and run() make the input, and
 * drawn() sends it through the shared fixture as a single slip row and hands back the texts. Most
 * cases are tables: QtTest calls a slot's _data partner first and then the slot once for each row,
 * so a column's name and type must agree in both. No state passes from one case to the next,
 * because each one builds its own member and run.
 */
#include "giro/live_history.h"
#include "platform/app_error.h"
#include "support/live_items.h"

#include <QtTest>

using giro::ItemFamily;
using giro::LiveMember;
using giro::LiveRun;
using members::DuesRow;

namespace {

// These must stay equal to the texts "21.5" and "48" that drawn() writes into the row. Both
// numbers are exact in binary, so drawn() can compare places with == and needs no tolerance.
constexpr double kX = 21.5;
constexpr double kY = 48;

// A dues row of a calendar month (1 January .. 12 December; 13 is the month index 12, which is no month).
DuesRow due(int year, int calendarMonth, std::optional<qint64> amount, std::optional<int> paid,
            const QString &date = {})
{
    DuesRow r;
    r.member = 7;
    r.year = year;
    // Months are stored from 0, so December goes in as 11 and a calendar month of 13 as 12, the
    // first index past the year. The cases about an index of 12 rely on this by passing 13.
    r.month = calendarMonth - 1;
    r.amount = amount;
    r.paid = paid;
    r.date = date;
    return r;
}
// Sets the paid mark to 0 and not to an empty optional; a row without a mark is made with due()
// directly. The default amount of 30000 lies above the 20000 at which the one-year remarks line
// begins, so a case about that limit has to pass its own amount.
DuesRow unpaid(int year, int calendarMonth, std::optional<qint64> amount = 30000)
{
    return due(year, calendarMonth, amount, 0);
}
DuesRow paid(int year, int calendarMonth, std::optional<qint64> amount, const QString &date)
{
    return due(year, calendarMonth, amount, 1, date);
}

// The text given as joined decides how the member pays: "1" is in advance, while the empty text
// and "2" are afterwards. The text given as quarter is the count of months for the billing period.
// Left out, both are stored as empty texts, so the keys are present in every member built here.
LiveMember member(const QList<DuesRow> &rows, const QString &joined = {}, const QString &quarter = {})
{
    LiveMember m;
    m.codeman = 7;
    m.rows = rows;
    m.named[QStringLiteral("가입년월일")] = joined;
    m.named[QStringLiteral("분기구분")] = quarter;
    return m;
}

// Sets nothing but the two dates, so the rules stay as LiveRun starts them; a test about rules
// puts its own into the returned run.
LiveRun run(int workYear, int outputMonth)
{
    LiveRun r;
    r.workYear = workYear;
    r.outputMonth = outputMonth;
    return r;
}

// The texts the family's handler draws for a row at (21.5, 48); a text drawn anywhere else shows its place.
QStringList drawn(ItemFamily family, const QString &content, const LiveMember &m, const LiveRun &r)
{
    // The place goes in twice, as the texts a row carries and as the numbers passed to drawItem,
    // and the two must agree.
    giro::GiroRow row;
    row.left = QStringLiteral("21.5");
    row.top = QStringLiteral("48");
    row.size = QStringLiteral("9");
    row.content = content;
    const giro::DrawnSlip out = fixture::drawItem(family, row, m, r, kX, kY, 9, QStringLiteral("굴림체")).out;
    QStringList texts;
    // A text at the right place is returned bare. One drawn at 30,48 would come back as "12-25 at
    // 30,48", so the comparison fails and its message shows where the text went.
    for (const giro::SlipText &t : out.texts)
        texts << (t.x == kX && t.y == kY ? t.text : QStringLiteral("%1 at %2,%3").arg(t.text).arg(t.x).arg(t.y));
    return texts;
}

const QString kLast = QStringLiteral("최종입금일&입금액");

} // namespace

class TestLiveHistory : public QObject {
    Q_OBJECT
private slots:
    // The last paid month before the output month of the work year, as one sentence; an empty text without one.
    void lastPayment_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<QString>("text");
        // One set of rows serves four cases: with an unpaid month between two paid ones, moving
        // the output month from 4 down to 1 gives March, January, January again and then nothing.
        const QList<DuesRow> janMar{paid(2024, 1, 30000, "2024-01-25"), unpaid(2024, 2),
                                    paid(2024, 3, 25000, "2024-03-26")};
        // Two formats are fixed here: the date appears as stored, and the amount gets a comma
        // after each three digits.
        QTest::newRow("the example") << QList<DuesRow>{paid(2024, 2, 30000, "2024-02-25")} << 3
                                     << "지난 2024-02-25에 30,000원 보내주셨습니다";
        QTest::newRow("a dotted date stays dotted") << QList<DuesRow>{paid(2024, 2, 30000, "2024.02.25")} << 3
                                                    << "지난 2024.02.25에 30,000원 보내주셨습니다";
        QTest::newRow("April: March, over the unpaid February") << janMar << 4
                                                                << "지난 2024-03-26에 25,000원 보내주셨습니다";
        QTest::newRow("March: January") << janMar << 3 << "지난 2024-01-25에 30,000원 보내주셨습니다";
        QTest::newRow("February: a paid March is later") << janMar << 2
                                                         << "지난 2024-01-25에 30,000원 보내주셨습니다";
        // January 2024 is paid but is itself the output month, and no earlier year has a row. The
        // expected value is still one text, an empty one, and not an empty list.
        QTest::newRow("the output month itself is not before it") << janMar << 1 << "";
        // The search does not stop at the start of the work year: with output month 1 it passes
        // over January 2024 and reaches November 2023.
        QTest::newRow("January: earlier years only")
            << QList<DuesRow>{paid(2023, 11, 20000, "2023-11-02"), paid(2024, 1, 30000, "2024-01-25")} << 1
            << "지난 2023-11-02에 20,000원 보내주셨습니다";
        // Both rows are for December, so only the year can tell them apart; a search that compared
        // months alone could return the 10,000 of 2022.
        QTest::newRow("the latest of earlier years")
            << QList<DuesRow>{paid(2023, 12, 20000, "2023-12-20"), paid(2022, 12, 10000, "2022-12-20")} << 5
            << "지난 2023-12-20에 20,000원 보내주셨습니다";
        // If index 12 were accepted it would rank after November of the same year, and the
        // sentence would show 50,000.
        QTest::newRow("a month index of 12 is no month")
            << QList<DuesRow>{paid(2023, 11, 20000, "2023-11-02"), paid(2023, 13, 50000, "2023-12-31")} << 1
            << "지난 2023-11-02에 20,000원 보내주셨습니다";
        // The February row has a date and an amount but no paid mark. It does not count as paid,
        // so the mark decides and not the presence of a date.
        QTest::newRow("no paid month") << QList<DuesRow>{unpaid(2024, 1), due(2024, 2, 30000, {}, "2024-02-25")}
                                       << 5 << "";
        // A missing date or amount does not suppress the sentence; its place is left empty and the
        // words around it stay, as this row and the next show.
        QTest::newRow("no date") << QList<DuesRow>{paid(2024, 2, 30000, {})} << 3 << "지난 에 30,000원 보내주셨습니다";
        QTest::newRow("no amount") << QList<DuesRow>{paid(2024, 2, {}, "2024-02-25")} << 3
                                   << "지난 2024-02-25에 원 보내주셨습니다";
        // A 32-bit float would turn 123456789 into 123456792, so this row fails if the amount
        // passes through single precision on its way to the text.
        QTest::newRow("whole won past single precision") << QList<DuesRow>{paid(2024, 2, 123456789, "2024-02-25")}
                                                         << 3 << "지난 2024-02-25에 123,456,789원 보내주셨습니다";
    }
    void lastPayment()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(int, outputMonth);
        QFETCH(QString, text);
        // Wrapping the text in a list also checks the count: a case that expects "" needs exactly
        // one empty text, and a handler that draws nothing fails it.
        QCOMPARE(drawn(ItemFamily::LastPayment, kLast, member(rows), run(2024, outputMonth)), QStringList{text});
    }

    // The withdrawal date and the billed month and year: the month before the output month.
    void billedMonth_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<QString>("text");
        // January steps back to December. The month has no leading zero, as the next row's "1-25"
        // shows, and the day is 25 in each of these rows.
        QTest::newRow("인출일자 January") << "인출일자" << 1 << "12-25";
        QTest::newRow("인출일자 February") << "인출일자" << 2 << "1-25";
        QTest::newRow("인출일자 March") << "인출일자" << 3 << "2-25";
        QTest::newRow("인출일자 December") << "인출일자" << 12 << "11-25";
        QTest::newRow("청구한달 January") << "청구한달" << 1 << "12";
        QTest::newRow("청구한달 February") << "청구한달" << 2 << "1";
        QTest::newRow("청구한달 December") << "청구한달" << 12 << "11";
        // Only January moves the year back: work year 2024 with output month 1 bills December
        // 2023, while months 2 and 12 stay in 2024.
        QTest::newRow("청구년도 January") << "청구년도" << 1 << "2023";
        QTest::newRow("청구년도 February") << "청구년도" << 2 << "2024";
        QTest::newRow("청구년도 December") << "청구년도" << 12 << "2024";
    }
    void billedMonth()
    {
        QFETCH(QString, item);
        QFETCH(int, outputMonth);
        QFETCH(QString, text);
        // The member has no dues rows, so these items must get their text from the run's work year
        // and output month alone.
        QCOMPARE(drawn(ItemFamily::LastPayment, item, member({}), run(2024, outputMonth)), QStringList{text});
    }

    // The unpaid months with an amount, before or through the output month, as lists, periods, counts and the
    // remarks line.
    void unpaidMonths_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<int>("workYear");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("texts");
        // Three unpaid months over a year end, with January 2025 as the output month. Items that
        // include the output month see all three, those that stop before it see November and
        // December.
        const QList<DuesRow> novJan{unpaid(2024, 11), unpaid(2024, 12), unpaid(2025, 1)};
        // The year is written at the first month and again only where it changes, which is why 12월
        // stands without one.
        QTest::newRow("list across a year end") << novJan << 2025 << 1 << "" << "미납포함월분"
                                                << QStringList{"2024년11월, 12월, 2025년1월"};
        QTest::newRow("period") << novJan << 2025 << 1 << "" << "미납포함월분기간" << QStringList{"2024.11 ~ 2025.1"};
        QTest::newRow("period without years") << novJan << 2025 << 1 << "" << "미납포함월분기간년도제외"
                                              << QStringList{"11-1월분"};
        QTest::newRow("count") << novJan << 2025 << 1 << "" << "미납포함월수" << QStringList{"3"};
        QTest::newRow("count before") << novJan << 2025 << 1 << "" << "미납월수" << QStringList{"2"};
        QTest::newRow("list before") << novJan << 2025 << 1 << "" << "미납월분" << QStringList{"2024년11월, 12월"};
        // The same rows give two remarks lines. Paying afterwards, the line runs from the oldest
        // unpaid month to the newest; paying in advance with 30000 due, it covers twelve months
        // from the output month, and the older debt does not show.
        QTest::newRow("remarks, paying afterwards") << novJan << 2025 << 1 << "" << "적요(월분)"
                                                    << QStringList{"2024.11.-2025.1.월분"};
        QTest::newRow("remarks, in advance, 30000") << novJan << 2025 << 1 << "1" << "적요(월분)"
                                                    << QStringList{"2025.1.-2025.12.월분"};
        // With a single unpaid month the start and end coincide, so it is written once and without
        // a range sign. The form without years then also loses its 월분 and is just "4".
        const QList<DuesRow> april{unpaid(2025, 4)};
        QTest::newRow("one month: period") << april << 2025 << 4 << "" << "미납포함월분기간" << QStringList{"2025.4"};
        QTest::newRow("one month: without years") << april << 2025 << 4 << "" << "미납포함월분기간년도제외"
                                                  << QStringList{"4"};
        QTest::newRow("one month: remarks") << april << 2025 << 4 << "" << "적요(월분)"
                                            << QStringList{"2025.4.월분"};
        QTest::newRow("only the output month: count") << april << 2025 << 4 << "" << "미납포함월수"
                                                      << QStringList{"1"};
        // A count of nothing is still drawn, as "0", whereas the list for the same months draws no
        // text at all.
        QTest::newRow("only the output month: count before") << april << 2025 << 4 << "" << "미납월수"
                                                             << QStringList{"0"};
        QTest::newRow("only the output month: list") << april << 2025 << 4 << "" << "미납포함월분"
                                                     << QStringList{"2025년4월"};
        QTest::newRow("only the output month: list before") << april << 2025 << 4 << "" << "미납월분"
                                                            << QStringList{};
        // The twelve months end eleven after the start: 2025.3 gives 2026.02. The end month has
        // two digits here while the start month keeps one, and the expected texts hold that
        // difference.
        QTest::newRow("remarks, in advance, March 30000") << QList<DuesRow>{unpaid(2025, 3)} << 2025 << 3 << "1"
                                                          << "적요(월분)" << QStringList{"2025.3.-2026.02.월분"};
        // The limit is strict, so 20000 does not pass it. The March amount is the one that counts:
        // February's 30000, or the sum of 50000, would have given the one-year line.
        QTest::newRow("remarks, in advance, 20000 is not above")
            << QList<DuesRow>{unpaid(2025, 2), unpaid(2025, 3, 20000)} << 2025 << 3 << "1" << "적요(월분)"
            << QStringList{"2025.2.-2025.3.월분"};
        QTest::newRow("remarks, in advance, 20001")
            << QList<DuesRow>{unpaid(2025, 2), unpaid(2025, 3, 20001)} << 2025 << 3 << "1" << "적요(월분)"
            << QStringList{"2025.3.-2026.02.월분"};
        QTest::newRow("remarks, in advance, from December") << QList<DuesRow>{unpaid(2025, 12)} << 2025 << 12 << "1"
                                                            << "적요(월분)" << QStringList{"2025.12.-2026.11.월분"};
        // Only "1" has the effect of paying in advance; another value in the field, even a filled
        // one, falls to paying afterwards.
        QTest::newRow("remarks, 가입년월일 2 pays afterwards") << QList<DuesRow>{unpaid(2025, 3)} << 2025 << 3 << "2"
                                                             << "적요(월분)" << QStringList{"2025.3.월분"};
        QTest::newRow("April to June without years")
            << QList<DuesRow>{unpaid(2025, 4), unpaid(2025, 5), unpaid(2025, 6)} << 2025 << 6 << ""
            << "미납포함월분기간년도제외" << QStringList{"4-6월분"};
        // Each row fails to count for its own reason: January is paid, February has an amount of
        // 0, March has no amount, and May lies after the output month 4.
        const QList<DuesRow> none{paid(2025, 1, 30000, "2025-01-20"), unpaid(2025, 2, 0), unpaid(2025, 3, {}),
                                  unpaid(2025, 5)};
        QTest::newRow("none: count") << none << 2025 << 4 << "" << "미납포함월수" << QStringList{"0"};
        QTest::newRow("none: count before") << none << 2025 << 4 << "" << "미납월수" << QStringList{"0"};
        QTest::newRow("none: list") << none << 2025 << 4 << "" << "미납포함월분" << QStringList{};
        QTest::newRow("none: list before") << none << 2025 << 4 << "" << "미납월분" << QStringList{};
        QTest::newRow("none: period") << none << 2025 << 4 << "" << "미납포함월분기간" << QStringList{};
        QTest::newRow("none: without years") << none << 2025 << 4 << "" << "미납포함월분기간년도제외" << QStringList{};
        // Paying in advance does not bring out the one-year line by itself; there must be an
        // unpaid month with an amount.
        QTest::newRow("none: remarks") << none << 2025 << 4 << "1" << "적요(월분)" << QStringList{};
        // The 2024 row would be the oldest month if it counted, so it would show as a second month
        // in the count and the list, and as a false start of the period.
        const QList<DuesRow> withTwelve{unpaid(2024, 13), unpaid(2025, 1)};
        QTest::newRow("a month index of 12 is no month: count") << withTwelve << 2025 << 1 << "" << "미납포함월수"
                                                                << QStringList{"1"};
        QTest::newRow("a month index of 12 is no month: list") << withTwelve << 2025 << 1 << "" << "미납포함월분"
                                                               << QStringList{"2025년1월"};
        QTest::newRow("a month index of 12 is no month: period") << withTwelve << 2025 << 1 << ""
                                                                 << "미납포함월분기간" << QStringList{"2025.1"};
        // The rows are shuffled over three years, so the list must be sorted by year and then
        // month before the repeated years are dropped.
        QTest::newRow("rows in any order, oldest first")
            << QList<DuesRow>{unpaid(2025, 2), unpaid(2023, 12), unpaid(2025, 1), unpaid(2024, 6)} << 2025 << 2
            << "" << "미납포함월분" << QStringList{"2023년12월, 2024년6월, 2025년1월, 2월"};
        // Offsetting by 4 starts the run in May: i = 0 gives 2023 and month 5, i = 7 gives
        // December 2023, i = 8 gives 12 / 12 = 1 and so January 2024, and i = 19 ends at December
        // 2024.
        QList<DuesRow> twenty;
        for (int i = 0; i < 20; ++i)
            twenty << unpaid(2023 + (i + 4) / 12, (i + 4) % 12 + 1);
        QTest::newRow("twenty months")
            << twenty << 2024 << 12 << "" << "미납포함월분"
            << QStringList{"2023년5월, 6월, 7월, 8월, 9월, 10월, 11월, 12월, 2024년1월, 2월, 3월, 4월, 5월, 6월, 7월, 8월, "
                           "9월, 10월, 11월, 12월"};
    }
    void unpaidMonths()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(int, workYear);
        QFETCH(int, outputMonth);
        QFETCH(QString, joined);
        QFETCH(QString, item);
        // Compares with the "texts" column as a whole list, so that rows can also expect no text,
        // which is different from one empty text.
        QTEST(drawn(ItemFamily::UnpaidMonths, item, member(rows, joined), run(workYear, outputMonth)), "texts");
    }

    // The amount past which a member paying in advance gets the one-year remarks line is the rules table's.
    void remarkYearFromRules_data()
    {
        QTest::addColumn<QList<Rule>>("rules");
        QTest::addColumn<QString>("text");
        // The member in this test owes 30000 for March, so each row differs only in whether that
        // sum is above the limit.
        QTest::newRow("built in: above 20000") << Rules::defaults() << "2025.3.-2026.02.월분";
        QTest::newRow("a higher limit") << QList<Rule>{{"giro.remarkYearAbove", "50000", true}} << "2025.3.월분";
        QTest::newRow("a lower limit") << QList<Rule>{{"giro.remarkYearAbove", "1000", true}}
                                       << "2025.3.-2026.02.월분";
        // Switched off, the rule does not fall back to the built-in 20000, which 30000 would pass;
        // the one-year line is then not given.
        QTest::newRow("off") << QList<Rule>{{"giro.remarkYearAbove", "20000", false}} << "2025.3.월분";
    }
    void remarkYearFromRules()
    {
        QFETCH(QList<Rule>, rules);
        QFETCH(QString, text);
        LiveRun r = run(2025, 3);
        // Replaces the run's rules completely before drawing, so the list in the data row is the
        // whole table for this case.
        r.rules = Rules::fromList(rules);
        QCOMPARE(drawn(ItemFamily::UnpaidMonths, "적요(월분)", member({unpaid(2025, 3, 30000)}, "1"), r),
                 QStringList{text});
    }

    // 분기구분 as a month count: a number half to even, a capital letter from A; anything else is no count.
    void billingMonths_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("months");
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("0") << "0" << 0;
        // A letter counts by its distance from A, so A is 0, B is 1 and Z is 25.
        QTest::newRow("B") << "B" << 1;
        QTest::newRow("A") << "A" << 0;
        QTest::newRow("Z") << "Z" << 25;
        // Together with the next row this tells the rounding apart: halves going up would give 3
        // and 4, halves cut off 2 and 3, but halves to even give 2 and 4.
        QTest::newRow("2.5 halves to even") << "2.5" << 2;
        QTest::newRow("3.5 halves to even") << "3.5" << 4;
        QTest::newRow("blanks around a number") << " 3 " << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a small letter") << "b" << 0;
        QTest::newRow("a Hangul syllable") << "가" << 0;
        // The whole text must be a number or a letter; the leading 2 is not picked out.
        QTest::newRow("a digit before a letter") << "2B" << 0;
        // "[" follows Z directly in the character table, so it would count as 26 if the upper end
        // of the letters were not checked.
        QTest::newRow("a sign") << "[" << 0;
    }
    void billingMonths()
    {
        QFETCH(QString, code);
        QTEST(giro::billingMonths(code), "months");
    }

    // 년, 월 and the billing period: forward from the output month when paying in advance, else back to it.
    void periods_data()
    {
        QTest::addColumn<int>("workYear");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("quarter");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("년") << 2025 << 5 << "" << "" << "년" << "2025";
        QTest::newRow("월 January") << 2025 << 1 << "" << "" << "월" << "1";
        QTest::newRow("월 May") << 2025 << 5 << "" << "" << "월" << "5";
        QTest::newRow("월 December") << 2025 << 12 << "" << "" << "월" << "12";
        // In advance, the count is added to the output month: 5 + 2 ends at July. Both ends have
        // two-digit months.
        QTest::newRow("advance 2") << 2025 << 5 << "1" << "2" << "기간" << "2025.05 ~ 2025.07";
        QTest::newRow("advance 0") << 2025 << 5 << "1" << "0" << "기간" << "2025.05";
        // 11 + 3 is 14, which has to become month 2 of the next year.
        QTest::newRow("advance over a year end") << 2025 << 11 << "1" << "3" << "기간" << "2025.11 ~ 2026.02";
        // Afterwards, the output month is the end and the count is taken off it: 5 - 2 starts at
        // March. The start has two digits but the end does not, so "2025.5" is the expected form.
        QTest::newRow("afterwards 2") << 2025 << 5 << "" << "2" << "기간" << "2025.03 ~ 2025.5";
        QTest::newRow("afterwards over a year end") << 2025 << 2 << "" << "3" << "기간" << "2024.11 ~ 2025.2";
        // A count of 0 leaves one month, written with two digits, although the same month as the
        // end of a range would be "2025.5".
        QTest::newRow("afterwards 0, May: one month") << 2025 << 5 << "" << "0" << "기간" << "2025.05";
        QTest::newRow("afterwards 0, November") << 2025 << 11 << "" << "0" << "기간" << "2025.11";
        QTest::newRow("afterwards, 가입년월일 2") << 2025 << 5 << "2" << "2" << "기간" << "2025.03 ~ 2025.5";
        QTest::newRow("a letter: B is 1") << 2025 << 5 << "1" << "B" << "기간" << "2025.05 ~ 2025.06";
        QTest::newRow("A is 0") << 2025 << 5 << "1" << "A" << "기간" << "2025.05";
        QTest::newRow("3.5 is 4") << 2025 << 5 << "1" << "3.5" << "기간" << "2025.05 ~ 2025.09";
        QTest::newRow("empty is 0") << 2025 << 3 << "" << "" << "기간" << "2025.03";
        QTest::newRow("a small letter is 0") << 2025 << 3 << "1" << "b" << "기간" << "2025.03";
        QTest::newRow("a Hangul syllable is 0") << 2025 << 3 << "" << "가" << "기간" << "2025.03";
    }
    void periods()
    {
        QFETCH(int, workYear);
        QFETCH(int, outputMonth);
        QFETCH(QString, joined);
        QFETCH(QString, quarter);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QCOMPARE(drawn(ItemFamily::Periods, item, member({}, joined, quarter), run(workYear, outputMonth)),
                 QStringList{text});
    }

    // A count too large to be one fails the item, which the frame then skips and logs.
    void periodOfTooLargeACountFails_data()
    {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("quarter");
        // Counting 99999 months on from May 2025 would reach August 10358. The next row takes the
        // other direction with a negative count: going back by -96000 is going forward, to May
        // 10025.
        QTest::newRow("too large a number") << "1" << "99999";
        QTest::newRow("too large below zero") << "" << "-96000";
    }
    void periodOfTooLargeACountFails()
    {
        QFETCH(QString, joined);
        QFETCH(QString, quarter);
        // drawn() calls the handler without the frame that would catch the error, so the AppError
        // reaches this check. Any other exception type fails it.
        QVERIFY_THROWS_EXCEPTION(AppError, drawn(ItemFamily::Periods, "기간", member({}, joined, quarter), run(2025, 5)));
    }

    // A text one character off an item's is not the item: its handler draws nothing for it.
    void otherTextsDrawNothing_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("content");
        // The only difference is the blank at the end, so the item text must be compared
        // untrimmed.
        QTest::newRow("last payment") << int(ItemFamily::LastPayment) << "최종입금일&입금액 ";
        QTest::newRow("billed month") << int(ItemFamily::LastPayment) << "청구한달(월)";
        // This text is 미납월분 with the ending of 미납포함월분기간; matching by the beginning alone would
        // wrongly draw the list.
        QTest::newRow("unpaid months") << int(ItemFamily::UnpaidMonths) << "미납월분기간";
        QTest::newRow("period") << int(ItemFamily::Periods) << "기간 ";
    }
    void otherTextsDrawNothing()
    {
        QFETCH(int, family);
        QFETCH(QString, content);
        // The member has an unpaid month, a paid month, a way of paying and a count, so each
        // family has something to draw. An empty result therefore comes from the text and not from
        // missing data.
        const LiveMember m = member({unpaid(2024, 1), paid(2024, 2, 1000, "2024-02-03")}, "1", "2");
        QCOMPARE(drawn(ItemFamily(family), content, m, run(2024, 3)), QStringList{});
    }
};

// Runs without an application object, so nothing tested here may depend on one. The moc file has
// to be included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestLiveHistory)
#include "tst_live_history.moc"
