#include "giro/slip_items.h"

#include "common/byte_text.h"

namespace giro {

const QStringList &placeholderItems()
{
    static const QStringList items = {
        QStringLiteral("[항목1]"), QStringLiteral("[항목2]"), QStringLiteral("[항목3]"), QStringLiteral("[항목4]"),
        QStringLiteral("[항목5]"), QStringLiteral("[항목6]"), QStringLiteral("[항목7]"), QStringLiteral("[항목8]"),
        QStringLiteral("[상호]"),  QStringLiteral("[전화]"),  QStringLiteral("[주소]"),  QStringLiteral("[기타]"),
        QStringLiteral("[기타2]")};
    return items;
}

int placeholderIndex(const QString &content) { return int(placeholderItems().indexOf(content)); }

bool endsWithItem(const QString &content, const QString &item)
{
    // The bytes are compared only when the last character agrees: the cut of the bytes is the costly part.
    if (item.isEmpty())
        return true;
    return content.endsWith(item.back()) && RightH(content, LenH(item)) == item;
}

double noticePitch(double size)
{
    if (size <= 8)
        return 4;
    return size == 9 ? 5 : 6;
}

} // namespace giro
