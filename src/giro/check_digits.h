#pragma once
// The check digits of the giro forms: payment numbers take the Luhn rule, amounts the weights 7, 3, 1.
#include <QString>

namespace giro {

// From the rightmost character leftwards with the weights 2, 1, 2, 1 ...; a character that is not a digit counts
// 0; a two-digit product counts as the sum of its digits; 0 when the total ends in 0, else 10 minus its last digit.
int luhnDigit(const QString &number);

// From the rightmost digit leftwards with the weights 7, 3, 1, 7, 3, 1 ...; a character that is not a digit
// counts 0; 0 when the total ends in 0, else 10 minus its last digit.
int weightedDigit731(const QString &amount);

} // namespace giro
