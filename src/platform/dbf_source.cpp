// dBASE III/IV/5 and FoxPro tables (.dbf) with their memo files (.dbt, .fpt), read by a small reader of our own:
// the libraries at hand read no memo fields. Text is in the code page the header's byte names; a header that names
// none (0, as LibreOffice writes) is read as UTF-8 when its texts are UTF-8 and not plausibly code page 949, else as
// 949; the user may choose either instead. Deleted rows are left out.
#include "platform/import_readers.h"
#include "platform/reader_frames.h"

#include "platform/codec.h"

#include <QDate>
#include <QDir>
#include <QStringDecoder>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace importsrc {
namespace {

const QString kKind = QStringLiteral("dBASE/FoxPro");

quint16 le16(const char *p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
quint32 le32(const char *p) { return quint32(le16(p)) | quint32(le16(p + 2)) << 16; }
quint32 be32(const char *p) { return quint32(uchar(p[0])) << 24 | quint32(uchar(p[1])) << 16 | quint32(uchar(p[2])) << 8 | uchar(p[3]); }
qint64 le64(const char *p) { return qint64(quint64(le32(p)) | quint64(le32(p + 4)) << 32); }

// The code page a header's language-driver byte names; 949 for none or one we do not know.
int codePageOf(uchar driver)
{
    static const struct { uchar id; int page; } table[] = {
        {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},
        {0x65, 866},  {0x66, 865},  {0x67, 861},  {0x4D, 936},  {0x4E, 949},  {0x4F, 950},  {0x50, 874},
        {0x78, 950},  {0x79, 949},  {0x7A, 936},  {0x7B, 932},  {0x7C, 874},  {0x7D, 1255}, {0x7E, 1256},
        {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253},
    };
    for (const auto &e : table)
        if (e.id == driver)
            return e.page;
    return 949;
}

constexpr int kUtf8 = 65001;
// Rows the code-page guess looks at.
constexpr quint32 kGuessRows = 200;

QString pageName(int page)
{
    return page == kUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("CP%1").arg(page);
}

// Bytes of the table's code page to text.
// The bytes of UTF-8 text up to its last whole character: a field's end (or a memo read up to its bound) can fall
// inside a character, whose first bytes would otherwise read as U+FFFD.
qsizetype wholeUtf8(const char *data, qsizetype size)
{
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const uchar c = uchar(data[size - back]);
        if ((c & 0xC0) == 0x80)
            continue;   // a continuation byte: its lead comes before
        const int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

class Decoder {
public:
    explicit Decoder(int page) : page_(page)
    {
        if (page_ != 949 && page_ != kUtf8)
            cd_ = iconv_open("UTF-8", QByteArray("CP").append(QByteArray::number(page_)).constData());
    }
    ~Decoder()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    QString text(const char *data, qsizetype size)
    {
        bool ascii = true;
        for (qsizetype i = 0; i < size && ascii; ++i)
            ascii = uchar(data[i]) < 0x80;
        if (ascii)
            return QString::fromLatin1(data, size);
        if (page_ == kUtf8)
            return QString::fromUtf8(data, wholeUtf8(data, size));
        if (page_ == 949 || cd_ == reinterpret_cast<iconv_t>(-1))
            return codec::fromAnsi(QByteArray::fromRawData(data, size));
        buffer_.resize(size * 4 + 4);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(data);
        size_t inLeft = size_t(size);
        char *out = buffer_.data();
        size_t outLeft = size_t(buffer_.size());
        while (inLeft > 0 && iconv(cd_, &in, &inLeft, &out, &outLeft) == size_t(-1) && outLeft > 0) {
            ++in;   // a byte the code page lacks
            --inLeft;
            *out++ = '?';
            --outLeft;
        }
        return QString::fromUtf8(buffer_.constData(), out - buffer_.constData());
    }

private:
    int page_;
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
    QByteArray buffer_;
};

struct Field {
    char type = 'C';
    int offset = 0;   // in the record, after the deleted flag
    int length = 0;
    int decimals = 0;
    int column = -1;  // -1 for the hidden null-flags field of Visual FoxPro
    int nullBit = -1; // Visual FoxPro: the field's bit in the null flags when it may be Null
};

QString trimmedRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QChar(0)))
        --n;
    s.truncate(n);
    return s;
}

