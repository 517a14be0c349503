#pragma once
// The main screen's print button before the chooser opens (xCmdPrint_Click): the sender file made when missing,
// the grid's selection as member keys, and the print table built from them.
#include "data/print_table.h"
#include "members/selection.h"

#include <QList>
#include <QString>
#include <vector>

struct AppState;

namespace print {

// The selected members' keys in the order of selection; `listKeys` are the list's members by row.
QList<qint64> selectionKeys(const members::Selection &selection, const std::vector<qint64> &listKeys);

struct PrintEntry {
    bool opensChooser = false;
    QString message;          // shown by the window; empty when the builder has told the user already
    qint64 currentKey = 0;    // the member the list returns to afterwards (the last one selected)
};

inline const QString kNothingToPrint = QStringLiteral("데이타를 입력하신 후 출력이 가능합니다");

// Makes 보내는사람/Send.mdb when missing (throws AppError when it cannot). With an empty list or no selection the
// message above, and no print table is built; otherwise the print table is built (BuildPrintSelection shows its
// own messages), and the chooser opens only when it holds a member.
PrintEntry startPrintEntry(AppState &state, const data::PrintSelection &selection, int listRows);

} // namespace print
