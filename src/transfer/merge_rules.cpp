#include "transfer/merge_rules.h"

#include "common/byte_text.h"
#include "members/field_length.h"

namespace transfer {

namespace {
bool fits(const QString &text, int size)
{
    // No character takes more than two bytes and ASCII takes one, so most texts are known to fit without being
    // converted to the code page.
    if (size <= 0 || text.size() * 2 <= size)
        return true;
    qsizetype most = 0;
    for (const QChar c : text)
        most += c.unicode() < 0x80 ? 1 : 2;
    return most <= size || LenH(text) <= size;
}
} // namespace

QString fitToSize(const QString &text, int size, int *cut)
{
    if (fits(text, size))
        return text;
    if (cut)
        ++*cut;
    return members::fitToBytes(text, size);
}

QList<int> fieldSizes(const db::TableDef &table, int count)
{
    QList<int> sizes;
    for (int p = 0; p < count && p < table.fieldCount(); ++p)
        sizes << (table.field(p).type == db::FieldType::Text ? table.field(p).size : 0);
    return sizes;
}

} // namespace transfer
