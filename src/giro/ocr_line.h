#pragma once
// The machine-readable line of an OCR giro slip: the giro number, the payment number and the amount, each of the
// two references closed by its check digit, in the fixed 50 characters the reading machines expect.
#include <QString>

namespace giro {

inline constexpr int kOcrLineLength = 50;
inline constexpr int kOcrGiroWidth = 7;
inline constexpr int kOcrNumberWidth = 20;
inline constexpr int kOcrAmountWidth = 10;

// The digits of a payment number as the line carries them: every other character dropped.
QString ocrNumberDigits(const QString &paymentNumber);

// The payment number of a slip drawn live from the member file: the member code's digits (Su: a leading minus
// kept), the work year and the output month (1..12) as "MM".
QString liveCodeNumber(const QString &memberCode, int workYear, int outputMonth);

// Whether the payment number's digits and the whole-won amount fit their fields of the line.
bool ocrReferenceFits(const QString &paymentNumber, qint64 amount);

// The line of one slip: "<", the giro number filled with blanks to 7, "+", a blank for each of the 20 places the
// payment number's digits leave free, "+", those digits and their Luhn digit, "+", a blank for each of the 10
// places the amount leaves free, "+", the amount and its 7-3-1 digit, and the closing "< <11<". Empty when the giro number is longer than 7
// characters or the references do not fit: a cut reference would be read as another payment.
QString ocrLine(const QString &giroNumber, const QString &paymentNumber, qint64 amount);

} // namespace giro
