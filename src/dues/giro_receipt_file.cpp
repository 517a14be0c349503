#include "dues/giro_receipt_file.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/vb.h"

#include <QFileInfo>

#include <algorithm>

namespace dues {

namespace {

constexpr int kRecordBytes = 120;
constexpr int kStride = 121;

// The field at a 1-based byte position of a record, decoded: shorter at the end of the record, empty beyond it.
QString field(const QByteArray &record, int position, int width)
{
    return codec::fromAnsi(record.mid(position - 1, width));
}

// The records: the header first, the trailer last.
QList<QByteArray> splitRecords(const QByteArray &bytes)
{
    QList<QByteArray> records;
    // One record a line when the first line break ends the header (also one whose trailing blanks were cut); in
    // the fixed layout the byte after the header begins record 1, and no line break stands before it.
    const qsizetype lf = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    const qsizetype firstBreak = lf < 0 ? cr : cr < 0 ? lf : std::min(lf, cr);
    const bool inLines = firstBreak >= 0 && firstBreak <= kRecordBytes;
    if (inLines) {
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            records << line;
        }
        while (!records.isEmpty() && records.last().trimmed().isEmpty())
            records.removeLast();
        return records;
    }
    if (bytes.size() < 2 * kRecordBytes)
        return records;
    records << bytes.left(kRecordBytes);
    const qsizetype last = bytes.size() / kStride;   // the trailer's index
    for (qsizetype i = 1; i <= last; ++i)
        records << bytes.mid(kStride * i - 1, kRecordBytes);
    return records;
}

bool wholeNumber(const QString &text)
{
    return isAsciiDigits(xTrim(text));
}

} // namespace

GiroReceiptRead readGiroReceipts(const QString &fileName, const QByteArray &bytes)
{
    GiroReceiptRead out;
    const QList<QByteArray> records = splitRecords(bytes);
    if (!QFileInfo(fileName).fileName().startsWith(QLatin1String("GR15"), Qt::CaseInsensitive) || records.size() < 2) {
        out.message = kNotReceiptData;
        return out;
    }
    const QByteArray &header = records.first();
    out.file.account = field(header, 5, 7);
    out.file.fileDate = field(header, 18, 4) + QLatin1Char('.') + field(header, 22, 2) + QLatin1Char('.')
                        + field(header, 24, 2);
    for (int i = 1; i + 1 < records.size(); ++i) {
        const QByteArray &r = records[i];
        const QString code = field(r, 53, 13);
        const QString year = field(r, 66, 4);
        const QString month = field(r, 70, 2);
        const QString billed = field(r, 66, 6);
        GiroPayment p;
        p.record = i;
        try {
            p.codeValue = vb::Val(code);
            p.code = vb::Str(p.codeValue).trimmed();
            p.amount = vb::CLng(vb::Val(field(r, 75, 11)));
        } catch (const AppError &) {   // a number past what a double holds
            out.file.errors << QStringLiteral("오류알림 %1번째 자료의 고유번호(%2)나 금액을 읽을 수 없습니다")
                                   .arg(i)
                                   .arg(code.trimmed());
            continue;
        }
        if (!wholeNumber(year) || !wholeNumber(month)) {
            out.file.errors << QStringLiteral("오류알림 %1,%2번째 자료의 청구년월(%3)이 숫자가 아닙니다")
                                   .arg(p.code)
                                   .arg(i)
                                   .arg(billed.trimmed());
            continue;
        }
        p.year = xTrim(year).toInt();
        p.month = xTrim(month).toInt() - 1;
        p.billed = vb::Str(vb::Val(billed)).trimmed();
        p.payDate = field(r, 11, 4) + QLatin1Char('.') + field(r, 15, 2) + QLatin1Char('.') + field(r, 17, 2);
        out.file.payments << p;
    }
    out.ok = true;
    return out;
}

} // namespace dues
