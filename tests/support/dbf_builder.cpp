/*
 * Builds a table and its memo file in memory and writes each in one go. writeDbf takes the version
 * byte and the lengths from the field list, then appends header, field descriptors and records.
 * Each memo text passes through MemoWriter, and the block number it returns becomes the field's
 * value in the record. The memo file is written last, because its header names the next free
 * block, which is known only after the last record.
 */
#include "support/dbf_builder.h"

#include <QFile>

namespace fixture {
namespace {

void putLe16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void putLe32(QByteArray &b, int at, quint32 v)
{
    putLe16(b, at, quint16(v & 0xFFFF));
    putLe16(b, at + 2, quint16(v >> 16));
}
void putBe32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

bool fox(DbfForm form) { return form == DbfForm::FoxPro || form == DbfForm::VisualFoxPro; }

// The memo file's blocks; append() gives the block number of the memo it adds.
class MemoWriter {
public:
    // The header takes 512 bytes in every form, so the first memo is block 8 with 64-byte blocks
    // and block 1 with 512-byte ones. No memo gets number 0, which is left to mean none.
    explicit MemoWriter(DbfForm form) : form_(form), block_(fox(form) ? 64 : 512)
    {
        bytes_ = QByteArray(512, '\0');
        if (form_ == DbfForm::DbaseIV)
            putLe16(bytes_, 20, quint16(block_));
        if (fox(form_)) {
            bytes_[6] = char(block_ >> 8);
            bytes_[7] = char(block_ & 0xFF);
        }
    }

    quint32 append(const QByteArray &text)
    {
        const quint32 number = quint32(bytes_.size() / block_);
        QByteArray memo;
        if (form_ == DbfForm::DbaseIII) {
            // This form stores no length, so the two end marks alone close the text.
            memo = text + "\x1A\x1A";
        } else if (form_ == DbfForm::DbaseIV) {
            memo = QByteArray("\xFF\xFF\x08\x00", 4) + QByteArray(4, '\0') + text;
            // The length counts the eight bytes in front of the text: 5 bytes of text give 13. The
            // FoxPro form below stores 5 for the same text, high byte first.
            putLe32(memo, 4, quint32(text.size() + 8));
        } else {
            memo = QByteArray(8, '\0') + text;
            putBe32(memo, 0, 1);
            putBe32(memo, 4, quint32(text.size()));
        }
        // Padding to a whole block keeps the division in append() and finished() exact.
        while (memo.size() % block_)
            memo += '\0';
        bytes_ += memo;
        return number;
    }

    QByteArray finished()
    {
        const quint32 next = quint32(bytes_.size() / block_);
        if (fox(form_))
            putBe32(bytes_, 0, next);
        else
            putLe32(bytes_, 0, next);
        return bytes_;
    }

private:
    DbfForm form_;
    int block_;
    QByteArray bytes_;
};

} // namespace

QString writeDbf(const QString &base, const DbfTable &table)
{
    bool memo = false;
    // Starts at 1 for the deletion mark before the fields: lengths 20 and 200 give 221.
    int recordLength = 1;
    for (const DbfField &f : table.fields) {
        memo = memo || f.type == 'M';
        recordLength += f.length;
    }
    unsigned char version = 0x03;
    if (memo)
        version = table.form == DbfForm::DbaseIII ? 0x83 : table.form == DbfForm::DbaseIV ? 0x8B : 0xF5;
    const bool visual = table.form == DbfForm::VisualFoxPro;
    // Set after the memo test, so Visual FoxPro keeps this byte with or without memos.
    if (visual)
        version = 0x30;
    // Visual FoxPro's header ends with room for the name of its database container.
    const int headerLength = 32 + 32 * int(table.fields.size()) + 1 + (visual ? 263 : 0);

    QByteArray dbf(32, '\0');
    dbf[0] = char(version);
    dbf[1] = char(124);
    dbf[2] = char(3);
    dbf[3] = char(1);
    putLe32(dbf, 4, quint32(table.records.size()));
    putLe16(dbf, 8, quint16(headerLength));
    putLe16(dbf, 10, quint16(recordLength));
    dbf[29] = char(table.codePage);
    // Offset of a field within its record, past the deletion mark: fields of 20 and 200 bytes
    // start at 1 and 21.
    int displacement = 1;
    for (const DbfField &f : table.fields) {
        QByteArray d(32, '\0');
        // At most 10 bytes are copied, so the eleventh stays zero and ends the name.
        d.replace(0, qMin<qsizetype>(f.name.size(), 10), f.name.left(10));
        d[11] = f.type;
        if (visual)
            putLe32(d, 12, quint32(displacement));
        d[16] = char(f.length);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        dbf += d;
        displacement += f.length;
    }
    dbf += '\x0D';
    if (visual)
        dbf += QByteArray(263, '\0');

    MemoWriter memos(table.form);
    for (const DbfRecord &r : table.records) {
        dbf += r.deleted ? '*' : ' ';
        for (int i = 0; i < table.fields.size(); ++i) {
            const DbfField &f = table.fields.at(i);
            // A record may have fewer values than the table has fields; the rest are written
            // blank.
            QByteArray v = i < r.values.size() ? r.values.at(i) : QByteArray();
            if (f.type == 'M' && visual) {
                QByteArray number(4, '\0');
                putLe32(number, 0, v.isEmpty() ? 0 : memos.append(v));
                v = number;
            } else if (f.type == 'M') {
                // The block number goes in as decimal digits, set to the right like a number; an
                // empty memo leaves the field all spaces.
                v = v.isEmpty() ? QByteArray() : QByteArray::number(memos.append(v));
            }
            if (f.type == 'N' || (f.type == 'M' && !visual))
                v = QByteArray(qMax<qsizetype>(0, f.length - v.size()), ' ') + v;   // numbers to the right
            // Cutting and then padding gives each value exactly its field's length, on which the
            // record length in the header relies.
            v = v.left(f.length);
            dbf += v + QByteArray(f.length - v.size(), ' ');
        }
    }
    dbf += '\x1A';
    const QString path = base + QStringLiteral(".dbf");
    write(path, dbf);
    // Written whenever a memo field exists, even if every memo is empty, since the version byte
    // announces the file.
    if (memo)
        write(base + (fox(table.form) ? QStringLiteral(".fpt") : QStringLiteral(".dbt")), memos.finished());
    return path;
}

DbfTable manyMembers(int records)
{
    DbfTable t;
    t.fields = {{"NAME", 'C', 20}, {"ADDR", 'C', 200}};
    t.records.reserve(records);
    for (int i = 0; i < records; ++i)
        t.records << DbfRecord{{QByteArray("member") + QByteArray::number(i), QByteArray(180, 'a')}};
    return t;
}

} // namespace fixture
