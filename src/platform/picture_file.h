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
// Qt's limit for one decoded image, in MB: the largest picture at 8 bytes a pixel (a 16-bit PNG decodes to
// RGBA64), so it never refuses a picture the checks above let through.
inline constexpr int kAllocationLimitMb = 1024;
static_assert(kMaxPixels * 8 <= qint64(kAllocationLimitMb) * 1024 * 1024);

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
