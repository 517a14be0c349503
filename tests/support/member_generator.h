#pragma once
// Member files of any size with realistic Korean content (names, addresses, phones, classes, dues), for
// benchmarks and tests. The same seed gives the same file.
#include <QString>

struct AppState;

namespace fixture {

struct GeneratedFile {
    int members = 0;
    qint64 duesRows = 0;
};

// Where the members' company and home addresses (line 1 and zip code) come from.
enum class AddressSource {
    Made,          // made up from a few regions and streets, any five digits as the zip code
    StandinBook,   // the stand-in service's address book: its road-name forms and, one in four, lot-number forms,
                   // half of them with the province shortened ("서울 강남구 ..."); the book's five-digit zip code,
                   // except one group in ten without a zip code and one in ten with an old six-digit one ("123-456")
};

// Creates a member file at path (which must not exist): `members` members, each with 12 months of dues for each of
// `years` years ending with lastYear. About one member in twenty is marked "not printed" (입력일시 "1").
GeneratedFile generateMemberFile(const QString &path, int members, int years, int lastYear = 2024,
                                 quint32 seed = 20240101, AddressSource addresses = AddressSource::Made);
// The same for a benchmark: prints what was made and how long it took ("generated 50000 members, ... in 12.1 s").
GeneratedFile generateReported(const QString &path, int members, int years);

// A benchmark's member file generated (and reported) as 데이타/Member.mdb below the program folder `home`. Returns
// the file's path.
QString generateProgramFile(const QString &home, int members, int years);
// A benchmark's member file: generated (and reported) as 데이타/Member.mdb below the program folder and opened as
// the program opens it, table definitions read. Returns the file's path.
QString openGeneratedMemberFile(AppState &state, int members, int years);
// Which members of a generated file get an old six-digit zip code ("135-790"), the kind that prints the barcode.
enum class OldZips {
    None,
    Every,
    EvenCodes,   // the members of even codeman, half the file
};

// A print table over a generated member file.
struct GeneratedPrintTable {
    int members = 0;
    int years = 1;
    OldZips oldZips = OldZips::None;
    QString sort = QStringLiteral("Order By 성명, codeman");
    int leftOut = 0;   // the first members in the list's order left out of the table
    int most = -1;     // the most members in the table after those; -1 for all of them
};
// The member file generated and opened as openGeneratedMemberFile does, the list sorted by `sort`, and the members
// the table names made the print table under the state's account. Every member's key in the list's order; empty
// when the print table could not be made.
QList<qint64> printGeneratedTable(AppState &state, const GeneratedPrintTable &table);

} // namespace fixture
