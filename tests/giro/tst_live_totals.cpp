// The live slips' counting items drawn from values: the lifetime fee spaced like an amount, the instalment plan of
// the member's record, the association's paid totals, the member's payment table of the year, the school marks,
// and the member's photo with its search order over real files.
#include "giro/live_totals.h"

#include "support/dues_rows.h"
#include "platform/error_log.h"
#include "support/live_items.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace giro;
using Rows = QList<members::DuesRow>;
using Totals = giro::PaidTotals;

// Declared so that the test tables can carry whole row lists and totals maps as column values,
// through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Totals)

namespace {

constexpr double kX = 20;
constexpr double kY = 30;
const QString kFont = QStringLiteral("바탕체");

LiveMember memberWith(const QVariantMap &fields, const Rows &rows = {}) { return fixture::liveMember(fields, rows); }

// A paid row with its payment date. The month counts from 0, so 2 is March; the fixture's fourth
// argument is 1 for paid and 0 for unpaid.
members::DuesRow paid(int year, int month, qint64 amount, const QString &date)
{
    members::DuesRow r = fixture::duesRow(year, month, amount, 1, 7);
    r.date = date;
    return r;
}

// The output month counts from 1, unlike the month of a dues row: a run of (2024, 5) belongs with
// rows of (2024, 4).
LiveRun runOf(int year, int month)
{
    LiveRun run;
    run.workYear = year;
    run.outputMonth = month;
    return run;
}

DrawnSlip drawn(ItemFamily family, const QString &content, const LiveMember &m, const LiveRun &run,
                double size = 10)
{
    // A size under 1 is replaced by 10 in the third value only; the last one keeps the size as
    // given.
    return fixture::drawItem(family, content, m, run, {kX, kY, size < 1 ? 10 : size, kFont, size});
}

// Each text as "text@x,y", the offsets from the row's place.
QStringList placed(const DrawnSlip &out)
{
    QStringList t;
    // The list keeps the drawing order, so comparing it checks the order as well as the places.
    // Font and bold are left out, and an empty list means that no text was drawn.
    for (const SlipText &text : out.texts)
        t << QStringLiteral("%1@%2,%3").arg(text.text).arg(text.x - kX).arg(text.y - kY);
    return t;
}

// A text drawn a character a cell, pitch mm apart from the row's place.
QStringList spacedAt(const QString &text, double pitch)
{
    QStringList t;
    // Blank cells count too: "   300,000" at pitch 2 starts with blanks at 0, 2 and 4, and the 3
    // stands at 6. The numbers are formatted as in placed(), so 10.0 gives "10" on both sides and
    // the strings can match.
    for (qsizetype i = 0; i < text.size(); ++i)
        t << QStringLiteral("%1@%2,0").arg(text.at(i)).arg(double(i) * pitch);
    return t;
}

} // namespace

// Each drawing test builds a member and a run from plain values, draws a single item and compares
// what came out. A slot ending in _data fills the table for the slot of the same name, so the
// column names and types must agree with the QFETCH lines there.
class TestLiveTotals : public QObject {
    Q_OBJECT
private slots:
    // The fee fills ten cells, right-aligned: three blanks before "300,000", four before "300000".
    // At size 9 the pitch is 2 mm; at size 10 it is the number in the item's name, or the amount
    // gap when the name has none.
    void lifetimeFee_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QStringList>("expected");

