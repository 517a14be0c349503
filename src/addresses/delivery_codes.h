#pragma once
// Postal delivery codes (집배코드): the table JBCode of the zip-code file kept in step with the online service's
// list, the one-code look-up for a zip code the table lacks, and the delivery-code text ("head|printed part")
// that is cached in members, counted and printed.
#include "addresses/zip_file.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct AppState;

namespace addresses {

// The refresh run once at every start of the main screen, after TableDefJBCode: GET <service>/api/auth/jbcode.
// An empty reply (no answer, a failed request, a status other than 200) or one of line breaks alone changes
// nothing. Freshness is by content: the digest of the list last taken is kept in the zip-code file, so an unchanged
// list costs the request and one comparison. A list whose digest differs (other codes at the same count included)
// replaces every row, and its digest is written in the same transaction: a failure (a value too long for its
// field, a write error) leaves the old rows and the old digest as they were, and the next start tries again. A
// table that has lost its rows since is filled again from the same list. Works on a connection of its own (the open
// state.gdbZip is not used). Failures are logged under "Api" and "JBCode2_API" and come back as the result (Failed:
// shown with its description, the start-up goes on).
ZipStep gsTableDefJBCode2(const AppState &state);

// The download's lines: carriage returns dropped wherever they stand, line feeds at the end dropped, then split
// at line feeds. Empty lines between rows are kept: they count against the table's rows but add no row.
QStringList jbCodeLines(const QString &reply);
// The digest that tells one list from another: SHA-256 (hex) of the lines as jbCodeLines gives them.
QString jbCodeListDigest(const QStringList &lines);
// The seven values of a line, split at TAB: missing ones empty, those after the seventh ignored, none trimmed.
QStringList jbCodeFields(const QString &line);

// The delivery-code text of a JBCode row (fields in table order, each trimmed):
// bdkuk_no "|" jjkuk_no "(" jjkuk_name ") " bdkuk_no "(" bdkuk_name ") " jbTeam_no " " jbKu_no.
QString jbCodeText(const QVariantList &row);

// The one-code look-up: POST <service>/api/admin/address/jbcode with {"zip":"..","addr":"..","mailDivCd":"2"} (zip
// and address trimmed and escaped), time-out 8000 ms. A zip code that is not five characters once trimmed gives ""
// without asking. The reply "code TAB collecting office TAB delivering office" becomes the delivery-code text: a
// code of nine characters or more cut into its parts (as jbCodeText; characters after the ninth ignored), a shorter
// one as code "|" name1 "(" name2 ")". Every failure of the service gives "" (nothing is known); other failures
// are logged under "Api" and "GetJBCode3" and thrown.
QString GetJBCode3(const AppState &state, const QString &zip, const QString &address);

// The same look-up, telling a service that did not answer (no connection, time-out, a status other than 200) from
// one that answered without a code. A zip code that is not five characters is NoCode, without asking.
struct JBCodeAnswer {
    enum class Kind { NoCode, Code, NoAnswer };
    Kind kind = Kind::NoCode;
    QString text;      // the delivery-code text when Code, else empty
    QString failure;   // when NoAnswer: why, in Korean (the client's reason or the reply's status)

    bool answered() const { return kind != Kind::NoAnswer; }
};
JBCodeAnswer lookUpJBCode(const AppState &state, const QString &zip, const QString &address);
// The text GetJBCode3 makes of a reply.
QString jbCodeTextOfReply(const QString &reply);

} // namespace addresses
