#include "dues/giro_receipt_file.h"

#include "common/text_helpers.h"
#include "platform/codec.h"
#include "platform/vb.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace dues {

namespace {

constexpr int kRecordBytes = 120;
constexpr int kStride = 121;
// The years a dues slip bills or a bank pays in; a year outside them is a misread field.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;

// The field at a 1-based byte position of a record: shorter at the end of the record, empty beyond it.
QByteArray rawField(const QByteArray &record, int position, int width) { return record.mid(position - 1, width); }

QString field(const QByteArray &record, int position, int width)
{
    return codec::fromAnsi(rawField(record, position, width));
}

// A number field: ASCII digits, with the blanks a bank pads them with before or after.
std::optional<QByteArray> digitsField(const QByteArray &record, int position, int width)
{
    QByteArray f = rawField(record, position, width);
    while (f.startsWith(' '))
        f.remove(0, 1);
    while (f.endsWith(' '))
        f.chop(1);
    if (f.isEmpty() || !std::all_of(f.cbegin(), f.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return f;
}

// A date of eight digits at the header's or a record's three positions, in the years we take.
bool realDate(const QByteArray &record, int yearAt, int monthAt, int dayAt)
{
    const QByteArray text = rawField(record, yearAt, 4) + rawField(record, monthAt, 2) + rawField(record, dayAt, 2);
    if (text.size() != 8 || !std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const QDate d = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
    return d.isValid() && d.year() >= kFirstYear && d.year() <= kLastYear;
}

QString dottedDate(const QByteArray &record, int yearAt, int monthAt, int dayAt)
{
    return field(record, yearAt, 4) + QLatin1Char('.') + field(record, monthAt, 2) + QLatin1Char('.')
           + field(record, dayAt, 2);
}

bool endByte(char c) { return c == '\r' || c == '\n' || c == '\x1a'; }

// The file without the line breaks and EOF bytes a bank or a copy leaves after the trailer.
QByteArray withoutEnd(QByteArray bytes)
{
    while (!bytes.isEmpty() && endByte(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// What a fixed-layout file of `size` bytes lost or gained against whole records (121 * T + 119 bytes): the
// smaller of the two counts that would make it whole. A size that fits whole records lost as much as it gained.
QString lostOrGained(qsizetype size)
{
    const qsizetype r = ((size - (kRecordBytes - 1)) % kStride + kStride) % kStride;
    if (r == 0)
        return QStringLiteral("글자가 빠지고 또 더해져");
    return r <= kStride / 2 ? QStringLiteral("%1글자가 더해져").arg(r)
                            : QStringLiteral("%1글자가 빠져").arg(kStride - r);
}

// The records, the header first and the trailer last; or why the file's shape is broken. Too few records for a
// header and a trailer leave the list short.
struct Split {
    QList<QByteArray> records;   // each as it stands in the file (a line without its line break)
    QString broken;
};

// One record a line; CR LF, LF or CR end a line. Every line is a whole record: a line of another length lost or
// gained bytes, or was broken in two, and a cut trailing blank cannot be told from a lost character, so any of them
// refuses the file. Only line breaks and EOF bytes may follow the trailer.
Split splitLines(const QByteArray &bytes)
{
    Split out;
    const QByteArray body = withoutEnd(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= body.size(); ++i) {
        if (i < body.size() && body[i] != '\r' && body[i] != '\n')
            continue;
        const QByteArray line = body.mid(start, i - start);
        if (line.size() != kRecordBytes) {
            out.broken = brokenReceiptFile(QStringLiteral("%1번째 줄의 길이가 %2자로 120자가 아닙니다: 줄이 잘렸거나 중간에서 "
                                                   "줄이 바뀌었거나, 글자가 빠지거나 더해졌습니다.")
                                        .arg(out.records.size() + 1)
                                        .arg(line.size()));
            out.records.clear();
            return out;
        }
        out.records << line;
        if (i < body.size() && body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return out;
}

// The fixed layout: header at byte 1, record i at 121 * i, the byte in front of each record from record 2 on not
// read. Those bytes are one and the same in a whole file and the length fits whole records; a byte lost or gained
// anywhere moves what follows, and shows in one of the two.
Split splitFixed(const QByteArray &bytes)
{
    Split out;
    const QByteArray body = withoutEnd(bytes);
    if (body.size() < 2 * kRecordBytes)
        return out;
    const qsizetype last = body.size() / kStride;   // the trailer's index
    const char between = last >= 2 ? body[kStride * 2 - 2] : ' ';
    for (qsizetype i = 2; i <= last; ++i)
        if (body[kStride * i - 2] != between) {
            out.broken = brokenReceiptFile(QStringLiteral("%1번째 자료 또는 그 앞에서 %2 그 뒤의 자료가 모두 밀렸습니다.")
                                        .arg(i - 1)
                                        .arg(lostOrGained(body.size())));
            return out;
        }
    const qsizetype tail = body.size() - (kStride * last - 1);   // bytes of the trailer's record present
    if (tail < kRecordBytes) {
        out.broken = brokenReceiptFile(QStringLiteral("화일이 %1번째 자료의 %2번째 글자에서 끝납니다: 화일이 중간에 잘렸거나, "
                                               "끝 자료 뒤에 다른 내용이 붙었거나, 그 앞에서 %3 자료가 밀렸습니다.")
                                    .arg(last)
                                    .arg(tail)
                                    .arg(lostOrGained(body.size())));
        return out;
    }
    // Not even the byte that stands between records may follow the trailer: a byte gained in the header moves every
    // record alike, so their bytes in front still agree, and only this one shows it.
    if (tail > kRecordBytes) {
        out.broken = brokenReceiptFile(QStringLiteral("%1번째 자료 뒤에 글자가 더 있습니다: 그 앞에서 %2 자료가 밀렸거나, 끝 "
                                               "자료 뒤에 다른 내용이 붙었습니다.")
                                    .arg(last)
                                    .arg(lostOrGained(body.size())));
        return out;
    }
    out.records << body.left(kRecordBytes);
    for (qsizetype i = 1; i <= last; ++i)
        out.records << body.mid(kStride * i - 1, kRecordBytes);
    return out;
}

Split splitRecords(const QByteArray &bytes)
{
    // One record a line when the first line break comes within the header's length; in the fixed layout the byte
    // after the header begins record 1, and no line break stands before it.
    const qsizetype lf = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    const qsizetype firstBreak = lf < 0 ? cr : cr < 0 ? lf : std::min(lf, cr);
    return firstBreak >= 0 && firstBreak <= kRecordBytes ? splitLines(bytes) : splitFixed(bytes);
}

// Why the header cannot be one, or nothing.
QString headerFault(const QByteArray &header)
{
    if (!digitsField(header, 5, 7))
        return brokenReceiptFile(QStringLiteral("머리 자료(첫 줄)의 지로번호(%1)가 숫자가 아닙니다.").arg(field(header, 5, 7)));
    if (!realDate(header, 18, 22, 24))
        return brokenReceiptFile(
            QStringLiteral("머리 자료(첫 줄)의 화일 날짜(%1)가 날짜가 아닙니다.").arg(dottedDate(header, 18, 22, 24)));
    return {};
}

// Why a data record cannot be posted, as the rest of "<n>번째 자료의 ...", or nothing.
QString recordFault(const QByteArray &r)
{
    if (!digitsField(r, 53, 13))
        return QStringLiteral("고유번호(%1)가 숫자가 아닙니다").arg(field(r, 53, 13).trimmed());
    const QString billed = field(r, 66, 6);
    if (!isAsciiDigits(billed))
        return QStringLiteral("청구년월(%1)이 숫자가 아닙니다").arg(billed.trimmed());
    const int year = billed.left(4).toInt();
    if (year < kFirstYear || year > kLastYear)
        return QStringLiteral("청구년월(%1)의 년도가 올바르지 않습니다").arg(billed);
    const int month = billed.mid(4).toInt();
    if (month < 1 || month > 12)
        return QStringLiteral("청구년월(%1)의 월이 1~12월이 아닙니다").arg(billed);
    if (!realDate(r, 11, 15, 17))
        return QStringLiteral("입금일자(%1)가 날짜가 아닙니다").arg(dottedDate(r, 11, 15, 17));
    if (!digitsField(r, 75, 11))
        return QStringLiteral("금액(%1)이 숫자가 아닙니다").arg(field(r, 75, 11).trimmed());
    return {};
}

GiroPayment paymentOf(const QByteArray &r, int number)
{
    GiroPayment p;
    p.record = number;
    p.codeValue = vb::Val(field(r, 53, 13));
    p.code = vb::Str(p.codeValue).trimmed();
    p.year = field(r, 66, 4).toInt();
    p.month = field(r, 70, 2).toInt() - 1;
    p.billed = field(r, 66, 6);
    p.payDate = dottedDate(r, 11, 15, 17);
    p.amount = digitsField(r, 75, 11)->toLongLong();
    return p;
}

} // namespace

QString brokenReceiptFile(const QString &why)
{
    return QStringLiteral("입금 화일이 온전하지 않아 아무것도 입금처리하지 않았습니다.\n") + why
           + QStringLiteral("\n은행에서 화일을 다시 받아 주십시요.");
}

GiroReceiptRead readGiroReceipts(const QString &fileName, const QByteArray &bytes)
{
    GiroReceiptRead out;
    if (!QFileInfo(fileName).fileName().startsWith(QLatin1String("GR15"), Qt::CaseInsensitive)) {
        out.message = kNotReceiptData;
        return out;
    }
    const Split split = splitRecords(bytes);
    if (!split.broken.isEmpty()) {
        out.message = split.broken;
        return out;
    }
    const QList<QByteArray> &records = split.records;
    if (records.size() < 2) {
        out.message = kNotReceiptData;
        return out;
    }
    const QByteArray &header = records.first();
    out.message = headerFault(header);
    if (!out.message.isEmpty())
        return out;
    out.file.account = field(header, 5, 7);
    out.file.fileDate = dottedDate(header, 18, 22, 24);
    out.file.name = QFileInfo(fileName).fileName();
    for (int i = 1; i + 1 < records.size(); ++i) {
        const QByteArray &r = records[i];
        const QString fault = recordFault(r);
        if (!fault.isEmpty()) {
            const auto code = digitsField(r, 53, 13);
            const QString who = code ? vb::Str(vb::Val(QString::fromLatin1(*code))).trimmed() + QLatin1Char(',')
                                     : QString();
            out.file.errors << QStringLiteral("오류알림 %1%2번째 자료의 %3(입금처리 안 함)").arg(who).arg(i).arg(fault);
            continue;
        }
        out.file.payments << paymentOf(r, i);
    }
    // The trailer carries the file's totals and never reads as a payment; a last record that does may be the last
    // payment of a file that lost its trailer, which the import checks against its members.
    if (recordFault(records.last()).isEmpty())
        out.file.lastAsPayment = paymentOf(records.last(), int(records.size()) - 1);
    out.ok = true;
    return out;
}

} // namespace dues