QByteArray trimmedRightBytes(const char *p, int length)
{
    int n = length;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return QByteArray(p, n);
}

// Well-formed UTF-8; a sequence cut off by the end of its field is allowed, as a writer that fills a field to
// its width may cut one.
bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return !utf8.hasError() && !text.contains(QChar::ReplacementCharacter);
}

// Code page 949 that reads as Korean: every byte pair a character of the code page, and most of the characters
// beyond ASCII Hangul syllables. UTF-8 Hangul seen as 949 breaks on its third bytes, or turns into hanja and symbols.
bool plausibleCp949(const QByteArray &bytes)
{
    const QString text = codec::fromAnsi(bytes);
    if (text.count(QLatin1Char('?')) > bytes.count('?'))
        return false;
    qsizetype wide = 0, syllables = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        ++wide;
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            ++syllables;
    }
    return syllables * 2 >= wide;
}

// The guess for a header without a code page, from its texts: UTF-8 when every text is UTF-8 and they are not
// all plausible 949; 949 otherwise, and for texts without a byte beyond ASCII, which read the same either way.
int guessPage(const QList<QByteArray> &texts)
{
    bool wide = false, utf8 = true, cp949 = true;
    for (const QByteArray &t : texts) {
        if (std::none_of(t.begin(), t.end(), [](char c) { return uchar(c) >= 0x80; }))
            continue;
        wide = true;
        utf8 = utf8 && validUtf8(t);
        cp949 = cp949 && plausibleCp949(t);
    }
    return wide && utf8 && !cp949 ? kUtf8 : 949;
}

// Memo files: dBASE III blocks of 512 bytes ending at 0x1A, dBASE IV blocks with a length header, FoxPro blocks
// (.fpt) with a big-endian type and length.
class MemoFile {
public:
    enum class Form { DbaseIII, DbaseIV, FoxPro };

    MemoFile(const QString &path, Form form) : file_(path), form_(form)
    {
        if (!file_.open(QIODevice::ReadOnly))
            failOn(path, QStringLiteral("메모 파일을 열 수 없습니다."), AppError::FileNotFound);
        const QByteArray head = file_.read(512);
        if (head.size() < 24)
            damagedFile(path, kKind);
        if (form_ == Form::FoxPro)
            blockSize_ = (uchar(head[6]) << 8) | uchar(head[7]);
        else if (form_ == Form::DbaseIV)
            blockSize_ = le16(head.constData() + 20);
        if (blockSize_ <= 0)
            blockSize_ = 512;
    }

    QString fileName() const { return file_.fileName(); }

    // The bytes of the memo at block `block`; an empty array for block 0.
    QByteArray read(quint32 block)
    {
        if (block == 0)
            return {};
        const qint64 at = qint64(block) * blockSize_;
        if (at >= file_.size() || !file_.seek(at))
            damagedFile(file_.fileName(), kKind);
        if (form_ == Form::FoxPro) {
            const QByteArray head = file_.read(8);
            if (head.size() < 8)
                damagedFile(file_.fileName(), kKind);
            return exactly(be32(head.constData() + 4));
        }
        const QByteArray head = file_.peek(8);
        if (head.size() == 8 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFF && head[2] == 8 && head[3] == 0) {
            file_.skip(8);
            const quint32 length = le32(head.constData() + 4);
            return exactly(length >= 8 ? length - 8 : 0);
        }
        // dBASE III: up to the end mark, in blocks.
        QByteArray out;
        while (true) {
            const QByteArray chunk = file_.read(512);
            const qsizetype end = chunk.indexOf('\x1A');
            if (end >= 0)
                return out + chunk.left(end);
            out += chunk;
            if (chunk.size() < 512 || out.size() > kMaxMemoRead)
                return out;
        }
    }

private:
    static constexpr qint64 kMaxMemo = 16 * 1024 * 1024;
    // What is read of a memo block: enough bytes for more than the longest value that crosses to the program
    // (reader::kMaxValueChars, three bytes a character at most), so a longer memo is still cut and counted there,
    // and a block that many records share is never copied whole for each.
    static constexpr qint64 kMaxMemoRead = (reader::kMaxValueChars + 1) * 3;

