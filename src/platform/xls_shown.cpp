#include "platform/xls_shown.h"

#include "platform/app_error.h"
#include "platform/reader_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace sheet {
namespace {

// A conversion made: its folder (removed when it leaves the cache) and the .xlsx in it, empty when LibreOffice
// could not convert the file.
struct Conversion {
    QString key;
    std::shared_ptr<QTemporaryDir> work;
    QString converted;
};

// The few files converted last: an import reads one file a few times (preview, import) and then moves on.
constexpr std::size_t kKeptConversions = 4;

QString conversionKey(const QFileInfo &info)
{
    return QStringLiteral("%1|%2|%3")
        .arg(info.canonicalFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// The LibreOffice import filter for a file named .xls that is no workbook of Excel's binary or package form, told
// by its content: an XML Spreadsheet 2003 or a web page holding a table, as Korean web systems export them under
// that name. Empty for anything else.
QString webWorkbookFilter(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(64 * 1024).toLower();
    if (head.contains("urn:schemas-microsoft-com:office:spreadsheet") && head.contains("<workbook"))
        return QStringLiteral("MS Excel 2003 XML");
    if (head.contains("<table") || (head.contains("<html") && head.contains("<td")))
        return QStringLiteral("HTML (StarCalc)");
    return {};
}

// The .xlsx LibreOffice made of the .xls at path, converted once per file as it now stands; empty when it could
// not convert it. `check` runs before a conversion and throws when the file is not to be handed on.
QString convertedXls(const QString &path, const office::Program &office, const QString &soffice,
                     const QString &inFilter, const std::function<void()> &check, const reader::Control &control)
{
    static QMutex mutex;
    static std::deque<Conversion> kept;
    const QMutexLocker lock(&mutex);
    const QString key = conversionKey(QFileInfo(path));
    for (const Conversion &c : kept)
        if (c.key == key)
            return c.converted;
    check();
    Conversion c{key, std::make_shared<QTemporaryDir>(), QString()};
    if (!c.work->isValid())
        return QString();
    // The Excel filter named, so a file it cannot load is not taken in as text by another filter. The user
    // sees the conversion as part of the read, and may cancel it.
    const reader::WatchedStep step(control, path);
    const office::Converted converted =
        office::convertFile(office, soffice, path, QStringLiteral("xlsx"), c.work->path(), inFilter, step.going());
    if (converted.code == office::kCancelled)
        throw AppError(AppError::Cancelled, reader::cancelledReadMessage(path), QStringLiteral("xls_shown"));
    c.converted = converted.path;
    kept.push_back(c);
    if (kept.size() > kKeptConversions)
        kept.pop_front();
    return c.converted;
}

// A message about the converted file names the file the user chose.
AppError naming(AppError error, const QString &converted, const QString &path)
{
    error.description.replace(QDir::toNativeSeparators(converted), QDir::toNativeSeparators(path));
    error.description.replace(converted, path);
    return error;
}

} // namespace

QString xlsValuesOnlyWarning(bool officeMissing)
{
    const QString why = officeMissing ? QStringLiteral("LibreOffice가 없어")
                                      : QStringLiteral("LibreOffice로 변환하지 못해");
    return why + QStringLiteral(" 엑셀 97-2003 화일(.xls)의 셀 서식(우편번호 앞의 0, 전화번호 모양)과 수식 값을 "
                                "읽지 못했습니다. 화일을 .xlsx로 저장해 가져오시면 시트에 보이는 그대로 들어옵니다.");
}

ShownSheet readShownSheet(const QString &path, int index, int maxRows, const reader::Control &control,
                          const office::Program &office)
{
    const QFileInfo info(path);
    const WorkbookKind kind = info.isFile() ? workbookKind(path) : WorkbookKind::Unknown;
    if (info.isFile() && kind == WorkbookKind::Unknown) {
        // A web page or XML spreadsheet goes to LibreOffice as an .xls does; only what it cannot read either is
        // refused, with the plain read's message.
        const QString filter = webWorkbookFilter(path);
        const QString soffice = !filter.isEmpty() && office.locate ? office.locate() : QString();
        const QString converted = soffice.isEmpty() ? QString() : convertedXls(path, office, soffice, filter, [] {}, control);
        if (converted.isEmpty())
            return {readStoredSheet(path, index, maxRows, control), QString()};
        try {
            return {readStoredSheet(converted, index, maxRows, control), QString()};
        } catch (const AppError &e) {
            throw naming(e, converted, path);
        }
    }
    // A missing file is refused by the plain read, with its message, before LibreOffice sees it.
    if (kind != WorkbookKind::Xls)
        return {readStoredSheet(path, index, maxRows, control), QString()};
    const QString soffice = office.locate ? office.locate() : QString();
    // FreeXL opens the file first, in the reader under its limits: a damaged .xls is refused as it always was, and
    // only a file it can read goes to LibreOffice (which takes in a damaged file as far as it can).
    const auto check = [&] { readStoredSheet(path, index, 0, control); };
    const QString converted =
        soffice.isEmpty() ? QString() : convertedXls(path, office, soffice, QStringLiteral("MS Excel 97"), check, control);
    if (converted.isEmpty())
        return {readStoredSheet(path, index, maxRows, control), xlsValuesOnlyWarning(soffice.isEmpty())};
    try {
        return {readStoredSheet(converted, index, maxRows, control), QString()};
    } catch (const AppError &e) {
        throw naming(e, converted, path);
    }
}

} // namespace sheet
