/*
 * Takes a chosen picture file through reading, shrinking, JPEG encoding and upload, and tells the
 * window what became of the attachment. attachPicture runs these steps in that order and stops at
 * the first one that fails; the other functions are the single steps and the rules for sizes and
 * names. The encoded file lives in a temporary folder that exists only while attachPicture runs,
 * so the upload and the re-read for display both happen before it returns. The index of the
 * quality that fitted travels from encodeWithinLimit into the upload name.
 */
#include "sms/picture_attachment.h"

#include "common/app_state.h"
#include "common/json_text.h"
#include "common/web_client.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/picture_file.h"
#include "members/photos.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <iterator>

namespace sms {
namespace {

const QString kSource = QStringLiteral("frmSmsAPI");
const QString kUploadPath = QStringLiteral("/api/admin/sms/lms-upload");
const QString kRemoteFolder = QStringLiteral("/LMS/add_file/");
constexpr int kUploadTimeoutMs = 8000;

// Null for any kind outside the four cases, which readPicture turns into its refusal message.
const char *readerFormat(photos::PictureFormat f)
{
    switch (f) {
    case photos::PictureFormat::Jpeg: return "jpeg";
    case photos::PictureFormat::Gif: return "gif";
    case photos::PictureFormat::Png: return "png";
    case photos::PictureFormat::Bmp: return "bmp";
    default: return nullptr;
    }
}

} // namespace

QSize pictureTargetSize(QSize picture)
{
    // An empty size counts as 1 x 1, so pictureForSending gets a size an image can be created
    // with.
    int w = qMax(1, picture.width());
    int h = qMax(1, picture.height());
    if (w > kPictureSideLimit || h > kPictureSideLimit) {
        // 4000 x 3000 gives the factor 0.25 and so 1000 x 750. With 3000 x 2 the short side would
        // be cut to 0, and qMax lifts it back to 1.
        const double factor = double(kPictureSideLimit) / double(w >= h ? w : h);
        w = qMax(1, int(double(w) * factor));
        h = qMax(1, int(double(h) * factor));
    }
    return {w, h};
}

QRect pictureShownRect(QSize panel, QSize picture)
{
    if (picture.width() > picture.height())
        return QRect(QPoint(0, 0), panel);
    // A panel of 200 x 150 gives a portrait picture the rectangle at x 50, 100 wide and 150 high.
    return QRect(panel.width() / 4, 0, panel.width() / 2, panel.height());
}

QString pictureTimeName(const QDateTime &local)
{
    return local.toString(QStringLiteral("MMddyyyyHHmmsszzz"));
}

QString pictureUploadName(const QString &timeName, int attempt, const QString &loginId)
{
    // Attempt 0 adds no digit and attempt 2 adds "23"; qBound keeps other values within the four
    // digits.
    return timeName + QStringLiteral("2345").left(qBound(0, attempt, 4)) + loginId + QStringLiteral(".jpg");
}

QString remoteFileName(const QString &remotePath)
{
    // Without a "/" lastIndexOf gives -1, so the text from position 0, the whole name, comes back.
    return remotePath.mid(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
}

PictureRead readPicture(const QString &path)
{
    PictureRead out;
    const char *format = readerFormat(photos::detectFileFormat(path));
    if (!format) {
        out.error = QStringLiteral("그림 파일(JPG, PNG, GIF, BMP)이 아니어서 첨부할 수 없습니다.");
        return out;
    }
    // The content decides the decoder: a PNG named .jpg is read as the PNG it is.
    const pictures::Picture read = pictures::readFile(path, {format});
    // Half a picture with a grey lower part is not sent.
    if (read.cutShort) {
        out.error = pictures::cutShortReason();
        return out;
    }
    // The image and the reason are handed on together; attachPicture goes by the error alone and
    // uses the image only when it is empty.
    out.image = read.image;
    out.error = read.reason;
    return out;
}

QImage pictureForSending(const QImage &picture)
{
    QImage out(pictureTargetSize(picture.size()), QImage::Format_RGB32);
    // The pixels of a new QImage are uninitialised, so the fill has to come before the drawing.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), out.size()), picture);
    // Ends painting before the return, so the image is not handed out with a painter still active
    // on it.
    painter.end();
    return out;
}

bool writeJpeg(const QImage &image, int quality, const QString &path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    return writer.write(image);
}

EncodeOutcome encodeWithinLimit(const QImage &image, const QString &path, const JpegEncoder &encode)
{
    EncodeOutcome out;
    for (int attempt = 0; attempt < int(std::size(kPictureQualities)); ++attempt) {
        // Clears the larger file of the previous quality, so the size measured below belongs to
        // this attempt.
        QFile::remove(path);
        if (!encode(image, kPictureQualities[attempt], path)) {
            QFile::remove(path);
            out.error = QStringLiteral("그림 파일을 만들 수 없습니다.");
            return out;
        }
        // A file of exactly 300000 bytes still fits. If quality 100 gives 420000 bytes and quality
        // 80 gives 280000, the loop ends with attempt 1.
        if (QFileInfo(path).size() <= kPictureByteLimit) {
            out.fits = true;
            out.attempt = attempt;
            return out;
        }
    }
    // Every quality was too large: `fits` is false and `error` stays empty, which is how
    // attachPicture tells this case from a failed write.
    QFile::remove(path);
    return out;
}

QString uploadBody(const QString &fileName, const QByteArray &bytes)
{
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing. It adds a third: 300000
    // bytes become 400000 characters.
    return JsonObjectWriter()
        .foldedText(QStringLiteral("filename"), fileName)
        .text(QStringLiteral("data"), QString::fromLatin1(bytes.toBase64()))
        .toString();
}

UploadOutcome UploadFile(const AppState &state, const QString &localPath, const QString &remotePath)
{
    UploadOutcome out;
    try {
        QFile file(localPath);
        // A file that cannot be opened and an empty one both end as empty bytes, and nothing is
        // sent.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty()) {
            out.warning = QStringLiteral("이미지 파일을 읽을 수 없습니다.");
            return out;
        }
        int status = 0;
        QString reply, failure;
        const bool answered =
            HttpSend(QStringLiteral("POST"), web::serviceAddress(state.serviceBase, kUploadPath),
                     uploadBody(remoteFileName(remotePath), bytes), QStringLiteral("Content-Type"),
                     QStringLiteral("application/json"), kUploadTimeoutMs, status, reply, web::kDefaultMaxReplyBytes,
                     &failure);
        // Status 200 alone is not success; the reply itself must also report ok.
        out.ok = answered && status == 200 && JsonOkOf(reply) == JsonOk::Yes;
        if (!out.ok)
            out.warning = web::failureText(QStringLiteral("전송이 되지 않았습니다. 관리자에게 문의바랍니다."), failure);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("UploadFile"), e);
        // Starts over with a blank outcome, so attachPicture shows just its general cancel
        // message.
        out = UploadOutcome();
    }
    return out;
}

