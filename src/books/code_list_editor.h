#pragma once
// The code-list editor's work on table Code_T of a member file: the thirteen kinds with their tab captions,
// headings and default entries, a kind's entries in list order, and adding, changing and deleting one entry.
// Entries are addressed by the row's own id, since the table has no key of its own.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Database; }

namespace books {

struct CodeKind {
    QString tab;              // the tab caption
    QString header;           // the list heading and the caption over the value box
    QStringList defaults;     // written, with every other kind's, into an empty table
};
// Kinds 0..12 in order.
const QList<CodeKind> &codeKinds();
// The 97 default rows: (kind, value), kind 0 first, each kind's entries in their order.
QList<std::pair<int, QString>> defaultCodeRows();

struct CodeEntry {
    qint64 row = 0;           // the row's id in Code_T
    QString value;            // NaeY; a Null reads as ""
};

// The entries of a kind in list order: 기수 (kind 10) by the number the text begins with, every other kind by the
// text. When the whole table is empty, the default set is written first (one transaction); a kind the user has
// emptied while other kinds have rows stays empty. Reading writes nothing else.
QList<CodeEntry> loadCodeKind(db::Database &member, int kind);

// Why a value cannot be stored, or nothing when it can: an empty (or all-blank) text, or one longer than the
// field holds.
std::optional<QString> codeValueRefusal(const QString &value);

// Adds an entry of the kind; returns its row id. Changes or deletes the entry of a row id; false when the row is
// gone (someone else deleted it).
qint64 addCodeEntry(db::Database &member, int kind, const QString &value);
bool changeCodeEntry(db::Database &member, qint64 row, const QString &value);
bool deleteCodeEntry(db::Database &member, qint64 row);

} // namespace books
