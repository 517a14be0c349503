#pragma once
// The free-form slip of kinds 16 and 17 (frmTak): the rows of 택배1 in 지로/ravo.mdb, what a row's 내용 means (one
// reading for the editor and the renderer), the default layout, the slip height of 옵션/기타.brv.
#include "print/giro_layout_schema.h"
#include "members/field_captions.h"
#include "members/record_display.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db { class Database; }

namespace print {

// One row of 택배1 as text (a Null field reads ""); id is the row's own number in the file.
struct FreeFormRow {
    qint64 id = 0;
    QString top;       // 세로, mm
    QString left;      // 가로, mm
    QString content;   // 내용
    QString size;      // 크기, points

    bool operator==(const FreeFormRow &) const = default;
};

// What the renderer reads: the slip height and the rows in the window's order.
struct FreeFormSettings {
    QString height = QStringLiteral("297");   // txtHeight
    QList<FreeFormRow> rows;
    // Above 100 mm one slip a page, else two.
    int slipsPerPage() const;
};

// The item list: the 34 captions as they stand, then "직접입력".
QStringList freeFormItems(const members::Captions &captions);
constexpr int kFreeTextItem = 34;   // "직접입력"

// What a 내용 prints.
struct FreeFormContent {
    enum Kind { Field, Text, Address };
    Kind kind = Text;
    int field = -1;   // 0..34 for a field item: the print-table position
    QString text;     // a text item without its surrounding blanks
};
FreeFormContent decodeContent(const QString &content);
// A field item: its number as three digits, a blank, the caption without blanks. A text item: four blanks first.
QString fieldContent(int item, const QString &caption);
QString textContent(const QString &text);
// What a row prints for a print-table row (`names` the table's field names, `row` its values by position): the
// field at the item's position as stored; for the address item the company pair (주소11 trimmed, a blank, 주소12)
// when 배달장소 is "0", the home pair (주소21, 주소22) for any other value, empty and Null included; else the text.
// A Null or missing field reads "".
QString contentText(const FreeFormContent &content, const QStringList &names, const QVariantList &row);

// What the editor shows for a row's 내용: the item chosen and, for free text, the text.
struct EditorItem {
    int item = 1;
    QString freeText;   // shown while item is kFreeTextItem
};
EditorItem editorItem(const QString &content);

// The refusal of a value too long for its field (세로 3, 가로 3, 내용 24, 크기 2 characters), or none.
std::optional<QString> rowRefusal(const FreeFormRow &row);

// The rows by the numbers of 세로, then 가로. The row functions work on 택배1 unless given the giro layout's
// table 지로, which has the same four fields.
QList<FreeFormRow> readLayout(db::Database &layout, const QString &table = kFreeFormTable);
// The twelve default rows, captions from the item list (blanks removed).
QList<FreeFormRow> defaultLayout(const members::Captions &captions);
// Replaces every row of the table by these in one transaction.
void replaceRows(db::Database &layout, const QList<FreeFormRow> &rows, const QString &table = kFreeFormTable);
// Replaces every row by the defaults in one transaction.
void writeDefaultLayout(db::Database &layout, const members::Captions &captions);
// Adds a row (checked first; AppError with the refusal) and returns its id.
qint64 addRow(db::Database &layout, const FreeFormRow &row, const QString &table = kFreeFormTable);
// Rewrites the row of row.id (checked first).
void changeRow(db::Database &layout, const FreeFormRow &row, const QString &table = kFreeFormTable);
void deleteRow(db::Database &layout, qint64 id, const QString &table = kFreeFormTable);
// The row current after deleting the one at `position`, with `remaining` rows left: the same position, or the last
// row when the last was deleted; -1 when none is left.
int currentAfterDelete(int position, int remaining);

// 옵션/기타.brv: the slip height as typed, "297" when missing (then written).
QString loadSlipHeight(const QString &programFolder);
// What a print run without the window's settings draws with: the slip height of 옵션/기타.brv ("297" without
// it) and the rows of 지로/ravo.mdb (none without it), ordered as readLayout orders them; writes nothing.
// Throws AppError when the layout file is there but cannot be read.
FreeFormSettings readFreeFormSettings(const QString &programFolder);
void saveSlipHeight(const QString &programFolder, const QString &height);   // throws AppError

} // namespace print
