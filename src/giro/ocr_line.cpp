/*
 * Builds the reading line in one pass: both references are measured first, then padded with blanks
 * and closed by their check digits.
 */
#include "giro/ocr_line.h"

#include "common/text_helpers.h"
#include "giro/check_digits.h"

namespace giro {

QString ocrNumberDigits(const QString &paymentNumber)
{
    QString digits;
    for (const QChar c : paymentNumber)
        if (isAsciiDigit(c))
            digits += c;
    return digits;
}

QString liveCodeNumber(const QString &memberCode, int workYear, int outputMonth)
{
    // Code 12, year 2024 and month 3 give 12202403; the zero fill keeps the month at two digits.
    return Su(memberCode) + QString::number(workYear) + QStringLiteral("%1").arg(outputMonth, 2, 10, QLatin1Char('0'));
}

bool ocrReferenceFits(const QString &paymentNumber, qint64 amount)
{
    // The check digits have places of their own and are not counted here; a negative amount would
    // put a minus sign among the digits.
    return ocrNumberDigits(paymentNumber).size() <= kOcrNumberWidth && amount >= 0
           && QString::number(amount).size() <= kOcrAmountWidth;
}

QString ocrLine(const QString &giroNumber, const QString &paymentNumber, qint64 amount)
{
    if (giroNumber.size() > kOcrGiroWidth || !ocrReferenceFits(paymentNumber, amount))
        return {};
    const QString n = ocrNumberDigits(paymentNumber);
    const QString a = QString::number(amount);
    const QChar plus(u'+');
    const auto blanks = [](qsizetype count) { return QString(count, QLatin1Char(' ')); };
    // Blanks go before the plus so that each reference touches its check digit; the pieces add up
    // to 1+7+1+20+1+1+1+10+1+1+6 = 50.
    return QLatin1Char('<') + giroNumber.leftJustified(kOcrGiroWidth) + plus + blanks(kOcrNumberWidth - n.size())
           + plus + n + QString::number(luhnDigit(n)) + plus + blanks(kOcrAmountWidth - a.size()) + plus + a
           + QString::number(weightedDigit731(a)) + QStringLiteral("< <11<");
}

} // namespace giro
