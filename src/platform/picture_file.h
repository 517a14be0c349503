#pragma once
// Pictures read from files the user brings (logos, member photos, message pictures, the seal, giro pictures).
// Before anything is decoded the file's structure and the size its header claims are checked, and the decoder
// runs under Qt's allocation limit, so a small file that claims a huge picture is refused at once instead of
// taking the memory it claims.
//
// Use:
//     const pictures::Picture p = pictures::readFile(path, {"jpeg", "png"});   // kinds told from the content
//     if (p.image.isNull()) show p.reason;
#include <QByteArrayList>
#include <QImage>
#include <QString>

namespace pictures {

// The largest picture read. Camera files stay below it: phones give 12 to 50 megapixels, full-frame bodies up to
// 61 and the 100-megapixel medium-format bodies about 102; a long phone panorama is under 20000 pixels wide. A
// header claiming more is a damaged or hostile file.
inline constexpr qint64 kMaxPixels = 120'000'000;
inline constexpr int kMaxSide = 32768;
// Qt's limit for one decoded image, in MB, so no picture makes the program large.
inline constexpr int kAllocationLimitMb = 256;
// A picture of more pixels is decoded scaled down to this many (its proportions kept): more than any screen or
// printed page of the program shows, and a JPEG decodes at that size straight away, so a 48- or 100-megapixel
// photo opens within the limit. Other kinds decode whole first: one whose whole picture is past the limit (a
// 16-bit PNG of 12000 x 9000 takes 864 MB) is refused.
inline constexpr qint64 kMaxDecodedPixels = 24'000'000;

struct Picture {
    QImage image;            // null when refused
    QString reason;          // why it was refused (Korean); empty when read
    bool tooLarge = false;   // refused for the size its header claims
    // A JPEG whose data ends before its end marker: the decoder gives the picture all the same, with what is
    // missing painted grey, and only a warning. A caller that must not use half a picture refuses it with
    // cutShortReason().
    bool cutShort = false;
};
QString cutShortReason();

// Whether JPEG data runs to its end marker (FF D9): the segments by their lengths, the scans' coded data (stuffed
// FF 00 and restart markers), later tables and scans. Bytes after the marker do not matter (cameras append data).
bool jpegComplete(const QByteArray &bytes);

// The picture in a file or in bytes, its kind told from the content (the name plays no part). `formats` lists
// the kinds accepted by Qt's names ("jpeg", "png", "gif", "bmp" ...); empty accepts every kind Qt reads.
Picture readFile(const QString &path, const QByteArrayList &formats = {});
Picture readBytes(const QByteArray &bytes, const QByteArrayList &formats = {});

} // namespace pictures
