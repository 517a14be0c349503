#pragma once
// The logo of the envelope kinds: the picture the user chose, kept as a byte copy per settings kind under the
// program folder (사진/Logo<k>, no extension), the folder the choice last came from (사진/Logo.brv), and its
// painting on paper at the place the preview's box was dragged to. Its place and visibility are preview settings
// (preview_settings.h, 사진/LogoPic<k>.brv).
//
// Use (the preview window):
//     dialog starts in logoStartFolder(folder); on a chosen file:
//     const LogoTaken t = takeLogo(folder, kind, path);   // t.message non-empty: show it, the box stays as it was
//     box picture = t.image;
//     on open: loadLogo(folder, kind) (null when none)
// Use (an envelope renderer): drawLogo(page, page.logo, shiftMm).
#include "print/preview_settings.h"
#include "print/renderer.h"

#include <QImage>

namespace print {

// 사진/Logo<k> of the print kind's settings kind (kind 19 keeps kind 7's).
QString logoCopyPath(const QString &programFolder, int printKind);
// 사진/Logo.brv: one line, the full path of the file last chosen.
QString logoChoicePath(const QString &programFolder);

// Where the file dialog starts: the path last chosen, else the home folder.
QString logoStartFolder(const QString &programFolder);

struct LogoTaken {
    QImage image;      // the picture now in the box; null when refused
    QString message;   // why the file was refused or not kept (Korean); empty when taken
    bool taken() const { return message.isEmpty(); }
};

// Takes the chosen file: read by its content (JPEG, GIF, BMP or PNG whatever its name; WMF and other files are
// refused, and a picture too large for pictures::readBytes with its reason), copied byte for byte over
// 사진/Logo<k>, and only then its path written to 사진/Logo.brv. A refused file or a failed copy changes no file.
LogoTaken takeLogo(const QString &programFolder, int printKind, const QString &chosenFile);

// The kind's kept picture; null when there is none or it no longer reads as a picture.
QImage loadLogo(const QString &programFolder, int printKind);

// The box's picture until a file is loaded: a neutral frame of 203 x 76 pixels.
QImage builtInLogo();

// The size in twips of a picture in the box: a pixel is 15 twips, as on the 96-dpi screens the layouts were
// placed on.
QSizeF logoTwips(const QImage &picture);

// Paints the box's picture on paper only (on the preview the box itself lies on the canvas), when it is shown:
// at its left across and its top plus the renderer's shift of the page (mm) down, at its size.
void drawLogo(PageContext &page, const LogoBox &box, double shiftMm);

} // namespace print
