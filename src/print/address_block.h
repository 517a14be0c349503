#pragma once
// The recipient lines every envelope, label, postcard and wrapper renderer prints for one member (psAddressBlock):
// up to four address lines, the name line and the zip code, composed from the print-table row, the address-print
// settings, the telephone marks of the main screen and the organisation's rules. Draws nothing.
#include "common/print_environment.h"
#include "members/field_positions.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

class Rules;

namespace print {

// Slots 0..3 address lines 1 to 4, 4 the name line, 5 the zip code as stored.
using AddressLines = std::array<QString, 6>;

// What the block depends on besides the row, settled once per print run.
struct AddressBlockSettings {
    PrintEnvironment env;
    members::FieldFlags phone{};          // the telephone-field marks (positions 0..19 are read)
    bool titleOnCompanyLine = false;     // the organisation prints the title after the company name
};

// Whether the organisation's company line carries the title (the rules print.companyLineTitle.*, matched with
// letter case counting).
bool companyLineTakesTitle(const Rules &rules, const QString &organisation);

AddressBlockSettings addressBlockSettings(const PrintEnvironment &env, const members::FieldFlags &phone,
                                          const Rules &rules, const QString &organisation);

// The lines of one print-table row: `names` the table's field names in order, `row` its values (the member
// table's order, so positions are the member fields'). A Null value, an unknown name or a position outside the
// row (a line field of -1) reads as "". Never fails.
AddressLines psAddressBlock(const QStringList &names, const QVariantList &row, const AddressBlockSettings &settings);

// The name as the name line prints it: four characters or fewer spaced out (홍길동 gives 홍 길 동).
QString spacedName(const QString &name);

} // namespace print
