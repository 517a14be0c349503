/*
 * Implements SQL functions with VB meanings as callbacks that SQLite runs while it evaluates a
 * statement. A callback deals with Null first, reads its arguments through argText or as integers,
 * and hands back a result or an error through the context. The callbacks keep no state between
 * calls, which is what lets add mark them deterministic. jetVal and normalDate are ordinary
 * functions that C++ code can call too, so SQL and C++ get the same answers. registerJetFunctions
 * ties the SQL names to the callbacks of one connection.
 */
#include "platform/db/jet_functions.h"

#include "platform/app_error.h"
#include "platform/vb.h"

#include <sqlite3.h>

#include <QString>
#include <cmath>
#include <optional>

namespace db {
namespace {

QString argText(sqlite3_value *v)
{
    // The text must be fetched before its size: sqlite3_value_text16 may convert the value, and
    // sqlite3_value_bytes16 then gives the size of that converted form. It counts bytes, hence the
    // halving to UTF-16 units. A Null value yields no pointer and becomes an empty string.
    const auto *p = reinterpret_cast<const char16_t *>(sqlite3_value_text16(v));
    return p ? QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2) : QString();
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because callers pass
    // temporaries that die on return.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double d)
{
    // Whole values go back as integers, so " 12" read by vb::Val has the same type as "12" read by
    // plainDigitsVal. The limit lies just under 2^53 (about 9.007e15), where a double still holds
    // every integer exactly and the cast loses nothing.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Val of the common stored forms, straight from the UTF-8 bytes: "", a run of up to 15 ASCII digits, or such a run
// ending at a dash ("123-456"). Val reads these as the digits alone; anything else (blanks, signs, decimals,
// exponents, "&H") goes through vb::Val. A sort on a zip code calls val once per member, so this matters.
std::optional<qint64> plainDigitsVal(sqlite3_value *v)
{
    const auto *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    qint64 value = 0;
    int i = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i) {
        // Fifteen digits are already read here and a sixteenth follows. Stopping keeps the value
        // below 10^15, which neither overflows qint64 nor exceeds what a double holds exactly.
        if (i == 15)
            return std::nullopt;
        value = value * 10 + (p[i] - '0');
    }
    // "123-456" stops at i = 3 on the dash and gives 123, and an empty text gives 0 because i == n
    // at once. "-5" stops at i = 0, so the sign is left to vb::Val.
    if (i == n || (i > 0 && p[i] == '-'))
        return value;
    return std::nullopt;
}

void fnVal(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Stored numbers are returned as they are, without a detour through text that would cost time
    // and could change a real's last digits.
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    if (t == SQLITE_FLOAT) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    if (const std::optional<qint64> plain = plainDigitsVal(argv[0])) {
        sqlite3_result_int64(ctx, *plain);
        return;
    }
    try {
        resultNumber(ctx, jetVal(argText(argv[0])));
    } catch (const AppError &e) {
        sqlite3_result_error(ctx, e.description.toUtf8().constData(), -1);   // no exception crosses SQLite
    }
}

void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx, "left: negative length", -1);
    // A length beyond the end gives the whole text, as QString::left does; fnRight behaves alike.
    resultText(ctx, argText(argv[0]).left(n));
}

void fnRight(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx, "right: negative length", -1);
    resultText(ctx, argText(argv[0]).right(n));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The length is left out of this test on purpose: a Null length counts as a missing one below,
    // while a Null text or start makes the result Null.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qint64 start = sqlite3_value_int64(argv[1]);
    if (start < 1)
        return sqlite3_result_error(ctx, "mid: start below 1", -1);
    const QString s = argText(argv[0]);
    if (argc < 3 || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return resultText(ctx, s.mid(start - 1));
    const qint64 n = sqlite3_value_int64(argv[2]);
    if (n < 0)
        return sqlite3_result_error(ctx, "mid: negative length", -1);
    // SQL positions start at 1 and QString's at 0: mid('abcdef', 2, 3) becomes s.mid(1, 3), "bcd".
    resultText(ctx, s.mid(start - 1, n));
}

