#pragma once
// Field rules the member-file merges and the fixed-layout roster import share: fitting a text to its field's size
// in bytes (the outside-table and sheet imports fit their texts through it too).
#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace transfer {

// Fitting a text to a field: a text whose code page 949 length is at most `size` bytes comes back whole; a
// longer one is cut to at most `size` bytes, never through a two-byte character (the character that would be
// split is left out). A size of 0 (a memo, a field without a declared size) takes any text. With `cut`, one more
// is counted there when the text was cut.
QString fitToSize(const QString &text, int size, int *cut = nullptr);

// The byte sizes of the first `count` fields of a table, 0 for the fields that take any text.
QList<int> fieldSizes(const db::TableDef &table, int count);

} // namespace transfer
