#pragma once
// What every activation of the main screen re-reads and re-applies: the organisation data file over the user
// settings, and the two display rules tied to an organisation and an account.
#include "common/rules.h"
#include "members/field_positions.h"

#include <QString>
#include <array>

namespace db { class Database; struct TableDef; }

namespace roster {

// Reads Ravo30.txt (code page 949) over the eight user settings: line i replaces setting i. A file shorter than
// eight lines leaves the settings it has no line for as they were. Returns false when the file does not exist.
bool readOrgData(const QString &path, std::array<QString, 8> &user);

// The payment-certificate button: shown when the rule is on and the organisation name contains its match.
bool showsCertificateButton(const Rules &rules, const QString &organisation);
// The member-category frame: shown when the rule is on and the account id begins with its match.
bool showsMemberCategory(const Rules &rules, const QString &loginId);

// DefTab: the input limit of each field box, the defined size of field 0..33 of the member table in bytes of
// code page 949; 0 (no size, or a field that is not text) means no limit.
std::array<int, members::kScreenFields> fieldLimits(const db::TableDef &members);

// True when the member file is the default one, <program folder>데이타/Member.mdb, in any letter case.
bool isDefaultMemberFile(const QString &memberPath, const QString &programFolder);

// The two sample members of an empty default member file (codeman 1000000 and 1000001), in one transaction.
void addSampleMembers(db::Database &member);

} // namespace roster
