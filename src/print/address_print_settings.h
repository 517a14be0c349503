#pragma once
// The two address-print settings dialogs (frmEnv49 "환경설정(주소인쇄)", frmEnv20 "환경설정") as values: what they
// load on opening, how their boxes become the twenty values of 옵션/Env70.brv, and the write on OK.
#include "common/print_environment.h"

#include <QString>
#include <QStringList>

struct AppState;

namespace print {

// `source` is the dialog's name in the error log ("EnvBrv49", "EnvBrv20").
// Opening either dialog: the file written from the values in memory when it is missing, then all twenty values
// read from it into state.printEnv, which is returned.
PrintEnvironment openAddressSettings(AppState &state, const QString &source);

// The field a line list stands for: the chosen entry's index, or 0 when the list's text is not that entry (the user
// typed over it) or nothing is chosen.
int chosenEntry(int index, const QString &text, const QStringList &items);

// A spacing box's value: the leading number of its text (0 when it begins with none), kept to the seven digits of
// a single-precision number.
double spacingValue(const QString &text);

// OK: writes all twenty values. Only once the file is written do they become state.printEnv (a line field below 0
// is kept in the file and becomes 0 in memory). A failed write changes nothing and returns its reason.
QString saveAddressSettings(AppState &state, const PrintEnvironment &values, const QString &source);

// The caption of field box 2 (the title) as the two option labels of frmEnv20 show it.
QString titleLabel(const QString &caption, bool position);

} // namespace print
