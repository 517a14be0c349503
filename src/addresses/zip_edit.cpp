/*
 * Does the editor's work on addr that needs no window: the box rules, the list model, saving and
 * deleting a row, the searches and the reading of the online reply. Rows are known by their rowid,
 * so the model holds only keys and fetches a row's text when a view asks for it. zipFieldSearch
 * returns keys in the same order as loadAll, ready for setKeys. Saving and deleting change the
 * table but not the model; the caller follows them with refreshRow, appendKey or removeListRow.
 */
#include "addresses/zip_edit.h"

#include "addresses/area_code_rules.h"
#include "addresses/zip_file.h"
#include "common/address_text.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/like_pattern.h"

#include <QRegularExpression>
#include <QSet>

namespace addresses {

namespace {

const QStringList &fieldNames()
{
    static const QStringList names{QStringLiteral("zipcode"), QStringLiteral("Address"), QStringLiteral("ddd"),
                                   QStringLiteral("Addressorgorg")};
    return names;
}

QString selectFields() { return QStringLiteral("select zipcode, Address, ddd, Addressorgorg from [addr] "); }
// Zip order; rows of one zip code in the order they were added, as the index keeps them.
const QString kZipOrder = QStringLiteral(" order by zipcode, rowid");

// A field name goes into the SQL text and cannot be bound as a value, so a position outside the
// four columns throws instead of reaching the statement.
QString fieldAt(int field)
{
    if (field < 0 || field >= kZipBoxes)
        throw AppError(AppError::InvalidArgument, QStringLiteral("우편번호 파일에 없는 항목입니다."));
    return fieldNames().at(field);
}

// An empty box goes into the table as the empty text, never as Null.
QVariant boxValue(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// Takes the four fields in table order; a Null or absent field becomes an empty box.
ZipPick pickOf(const QVariantList &row, const QString &listText)
{
    ZipPick p;
    for (int i = 0; i < kZipBoxes; ++i)
        p.boxes[size_t(i)] = row.value(i).toString();
    p.listText = listText;
    return p;
}

} // namespace

QString zipBoxCaption(int box)
{
    static const QStringList captions{QStringLiteral("우 편 번 호"), QStringLiteral("주      소"),
                                      QStringLiteral("D D D 번호"), QStringLiteral("주 소 줄임")};
    return captions.value(box);
}

int zipBoxLimit(int box)
{
    static const int limits[kZipBoxes] = {8, 101, 5, 100};
    return box >= 0 && box < kZipBoxes ? limits[box] : 0;
}

// Reaching the limit already counts: box 0 has limit 8, so the 7 bytes of "123-456" pass and an
// eighth is too long. An unknown box has limit 0 and is reported for every text.
bool zipBoxTooLong(int box, const QString &text) { return LenH(text) >= zipBoxLimit(box); }

bool zipNeedsHyphen(const QString &text)
{
    const QString t = TrimSpaces(text);
    return LenH(t) == 3 && !t.contains(QLatin1Char('-'));
}

QString zipOnLeave(const QString &text)
{
    // Typing 12345 under the hyphen rule gives "123-45", which becomes "12345" here. The anchors
    // leave a six-digit "123-456" as it is, and text that does not match comes back untrimmed.
    static const QRegularExpression fiveDigits(QStringLiteral("^(\\d{3})-(\\d{2})$"));
    const QRegularExpressionMatch m = fiveDigits.match(TrimSpaces(text));
    return m.hasMatch() ? m.captured(1) + m.captured(2) : text;
}

// The ddd (field 2) stands before the Address (field 1). The empty record of a row gone from the
// table gives just the two blanks.
QString zipRowText(const QVariantList &row)
{
    return TrimSpaces(row.value(0).toString()) + QLatin1Char(' ') + TrimSpaces(row.value(2).toString()) +
           QLatin1Char(' ') + TrimSpaces(row.value(1).toString());
}

// --- the list ---

ZipList::ZipList(std::shared_ptr<db::Database> zip, QObject *parent) : QAbstractListModel(parent), zip_(std::move(zip))
{
}

void ZipList::loadAll()
{
    setKeys(zip_->loadKeys(QStringLiteral("select rowid from [addr]") + kZipOrder));
}

// The reset makes views drop their selection and current row, so a caller that needs them must set
// them again. The cached texts go too, and each row is read afresh.
void ZipList::setKeys(std::vector<qint64> keys)
{
    beginResetModel();
    keys_ = std::move(keys);
    texts_.clear();
    endResetModel();
}

int ZipList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(keys_.size()); }

QVariant ZipList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(keys_.size()))
        return {};
    const qint64 k = keys_[size_t(index.row())];
    // The cache is keyed by rowid, not by list row, so the texts stay right when a removal shifts
    // the rows below it.
    auto it = texts_.constFind(k);
    if (it == texts_.constEnd())
        it = texts_.insert(k, zipRowText(record(index.row())));
    return *it;
}

