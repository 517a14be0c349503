/*
 * Derives the texts of lists, menus and column headers from the 34 captions. The list builders
 * keep each item's index equal to its field position, so a chosen index can be used as a position.
 * Most menu and header texts pass through menuCaption, while the sort and find lists show captions
 * as stored.
 */
#include "members/field_captions.h"

#include "common/text_helpers.h"
#include "data/member_schema.h"

namespace members {

const Captions &defaultCaptions()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid; a
    // stored list shorter than 34 leaves the remaining captions empty.
    static const Captions c = [] {
        const QStringList stored = data::defaultCaptions();
        Captions out;
        for (int i = 0; i < kScreenFields; ++i)
            out[i] = stored.value(i);
        return out;
    }();
    return c;
}

QString menuCaption(const QString &caption)
{
    return xTrim(caption);
}

QStringList fieldListItems(const Captions &captions, const QString &lastItem)
{
    QStringList items;
    // Items 4 and 7 ignore their own captions: if caption 3 is "주소", item 4 reads "주소 #2".
    for (int k = 0; k < kScreenFields; ++k)
        items << (k == 4 || k == 7 ? captions[k - 1] + QStringLiteral(" #2") : captions[k]);
    items << lastItem;
    return items;
}

QStringList sortListItems(const Captions &captions)
{
    return fieldListItems(captions, QStringLiteral("일련번호순"));
}

QStringList findListItems(const Captions &captions)
{
    return fieldListItems(captions, QStringLiteral("일반/평생"));
}

QStringList printCaptionList(const Captions &captions)
{
    QStringList items;
    for (int k = 0; k < kScreenFields; ++k) {
        const QString c = menuCaption(captions[k]);
        // Blanks are removed before the test, so a caption of spaces counts as empty. Captions
        // "A", "", "" give "A", "A #2", "A #2 #2"; k > 0 guards last(), which needs an entry.
        items << (c.isEmpty() && k > 0 ? items.last() + QStringLiteral(" #2") : c);
    }
    return items;
}

QString envMenuCaption(const Captions &captions)
{
    return QStringLiteral("존칭/인쇄크기/") + menuCaption(captions[2]) + QStringLiteral(" 인쇄여부 변경");
}

// The index i is not checked here and must be a valid caption position.
QString sameListCaption(const Captions &captions, int i)
{
    const QString name = menuCaption(captions[data::member::Name]);
    return i == data::member::Name ? name : name + QLatin1Char('+') + menuCaption(captions[i]);
}

QString columnCaption(const Captions &captions, int position)
{
    // The member code and -1 both lie outside 0..33, so they are handled before the range test,
    // which gives any other outside position an empty header.
    if (position == data::member::Codeman)
        return QStringLiteral("일련번호");
    if (position == -1)
        return QStringLiteral("성명");
    return position >= 0 && position < kScreenFields ? menuCaption(captions[position]) : QString();
}

std::optional<int> captionTooLong(const Captions &captions)
{
    for (int i = 0; i < kScreenFields; ++i)
        if (captions[i].size() > kCaptionFieldSize)   // the caption field holds characters, not bytes
            return i;
    return std::nullopt;
}

// The position is used unchecked; saveCaptions passes the one captionTooLong returned.
QString captionTooLongMessage(const Captions &captions, int position)
{
    return QStringLiteral("항목 이름 \"%1\"이(가) 너무 깁니다.\n%2자까지 입력할 수 있습니다.")
        .arg(captions[position])
        .arg(kCaptionFieldSize);
}

} // namespace members
