/*
 * Keeps the certificate window's settings in an option file and finds its seal picture.
 * settingsFile names the file and takes its layout from a default CertificateSettings; loading and
 * saving both go through it, so positions 0, 1 and 2 mean font, chairman and seal in both
 * directions.
 */
#include "dues/certificate_settings.h"

#include "platform/option_file.h"
#include "platform/paths.h"
#include "platform/picture_file.h"

#include <QFileInfo>

namespace dues {

namespace {

const QString kSettingsFile = QStringLiteral("수첩폰트2.brv");

OptionFile settingsFile(const QString &programFolder)
{
    const CertificateSettings defaults;
    return OptionFile(OptionFile::optionPath(programFolder, kSettingsFile),
                      {OptionValue::value(defaults.font), OptionValue::line(defaults.chairman),
                       OptionValue::num(defaults.seal ? 1 : 0)});
}

} // namespace

CertificateSettings loadCertificateSettings(const QString &programFolder)
{
    const OptionFile file = OptionFile::open(settingsFile(programFolder).path(), settingsFile(programFolder).layout());
    CertificateSettings s;
    s.font = file.textAt(0);
    s.chairman = file.lineAt(1).trimmed();
    // Any number but 0 turns the seal on; saving writes it back as 1.
    s.seal = file.numberAt(2) != 0;
    return s;
}

void saveCertificateSettings(const QString &programFolder, const CertificateSettings &settings)
{
    OptionFile file = settingsFile(programFolder);
    file.setLine(0, settings.font);
    file.setLine(1, settings.chairman);
    file.setNumber(2, settings.seal ? 1 : 0);
    file.save();
}

QString sealPath(const QString &programFolder)
{
    return paths::withSlash(programFolder) + QStringLiteral("사진/직인.png");
}

QImage loadSeal(const QString &programFolder)
{
    const QString path = sealPath(programFolder);
    // A file that exists is left alone even when it cannot be read as a picture.
    if (!QFileInfo::exists(path))
        paths::installShippedFiles(programFolder);
    return pictures::readFile(path).image;
}

} // namespace dues
