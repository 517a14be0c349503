#pragma once
// The settings the main screen loads at start-up and saves at shutdown, as plain values that the option windows
// and the renderers read and write:
//   옵션/Env70.brv     the address-print environment (common/print_environment.h);
//   옵션/Main65.brv    zip-lookup flag, the two sort items, the clear-on-entry box, the address choice;
//   옵션/정순.brv      the sort direction ("0" ascending, anything else descending);
//   옵션/자동증가4.brv the automatic member code (on/off, prefix, digits).
// A missing line or a number line that is not a number gives that value's default; an empty number line reads 0.
#include "common/print_environment.h"

#include <QString>
#include <QStringList>
#include <array>

namespace screen {

using ::PrintEnvironment;
using ::loadPrintEnvironment;
using ::savePrintEnvironment;


struct StartOptions {
    int zipLookup = 0;
    int sortItem1 = 10;        // list index of the second sort box; -1 nothing selected
    int clearOnEntry = 1;      // 입력시 화면지움
    int sortItem0 = 1;         // list index of the first sort box
    int addressChoice = 0;     // 0 company (회사), 1 home (자택)
    QString sortDir = QStringLiteral("1");   // "0" ascending
    bool autoNumber = true;                  // 고유번호 자동증가
    QString numberPrefix = QStringLiteral("10");
    QString numberDigits = QStringLiteral("5");

    bool ascending() const { return sortDir == QStringLiteral("0"); }
    bool operator==(const StartOptions &) const = default;
};

// MainCheck: reads the three start-option files, each written with its defaults when missing.
StartOptions loadStartOptions(const QString &programFolder);
// The shutdown's writing of the three files: each is written even when one fails (AppError afterwards).
void saveStartOptions(const QString &programFolder, const StartOptions &options);

} // namespace screen
