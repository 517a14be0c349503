/*
 * Measures text in bytes against a box's limit: typed input over it is refused and longer text is
 * cut, a limit of 0 or less meaning none.
 */
#include "roster/field_length.h"

#include "common/byte_text.h"

namespace roster {

QString fitToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0 || LenH(text) <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken whole, so the cut cannot leave half a character.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        bytes += LenH(ch);
        if (bytes > maxBytes)
            break;
        out += ch;
        i += n;
    }
    return out;
}

QValidator::State ByteLengthValidator::validate(QString &input, int &) const
{
    return max_ <= 0 || LenH(input) <= max_ ? Acceptable : Invalid;
}

void ByteLengthValidator::fixup(QString &input) const
{
    input = fitToBytes(input, max_);
}

} // namespace roster
