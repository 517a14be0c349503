#pragma once
// The slips the prepared giro run works out before the preview opens, handed to the preview in memory.
#include <QList>
#include <QString>
#include <QStringList>

namespace print {

// One slip: its member and month and the text of every layout row.
struct PreparedSlip {
    qint64 codeman = 0;
    int year = 0;
    int month = 0;            // 0 January .. 11
    QStringList texts;        // one per layout row, in the layout's order
    QString paymentNumber;    // the member code with the slip's year and month number
    qint64 amount = 0;        // the amount due of the month, whole won
    qint64 afterDue = 0;      // the amount due after the due date
};

// The slips in the order the run made them: a member's months one after the other, the members in slip-list order.
struct PreparedSlips {
    QList<PreparedSlip> slips;
    int count() const { return int(slips.size()); }
};

} // namespace print
