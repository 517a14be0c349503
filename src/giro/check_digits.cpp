/*
 * Each public function walks its text from the right end, sums weighted digits and passes the
 * total to complement, which returns what is missing to the next multiple of ten.
 */
#include "giro/check_digits.h"

namespace giro {

namespace {
int digitAt(const QString &text, int i)
{
    const QChar c = text.at(i);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

int complement(int total)
{
    const int s = total % 10;
    return s == 0 ? 0 : 10 - s;
}
} // namespace

// For "18" the 8 doubles to 16 and adds 1 + 6, the 1 adds 1: total 8, digit 2.
int luhnDigit(const QString &number)
{
    int total = 0;
    bool doubled = true;
    for (int i = int(number.size()) - 1; i >= 0; --i, doubled = !doubled) {
        const int p = digitAt(number, i) * (doubled ? 2 : 1);
        total += p / 10 + p % 10;
    }
    return complement(total);
}

int weightedDigit731(const QString &amount)
{
    static const int weights[] = {7, 3, 1};
    int total = 0;
    for (int i = int(amount.size()) - 1, k = 0; i >= 0; --i, ++k)
        total += digitAt(amount, i) * weights[k % 3];
    return complement(total);
}

} // namespace giro
