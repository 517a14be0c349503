/*
 * Turns six zip digits into bar positions in millimetres and draws them. The text is checked in
 * zipBarcodeSymbols alone; zipBarcodeBars builds on it, and the rectangle and the drawing build on
 * the bars, so a bad text comes out as no bars in each of them.
 */
#include "print/zip_barcode.h"

#include "print/primitives.h"

namespace print {

namespace {

// Slots 1..6 of each digit: three bars in the first five slots, the sixth always a bar.
constexpr std::array<std::array<int, kZipBarSlots>, 10> kPatterns{{
    {1, 1, 1, 0, 0, 1}, // 0
    {0, 0, 1, 1, 1, 1}, // 1
    {0, 1, 0, 1, 1, 1}, // 2
    {1, 0, 0, 1, 1, 1}, // 3
    {0, 1, 1, 0, 1, 1}, // 4
    {1, 0, 1, 0, 1, 1}, // 5
    {1, 1, 0, 0, 1, 1}, // 6
    {0, 1, 1, 1, 0, 1}, // 7
    {1, 0, 1, 1, 0, 1}, // 8
    {1, 1, 0, 1, 0, 1}, // 9
}};

} // namespace

int zipCheckDigit(const std::array<int, 6> &digits)
{
    int sum = 0;
    for (int d : digits)
        sum += d;
    // For 135792 the sum is 27, giving 3. The outer remainder turns the 10 of a sum such as 30
    // into 0, which keeps the result a valid row of kPatterns.
    return (10 - sum % 10) % 10;
}

std::optional<std::array<int, kZipBarSymbols>> zipBarcodeSymbols(const QString &digits)
{
    if (digits.size() != 6)
        return std::nullopt;
    std::array<int, 6> values{};
    for (int i = 0; i < 6; ++i) {
        const QChar c = digits[i];
        // Compared with the plain digits because QChar::isDigit would also take digits of other
        // scripts, whose values would fall outside kPatterns.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        values[i] = c.unicode() - u'0';
    }
    // 135792 becomes 2, 9, 7, 5, 3, 1 and the check digit 3.
    std::array<int, kZipBarSymbols> symbols{};
    for (int i = 0; i < 6; ++i)
        symbols[i] = values[5 - i];
    symbols[6] = zipCheckDigit(values);
    return symbols;
}

QList<double> zipBarcodeBars(double x, const QString &digits)
{
    QList<double> bars;
    const auto symbols = zipBarcodeSymbols(digits);
    if (!symbols)
        return bars;
    for (int s = 0; s < kZipBarSymbols; ++s)
        for (int k = 0; k < kZipBarSlots; ++k)
            if (kPatterns[(*symbols)[s]][k])
                // Each slot's edge from x itself, so that 42 slots add no rounding drift.
                bars << x + (s * kZipBarSlots + k) * kZipBarPitchMm;
    return bars;
}

std::optional<QRectF> zipBarcodeRect(double x, double y, const QString &digits)
{
    const QList<double> bars = zipBarcodeBars(x, digits);
    if (bars.isEmpty())
        return std::nullopt;
    // Starts at the first bar, not at x: a code whose first symbol is 2 has an empty first slot,
    // so its rectangle begins at x + 1.67.
    return QRectF(bars.first(), y, bars.last() - bars.first() + kBarMm.width(), kBarMm.height());
}

void psZipBarcode(Primitives &draw, double x, double y, const QString &digits)
{
    for (double left : zipBarcodeBars(x, digits))
        draw.psPrnBar(left, y, left + 0.5, y + 4, 2.5);
}

} // namespace print
