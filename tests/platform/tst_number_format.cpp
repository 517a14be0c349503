// A number cell's shown text under the number formats members' sheets use, and the built-in formats an .xlsx
// names by number.
#include "platform/number_format.h"

#include <QtTest>

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a value, a format code and the text expected from them. Dates are day counts
    // with the time of day as the fraction.
    void formats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // 45352 is 2024-03-01; .75 of a day is 18:00.
        QTest::newRow("general whole") << 1234.0 << "" << "1234";
        // The sum is stored as 0.30000000000000004; the general format must not show that last
        // digit.
        QTest::newRow("general fraction") << 0.1 + 0.2 << "General" << "0.3";
        QTest::newRow("text format") << 1012345678.0 << "@" << "1012345678";
        QTest::newRow("thousands") << 1234567.0 << "#,##0" << "1,234,567";
        // A half goes away from zero here. Rounding half to even would give 1,234.
        QTest::newRow("thousands rounded") << 1234.5 << "#,##0" << "1,235";
        QTest::newRow("thousands small") << 12.0 << "#,##0" << "12";
        QTest::newRow("thousands zero") << 0.0 << "#,##0" << "0";
        QTest::newRow("thousands negative") << -1234.0 << "#,##0" << "-1,234";
        QTest::newRow("thousands decimals") << 1234.5 << "#,##0.00" << "1,234.50";
        QTest::newRow("won") << 30000.0 << "#,##0\"원\"" << "30,000원";
        // The second section serves negative numbers and brings its own minus, so the number is
        // put in without its sign; otherwise two would appear. The colour in brackets leaves no
        // text.
        QTest::newRow("negative section") << -1234.0 << "#,##0;[Red]-#,##0" << "-1,234";
        QTest::newRow("parentheses") << -1234.0 << "#,##0_);(#,##0)" << "(1,234)";
        // "_)" leaves a blank as wide as the bracket, so positive numbers line up with negative
        // ones in brackets. In plain text it is one space, and it is kept.
        QTest::newRow("padding space") << 1234.0 << "#,##0_);(#,##0)" << "1,234 ";
        QTest::newRow("zero section") << 0.0 << "#,##0;-#,##0;\"-\"" << "-";
        QTest::newRow("fixed decimals") << 3.14159 << "0.00" << "3.14";
        QTest::newRow("optional decimals") << 3.5 << "0.##" << "3.5";
        // The value is multiplied by 100 before it is rounded: 0.256 becomes 25.6 and then 26.
        QTest::newRow("percent") << 0.256 << "0%" << "26%";
        QTest::newRow("percent decimals") << 0.256 << "0.0%" << "25.6%";
        QTest::newRow("leading zeros") << 123.0 << "00000" << "00123";
        // The digits fill the places from the right, across the literal dash: 080 behind it, 135
        // before it. In the next row the place left over on the left shows a 0.
        QTest::newRow("zip with dash") << 135080.0 << "000-000" << "135-080";
        QTest::newRow("zip leading zero") << 35080.0 << "000-000" << "035-080";
        QTest::newRow("phone") << 1012345678.0 << "000-0000-0000" << "010-1234-5678";
        QTest::newRow("escaped literal") << 42.0 << "0\\개" << "42개";
        // "#" shows only digits that count, so zero leaves an empty text, where "0" would show a
        // 0.
        QTest::newRow("hash of zero") << 0.0 << "#" << "";
        QTest::newRow("scientific") << 12345.0 << "0.00E+00" << "1.23E+04";
        QTest::newRow("iso date") << 45352.0 << "yyyy-mm-dd" << "2024-03-01";
        QTest::newRow("dotted date") << 45352.0 << "yyyy.mm.dd" << "2024.03.01";
        QTest::newRow("slashed date") << 45352.0 << "yyyy/m/d" << "2024/3/1";
        QTest::newRow("korean date") << 45352.0 << "yyyy\"년\" m\"월\" d\"일\"" << "2024년 3월 1일";
        QTest::newRow("short year") << 45352.0 << "yy-mm-dd" << "24-03-01";
        QTest::newRow("locale prefix") << 45352.0 << "[$-412]yyyy-mm-dd" << "2024-03-01";
        QTest::newRow("weekday") << 45352.0 << "yyyy-mm-dd (aaa)" << "2024-03-01 (금)";
        QTest::newRow("month name") << 45352.0 << "d-mmm-yy" << "1-Mar-24";
        QTest::newRow("date and time") << 45352.75 << "yyyy-mm-dd hh:mm" << "2024-03-01 18:00";
        // "mm" means minutes after an hour or before seconds, and the month elsewhere. The value
        // is noon plus 5 of the day's 1440 minutes.
        QTest::newRow("minutes after hours") << 0.5 + 5.0 / 1440 << "h:mm" << "12:05";
        QTest::newRow("minutes before seconds") << 65.0 / 86400 << "mm:ss" << "01:05";
        QTest::newRow("twelve hour") << 0.75 << "h:mm AM/PM" << "6:00 PM";
        // The sheet's calendar has a 29 February 1900, day 60, that never existed. Days before it
        // need a start one day later than days after it; with a single start, 59 would come out as
        // 27 February.
        QTest::newRow("before March 1900") << 59.0 << "yyyy-mm-dd" << "1900-02-28";
        // There is no date below the start of the count, so the plain number is shown.
        QTest::newRow("date of a negative number") << -5.0 << "yyyy-mm-dd" << "-5";
    }

    void formats()
    {
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(sheet::formatNumber(value, code), shown);
    }

    // All rows show 45352.5, which is noon on 2024-03-01, so that rounding, decimals and a dropped
    // time can each be told apart.
    void builtInFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("General") << 0 << "45352.5";
        QTest::newRow("0") << 1 << "45353";
        QTest::newRow("#,##0.00") << 4 << "45,352.50";
        QTest::newRow("short date") << 14 << "2024-03-01";
        QTest::newRow("date and time") << 22 << "2024-03-01 12:00";
        QTest::newRow("Korean date") << 31 << "2024-03-01";
        QTest::newRow("text") << 49 << "45352.5";
        // An id without a known format falls back to the general one.
        QTest::newRow("unknown") << 163 << "45352.5";
    }

    void builtInFormats()
    {
        QFETCH(int, id);
        QFETCH(QString, shown);
        QCOMPARE(sheet::formatNumber(45352.5, sheet::builtInFormat(id)), shown);
    }

    void countsFrom1904WhenAsked()
    {
        QCOMPARE(sheet::formatNumber(0, QStringLiteral("yyyy-mm-dd"), true), QStringLiteral("1904-01-01"));
        // The two calendars lie 1462 days apart: the same day has a count smaller by 1462 when
        // counted from 1904.
        QCOMPARE(sheet::formatNumber(45352 - 1462, QStringLiteral("yyyy-mm-dd"), true), QStringLiteral("2024-03-01"));
        // The flag moves only dates; an ordinary number is shown as without it.
        QCOMPARE(sheet::formatNumber(1234, QStringLiteral("#,##0"), true), QStringLiteral("1,234"));
    }

    void tellsDates()
    {
        QVERIFY(sheet::isDateFormat(QStringLiteral("yyyy.mm.dd")));
        QVERIFY(sheet::isDateFormat(QStringLiteral("[$-412]yyyy\"년\"")));
        QVERIFY(!sheet::isDateFormat(QStringLiteral("#,##0\"원\"")));
        // The d and y stand inside quotes and are literal text, so they must not make this a date
        // format.
        QVERIFY(!sheet::isDateFormat(QStringLiteral("\"day\" 0")));
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_number_format.moc"
