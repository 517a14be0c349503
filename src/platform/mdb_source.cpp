// Access files (.mdb, Jet 3 and Jet 4) read through libmdb, read-only. Jet 3 keeps its text in the code page of
// the machine that wrote it, which for our members' files is 949; Jet 4 text is Unicode.
#include "platform/import_readers.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QtEndian>

#include <glib.h>   // before mdbtools.h, which includes it inside extern "C"
#include <mdbtools.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace importsrc {
namespace {

const QString kKind = QStringLiteral("Access");

struct HandleClose {
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
struct TableFree {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableFree>;

ColumnKind kindOf(int type)
{
    switch (type) {
    case MDB_TEXT: return ColumnKind::Text;
    case MDB_MEMO: return ColumnKind::Memo;
    case MDB_DATETIME: return ColumnKind::Date;
    case MDB_BOOL: return ColumnKind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return ColumnKind::Number;
    default: return ColumnKind::Other;
    }
}

// A date is a count of days from 1899-12-30 with the time of day as its fraction (of the absolute value, for
// days before the epoch).
QString dateText(double value)
{
    if (!std::isfinite(value) || std::abs(value) > 3e6)
        return QString();
    double days = std::trunc(value);
    qint64 seconds = qint64(std::llround(std::abs(value - days) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        days += value < 0 ? -1 : 1;
    }
    const QString date = QDate(1899, 12, 30).addDays(qint64(days)).toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds == 0)
        return date;
    return date + QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

QString libText(char *text)
{
    const QString out = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return out;
}

quint32 le32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const uchar *p) { return qFromLittleEndian<quint16>(p); }

// One block of an object's properties as Access stores it: "KKD" or "MR2", then records, each its length (32
// bits), its type (16) and its data; a names record (type 0x80) lists the property names, each its length (16)
// and its bytes; a values record (0x00, 0x01) holds a name, then entries, each its length (16), ..., the name's
// number (16) at 4 and the value's size (16) at 6. libmdb walks these lengths as they stand: one of 0 keeps it
// going on the same bytes for ever, so every length must fit and move on.
bool propertyBlockSound(const uchar *block, size_t size)
{
    if (size < 4 || (memcmp(block, "KKD", 3) != 0 && memcmp(block, "MR2", 3) != 0))
        return size == 0;
    size_t names = 0;
    for (size_t at = 4; at < size;) {
        if (size - at < 6)
            return false;
        const quint32 length = le32(block + at);
        const quint16 type = le16(block + at + 4);
        if (length < 6 || length > size - at)
            return false;
        const uchar *data = block + at + 6;
        const size_t dataSize = length - 6;
        if (type == 0x80) {
            names = 0;
            for (size_t p = 0; p < dataSize; ++names) {
                if (dataSize - p < 2 || le16(data + p) > dataSize - p - 2)
                    return false;
                p += 2 + le16(data + p);
            }
        } else if (type == 0x00 || type == 0x01) {
            if (dataSize < 6 || le16(data + 4) > dataSize - 6)
                return false;
            for (size_t p = 6 + le16(data + 4); p < dataSize;) {
                if (dataSize - p < 8)
                    return false;
                const quint16 entry = le16(data + p);
                if (entry < 8 || entry > dataSize - p || le16(data + p + 6) > entry - 8 || le16(data + p + 4) >= names)
                    return false;
                p += entry;
            }
        }
        at += length;
    }
    return true;
}

// The property blocks of every object in the file's catalogue, read as libmdb reads them before it walks them.
bool catalogPropertiesSound(MdbHandle *mdb)
{
    MdbCatalogEntry objects;
    memset(&objects, 0, sizeof objects);
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    strcpy(objects.object_name, "MSysObjects");
    TablePtr table(mdb_read_table(&objects));
    if (!table || !mdb_read_columns(table.get()))
        return false;
    // libmdb copies a long value's reference into the bound place; the block itself is read from there.
    std::vector<char> bound(MDB_BIND_SIZE);
    const int column = mdb_bind_column_by_name(table.get(), const_cast<gchar *>("LvProp"), bound.data(), nullptr);
    if (column < 1)
        return true;   // no properties to walk
    MdbColumn *props = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, column - 1));
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        if (!props->cur_value_len)
            continue;
        size_t size = 0;
        void *block = mdb_ole_read_full(mdb, props, &size);
        const bool sound = !block || propertyBlockSound(static_cast<const uchar *>(block), size);
        free(block);
        if (!sound)
            return false;
    }
    return true;
}

