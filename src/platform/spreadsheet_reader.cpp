#include "platform/spreadsheet_reader.h"

#include "platform/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace sheet {

namespace {

const QString kSource = QStringLiteral("spreadsheet_reader");

[[noreturn]] void fail(int number, const QString &path, const QString &why)
{
    throw AppError(number, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why), kSource);
}

bool isCompoundFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

struct XlsHandle {
    const void *h = nullptr;
    ~XlsHandle()
    {
        if (h)
            freexl_close(h);
    }
};

QVariant cellValue(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return {};
    }
}

Sheet readXls(const QString &path, int index, int maxRows)
{
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.h) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || index < 0 ||
        unsigned(index) >= sheets || freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(index)) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일에 읽을 시트가 없습니다."));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.h, &rows, &columns) != FREEXL_OK)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    Sheet s;
    s.rows = int(rows);
    s.columns = columns;
    const unsigned int readRows = maxRows < 0 ? rows : qMin(rows, unsigned(maxRows));
    for (unsigned int r = 0; r < readRows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.h, r, c, &v) != FREEXL_OK)
                fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
            const QVariant value = cellValue(v);
            if (value.isValid())
                s.cells.insert({int(r), int(c)}, value);
        }
    return s;
}

} // namespace

Sheet readSheet(const QString &path, int index, int maxRows)
{
    const QFileInfo info(path);
    if (!info.isFile())
        fail(AppError::FileNotFound, path, QStringLiteral("파일이 존재하지 않습니다."));
    if (info.size() > kMaxWorkbookBytes)
        fail(AppError::InvalidArgument, path, QStringLiteral("엑셀 화일이 너무 큽니다."));
    if (isCompoundFile(path))
        return readXls(path, index, maxRows);
    fail(AppError::InvalidArgument, path, QStringLiteral("읽을 수 있는 엑셀 화일(.xls)이 아닙니다."));
}

} // namespace sheet
