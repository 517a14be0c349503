/*
 * Measures text in bytes, so that typing past a limit is refused and fixup can shorten it.
 */
#include "members/field_length.h"

#include "common/byte_text.h"

namespace members {

QString fitToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return text;
    return LeftHWhole(text, maxBytes);
}

QValidator::State ByteLengthValidator::validate(QString &input, int &) const
{
    // Invalid, unlike Intermediate, makes a line edit reject the change.
    return max_ <= 0 || LenH(input) <= max_ ? Acceptable : Invalid;
}

void ByteLengthValidator::fixup(QString &input) const
{
    input = fitToBytes(input, max_);
}

} // namespace members
