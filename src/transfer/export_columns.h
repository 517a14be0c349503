#pragma once
// The column order of the member exports: the 34 column boxes (box i fills output column i + 1 with the member
// field at the position it names, or leaves it empty), their default order, the order files that keep boxes 2..33
// (옵션/항목순서4.brv, which the main list reads too, and 옵션/항목순서8.brv), and the 36 output columns of an
// export: 34 field columns, then the two memos.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace transfer {

inline constexpr int kColumnBoxes = 34;
inline constexpr int kOrderLines = 32;     // boxes 2..33
inline constexpr int kNoColumn = -1;       // a box without a choice: an empty column without a heading
inline constexpr int kLastChoice = 34;     // choices run 0..34

using ColumnBoxes = std::array<int, kColumnBoxes>;
using OrderLines = std::array<int, kOrderLines>;

inline const QString kColumnOrderFile = QStringLiteral("항목순서4.brv");
inline const QString kCsvOrderFile = QStringLiteral("항목순서8.brv");

// Boxes 2..33 without an order file: the positions 0, 1, 2 ... in rising order, the two sort keys left out.
OrderLines defaultColumnOrder(int sortFirst, int sortSecond);
// The boxes: 0 and 1 the sort keys, 2..33 the order given.
ColumnBoxes columnBoxes(int sortFirst, int sortSecond, const OrderLines &order);

// 옵션/<name> read as boxes 2..33: a line that is no choice (not a whole number in -1..34), or one past the end of a
// short file, is a box without a choice. Nothing when the file does not exist.
std::optional<OrderLines> readOrderFile(const QString &programFolder, const QString &name);
// Writes the 32 lines (" 5 ", "-1 "), replacing the file. Throws AppError (Korean) when it cannot be written.
void writeOrderFile(const QString &programFolder, const QString &name, const OrderLines &order);
OrderLines orderOf(const ColumnBoxes &boxes);

struct ExportColumn {
    QString field;      // the member field's name; empty for an empty column
    QString heading;    // the user's caption; empty for an empty column
    bool operator==(const ExportColumn &) const = default;
};

// The 36 columns of an export. fieldNames: the member table's fields by position (at least 0..34); captions: the
// headings of positions 0..34. Default order: positions 0..33 in turn; user order: the boxes. Then 메모1 under
// "인물메모" and 메모2 under "기타메모".
QList<ExportColumn> exportColumns(bool userOrder, const ColumnBoxes &boxes, const QStringList &fieldNames,
                                  const QStringList &captions);

} // namespace transfer
