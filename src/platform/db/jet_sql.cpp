// The Jet side of the program's SQL: its spellings rewritten into SQLite's, and SQL functions of the program's own
// called by name in a connection's statements.
#include "platform/db/database.h"

#include "platform/app_error.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace db {

// Registers body_ under the name with this object as the user data. SQLite keeps that bare
// pointer, so the object must stay at its address until the destructor withdraws the function.
// Because it is registered as deterministic, SQLite may reuse a result for equal arguments, so the
// body's answer must depend on its arguments alone.
SqlFunction::SqlFunction(Database &db, const QString &name, int argCount, Body body)
    : db_(db), name_(name.toUtf8()), argCount_(argCount), body_(std::move(body))
{
    db_.requireOpen();
    if (sqlite3_create_function_v2(db_.handle(), name_.constData(), argCount_, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   this, &SqlFunction::call, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        db_.fail(QStringLiteral("함수를 만들 수 없습니다"), QString::fromUtf8(name_), sqlite3_errcode(db_.handle()));
}

// Registering null callbacks under the same name, argument count and encoding deletes the
// function, so SQLite no longer holds a pointer to this object. A closed database has no handle
// and nothing to withdraw.
SqlFunction::~SqlFunction()
{
    if (sqlite3 *h = db_.isOpen() ? db_.handle() : nullptr)
        sqlite3_create_function_v2(h, name_.constData(), argCount_, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
}

// The plain function SQLite can call: it finds the object through the user data, turns the
// arguments into QVariants, runs body_ and turns its answer back into an SQLite value.
void SqlFunction::call(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *self = static_cast<SqlFunction *>(sqlite3_user_data(context));
    // The list belongs to the object so that its storage is reused from call to call. Old values
    // remain after the resize, so each element must be assigned, Null included.
    QVariantList &args = self->args_;
    args.resize(argc);
    for (int i = 0; i < argc; ++i) {
        sqlite3_value *v = argv[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: args[i] = qlonglong(sqlite3_value_int64(v)); break;
        case SQLITE_FLOAT: args[i] = sqlite3_value_double(v); break;
        case SQLITE_NULL: args[i] = QVariant(); break;
        default:
            args[i] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        }
    }
    // Errors are caught here because a C++ exception must not unwind through SQLite's C code.
    try {
        const QVariant r = self->body_(args);
        // The QVariant's type decides the SQLite type. An empty QVariant becomes Null and a Bool
        // becomes 0 or 1. Types not listed, unsigned integers among them, arrive as text, which
        // compares differently from a number.
        switch (r.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: sqlite3_result_null(context); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_result_int64(context, r.toLongLong()); break;
        case QMetaType::Double: sqlite3_result_double(context, r.toDouble()); break;
        default: {
            const QByteArray text = r.toString().toUtf8();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    } catch (const AppError &e) {
        // The statement fails with the function's own error, not the engine's words for it.
        self->db_.functionError_ = e;
        sqlite3_result_error(context, e.description.toUtf8().constData(), -1);
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Copies the statement in one pass from left to right, changing only the opening "delete * from"
// and calls of left and right. Quoted stretches are copied whole, so a text value that looks like
// SQL stays as it is.
QString jetToSqlite(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // "delete * from" is Jet's spelling of "delete from".
    static const QRegularExpression deleteStar(QStringLiteral("^\\s*delete\\s+\\*\\s+from\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto m = deleteStar.match(sql);
    if (m.hasMatch()) {
        out += QStringLiteral("delete from");
        i = m.capturedEnd();
    }
    QChar prev;   // the last non-blank character written
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' is passed
                    // over as one piece. Bracketed names have no such doubling.
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // When the closing character is missing, j equals n; mid then copies what is left and
            // the loop ends.
            out += sql.mid(i, j + 1 - i);
            prev = close;
            i = j + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString word = sql.mid(i, j - i);
            qsizetype k = j;
            while (k < n && sql.at(k).isSpace())
                ++k;
            // LEFT and RIGHT are join keywords in SQLite, so a call is written with a quoted name:
            // Left(a, 2) becomes "left"(a, 2). In "left join" no parenthesis follows the word, and
            // after a dot it is a column name, so both stay unquoted.
            const bool call = k < n && sql.at(k) == QLatin1Char('(') && prev != QLatin1Char('.');
            if (call && (word.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0
                         || word.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0))
                out += QLatin1Char('"') + word.toLower() + QLatin1Char('"');
            else
                out += word;
            prev = word.back();
            i = j;
            continue;
        }
        out += c;
        if (!c.isSpace())
            prev = c;
        ++i;
    }
    return out;
}

} // namespace db
