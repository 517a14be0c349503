#pragma once
// The zip-code file zipcode.mdb in the program folder: its two tables, the check that creates the delivery-code
// table, the opening the main screen does at start-up, and the keyed look-up of a delivery code.
//
// Use from the main screen's start-up (after its own settings, before the daily backup and the member file):
//   const addresses::ZipOpening z = addresses::OpenZipFile(state);   // leaves state.gdbZip open when it could
//   for (const addresses::ZipStep &f : z.failures()) MsgBox(f.message(), f.msgStyle());
//   if (z.endsProgram()) end the program;
// and from its unload: state.gdbZip.reset().
// Look-ups afterwards: addresses::seekJBCode(*state.gdbZip, zip) (nothing when the file is not open: check
// state.gdbZip first).
//
// Nothing here shows a box or ends the program: each step says how it went and the window decides.
#include "platform/db/jet_export.h"
#include "platform/db/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
namespace db { class Database; }

namespace addresses {

inline const QString kZipFileName = QStringLiteral("zipcode.mdb");
inline const QString kZipKind = QStringLiteral("zipcode");
inline const QString kAddrTable = QStringLiteral("addr");
inline const QString kJBCodeTable = QStringLiteral("JBCode");

// addr: zipcode ("123-456"), Address, ddd (area code), Addressorgorg (short address), all text, in this order;
// a non-unique index named zipcode on zipcode.
db::TableDef addrTable();
// JBCode: zipcode(6), jjkuk_no(3), jjkuk_name(8), bdkuk_no(3), bdkuk_name(8), jbTeam_no(3), jbKu_no(5), all text
// accepting the empty text, none required, in this order; index PrimaryKey on zipcode, neither primary nor unique.
db::TableDef jbCodeTable();

// The zip-code file of the program folder, under whatever case it is spelled (zipcode.mdb, zipCode.mdb).
QString zipFilePath(const AppState &state);

// True when one of the file's tables is named JBCode, ignoring case and surrounding blanks ("jbcode", " JBCode ").
bool hasJBCodeTable(db::Database &zip);

// How one step of the zip-code file went.
struct ZipStep {
    enum class Kind {
        Done,
        NoDatabase,   // there was no open file to work on: the program cannot go on
        ReadOnly,     // the file or its folder cannot be written: the program cannot go on
        Failed,       // any other failure: shown, and the start-up goes on
    };
    Kind kind = Kind::Done;
    QString description;   // Failed: the failure's own description

    bool ok() const { return kind == Kind::Done; }
    bool endsProgram() const { return kind == Kind::NoDatabase || kind == Kind::ReadOnly; }
    // The text the window shows: the fixed two-line texts of the two fatal kinds, the description otherwise;
    // empty when the step went well.
    QString message() const;
    // The box style for message(): OK only for the fatal kinds, the information icon for the others.
    int msgStyle() const;

    static ZipStep failed(const QString &description) { return {Kind::Failed, description}; }
};

// Makes sure the zip-code file holds JBCode, creating it empty when no table of that name (in any case) is there.
// Works on a connection of its own, closed before it returns; the open state.gdbZip is neither read nor changed.
// A failure is written to the error log under `source` (the calling window: "Top", "PrintBrv") and
// "TableDefJBCode", and comes back as the result; nothing is thrown.
ZipStep TableDefJBCode(const AppState &state, const QString &source);

// Runs a change of the zip-code file's structure or contents on a connection of its own, closed before it returns.
// A missing file is NoDatabase, a file or folder that cannot be written ReadOnly, any failure of `work` (AppError)
// Failed; each is written to the error log under source and procedure first.
ZipStep changeZipFile(const AppState &state, const QString &source, const QString &procedure,
                      const std::function<void(db::Database &zip)> &work);

// The name a zip-code file of the Windows program (an Access file) is kept under once it has been converted.
inline const QString kJetZipFileName = QStringLiteral("zipcode.jet.mdb");

// Makes the Access zip-code file at `path` (the Windows program's) one of ours: its addr rows (fields by name,
// ignoring case; a missing ddd or Addressorgorg stays Null) go into a new file with both tables, the Access file is
// renamed to zipcode.jet.mdb (zipcode.jet_2.mdb ... when taken) and the new file takes the name zipcode.mdb. A file
// without addr gives an empty new file. Returns what the user is told. On any failure (mdbtools missing, failing or
// too slow, a file that cannot be written) it throws AppError saying why, and the Access file is as it was, under its
// own name, with nothing left beside it.
QString convertJetZipFile(const QString &path, const db::JetTools &tools = {});

// The start-up's opening of the zip-code file, in this order: open it into state.gdbZip (a missing file is made
// empty first: both tables, no rows; an Access file is converted first, convertJetZipFile); check addr;
// TableDefJBCode; the delivery-code refresh from the online service (gsTableDefJBCode2); check jbcode. A step that
// ends the program stops the sequence. A conversion that fails is the opening's failure: the program ends.
struct ZipOpening {
    bool createdEmpty = false;   // the file was missing and has been made
    QString notice;              // an Access file was converted: what the user is told, once
    ZipStep open;
    ZipStep addr;
    ZipStep tableDef;
    ZipStep refresh;
    ZipStep jbcode;

    // The steps that did not go well, in order: one message box each.
    QList<ZipStep> failures() const;
    bool endsProgram() const;
};
ZipOpening OpenZipFile(AppState &state, const db::JetTools &jetTools = {});

// The first row of JBCode (fields in table order) for a five-digit zip code, hyphens removed and blanks trimmed
// first ("123-45 " looks up "12345"); nothing when there is none.
std::optional<QVariantList> seekJBCode(db::Database &zip, const QString &zip5);
// The key seekJBCode looks up.
QString jbCodeKey(const QString &zip);

// The keyed look-up of addr (grsZipAddr): the rows whose zipcode is exactly `zipcode`, fields in table order
// (zipcode, Address, ddd, Addressorgorg), in index order; empty when there are none.
QList<QVariantList> zipAddrRows(db::Database &zip, const QString &zipcode);
// True when addr holds no row.
bool addrIsEmpty(db::Database &zip);

// The area codes (ddd) of the rows zipAddrRows gives, in the same order; Null reads as "".
QStringList zipAddrDdd(db::Database &zip, const QString &zipcode);

} // namespace addresses
