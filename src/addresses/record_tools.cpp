/*
 * Batch changes to the listed members, each built the same way: an empty list ends at once, a
 * missing condition is refused before anything is opened, and the rest runs as a lambda inside
 * runMemberBatch. The lambda reads the members through listedRows or updates them directly, then
 * leaves its counts and message in the outcome. Address filling also reads the zip-code file, but
 * writes only to the member file.
 */
#include "addresses/record_tools.h"

#include "addresses/zip_file.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

#include <QRegularExpression>

namespace addresses {
namespace {

BatchOutcome refusal(const QString &message)
{
    BatchOutcome out;
    out.ok = true;   // nothing was tried, so nothing failed: `refused` says it did not start
    out.refused = true;
    out.message = message;
    return out;
}

} // namespace

// "123456" and "123-456" both give "123-456", and " 12345 " gives "12345". "1234-56" fits neither
// pattern and gives "", which the caller takes as no match without querying.
QString zipAddrKey(const QString &memberZip)
{
    static const QRegularExpression six(QStringLiteral("^([0-9]{3})-?([0-9]{3})$"));
    static const QRegularExpression five(QStringLiteral("^[0-9]{5}$"));
    const QString zip = TrimSpaces(memberZip);
    if (const QRegularExpressionMatch m = six.match(zip); m.hasMatch())
        return m.captured(1) + QLatin1Char('-') + m.captured(2);
    return five.match(zip).hasMatch() ? zip : QString();
}

BatchOutcome mnuNewJuso(AppState &state, const QList<qint64> &listKeys)
{
    if (listKeys.isEmpty())
        return nothingToDo();
    // These checks stand before runMemberBatch, so a refusal raises no busy state, opens no
    // transaction and logs nothing.
    if (!state.gdbZip || !state.gdbZip->isOpen())
        return refusal(QStringLiteral("우편번호 파일이 열려 있지 않습니다."));
    db::Database &zip = *state.gdbZip;
    if (addrIsEmpty(zip))
        return refusal(QStringLiteral("우편번호 파일에 주소 자료가 없습니다. [우편번호 검색/수정]에서 주소를 추가해 주세요."));
    return runMemberBatch(
        state, QStringLiteral("mnuNewJuso_Click"), QStringLiteral("주소를 채우지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, BatchOutcome &out) {
            using namespace data::member;
            QStringList names;
            // The order of this list fixes the indexes used below: row[0] is codeman, row[1] and
            // row[2] the company address and zip, row[3] and row[4] the home address and zip. In
            // names, which has no codeman, the two addresses are 0 and 2.
            const db::Recordset rows = listedRows(m, {CompanyAddress1, CompanyZip, HomeAddress1, HomeZip}, listKeys, &names);
            const QString update = QStringLiteral("update [회원명부] set %1 = ?, %2 = ? where codeman = ?")
                                       .arg(names[0], names[2]);
            int filled = 0;
            for (const QVariantList &row : rows.rows()) {
                // Both lines start with their present values, because the update writes both: a
                // group that is not filled gets its own value back.
                QVariant lines[2] = {row[1], row[3]};
                bool change = false;
                // Group g has its address at 2g + 1 and its zip at 2g + 2, so g = 1 reads row[3]
                // and row[4].
                for (int g = 0; g < 2; ++g) {
                    const QString zipText = row[2 * g + 2].toString();
                    // A group that already has an address, or has no zip code to search by, is
                    // passed over without being counted as left.
                    if (!row[2 * g + 1].toString().isEmpty() || TrimSpaces(zipText).isEmpty())
                        continue;
                    const QString k = zipAddrKey(zipText);
                    const QList<QVariantList> hits = k.isEmpty() ? QList<QVariantList>() : zipAddrRows(zip, k);
                    const QString address = hits.isEmpty() ? QString() : TrimSpaces(hits.first().value(1).toString());
                    // Three cases meet here: a zip code of the wrong form, one without an addr
                    // row, and one whose first row has a blank address. Each adds one to left.
                    if (address.isEmpty()) {
                        ++out.left;
                        continue;
                    }
                    lines[g] = address;
                    change = true;
                    // This counts groups while changed counts members: a member with both
                    // addresses filled adds 2 here and 1 there. The message reports the groups.
                    ++filled;
                }
                if (!change)
                    continue;
                m.execute(update, {lines[0], lines[1], row[0]});
                ++out.changed;
            }
            out.message = QStringLiteral("주소 %1건을 우편번호로 채웠습니다.\n우편번호 파일에 없는 우편번호: %2건")
                              .arg(filled)
                              .arg(out.left);
        });
}

BatchOutcome mnuSpace(AppState &state, const QList<qint64> &listKeys)
{
    if (listKeys.isEmpty())
        return nothingToDo();
    return runMemberBatch(
        state, QStringLiteral("mnuSpace_Click"), QStringLiteral("스페이스를 지우지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, BatchOutcome &out) {
            // Fields are taken by position in the table definition, so moving a field across place
            // 20 changes what gets trimmed.
            constexpr int kTrimmed = 20;
            QList<int> positions;
            for (int p = 0; p < kTrimmed; ++p)
                positions << p;
            QStringList names;
            const db::Recordset rows = listedRows(m, positions, listKeys, &names);
            // The join puts " = ?, " between the names and the template adds the last " = ?":
            // names a and b give "set a = ?, b = ? where codeman = ?".
            const QString update = QStringLiteral("update [회원명부] set %1 = ? where codeman = ?")
                                       .arg(names.join(QStringLiteral(" = ?, ")));
            for (const QVariantList &row : rows.rows()) {
                // Dropping codeman leaves the values in the order of names, as the placeholders
                // expect.
                QVariantList values = row.mid(1);
                bool change = false;
                for (QVariant &v : values) {
                    // Only text is trimmed. Null and values of other types are written back as
                    // they were read, so no number turns into a string.
                    if (v.isNull() || v.typeId() != QMetaType::QString)
                        continue;
                    const QString trimmed = TrimSpaces(v.toString());
                    if (trimmed != v.toString()) {
                        v = trimmed;
                        change = true;
                    }
                }
                if (!change)
                    continue;
                // The key goes in last, to match the placeholder of the where clause.
                values << row[0];
                m.execute(update, values);
                ++out.changed;
            }
            out.message = QStringLiteral("좌우 스페이스를 지운 회원: %1명").arg(out.changed);
        });
}

// The flag is kept as the text "1" or "0" in 입력일시, and whatever else the field held is
// overwritten. An empty list is answered before the entering check, so it gives no refusal.
BatchOutcome setPrintFlag(AppState &state, const QList<qint64> &listKeys, bool excluded, bool entering)
{
    if (listKeys.isEmpty())
        return nothingToDo();
    if (entering)
        return refusal(QStringLiteral("현재 입력작업 중입니다. <취소> 후 작업해 주세요"));
    const QString flag = excluded ? QStringLiteral("1") : QStringLiteral("0");
    return runMemberBatch(
        state, excluded ? QStringLiteral("mnuAllCheck_Click") : QStringLiteral("mnuReturn_Click"),
        QStringLiteral("인쇄 여부를 바꾸지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, BatchOutcome &out) {
            // The last condition skips members that already hold the flag, so the count covers
            // real changes only. ifnull is needed because Null <> '0' is not true in SQL: without
            // it, members with Null would never be updated. The flag is bound twice, once to set
            // and once to compare.
            out.changed = m.execute(QStringLiteral("update [회원명부] set 입력일시 = ? where codeman in "
                                                   "(select value from json_each(?)) and ifnull(입력일시, '') <> ?"),
                                    {flag, keysJson(listKeys), flag});
            out.message = (excluded ? QStringLiteral("인쇄하지 않음으로 바꾼 회원: %1명")
                                    : QStringLiteral("인쇄함으로 바꾼 회원: %1명"))
                              .arg(out.changed);
        });
}

} // namespace addresses
