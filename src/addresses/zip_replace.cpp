/*
 * Replaces the zip code or area code in many rows of the addr table, in two stages. planZipReplace
 * changes nothing and answers with a refusal, a question holding the row count, or a notice that
 * there is nothing to do; applyZipReplace does the writing. Both go through refusal and
 * zipReplaceTargets, so the number asked about and the rows written follow the same rules. The
 * last chosen field is kept in an option file between uses.
 */
#include "addresses/zip_replace.h"

#include "addresses/zip_file.h"
#include "common/byte_text.h"
#include "platform/db/database.h"
#include "platform/option_file.h"

#include <QSet>

namespace addresses {

namespace {

// Why the request is not carried out; empty when it may be.
QString refusal(db::Database &zip, const ZipReplaceRequest &r)
{
    // Every row would get the same zip code: never what is meant, and not undone.
    if (r.allRows && !r.matchWord && r.item == ZipReplaceItem::ZipCode)
        return QStringLiteral("전체데이타의 우편번호를 모두 같은 번호로 바꿀 수는 없습니다.\r\n"
                              "변경할 단어를 적어 주세요.");
    // The editor refuses such a value in one row; the same holds for many.
    const int size = zip.tableDef(kAddrTable).field(int(r.item)).size;
    // The item's enum number serves as the field position in addr, so the enumerators must follow
    // that table's field order. A size of 0 sets no limit.
    if (size > 0 && LenH(r.newWord) > size)
        return QStringLiteral("데이타 길이를 초과하여 입력한 것이 \r\n있어서 저장이 안됩니다");
    return {};
}

OptionFile zipFindFile(const QString &programFolder)
{
    return OptionFile::open(OptionFile::optionPath(programFolder, kZipFindFile), {OptionValue::line("0")});
}

} // namespace

QString zipChangeQuestion(const QString &item, int n)
{
    // arg applies to the literal only, so a percent sign in item is left alone.
    return item + QStringLiteral(": 바뀔 자료 %1건\r\n정말로 변경하시겠습니까?").arg(n);
}

QString itemCaption(ZipReplaceItem item)
{
    return item == ZipReplaceItem::Ddd ? QStringLiteral("DDD") : QStringLiteral("우편번호");
}

QString itemField(ZipReplaceItem item)
{
    return item == ZipReplaceItem::Ddd ? QStringLiteral("ddd") : QStringLiteral("zipcode");
}

ZipReplaceItem loadZipFindItem(const QString &programFolder)
{
    // Only 2 means the area code; any other number falls back to the zip code. saveZipFindItem
    // writes the matching "2" or "0".
    return zipFindFile(programFolder).intAt(0, 0) == 2 ? ZipReplaceItem::Ddd : ZipReplaceItem::ZipCode;
}

void saveZipFindItem(const QString &programFolder, ZipReplaceItem item)
{
    OptionFile f(OptionFile::optionPath(programFolder, kZipFindFile), {OptionValue::line("0")});
    f.setLine(0, item == ZipReplaceItem::Ddd ? QStringLiteral("2") : QStringLiteral("0"));
    f.save();
}

// Collects the rowids whose value would really change, so rows already holding the new word are
// neither counted nor written. The ids are gathered before any update starts, and a rowid listed
// twice in the selection appears once.
QList<qint64> zipReplaceTargets(db::Database &zip, const ZipReplaceRequest &r)
{
    const QSet<qint64> chosen(r.selected.begin(), r.selected.end());
    QList<qint64> out;
    // Nothing selected means nothing to change, and the table need not be read.
    if (!r.allRows && chosen.isEmpty())
        return out;
    zip.forEach(QStringLiteral("select rowid, %1 from %2").arg(db::quoteId(itemField(r.item)), db::quoteId(kAddrTable)),
                {}, [&](const QVariantList &row) {
                    const qint64 id = row.at(0).toLongLong();
                    if (!r.allRows && !chosen.contains(id))
                        return true;
                    const QVariant &v = row.at(1);
                    const QString text = v.toString();
                    bool take;
                    // Compares the whole value with case respected, not a part of it; when the old
                    // and new words are equal no row is taken.
                    if (r.matchWord)
                        take = !v.isNull() && text == r.oldWord && text != r.newWord;
                    else
                        take = (r.allRows || !v.isNull()) && (v.isNull() || text != r.newWord);
                    if (take)
                        out << id;
                    return true;
                });
    return out;
}

QString zipReplaceMessage(const ZipReplaceRequest &r, int n)
{
    const QString head = itemCaption(r.item) + QStringLiteral("의 ") + QString::number(n) + QStringLiteral("개 데이타를 ");
    const QString tail = QStringLiteral("\r\n'") + r.newWord + QStringLiteral("'로 변경하였습니다");
    return r.matchWord ? head + u'\'' + r.oldWord + QStringLiteral("'에서") + tail : head + tail;
}

ZipReplacePlan planZipReplace(db::Database &zip, const ZipReplaceRequest &r)
{
    ZipReplacePlan plan;
    if (const QString why = refusal(zip, r); !why.isEmpty())
        return {ZipReplacePlan::Kind::Refused, 0, why};
    plan.toChange = int(zipReplaceTargets(zip, r).size());
    if (plan.toChange > 0) {
        plan.kind = ZipReplacePlan::Kind::Ask;
        plan.text = zipChangeQuestion(itemCaption(r.item), plan.toChange);
        return plan;
    }
    // With no targets, a word replacement over all rows has two possible causes: no row holds the
    // old word, or both words are the same. The count tells them apart: "02" to "02" with such
    // rows present is Nothing, without them NotFound. Other requests skip the query and are
    // Nothing.
    const bool found = !(r.allRows && r.matchWord) ||
                       zip.scalar(QStringLiteral("select count(*) from %1 where %2 = ? collate binary")
                                      .arg(db::quoteId(kAddrTable), db::quoteId(itemField(r.item))),
                                  {r.oldWord})
                               .toLongLong() > 0;
    plan.kind = found ? ZipReplacePlan::Kind::Nothing : ZipReplacePlan::Kind::NotFound;
    plan.text = found ? zipReplaceMessage(r, 0) : QStringLiteral("해당되는 단어를 찾을 수 없습니다!!!");
    return plan;
}

ZipReplaceResult applyZipReplace(db::Database &zip, const ZipReplaceRequest &r)
{
    // Checked again here, so the limits hold even when no plan was made first.
    if (const QString why = refusal(zip, r); !why.isEmpty())
        return {0, why};
    ZipReplaceResult result;
    db::Transaction t(zip);
    const QString update = QStringLiteral("update %1 set %2 = ? where rowid = ? collate binary")
                               .arg(db::quoteId(kAddrTable), db::quoteId(itemField(r.item)));
    // An empty new word is stored as the empty text, not Null.
    const QString value = r.newWord.isNull() ? QStringLiteral("") : r.newWord;
    // The targets are worked out anew inside the transaction, so the final count can differ from
    // the one in the question if the table changed in between. The message reports the rows the
    // updates changed.
    for (const qint64 id : zipReplaceTargets(zip, r))
        result.changed += zip.execute(update, {value, id});
    t.commit();
    result.message = zipReplaceMessage(r, result.changed);
    return result;
}

} // namespace addresses
