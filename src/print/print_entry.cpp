#include "print/print_entry.h"

#include "common/app_state.h"
#include "print/sender_file_schema.h"

namespace print {

QList<qint64> selectionKeys(const roster::Selection &selection, const std::vector<qint64> &listKeys)
{
    QList<qint64> keys;
    const QVector<int> rows = selection.items();
    keys.reserve(rows.size());
    for (const int row : rows)
        if (row >= 0 && size_t(row) < listKeys.size())
            keys << listKeys[size_t(row)];
    return keys;
}

PrintEntry startPrintEntry(AppState &state, const data::PrintSelection &selection, int listRows)
{
    ensureSenderFile(state.gsAppPath);
    PrintEntry entry;
    if (listRows < 1 || selection.selected.isEmpty()) {
        entry.message = kNothingToPrint;
        return entry;
    }
    const data::PrintSelectionResult built = data::BuildPrintSelection(state, selection);
    entry.currentKey = built.currentKey;
    entry.opensChooser = built.ok && built.rows > 0;
    return entry;
}

} // namespace print
