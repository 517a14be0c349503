#pragma once
// The certificate window's three settings in 옵션/수첩폰트2.brv (code page 949, one value a line): the print font,
// the chairman's name, the seal option (" 1 " / " 0 "); and the seal picture 사진/직인.png.
#include <QImage>
#include <QString>

namespace dues {

struct CertificateSettings {
    QString font = QStringLiteral("굴림");
    QString chairman;     // read as the whole line: a comma is part of the name
    bool seal = true;
};

// EnvFont: the settings, the file written with the defaults when it is missing. Never throws.
CertificateSettings loadCertificateSettings(const QString &programFolder);
// Writes the three lines; throws AppError when the file cannot be written.
void saveCertificateSettings(const QString &programFolder, const CertificateSettings &settings);

// <program folder>사진/직인.png.
QString sealPath(const QString &programFolder);
// The seal picture, the shipped one written first when the file is missing; a null image when it cannot be read.
QImage loadSeal(const QString &programFolder);

} // namespace dues
