// Database::loadSortedKeys: a list's keys in the order of its Order By clause. When no index gives that order,
// SQLite reads every row into its sorter and spends most of the time there (a linked-list merge with a collation
// call per comparison: about 100 ms for 50,000 members, against 20 ms for reading the rows). Then the rows are read
// unsorted and sorted here, in exactly SQLite's order, which is cheaper by several times.
#include "platform/db/database.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

namespace db {
namespace {

// One term of an Order By clause.
struct Term {
    QString expression;
    bool descending = false;
    bool column = false;   // a plain column name, else a val() call
};

// The terms of "Order By a Asc, val(b) , c", or nothing when the clause has a form that is left to SQLite: only
// plain column names and val() of an expression are sorted here (what the sort boxes build), without COLLATE or
// NULLS FIRST/LAST.
std::optional<QList<Term>> orderTerms(const QString &orderBy)
{
    static const QRegularExpression head(QStringLiteral("^\\s*order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(orderBy);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList parts;
    QString part;
    int depth = 0;
    QChar quote;
    for (qsizetype i = m.capturedEnd(); i < orderBy.size(); ++i) {
        const QChar c = orderBy.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    if (!quote.isNull() || depth != 0)
        return std::nullopt;
    parts << part;

    static const QRegularExpression direction(QStringLiteral("^(.*?)\\s+(asc|desc)$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Not a number: "Order By 1" names the first result column.
    static const QRegularExpression column(QStringLiteral("^(\\[[^\\]]+\\]|[^\\W\\d]\\w*)(\\.(\\[[^\\]]+\\]|[^\\W\\d]\\w*))?$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression valCall(QStringLiteral("^val\\s*\\(.*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression leftToSqlite(QStringLiteral("\\b(collate|nulls|select)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QList<Term> terms;
    for (const QString &p : std::as_const(parts)) {
        Term t;
        t.expression = p.trimmed();
        if (const QRegularExpressionMatch d = direction.match(t.expression); d.hasMatch()) {
            t.expression = d.captured(1).trimmed();
            t.descending = d.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        }
        if (t.expression.isEmpty() || leftToSqlite.match(t.expression).hasMatch())
            return std::nullopt;
        t.column = column.match(t.expression).hasMatch();
        if (!t.column && !valCall.match(t.expression).hasMatch())
            return std::nullopt;
        terms << t;
    }
    return terms;
}

enum class Collation { Binary, NoCase };

// Each row's terms become one byte string whose byte order is SQLite's order of the terms: per term a type byte
// (Null, number, text: SQLite's order of the kinds), then for a number its value in 10 bytes that compare as the
// value does, for a text its bytes (A-Z folded to a-z under NOCASE) and a 0 byte, so a shorter text that the other
// begins with comes first, as in SQLite. A descending term has all its bytes inverted. A text holding a 0 byte, or a
// blob, is not encoded: such a list is left to SQLite.
bool appendTerm(std::string &key, sqlite3_stmt *st, int column, Collation collation, bool descending)
{
    const size_t start = key.size();
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        key += char(1);
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        // x87 extended precision holds every 64-bit integer and every double exactly, so an integer and a real of
        // the same value are equal, as in SQLite; its sign, exponent and mantissa, sign flipped (or all bits
        // inverted for a negative number), compare as the numbers do.
        long double x = sqlite3_column_type(st, column) == SQLITE_INTEGER ? (long double)sqlite3_column_int64(st, column)
                                                                          : (long double)sqlite3_column_double(st, column);
        if (x == 0)
            x = 0;   // -0.0 equals 0.0
        unsigned char raw[16] = {};
        std::memcpy(raw, &x, 10);
        unsigned char out[10];
        out[0] = raw[9];
        out[1] = raw[8];
        for (int i = 0; i < 8; ++i)
            out[2 + i] = raw[7 - i];
        const bool negative = out[0] & 0x80;
        for (unsigned char &b : out)
            b = negative ? static_cast<unsigned char>(~b) : b;
        if (!negative)
            out[0] |= 0x80;
        key += char(2);
        key.append(reinterpret_cast<const char *>(out), sizeof out);
        break;
    }
    case SQLITE_TEXT: {
        const auto *p = sqlite3_column_text(st, column);
        const int n = sqlite3_column_bytes(st, column);
        if (std::memchr(p, 0, size_t(n)))
            return false;
        key += char(3);
        for (int i = 0; i < n; ++i) {
            const unsigned c = p[i];
            key += char(collation == Collation::NoCase && c - 'A' < 26u ? c + 32 : c);
        }
        key += char(0);
        break;
    }
    default:
        return false;
    }
    if (descending)
        for (size_t i = start; i < key.size(); ++i)
            key[i] = char(~static_cast<unsigned char>(key[i]));
    return true;
}

// A row to sort: the first eight bytes of its key held in the entry itself (most comparisons end there), the rest
// in the shared buffer.
struct Entry {
    std::uint64_t head;
    std::uint32_t offset;
    std::uint32_t size;
    qint64 key;
};

std::uint64_t headOf(const std::string &keys, size_t offset, size_t size)
{
    std::uint64_t h = 0;
    for (size_t i = 0; i < 8; ++i)
        h = (h << 8) | (i < size ? static_cast<unsigned char>(keys[offset + i]) : 0u);
    return h;
}

} // namespace

QStringList Database::queryPlan(const QString &sql, const QVariantList &params)
{
    QStringList lines;
    forEach(QStringLiteral("explain query plan ") + sql, params, [&](const QVariantList &row) {
        lines << row.value(3).toString();
        return true;
    });
    return lines;
}

std::vector<qint64> Database::loadSortedKeys(const QString &key, const QString &from, const QString &orderBy,
                                             const QVariantList &params)
{
    const QString sorted = QStringLiteral("select ") + key + QLatin1Char(' ') + from + QLatin1Char(' ') + orderBy;
    const std::optional<QList<Term>> terms = orderTerms(orderBy);
    // The number encoding below needs the x87 extended format of long double (x86); elsewhere SQLite sorts.
    constexpr bool extendedLongDouble = LDBL_MANT_DIG == 64;
    if (!extendedLongDouble || !terms || terms->isEmpty() || !sqlite3_compileoption_used("ENABLE_COLUMN_METADATA")
        || scalar(QStringLiteral("pragma encoding")).toString() != QLatin1String("UTF-8"))
        return loadKeys(sorted, params);
    QStringList columns{key};
    for (const Term &t : *terms)
        columns << t.expression;
    const QString unsorted = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QLatin1Char(' ') + from;

    // Only where SQLite would sort every row itself, reading them the same way as the unsorted statement does: its
    // sorter keeps rows of equal terms in the order they were read, and so does the stable sort below.
    QStringList plan = queryPlan(sorted, params);
    if (plan.removeAll(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")) != 1 || plan != queryPlan(unsorted, params))
        return loadKeys(sorted, params);

    const Lease lease = statement(unsorted);
    sqlite3_stmt *st = lease.get();
    bind(st, params, unsorted);
    const int n = int(terms->size());
    // A plain column compares by its declared collation; a val() term by BINARY, as in SQLite.
    QList<Collation> collations;
    for (int c = 1; c <= n; ++c) {
        Collation coll = Collation::Binary;
        if ((*terms)[c - 1].column) {
            const char *table = sqlite3_column_table_name(st, c);
            const char *origin = sqlite3_column_origin_name(st, c);
            const char *declared = nullptr, *sequence = nullptr;
            int notNull = 0, primary = 0, autoInc = 0;
            if (!table || !origin
                || sqlite3_table_column_metadata(handle(), sqlite3_column_database_name(st, c), table, origin, &declared,
                                                 &sequence, &notNull, &primary, &autoInc) != SQLITE_OK
                || !sequence)
                return loadKeys(sorted, params);
            if (qstricmp(sequence, "NOCASE") == 0)
                coll = Collation::NoCase;
            else if (qstricmp(sequence, "BINARY") != 0)
                return loadKeys(sorted, params);
        }
        collations << coll;
    }

    std::string bytes;
    std::vector<Entry> entries;
    while (step(st, unsorted)) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            continue;   // names no row, as loadKeys leaves it out
        const size_t offset = bytes.size();
        for (int c = 1; c <= n; ++c)
            if (!appendTerm(bytes, st, c, collations[c - 1], (*terms)[c - 1].descending))
                return loadKeys(sorted, params);
        entries.push_back({0, std::uint32_t(offset), std::uint32_t(bytes.size() - offset), sqlite3_column_int64(st, 0)});
    }
    for (Entry &e : entries)
        e.head = headOf(bytes, e.offset, e.size);
    const char *data = bytes.data();
    std::stable_sort(entries.begin(), entries.end(), [data](const Entry &a, const Entry &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.size <= 8 || b.size <= 8)
            return a.size < b.size;   // equal heads: one key ends within them, and the shorter is the smaller
        const std::uint32_t n = std::min(a.size, b.size) - 8;
        const int c = std::memcmp(data + a.offset + 8, data + b.offset + 8, n);
        return c ? c < 0 : a.size < b.size;
    });
    std::vector<qint64> keys;
    keys.reserve(entries.size());
    for (const Entry &e : entries)
        keys.push_back(e.key);
    return keys;
}

} // namespace db