// key checks its range, so a row outside the list throws std::out_of_range before a query is run.
QVariantList ZipList::record(int row) const
{
    const db::Recordset r = zip_->query(selectFields() + QStringLiteral("where rowid = ?"), {key(row)});
    return r.recordCount() > 0 ? r.row(0) : QVariantList();
}

void ZipList::refreshRow(int row)
{
    // The old text must go before the signal, or the view would be given it again from the cache.
    texts_.remove(key(row));
    emit dataChanged(index(row), index(row));
}

void ZipList::refreshAll()
{
    texts_.clear();
    // An empty list has no first and last index to report.
    if (!keys_.empty())
        emit dataChanged(index(0), index(int(keys_.size()) - 1));
}

// The key goes to the end whatever its zip code; zip order returns with the next loadAll.
void ZipList::appendKey(qint64 key)
{
    const int row = int(keys_.size());
    beginInsertRows(QModelIndex(), row, row);
    keys_.push_back(key);
    endInsertRows();
}

void ZipList::removeListRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // The text is dropped first, while keys_ still holds the rowid at this row. The row must be a
    // valid one; it is not checked here.
    texts_.remove(keys_[size_t(row)]);
    keys_.erase(keys_.begin() + row);
    endRemoveRows();
}

// --- save and delete ---

ZipSaveOutcome saveZipRow(db::Database &zip, const ZipBoxes &boxes, std::optional<qint64> shown)
{
    ZipSaveOutcome out;
    // The sizes come from the open file's own definition, not from zipBoxLimit; a size of 0 means
    // no check. Boxes and fields are matched by position.
    const db::TableDef def = zip.tableDef(kAddrTable);
    for (int i = 0; i < kZipBoxes; ++i) {
        const int size = def.field(i).size;
        if (size > 0 && LenH(boxes[size_t(i)]) > size)
            out.messages << QStringLiteral("데이타 길이를 초과하여 입력한 것이 \r\n있어서 저장이 안됩니다");
    }
    if (!out.messages.isEmpty()) {
        out.kind = ZipSaveOutcome::Kind::TooLong;
        return out;
    }
    QVariantList values;
    for (const QString &b : boxes)
        values << boxValue(b);
    if (!shown) {
        // Only a new row is tested; an update may give a row the zip code of another. The
        // comparison is exact, so "123456" and "123-456" count as different codes.
        if (zip.scalar(QStringLiteral("select 1 from [addr] where zipcode = ? collate binary"), {boxes[0]}).isValid()) {
            out.kind = ZipSaveOutcome::Kind::Duplicate;
            out.messages << QStringLiteral("이미 입력된 ") + xTrim(zipBoxCaption(0)) + QStringLiteral("입니다.");
            return out;
        }
        zip.insertRow(kAddrTable, values);
        // To be read right after the insert, before another insert on this connection replaces it.
        out.key = zip.lastInsertId();
        return out;
    }
    // The rowid comes after the four fields, matching the last placeholder of the update.
    values << *shown;
    if (zip.execute(QStringLiteral("update [addr] set zipcode = ?, Address = ?, ddd = ?, Addressorgorg = ? "
                                   "where rowid = ?"),
                    values) == 0)
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("저장하려는 우편번호 자료가 파일에 없습니다."));
    out.key = *shown;
    return out;
}

// A row that is already gone is not an error, unlike in saveZipRow's update.
void deleteZipRow(db::Database &zip, qint64 key)
{
    zip.execute(QStringLiteral("delete from [addr] where rowid = ?"), {key});
}

// --- field search ---

FindMode findModeOf(const QString &gsFindMode)
{
    if (gsFindMode == QLatin1String(" not "))
        return FindMode::NotContains;
    if (gsFindMode == QLatin1String("Same"))
        return FindMode::Same;
    if (gsFindMode == QLatin1String("Position"))
        return FindMode::Position;
    return FindMode::Contains;
}

