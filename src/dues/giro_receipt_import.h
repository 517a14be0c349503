#pragma once
// 자동입금처리(OCR): a giro receipt file marks the billed months paid in every member file of the data folder that
// belongs to the file's giro account (the first RavoNo of ravoAdd), the open one included. Each member file's
// changes are one transaction; a file that fails changes nothing and its failure stands beside its total.
// Giro payments come through the bank, so no cash-book posting is written.
#include "dues/giro_receipt_file.h"

#include <QString>
#include <QStringList>

struct AppState;
namespace db { class Database; }

namespace dues {

// The arrears option: on when the giro layout of the first style (지로/ravo.mdb) prints the amount with arrears
// (a row of 지로 whose 내용 is "미수포함금액"). A file or table that cannot be read leaves it off.
bool arrearsIncluded(const QString &programFolder);

struct ReceiptImport {
    QString refusal;             // the file lost its trailer (its last record pays a member): nothing was done
    int total = 0;               // payments marked, over every member file
    int doubles = 0;             // payments for a month already paid (before, or by an earlier record of the
                                 // file): not marked, not counted, not passed to earlier months
    bool anyMatched = false;     // at least one payment found its member
    QStringList resultLines;     // per marked payment a line; per member file its total and an empty line. A
                                 // month another copy of the program ticked or changed after the import read it
                                 // keeps what that copy wrote and is named on its payment's line.
    QStringList errorLines;      // records left out, months without a dues row, payments below their month's
                                 // amount and double payments (both amounts named), the codes found nowhere
    QStringList failures;        // "<file>: <reason>" for each member file that was skipped or rolled back
    // The result file's lines: the result section, an empty line, the error section, an empty line.
    QStringList fileLines() const;
};

// The walk. A file whose last record reads as a whole payment of a member of the account has lost its trailer and
// is refused before anything is written. dataFolder ends in "/"; openMember is the member file the main screen
// holds (gdbMember), used for its own file (may be null). Every *.mdb of the folder but 휴지통.mdb gets its total
// line, in name order. A file that another copy of the program has open is imported as well; one that cannot be
// opened or stays busy past the database's wait is named with the reason and left as it was.
ReceiptImport importGiroReceipts(const GiroReceiptFile &file, const QString &dataFolder, db::Database *openMember,
                                 bool arrears);

// The result file's name: "<file date>입금결과파일.txt" once a payment found its member, else "입금결과파일.txt".
QString receiptResultName(const GiroReceiptFile &file, bool anyMatched);

// OtherPg.txt in the program folder: the folder the file dialog starts in, the home folder at first (the file is
// made then). A folder that no longer exists gives the home folder.
QString receiptStartFolder(const QString &programFolder);

// What a run after the dialog leaves for the window to show.
struct ReceiptRun {
    bool refused = false;   // nothing was done; message says why
    QString message;        // the count message, or the refusal
    QString resultPath;     // the result file, in the chosen file's folder
    QString resultText;     // what it holds
    QString writeFailure;   // the result file could not be written (its text is still shown)
};

// The handler after the dialog: remembers the chosen folder in OtherPg.txt, reads the file, walks the member files
// of state.gsDbDir (state.gdbMember for the open one) and writes the result file beside the chosen file.
ReceiptRun runGiroReceiptImport(AppState &state, const QString &chosenPath);

} // namespace dues
