/*
 * Keeps the user's chosen logo as a file on disk and paints it on paper. takeLogo checks the
 * chosen file's bytes before it writes anything, then stores them under the path from
 * logoCopyPath; loadLogo later reads that copy back through the same readPicture. The two paths
 * and the files behind them are the state these functions share, apart from the one built-in
 * picture held in memory. drawLogo works only from the box it is given and reads no file.
 */
#include "print/logo.h"

#include "common/twips.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/option_file.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace print {
namespace {

const QString kFolder = QStringLiteral("사진");
// The formats readPicture accepts; the refusal texts in takeLogo name the same four, so a change
// here has to be made there too.
const QByteArrayList kReadable{"jpeg", "gif", "bmp", "png"};

// A Windows metafile, placeable (D7 CD C6 9A) or plain (type 1 or 2, header of 9 words).
bool isMetafile(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArray::fromHex("d7cdc69a")))
        return true;
    // The bytes 01 00 09 00 are the little-endian words 1 and 9. The size test comes first, so a
    // shorter file is never indexed past its end.
    return bytes.size() >= 4 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0;
}

// The picture in the bytes when their content is one of the readable kinds; null otherwise.
pictures::Picture readPicture(const QByteArray &bytes) { return pictures::readBytes(bytes, kReadable); }

QString folderOf(const QString &programFolder) { return paths::withSlash(programFolder) + kFolder; }

} // namespace

QString logoCopyPath(const QString &programFolder, int printKind)
{
    return folderOf(programFolder) + QStringLiteral("/Logo%1").arg(settingsKind(printKind));
}

QString logoChoicePath(const QString &programFolder) { return folderOf(programFolder) + QStringLiteral("/Logo.brv"); }

QString logoStartFolder(const QString &programFolder)
{
    // What comes back after an earlier choice is the full path of a file, not a folder. A file
    // that does not load and a blank line both lead to the home folder.
    OptionFile f(logoChoicePath(programFolder), {OptionValue::line(QString())});
    const QString last = f.load() ? f.lineAt(0).trimmed() : QString();
    return last.isEmpty() ? QDir::homePath() : last;
}

LogoTaken takeLogo(const QString &programFolder, int printKind, const QString &chosenFile)
{
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("그림 파일을 열 수 없습니다: %1").arg(chosenFile)};
    const QByteArray bytes = source.readAll();
    // Tested before the general read, so that a metafile gets its own message and not the one for
    // unreadable files.
    if (isMetafile(bytes))
        return {{}, QStringLiteral("WMF 그림은 읽을 수 없습니다. JPG, GIF, BMP, PNG 그림을 선택하세요.")};
    const pictures::Picture read = readPicture(bytes);
    // Comes before the null test so that the reader's own reason reaches the user.
    if (read.tooLarge)
        return {{}, read.reason};
    if (read.image.isNull())
        return {{}, QStringLiteral("읽을 수 있는 그림 파일이 아닙니다(JPG, GIF, BMP, PNG): %1").arg(chosenFile)};

    if (!QDir().mkpath(folderOf(programFolder)))
        return {{}, QStringLiteral("그림을 둘 폴더를 만들 수 없습니다: %1").arg(folderOf(programFolder))};
    // The source bytes are written, not the decoded image, so nothing is lost by encoding again.
    if (const safefile::Result copied = safefile::write(logoCopyPath(programFolder, printKind), bytes); !copied)
        return {{}, QStringLiteral("그림을 복사하지 못했습니다.\n") + copied.message};

    // The start folder of the next choice; the picture is kept even when this line cannot be written.
    OptionFile choice(logoChoicePath(programFolder), {OptionValue::line(QString())});
    choice.setLine(0, QFileInfo(chosenFile).absoluteFilePath());
    try {
        choice.save();
    } catch (const AppError &e) {
        LogError(QStringLiteral("Bomprn"), QStringLiteral("xCmdPicFind_Click"), e);
    }
    return {read.image, {}};
}

QImage loadLogo(const QString &programFolder, int printKind)
{
    QFile f(logoCopyPath(programFolder, printKind));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readPicture(f.readAll()).image;
}

namespace {
QImage drawBuiltInLogo()
{
    QImage image(203, 76, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(128, 128, 128), 2));
    // The two-pixel pen is centred on the rectangle's edge; one pixel of inset keeps its outer
    // half inside the image.
    p.drawRect(QRectF(image.rect()).adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(192, 192, 192), 1));
    // The half pixel centres the one-pixel line on a single row of pixels, 6 to 7.
    p.drawRect(QRectF(image.rect()).adjusted(6.5, 6.5, -6.5, -6.5));
    QFont font = p.font();
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(128, 128, 128));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
    return image;
}
} // namespace

// The first call paints text, so it must come after the application object exists.
QImage builtInLogo()
{
    // Drawn once a sitting; every preview shares it.
    static const QImage logo = drawBuiltInLogo();
    return logo;
}

QSizeF logoTwips(const QImage &picture)
{
    return QSizeF(twips::of(picture.width()), twips::of(picture.height()));
}

void drawLogo(PageContext &page, const LogoBox &box, double shiftMm)
{
    if (page.preview || !box.place.shown || box.image.isNull())
        return;
    // The place and size are in twips and the shift is already in mm, so it is added after the
    // division: a top of 1440 twips (25.4 mm) with a shift of 5 lands at 30.4 mm.
    const QRectF mm(box.place.left / kTwipsPerMm, box.place.top / kTwipsPerMm + shiftMm, box.widthTwips / kTwipsPerMm,
                    box.heightTwips / kTwipsPerMm);
    page.draw->canvas().picture(box.image, mm);
}

} // namespace print
