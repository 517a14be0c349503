#include "transfer/import_rules.h"

#include "transfer/merge_rules.h"

#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "members/field_length.h"
#include "members/member_codes.h"

#include <algorithm>

namespace transfer {

MemberLayout MemberLayout::of(const db::TableDef &table)
{
    MemberLayout l;
    for (const db::FieldDef &f : table.fields) {
        l.names << f.name;
        l.sizes << (f.type == db::FieldType::Text ? f.size : 0);
    }
    l.memo1 = table.fieldIndex(QStringLiteral("메모1"));
    l.memo2 = table.fieldIndex(QStringLiteral("메모2"));
    l.delivery = table.fieldIndex(QStringLiteral("배달장소"));
    l.printAdd = table.fieldIndex(QStringLiteral("인쇄추가"));
    l.joinDate = table.fieldIndex(QStringLiteral("가입년월일"));
    l.memberKind = table.fieldIndex(QStringLiteral("납입유무"));
    l.quarter = table.fieldIndex(QStringLiteral("분기구분"));
    l.codeman = table.fieldIndex(QStringLiteral("codeman"));
    return l;
}

MemberRecord newMemberRecord(const MemberLayout &layout)
{
    MemberRecord r;
    r.reserve(layout.fieldCount());
    for (int i = 0; i < layout.fieldCount(); ++i)
        r << QString(QLatin1String(""));
    return r;
}

void setNewMemberDefaults(MemberRecord &record, const MemberLayout &layout)
{
    const auto set = [&](int position, const QString &value) {
        if (position >= 0 && position < record.size())
            record[position] = value;
    };
    set(layout.printAdd, QStringLiteral("1"));
    set(layout.joinDate, QString(QLatin1String("")));
    set(layout.memberKind, QStringLiteral("1"));
    set(layout.quarter, QStringLiteral("0"));
}

QString joinField(const QString &old, const QString &text, int size, int *cut)
{
    return fitToSize(old.isEmpty() ? text : old + QLatin1Char(' ') + text, size, cut);
}

QString zipField(const QString &old, const QString &text, int size, bool joinHalves, int *cut)
{
    if (text.size() == 6)
        return fitToSize(text.left(3) + QLatin1Char('-') + text.mid(3), size, cut);
    if (joinHalves && text.size() == 3)
        return fitToSize(old.isEmpty() ? text : old + QLatin1Char('-') + text, size, cut);
    return fitToSize(text, size, cut);
}

QString dateField(const QString &text, int size, int *cut)
{
    if (text.size() == 8)
        return fitToSize(text.left(4) + QLatin1Char('.') + text.mid(4, 2) + QLatin1Char('.') + text.mid(6, 2), size,
                         cut);
    return fitToSize(text, size, cut);
}

AddressLines overflowAddress(const QString &text, int size1, int size2)
{
    AddressLines out;
    out.line1 = fitToSize(text, size1);
    const QString rest = text.mid(out.line1.size());
    // Line 2 takes a piece as wide as line 1, and never more than its own field holds.
    const int width = size2 > 0 ? std::min(size1, size2) : size1;
    out.line2 = fitToSize(rest, width);
    out.left = rest.mid(out.line2.size());
    return out;
}

LongPieces SplitLongAddress(const QString &text)
{
    LongPieces out;
    QString rest = TrimSpaces(text);
    for (QString &piece : out.pieces) {
        piece = fitToSize(rest, kLongPieceBytes);
        rest = rest.mid(piece.size());
    }
    out.rest = rest;
    return out;
}

AddressLines placeLongAddress(const QString &old1, const QString &old2, const QString &text, int size1, int size2)
{
    const LongPieces split = SplitLongAddress(old1 + QLatin1Char(' ') + text);
    AddressLines out;
    QStringList left;
    out.line1 = fitToSize(split.pieces[0], size1);
    if (out.line1.size() < split.pieces[0].size())
        left << split.pieces[0].mid(out.line1.size());
    if (split.pieces[1].isEmpty()) {
        out.line2 = old2;
    } else {
        // The third piece continues the second; what line 2 held before follows them.
        QStringList second{split.pieces[1]};
        if (!split.pieces[2].isEmpty())
            second << split.pieces[2];
        if (!old2.isEmpty())
            second << old2;
        const QString joined = second.join(QLatin1Char(' '));
        out.line2 = fitToSize(joined, size2);
        const QString cut = TrimSpaces(joined.mid(out.line2.size()));
        if (!cut.isEmpty())
            left << cut;
    }
    if (!split.rest.isEmpty())
        left << TrimSpaces(split.rest);
    out.left = left.join(QLatin1Char(' '));
    return out;
}

MemberCodeCounter::MemberCodeCounter(db::Database &target, const QString &prefix, const QString &digitCount)
    : prefix_(prefix.trimmed()), digits_(digitCount)
{
    const QVariant highest = prefix_.isEmpty()
                                 ? target.scalar(members::nextMemberCodeSql(false))
                                 : target.scalar(members::nextMemberCodeSql(true), {prefix_, prefix_, prefix_});
    if (!highest.isNull() && !highest.toString().trimmed().isEmpty())
        number_ = highest.toDouble();
}

QString MemberCodeCounter::next()
{
    const QString code = members::memberCodeOf(prefix_, number_, digits_);
    number_ += 1;
    return code;
}

} // namespace transfer