    QByteArray exactly(quint32 length)
    {
        if (length > kMaxMemo || file_.pos() + qint64(length) > file_.size())
            damagedFile(file_.fileName(), kKind);
        return file_.read(qMin(qint64(length), kMaxMemoRead));
    }

    QFile file_;
    Form form_;
    int blockSize_ = 512;
};

bool visualFoxPro(uchar version) { return version == 0x30 || version == 0x31 || version == 0x32; }

class DbfSource final : public OneTableSource {
public:
    DbfSource(const QString &path, TextPage page) : OneTableSource(path, tableNameOf(path)), file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            failOn(path, QStringLiteral("파일을 열 수 없습니다."), AppError::PermissionDenied);
        const QByteArray head = file_.read(32);
        if (head.size() < 32)
            damagedFile(path, kKind);
        version_ = uchar(head[0]);
        static const uchar known[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};
        if (std::find(std::begin(known), std::end(known), version_) == std::end(known))
            damagedFile(path, kKind);
        records_ = le32(head.constData() + 4);
        headerLength_ = le16(head.constData() + 8);
        recordLength_ = le16(head.constData() + 10);
        if (headerLength_ < 33 || recordLength_ < 1 || headerLength_ > file_.size())
            damagedFile(path, kKind);
        readFields(file_.read(headerLength_ - 32));
        if (file_.size() < qint64(headerLength_) + qint64(records_) * recordLength_)
            damagedFile(path, kKind);   // cut short
        choosePage(page, uchar(head[29]));
        for (qsizetype i = 0; i < columns_.size(); ++i)
            columns_[i].name = decoder_->text(names_.at(i).constData(), names_.at(i).size());
        openMemo();
    }

    PageUsed pageUsed() const override { return used_; }

