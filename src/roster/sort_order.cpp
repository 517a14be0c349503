/*
 * Builds the "Order By" clause for the member list from two chosen sort items and adjusts the
 * second item when the first changes. DefSort replaces invalid items, puts the direction on the
 * first key only and wraps numeric fields in val() so that they sort by value. The later keys
 * carry no direction and therefore sort ascending.
 */
#include "roster/sort_order.h"

namespace roster {

namespace {

// -1 stands for the name field; anything else outside 0..kSerialItem becomes the fallback.
int validItem(int item, int fallback)
{
    if (item == -1)
        return kNamePos;
    return item >= 0 && item <= kSerialItem ? item : fallback;
}

// Wraps every bare occurrence of the field name in val(); an occurrence already inside val( stays as it is, so
// a zip field that is also flagged numeric is wrapped once.
QString wrapInVal(const QString &clause, const QString &name)
{
    // An empty name would match at every position without moving `from` forward, and the loop
    // would not end.
    if (name.isEmpty())
        return clause;
    const QString open = QStringLiteral("val(");
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = clause.indexOf(name, from);
        if (at < 0)
            break;
        out += clause.mid(from, at - from);
        // Looks at the four characters before the match. In "Order By val(Zip)" the name is found
        // at 13 and "val(" starts at 9, so it is copied unchanged.
        const bool wrapped = at >= open.size() && clause.mid(at - open.size(), open.size()) == open;
        out += wrapped ? name : open + name + QLatin1Char(')');
        from = at + name.size();
    }
    return out + clause.mid(from);
}

} // namespace

QString DefSort(const SortChoice &choice, const QStringList &fieldNames, const FieldFlags &numeric)
{
    const QString d = choice.ascending ? QStringLiteral(" Asc") : QStringLiteral(" Desc");
    const int a = validItem(choice.first, 1);
    const int b = validItem(choice.second, 10);
    auto name = [&](int k) { return k < fieldNames.size() ? fieldNames[k] : QString(); };
    // The serial item is tested first so that it is not used as an index into the flags.
    auto isNumeric = [&](int k) { return k != kSerialItem && numeric[k]; };
    auto secondKey = [&] {
        if (b == kSerialItem)
            return QStringLiteral("CodeMan");
        return isNumeric(b) ? QStringLiteral("val(") + name(b) + QStringLiteral(") ") : name(b);
    };

    QString s;
    if (a == kSerialItem)
        s = QStringLiteral("Order By CodeMan ") + d + QStringLiteral(", ") + secondKey();
    else if (b == kSerialItem)
        s = QStringLiteral("Order By ") + name(a) + d + QStringLiteral(", CodeMan");
    else if (isNumeric(a))
        s = QStringLiteral("Order By val(") + name(a) + QStringLiteral(") ") + d + QStringLiteral(", ") + secondKey();
    else
        s = QStringLiteral("Order By ") + name(a) + d + QStringLiteral(", ") + secondKey();

    // A zip field as first key sorts by value even when it is not flagged numeric. The whole
    // clause is passed, so the same field as second key is wrapped too.
    if (a == kCompanyZipPos || a == kHomeZipPos)
        s = wrapInVal(s, name(a));
    return s + QStringLiteral(", ") + name(0);
}

SortChoice afterFirstItemPicked(SortChoice choice)
{
    // Any first item other than the name gets the name as its second. The two can then be equal
    // only when the name was picked while it was also second, and the phone field takes over.
    if (choice.first != kNamePos)
        choice.second = kNamePos;
    if (choice.first == choice.second)
        choice.second = kFirstPhonePos;
    return choice;
}

} // namespace roster
