#pragma once
// The item list's Excel export: the members selected in the list, one column for each ticked upper item and,
// when lower items are ticked, a second sheet row per member with them. The sheet is a pure cell model first;
// the export saves it under Excel/<yyyyMMddhhmmss>.xlsx and hands it to the desktop.
#include "print/item_list.h"
#include "platform/desktop.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

struct AppState;

namespace print {

// Cells by (row, column), both from 1 as the sheet shows them; a value is a QString or a double.
struct ItemSheet {
    QMap<QPair<int, int>, QVariant> cells;
    QString text(int row, int column) const { return cells.value({row, column}).toString(); }
    bool isNumber(int row, int column) const
    {
        return cells.value({row, column}).typeId() == QMetaType::Double;
    }
};

// The column of the title "주소록" for a number of ticked upper items: half of it rounded half to even, at least 1.
int itemSheetTitleColumn(int tickedUpper);

// Row 1 the title; row 3 "순번" and the headings of the ticked upper items (rows 0..33 in order); row 4 the
// headings of the ticked lower items above the columns their values go in (nothing when none is ticked); from
// row 5 each member: its running number and the upper values, then, when any lower item is ticked, a row with
// the lower values under the upper item of the same row index (a lower item whose upper is not ticked has no
// column). Empty cells are left out.
ItemSheet itemSheet(const ItemRows &rows, const QStringList &texts, const members::Captions &captions,
                    const QList<QVariantList> &members);

struct ItemExcelOutcome {
    enum class Kind {
        NothingTicked,   // no upper item ticked: nothing done, nothing to say
        Opened,          // saved and handed to the desktop
        Saved,           // saved, no program took it: message names the file
        Failed,          // no file left behind: message gives path and reason
    };
    Kind kind = Kind::Failed;
    QString path;
    int members = 0;     // members written
    QString message;     // what to show (empty when nothing needs saying)
};

// Reads the members by key in the order given (members deleted meanwhile are left out and counted in the
// message), builds the sheet, writes it under a temporary name, renames it to its dated name and opens it.
ItemExcelOutcome exportItemList(AppState &state, const ItemRows &rows, const QStringList &texts,
                                const members::Captions &captions, const QList<qint64> &keys, const QDateTime &now,
                                const desktop::UrlOpener &open);

} // namespace print
