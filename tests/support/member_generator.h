#pragma once
// Member files of any size with realistic Korean content (names, addresses, phones, classes, dues), for
// benchmarks and tests. The same seed gives the same file.
#include <QString>

namespace fixture {

struct GeneratedFile {
    int members = 0;
    qint64 duesRows = 0;
};

// Creates a member file at path (which must not exist): `members` members, each with 12 months of dues for each of
// `years` years ending with lastYear. About one member in twenty is marked "not printed" (입력일시 "1").
GeneratedFile generateMemberFile(const QString &path, int members, int years, int lastYear = 2024,
                                 quint32 seed = 20240101);
// The same for a benchmark: prints what was made and how long it took ("generated 50000 members, ... in 12.1 s").
GeneratedFile generateReported(const QString &path, int members, int years);

} // namespace fixture
