#pragma once
// The picture a message can carry: a PNG, GIF, BMP or JPEG file (known by its content, not its name) shrunk so
// that no side exceeds 1000 pixels, encoded as JPEG at falling quality until it is at most 300000 bytes, and
// uploaded to the online service as base64 text under a name made of the local time and the signed-in id. The
// send attaches that name to the message. Work files live in a temporary folder of their own, never in the
// program folder, and are gone when the run ends.
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

struct AppState;

namespace sms {

inline constexpr int kPictureSideLimit = 1000;
inline constexpr qint64 kPictureByteLimit = 300000;
// The JPEG qualities tried in turn; attempt k (from 0) appends the first k digits of "2345" to the time name.
inline constexpr int kPictureQualities[] = {100, 80, 60, 40, 20};

// The size the picture is sent at: unchanged up to 1000 pixels a side; otherwise the longer side (the width when
// both are equal) becomes 1000 (999 where the double-precision factor leaves the product just below) and the other
// keeps the proportion, never below 1.
QSize pictureTargetSize(QSize picture);

// Where the shown picture sits in its panel: a picture wider than high takes the whole panel; a square or
// portrait one the middle half of its width and the full height.
QRect pictureShownRect(QSize panel, QSize picture);

// The time part of the upload name: month, day, year, hour, minute, second and millisecond, each padded to its
// full width ("12202026134507123"), so that two moments never give the same text.
QString pictureTimeName(const QDateTime &local);
// The upload name of attempt k (0 to 4): time name, the attempt's digits, the signed-in id, ".jpg".
QString pictureUploadName(const QString &timeName, int attempt, const QString &loginId);
// The name the upload sends for a remote path: the part after its last "/".
QString remoteFileName(const QString &remotePath);

// A picture file read by its content, checked by platform/picture_file.h; `error` (Korean) when it is not one of
// the four kinds, claims a picture too large, or cannot be read.
struct PictureRead {
    QImage image;
    QString error;
};
PictureRead readPicture(const QString &path);

// The picture at the target size, painted on white (a transparent PNG does not turn black as a JPEG).
QImage pictureForSending(const QImage &picture);

// Writes the image as a JPEG file at a quality; false when it could not be written.
using JpegEncoder = std::function<bool(const QImage &image, int quality, const QString &path)>;
bool writeJpeg(const QImage &image, int quality, const QString &path);

// The quality ladder: each attempt is written to `path`; a file above the limit is deleted and the next quality
// tried. `attempt` is the index into kPictureQualities of the file that fits.
struct EncodeOutcome {
    bool fits = false;
    int attempt = -1;
    QString error;   // the file could not be written
};
EncodeOutcome encodeWithinLimit(const QImage &image, const QString &path, const JpegEncoder &encode = writeJpeg);

// {"filename":"<name>","data":"<base64>"}
QString uploadBody(const QString &fileName, const QByteArray &bytes);

// Sends a local file to the service's picture store under the name after the last "/" of the remote path.
// `warning` is what the user is told on failure; an unexpected error is logged and fails without one.
struct UploadOutcome {
    bool ok = false;
    QString warning;
};
UploadOutcome UploadFile(const AppState &state, const QString &localPath, const QString &remotePath);

// Attaching a chosen file: what the window does afterwards.
struct AttachOutcome {
    enum Kind {
        Unchanged,   // a refused picture or a failed encoding: an earlier attachment stays
        Removed,     // the file is gone or the upload failed: no attachment
        Attached,
    };
    Kind kind = Unchanged;
    QStringList messages;    // shown in order, each as a warning
    QString uploadedName;    // the name the send attaches (Attached)
    QImage shown;            // the picture as it was sent (Attached)
};
// Reads, shrinks, encodes and uploads the chosen file; remembers its folder in 사진/Default.brv once the picture
// was encoded. `now` gives the upload name.
AttachOutcome attachPicture(const AppState &state, const QString &chosen, const QDateTime &now,
                            const JpegEncoder &encode = writeJpeg);

} // namespace sms
