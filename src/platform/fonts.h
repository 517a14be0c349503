#pragma once
// The Windows font names the program's layouts and windows carry, mapped to the fonts installed here.
#include <QFont>
#include <QString>

namespace fonts {

// The installed family for a font name: 굴림, 돋움 -> NanumGothic; 굴림체, 돋움체 -> NanumGothicCoding;
// 바탕, 바탕체, 궁서, 궁서체 -> NanumMyeongjo; OCR-B-1 -> "OCR B". Other names stay as they are when installed;
// a family that is not installed falls back to 바탕체's substitute, and the fallback is logged once per name.
QString family(const QString &name);

// True when the name's family (through the table) is installed here.
bool isInstalled(const QString &name);

QFont font(const QString &name, double pointSize, bool bold = false);

// Text that is not bold takes the family's "Regular" face when it has one: fonts-ocr-b installs Outline, Sharp and
// Inverted faces under the one family "OCR B", and a bare family name may get any of them.
void choosePlainFace(QFont &font);

// Registers the table as Qt font substitutions, so a window that names "굴림" gets NanumGothic. Called once at
// start-up (the program's and each window test's).
void installSubstitutions();

} // namespace fonts
