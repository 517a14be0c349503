#pragma once
// The zip-code file zipcode.mdb of the program folder and its delivery-code table jbcode (zip code -> post office
// and delivery route), refreshed at start-up from the online service's list.
#include <QString>
#include <memory>

namespace db { class Database; struct TableDef; }

namespace addresses {

// The jbcode table: seven text fields, keyed by zip code.
db::TableDef jbCodeTable();

// Opens <program folder>zipcode.mdb, creating it (with an empty jbcode table) when it is missing.
std::shared_ptr<db::Database> openZipFile(const QString &programFolder);

// TableDefJBCode: adds the jbcode table when the zip-code file lacks it (names compared ignoring case).
void TableDefJBCode(db::Database &zip);

// Replaces the rows of jbcode by the lines of the service's list (seven TAB-separated values a line) when their
// number differs from the table's, in one transaction. An empty list changes nothing; a line with fewer than
// seven values is skipped. Returns whether the table was rewritten.
bool refreshJBCode(db::Database &zip, const QString &list);

// gsTableDefJBCode2: fetches the list from <service>/api/auth/jbcode and refreshes the table with it. A failed
// download leaves the table as it was.
bool gsTableDefJBCode2(db::Database &zip, const QString &serviceBase);

} // namespace addresses
