/*
 * Prepares online address searches, reads their replies, and runs the batch that stores the zips
 * found in the member table. In the batch a member's company and home addresses are split into a
 * search text, SearchAddress fetches a reply, addressHits cuts it into hits, and agreeingHit
 * compares the area words of both addresses before a zip is written. The counters gather in
 * ZipFillOutcome and are copied into ZipFillProgress for the caller, whose answer can end the run.
 * The writes share one transaction, so a failure undoes them together.
 */
#include "addresses/zip_fill.h"

#include "common/address_text.h"
#include "common/busy_guard.h"
#include "common/online_service.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/vb.h"

namespace addresses {
namespace {

const QString kSource = QStringLiteral("frmChangeZip");

// Judges by form alone: at least two characters, no digit, and a last character of 시, 군 or 구. So
// "강남구" passes, while a lone "구" or "3구" does not.
bool isDistrictWord(const QString &w)
{
    if (w.size() < 2)
        return false;
    for (const QChar c : w)
        if (c.isDigit())
            return false;
    const QChar last = w.back();
    return last == u'시' || last == u'군' || last == u'구';
}

// The test runs one way: what the member's address names must be in the hit, but the hit may name
// more. "성남시" agrees with a hit in "성남시 분당구"; "성남시 수정구" does not, because 수정구 is missing there. A
// member address without a province is judged on its district words alone.
bool agrees(const AddressArea &member, const AddressArea &hit)
{
    // "광주시" reads as the metropolitan city, but the city of 경기 has the same name.
    if (!member.province.isEmpty() && member.province != hit.province
        && !(member.provinceWord.endsWith(u'시') && hit.districts.contains(member.provinceWord)))
        return false;
    for (const QString &d : member.districts)
        if (!hit.districts.contains(d))
            return false;
    return true;
}

// Groups thousands, so 12345 reads "12,345"; the result is text, which is why the summary passes
// strings to arg.
QString count(int n) { return vb::Format(n, QStringLiteral("#,##0")); }

QString summary(const ZipFillOutcome &o, bool countOnly)
{
    QStringList lines;
    // A stopped or broken-off run still gets the totals below; these lines go in front to say how
    // far it came.
    if (o.stopped)
        lines << QStringLiteral("작업을 멈추었습니다. 전체 %1명 중 %2명까지 했습니다.").arg(count(o.total), count(o.reached));
    if (o.serviceDown)
        lines << AddressSearchFailedText(o.searchFailure)
              << QStringLiteral("전체 %1명 중 %2명까지 했습니다.").arg(count(o.total), count(o.reached));
    lines << QStringLiteral("전체 자료 ") + count(o.total) + QStringLiteral("건중 우편번호가 없는 ") + count(o.filled)
                 + QStringLiteral("건을 변환 하였습니다.");
    if (countOnly)
        lines << QStringLiteral("갯수만 세었습니다(검색하지 않음): 회사 주소 %1건, 자택 주소 %2건")
                     .arg(count(o.filled), count(o.homeCount));
    else
        lines << QStringLiteral("검색했으나 주소와 맞는 우편번호가 없어 비워 둔 주소: ") + count(o.leftEmpty)
                     + QStringLiteral("건");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QList<AddressHit> addressHits(const QString &reply)
{
    QString text = reply;
    text.remove(QLatin1Char('\r'));
    QList<AddressHit> hits;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // value() gives an empty string for a field that is not there, so a line with fewer than
        // two tabs still makes a hit with empty parts.
        AddressHit h{TrimSpaces(f.value(0)), f.value(1), f.value(2)};
        if (!h.zip.isEmpty())
            hits << h;
    }
    return hits;
}

QString zipWindowSearchText(const QString &typed)
{
    QString text = TrimSpaces(typed);
    // Measured after trimming and before inner blanks are taken out, so " 길 " counts as one
    // character and gives no search.
    if (text.size() < 2)
        return QString();
    if (text.endsWith(u'길'))
        text = xTrim(text);
    return text;
}

QString hitListHeader(int hits)
{
    return QStringLiteral("우편번호      주    소       총") + QString::number(hits) + QStringLiteral("건 -선택하세요-");
}

QString hitListRow(const AddressHit &hit)
{
    // Trimming the joined parts drops the blank that would be left over when one of them is empty.
    return QLatin1Char(' ') + hit.zip + QLatin1Char(' ') + TrimSpaces(hit.part1 + QLatin1Char(' ') + hit.part2);
}

// Reads words from the left and stops at the first that is no district word, so road and building
// names further on are not taken for districts. "경기 성남시 분당구 판교로 1" gives the province 경기 and the
// districts 성남시 and 분당구; 판교로 ends the walk.
AddressArea addressArea(const QString &address)
{
    AddressArea a;
    const QStringList words = address.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype i = 0;
    if (!words.isEmpty()) {
        a.province = provinceShortName(words.first());
        if (!a.province.isEmpty()) {
            a.provinceWord = words.first();
            // The province word is consumed here, so it is not also collected as a district.
            i = 1;
        }
    }
    for (; i < words.size() && isDistrictWord(words.at(i)); ++i)
        a.districts << words.at(i);
    return a;
}

int agreeingHit(const QString &address, const QList<AddressHit> &hits)
{
    if (hits.isEmpty())
        return -1;
    const AddressArea member = addressArea(address);
    // With no area to compare, only a unanimous reply is accepted: three hits all with 06236 give
    // index 0, but one differing zip among them gives -1, since nothing tells which place is
    // meant.
    if (member.namesNone()) {
        for (const AddressHit &h : hits)
            if (h.zip != hits.first().zip)
                return -1;
        return 0;
    }
    for (int i = 0; i < hits.size(); ++i)
        if (agrees(member, addressArea(hits[i].part1 + QLatin1Char(' ') + hits[i].part2)))
            return i;
    return -1;
}

QString zipFillProgressText(const ZipFillProgress &p, bool countOnly)
{
    const QString where = QString::number(p.position + 1) + QLatin1Char('/') + QString::number(p.total);
    QString text = QStringLiteral("성공") + QString::number(p.filled) + QStringLiteral("  ");
    if (countOnly)
        text += (p.homeCount > 0 ? QString::number(p.homeCount) : QString()) + QStringLiteral("  ");
    return text + where;
}

ZipFillOutcome fillMissingZips(AppState &state, bool countOnly,
                               const std::function<bool(const ZipFillProgress &)> &progress)
{
    ZipFillOutcome out;
    // Tested before BusyGuard is made, so a refused call leaves the running task's flag untouched.
    if (state.gbBusy) {
        out.ok = true;   // nothing was tried, so nothing failed: `refused` says it did not start
        out.refused = true;
        out.message = QStringLiteral("다른 작업이 진행 중입니다. 끝난 뒤에 다시 해 주세요.");
        return out;
    }
    BusyGuard busy(state);
    try {
        // Thrown inside the try, so a closed member file is logged and reported through the same
        // catch as a failed write.
        if (!state.gdbMember || !state.gdbMember->isOpen())
            throw AppError(AppError::DatabaseError, QStringLiteral("회원 데이타 파일이 열려 있지 않습니다."), kSource);
        db::Database &m = *state.gdbMember;
        using namespace data::member;
        const db::TableDef def = m.tableDef(data::kMemberTable);
        // Column names are taken from the table definition by position and quoted, since they go
        // into the SQL text and cannot be bound as values.
        auto name = [&](int position) { return db::quoteId(def.field(position).name); };
        const db::Recordset rows = m.query(
            QStringLiteral("select codeman, %1, %2, %3, %4, %5, %6 from [회원명부] where %1 <> '' or %4 <> ''")
                .arg(name(CompanyAddress1), name(CompanyAddress2), name(CompanyZip), name(HomeAddress1),
                     name(HomeAddress2), name(HomeZip)));
        out.total = rows.recordCount();
        if (out.total == 0) {
            out.ok = true;
            return out;
        }
        const QString update[2] = {
            QStringLiteral("update [회원명부] set %1 = ? where codeman = ?").arg(name(CompanyZip)),
            QStringLiteral("update [회원명부] set %1 = ? where codeman = ?").arg(name(HomeZip)),
        };

        db::Transaction t(m);
        ZipFillProgress p;
        p.total = out.total;
        bool going = true;
        for (int row = 0; row < out.total && going; ++row) {
            const QVariantList &r = rows.row(row);
            p.position = row;
            out.reached = row + 1;
            for (int g = 0; g < 2 && going; ++g) {
                p.group = g == 0 ? CompanyAddress1 : HomeAddress1;
                // The offset 3 * g moves from the company columns to the home columns: for g = 1
                // the address lines are r[4] and r[5] and the zip is r[6].
                p.split = splitRoadAddress(r[1 + 3 * g].toString(), r[2 + 3 * g].toString(), SplitVariant::Batch);
                p.worked = !p.split.skipped && TrimSpaces(r[3 + 3 * g].toString()).isEmpty();
                const QString search = TrimSpaces(p.split.search);
                // A group with no zip but no usable search text is passed over without raising any
                // counter, leftEmpty included.
                if (p.worked && !search.isEmpty()) {
                    if (countOnly) {
                        ++(g == 0 ? out.filled : out.homeCount);
                    } else {
                        const AddressSearchResult found = SearchAddress(state, search);
                        if (!found.answered) {
                            // Each further search would wait out its time-out as well.
                            out.serviceDown = true;
                            out.searchFailure = found.failure;
                            going = false;
                            // Leaves before the progress call, so the caller is not told of this
                            // group; going = false then ends the member loop too, and the commit
                            // below still keeps the earlier zips.
                            break;
                        }
                        const QList<AddressHit> hits = addressHits(found.reply);
                        const int pick = agreeingHit(p.split.joined, hits);
                        if (pick < 0) {
                            ++out.leftEmpty;
                        } else {
                            m.execute(update[g], {hits[pick].zip, r[0]});
                            ++out.filled;
                        }
                    }
                }
                p.filled = out.filled;
                p.homeCount = out.homeCount;
                // Called for groups that needed no work as well, so a long stretch of filled
                // members can still be stopped. Without a callback the run goes to its end.
                if (progress && !progress(p)) {
                    out.stopped = true;
                    going = false;
                }
            }
        }
        // Reached after a stop or a silent service too, which is how the zips found so far are
        // kept.
        t.commit();
        out.ok = true;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("psModu2"), e);
        // A fresh outcome drops the counts gathered so far, because the zips they stand for were
        // not committed; only the total still holds.
        ZipFillOutcome failed;
        failed.ok = false;
        failed.total = out.total;
        failed.message = QStringLiteral("우편번호를 저장하지 못했습니다. 아무것도 바뀌지 않았습니다.\n") + e.description;
        return failed;
    }
    out.message = summary(out, countOnly);
    return out;
}

} // namespace addresses
