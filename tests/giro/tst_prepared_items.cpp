/*
 * Checks how giro::preparedSlips turns one member, that member's dues rows and a list of layout
 * contents into slips. A PreparedRun carries the settings of the run, and giro::applyRules adds
 * the special cases tied to a login or an organisation, so it has to be called before the slips
 * are made. Each slip holds one text per content, in layout order, beside its payment number and
 * amounts. The helpers build a standard member and run, which the tests alter in the one respect
 * they look at. Month indexes start at 0, while printed months start at 1.
 */
#include "giro/prepared_items.h"

#include "support/dues_rows.h"

#include <QtTest>

using giro::PreparedMember;
using giro::PreparedRun;
using giro::PreparedSlip;
using members::DuesRow;

namespace {

// The window's item list: 33 member fields, a few named items and the free-text entry last.
QStringList itemList()
{
    // This list is handed to preparedSlips separately from the layout. Several tests use contents
    // that are not in it, such as 기간 or 분기, and still expect them to be filled.
    QStringList items;
    for (int i = 0; i < 33; ++i)
        items << QStringLiteral("필드%1").arg(i);
    items << "미수포함금액" << "금액" << "납기후 금액" << "납입후잔액" << "회차" << "회차자동증가" << "총금액"
          << "지로번호" << "직접입력";
    return items;
}

DuesRow due(int year, int month, qint64 amount, int paid = 0)
{
    // The closing 7 equals the codeman that member() sets, so the rows and the member carry the
    // same number.
    return fixture::duesRow(year, month, amount, paid, 7);
}

DuesRow paidOn(int year, int month, std::optional<qint64> amount, const QString &date)
{
    // The row starts as a paid one with amount 0. The amount is then overwritten, because due()
    // takes a plain number and could not pass on a missing amount.
    DuesRow r = due(year, month, 0, 1);
    r.amount = amount;
    r.date = date;
    return r;
}

PreparedMember member(const QString &place = "0")
{
    PreparedMember m;
    m.codeman = 7;
    // The list is sized first because the entries below are written by index, up to 33.
    m.fields.resize(40);
    m.fields[3] = "회사주소";
    m.fields[5] = "111-222";
    m.fields[6] = "자택주소";
    m.fields[8] = "333-444";
    // Field 33 is the member code that payment numbers start with: A1023 and April 2024 give
    // A1023202404.
    m.fields[33] = "A1023";
    // The delivery place decides which address the address items print. "0" leads to the company
    // fields 3 and 5, "1" to the home fields 6 and 8, and an empty place leaves the redirected
    // address line blank.
    m.named["배달장소"] = place;
    // The three entries below feed different items: 참고9 is the month from which 회차 counts, 참고10 is
    // the 총금액 of a fixed-amount run, and 참고11 is what 총회차 prints.
    m.named["참고9"] = "2023-11";
    m.named["참고10"] = "120000";
    m.named["참고11"] = "24";
    return m;
}

PreparedRun run(int month, bool comma = true)
{
    PreparedRun r;
    r.workingYear = 2024;
    // outputMonth is an index like the month of a dues row: run(3) starts with April.
    r.outputMonth = month;
    r.comma = comma;
    r.firstInstalment = 1;
    return r;
}

QList<PreparedSlip> slips(const PreparedMember &m, const QList<DuesRow> &rows, const QStringList &contents,
                          const PreparedRun &r)
{
    return giro::preparedSlips(m, rows, contents, itemList(), r);
}

QStringList paymentNumbers(const QList<PreparedSlip> &list)
{
    // Comparing the whole list of numbers checks the count and order of the slips as well as their
    // year and month.
    QStringList out;
    for (const PreparedSlip &s : list)
        out << s.paymentNumber;
    return out;
}

// rightJustified does not cut by default, so a text wider than the width comes back whole. An
// empty text gives a field of blanks, which is not the same as an empty string.
QString pad(const QString &text, int width) { return text.rightJustified(width); }

} // namespace

