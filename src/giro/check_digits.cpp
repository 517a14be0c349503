#include "giro/check_digits.h"

#include "common/text_helpers.h"

namespace giro {

namespace {

int digitAt(const QString &text, qsizetype i) { return isAsciiDigit(text[i]) ? text[i].unicode() - '0' : 0; }

int fromSum(int sum) { return (10 - sum % 10) % 10; }

} // namespace

int luhnCheckDigit(const QString &number)
{
    int sum = 0;
    bool doubled = true;   // the rightmost character has weight 2
    for (qsizetype i = number.size() - 1; i >= 0; --i, doubled = !doubled) {
        const int product = digitAt(number, i) * (doubled ? 2 : 1);
        sum += product / 10 + product % 10;
    }
    return fromSum(sum);
}

int weights731CheckDigit(const QString &amount)
{
    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    int w = 0;
    for (qsizetype i = amount.size() - 1; i >= 0; --i, w = (w + 1) % 3)
        sum += digitAt(amount, i) * kWeights[w];
    return fromSum(sum);
}

} // namespace giro
