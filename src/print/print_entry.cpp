/*
 * Prepares printing from the list: selected rows are turned into member keys, and a selection is
 * turned into the print table that decides whether the chooser opens.
 */
#include "print/print_entry.h"

#include "common/app_state.h"
#include "print/sender_file_schema.h"

namespace print {

QList<qint64> selectionKeys(const members::Selection &selection, const std::vector<qint64> &listKeys)
{
    // Sized for the whole selection, then cut to what was written, since rows beyond the list are
    // skipped.
    QList<qint64> keys(selection.count());
    qint64 *out = keys.data();
    qint64 *const end = out + keys.size();
    const size_t rows = listKeys.size();
    selection.forEachItem([&](int row) {
        if (size_t(row) < rows && out != end)   // a negative row wraps round to a large one
            *out++ = listKeys[size_t(row)];
    });
    keys.resize(out - keys.data());
    return keys;
}

PrintEntry startPrintEntry(AppState &state, const data::PrintSelection &selection, int listRows)
{
    // Comes before the empty check, so the file is made even when nothing is printed.
    ensureSenderFile(state.gsAppPath);
    PrintEntry entry;
    if (listRows < 1 || selection.selected.isEmpty()) {
        entry.message = kNothingToPrint;
        return entry;
    }
    const data::PrintSelectionResult built = data::BuildPrintSelection(state, selection);
    // Copied even when the chooser stays closed.
    entry.currentKey = built.currentKey;
    entry.opensChooser = built.ok && built.rows > 0;
    return entry;
}

} // namespace print
