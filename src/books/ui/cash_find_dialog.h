#pragma once
// The cash book's find dialog frmDJFind "찾기": the word and the condition "=" or "<>".
#include <QString>
#include <optional>

class QWidget;

// The answer of the find dialog: the word as typed and whether "<>" was chosen.
struct CashFindAnswer {
    QString word;
    bool negate = false;
};

// Shows frmDJFind modally; nothing when cancelled.
std::optional<CashFindAnswer> askCashFind(QWidget *parent);