        // Month 4 is May, the output month of the run in lifetimeFee(). The row only has to exist:
        // its 30,000 is never drawn, as the fee comes from the rules.
        const Rows may{fixture::duesRow(2024, 4, 30000, 0, 7)};
        const Rows mayPaid{fixture::duesRow(2024, 4, 30000, 1, 7)};
        QTest::newRow("comma, size 9: 2 mm") << "평생회비5" << may << true << 9.0 << "300000"
                                            << spacedAt("   300,000", 2);
        QTest::newRow("no comma") << "평생회비" << may << false << 9.0 << "300000" << spacedAt("    300000", 2);
        QTest::newRow("size 10, digits in the item") << "평생회비5" << may << true << 10.0 << "300000"
                                                    << spacedAt("   300,000", 5);
        QTest::newRow("size 10, no digits: amount gap") << "평생회비 안내" << may << true << 10.0 << "300000"
                                                       << spacedAt("   300,000", 3);
        QTest::newRow("paid month drawn all the same") << "평생회비" << mayPaid << true << 9.0 << "300000"
                                                      << spacedAt("   300,000", 2);
        QTest::newRow("the rules table's fee") << "평생회비" << may << true << 9.0 << "250000"
                                              << spacedAt("   250,000", 2);
        // One row misses the month and the other the year, so both parts have to match before a
        // fee is drawn.
        QTest::newRow("no row of the month: nothing")
            << "평생회비" << Rows{fixture::duesRow(2024, 3, 30000, 0, 7), fixture::duesRow(2023, 4, 30000, 0, 7)}
            << true << 9.0 << "300000" << QStringList{};
    }
    void lifetimeFee()
    {
        QFETCH(QString, item);
        QFETCH(Rows, rows);
        QFETCH(bool, comma);
        QFETCH(double, size);
        QFETCH(QString, fee);
        QFETCH(QStringList, expected);
        LiveRun run = runOf(2024, 5);
        run.options.comma = comma;
        // A gap of 3 differs from the 2 mm of small sizes and from the 5 in the item's name, so
        // the expected places show which source gave the pitch.
        run.options.amountGap = QStringLiteral("3");
        QList<Rule> rules = Rules::defaults();
        // Only the fee rule is changed and the other defaults stay. The list is a copy, so the
        // change reaches the run only through Rules::fromList below.
        for (Rule &r : rules)
            if (r.name == u"giro.lifetimeFee")
                r.match = fee;
        run.rules = Rules::fromList(rules);
        QCOMPARE(placed(drawn(ItemFamily::Instalments, item, memberWith({}, rows), run, size)), expected);
    }

    // A Rules built without a list must already hold the fee, since a run that sets no rules
    // depends on it.
    void lifetimeFeeDefault() { QCOMPARE(Rules().match(QStringLiteral("giro.lifetimeFee")), QStringLiteral("300000")); }

    // 회차 is the number of the instalment in the output month, with the starting month counted as
    // 1: (year - start year) * 12 + month - start month + 1. For 2019-03 and February 2020 that is
    // 12 - 1 + 1 = 12.
    void instalments_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected");

        // Makes a member record of one field. The name must be a null-terminated literal, because
        // fromUtf16 gets no length.
        auto with = [](const char16_t *name, const QString &value) {
            return QVariantMap{{QString::fromUtf16(name), value}};
        };
        QTest::newRow("회차 2019-03, Feb 2020") << "회차" << with(u"참고9", "2019-03") << true << 2020 << 2
                                                << QStringList{"12@0,0"};
        // The year is read from the front and the month from the last two characters, so the
        // hyphen is not needed.
        QTest::newRow("회차 without hyphen") << "회차" << with(u"참고9", "201903") << true << 2019 << 3
                                            << QStringList{"1@0,0"};
        QTest::newRow("회차 month before the first") << "회차" << with(u"참고9", "2019-03") << true << 2019 << 2
                                                    << QStringList{"0@0,0"};
        // Nothing stops the count at zero: December 2018 gives -12 + 9 + 1 = -2.
        QTest::newRow("회차 further back") << "회차" << with(u"참고9", "2019-03") << true << 2018 << 12
                                          << QStringList{"-2@0,0"};
        // An empty field reads as year 0 and month 0, and the item is still drawn: 2020 * 12 + 2 +
        // 1 = 24243.
        QTest::newRow("회차 empty: year 0") << "회차" << QVariantMap{} << true << 2020 << 2
                                           << QStringList{"24243@0,0"};
        // The last two characters are "-3", a negative month, so January 2019 gives 1 + 3 + 1 = 5.
        QTest::newRow("회차 2019-3 reads -3") << "회차" << with(u"참고9", "2019-3") << true << 2019 << 1
                                             << QStringList{"5@0,0"};
        // The stored text is reduced to its number and written anew, so 원 goes and the commas
        // follow the option, not the record.
        QTest::newRow("총금액 comma") << "총금액" << with(u"참고10", "1,200,000원") << true << 2024 << 5
                                      << QStringList{"1,200,000@0,0"};
        QTest::newRow("총금액 no comma") << "총금액" << with(u"참고10", "1,200,000원") << false << 2024 << 5
                                         << QStringList{"1200000@0,0"};
        QTest::newRow("총금액 empty") << "총금액" << QVariantMap{} << true << 2024 << 5 << QStringList{"0@0,0"};
        // Unlike 총금액, this field is drawn as text: the leading blank and 회 stay, and an empty
        // field draws nothing instead of a 0.
        QTest::newRow("총회차 as stored") << "총회차" << with(u"참고11", " 24회") << true << 2024 << 5
                                         << QStringList{" 24회@0,0"};
        QTest::newRow("총회차 empty") << "총회차" << QVariantMap{} << true << 2024 << 5 << QStringList{};
    }
    void instalments()
    {
        QFETCH(QString, item);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, comma);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        LiveRun run = runOf(year, month);
        run.options.comma = comma;
        QCOMPARE(placed(drawn(ItemFamily::Instalments, item, memberWith(fields), run)), expected);
    }

    // Totals are keyed by year and month, the month again from 0. 전월누계액 takes the month before the
    // output month; 년누계액 adds the months of the same year before it, here 1,000,000 + 2,786,500 =
    // 3,786,500 for May.
    void paidTotals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("month");
        QTest::addColumn<Totals>("totals");
        QTest::addColumn<QStringList>("expected");

        // Paid in 2024: March 1,000,000, April 2,786,500; a year earlier and May do not count for May.
        const Totals totals{{{2024, 2}, 1000000}, {{2024, 3}, 2786500}, {{2024, 4}, 5},
                            {{2023, 3}, 7}};
        // Fifteen characters in all, the width to which the totals are padded; "2,786,500" has
        // nine and so gets six blanks.
        const QString zero = QString(14, u' ') + u'0';
        QTest::newRow("전월누계액 May: April") << "전월누계액" << 5 << totals
                                               << QStringList{QString(6, u' ') + "2,786,500@0,0"};
        QTest::newRow("년누계액 May: January to April") << "년누계액" << 5 << totals
                                                        << QStringList{QString(6, u' ') + "3,786,500@0,0"};
        // January has no earlier month in its year and draws a 0, whereas a later month without an
        // entry draws nothing.
        QTest::newRow("전월누계액 January") << "전월누계액" << 1 << totals << QStringList{zero + "@0,0"};
        QTest::newRow("년누계액 January") << "년누계액" << 1 << totals << QStringList{zero + "@0,0"};
        QTest::newRow("전월누계액 no paid rows") << "전월누계액" << 3 << totals << QStringList{};
        QTest::newRow("년누계액 no paid rows") << "년누계액" << 2 << totals << QStringList{};
        // An entry of 0 for January is enough to draw the item: what counts is that the entry
        // exists, not its amount.
        QTest::newRow("년누계액 a zero sum is drawn") << "년누계액" << 2 << Totals{{{2024, 0}, 0}}
                                                      << QStringList{zero + "@0,0"};
        // Fourteen digits and four commas make 18 characters, and none of them is cut to fit the
        // width.
        const Totals huge{{{2024, 3}, 12345678901234}};
        QTest::newRow("wider than 15: unpadded") << "전월누계액" << 5 << huge
                                                 << QStringList{"12,345,678,901,234@0,0"};
    }
    void paidTotals()
    {
        QFETCH(QString, item);
        QFETCH(int, month);
        QFETCH(Totals, totals);
        QFETCH(QStringList, expected);
        LiveRun run = runOf(2024, month);
        run.paidTotals = totals;
        run.options.comma = false;   // the totals are grouped whatever the box says
        QCOMPARE(placed(drawn(ItemFamily::Totals, item, memberWith({}), run)), expected);
    }

    // The year stands at the top, then the payments from 14 mm down, 5 mm apart and newest first,
    // then the sum and the number of payments at 75 mm. A date shows its last five characters,
    // whatever the separator.
    void paymentHistory_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("expected");

        // June 2024: 30,000 paid in March, April and June; an unpaid May, a paid July after the output month, a
        // paid June of the year before and a 월 12 row never show.
        const Rows year{paid(2024, 2, 30000, "2024-03-10"), paid(2024, 3, 30000, "2024-04-10"),
                        fixture::duesRow(2024, 4, 30000, 0, 7),  paid(2024, 5, 30000, "2024-06-12"),
                        paid(2024, 6, 30000, "2024-07-11"),       paid(2023, 5, 30000, "2023-06-01"),
                        paid(2024, 12, 90000, "2024-12-31")};
        // Amounts are padded to ten characters. The string ends at the comma, and each use adds
        // its own distance down.
        const QString amount = QString(4, u' ') + "30,000@15,";
        QTest::newRow("three payments to June")
            << 6 << year
            << QStringList{"2024@0,0",      "06-12@0,14",    amount + "14", "3구좌@45,14",  "04-10@0,19",
                           amount + "19",   "03-10@0,24",    amount + "24", QString(4, u' ') + "90,000@15,75",
                           "3@46,75"};
        // Not even the year is drawn here, while the next row, with a single unpaid month in
        // June's table, still gets it but no total line.
        QTest::newRow("January: nothing") << 1 << year << QStringList{};
        QTest::newRow("no paid month: the year alone")
            << 6 << Rows{fixture::duesRow(2024, 2, 30000, 0, 7)} << QStringList{"2024@0,0"};
        QTest::newRow("dates with points")
            << 6 << Rows{paid(2024, 4, 1000, "2024.05.25")}
            << QStringList{"2024@0,0", "05.25@0,14", QString(5, u' ') + "1,000@15,14", "3구좌@45,14",
                           QString(5, u' ') + "1,000@15,75", "1@46,75"};
    }
    void paymentHistory()
    {
        QFETCH(int, month);
        QFETCH(Rows, rows);
        QFETCH(QStringList, expected);
        // The text of 전화4 is drawn once, beside the newest payment, and not repeated on the lines
        // below.
        const LiveMember m = memberWith({{QStringLiteral("전화4"), QStringLiteral("3구좌")}}, rows);
        QCOMPARE(placed(drawn(ItemFamily::Totals, QStringLiteral("후원금 납부내역"), m, runOf(2024, month))), expected);
    }

    // Twelve paid months: the twelfth line at 69 mm, above the total line; a sum of 100,000,000 or more unpadded.
    void paymentHistoryFullYear()
    {
        Rows rows;
        // The row's month runs from 0 to 11 while the date needs 01 to 12, hence the + 1 and the
        // padding to two digits.
        for (int month = 0; month < 12; ++month)
            rows << paid(2024, month, 10000000, QStringLiteral("2024-%1-01").arg(month + 1, 2, 10, QLatin1Char('0')));
        const QStringList out =
            placed(drawn(ItemFamily::Totals, QStringLiteral("후원금 납부내역"), memberWith({}, rows), runOf(2024, 12)));
        // January is the oldest payment and so comes last: 14 + 11 * 5 = 69 mm.
        QVERIFY(out.contains(QStringLiteral("01-01@0,69")));
        // Twelve times 10,000,000 makes 120,000,000, eleven characters with its commas, one more
        // than the padded width.
        QVERIFY(out.contains(QStringLiteral("120,000,000@15,75")));
        QVERIFY(out.contains(QStringLiteral("12@46,75")));
    }

    // The title picks how far across the ring goes, and the item's name picks which set of
    // distances applies. The title must equal one of the three characters exactly: a longer word
    // or a leading blank draws no ring.
    void schoolMarks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("초중고 초") << "초중고" << "초" << QStringList{"○@0,0"};
        QTest::newRow("초중고 중") << "초중고" << "중" << QStringList{"○@12,0"};
        QTest::newRow("초중고 고") << "초중고" << "고" << QStringList{"○@14,0"};
        QTest::newRow("초중고15 초") << "초중고15" << "초" << QStringList{"○@0,0"};
        QTest::newRow("초중고15 중") << "초중고15" << "중" << QStringList{"○@18,0"};
        QTest::newRow("초중고15 고") << "초중고15" << "고" << QStringList{"○@36,0"};
        QTest::newRow("초등") << "초중고" << "초등" << QStringList{};
        QTest::newRow("leading blank") << "초중고15" << " 초" << QStringList{};
        QTest::newRow("empty") << "초중고" << "" << QStringList{};
    }
    void schoolMarks()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        const LiveMember m = memberWith({{QStringLiteral("직책"), title}});
        QCOMPARE(placed(drawn(ItemFamily::Totals, item, m, runOf(2024, 5))), expected);
    }

    // Two conditions must hold together: three slashes in a row somewhere in the organisation's
    // name, and a file name from the run's photo lookup.
    void picture_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("with ///") << "한빛///동문회" << "/photos/m7.jpg" << true;
        QTest::newRow("two slashes") << "한빛//동문회" << "/photos/m7.jpg" << false;
        QTest::newRow("slashes apart") << "한빛/ / /" << "/photos/m7.jpg" << false;
        QTest::newRow("no photo") << "///" << "" << false;
    }
    void picture()
    {
        QFETCH(QString, organisation);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        LiveRun run = runOf(2024, 5);
        run.organisation = organisation;
        qint64 asked = 0;
        // The lookup captures asked and file by reference, so both must outlive the drawing.
        // Starting asked at 0 shows later that the lookup was really called, and with the member's
        // code.
        run.photoFile = [&](qint64 codeman) {
            asked = codeman;
            return file;
        };
        const DrawnSlip out = drawn(ItemFamily::Picture, QStringLiteral("그림"), memberWith({}), run);
        QVERIFY(out.texts.isEmpty());
        if (!shown) {
            QVERIFY(out.pictures.isEmpty());
            return;
        }
        QCOMPARE(asked, 7);
        QCOMPARE(out.pictures.size(), 1);
        const SlipPicture &p = out.pictures.first();
        QCOMPARE(p.path, file);
        QCOMPARE(std::pair(p.x, p.y), std::pair(kX, kY));
        // The size is compared within 0.01 mm, as QCOMPARE on doubles would demand far closer
        // agreement than two decimals give.
        QVERIFY(qAbs(p.width - 59.52) < 0.01);
        QVERIFY(qAbs(p.height - 44.64) < 0.01);
    }

    // The search order over the files of the photo folder, told apart by content, not by name.
    void photoSearch_data()
    {
        // Each entry is an ending put after the member's base name; "bad" in front marks content
        // that is no picture, and "7.jpg" is a special case. In the found column "-" means no
        // file, because an empty text already stands for the bare name.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("found");
        QTest::newRow("jpg before gif") << QStringList{".jpg", ".gif"} << ".jpg";
        QTest::newRow("gif before bmp") << QStringList{".bmp", ".gif"} << ".gif";
        QTest::newRow("bmp before the bare name") << QStringList{".bmp", ""} << ".bmp";
        QTest::newRow("the bare name") << QStringList{""} << "";
        QTest::newRow("none") << QStringList{} << "-";
        // Member127_0.jpg begins with Member12, so a search by prefix would wrongly take it for
        // member 12.
        QTest::newRow("another member's only") << QStringList{"7.jpg"} << "-";
        // The first file that exists settles the search: the good .gif beside the broken .jpg is
        // not tried.
        QTest::newRow("unreadable first: nothing") << QStringList{"bad.jpg", ".gif"} << "-";
    }
    void photoSearch()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        QTemporaryDir app;
        QVERIFY(app.isValid());
        const QString folder = app.path() + QStringLiteral("/사진/");
        QVERIFY(QDir().mkpath(folder));
        const QString base = folder + QStringLiteral("Member12_0");
        // GIF content under every name: the name's extension says nothing about what the file holds.
        for (const QString &name : present) {
            const bool bad = name.startsWith(u"bad");
            // mid(3) takes "bad" off, so "bad.jpg" is written as Member12_0.jpg. The file object
            // ends with each pass, which flushes and closes the file before the search reads it.
            QFile f(name == u"7.jpg" ? folder + QStringLiteral("Member127_0.jpg") : base + (bad ? name.mid(3) : name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The length is given because the bytes include nulls; without it the array would end
            // at the first one, after seven bytes.
            f.write(bad ? QByteArray("not a picture") : QByteArray("GIF89a\x01\x00\x01\x00", 10));
        }
        // The log folder is program-wide state, so it is set before the search, which may write to
        // it. It is reset before the first QCOMPARE, since a failing comparison returns at once
        // and would leave it pointing at a folder about to be deleted.
        errorlog::setProgramFolder(app.path());
        const QString path = slipPhotoFile(app.path() + u'/', QStringLiteral("Member.mdb"), 12);
        errorlog::setProgramFolder(QString());
        QCOMPARE(path, found == u"-" ? QString() : base + found);
        // A photo that is there but holds no picture is written to the error log; a missing one is not.
        const bool logged = !QDir(app.path() + QStringLiteral("/Log")).entryList(QDir::Files).isEmpty();
        // The expected result hangs on the row's name, so renaming that row in photoSearch_data()
        // means changing it here too.
        QCOMPARE(logged, QTest::currentDataTag() == QByteArray("unreadable first: nothing"));
    }
};

// No application object is created, so code reached from these tests must not need one.
QTEST_APPLESS_MAIN(TestLiveTotals)
#include "tst_live_totals.moc"
