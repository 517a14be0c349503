#pragma once
// Korean lunar (lunisolar) dates of the years 1881 to 2050 turned into Gregorian dates, from a built-in table of
// month lengths. A month number always means the regular month, never the leap month that follows it.
#include <QDate>
#include <QLatin1String>
#include <QString>

namespace lunar {

constexpr int kFirstYear = 1881;
constexpr int kLastYear = 2050;

// The 13 month slots of a lunar year: "1"/"2" a month of 29/30 days, "3"/"4" a leap month of 29/30 days
// (following the month of the slot before it), "0" no thirteenth month.
QLatin1String yearCode(int year);
// Days of a lunar year.
int yearLength(int year);

// Korean weekday name, "일요일" to "토요일".
QString weekdayName(const QDate &date);

// The solar date of a lunar date. A day past the end of its month runs on into the next month (day 30 of a
// month of 29 days is the first of the next). A month outside 1..12 or a day outside 1..30 gives an invalid
// date; a year outside 1881..2050 throws AppError 9.
QDate toSolar(int year, int month, int day);

} // namespace lunar

// In: lunar year, month and day. Out: the solar year, month, day and weekday name; true. A year outside
// 1881..2050 is logged and thrown (error 9) with the arguments unchanged; a month or day out of range returns
// false with the arguments unchanged.
bool GF_LUN2SOL(int &year, int &month, int &day, QString &weekday);
