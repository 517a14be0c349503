#pragma once
// The reversible character shift of the remembered sign-in file (not a protection: it only keeps the id from
// being read at a glance). Each character's code-page value moves up (Hash) or down (Recover) by a fixed amount.
#include <QString>

namespace textshift {

inline constexpr int kShift = 3;

QString Hash(const QString &text);
QString Recover(const QString &text);

} // namespace textshift
