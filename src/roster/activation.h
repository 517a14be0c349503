#pragma once
// What every activation of the main screen re-reads and re-applies: the organisation data file over the user
// settings, and the two display rules tied to an organisation and an account.
#include "common/rules.h"

#include <QString>
#include <array>

namespace roster {

// Reads Ravo30.txt (code page 949) over the eight user settings: line i replaces setting i. A file shorter than
// eight lines leaves the settings it has no line for as they were. Returns false when the file does not exist.
bool readOrgData(const QString &path, std::array<QString, 8> &user);

// The payment-certificate button: shown when the rule is on and the organisation name contains its match.
bool showsCertificateButton(const Rules &rules, const QString &organisation);
// The member-category frame: shown when the rule is on and the account id begins with its match.
bool showsMemberCategory(const Rules &rules, const QString &loginId);

} // namespace roster
