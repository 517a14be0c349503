#pragma once
// The postal zip barcode of a six-digit zip code (psZipBarcode): seven symbols (the digits from the last to the
// first, then a check digit) of six bar slots each, 1.67 mm a slot, one bar of the bar primitive per filled slot.
#include <QList>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace print {

class Primitives;

constexpr double kZipBarPitchMm = 1.67;
constexpr int kZipBarSymbols = 7;
constexpr int kZipBarSlots = 6;

// 10 minus the last decimal digit of the digits' sum, 0 in place of 10.
int zipCheckDigit(const std::array<int, 6> &digits);

// The symbols left to right of a text of exactly six decimal digits; none for anything else.
std::optional<std::array<int, kZipBarSymbols>> zipBarcodeSymbols(const QString &digits);

// The left edges of the bars, left to right, of the code whose first slot starts at x; empty when the text is not
// six decimal digits.
QList<double> zipBarcodeBars(double x, const QString &digits);

// The rectangle the code's bars cover with their tops at y, first bar's left edge to last bar's right edge; none
// when the text is not six decimal digits.
std::optional<QRectF> zipBarcodeRect(double x, double y, const QString &digits);

// Draws the code with the bars' tops at y; anything but six decimal digits draws nothing.
void psZipBarcode(Primitives &draw, double x, double y, const QString &digits);

} // namespace print
