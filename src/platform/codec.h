#pragma once
// Code page 949 (Unified Hangul Code) to and from QString.
// glibc's iconv "CP949" is the converter: Qt's own "CP949"/"EUC-KR" names map to plain EUC-KR here and lose the
// extended syllables (똠 must be 8C 63).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace codec {

// Characters outside the code page become "?" (one byte each).
QByteArray toAnsi(const QString &text);
// The characters of the text that the code page lacks (each becomes "?"), once each in the order met; a
// character beyond the 16-bit range (an emoji) is one entry of its two halves.
QStringList outsideCodePage(const QString &text);
// How many characters of the text become "?": every occurrence counts, an emoji as one.
int countOutsideCodePage(const QString &text);
// Bytes that do not form a character of the code page become "?".
QString fromAnsi(const QByteArray &bytes);

// Lines of a code-page text file: CR LF line ends on writing; CR LF, LF or a lone CR accepted on reading.
QByteArray joinLines(const QStringList &lines);

} // namespace codec
