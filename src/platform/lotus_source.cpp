// Lotus 1-2-3 worksheets (.wk1, .wk3, .wk4): LibreOffice converts a copy to a workbook in a private folder, with a
// profile of its own so a running office is not disturbed, and the workbook's first sheet is read as a sheet.
#include "platform/import_readers.h"

#include "platform/office_program.h"
#include "platform/reader_process.h"
#include "platform/spreadsheet_reader.h"

#include <QFile>
#include <QTemporaryDir>

namespace importsrc {
namespace {

const QString kKind = QStringLiteral("Lotus");

// The check below reads the file whole in the program; a worksheet of 1-2-3 stays far below this.
constexpr qint64 kMaxLotusBytes = 64 * 1024 * 1024;

quint16 le16(const char *p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }

// A worksheet file is a run of records (type, length, data) from a beginning record to an end record; one that
// is cut short or is something else does not hold together.
bool wellFormed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxLotusBytes)
        return false;
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 6 || le16(bytes.constData()) != 0)
        return false;
    const quint16 first = le16(bytes.constData() + 2);
    if (first != 2 && first != 26)   // WK1 and older, WK3 and later
        return false;
    qsizetype at = 0;
    while (at + 4 <= bytes.size()) {
        const quint16 type = le16(bytes.constData() + at);
        const quint16 length = le16(bytes.constData() + at + 2);
        at += 4 + length;
        if (at > bytes.size())
            return false;
        if (type == 0x0001)
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<Source> openLotus(const QString &path, const reader::Control &control)
{
    if (!wellFormed(path))
        damagedFile(path, kKind);
    const office::Program office = office::Program::system();
    const QString soffice = office.locate();
    if (soffice.isEmpty())
        failOn(path,
               QStringLiteral("Lotus 파일을 읽으려면 LibreOffice(soffice)가 필요한데 설치되어 있지 않습니다. "
                              "LibreOffice를 설치한 뒤 다시 하여 주십시요."),
               AppError::FileNotFound);
    QTemporaryDir work;
    if (!work.isValid())
        failOn(path, QStringLiteral("변환할 임시 폴더를 만들 수 없습니다."), AppError::PathNotFound);
    // The Lotus filter's text is code page 949 (LibreOffice's number for it is 79).
    const office::Converted converted = [&] {
        const reader::WatchedStep step(control, path);
        return office::convertFile(office, soffice, path, QStringLiteral("xlsx"), work.path(), QStringLiteral("Lotus:79"),
                                   step.going());
    }();
    if (converted.code == office::kCancelled)
        throw AppError(AppError::Cancelled, reader::cancelledReadMessage(path), QStringLiteral("lotus_source"));
    if (!converted.copied)
        failOn(path,
               converted.copyFailure.isEmpty() ? QStringLiteral("변환할 임시 폴더에 복사하지 못했습니다.")
                                               : converted.copyFailure,
               AppError::PermissionDenied);
    if (converted.path.isEmpty())
        failOn(path, QStringLiteral("LibreOffice로 Lotus 파일을 변환하지 못했습니다 (종료 코드 %1).").arg(converted.code),
               AppError::InternalError);
    sheet::Sheet s = sheet::readSheet(converted.path, 0, -1, control);
    return sheetSource(std::move(s), tableNameOf(path), path);
}

} // namespace importsrc