AttachOutcome attachPicture(const AppState &state, const QString &chosen, const QDateTime &now,
                            const JpegEncoder &encode)
{
    AttachOutcome out;
    // A folder or a path that no longer exists drops the attachment without a message, while the
    // refusals further down leave `kind` at Unchanged.
    if (!QFileInfo(chosen).isFile()) {
        out.kind = AttachOutcome::Removed;
        return out;
    }
    const PictureRead read = readPicture(chosen);
    if (!read.error.isEmpty()) {
        out.messages << read.error;
        return out;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        out.messages << QStringLiteral("임시 폴더를 만들 수 없어 사진을 첨부하지 못했습니다.");
        return out;
    }
    const QImage picture = pictureForSending(read.image);
    const QString local = work.filePath(QStringLiteral("picture.jpg"));
    const EncodeOutcome encoded = encodeWithinLimit(picture, local, encode);
    if (!encoded.fits) {
        out.messages << (encoded.error.isEmpty() ? QStringLiteral("그림파일의 크기를 줄여서 다시 시도 바랍니다")
                                                 : encoded.error);
        return out;
    }
    // Done before the upload, so the folder is remembered even when the service cannot be reached.
    photos::rememberFolder(state.gsAppPath, chosen);
    const QString name = pictureUploadName(pictureTimeName(now), encoded.attempt, state.gsLoginId);
    const UploadOutcome upload = UploadFile(state, local, kRemoteFolder + name);
    if (!upload.ok) {
        if (!upload.warning.isEmpty())
            out.messages << upload.warning;
        out.messages << QStringLiteral("파일이 서버에 전송되지 않아 취소되었습니다.");
        out.kind = AttachOutcome::Removed;
        return out;
    }
    out.kind = AttachOutcome::Attached;
    out.uploadedName = name;
    // Reads the encoded file back so the window shows the JPEG losses too; this needs `work` to be
    // still alive.
    out.shown = pictures::readFile(local).image;
    return out;
}

} // namespace sms
