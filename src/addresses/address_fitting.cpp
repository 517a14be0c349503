#include "addresses/address_fitting.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

namespace addresses {
namespace {

constexpr int kWordSlots = 15;

// Words taken from `from` on while the words so far, joined by single blanks, stay within `limit` bytes.
QStringList take(const QStringList &words, int &from, int limit)
{
    // A word that alone exceeds the limit ends the loop at once and leaves `from` on it, so the
    // next call tries the same word. With a limit of 40, words of 10 bytes stop at three: 32 bytes
    // with their blanks, 43 with a fourth.
    QStringList taken;
    while (from < words.size()) {
        if (LenH((taken + QStringList{words[from]}).join(QLatin1Char(' '))) > limit)
            break;
        taken << words[from++];
    }
    return taken;
}

QString withBlanks(const QStringList &words)
{
    QString s;
    for (const QString &w : words)
        s += w + QLatin1Char(' ');
    return s;
}

} // namespace

FittedLines fitAddressLines(const QString &line1, const QString &line2)
{
    FittedLines f;
    const QString joined = TrimSpaces(line1 + QLatin1Char(' ') + line2);
    if (LenH(joined) <= kLine1Bytes)
        return f;
    QStringList words;
    qsizetype pos = 0;
    while (words.size() < kWordSlots && pos < joined.size()) {
        const qsizetype blank = joined.indexOf(QLatin1Char(' '), pos);
        if (blank > pos) {
            words << joined.mid(pos, blank - pos);
            pos = blank + 1;
        } else {
            words << TrimSpaces(joined.mid(pos));
            pos = joined.size();
        }
    }
    int next = 0;
    const QStringList first = take(words, next, kLine1Bytes);
    const QStringList second = take(words, next, kLine2Bytes);
    if (second.isEmpty())
        return f;
    QStringList rest = words.mid(next);
    if (pos < joined.size())
        rest << TrimSpaces(joined.mid(pos));
    f.change = true;
    f.line1 = withBlanks(first);
    f.line2 = withBlanks(second);
    f.rest = withBlanks(rest);
    return f;
}

BatchOutcome mnuJul(AppState &state, const QList<qint64> &listKeys)
{
    if (listKeys.isEmpty())
        return nothingToDo();
    return runMemberBatch(
        state, QStringLiteral("mnuJul_Click"), QStringLiteral("주소줄을 맞추지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, BatchOutcome &out) {
            using namespace data::member;
            const db::TableDef def = m.tableDef(data::kMemberTable);
            struct Group {
                int line1, line2;
            };
            const Group groups[] = {{CompanyAddress1, CompanyAddress2}, {HomeAddress1, HomeAddress2}};
            QStringList names;
            const db::Recordset rows =
                listedRows(m, {CompanyAddress1, CompanyAddress2, HomeAddress1, HomeAddress2, Company}, listKeys, &names);
            const QString update = QStringLiteral("update [회원명부] set %1 = ?, %2 = ?, %3 = ?, %4 = ?, %5 = ? where codeman = ?")
                                       .arg(names[0], names[1], names[2], names[3], names[4]);
            // Counts UTF-16 units, not bytes, and includes the blank that ends a fitted line. A
            // size of 0 or less sets no limit.
            const auto fits = [&](const QString &value, int position) {
                const int size = def.field(position).size;
                return size <= 0 || value.size() <= size;
            };
            for (const QVariantList &row : rows.rows()) {
                const QVariantList before = row.mid(1);
                // Both groups work on this one copy: words from the home pair go in front of a
                // company name that the first group may already have lengthened, and are measured
                // together with it.
                QVariantList after = before;
                // positions in `after`: 0, 1 company lines; 2, 3 home lines; 4 회사명
                for (int g = 0; g < 2; ++g) {
                    const FittedLines f = fitAddressLines(after[2 * g].toString(), after[2 * g + 1].toString());
                    if (!f.change)
                        continue;
                    const QString newCompany =
                        f.rest.isEmpty() ? after[4].toString() : f.rest + QLatin1Char(' ') + after[4].toString();
                    // Tested before the first assignment, so a group changes whole or not at all.
                    // `left` counts groups, so one member can add 2, while `changed` counts
                    // members.
                    if (!fits(f.line1, groups[g].line1) || !fits(f.line2, groups[g].line2)
                        || (!f.rest.isEmpty() && !fits(newCompany, Company))) {
                        ++out.left;
                        continue;
                    }
                    after[2 * g] = f.line1;
                    after[2 * g + 1] = f.line2;
                    if (!f.rest.isEmpty())
                        after[4] = newCompany;
                }
                if (after == before)
                    continue;
                // The key goes last, to match the sixth placeholder, the one for codeman.
                after << row[0];
                m.execute(update, after);
                ++out.changed;
            }
            out.message = QStringLiteral("주소줄을 모두 맞추었습니다\n주소줄을 맞춘 회원 %1명, 필드 길이를 넘어 그대로 둔 주소 %2건")
                              .arg(out.changed)
                              .arg(out.left);
        });
}

} // namespace addresses
