/*
 * Reads the code lists kind by kind, adds single entries, and rebuilds a group's list from the
 * values members hold. The rebuild maps a screen position to its kind, reads the distinct values
 * first, and then deletes and refills that kind inside one transaction. The access code functions
 * only fetch and compare; rebuildCodeList does not call them, so asking for the code is up to its
 * caller.
 */
#include "members/code_lists.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/db/database.h"
#include "platform/option_file.h"

namespace members {

CodeLists readCodeLists(db::Database &member)
{
    CodeLists lists;
    for (int kind = 0; kind < kCodeKinds; ++kind) {
        // Sorting by number puts "9" before "10", which text order would reverse; equal numbers
        // keep their stored order.
        const QString sql = kind == kClassYearKind
            ? QStringLiteral("Select NaeY from Code_T where KuB = ? order by val(naey), rowid")
            : QStringLiteral("Select NaeY from Code_T where KuB = ? order by rowid");
        try {
            member.forEach(sql, {kind}, [&](const QVariantList &row) {
                if (!row[0].isNull())
                    lists[kind] << row[0].toString();
                // Turns false once the list holds kMaxComboEntries entries; Null rows add nothing
                // and do not count.
                return lists[kind].size() < kMaxComboEntries;
            });
        } catch (const AppError &) {
            // A kind that cannot be read shows an empty box; the other kinds are still filled.
            lists[kind].clear();
        }
    }
    return lists;
}

qint64 addCodeRow(db::Database &member, int kind, const QString &value)
{
    member.insert(QStringLiteral("Code_T"), {{QStringLiteral("KuB"), kind},
                                             {QStringLiteral("NaeY"), value},
                                             {QStringLiteral("NaeY2"), QStringLiteral("")},
                                             {QStringLiteral("naey3"), QStringLiteral("")},
                                             {QStringLiteral("naey4"), QStringLiteral("")}});
    // Must be read straight after the insert, before another insert on this connection replaces
    // it.
    return member.lastInsertId();
}

std::optional<int> groupKind(int position)
{
    switch (position) {
    case 17: return 2;
    case 18: return 11;
    case 26: return 12;
    default: return std::nullopt;
    }
}

bool rebuildCodeList(db::Database &member, int position, const QString &fieldName)
{
    const std::optional<int> kind = groupKind(position);
    if (!kind || fieldName.isEmpty())
        return false;
    try {
        // A column name cannot be bound as a parameter, so it is quoted into the text instead.
        const QString f = db::quoteId(fieldName);
        const db::Recordset values =
            member.query(QStringLiteral("Select distinct %1 from [회원명부] order by %1").arg(f));
        // No rows means no members, and the old list stays. Members whose values are all Null or
        // empty still give a row, so the old list is then deleted and nothing takes its place.
        if (values.recordCount() == 0)
            return false;
        // An exception before the commit leaves the old entries in place, so the delete and the
        // inserts belong to the same transaction.
        db::Transaction t(member);
        member.execute(QStringLiteral("Delete from Code_T where KuB = ?"), {*kind});
        for (const QVariantList &row : values.rows()) {
            const QString v = row[0].toString();
            if (row[0].isNull() || v.isEmpty())
                continue;
            // For position 18, "A1" is kept while "A" and "A12" are dropped; the length is in
            // characters, so two Hangul syllables also pass.
            if (position == 18 && v.size() != 2)
                continue;
            addCodeRow(member, *kind, v);
        }
        t.commit();
        return true;
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("psRebuildCodeList"), e);
        return false;
    }
}

// The file name is appended directly, so the folder must end with its separator. A file that does
// not load and an empty first line both lead to the built-in code.
QString codeRebuildAccessCode(const QString &settingsFolder)
{
    OptionFile f(settingsFolder + QStringLiteral("code_rebuild.txt"));
    const QString code = f.load() ? f.textAt(0, QString()) : QString();
    return code.isEmpty() ? QStringLiteral("8806") : code;
}

// An empty answer is refused whatever the code is; otherwise the comparison is exact, including
// case.
bool accessCodeMatches(const QString &answer, const QString &code)
{
    return !answer.isEmpty() && answer == code;
}

} // namespace members
