#pragma once
// 옵션/Env70.brv: the address-print environment (20 lines) that the main screen loads at start-up and the print
// and envelope dialogs and renderers read and write. A missing line or a number line that is not a number gives
// that value's default.
#include "platform/option_file.h"

#include <QString>
#include <array>

struct PrintEnvironment {
    QString gsHonorific = QStringLiteral(" 귀 하");
    QString gsStartNo = QStringLiteral("1");
    QString gsFooter = QString(50, QLatin1Char(' '));
    int giTitleIncl = 0;     // 0 print the title field with the name
    int giTitlePos = 1;      // 0 left of the name, 1 right of it
    int giZipLookup = 0;     // 0 look the zip code up even when the address is filled
    std::array<double, 6> gfZipGap{6, 6, 1, 10, 10, 1};
    int giLineCount = 1;     // 0..2: two to four address lines
    std::array<int, 6> giLineField{3, 4, 9, 18, 1, 5};
    int giMarkBorder = 0;    // postage mark: 0 border and text, 1 text only

    bool operator==(const PrintEnvironment &) const = default;
};

// DefEnvironment: reads 옵션/Env70.brv (written with the defaults when missing). zipLookup is the flag's value
// before the read, which a new file writes on its line 6.
PrintEnvironment loadPrintEnvironment(const QString &programFolder, int zipLookup = 0);
// The file with the twenty values in their forms, ready to save among a window's other files.
OptionFile printEnvironmentFile(const QString &programFolder, const PrintEnvironment &env);
// Every writer of 옵션/Env70.brv writes all twenty lines in this one layout (a field slot of -1 unchanged).
void savePrintEnvironment(const QString &programFolder, const PrintEnvironment &env);
// What every writer does after the write: a negative line field counts as 0 for the rest of the run (the file
// keeps the negative value).
void clearNegativeLineFields(PrintEnvironment &env);