class MdbSource final : public Source {
public:
    explicit MdbSource(const QString &path) : path_(path)
    {
        mdb_.reset(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
        if (!mdb_)
            damagedFile(path, kKind);
        // A file cut short ends inside a page: libmdb would quietly stop at the last whole page.
        if (QFileInfo(path).size() % mdb_->fmt->pg_size != 0)
            damagedFile(path, kKind);
        if (mdb_->f->jet_version == MDB_VER_JET3)
            useCodePage949();
        if (!catalogPropertiesSound(mdb_.get()) || !mdb_read_catalog(mdb_.get(), MDB_TABLE))
            damagedFile(path, kKind);
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb_->catalog, i));
            const QString name = QString::fromUtf8(entry->object_name);
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry) &&
                !name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) {
                names_ << name;
                entries_.push_back(entry);
            }
        }
    }

    QStringList tables() const override { return names_; }

    QList<Column> columns(const QString &table) override
    {
        TablePtr t = open(table);
        QList<Column> out;
        for (unsigned int i = 0; i < t->num_cols; ++i) {
            const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
            out << Column{QString::fromUtf8(col->name), kindOf(col->col_type), declaredSize(*col)};
        }
        return out;
    }

    void readRows(const QString &table, const std::function<bool(const Row &)> &take) override
    {
        TablePtr t = open(table);
        MdbHandle *mdb = mdb_.get();
        const unsigned int count = t->num_cols;
        std::vector<MdbField> fields(count);
        std::vector<const MdbColumn *> cols(count);
        for (unsigned int i = 0; i < count; ++i)
            cols[i] = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        Row row;
        row.texts.resize(count);
        row.nulls.resize(count);
        mdb_rewind_table(t.get());
        unsigned long read = 0;
        while (mdb_fetch_row(t.get())) {
            ++read;
            // The row just fetched is still in the page buffer; cracking it again gives each value's place and
            // its Null bit, which libmdb's bound texts do not tell apart from an empty text.
            int start = 0;
            size_t size = 0;
            if (mdb_find_row(mdb, int(t->cur_row) - 1, &start, &size) != 0 ||
                mdb_crack_row(t.get(), start & 0x1fff, size, fields.data()) < 0)
                damagedFile(path_, kKind);
            for (unsigned int i = 0; i < count; ++i) {
                const MdbField &f = fields[i];
                const int c = f.colnum >= 0 && unsigned(f.colnum) < count ? f.colnum : int(i);
                const bool null = f.is_null && cols[c]->col_type != MDB_BOOL;
                row.nulls[c] = null;
                row.texts[c] = null ? QString() : valueText(*cols[c], f);
            }
            if (!take(row))
                return;
        }
        // The table's own count of rows: fewer read means pages that could not be read.
        if (read < t->num_rows)
            damagedFile(path_, kKind);
    }

private:
    void useCodePage949()
    {
        mdb_iconv_close(mdb_.get());
        mdb_->iconv_in = iconv_open("UTF-8", "CP949");
        mdb_->iconv_out = iconv_open("CP949", "UTF-8");
        if (mdb_->iconv_in == reinterpret_cast<iconv_t>(-1) || mdb_->iconv_out == reinterpret_cast<iconv_t>(-1))
            failOn(path_, QStringLiteral("한글(코드 페이지 949) 변환을 준비하지 못했습니다."), AppError::InternalError);
    }

    // Access's own size of a text column: bytes in Jet 3, characters from Jet 4 on (stored as two bytes each).
    int declaredSize(const MdbColumn &col) const
    {
        if (col.col_type != MDB_TEXT)
            return 0;
        return mdb_->f->jet_version == MDB_VER_JET3 ? col.col_size : col.col_size / 2;
    }

    QString valueText(const MdbColumn &col, const MdbField &f) const
    {
        MdbHandle *mdb = mdb_.get();
        switch (col.col_type) {
        case MDB_BOOL:
            // A yes/no value lives in the Null bit: set means yes.
            return f.is_null ? QStringLiteral("False") : QStringLiteral("True");
        case MDB_DATETIME:
            return f.siz >= 8 ? dateText(mdb_get_double(mdb->pg_buf, f.start)) : QString();
        case MDB_FLOAT:
            return f.siz >= 4 ? QString::number(double(mdb_get_single(mdb->pg_buf, f.start)), 'g', 7) : QString();
        case MDB_DOUBLE:
            return f.siz >= 8 ? QString::number(mdb_get_double(mdb->pg_buf, f.start), 'g', 15) : QString();
        case MDB_NUMERIC:
            return plainDecimal(libText(mdb_numeric_to_string(mdb, f.start, col.col_scale, col.col_prec)));
        case MDB_OLE:
        case MDB_BINARY:
        case MDB_COMPLEX:
            return QString();
        case MDB_MONEY:
            return plainDecimal(libText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, col.col_type, f.siz)));
        default:
            return libText(mdb_col_to_string(mdb, mdb->pg_buf, f.start, col.col_type, f.siz));
        }
    }

    TablePtr open(const QString &table) const
    {
        qsizetype found = names_.indexOf(table);
        for (qsizetype k = 0; k < names_.size() && found < 0; ++k)
            if (names_.at(k).compare(table, Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            noSuchTable(path_, table);
        TablePtr t(mdb_read_table(entries_[size_t(found)]));
        if (!t || !mdb_read_columns(t.get()))
            damagedFile(path_, kKind);
        return t;
    }

    QString path_;
    std::unique_ptr<MdbHandle, HandleClose> mdb_;
    QStringList names_;
    std::vector<MdbCatalogEntry *> entries_;
};

} // namespace

std::unique_ptr<Source> openAccess(const QString &path)
{
    return std::make_unique<MdbSource>(path);
}

} // namespace importsrc
