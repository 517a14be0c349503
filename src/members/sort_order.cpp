/*
 * Turns two sort items and a direction into an ORDER BY clause. DefSort first maps unusable items
 * to defaults, then picks one of four forms by whether a key is CodeMan or numeric, rewrites the
 * result for zip codes, and ends with field 0 to order rows equal in both keys.
 * afterFirstItemPicked works apart from it, on the choice alone.
 */
#include "members/sort_order.h"

namespace members {

namespace {

int validItem(int item, int fallback)
{
    if (item == -1)
        return data::member::Name;
    return item >= 0 && item <= kSerialItem ? item : fallback;
}

} // namespace

QString DefSort(const SortChoice &choice, const QStringList &fieldNames, const FieldFlags &numeric)
{
    const QString d = choice.ascending ? QStringLiteral(" Asc") : QStringLiteral(" Desc");
    const int a = validItem(choice.first, 1);
    const int b = validItem(choice.second, 10);
    auto name = [&](int k) { return k < fieldNames.size() ? fieldNames[k] : QString(); };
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

    // A list sorted first by a zip code is always ascending by the code's value, whichever direction is chosen.
    if ((a == data::member::CompanyZip || a == data::member::HomeZip) && !name(a).isEmpty()) {
        // The second key carries no direction, so this strips the first key's: "Order By Z Desc,
        // N" ends as "Order By val(Z), N".
        s.remove(d);
        s.replace(name(a), QStringLiteral("val(") + name(a) + QLatin1Char(')'));
    }
    return s + QStringLiteral(", ") + name(0);
}

SortChoice afterFirstItemPicked(SortChoice choice)
{
    if (choice.first != data::member::Name)
        choice.second = data::member::Name;
    // Holds only when the first item is the name, since any other has just set the second to the
    // name.
    if (choice.first == choice.second)
        choice.second = data::member::Phone1;
    return choice;
}

} // namespace members
