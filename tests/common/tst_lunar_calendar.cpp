#include "common/lunar_calendar.h"
#include "platform/app_error.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <numeric>

namespace {

// One lunar year of the published calendar: the solar date of 1/1, the month the leap month follows (0: none) and
// the month lengths in calendar order, the leap month in its place.
struct PublishedYear {
    int year = 0;
    QDate newYear;
    int leapAfter = 0;
    QList<int> lengths;
};

QList<PublishedYear> readPublishedYears()
{
    QList<PublishedYear> years;
    QFile file(QStringLiteral(DONGMUN_FIXTURES "/lunar_years.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return years;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 3)
            continue;
        PublishedYear y;
        y.year = fields[0].toInt();
        y.newYear = QDate::fromString(QString::fromLatin1(fields[1]), Qt::ISODate);
        y.leapAfter = fields[2].toInt();
        for (qsizetype i = 3; i < fields.size(); ++i)
            y.lengths.append(fields[i].toInt());
        years.append(y);
    }
    return years;
}

const QList<PublishedYear> &publishedYears()
{
    static const QList<PublishedYear> years = readPublishedYears();
    return years;
}

} // namespace

class TestLunarCalendar : public QObject {
    Q_OBJECT
private slots:
    void publishedCalendarIsWhole()
    {
        // Every year once, each starting where the one before ends, with twelve months or a leap thirteenth.
        const QList<PublishedYear> &years = publishedYears();
        QCOMPARE(years.size(), lunar::kLastYear - lunar::kFirstYear + 1);
        QDate next = QDate(1881, 1, 30);
        for (qsizetype i = 0; i < years.size(); ++i) {
            const PublishedYear &y = years[i];
            const QByteArray where = QByteArray::number(y.year);
            QVERIFY2(y.year == lunar::kFirstYear + i, where);
            QVERIFY2(y.newYear == next, where);
            QVERIFY2(y.leapAfter >= 0 && y.leapAfter <= 12, where);
            QVERIFY2(y.lengths.size() == (y.leapAfter ? 13 : 12), where);
            for (int length : y.lengths)
                QVERIFY2(length == 29 || length == 30, where);
            next = y.newYear.addDays(std::accumulate(y.lengths.cbegin(), y.lengths.cend(), 0));
        }
        QCOMPARE(next, QDate(2051, 2, 11));
    }

    void monthsFollowPublishedCalendar_data()
    {
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < publishedYears().size(); ++i)
            QTest::newRow(QByteArray::number(publishedYears()[i].year).constData()) << int(i);
    }
    void monthsFollowPublishedCalendar()
    {
        // Day 1 and the last day of every regular month; a month of 29 days runs on from day 30 into what follows
        // it, which is how the leap month after it is reached, as there is no leap-month flag.
        QFETCH(int, index);
        const PublishedYear &y = publishedYears()[index];
        QCOMPARE(lunar::yearLength(y.year), std::accumulate(y.lengths.cbegin(), y.lengths.cend(), 0));
        QDate first = y.newYear;
        int month = 0;
        for (qsizetype slot = 0; slot < y.lengths.size(); ++slot) {
            const int length = y.lengths[slot];
            const bool leap = y.leapAfter && slot == y.leapAfter;
            if (!leap) {
                ++month;
                const QByteArray where = QStringLiteral("%1-%2").arg(y.year).arg(month).toLatin1();
                QVERIFY2(lunar::toSolar(y.year, month, 1) == first, where);
                QVERIFY2(lunar::toSolar(y.year, month, length) == first.addDays(length - 1), where);
                if (length == 29)
                    QVERIFY2(lunar::toSolar(y.year, month, 30) == first.addDays(29), where);
            }
            first = first.addDays(length);
        }
        QCOMPARE(month, 12);
    }

