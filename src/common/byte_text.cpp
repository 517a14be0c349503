#include "common/byte_text.h"

#include "platform/codec.h"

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

int LenH(const QString &text)
{
    return int(codec::toAnsi(text).size());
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
    const QByteArray b = codec::toAnsi(text);
    if (n >= b.size())
        return text;
    return codec::fromAnsi(bytetext::left(b, n));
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