void fnLen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units, as left, right and mid do, so a character outside the basic plane
    // counts as two.
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// instr([start,] text, part): 1-based position, 0 when absent; compares case-insensitively, as Jet's text
// compare does.
void fnInstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    qint64 start = 1;
    int a = 0;
    // With three arguments the start comes first and moves the text and the part up by one place.
    if (argc >= 3) {
        start = sqlite3_value_int64(argv[0]);
        a = 1;
        if (start < 1)
            return sqlite3_result_error(ctx, "instr: start below 1", -1);
    }
    const QString s = argText(argv[a]);
    const QString part = argText(argv[a + 1]);
    // An empty part is found at the start position itself, up to one past the end: in "abc" a
    // start of 4 gives 4 and a start of 5 gives 0.
    if (start > s.size() + (part.isEmpty() ? 1 : 0))
        return sqlite3_result_int64(ctx, 0);
    if (part.isEmpty())
        return sqlite3_result_int64(ctx, start);
    // indexOf counts from 0 and gives -1 when nothing is found, so adding 1 yields both the
    // position and the 0 for absent. instr(3, 'banana', 'an') searches from index 2, finds index 3
    // and returns 4.
    sqlite3_result_int64(ctx, s.indexOf(part, start - 1, Qt::CaseInsensitive) + 1);
}

void fnTrim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    QString s = argText(argv[0]);
    qsizetype b = 0, e = s.size();
    // Only the space character is cut; tabs and line breaks stay, which QString::trimmed would
    // remove. In an all-blank text b reaches e and the result is empty.
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    resultText(ctx, s.mid(b, e - b));
}

void fnNormDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, normalDate(argText(argv[0])));
}

// The encoding names the text form the callback reads, so SQLite can choose a suitable one. On
// this connection trim(x) and instr(a, b) replace SQLite's built-in functions of those names.
void add(sqlite3 *h, const char *name, int argc, void (*fn)(sqlite3_context *, int, sqlite3_value **),
         int encoding = SQLITE_UTF16)
{
    sqlite3_create_function_v2(h, name, argc, encoding | SQLITE_DETERMINISTIC, nullptr, fn, nullptr, nullptr,
                               nullptr);
}

} // namespace

double jetVal(const QString &text)
{
    return vb::Val(text);
}

QString normalDate(const QString &text)
{
    const QString t = text.trimmed();
    int parts[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
    int part = 0;
    QChar separator;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            parts[part] = parts[part] * 10 + (c.unicode() - '0');
            // The first field may take eight digits so that "20230512" fits; month and day take
            // two. The limits also keep the int from overflowing.
            if (++widths[part] > (part == 0 ? 8 : 2))
                return t;
        } else if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/')) {
            // One separator, the same one twice: "2023.05.12", not "2023.05-12".
            if (part == 2 || widths[part] == 0 || (!separator.isNull() && c != separator))
                return t;
            separator = c;
            ++part;
        } else {
            return t;
        }
    }
    if (part == 0 && widths[0] == 8) {   // "20230512"
        // Day and month are taken before the year overwrites parts[0]: 20230512 gives 12, then
        // 202305 % 100 = 5, then 2023.
        parts[2] = parts[0] % 100;
        parts[1] = parts[0] / 100 % 100;
        parts[0] /= 10000;
    } else if (part != 2 || widths[0] != 4 || widths[2] == 0) {
        return t;
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return t;
    // Zero padding gives every date the same width, so comparing the texts compares the dates.
    return QStringLiteral("%1-%2-%3")
        .arg(parts[0], 4, 10, QLatin1Char('0'))
        .arg(parts[1], 2, 10, QLatin1Char('0'))
        .arg(parts[2], 2, 10, QLatin1Char('0'));
}

void registerJetFunctions(sqlite3 *h)
{
    // val reads its argument's bytes itself (UTF-8, as the files store text), so the usual case converts nothing.
    add(h, "val", 1, fnVal, SQLITE_UTF8);
    add(h, "left", 2, fnLeft);
    add(h, "right", 2, fnRight);
    // SQLite selects a function by name and argument count, so each form needs its own entry; the
    // shared callback tells them apart by argc.
    add(h, "mid", 2, fnMid);
    add(h, "mid", 3, fnMid);
    add(h, "len", 1, fnLen);
    add(h, "instr", 2, fnInstr);
    add(h, "instr", 3, fnInstr);
    add(h, "trim", 1, fnTrim);
    add(h, "normdate", 1, fnNormDate);
}

} // namespace db
