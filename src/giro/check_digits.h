#pragma once
// Check digits of the giro forms: payment numbers take the Luhn rule, amounts the weights 7, 3, 1.
#include <QString>

namespace giro {

// The Luhn check digit of a payment number: from the rightmost character, weights 2, 1, 2, 1 ...; a product of two
// digits counts as the sum of its digits; a character that is not a digit counts 0. 10 less the sum's last digit,
// or 0 when that digit is 0.
int luhnCheckDigit(const QString &number);

// The check digit of an amount: its digits weighted 7, 3, 1, 7, 3, 1 ... from the rightmost; 10 less the sum's
// last digit, or 0 when that digit is 0. A character that is not a digit counts 0.
int weights731CheckDigit(const QString &amount);

} // namespace giro
