/*
 * Keeps the sender rows in memory beside the file and tracks which one is current. Storing and
 * removing change the database first and then read the whole list again. read puts pos_ back to 0,
 * so whoever needs another place sets it afterwards. Stepping moves pos_ alone, and the place
 * reaches the file in close.
 */
#include "print/sender_list.h"

#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/vb.h"
#include "print/sender_file_schema.h"

#include <algorithm>
#include <cmath>

namespace print {

namespace {

// The row id comes first, which is why read takes line i from column i + 1. It also settles the
// order of senders with the same first line.
const QString kSelect = QStringLiteral("select rowid, * from [Send] order by send0, rowid");

QVariantList valuesOf(const SenderBoxes &boxes)
{
    QVariantList values;
    // A box that was never set is a null string and is handed on as empty text.
    for (const QString &b : boxes)
        values << (b.isNull() ? QStringLiteral("") : b);
    return values;
}

void writePosition(db::Database &file, int position)
{
    // Clearing the table first keeps it at one row, the one open reads back. Callers hold a
    // transaction, so a failed insert does not lose the old position.
    file.execute(QStringLiteral("delete * from [Pos]"));
    file.execute(QStringLiteral("insert into [Pos] (Pos) values (?)"), {QString::number(position)});
}

} // namespace

SenderBoxes emptySender()
{
    SenderBoxes b;
    for (int i = 7; i < int(b.size()); ++i)
        b[i] = QStringLiteral("10");
    for (int i = 0; i < 7; ++i)
        b[i] = QStringLiteral("");
    return b;
}

SenderList SenderList::open(const QString &programFolder, const SenderBoxes &boxes, const QString &source)
{
    SenderList list(db::Database::open(ensureSenderFile(programFolder)));
    list.read();
    if (list.rows_.empty()) {
        {
            db::Transaction t(*list.db_);
            writePosition(*list.db_, 0);
            list.db_->insertRow(kSenderTable, valuesOf(boxes));
            t.commit();
        }
        list.read();
    }
    const QVariant saved = list.db_->scalar(QStringLiteral("select Pos from [Pos]"));
    if (!saved.isNull()) {
        // The range is tested while the number is still a double, so a huge saved value never
        // reaches the cast to int. A saved "1.8" becomes place 2.
        const double place = std::nearbyint(vb::Val(saved.toString()));
        if (place >= 0 && place < list.count()) {
            list.pos_ = int(place);
        } else {
            LogError(source, QStringLiteral("SendData"),
                     AppError(AppError::NoCurrentRecord,
                              QStringLiteral("저장된 보내는 사람 위치가 목록에 없습니다: ") + saved.toString(), source));
        }
    }
    return list;
}

void SenderList::read()
{
    rows_.clear();
    db::Recordset rs = db_->query(kSelect);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        SenderBoxes b;
        for (int i = 0; i < int(b.size()); ++i)
            b[i] = rs.text(i + 1);
        rows_.emplace_back(rs.value(0).toLongLong(), b);
    }
    pos_ = 0;
}

void SenderList::moveToKey(qint64 key)
{
    for (int i = 0; i < count(); ++i)
        if (rows_[i].first == key)
            pos_ = i;
}

void SenderList::moveNext() { pos_ = std::min(pos_ + 1, count() - 1); }

void SenderList::movePrevious() { pos_ = std::max(pos_ - 1, 0); }

bool SenderList::setPosition(int position)
{
    if (position < 0 || position >= count())
        return false;
    pos_ = position;
    return true;
}

void SenderList::store(const SenderBoxes &boxes)
{
    const qint64 key = db_->insertRow(kSenderTable, valuesOf(boxes));
    // A key of 0 from insertRow means the id is asked from the database instead. It must be known
    // before the list is read again, because the new sender's sorted place is found by it.
    const qint64 added = key ? key : db_->lastInsertId();
    read();
    moveToKey(added);
}

QString SenderList::remove()
{
    if (count() <= 1)
        return kLastSenderMessage;
    const int place = pos_;
    db_->execute(QStringLiteral("delete from [Send] where rowid = ?"), {currentKey()});
    read();
    // The following sender slides into the freed place. Removing the last of five, place 4, leaves
    // four rows and makes place 3 current.
    pos_ = std::min(place, count() - 1);
    return {};
}

void SenderList::close(const SenderBoxes &boxes, bool showsCurrent)
{
    db::Transaction t(*db_);
    writePosition(*db_, pos_);
    const bool edited = showsCurrent && boxes != current();
    if (edited) {
        QStringList sets;
        for (int i = 0; i < int(boxes.size()); ++i)
            sets << QStringLiteral("send%1 = ?").arg(i);
        // The values must follow the order of the placeholders: fourteen boxes, then the row key
        // for the where clause.
        QVariantList values = valuesOf(boxes);
        values << currentKey();
        db_->execute(QStringLiteral("update [Send] set %1 where rowid = ?").arg(sets.join(QStringLiteral(", "))),
                     values);
    }
    t.commit();
    // Changed only after the commit, so a failed write leaves the row in memory as it was read.
    if (edited)
        rows_[pos_].second = boxes;
}

} // namespace print