private:
    void choosePage(TextPage page, uchar driver)
    {
        int number = 949;
        if (page != TextPage::Auto) {
            number = page == TextPage::Utf8 ? kUtf8 : 949;
            used_.from = PageUsed::From::Choice;
        } else if (driver != 0) {
            number = codePageOf(driver);
            const bool known = number != 949 || driver == 0x4E || driver == 0x79;
            used_.from = known ? PageUsed::From::Header : PageUsed::From::Default;
        } else {
            number = guessPage(sample());
            used_.from = PageUsed::From::Guess;
        }
        used_.name = number == 949 ? QStringLiteral("CP949") : pageName(number);
        decoder_ = std::make_unique<Decoder>(number);
    }

    // The field names and the text fields of the first rows, as bytes.
    QList<QByteArray> sample()
    {
        QList<QByteArray> out = names_;
        if (!file_.seek(headerLength_))
            damagedFile(path_, kKind);
        QByteArray record(recordLength_, Qt::Uninitialized);
        for (quint32 r = 0; r < std::min(records_, kGuessRows); ++r) {
            if (file_.read(record.data(), recordLength_) != recordLength_ || record.at(0) == '\x1A')
                break;
            if (record.at(0) != ' ')
                continue;
            for (const Field &f : fields_)
                if (f.type == 'C' || f.type == 'V')
                    out << trimmedRightBytes(record.constData() + 1 + f.offset, f.length);
        }
        return out;
    }

    void readAll(const std::function<bool(const Row &)> &take) override
    {
        if (!file_.seek(headerLength_))
            damagedFile(path_, kKind);
        QByteArray record(recordLength_, Qt::Uninitialized);
        Row row = rowOfColumns();
        for (quint32 r = 0; r < records_; ++r) {
            if (file_.read(record.data(), recordLength_) != recordLength_)
                damagedFile(path_, kKind);
            const char flag = record.at(0);
            if (flag == '\x1A')
                break;   // end mark before the counted end
            if (flag == '*')
                continue;
            if (flag != ' ')
                damagedFile(path_, kKind);
            const char *flags = nullFlags_ >= 0 ? record.constData() + 1 + fields_[size_t(nullFlags_)].offset : nullptr;
            for (const Field &f : fields_) {
                if (f.column < 0)
                    continue;
                bool null = flags && f.nullBit >= 0 && (uchar(flags[f.nullBit / 8]) >> (f.nullBit % 8)) & 1;
                row.texts[f.column] = null ? QString() : valueText(f, record.constData() + 1 + f.offset, null);
                row.nulls[f.column] = null;
            }
            if (!take(row))
                return;
        }
    }

    void readFields(const QByteArray &descriptors)
    {
        int offset = 0, nullBits = 0;
        bool varying = false;
        qsizetype at = 0;
        for (; at + 32 <= descriptors.size() && descriptors.at(at) != '\x0D'; at += 32) {
            const char *d = descriptors.constData() + at;
            Field f;
            f.type = char(std::toupper(uchar(d[11])));
            f.length = uchar(d[16]);
            f.decimals = uchar(d[17]);
            if (f.type == 'C' && !visualFoxPro(version_))
                f.length |= f.decimals << 8;   // Clipper and FoxPro keep long texts' high byte there
            f.offset = offset;
            offset += f.length;
            const QByteArray name(d, qsizetype(strnlen(d, 11)));   // decoded once the code page is known
            if (visualFoxPro(version_) && (uchar(d[18]) & 0x02) && f.type != '0')
                f.nullBit = nullBits++;
            if (f.type == 'V' || f.type == 'Q')
                varying = true;
            if (f.type == '0') {
                nullFlags_ = int(fields_.size());
            } else {   // Visual FoxPro's hidden _NullFlags left out
                f.column = int(columns_.size());
                columns_ << Column{QString(), kindOf(f.type), f.type == 'C' || f.type == 'V' ? f.length : 0};
                names_ << name;
            }
            if (f.type == 'M' || f.type == 'G' || f.type == 'P' || (f.type == 'B' && !visualFoxPro(version_)))
                hasMemo_ = true;
            fields_.push_back(f);
        }
        if (at >= descriptors.size() || descriptors.at(at) != '\x0D' || fields_.empty() || offset + 1 != recordLength_)
            damagedFile(path_, kKind);
        // Varying-length fields take bits of the flags too, in an order not worth guessing: Null is then told by
        // the values alone.
        if (varying || nullFlags_ < 0 || fields_[size_t(nullFlags_)].length * 8 < nullBits)
            nullFlags_ = -1;
    }

    ColumnKind kindOf(char type) const
    {
        switch (type) {
        case 'C':
        case 'V': return ColumnKind::Text;
        case 'M': return ColumnKind::Memo;
        case 'D':
        case 'T':
        case '@': return ColumnKind::Date;
        case 'L': return ColumnKind::Boolean;
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
        case '+':
        case 'O': return ColumnKind::Number;
        case 'B': return visualFoxPro(version_) ? ColumnKind::Number : ColumnKind::Other;
        default: return ColumnKind::Other;
        }
    }

    void openMemo()
    {
        if (!hasMemo_)
            return;
        const bool fox = version_ == 0xF5 || version_ == 0xFB || visualFoxPro(version_);
        const QString extension = fox ? QStringLiteral("fpt") : QStringLiteral("dbt");
        const QString memo = fileBeside(path_, extension);
        if (memo.isEmpty())
            failOn(path_, QStringLiteral("메모 파일(%1.%2)이 없어 읽을 수 없습니다.")
                              .arg(QFileInfo(path_).completeBaseName(), extension.toUpper()),
                   AppError::FileNotFound);
        const MemoFile::Form form = fox ? MemoFile::Form::FoxPro
                                        : (version_ == 0x83 ? MemoFile::Form::DbaseIII : MemoFile::Form::DbaseIV);
        memo_ = std::make_unique<MemoFile>(memo, form);
    }

    QString valueText(const Field &f, const char *p, bool &null)
    {
        switch (f.type) {
        case 'C':
        case 'V':
            return trimmedRight(decoder_->text(p, f.length));
        case 'N':
        case 'F': {
            const QString t = QString::fromLatin1(p, f.length).trimmed();
            null = t.isEmpty() || t.startsWith(QLatin1Char('*'));
            return null ? QString() : plainDecimal(t);
        }
        case 'D': {
            const QString t = QString::fromLatin1(p, f.length).trimmed();
            const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
            null = t.isEmpty() || t == QLatin1String("00000000");
            return null ? QString() : (d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : t);
        }
        case 'L': {
            const char c = p[0];
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
                return QStringLiteral("True");
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
                return QStringLiteral("False");
            null = true;
            return QString();
        }
        case 'I':
        case '+':
            return f.length == 4 ? QString::number(qint32(le32(p))) : QString();
        case 'Y':
            return f.length == 8 ? currencyText(le64(p)) : QString();
        case 'T':
        case '@':
            return dateTimeText(p, f.length, null);
        case 'B':
            if (visualFoxPro(version_) && f.length == 8) {
                double d;
                std::memcpy(&d, p, 8);
                return QString::number(d, 'g', 15);
            }
            return QString();
        case 'M': {
            const quint32 block = memoBlock(p, f.length);
            if (block == 0)
                return QString();
            const QByteArray bytes = memo_->read(block);
            return trimmedRight(decoder_->text(bytes.constData(), bytes.size()));
        }
        default:
            return QString();
        }
    }

    // A memo reference: ten digits in dBASE, a four-byte number in Visual FoxPro.
    quint32 memoBlock(const char *p, int length) const
    {
        if (length == 4)
            return le32(p);
        bool ok = false;
        const quint32 block = QByteArray(p, length).trimmed().toUInt(&ok);
        return ok ? block : 0;
    }

    static QString currencyText(qint64 tenThousandths)
    {
        const bool negative = tenThousandths < 0;
        const quint64 v = negative ? quint64(-tenThousandths) : quint64(tenThousandths);
        QString t = QString::number(v / 10000);
        if (const quint64 frac = v % 10000) {
            QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
            while (f.endsWith(QLatin1Char('0')))
                f.chop(1);
            t += QLatin1Char('.') + f;
        }
        return negative ? QLatin1Char('-') + t : t;
    }

    // Visual FoxPro's date-time: a Julian day and the milliseconds of the day.
    static QString dateTimeText(const char *p, int length, bool &null)
    {
        if (length != 8 || (le32(p) == 0 && le32(p + 4) == 0)) {
            null = true;
            return QString();
        }
        const QDate d = QDate::fromJulianDay(qint64(le32(p)));
        const int seconds = int(le32(p + 4) / 1000);
        QString t = d.toString(QStringLiteral("yyyy-MM-dd"));
        if (seconds > 0)
            t += QLatin1Char(' ') + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
        return t;
    }

    QFile file_;
    uchar version_ = 0;
    quint32 records_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    std::unique_ptr<Decoder> decoder_;
    PageUsed used_;
    QList<QByteArray> names_;   // the columns' names as the header holds them
    std::vector<Field> fields_;
    bool hasMemo_ = false;
    int nullFlags_ = -1;   // the place in fields_ of Visual FoxPro's null flags, -1 when there are none to read
    std::unique_ptr<MemoFile> memo_;
};

} // namespace

std::unique_ptr<Source> openDbf(const QString &path, TextPage page)
{
    return std::make_unique<DbfSource>(path, page);
}

} // namespace importsrc
