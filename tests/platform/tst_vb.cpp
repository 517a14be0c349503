/*
 * Pins down the Visual Basic style helpers in vb: reading numbers from text, rounding, Format
 * masks, date arithmetic, and the reading and writing of sequential text files. Most tests are
 * tables of an input and its exact expected result, so a row documents one rule or edge. The
 * helpers are also checked against each other: printed numbers must be read back by Val, grouped
 * numbers must match the mask they replace, and a saved file must be read back by the reader.
 * Failures are expected as AppError, in some tests with a particular number.
 */
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/grouped_number.h"
#include "platform/vb.h"
#include "support/temp_program.h"

#include <QtTest>
#include <limits>

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row. The names and types in QFETCH must match those given to addColumn, or the test fails when
// it runs.
class TestVb : public QObject {
    Q_OBJECT
private slots:
    // Val reads as much of a number as the front of the text gives and ignores the rest, so text
    // without a number is 0 and not an error.
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
        QTest::newRow("leading blanks and tab") << QStringLiteral("  \t 42") << 42.0;
        QTest::newRow("stops at letter") << QStringLiteral("12abc") << 12.0;
        // Blanks are skipped between digits too, not only in front, so " 1 2 3" is 123 and not 1.
        QTest::newRow("blanks inside digits") << QStringLiteral(" 1 2 3") << 123.0;
        QTest::newRow("negative") << QStringLiteral("-12.5kg") << -12.5;
        QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
        QTest::newRow("second point stops") << QStringLiteral("1.2.3") << 1.2;
        // A comma is not taken as grouping: "1,000" stops after the 1. Amounts shown with a
        // grouping mask therefore can't be read back with Val as they stand.
        QTest::newRow("comma stops") << QStringLiteral("1,000") << 1.0;
        QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
        // D marks an exponent just as E does: 25 x 10^-1 = 2.5.
        QTest::newRow("exponent D and sign") << QStringLiteral("25D-1") << 2.5;
        // An exponent letter with no digits after it is dropped, and the number before it still
        // counts.
        QTest::newRow("exponent without digits") << QStringLiteral("3e") << 3.0;
        QTest::newRow("hex") << QStringLiteral("&HFF") << 255.0;
        // Four hex digits are taken as a signed 16-bit number: FFFF is 65535 - 65536 = -1. With a
        // fifth digit the value is read as 32 bits, so 10000 is 65536, and eight F's are again -1.
        QTest::newRow("hex 16-bit is signed") << QStringLiteral("&HFFFF") << -1.0;
        QTest::newRow("hex 32-bit") << QStringLiteral("&H10000") << 65536.0;
        QTest::newRow("hex 32-bit signed") << QStringLiteral("&hFFFFFFFF") << -1.0;
        QTest::newRow("octal") << QStringLiteral("&O17") << 15.0;
        QTest::newRow("hex without digits") << QStringLiteral("&Hxyz") << 0.0;
        QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
        QTest::newRow("Print # form") << QStringLiteral(" 6 ") << 6.0;
        QTest::newRow("Hangul after digits") << QStringLiteral("30세") << 30.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(vb::Val(text), value);
    }

    void valOverflow()
    {
        // 1e400 is beyond the largest double, about 1.8e308, and must raise an error instead of
        // giving infinity.
        QVERIFY_THROWS_EXCEPTION(AppError, vb::Val(QStringLiteral("1e400")));
    }

    // Here the whole text must be a number, apart from blanks around it. "12a" and "-" are
    // refused, though Val gives 12 and 0 for them.
    void isNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("number with blanks") << QStringLiteral(" 12 ") << true;
        QTest::newRow("decimal") << QStringLiteral("-1.5") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("trailing text") << QStringLiteral("12a") << false;
        QTest::newRow("text") << QStringLiteral("abc") << false;
        QTest::newRow("sign alone") << QStringLiteral("-") << false;
    }
    void isNumeric()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(vb::IsNumeric(text), numeric);
    }

    // Ties go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4.
    // Anything off the tie goes to the nearer number, so 2.5001 gives 3.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("2.5001") << 2.5001 << 3;
        // The last values that still fit 16 bits. 32767.4 rounds down to 32767, and the tie
        // -32768.5 goes to the even -32768.
        QTest::newRow("upper edge") << 32767.4 << 32767;
        QTest::newRow("lower edge") << -32768.5 << -32768;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(vb::CInt(value), rounded);
        // CLng must round exactly as CInt does; only its range is wider.
        QCOMPARE(vb::CLng(value), qint64(rounded));
    }

    // The range is checked after rounding: 32767.5 is a tie that goes to the even 32768, one too
    // many, and -32768.6 becomes -32769.
    void cintOverflow_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("32767.5 rounds to 32768") << 32767.5;
        QTest::newRow("-32768.6") << -32768.6;
        QTest::newRow("100000") << 100000.0;
        // NaN compares false with both limits, so a plain range test would let it through, and
        // converting it to an integer is undefined in C++.
        QTest::newRow("not a number") << std::nan("");
    }
    void cintOverflow()
    {
        QFETCH(double, value);
        try {
            vb::CInt(value);
            QFAIL("no overflow");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::Overflow));
        }
    }

    // Both values are far outside 32 bits and are ties: 5000000000.5 goes down to the even
    // 5000000000, and -5000000001.5 goes to the even -5000000002. 1e19 is past the 64-bit limit of
    // about 9.22e18.
    void clngIsSixtyFourBit()
    {
        QCOMPARE(vb::CLng(5000000000.5), qint64(5000000000));
        QCOMPARE(vb::CLng(-5000000001.5), qint64(-5000000002));
        QVERIFY_THROWS_EXCEPTION(AppError, vb::CLng(1e19));
    }

    // In a mask, 0 always shows a digit and # shows one only when it is needed. The value is
    // rounded to the mask's decimals before the digits are laid out.
    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("#,##0 million") << 1234567.0 << "#,##0" << "1,234,567";
        QTest::newRow("#,##0 zero") << 0.0 << "#,##0" << "0";
        QTest::newRow("#,##0 small") << 999.0 << "#,##0" << "999";
        QTest::newRow("#,##0 negative") << -1234.0 << "#,##0" << "-1,234";
        // Format rounds a tie away from zero, unlike CInt and CLng: 2.5 shows as 3 here but
        // converts to 2.
        QTest::newRow("#,##0 rounds half up") << 2.5 << "#,##0" << "3";
        QTest::newRow("##,###,##0") << 12345678.0 << "##,###,##0" << "12,345,678";
        // A number with more digits than the mask has places is not cut. The extra digits go in
        // front, and grouping carries on through them.
        QTest::newRow("##,###,##0 overflowing places") << 1234567890.0 << "##,###,##0" << "1,234,567,890";
        QTest::newRow("##,###,##0 zero") << 0.0 << "##,###,##0" << "0";
        // With no 0 in the mask a zero shows as nothing. The 0.4 two rows down is rounded to 0
        // first and so vanishes as well.
        QTest::newRow("###,###,### zero is empty") << 0.0 << "###,###,###" << "";
        QTest::newRow("###,###,### 1000") << 1000.0 << "###,###,###" << "1,000";
        QTest::newRow("##,###,### fraction rounds to zero") << 0.4 << "##,###,###" << "";
        QTest::newRow("########") << 50000.0 << "########" << "50000";
        QTest::newRow("#######0 zero") << 0.0 << "#######0" << "0";
        QTest::newRow("#,### count") << 1500.0 << "#,###" << "1,500";
        QTest::newRow("00") << 7.0 << "00" << "07";
        QTest::newRow("00 wider") << 123.0 << "00" << "123";
        QTest::newRow("000") << 12.0 << "000" << "012";
        QTest::newRow("0000") << 7.0 << "0000" << "0007";
        // Digits fill the places from the right, across the literal dash: 12345 becomes 012-345.
        QTest::newRow("000-000") << 12345.0 << "000-000" << "012-345";
        QTest::newRow("#,##0.00") << 1234.5 << "#,##0.00" << "1,234.50";
        QTest::newRow("0.0# keeps a needed digit") << 123.456 << "0.0#" << "123.46";
        QTest::newRow("0.0# drops a zero digit") << 123.4 << "0.0#" << "123.4";
        QTest::newRow("#,##0 literal after") << 1500.0 << "#,##0원" << "1,500원";
        // 1e20 is past the range of a 64-bit integer, so the digits can't be made by converting to
        // qint64 first.
        QTest::newRow("huge") << 1e20 << "#,##0" << "100,000,000,000,000,000,000";
        // Without a place before the point, whole digits still show when there are some, and no 0
        // is put there when there are none.
        QTest::newRow("no integer places") << 12.5 << ".0" << "12.5";
        QTest::newRow("no integer places below one") << 0.5 << ".0" << ".5";
        // 2.25 is exact in binary, so this is a true tie: rounding to even would give 2.2.
        QTest::newRow("0.0") << 2.25 << "0.0" << "2.3";
        QTest::newRow("0.0 whole") << 6.0 << "0.0" << "6.0";
        QTest::newRow("0.00 small") << 0.005 << "0.00" << "0.01";
        QTest::newRow("#.## trims") << 1.5 << "#.##" << "1.5";
        // The sign is decided after rounding, so -0.2 is shown as 0 and not as -0.
        QTest::newRow("negative rounding to zero") << -0.2 << "0" << "0";
        QTest::newRow("literal text") << 3.0 << "0\"명\"" << "3명";
        // Semicolons split the mask by sign: the first part is for positive numbers, the second
        // for negative, the third for zero. The negative part gets the number without its sign, so
        // -5 under (0) is (5) and a minus has to be written in the mask.
        QTest::newRow("sections negative") << -5.0 << "0;(0)" << "(5)";
        QTest::newRow("sections zero") << 0.0 << "0;-0;없음" << "없음";
        QTest::newRow("empty mask") << 12.5 << "" << "12.5";
    }
    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(vb::Format(value, mask), text);
    }

    // Whole numbers are formatted for qint64 and for a plain int, and a null mask gives the bare
    // digits with their sign.
    void integerFormat()
    {
        QCOMPARE(vb::Format(qint64(123456789012), QStringLiteral("###,###,###,###")), QStringLiteral("123,456,789,012"));
        QCOMPARE(vb::Format(5, QStringLiteral("00")), QStringLiteral("05"));
        QCOMPARE(vb::Format(qint64(-42), QString()), QStringLiteral("-42"));
    }

    // FormatGrouped takes no mask and follows ###,###,###, including the empty text for zero.
    void groupedFormat_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is empty") << qint64(0) << QString();
        QTest::newRow("one digit") << qint64(7) << QStringLiteral("7");
        QTest::newRow("three digits") << qint64(999) << QStringLiteral("999");
        QTest::newRow("four digits") << qint64(1000) << QStringLiteral("1,000");
        QTest::newRow("mask's nine digits") << qint64(123456789) << QStringLiteral("123,456,789");
        QTest::newRow("past the mask") << qint64(1234567890) << QStringLiteral("1,234,567,890");
        QTest::newRow("negative") << qint64(-1234) << QStringLiteral("-1,234");
        // A group of exactly three digits after the sign must not get a comma in front, as in
        // -,100.
        QTest::newRow("negative three digits") << qint64(-100) << QStringLiteral("-100");
        QTest::newRow("fifteen digits") << qint64(-999999999999999) << QStringLiteral("-999,999,999,999,999");
    }

    // The same text as the mask it stands for, for every amount of fewer than sixteen digits.
    void groupedFormat()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(vb::FormatGrouped(value), text);
        QCOMPARE(vb::FormatGrouped(value), vb::Format(value, QStringLiteral("###,###,###")));
    }

    // Past fifteen digits the mask shows a double's fifteen significant digits; the grouped digits stay exact.
    void groupedFormatExact()
    {
        // This is 2^53 + 1, the first whole number a double can't hold. Passing through a double
        // would turn the last digit into 2.
        QCOMPARE(vb::FormatGrouped(qint64(9007199254740993)), QStringLiteral("9,007,199,254,740,993"));
    }

    void groupedFormatSmallest()
    {
        // The smallest qint64 has no positive counterpart in the same type, so the digits can't be
        // taken from a simple negation, which would overflow.
        QCOMPARE(vb::FormatGrouped(std::numeric_limits<qint64>::min()), QStringLiteral("-9,223,372,036,854,775,808"));
    }

    // Case makes no difference for the month letters. One letter gives the number unpadded and two
    // pad it, while ddd and dddd give the Korean weekday name, short and long.
    void dateFormat_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        // 2024-03-05 (a Tuesday) 07:08:09
        QTest::newRow("yyyy-mm-dd") << "yyyy-mm-dd" << "2024-03-05";
        QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << "2024-03-05";
        QTest::newRow("yyyy.mm.dd") << "yyyy.mm.dd" << "2024.03.05";
        QTest::newRow("yyyymmdd") << "yyyymmdd" << "20240305";
        QTest::newRow("log stamp") << "yyyy-mm-dd hh:nn:ss" << "2024-03-05 07:08:09";
        // mm means the month unless it follows the hours. The first MM here gives 03 and the later
        // mm gives the minutes, 08; hhmmss below depends on the same rule.
        QTest::newRow("mm after hours is minutes") << "yyyy-MM-dd HH:mm:ss" << "2024-03-05 07:08:09";
        QTest::newRow("hhmmss") << "hhmmss" << "070809";
        QTest::newRow("Korean unpadded") << "yyyy년 m월 d일" << "2024년 3월 5일";
        QTest::newRow("Korean padded") << "yyyy년MM월dd일" << "2024년03월05일";
        QTest::newRow("yy.MM") << "yy.MM" << "24.03";
        QTest::newRow("MMdd") << "MMdd" << "0305";
        QTest::newRow("yyyy") << "yyyy" << "2024";
        QTest::newRow("weekday") << "ddd" << "화";
        QTest::newRow("weekday long") << "dddd" << "화요일";
        QTest::newRow("twelve hour") << "h:nn AM/PM" << "7:08 AM";
        // Quotes keep the letters literal. Without them the d of "date" would be read as a day.
        QTest::newRow("quoted literal") << "\"date \"yyyy" << "date 2024";
    }
    void dateFormat()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(vb::Format(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), mask), text);
    }

    // A text is tried as a number or a date and then formatted as one. Text that is neither comes
    // back as it was, whatever the mask, and so does a date that doesn't exist, such as 30
    // February.
    void textFormat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("numeric text") << "12" << "000" << "012";
        QTest::newRow("numeric text with blanks") << " 1234 " << "#,##0" << "1,234";
        QTest::newRow("date text") << "2024-05-01" << "yyyy.mm.dd" << "2024.05.01";
        QTest::newRow("dotted date text") << "2024.5.1" << "yyyy-mm-dd" << "2024-05-01";
        QTest::newRow("other text unchanged") << "홍길동" << "#,##0" << "홍길동";
        QTest::newRow("impossible date unchanged") << "2024-02-30" << "yyyy.mm.dd" << "2024-02-30";
    }
    void textFormat()
    {
        QFETCH(QString, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(vb::Format(value, mask), text);
    }

    // Months and days outside their range carry over into the neighbouring years and months, so
    // callers can add and subtract without checking.
    void dateSerial_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<QDate>("date");
        QTest::newRow("plain") << 2024 << 3 << 5 << QDate(2024, 3, 5);
        // Day 0 is the day before the 1st, a handy way to the last day of a month: day 0 of March
        // 2024 is 29 February, a leap day.
        QTest::newRow("day 0 is last of previous month") << 2024 << 3 << 0 << QDate(2024, 2, 29);
        QTest::newRow("day 0 of January") << 2024 << 1 << 0 << QDate(2023, 12, 31);
        QTest::newRow("month 13") << 2023 << 13 << 1 << QDate(2024, 1, 1);
        QTest::newRow("month 0") << 2024 << 0 << 15 << QDate(2023, 12, 15);
        QTest::newRow("negative month") << 2024 << -1 << 1 << QDate(2023, 11, 1);
        // Month 0 is December of the year before, here 2023, so -12 lies twelve months further
        // back, in December 2022.
        QTest::newRow("month -12") << 2024 << -12 << 1 << QDate(2022, 12, 1);
        QTest::newRow("negative day") << 2024 << 3 << -1 << QDate(2024, 2, 28);
        // February 2023 has 28 days, so day 30 runs two days over, to 2 March.
        QTest::newRow("day past the month") << 2023 << 2 << 30 << QDate(2023, 3, 2);
        QTest::newRow("day 32 of January") << 2024 << 1 << 32 << QDate(2024, 2, 1);
        QTest::newRow("month 25") << 2024 << 25 << 1 << QDate(2026, 1, 1);
        QTest::newRow("two-digit year 2000s") << 24 << 1 << 1 << QDate(2024, 1, 1);
        QTest::newRow("two-digit year 1900s") << 99 << 12 << 31 << QDate(1999, 12, 31);
    }
    void dateSerial()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(QDate, date);
        QCOMPARE(vb::DateSerial(y, m, d), date);
    }

    void dateSerialOutOfRange()
    {
        // Month 13 of 9999 would carry into the year 10000, which is refused with an error.
        QVERIFY_THROWS_EXCEPTION(AppError, vb::DateSerial(9999, 13, 1));
    }

    // A printed number has a place for the sign in front, blank unless negative, and a blank
    // behind. Very large values go over to the E form.
    void printNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << " 0 ";
        QTest::newRow("positive") << 12.0 << " 12 ";
        QTest::newRow("negative") << -1.0 << "-1 ";
        QTest::newRow("decimal") << 6.5 << " 6.5 ";
        QTest::newRow("large") << 1e16 << " 1E+16 ";
    }
    void printNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(vb::PrintNumber(value), text);
        // What is printed must read back as the same value, blanks and exponent included.
        QCOMPARE(vb::Val(text), value);
        // The whole-number overload must print the same text. Only whole values below 1e15 are
        // compared, which leaves out 6.5 and 1e16, the value shown in E form.
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            QCOMPARE(vb::PrintNumber(qint64(value)), text);
    }

    // Floats need their own short form: 6.1f widened to double is about 6.0999999, and those
    // digits must not show. Str keeps the sign place in front but adds no blank behind.
    void singlePrecision()
    {
        QCOMPARE(vb::PrintNumber(6.1f), QStringLiteral(" 6.1 "));
        QCOMPARE(vb::Str(-0.3f), QStringLiteral("-0.3"));
        QCOMPARE(vb::Str(1234567.0f), QStringLiteral(" 1234567"));
    }

    // Blanks around an unquoted field are dropped, while quotes protect both blanks and commas.
    // Two commas make three fields, and even an empty line makes one.
    void inputFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty line") << "" << QStringList{QString()};
        QTest::newRow("one value with blanks") << "  12  " << QStringList{"12"};
        QTest::newRow("comma separated") << "a, b ,c" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted keeps comma and blanks") << "\" x, y \",z" << QStringList{" x, y ", "z"};
        // Text between the closing quote and the next comma is thrown away, so "cd" belongs to no
        // field.
        QTest::newRow("after closing quote dropped") << "\"ab\"cd,e" << QStringList{"ab", "e"};
        QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
        QTest::newRow("Hangul") << "홍길동,부장" << QStringList{"홍길동", "부장"};
    }
    void inputFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(vb::InputFields(line), fields);
    }

    // Both ways of reading share one position. input() takes one field and, at the last field of a
    // line, its line end too, so the lineInput() after "3" gives the next line and not an empty
    // rest. lineInput() keeps blanks, and the last line needs no line end.
    void readerMixesInputAndLineInput()
    {
        vb::SeqReader r(codec::toAnsi(QStringLiteral(" 6 \r\n\"홍, 길동\", 3\r\n 귀 하 \r\nlast")));
        QCOMPARE(r.input(), QStringLiteral("6"));
        QCOMPARE(r.input(), QStringLiteral("홍, 길동"));
        QCOMPARE(r.input(), QStringLiteral("3"));
        QCOMPARE(r.lineInput(), QStringLiteral(" 귀 하 "));
        QVERIFY(!r.atEnd());
        QCOMPARE(r.lineInput(), QStringLiteral("last"));
        QVERIFY(r.atEnd());
        // Reading at the end is an error with the number 62, not an empty text, so loops have to
        // ask atEnd() first.
        try {
            r.lineInput();
            QFAIL("read past the end");
        } catch (const AppError &e) {
            QCOMPARE(e.number, 62);
        }
    }

    void lineEnds()
    {
        // CR LF together, LF alone and CR alone each end one line. The closing line end starts no
        // further line, so only the blank line between the last two CR LF pairs gives the empty
        // entry.
        QCOMPARE(vb::readLines(QByteArray("a\r\nb\nc\rd\r\n\r\n")), (QStringList{"a", "b", "c", "d", ""}));
        QCOMPARE(vb::readLines(QByteArray()), QStringList());
    }

    void writerRoundTrip()
    {
        TempProgram tp;
        vb::SeqWriter w;
        w.printText(QStringLiteral(" 귀 하"));
        w.printNumber(0);
        w.printNumber(-1);
        w.printNumber(6.5);
        const QString path = tp.home() + QStringLiteral("옵션/test.brv");
        w.save(path);
        // The file must match byte for byte: ANSI text, CR LF after each item, and numbers with
        // their sign place and trailing blank.
        QCOMPARE(tp.readFile(QStringLiteral("옵션/test.brv")),
                 codec::toAnsi(QStringLiteral(" 귀 하\r\n 0 \r\n-1 \r\n 6.5 \r\n")));
        vb::SeqReader r = vb::SeqReader::fromFile(path);
        // lineInput() is needed for the text, because input() would strip its leading blank. The
        // numbers can go through input() and Val.
        QCOMPARE(r.lineInput(), QStringLiteral(" 귀 하"));
        QCOMPARE(vb::Val(r.input()), 0.0);
        QCOMPARE(vb::Val(r.input()), -1.0);
        QCOMPARE(vb::Val(r.input()), 6.5);
        QVERIFY(r.atEnd());
    }

    void missingFileIsError53()
    {
        TempProgram tp;
        try {
            vb::SeqReader::fromFile(tp.home() + QStringLiteral("none.txt"));
            QFAIL("opened a missing file");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::FileNotFound));
        }
    }
};

QTEST_GUILESS_MAIN(TestVb)
#include "tst_vb.moc"