    void conversion_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("first day of the table") << 1881 << 1 << 1 << QDate(1881, 1, 30) << QStringLiteral("일요일");
        QTest::newRow("1900 not leap") << 1900 << 1 << 1 << QDate(1900, 1, 31) << QStringLiteral("수요일");
        QTest::newRow("end of solar year") << 1881 << 11 << 11 << QDate(1881, 12, 31) << QStringLiteral("토요일");
        QTest::newRow("day 30 of a 29-day month") << 1881 << 1 << 30 << QDate(1881, 2, 28) << QStringLiteral("월요일");
        QTest::newRow("last day of the table") << 2050 << 12 << 29 << QDate(2051, 2, 10) << QStringLiteral("금요일");
        // 2023 has a leap second month of 29 days between the second and the third month.
        QTest::newRow("before leap month") << 2023 << 2 << 29 << QDate(2023, 3, 20) << QStringLiteral("월요일");
        QTest::newRow("after leap month") << 2023 << 3 << 1 << QDate(2023, 4, 20) << QStringLiteral("목요일");
        // 2020: leap fourth month; 1984: leap tenth month, in slot 11 of the year.
        QTest::newRow("2020 fifth after leap fourth") << 2020 << 5 << 1 << QDate(2020, 6, 21) << QStringLiteral("일요일");
        QTest::newRow("1984 eleventh after leap tenth") << 1984 << 11 << 1 << QDate(1984, 12, 22) << QStringLiteral("토요일");
        // Seollal (first day of the first month), from the published Korean calendar.
        QTest::newRow("seollal 2000") << 2000 << 1 << 1 << QDate(2000, 2, 5) << QStringLiteral("토요일");
        QTest::newRow("seollal 2010") << 2010 << 1 << 1 << QDate(2010, 2, 14) << QStringLiteral("일요일");
        QTest::newRow("seollal 2020") << 2020 << 1 << 1 << QDate(2020, 1, 25) << QStringLiteral("토요일");
        QTest::newRow("seollal 2024") << 2024 << 1 << 1 << QDate(2024, 2, 10) << QStringLiteral("토요일");
        QTest::newRow("seollal 2025") << 2025 << 1 << 1 << QDate(2025, 1, 29) << QStringLiteral("수요일");
        QTest::newRow("seollal 2026") << 2026 << 1 << 1 << QDate(2026, 2, 17) << QStringLiteral("화요일");
        // Chuseok (15th day of the eighth month).
        QTest::newRow("chuseok 2000") << 2000 << 8 << 15 << QDate(2000, 9, 12) << QStringLiteral("화요일");
        QTest::newRow("chuseok 2020") << 2020 << 8 << 15 << QDate(2020, 10, 1) << QStringLiteral("목요일");
        QTest::newRow("chuseok 2024") << 2024 << 8 << 15 << QDate(2024, 9, 17) << QStringLiteral("화요일");
        QTest::newRow("chuseok 2025") << 2025 << 8 << 15 << QDate(2025, 10, 6) << QStringLiteral("월요일");
        // More new years and harvest moons of the published calendar, in years with a leap month or next to one.
        QTest::newRow("seollal 1966") << 1966 << 1 << 1 << QDate(1966, 1, 22) << QStringLiteral("토요일");
        QTest::newRow("chuseok 1966") << 1966 << 8 << 15 << QDate(1966, 9, 29) << QStringLiteral("목요일");
        QTest::newRow("chuseok 1990") << 1990 << 8 << 15 << QDate(1990, 10, 3) << QStringLiteral("수요일");
        QTest::newRow("seollal 2009") << 2009 << 1 << 1 << QDate(2009, 1, 26) << QStringLiteral("월요일");
        QTest::newRow("chuseok 2009") << 2009 << 8 << 15 << QDate(2009, 10, 3) << QStringLiteral("토요일");
        QTest::newRow("seollal 2016") << 2016 << 1 << 1 << QDate(2016, 2, 8) << QStringLiteral("월요일");
        QTest::newRow("chuseok 2016") << 2016 << 8 << 15 << QDate(2016, 9, 15) << QStringLiteral("목요일");
        QTest::newRow("seollal 2017") << 2017 << 1 << 1 << QDate(2017, 1, 28) << QStringLiteral("토요일");
        QTest::newRow("chuseok 2017") << 2017 << 8 << 15 << QDate(2017, 10, 4) << QStringLiteral("수요일");
        QTest::newRow("chuseok 2033") << 2033 << 8 << 15 << QDate(2033, 9, 8) << QStringLiteral("목요일");
        QTest::newRow("chuseok 2036") << 2036 << 8 << 15 << QDate(2036, 10, 4) << QStringLiteral("토요일");
        QTest::newRow("chuseok 2042") << 2042 << 8 << 15 << QDate(2042, 9, 28) << QStringLiteral("일요일");
        // 2009 has a leap fifth month of 29 days, 2033 a leap eleventh of 29 days.
        QTest::newRow("2009 last of the fifth") << 2009 << 5 << 30 << QDate(2009, 6, 22) << QStringLiteral("월요일");
        QTest::newRow("2009 sixth after leap fifth") << 2009 << 6 << 1 << QDate(2009, 7, 22) << QStringLiteral("수요일");
        QTest::newRow("2033 twelfth after leap eleventh") << 2033 << 12 << 1 << QDate(2034, 1, 20) << QStringLiteral("금요일");
        // The last month of 2050 has 29 days: its day 30 is the new year of 2051.
        QTest::newRow("2050 day 30 of the last month") << 2050 << 12 << 30 << QDate(2051, 2, 11) << QStringLiteral("토요일");
    }
    void conversion()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, solar);
        QFETCH(QString, weekday);
        QString name = QStringLiteral("unchanged");
        QVERIFY(GF_LUN2SOL(year, month, day, name));
        QCOMPARE(QDate(year, month, day), solar);
        QCOMPARE(name, weekday);
    }

    void yearOutsideTableFails_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("1880") << 1880;
        QTest::newRow("2051") << 2051;
    }
    void yearOutsideTableFails()
    {
        QFETCH(int, year);
        TempProgram program;
        int y = year, m = 1, d = 1;
        QString name = QStringLiteral("unchanged");
        try {
            GF_LUN2SOL(y, m, d, name);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.number, 9);
        }
        QCOMPARE(y, year);
        QCOMPARE(m, 1);
        QCOMPARE(d, 1);
        QCOMPARE(name, QStringLiteral("unchanged"));
        // The failure is in the log under the procedure's name.
        const QStringList logs = QDir(program.home() + QStringLiteral("Log")).entryList(QDir::Files);
        QCOMPARE(logs.size(), 1);
        QVERIFY(program.readFile(QStringLiteral("Log/") + logs[0]).contains("GF_LUN2SOL\t9\t"));
    }

    void monthOrDayOutOfRangeIsRefused_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("month 0") << 0 << 1;
        QTest::newRow("month 13") << 13 << 1;
        QTest::newRow("day 0") << 1 << 0;
        QTest::newRow("day 31") << 1 << 31;
    }
    void monthOrDayOutOfRangeIsRefused()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        int y = 2000, m = month, d = day;
        QString name;
        QVERIFY(!GF_LUN2SOL(y, m, d, name));
        QCOMPARE(y, 2000);
        QCOMPARE(m, month);
        QCOMPARE(d, day);
        QVERIFY(name.isEmpty());
    }

    void tableIsWellFormed()
    {
        for (int year = lunar::kFirstYear; year <= lunar::kLastYear; ++year) {
            const QLatin1String code = lunar::yearCode(year);
            QCOMPARE(code.size(), 13);
            int leaps = 0;
            for (int i = 0; i < 13; ++i) {
                const char c = code[i].toLatin1();
                QVERIFY2(c >= '0' && c <= '4', qPrintable(QString::number(year)));
                if (c == '0')
                    QVERIFY2(i == 12, qPrintable(QString::number(year)));
                if (c >= '3') {
                    ++leaps;
                    QVERIFY2(i > 0, qPrintable(QString::number(year)));
                }
            }
            QCOMPARE(leaps, code[12] == QLatin1Char('0') ? 0 : 1);
            const int len = lunar::yearLength(year);
            QVERIFY2((len >= 353 && len <= 355) || (len >= 383 && len <= 385), qPrintable(QString::number(year)));
        }
    }

    void seollalFallsBetweenJanuary21AndFebruary20()
    {
        // Every new lunar year starts at the new moon nearest the start of spring; a typing error in the table
        // moves some Seollal out of this window.
        for (int year = lunar::kFirstYear; year <= lunar::kLastYear; ++year) {
            const QDate seollal = lunar::toSolar(year, 1, 1);
            QCOMPARE(seollal.year(), year);
            QVERIFY2(seollal >= QDate(year, 1, 21) && seollal <= QDate(year, 2, 20), qPrintable(seollal.toString(Qt::ISODate)));
        }
    }

    void daysFollowOneAnother()
    {
        // Each day of a regular month is the solar day after the one before it; the first of a month follows the
        // last of the month before, or the leap month between them; years join up in the same way.
        QDate previous;
        for (int year = lunar::kFirstYear; year <= lunar::kLastYear; ++year) {
            const QLatin1String code = lunar::yearCode(year);
            int month = 0;
            for (int slot = 0; slot < 13 && code[slot] != QLatin1Char('0'); ++slot) {
                const int g = code[slot].toLatin1() - '0';
                const int length = (g == 2 || g == 4) ? 30 : 29;
                if (g > 2) {
                    previous = previous.addDays(length);
                    continue;
                }
                ++month;
                for (int day = 1; day <= length; ++day) {
                    const QDate solar = lunar::toSolar(year, month, day);
                    if (previous.isValid() && solar != previous.addDays(1))
                        QFAIL(qPrintable(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day)));
                    previous = solar;
                }
            }
            QCOMPARE(month, 12);
        }
        // The last month of 2050 has 29 days.
        QCOMPARE(previous, QDate(2051, 2, 10));
    }
};

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "tst_lunar_calendar.moc"
