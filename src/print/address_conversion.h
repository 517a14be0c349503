#pragma once
// The bulk address conversion of the item-list window: every member's company and home address written to
// 회사.txt and 자택.txt (one line a member) for a converter outside the program, and its result files read back
// into the members. The export also writes 주소키.txt, the members' codeman in the order of the lines, so that the
// import pairs each result line with its member by key rather than by position in a table that may have changed.
#include <QString>
#include <QStringList>

struct AppState;

namespace print {

inline const QString kCompanyAddressFile = QStringLiteral("회사.txt");
inline const QString kHomeAddressFile = QStringLiteral("자택.txt");
inline const QString kAddressKeyFile = QStringLiteral("주소키.txt");

// An address as the export writes it: blanks trimmed and runs of blanks shortened, "@" written 아파트, 번지
// dropped, line breaks removed, a short province name written out in full. counted: the address had text.
struct ExportAddress {
    QString text;
    bool counted = false;
};
ExportAddress exportAddress(const QString &joinedLines);

// One line of a converter's result file.
struct ResultLine {
    enum class Kind { Heading, End, Member };
    Kind kind = Kind::Member;
    bool complete = false;   // a member line with the ";" after its zip code and after its third field
    QString code;            // the result code, the first two characters; "00" converted
    QString zip;             // field 2 as it stands
    QString address;         // field 4 (up to the next ";" or the line end) without "()", trimmed
    bool converted() const { return code == u"00"; }
};
ResultLine readResultLine(const QString &line);

// The two address lines a converted address is stored as: blanks shortened, house-number dashes tidied, the
// province shortened, wrapped as the address boxes wrap a long address (a third line goes on the second).
struct ConvertedLines {
    QString line1, line2;
};
ConvertedLines convertedAddress(const QString &address);

// The text appended to 메모2: a line break, ", 회사이전주소 : " (home: ", 자택이전주소 : "), the result code trimmed,
// and the previous lines and zip code.
QString previousAddressMemo(bool home, const QString &code, const QString &line1, const QString &line2,
                            const QString &zip);

// What to show, one message box each, in order.
struct AddressTextOutcome {
    QStringList messages;
};

// xCmdTxt: the three files from the whole member table in codeman order (none written when it has no member).
AddressTextOutcome exportAddressText(AppState &state);

// xCmdTxtIn: reads the key file (refused when missing), then each result file present; when either holds more or
// fewer member lines than there are keys, "매칭 에러" and nothing is written. Otherwise each file is applied in
// one transaction: every member gets the previous-address memo, a converted one its new address and zip code;
// members deleted since the export are skipped and named, an incomplete line leaves its member unchanged.
AddressTextOutcome importAddressText(AppState &state);

} // namespace print
