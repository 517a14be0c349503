#pragma once
// Reading an Access (Jet) file through the mdbtools programs mdb-tables and mdb-export, each run as a process of
// its own with an argument list (no shell), a time-out and a cap on what it may print. The Jet file is only read.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

struct JetTools {
    QString tablesProgram = QStringLiteral("mdb-tables");   // a name looked up on PATH, or a path
    QString exportProgram = QStringLiteral("mdb-export");
    int timeoutMs = 60000;                                   // for each run
    qint64 maxOutputBytes = qint64(256) << 20;               // what one run may print
};

// The names of the file's tables, as stored.
QStringList jetTableNames(const QString &path, const JetTools &tools = {});

// One table: its field names in order and its rows, each value a text (QString) or Null (an invalid QVariant).
struct JetTable {
    QStringList fields;
    std::vector<QVariantList> rows;
    // The position of a field, ignoring case; -1 when the table has none of that name.
    int fieldIndex(const QString &name) const;
};
JetTable exportJetTable(const QString &path, const QString &table, const JetTools &tools = {});

// Both throw AppError with a Korean message naming the program when it is missing, cannot be started, does not end
// within the time-out, prints more than the cap or ends with a failure (its own message added).

// mdb-export's text form: comma-separated, text in double quotes with a quote doubled inside, a line feed ending
// each row (also inside quotes, where it belongs to the value); an empty field without quotes is Null. The first
// row holds the field names. AppError when a quote is left open.
JetTable parseJetExport(const QByteArray &utf8);

} // namespace db
