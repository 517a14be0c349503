/*
 * Turns a lunar date into a solar one by counting days from a fixed epoch. Each year has a
 * 13-character code of month lengths; the lengths of the years are summed once into a table of
 * year starts, and toSolar adds the months passed and the day to the start of its year. The year
 * is checked before it indexes either table. GF_LUN2SOL wraps this for callers that pass their
 * variables by reference, and adds the weekday and the error logging.
 */
#include "common/lunar_calendar.h"

#include "platform/app_error.h"
#include "platform/error_log.h"

#include <array>

namespace {
const QString kSource = QStringLiteral("lunar_calendar.cpp");
}

namespace lunar {
namespace {

constexpr int kSubscriptOutOfRange = 9;
// 2050 - 1881 + 1 = 170 entries. Moving either year bound needs matching codes in the table: too
// few would compile and leave null pointers at its end.
constexpr int kYears = kLastYear - kFirstYear + 1;

// One code a lunar year from 1881, ten years a line, following the Korean calendar as published by the Korea
// Astronomy and Space Science Institute (Korea Standard Time; before 1912 the calendar then in use).
constexpr std::array<const char *, kYears> kYearCodes = {
    "1212122322121", "1212121221220", "1121121222120", "2112132122122", "2112112121220", "2121211212120", "2212321121212", "2122121121210", "2122121212120", "1232122121212", // 1881
    "1212121221220", "1121123221222", "1121121212220", "1212112121220", "2121231212121", "2221211212120", "1221212121210", "2123221212121", "2121212212120", "1211212232212", // 1891
    "1211212122210", "2121121212220", "1212132112212", "2212112112210", "2212211212120", "1221412121212", "1212122121210", "2112212122120", "1231212122212", "1211212122210", // 1901
    "2121123122122", "2121121122120", "2212112112120", "2212231212112", "2122121212120", "1212122121210", "2132122122121", "2112121222120", "1211212322122", "1211211221220", // 1911
    "2121121121220", "2122132112122", "1221212121120", "2121221212110", "2122321221212", "1121212212210", "2112121221220", "1231211221222", "1211211212220", "1221123121221", // 1921
    "2221121121210", "2221212112120", "1221241212112", "1212212212120", "1121212212210", "2114121212221", "2112112122210", "2211211412212", "2211211212120", "2212121121210", // 1931
    "2212214112121", "2122122121120", "1212122122120", "1121412122122", "1121121222120", "2112112122120", "2231211212122", "2121211212120", "2212121321212", "2122121121210", // 1941
    "2122121212120", "1212142121212", "1211221221220", "1121121221220", "2114112121222", "1212112121220", "2121211232122", "1221211212120", "1221212121210", "2121223212121", // 1951
    "2121212212120", "1211212212210", "2121321212221", "2121121212220", "1212112112220", "1223211211221", "2212211212120", "1221212321212", "1212122121210", "2112212122120", // 1961
    "1211232122212", "1211212122210", "2121121122210", "2212312112212", "2212112112120", "2212121232112", "2122121212110", "2212122121210", "2112124122121", "2112121221220", // 1971
    "1211211221220", "2121321122122", "2121121121220", "2122112112322", "1221212112120", "1221221212110", "2122123221212", "1121212212210", "2112121221220", "1211231221222", // 1981
    "1211211212220", "1221121121220", "1223212112121", "2221212112120", "1221221232112", "1212212122120", "1121212212210", "2112132212221", "2112112122210", "2211211212210", // 1991
    "2221321121212", "2212121121210", "2212212112120", "1232212121212", "1212122122110", "2121212322122", "1121121222120", "2112112122120", "2211231212122", "2121211212120", // 2001
    "2122121121210", "2124212112121", "2122121212120", "1212121223212", "1211212221210", "2121121221220", "1212132121222", "1212112121220", "2121211212120", "2122321121212", // 2011
    "1221212121210", "2121221212120", "1232121221212", "1211212212210", "2121123212221", "2121121212220", "1212112112220", "1221231211221", "2212211211220", "1212212121210", // 2021
    "2123212212121", "2112122122120", "1211212122232", "1211212122210", "2121121122120", "2212114112212", "2212112112120", "2212121211210", "2212232121211", "2122122121210", // 2031
    "2112122122120", "1231212122122", "1211211221220", "2121121321222", "2121121121220", "2122112112120", "2122141211212", "1221221212110", "2121221221210", "2114121221221", // 2041
};

// Lunar 1881-01-01 is solar 1881-01-30.
const QDate kEpochSolar(1881, 1, 30);

// Past the thirteenth slot the result is 0, so the code's text is not read beyond its end.
int slotDigit(const char *code, int slot)
{
    return slot < 13 ? code[slot] - '0' : 0;
}

int codeLength(const char *code)
{
    // The digits of 1881 add up to 22 with a leap 3 among them: 22 + 364 - 2 = 384 days. Those of
    // 1882 add up to 19 and end in 0: 19 + 336 = 355 days.
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += slotDigit(code, i);
    // Twelve months of 28 days plus the digits, or thirteen less the two that the leap digits 3 and 4 add.
    return sum + (code[12] == '0' ? 12 * 28 : 13 * 28 - 2);
}

// Days from lunar 1881-01-01 to the first day of each lunar year.
const std::array<int, kYears> &yearStarts()
{
    // Built on the first call and kept. Entry 0 is 0 and entry 1 is 384, the length of 1881; the
    // last year's length is left out because no later entry needs it.
    static const std::array<int, kYears> starts = [] {
        std::array<int, kYears> s{};
        for (int k = 1; k < kYears; ++k)
            s[size_t(k)] = s[size_t(k - 1)] + codeLength(kYearCodes[size_t(k - 1)]);
        return s;
    }();
    return starts;
}

void checkYear(int year)
{
    if (year < kFirstYear || year > kLastYear)
        throw AppError(kSubscriptOutOfRange,
                       QStringLiteral("음력 %1년은 변환할 수 없습니다 (1881년부터 2050년까지)").arg(year), kSource);
}

} // namespace

QLatin1String yearCode(int year)
{
    checkYear(year);
    // Wraps the table's literal without copying it; the literal lasts as long as the program, so
    // the result may be kept.
    return QLatin1String(kYearCodes[size_t(year - kFirstYear)]);
}

int yearLength(int year)
{
    checkYear(year);
    return codeLength(kYearCodes[size_t(year - kFirstYear)]);
}

QString weekdayName(const QDate &date)
{
    static const std::array<QString, 7> names = {
        QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"), QStringLiteral("수요일"),
        QStringLiteral("목요일"), QStringLiteral("금요일"), QStringLiteral("토요일"),
    };
    // Qt numbers Monday 1 to Sunday 7, so % 7 moves Sunday to index 0. An invalid date has day
    // number 0 and would also read as Sunday, so validity has to be checked beforehand.
    return names[size_t(date.dayOfWeek() % 7)];
}

QDate toSolar(int year, int month, int day)
{
    checkYear(year);
    if (month < 1 || month > 12 || day < 1 || day > 30)
        return QDate();
    const char *code = kYearCodes[size_t(year - kFirstYear)];
    int days = yearStarts()[size_t(year - kFirstYear)];
    // Passing a leap month adds its days and moves the target one slot on, so later months keep their numbers.
    for (int slot = 0, target = month - 1;; ++slot) {
        const int g = slotDigit(code, slot);
        // The leap test has to come before the target test. For month 8 of 1881 the target starts
        // at 7, but slot 7 holds the leap digit 3: its 26 + 3 = 29 days are added and the target
        // becomes 8, where the loop stops with 236 days. Day 1 of that month is therefore
        // 1881-09-23.
        if (g > 2) {
            days += 26 + g;
            ++target;
        } else if (slot == target) {
            break;
        } else {
            days += 28 + g;
        }
    }
    // The sum so far already points at day 1 of the month, hence the - 1.
    return kEpochSolar.addDays(days + day - 1);
}

} // namespace lunar

bool GF_LUN2SOL(int &year, int &month, int &day, QString &weekday)
{
    try {
        // toSolar gets copies, and the references are written only after the validity check, so
        // neither a throw nor a false result leaves a half-converted date behind.
        const QDate solar = lunar::toSolar(year, month, day);
        if (!solar.isValid())
            return false;
        year = solar.year();
        month = solar.month();
        day = solar.day();
        weekday = lunar::weekdayName(solar);
        return true;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("GF_LUN2SOL"), e);
        throw;
    }
}
