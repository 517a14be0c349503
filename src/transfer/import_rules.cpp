#include "transfer/import_rules.h"

#include "transfer/merge_rules.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "members/field_length.h"
#include "members/caption_table.h"
#include "members/member_codes.h"

#include <algorithm>

namespace transfer {

MemberLayout MemberLayout::of(const db::TableDef &table)
{
    MemberLayout l;
    for (const db::FieldDef &f : table.fields) {
        l.names << f.name;
        // Fields that are not text get size 0, so sizes stays parallel to names and one position
        // serves both.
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
    // An empty string that is not null, unlike a plain QString().
    for (int i = 0; i < layout.fieldCount(); ++i)
        r << QString(QLatin1String(""));
    return r;
}

void setNewMemberDefaults(MemberRecord &record, const MemberLayout &layout)
{
    // A position outside the record is skipped, so a table without one of these fields still gets
    // the other defaults.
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
    // Length alone decides: "123456" becomes "123-456". With joinHalves, "123" followed by "456"
    // gives the same result over two calls, the first half arriving as old. Text of another length
    // replaces old.
    if (text.size() == 6)
        return fitToSize(text.left(3) + QLatin1Char('-') + text.mid(3), size, cut);
    if (joinHalves && text.size() == 3)
        return fitToSize(old.isEmpty() ? text : old + QLatin1Char('-') + text, size, cut);
    return fitToSize(text, size, cut);
}

QString dateField(const QString &text, int size, int *cut)
{
    // "20240131" becomes "2024.01.31". Only the length is tested, so eight characters of another
    // kind are split the same way.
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
    // The limit is in bytes, but the next piece starts after the number of characters taken, so a
    // multi-byte character is neither skipped nor repeated.
    for (QString &piece : out.pieces) {
        piece = fitToSize(rest, kLongPieceBytes);
        rest = rest.mid(piece.size());
    }
    out.rest = rest;
    return out;
}

FrontPlaced placeInFront(const QString &front, const QString &own, int size)
{
    FrontPlaced out;
    QStringList lost;
    const QString kept = fitToSize(own, size);
    const int room = size <= 0 ? -1 : size - LenH(kept) - (kept.isEmpty() ? 0 : 1);
    QString head = room < 0 ? front : room > 0 ? fitToSize(front, room) : QString();
    // Measured before the trailing blanks go, so that dropped blanks are not reported as lost
    // text.
    const qsizetype taken = head.size();
    while (head.endsWith(QLatin1Char(' ')))
        head.chop(1);
    out.text = head.isEmpty() ? kept : kept.isEmpty() ? head : head + QLatin1Char(' ') + kept;
    if (taken < front.size())
        lost << TrimSpaces(front.mid(taken));
    if (kept.size() < own.size())
        lost << own.mid(kept.size());
    // Empty entries would otherwise add stray blanks to the joined text.
    lost.removeAll(QString());
    out.lost = lost.join(QLatin1Char(' '));
    return out;
}

AddressLines placeLongAddress(const QString &old1, const QString &old2, const QString &text, int size1, int size2)
{
    const QString whole = TrimSpaces(old1 + QLatin1Char(' ') + text);
    const LongPieces split = SplitLongAddress(whole);
    AddressLines out;
    out.line1 = fitToSize(split.pieces[0], size1);
    // What follows line 1 as the pieces give it (a blank it starts with stays, as the second piece's does).
    const QString overflow = whole.mid(out.line1.size());
    if (TrimSpaces(overflow).isEmpty()) {
        out.line2 = old2;
        return out;
    }
    // The member's own text on line 2 stays whole; the overflow in front of it is what is cut.
    const FrontPlaced line2 = placeInFront(overflow, old2, size2);
    out.line2 = line2.text;
    out.left = line2.lost;
    return out;
}

QString CutList::fit(const QString &text, int size, const QString &field)
{
    // Only the part cut off is stored, under the row the list currently stands on; a value that
    // fits leaves no entry.
    const QString fitted = fitToSize(text, size);
    if (fitted.size() < text.size())
        values_ << CutValue{row_, field, text.mid(fitted.size())};
    return fitted;
}

void CutList::lost(const QString &field, const QString &text)
{
    if (!text.isEmpty())
        values_ << CutValue{row_, field, text};
}

void fitListed(QStringList &values, const QList<int> &sizes, const QStringList &fields, CutList &cuts)
{
    // Stops at the shorter of values and sizes, so values without a size stay as they are. A
    // missing field name is listed as empty.
    for (int p = 0; p < values.size() && p < sizes.size(); ++p)
        values[p] = cuts.fit(values.at(p), sizes.at(p), fields.value(p));
}

QStringList fieldCaptions(db::Database &member, const db::TableDef &table, int count)
{
    const members::Captions captions = members::captionsOrDefaults(&member, QStringLiteral("import_rules"),
                                                                   QStringLiteral("fieldCaptions"));
    QStringList out;
    for (int p = 0; p < count && p < table.fieldCount(); ++p) {
        const QString name = table.field(p).name;
        // The memos are recognised by field name, wherever they stand. Other fields take the
        // caption at their position, or their own name past the end of the captions.
        out << (name == QStringLiteral("메모1")   ? QStringLiteral("인물메모")
                : name == QStringLiteral("메모2") ? QStringLiteral("기타메모")
                : p < int(captions.size())        ? captions.at(p)
                                                  : name);
    }
    return out;
}

QString cutLine(const CutValue &cut, bool sheet)
{
    // Field and lost text are filled in by one arg call, so a "%2" inside imported text is not
    // taken for a placeholder.
    return (sheet ? QStringLiteral("%1행").arg(cut.row) : QStringLiteral("%1번째 자료").arg(cut.row)) +
           QStringLiteral(" %1: %2").arg(cut.field, cut.lost);
}

QString cutListNote(const QList<CutValue> &cuts, bool sheet)
{
    if (cuts.isEmpty())
        return QString();
    // Gives the full number of cuts, although at most kCutsShown are listed; with two more than
    // that, the closing line says 2.
    QString note = QStringLiteral("\r\n필드 길이보다 긴 값 %1개는 길이에 맞게 잘랐습니다. 잘린 부분:").arg(cuts.size());
    for (int i = 0; i < std::min(int(cuts.size()), kCutsShown); ++i)
        note += QStringLiteral("\r\n") + cutLine(cuts.at(i), sheet);
    if (cuts.size() > kCutsShown)
        note += QStringLiteral("\r\n외 %1건").arg(cuts.size() - kCutsShown);
    return note;
}

QString cutListText(const QList<CutValue> &cuts, bool sheet)
{
    QString text;
    for (const CutValue &c : cuts)
        text += cutLine(c, sheet) + QStringLiteral("\r\n");
    return text;
}

MemberCodeCounter::MemberCodeCounter(db::Database &target, const QString &prefix, const QString &digitCount)
    : prefix_(prefix.trimmed()), digits_(digitCount)
{
    // The prefixed query takes the prefix three times, one for each placeholder, so the list must
    // change together with the SQL.
    const QVariant highest = prefix_.isEmpty()
                                 ? target.scalar(members::nextMemberCodeSql(false))
                                 : target.scalar(members::nextMemberCodeSql(true), {prefix_, prefix_, prefix_});
    // With no usable result number_ keeps its initial value.
    if (!highest.isNull() && !highest.toString().trimmed().isEmpty())
        number_ = highest.toDouble();
}

QString MemberCodeCounter::next()
{
    // Uses number_ before raising it, so it holds the number to give out next. The database is
    // read only in the constructor: one counter has to serve a whole run, as a second one started
    // before the new members are stored would repeat codes.
    const QString code = members::memberCodeOf(prefix_, number_, digits_);
    number_ += 1;
    return code;
}

} // namespace transfer
