#pragma once
// Text measured and cut in bytes of code page 949. A cut never returns half of a double-byte character: the half
// becomes one space, so a cut result keeps the requested width. Positions count from 1.
#include <QString>

// Number of bytes of the text in the code page; a character outside it counts as one byte.
int LenH(const QString &text);
// 0 single byte (or outside the text), 1 lead byte, 2 trail byte of the byte at position n.
int WhatByte(const QString &text, int n);
QString LeftH(const QString &text, int n);
// LeftH for text that stays Unicode (a list line, a message the service converts itself): a character the code
// page lacks is kept and counted as the one "?" byte it becomes, where LeftH would turn it into "?" at once.
QString LeftHKeep(const QString &text, int n);
// The characters that fit whole in n bytes, counted as LeftHKeep counts them: a two-byte character that would
// stand half outside is left out, not turned into a space.
QString LeftHWhole(const QString &text, int n);
QString MidH(const QString &text, int start, int n);
QString RightH(const QString &text, int n);

// The same on a text already in bytes (for loops that cut one text many times).
namespace bytetext {
int whatByte(const QByteArray &bytes, int n);
// The first n bytes as LeftH cuts them: a lead byte at position n becomes a space.
QByteArray left(const QByteArray &bytes, int n);
}
