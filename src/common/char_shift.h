#pragma once
// Hash and Recover: a reversible shift of every character by a small fixed amount, so that the account id in the
// remembered sign-in file is not readable at a glance. This is obfuscation, not protection: anyone can undo it.
// It must never be used to protect a secret (passwords go to the system's secret store).
#include <QString>

// The shift of both functions; files written with one shift are read only with the same shift.
inline constexpr int kCharShift = 3;

// Every character's code-page-949 value (one byte, or lead byte * 256 + trail byte taken as a signed 16-bit
// number; "?" for a character outside the code page) moved up (Hash) or down (Recover) by kCharShift. A value
// that is not a character of the code page comes back as "?". Throws AppError 6 when a value leaves 16 bits.
QString Hash(const QString &text);
QString Recover(const QString &text);