std::vector<qint64> zipFieldSearch(db::Database &zip, int field, const QString &word, FindMode mode)
{
    // NotContains searches with the same pattern as Contains and has the condition negated by the
    // last argument.
    const db::LikeMatch match = mode == FindMode::Same       ? db::LikeMatch::Whole
                                : mode == FindMode::Position ? db::LikeMatch::EndsWith
                                                             : db::LikeMatch::Contains;
    const db::LikeCondition c = db::likeCondition(fieldAt(field), word, match, mode == FindMode::NotContains);
    return zip.loadKeys(QStringLiteral("select rowid from [addr] where ") + c.sql + kZipOrder, {c.value});
}

int zipNextEndingWith(db::Database &zip, const std::vector<qint64> &keys, int from, int field, const QString &word)
{
    const std::vector<qint64> hits = zipFieldSearch(zip, field, word, FindMode::Position);
    const QSet<qint64> ending(hits.begin(), hits.end());
    const int n = int(keys.size());
    for (int step = 1; step <= n; ++step) {
        // With n = 5 and from = 3 the rows tried are 4, 0, 1, 2, 3, so the starting row comes last
        // and is found again when it is the only match. From -1 the search starts at row 0. An
        // empty list never enters the loop, so there is no division by zero.
        const int row = ((from < 0 ? -1 : from) + step) % n;
        if (ending.contains(keys[size_t(row)]))
            return row;
    }
    return -1;
}

// --- the address search ---

bool zipSearchableOnline(const QString &box1) { return TrimSpaces(box1).size() >= 2; }

bool zipSearchableInAddr(const QString &box1)
{
    // "강남구 역삼동" has one blank and is sought in addr; "서울 강남구 역삼동" has two and is not.
    return zipSearchableOnline(box1) && TrimSpaces(box1).count(QLatin1Char(' ')) < 2;
}

QList<ZipPick> zipAddrSearch(db::Database &zip, const QString &text)
{
    const db::LikeCondition c = db::likeCondition(QStringLiteral("Address"), text, db::LikeMatch::Contains);
    QList<ZipPick> out;
    zip.forEach(selectFields() + QStringLiteral("where ") + c.sql + kZipOrder, {c.value}, [&](const QVariantList &row) {
        // The line shows the zip code and the shortened address, while the boxes take all four
        // fields.
        out << pickOf(row, QLatin1Char(' ') + row.value(0).toString() + QLatin1Char(' ') + row.value(3).toString());
        return true;
    });
    return out;
}

QString zipAreaOfHit(const QString &firstPart)
{
    // A building number ("152", "12-3"), a lot number ("737-3", "산 12"), or the "지하" before a building number.
    static const QRegularExpression number(QStringLiteral("^(산|지하)?\\d+(-\\d+)?$"));
    // Number words are taken off the end one after another. "역삼동 산 12-3" loses "12-3" and then the
    // "산" left before it, while "산12" goes as one word. A road name such as "4길" stays, because
    // the pattern must match the whole word.
    QStringList words = TrimSpaces(gfJusoConv2(TrimSpaces(firstPart))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!words.isEmpty() && number.match(words.last()).hasMatch()) {
        words.removeLast();
        if (!words.isEmpty() && (words.last() == QStringLiteral("산") || words.last() == QStringLiteral("지하")))
            words.removeLast();
    }
    return words.join(QLatin1Char(' '));
}

QList<ZipPick> zipOnlinePicks(const QString &reply)
{
    QList<ZipPick> out;
    for (QString line : reply.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line with fewer than three parts is accepted, since value gives an empty text for a
        // missing one.
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString zipCode = TrimSpaces(f.value(0));
        if (zipCode.isEmpty())
            continue;
        const QString area = zipAreaOfHit(f.value(1));
        ZipPick p;
        // An area of "서울 강남구 테헤란로" gives "강남구 테헤란로" for the last box: section drops the first
        // word.
        p.boxes = {zipCode, area, areaCodeFor(area), area.section(QLatin1Char(' '), 1)};
        // The line keeps the full parts with their numbers, so hits that fill the boxes alike can
        // still be told apart in the list.
        p.listText = QLatin1Char(' ') + zipCode + QLatin1Char(' ') + TrimSpaces(f.value(1) + QLatin1Char(' ') + f.value(2));
        out << p;
    }
    return out;
}

} // namespace addresses
