#include "common/byte_text.h"

#include "platform/codec.h"

#include <algorithm>
#include <optional>

namespace bytetext {

int whatByte(const QByteArray &b, int n)
{
    if (n <= 0 || b.size() < n)
        return 0;
    // Lead bytes are found by scanning from the start: a trail byte may lie below 0x80.
    int i = 1;
    bool lead = false;
    while (i <= n) {
        lead = static_cast<unsigned char>(b[i - 1]) >= 0x80;
        i += lead ? 2 : 1;
    }
    if (!lead)
        return 0;
    return i == n + 1 ? 2 : 1;
}

} // namespace bytetext

namespace {

// Texts made only of ASCII and Hangul syllables (the code page holds every syllable in two bytes) are measured and
// cut by walking their characters, without converting them: message sends do this thousands of times. Any other
// character sends the text the long way. The width of one character: 1, 2, or 0 when it is not of these.
int plainWidth(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? 1 : (u >= 0xAC00 && u <= 0xD7A3) ? 2 : 0;
}

// The text's width, or -1 when it holds another character.
int plainLength(const QString &text)
{
    int bytes = 0;
    for (const QChar c : text) {
        const int w = plainWidth(c);
        if (w == 0)
            return -1;
        bytes += w;
    }
    return bytes;
}

// Where a cut at n bytes falls: the characters kept, and whether the lead half of a two-byte character stood at
// byte n (it becomes a space).
struct Cut {
    qsizetype characters = 0;
    bool halfAtEnd = false;
};

// The cut by the widths `width(index, length)` gives each character (a surrogate pair is one of length 2); none
// when a width is 0, for a character the caller does not measure this way.
template <typename Width>
std::optional<Cut> cutByWidth(const QString &text, int n, const Width &width)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const int w = width(i, length);
        if (w == 0)
            return std::nullopt;
        if (bytes + w > n)
            return Cut{i, w == 2 && bytes + 1 == n};
        bytes += w;
        i += length;
    }
    return Cut{text.size(), false};
}

QString cutText(const QString &text, const Cut &cut)
{
    return cut.halfAtEnd ? text.left(cut.characters) + QLatin1Char(' ') : text.left(cut.characters);
}

} // namespace

int LenH(const QString &text)
{
    const int plain = plainLength(text);
    return plain >= 0 ? plain : int(codec::toAnsi(text).size());
}

int WhatByte(const QString &text, int n)
{
    if (n <= 0)
        return 0;
    return bytetext::whatByte(codec::toAnsi(text), n);
}

QString LeftH(const QString &text, int n)
{
    if (text.isEmpty() || n <= 0)
        return QString();
    // Only the characters before the cut need to be plain.
    if (const auto cut = cutByWidth(text, n, [&text](qsizetype i, qsizetype) { return plainWidth(text.at(i)); }))
        return cutText(text, *cut);
    const QByteArray b = codec::toAnsi(text);
    if (n >= b.size())
        return text;
    return codec::fromAnsi(bytetext::left(b, n));
}

namespace {

// The cut of a text that stays Unicode: a character the code page lacks counts as the one "?" byte it becomes.
Cut keptCut(const QString &text, int n)
{
    const auto width = [&text](qsizetype i, qsizetype length) {
        const int plain = plainWidth(text.at(i));
        return plain > 0 ? plain : int(codec::toAnsi(text.mid(i, length)).size());
    };
    return *cutByWidth(text, n, width);
}

} // namespace

QString LeftHKeep(const QString &text, int n)
{
    if (text.isEmpty() || n <= 0)
        return QString();
    return cutText(text, keptCut(text, n));
}

QString LeftHWhole(const QString &text, int n)
{
    if (text.isEmpty() || n <= 0)
        return QString();
    return text.left(keptCut(text, n).characters);
}

QByteArray bytetext::left(const QByteArray &bytes, int n)
{
    if (n <= 0)
        return {};
    if (n >= bytes.size())
        return bytes;
    return bytetext::whatByte(bytes, n) == 1 ? bytes.left(n - 1) + ' ' : bytes.left(n);
}

QString MidH(const QString &text, int start, int n)
{
    if (text.isEmpty() || start <= 0 || n <= 0)
        return QString();
    if (const int len = plainLength(text); len >= 0) {
        const long long end = std::min<long long>(static_cast<long long>(start) + n - 1, len);
        QString out;
        int at = 1;   // the byte position where the character begins
        for (const QChar c : text) {
            const int w = plainWidth(c);
            if (w == 2 && at + 1 == start)
                out += QLatin1Char(' ');   // the trail half at the start
            else if (w == 2 && at == end)
                out += QLatin1Char(' ');   // the lead half at the end
            else if (at >= start && at + w - 1 <= end)
                out += c;
            at += w;
            if (at > end)
                break;
        }
        return out;
    }
    const QByteArray b = codec::toAnsi(text);
    const int len = int(b.size());
    long long endL = static_cast<long long>(start) + n - 1;
    int end = endL >= len ? len : int(endL);
    QByteArray out;
    bool trailSpace = false;
    if (bytetext::whatByte(b, start) == 2) {
        out += ' ';
        ++start;
    }
    if (bytetext::whatByte(b, end) == 1) {
        --end;
        trailSpace = true;
    }
    if (start <= end)
        out += b.mid(start - 1, end - start + 1);
    if (trailSpace)
        out += ' ';
    return codec::fromAnsi(out);
}

QString RightH(const QString &text, int n)
{
    if (text.isEmpty() || n <= 0)
        return QString();
    const QByteArray b = codec::toAnsi(text);
    const int len = int(b.size());
    if (n >= len)
        return text;
    int start = len - n + 1;
    QByteArray out;
    if (bytetext::whatByte(b, start) == 2) {
        out += ' ';
        ++start;
    }
    out += b.mid(start - 1);
    return codec::fromAnsi(out);
}
