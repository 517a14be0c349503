/*
 * Turns short texts into in-memory source tables and reads single results back with SQL. rowOf
 * places values by their position in a column list, and jusolist or memberTableOf pairs such rows
 * with columns made by columnsOf. Rows and table must therefore be built from the same list of
 * names. memberCount and fieldOf then query the member table of a database the test holds.
 */
#pragma once
// The member merge's tests: source columns and rows written as text, the fields a row holds, address-list and
// member tables in memory, and what a member file holds afterwards.
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "transfer/member_merge.h"
#include "transfer/merge_rules.h"
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace transfer;

// The order sets each value's position: 13 named columns, item1 to item14 from index 13 on, then
// ten more, 37 in all. rowOf looks names up case-sensitively, so "HANDPHONE" must be written just
// so.
inline const QStringList kJusoColumns = [] {
    QStringList c = {"name",  "Position", "company", "telhome", "telcompany", "teletc", "fax",
                     "beepper", "HANDPHONE", "ID",   "email",   "etc",        "Group"};
    for (int n = 1; n <= 14; ++n)
        c << QStringLiteral("item%1").arg(n);
    c << "DateTime" << "addprn" << "Address1" << "Address2" << "zipcode" << "Address1c" << "Address2c" << "zipcodec"
      << "whereprn" << "setDate";
    return c;
}();

inline QList<importsrc::Column> columnsOf(const QStringList &names)
{
    QList<importsrc::Column> out;
    for (const QString &n : names)
        out << importsrc::Column{n, importsrc::ColumnKind::Text, 0};
    return out;
}

inline QStringList memberColumnNames()
{
    return data::memberTable().fieldNames();
}

// "a=1;b=2": the fields named, every other column ""; a name without "=" holds no value (Null).
inline importsrc::Row rowOf(const QStringList &columns, const QString &assignments)
{
    importsrc::Row row = importsrc::textRow(QStringList(columns.size(), QString(QLatin1String(""))));
    // Empty parts are skipped, so a trailing ";" does no harm, but a value can't contain one.
    for (const QString &part : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" divides, so "a=b=c" gives field a the value "b=c".
        const int eq = part.indexOf(QLatin1Char('='));
        const int c = columns.indexOf(eq < 0 ? part : part.left(eq));
        // A mistyped field name stops the run here; otherwise the test would go on with a row
        // lacking the value it meant to set.
        if (c < 0)
            qFatal("no column %s", qPrintable(part));
        if (eq < 0) {
            // The missing value is marked in both lists, which have to agree.
            row.texts[c] = QString();
            row.nulls[c] = true;
        } else {
            row.texts[c] = part.mid(eq + 1);
        }
    }
    return row;
}

inline importsrc::MemoryTable jusolist(const QList<importsrc::Row> &rows, const QStringList &columns = kJusoColumns)
{
    return {QStringLiteral("jusolist"), columnsOf(columns), rows};
}

// Rows for this table are to be made with rowOf(memberColumnNames(), ...).
inline importsrc::MemoryTable memberTableOf(const QList<importsrc::Row> &rows)
{
    return {data::kMemberTable, columnsOf(memberColumnNames()), rows};
}

inline int memberCount(db::Database &db)
{
    return db.scalar(QStringLiteral("select count(*) from [회원명부]")).toInt();
}

// A field name can't be a bound parameter, so it is quoted into the statement; the member's number
// is bound.
inline QString fieldOf(db::Database &db, const QString &field, qint64 codeman)
{
    return db.scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(field)), {codeman})
        .toString();
}

inline const QString kMatchable = QStringLiteral("성명=홍길동;회사명=한빛;전화1=02-111-2222;전화5=010-1234-5678");