class TestPreparedItems : public QObject {
    Q_OBJECT
private slots:
    void scan_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QStringList>("numbers");
        // Slips start at the output month and follow the rows: indexes 3 and 4 of 2024 become
        // 202404 and 202405.
        QTest::newRow("April and May due")
            << QList<DuesRow>{due(2024, 3, 30000), due(2024, 4, 30000)} << 3 << false
            << QStringList{"A1023202404", "A1023202405"};
        QTest::newRow("April paid") << QList<DuesRow>{due(2024, 3, 30000, 1), due(2024, 4, 30000)} << 3 << false
                                    << QStringList{"A1023202405"};
        // November, index 10, lies before the output month and gets no slip. The scan then passes
        // the year end and takes January 2025 from index 0.
        QTest::newRow("December, then January of the next year")
            << QList<DuesRow>{due(2024, 10, 30000), due(2024, 11, 30000), due(2025, 0, 30000)} << 11 << false
            << QStringList{"A1023202412", "A1023202501"};
        QTest::newRow("arrears before the working year only")
            << QList<DuesRow>{due(2023, 5, 30000)} << 0 << false << QStringList{};
        // With a fixed amount the existence of the row is what counts. The zero in April and the
        // paid May, both skipped in a normal run, get slips here.
        QTest::newRow("fixed amount: paid and zero rows too")
            << QList<DuesRow>{due(2024, 3, 0), due(2024, 4, 30000, 1), due(2024, 5, 30000)} << 3 << true
            << QStringList{"A1023202404", "A1023202405", "A1023202406"};
        QTest::newRow("a month index of 12 is no month")
            << QList<DuesRow>{due(2024, 12, 30000)} << 0 << false << QStringList{};
        QList<DuesRow> fifteen;
        // One December row a year from 2024 to 2038. The slips end with 2034, ten years after the
        // working year, which makes eleven numbers.
        for (int y = 2024; y < 2039; ++y)
            fifteen << due(y, 11, 1000);
        QStringList eleven;
        for (int y = 2024; y <= 2034; ++y)
            eleven << "A1023" + QString::number(y) + "12";
        QTest::newRow("fifteen years ahead stop at the tenth") << fifteen << 0 << false << eleven;
    }
    void scan()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(int, outputMonth);
        QFETCH(bool, fixed);
        PreparedRun r = run(outputMonth);
        // The flag is set straight on the run, since this test does without applyRules.
        r.fixedAmount = fixed;
        QTEST(paymentNumbers(slips(member(), rows, {"금액"}, r)), "numbers");
    }

    void variants_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<QStringList>("numbers");
        const QList<DuesRow> janRow{due(2024, 3, 1), due(2024, 4, 1), due(2024, 5, 1), due(2025, 0, 1),
                                    due(2025, 1, 1)};
        const QList<DuesRow> noJan{due(2024, 3, 1), due(2024, 4, 1), due(2024, 5, 1), due(2025, 1, 1)};
        // The organisation name switches the number to year and month first, then the code. The
        // next row shows that a name in small letters does not.
        QTest::newRow("date first") << "x" << "Dovrane 동문회" << QList<DuesRow>{due(2024, 3, 1)}
                                    << QStringList{"202404A1023"};
        QTest::newRow("date first, letter case counts") << "x" << "dovrane" << QList<DuesRow>{due(2024, 3, 1)}
                                                        << QStringList{"A1023202404"};
        // Rows exist for April, May and June 2024 and for January and February 2025. June falls
        // out because the year already has its two slips. The January row lets the scan go on into
        // 2025, where two more follow.
        QTest::newRow("two a year, January found") << "dlox3157" << "" << janRow
                                                   << QStringList{"A1023202404", "A1023202405", "A1023202501",
                                                                  "A1023202502"};
        // The same rows without January 2025: the scan ends after April and May, and the February
        // row of 2025 is not reached. Other accounts, in the row below, get all four slips.
        QTest::newRow("two a year, no January") << "pemuvart" << "" << noJan
                                                << QStringList{"A1023202404", "A1023202405"};
        QTest::newRow("other accounts") << "x" << "" << noJan
                                        << QStringList{"A1023202404", "A1023202405", "A1023202406",
                                                       "A1023202502"};
    }
    void variants()
    {
        QFETCH(QString, login);
        QFETCH(QString, organisation);
        QFETCH(QList<DuesRow>, rows);
        PreparedRun r = run(3);
        // applyRules leaves its result in r, so it has to come between run() and slips(). With an
        // empty Rules, the login and the organisation are what make the difference.
        giro::applyRules(r, Rules(), login, organisation);
        QTEST(paymentNumbers(slips(member(), rows, {"금액"}, r)), "numbers");
    }

    void monthCount()
    {
        const auto list = slips(member(), {due(2024, 3, 30000, 1), due(2024, 4, 30000)}, {"회차자동증가"}, run(3));
        QCOMPARE(list.size(), 1);
        // The paid April makes no slip but still counts: from the output month April as 1, May is
        // 2. The figure follows the months, not the slips printed.
        QCOMPARE(list[0].texts, QStringList{"2"});
    }

    void amounts()
    {
        PreparedRun r = run(1);
        // Two separate rates: lateFee raises older unpaid months, afterDue raises the month of the
        // slip itself.
        r.rules.lateFee = giro::readPercent("5");
        r.rules.afterDue = giro::readPercent("5");
        const QStringList layout{"금액", "_금액", "미수포함금액", "_미수포함금액", "미수금액", "납기후 금액"};
        const auto list = slips(member(), {due(2024, 1, 30000), due(2024, 2, 30000)}, layout, r);
        QCOMPARE(paymentNumbers(list), (QStringList{"A1023202402", "A1023202403"}));
        // February: no older arrears; the arrears item shows blanks.
        QCOMPARE(list[0].texts, (QStringList{pad("30,000", 10), pad("30,000", 10), pad("30,000", 10), pad("30,000", 10),
                                             pad("", 10), "31,500"}));
        // The after-due text is 30,000 plus 5%, 31,500, and it is printed without padding, unlike
        // the other amounts in this layout.
        QCOMPARE(list[0].amount, 30000);
        // March: February with its late fee plus the month.
        QCOMPARE(list[1].texts, (QStringList{pad("30,000", 10), pad("30,000", 10), pad("61,500", 10),
                                             pad("61,500", 10), pad("31,500", 10), "63,000"}));
        // February with its fee is 31,500, and with March's 30,000 that makes 61,500. The
        // after-due figure adds 5% of the March amount alone, 1,500, which gives 63,000.
        QCOMPARE(list[1].amount, 61500);
        // The after-due amount no longer replaces the slip amount, and reads no figure a row before it left.
        QCOMPARE(list[1].afterDue, 63000);
        // The same figures with the after-due item placed first, and without the plain amount and
        // arrears items, so neither order nor neighbours may matter.
        const auto alone = slips(member(), {due(2024, 1, 30000), due(2024, 2, 30000)}, {"납기후 금액", "미수포함금액"}, r);
        QCOMPARE(alone[1].texts[0], "63,000");
        QCOMPARE(alone[1].amount, 61500);
        // Wider than its ten places, an amount stays whole.
        const auto wide = slips(member(), {due(2024, 1, 123456789)}, {"금액"}, r);
        // The text with separators has eleven characters, one more than the field.
        QCOMPARE(wide[0].texts, QStringList{"123,456,789"});
    }

    void flatArrears()
    {
        PreparedRun r = run(2, false);
        r.rules.flatArrears = true;
        const auto list = slips(member(), {due(2024, 0, 30000), due(2024, 1, 30000), due(2024, 2, 30000)},
                                {"미수금액", "미수포함금액"}, r);
        // Two older months are open, yet the arrears item prints 800 in place of a sum. The
        // inclusive item leaves the 800 out: 30000 for each of the three months gives 90000. The
        // run has comma off, so no separators appear.
        QCOMPARE(list[0].texts, (QStringList{pad("800", 10), pad("90000", 10)}));
    }

    void balance()
    {
        // The item stands twice in the layout to show that printing it does not use the balance
        // up.
        const auto list = slips(member(), {due(2024, 3, 30000), due(2024, 4, 30000), due(2024, 5, 30000)},
                                {"납입후잔액", "납입후잔액"}, run(3));
        QCOMPARE(list.size(), 3);
        // What is still open after each slip: of 90,000 in all, 60,000 remains after April, 30,000
        // after May and 0 after June.
        const QStringList expected{pad("60,000", 15), pad("30,000", 15), pad("0", 15)};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list[i].texts, (QStringList{expected[i], expected[i]}));
    }

    void instalment()
    {
        const auto list = slips(member(), {due(2024, 1, 30000), due(2025, 1, 30000)}, {"회차"}, run(1));
        QCOMPARE(list.size(), 2);
        // Counting November 2023, the month in 참고9, as 1, February 2024 is 4, and a year later the
        // figure is 12 higher. The months between have no rows, so the count follows the calendar
        // and not the slips.
        QCOMPARE(list[0].texts, QStringList{"4"});
        QCOMPARE(list[1].texts, QStringList{"16"});
    }

    void total()
    {
        PreparedRun r = run(3, false);
        r.fixedAmount = true;
        const auto list = slips(member(), {due(2024, 3, 0), due(2024, 4, 0)}, {"총금액"}, r);
        QCOMPARE(list.size(), 2);
        // Both rows are 0, so the figure can't come from them; it is the 120000 in 참고10, the same
        // on each slip.
        QCOMPARE(list[0].texts, QStringList{pad("120000", 15)});
        QCOMPARE(list[1].texts, QStringList{pad("120000", 15)});
        // The open total takes every month index: the 월 12 row's 5,000 too.
        const auto open = slips(member(), {due(2024, 3, 30000), due(2024, 12, 5000)}, {"총금액", "납입후잔액"}, run(3));
        // The balance is the open total less this slip: 35,000 - 30,000 = 5,000. The row at index
        // 12 is therefore still in it, although it gets no slip of its own.
        QCOMPARE(open[0].texts, (QStringList{pad("35,000", 15), pad("5,000", 15)}));
    }

    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("member code") << "A1023" << "고객코드" << QStringList{"A1023", "A1023"};
        // A content that ends in the word is treated as the item itself: the words in front of it
        // are not printed.
        QTest::newRow("free text ending in the word") << "A1023" << "우리 고객코드" << QStringList{"A1023", "A1023"};
        // The year goes in with two digits here, unlike in the payment number: 5071 and April 2024
        // give 50712404.
        QTest::newRow("code with the slip's year and month")
            << "5071" << "고객코드(년월포함)" << QStringList{"50712404", "50712501"};
        // The code and the two-digit year and month are joined, then split into groups of four.
        QTest::newRow("electronic number of 8 characters")
            << "5071" << "전자납부번호" << QStringList{"5071-2404", "5071-2501"};
        // 123456789012 and 2404 make 16 characters, of which the first 14 stay. The month is what
        // gets lost, so slips of the same year would carry the same number.
        QTest::newRow("electronic number of 16 characters keeps 14")
            << "123456789012" << "전자납부번호" << QStringList{"1234-5678-9012-24", "1234-5678-9012-25"};
        QTest::newRow("month number") << "A1023" << "월분" << QStringList{"4월분", "1월분"};
        QTest::newRow("quarter of the slip month") << "A1023" << "분기" << QStringList{"2", "1"};
    }
    void codes()
    {
        QFETCH(QString, code);
        QFETCH(QString, content);
        PreparedMember m = member();
        m.fields[33] = code;
        QStringList texts;
        // The two rows give an April 2024 and a January 2025 slip, so each case sees a year
        // change. value(0) below yields an empty string if a slip has no text, so the comparison
        // fails instead of the program.
        for (const PreparedSlip &s : slips(m, {due(2024, 3, 30000), due(2025, 0, 30000)}, {content}, run(3)))
            texts << s.texts.value(0);
        QTEST(texts, "texts");
    }

    void quarters()
    {
        QStringList texts;
        for (const PreparedSlip &s : slips(member(), {due(2024, 2, 1), due(2024, 3, 1), due(2024, 8, 1),
                                                      due(2024, 9, 1)}, {"분기", "월분"}, run(2)))
            texts << s.texts.join(u'/');
        // The quarter is the month index divided by 3, plus 1: index 2 gives 1, 3 gives 2, 8 gives
        // 3 and 9 gives 4.
        QCOMPARE(texts, (QStringList{"1/3월분", "2/4월분", "3/9월분", "4/10월분"}));
    }

    void dueDates_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("texts");
        const QList<DuesRow> april{due(2024, 3, 1)};
        // The day is counted on from the start of the slip month rather than held to its length:
        // April has 30 days, so day 31 is 1 May.
        QTest::newRow("31 in April runs into May") << "x" << "" << april << "31" << QStringList{"2024년05월01일"};
        QTest::newRow("a day number") << "x" << "" << april << "5" << QStringList{"2024년04월05일"};
        QTest::newRow("an empty box prints no date") << "x" << "" << april << "" << QStringList{""};
        QTest::newRow("blanks only print no date") << "x" << "" << april << "  " << QStringList{""};
        QTest::newRow("last day of December") << "x" << "" << QList<DuesRow>{due(2024, 11, 1)} << "말일"
                                              << QStringList{"2024년12월31일"};
        // The blanks around the word are ignored, and the month length comes from the year of the
        // slip: 2028 is a leap year, so February ends on the 29th.
        QTest::newRow("last day of February, slip year") << "x" << "" << QList<DuesRow>{due(2028, 1, 1)}
                                                         << " 말일 " << QStringList{"2028년02월29일"};
        // A box that is neither a number nor the last-day word is printed unchanged, with no date
        // worked out.
        QTest::newRow("10일 as typed") << "x" << "" << april << "10일" << QStringList{"10일"};
        // The working date is 28 March, so the first slip is due on 4 April whatever the box says.
        // The second takes the box day plus 7: 32 counted in May, which has 31 days, is 1 June.
        QTest::newRow("Quenlor: first slip a week after the working date")
            << "x" << "Quenlor 지회" << QList<DuesRow>{due(2024, 3, 1), due(2024, 4, 1)} << "25"
            << QStringList{"2024년04월04일", "2024년06월01일"};
        // February is paid and makes no slip but still counts as the first month. The March slip
        // is therefore the second and gets 25 + 7 = 32, which is 1 April.
        QTest::newRow("Quenlor: second month found, day + 7")
            << "x" << "Quenlor" << QList<DuesRow>{due(2024, 1, 1, 1), due(2024, 2, 1)} << "25"
            << QStringList{"2024년04월01일"};
        QTest::newRow("Quenlor: text kept as typed") << "x" << "Quenlor" << april << "10일" << QStringList{"10일"};
        // This login adds the 7 days to the first slip too: day 32 counted in April is 2 May.
        QTest::newRow("surnix: day + 7, also on the first slip") << "surnix" << "" << april << "25"
                                                                << QStringList{"2024년05월02일"};
        QTest::newRow("letter case counts") << "Surnix" << "quenlor" << april << "25"
                                            << QStringList{"2024년04월25일"};
    }
    void dueDates()
    {
        QFETCH(QString, login);
        QFETCH(QString, organisation);
        QFETCH(QList<DuesRow>, rows);
        QFETCH(QString, box);
        // The run starts at the month and year of the first row, so rows must not be empty and the
        // first row must be the earliest one wanted.
        PreparedRun r = run(rows.first().month);
        r.workingYear = rows.first().year;
        r.dueBox = box;
        giro::applyRules(r, Rules(), login, organisation, QDate(2024, 3, 28));
        QStringList texts;
        for (const PreparedSlip &s : slips(member(), rows, {"납부기한", "납입기한"}, r)) {
            // Both item names stand for the same date, so a difference between them is caught
            // before the texts are compared.
            QCOMPARE(s.texts.value(1), s.texts.value(0));
            texts << s.texts.value(0);
        }
        QTEST(texts, "texts");
    }

    void periods_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<QStringList>("texts"); // Kesto신문내역, Pirva신문내역, 기간
        const QList<DuesRow> march{due(2024, 2, 1)};
        // In advance, the first text writes the start with a four-digit year and the end with two
        // digits. 기간 uses four digits on both sides and leaves out an end equal to its start.
        QTest::newRow("in advance, no offset") << "Kesto" << "1" << "0" << march
                                               << QStringList{"2024.03 ~ 24.03", "2024.03", "2024.03"};
        // In advance, the period runs forward from the slip month: December 2024 plus two months
        // ends in February 2025. Both papers are in the group, so both of their texts show the
        // whole range.
        QTest::newRow("in advance, December and two months")
            << "KestoPirva" << "1" << "2" << QList<DuesRow>{due(2024, 11, 1)}
            << QStringList{"2024.12 ~ 25.02", "2024.12 ~ 25.02", "2024.12 ~ 2025.02"};
        // Afterwards, the period runs back from the slip month: January 2024 less two months
        // starts in November 2023. The paper that is not in the group shows the start alone.
        QTest::newRow("afterwards, January and two months")
            << "Pirva" << "0" << "2" << QList<DuesRow>{due(2024, 0, 1)}
            << QStringList{"23.11", "23.11 ~ 2024.1", "2023.11 ~ 2024.01"};
        QTest::newRow("letter B is one month") << "Kesto" << "1" << "B" << march
                                               << QStringList{"2024.03 ~ 24.04", "2024.03", "2024.03 ~ 2024.04"};
        // Afterwards, the paper's text has the short year at the start, and at the end the full
        // year with a month without a leading zero. An empty offset counts as 0, so both ends are
        // March.
        QTest::newRow("an empty offset is none") << "Kesto" << "0" << "" << march
                                                 << QStringList{"24.03 ~ 2024.3", "24.03", "2024.03"};
        QTest::newRow("an odd offset is none") << "Kesto" << "0" << "가" << march
                                               << QStringList{"24.03 ~ 2024.3", "24.03", "2024.03"};
        // December 2024 is paid, so the one slip is January 2025, and its period has to be taken
        // from 2025 and not from the working year.
        QTest::newRow("a later slip year counts from its own year")
            << "Kesto" << "1" << "1" << QList<DuesRow>{due(2024, 11, 1, 1), due(2025, 0, 1)}
            << QStringList{"2025.01 ~ 25.02", "2025.01", "2025.01 ~ 2025.02"};
    }
    void periods()
    {
        QFETCH(QString, group);
        QFETCH(QString, advance);
        QFETCH(QString, offset);
        QFETCH(QList<DuesRow>, rows);
        PreparedMember m = member();
        m.named["그룹"] = group;
        // In this test the entry holds a switch and not a date: "1" for in advance, "0" for
        // afterwards.
        m.named["가입년월일"] = advance;
        m.named["분기구분"] = offset;
        PreparedRun r = run(rows.first().month);
        const auto list = slips(m, rows, {"Kesto신문내역", "Pirva신문내역", "기간"}, r);
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts, "texts");
    }

    void newspaperAmounts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QStringList>("texts"); // Kesto신문금액, Pirva신문금액
        // A group that names both papers splits the amount: 30,000 / 2 = 15,000 each. A paper not
        // named in the group gets ten blanks, not a 0.
        QTest::newRow("both papers share") << "KestoPirva" << qint64(30000)
                                           << QStringList{pad("15,000", 10), pad("15,000", 10)};
        QTest::newRow("Kesto alone") << "Kesto" << qint64(30000) << QStringList{pad("30,000", 10), pad("", 10)};
        QTest::newRow("Pirva alone") << "Pirva" << qint64(30000) << QStringList{pad("", 10), pad("30,000", 10)};
        QTest::newRow("another group") << "일반" << qint64(30000) << QStringList{pad("", 10), pad("", 10)};
    }
    void newspaperAmounts()
    {
        QFETCH(QString, group);
        QFETCH(qint64, amount);
        PreparedMember m = member();
        m.named["그룹"] = group;
        const auto list = slips(m, {due(2024, 3, amount)}, {"Kesto신문금액", "Pirva신문금액"}, run(3));
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts, "texts");
    }

    void lastPayment_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<int>("outputMonth");
        QTest::addColumn<QStringList>("texts");
        const QString feb = "지난 2024.02.15에 25,000원 보내주셨습니다";
        // The output month is April, so January and February both qualify and the later one wins.
        // The May slip repeats the sentence: the search starts from the output month, not from
        // each slip.
        QTest::newRow("the last paid month before the output month, on every slip")
            << QList<DuesRow>{paidOn(2024, 0, 30000, "2024-01-10"), paidOn(2024, 1, 25000, "2024.02.15"),
                              due(2024, 3, 30000), due(2024, 4, 30000)}
            << 3 << QStringList{feb, feb};
        QTest::newRow("a month paid at or after the output month is not looked at")
            << QList<DuesRow>{paidOn(2024, 1, 25000, "2024.02.15"), paidOn(2024, 3, 1000, "2024-04-01"),
                              paidOn(2024, 5, 1000, "2024-06-01"), due(2024, 4, 30000)}
            << 3 << QStringList{feb};
        // Nothing is paid before January 2024 in that year, so the search goes back into 2023 and
        // takes December, index 11, before March, index 2. The date is printed with the separators
        // it was stored with.
        QTest::newRow("a year before, the later month first")
            << QList<DuesRow>{paidOn(2023, 11, 1234567, "2023-12-20"), paidOn(2023, 2, 5, "2023-03-01"),
                              due(2024, 0, 30000)}
            << 0 << QStringList{"지난 2023-12-20에 1,234,567원 보내주셨습니다"};
        // The row at index 12 is paid and would be the latest, but it is passed over and November,
        // index 10, is used.
        QTest::newRow("a month index of 12 is no month")
            << QList<DuesRow>{paidOn(2023, 10, 100, "2023-11-01"), paidOn(2023, 12, 200, "2023-12-31"),
                              due(2024, 0, 30000)}
            << 0 << QStringList{"지난 2023-11-01에 100원 보내주셨습니다"};
        QTest::newRow("unpaid months are no payment")
            << QList<DuesRow>{due(2024, 0, 30000), due(2024, 1, 30000)} << 1 << QStringList{""};
        // The payment is still found by its paid mark. The fixed words of the sentence stay, with
        // gaps where the date and the amount would stand.
        QTest::newRow("no date and no amount leave their pieces out")
            << QList<DuesRow>{paidOn(2024, 0, std::nullopt, ""), due(2024, 1, 30000)} << 1
            << QStringList{"지난 에 원 보내주셨습니다"};
    }
    void lastPayment()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(int, outputMonth);
        QStringList texts;
        // The amount keeps its separators whatever the comma option says.
        for (const PreparedSlip &s : slips(member(), rows, {"최종입금일&입금액"}, run(outputMonth, false)))
            texts << s.texts.value(0);
        QTEST(texts, "texts");
    }

    void arrearsBefore_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<QStringList>("texts"); // 전월까지미납액, _전월까지미납액, 전월까지연체료, _전월까지연체료
        // Output month March 2024; the March slip.
        const QList<DuesRow> rows{due(2023, 11, 30000), due(2023, 12, 5000), due(2024, 0, 20000),
                                  due(2024, 1, 10000, 1), due(2024, 2, 30000)};
        // December 2023 and January 2024 are open: 30,000 + 20,000 = 50,000, and 5% of that is
        // 2,500. The row at index 12, the paid February and the March slip itself stay out.
        QTest::newRow("unpaid months of any year, fee once a month")
            << "x" << "5" << rows
            << QStringList{pad("50,000", 10), pad("50,000", 10), pad("2,500", 10), pad("2,500", 10)};
        // 333 + 333 = 666, of which 1.5% is 9.99. The text shows 10, so the fraction is rounded
        // and not cut off.
        QTest::newRow("a fractional rate, rounded once")
            << "x" << "1.5" << QList<DuesRow>{due(2024, 0, 333), due(2024, 1, 333), due(2024, 2, 1)}
            << QStringList{pad("666", 10), pad("666", 10), pad("10", 10), pad("10", 10)};
        QTest::newRow("no late fee") << "x" << "0" << rows
                                     << QStringList{pad("50,000", 10), pad("50,000", 10), pad("0", 10), pad("0", 10)};
        // The 800 takes the place of the percentage, although a rate of 5 is set and two months
        // are open. The unpaid amount itself does not change.
        QTest::newRow("the flat fee a month") << "morvek2" << "5" << rows
                                              << QStringList{pad("50,000", 10), pad("50,000", 10), pad("800", 10),
                                                             pad("800", 10)};
        QTest::newRow("no older months") << "x" << "5" << QList<DuesRow>{due(2024, 2, 30000)}
                                         << QStringList{pad("0", 10), pad("0", 10), pad("0", 10), pad("0", 10)};
    }
    void arrearsBefore()
    {
        QFETCH(QString, login);
        QFETCH(QString, rate);
        QFETCH(QList<DuesRow>, rows);
        PreparedRun r = run(2);
        r.rules.lateFee = giro::readPercent(rate);
        // applyRules is not called here. The login column does nothing but choose this flag, by
        // how the name begins.
        r.rules.flatArrears = login.startsWith("morvek");
        const auto list = slips(member(), rows, {"전월까지미납액", "_전월까지미납액", "전월까지연체료", "_전월까지연체료"}, r);
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts, "texts");
    }

    // Each item works out its own figure: none reads what a row before it left.
    void noRunningAmount()
    {
        PreparedRun r = run(2);
        r.rules.lateFee = giro::readPercent("5");
        r.rules.afterDue = giro::readPercent("10");
        const QStringList layout{"전월까지미납액", "납기후 금액", "미수포함금액", "전월까지연체료", "납기후 금액"};
        const auto list = slips(member(), {due(2024, 1, 20000), due(2024, 2, 30000)}, layout, r);
        QCOMPARE(list.size(), 1);
        // February with 5% is 21,000, and with March's 30,000 that makes 51,000. After the due
        // date, 10% of the March amount is added, 3,000, giving 54,000 both times the item
        // appears.
        QCOMPARE(list[0].texts, (QStringList{pad("20,000", 10), "54,000", pad("51,000", 10), pad("1,000", 10),
                                             "54,000"}));
        QCOMPARE(list[0].amount, 51000);
    }

    void giroNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        // The printed item is filled with blanks on the left up to seven places, while the OCR
        // line fills a short giro number on the right.
        QTest::newRow("five digits") << "61078" << "  61078";
        QTest::newRow("seven digits") << "1234567" << "1234567";
        QTest::newRow("longer, kept whole") << "123456789" << "123456789";
    }
    void giroNumber()
    {
        QFETCH(QString, number);
        PreparedRun r = run(3);
        r.giroNumber = number;
        const auto list = slips(member(), {due(2024, 3, 30000)}, {"지로번호"}, r);
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts.value(0), "text");
    }

    void unpaidMonths_data()
    {
        QTest::addColumn<QList<DuesRow>>("rows");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QStringList>("texts"); // 미납포함월분, 미납포함월분기간, 미납포함월수, 미납월수, 미납월분
        // Output month March 2024: the texts of the March slip.
        QTest::newRow("the slip month alone, later months left out")
            << QList<DuesRow>{due(2024, 2, 30000), due(2024, 3, 30000)} << false
            << QStringList{"2024년3월", "2024.3", "1", "0", ""};
        // The rows are deliberately out of order; the text still has to run by date. The year is
        // written at the first month and again when it changes. Five months are open with March,
        // four without it.
        QTest::newRow("across a year end")
            << QList<DuesRow>{due(2023, 10, 1), due(2024, 1, 1), due(2023, 11, 1), due(2024, 0, 1), due(2024, 2, 1)}
            << false
            << QStringList{"2023년11월, 12월, 2024년1월, 2월, 3월", "2023.11 ~ 2024.3", "5", "4",
                           "2023년11월, 12월, 2024년1월, 2월"};
        QTest::newRow("zero amounts, paid months and a month index of 12 left out")
            << QList<DuesRow>{due(2023, 11, 0), due(2023, 12, 5000), due(2024, 0, 1, 1), due(2024, 1, 7),
                              due(2024, 2, 1)}
            << false << QStringList{"2024년2월, 3월", "2024.2 ~ 2024.3", "2", "1", "2024년2월"};
        // The fixed amount is needed so that the paid March gets a slip at all. As March is not
        // open, the counts with and without the slip month are both 1.
        QTest::newRow("a paid slip month is not unpaid")
            << QList<DuesRow>{due(2024, 1, 1), due(2024, 2, 1, 1)} << true
            << QStringList{"2024년2월", "2024.2", "1", "1", "2024년2월"};
        // March has amount 0, and April lies after the slip, so there is nothing to list: the
        // texts are empty, while the counts print 0.
        QTest::newRow("no unpaid month at all")
            << QList<DuesRow>{due(2024, 2, 0), due(2024, 3, 1)} << true << QStringList{"", "", "0", "0", ""};
        QList<DuesRow> twenty;
        QStringList entries;
        for (int i = 0; i < 20; ++i) {
            // 7 + i counts months from January 2022, so i = 0 is August 2022 and i = 19 is 26
            // months on, March 2024.
            const int year = 2022 + (7 + i) / 12;
            const int month = (7 + i) % 12;
            twenty << due(year, month, 1000);
            // The year stands before the first entry and before each January, which gives 2022년8월
            // first and 2023년1월 five entries later.
            entries << (month == 0 || i == 0 ? QString::number(year) + "년" : QString()) + QString::number(month + 1)
                           + "월";
        }
        QTest::newRow("twenty months, each year named once")
            << twenty << false
            << QStringList{entries.join(", "), "2022.8 ~ 2024.3", "20", "19", entries.mid(0, 19).join(", ")};
    }
    void unpaidMonths()
    {
        QFETCH(QList<DuesRow>, rows);
        QFETCH(bool, fixed);
        PreparedRun r = run(2);
        r.fixedAmount = fixed;
        const auto list = slips(member(), rows, {"미납포함월분", "미납포함월분기간", "미납포함월수", "미납월수", "미납월분"}, r);
        QVERIFY(!list.isEmpty());
        // Later rows may add more slips, so the first one is checked to be March before its texts
        // are read.
        QCOMPARE(list[0].month, 2);
        QTEST(list[0].texts, "texts");
    }

    // The slip's own year and month; the two boxes' texts as typed, the same on every slip.
    void yearMonthAndBoxes()
    {
        PreparedRun r = run(9);
        // The outer blanks have to come through on the slip, unlike those of a free text in the
        // layout, which are trimmed.
        r.paymentNote = " 2024년 회비 ";
        r.writtenDate = "2024. 10. 1";
        QStringList texts;
        for (const PreparedSlip &s : slips(member(), {due(2024, 9, 1), due(2025, 0, 1)},
                                           {"년", "월", "납부항목", "납입내역", "작성일자", "기간"}, r))
            texts << s.texts.join(u'/');
        // 월 has no leading zero and 기간 has one, so January is 1 in the one and 01 in the other.
        QCOMPARE(texts, (QStringList{"2024/10/ 2024년 회비 / 2024년 회비 /2024. 10. 1/2024.10",
                                     "2025/1/ 2024년 회비 / 2024년 회비 /2024. 10. 1/2025.01"}));
    }

    void paidTotals_data()
    {
        using Totals = giro::PaidTotals;
        QTest::addColumn<Totals>("totals");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("texts"); // 전월누계액, 년누계액
        const Totals year{{{2024, 0}, 100}, {{2024, 2}, 50}, {{2024, 4}, 2500000}, {{2024, 5}, 7}, {{2023, 4}, 999}};
        // January has no month before it in the year, so both figures are 0, although January
        // itself has a total.
        QTest::newRow("January") << year << 0 << QStringList{pad("0", 15), pad("0", 15)};
        // The slip is for June, index 5. The month before is May with 2,500,000. From January to
        // May it is 100 + 50 + 2,500,000 = 2,500,150; June's own 7 and the May of 2023 stay out.
        QTest::newRow("June: May, and January to May") << year << 5
                                                       << QStringList{pad("2,500,000", 15), pad("2,500,150", 15)};
        // The slip is for May and April has no entry, so the first text is empty. The year so far
        // is still 100 + 50 = 150.
        QTest::newRow("no paid month before") << year << 4 << QStringList{"", pad("150", 15)};
        QTest::newRow("nothing paid in the year") << Totals{{{2023, 4}, 999}} << 5 << QStringList{"", ""};
        // An entry of 0 is printed as 0, while a month without an entry leaves the text empty. The
        // totals therefore have to keep their zero entries.
        QTest::newRow("a paid month of 0") << Totals{{{2024, 4}, 0}} << 5 << QStringList{pad("0", 15), pad("0", 15)};
        QTest::newRow("wider than its places, shown whole")
            << Totals{{{2024, 4}, 1234567890123}} << 5 << QStringList{"1,234,567,890,123", "1,234,567,890,123"};
    }
    void paidTotals()
    {
        QFETCH(giro::PaidTotals, totals);
        QFETCH(int, month);
        // The comma option is off, yet the texts expect separators: these two items do not follow
        // it.
        PreparedRun r = run(month, false);
        r.paidTotals = totals;
        const auto list = slips(member(), {due(2024, month, 1)}, {"전월누계액", "년누계액"}, r);
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts, "texts");
    }

    void rows_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        // The number before the name picks the field: 006 is the home address, but delivery place
        // "0" puts the company address from field 3 there.
        QTest::newRow("home line, mail to the company") << "0" << "006 자택" << "회사주소";
        QTest::newRow("home line, no delivery place") << "" << "006 자택" << "";
        // A trailing underscore turns the choice by delivery place off, so field 6 is printed even
        // with no place given.
        QTest::newRow("home line itself") << "" << "006 자택_" << "자택주소";
        // The swap works the other way too: 005 is the company zip, and place "1" prints the home
        // zip from field 8.
        QTest::newRow("company zip, mail home") << "1" << "005 우편" << "333-444";
        QTest::newRow("zip item") << "1" << "우편번호" << "333-444";
        QTest::newRow("member code") << "0" << "033 코드" << "A1023";
        QTest::newRow("free text trimmed") << "0" << "  감사합니다 " << "감사합니다";
        // With no giro number in the run the item still keeps its seven places, as blanks.
        QTest::newRow("giro number, none typed") << "0" << "지로번호" << pad("", 7);
        QTest::newRow("count of instalments") << "0" << "총회차" << "24";
    }
    void rows()
    {
        QFETCH(QString, place);
        QFETCH(QString, content);
        const auto list = slips(member(place), {due(2024, 3, 30000)}, {content}, run(3));
        QCOMPARE(list.size(), 1);
        QTEST(list[0].texts.value(0), "text");
    }
};

QTEST_GUILESS_MAIN(TestPreparedItems)
#include "tst_prepared_items.moc"
