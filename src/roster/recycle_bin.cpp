/*
 * Removes members from the open member file, first copying them into the recycle bin unless that
 * bin is the open file, and supplies the questions and result texts that go with it. deleteMembers
 * prepares the bin before it starts its transaction, then checks, copies and removes the members
 * one at a time and commits once at the end. Members that were changed or deleted elsewhere are
 * passed over without stopping the others, and are reported in the notice.
 */
#include "roster/recycle_bin.h"

#include "common/busy_guard.h"
#include "data/member_copy.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>

namespace roster {
namespace {

const QString kSource = QStringLiteral("Top");
const QString kDeleteCaption = QStringLiteral("삭   제");
const QString kAgainCaption = QStringLiteral("삭제 재확인");

// Brings a path into a form that can be compared. The canonical path resolves links and ".." but
// is empty for a file that does not exist, so the absolute path stands in for it then.
QString samePathForm(const QString &path)
{
    const QFileInfo f(path);
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? f.absoluteFilePath() : canonical;
}

// The bin, made from the member schema when it is not there yet.
QString readyRecycleBin(const AppState &state)
{
    // The folder is made first because the file cannot be created without it. A new bin is closed
    // at once; the caller needs only its path, which it hands to the copier.
    const QString path = recycleBinPath(state);
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        data::createMemberFile(path)->close();
    }
    return path;
}

} // namespace

QString recycleBinPath(const AppState &state)
{
    // No separator is added, so gsAppPath must already end with one: "C:/app/" gives
    // "C:/app/데이타/휴지통.mdb".
    return state.gsAppPath + QStringLiteral("데이타/") + kRecycleBinName;
}

bool openFileIsRecycleBin(const AppState &state)
{
    // The name test settles ordinary files without touching the disk. Only a file with the bin's
    // name needs the comparison of full paths.
    if (state.gsDbName.compare(kRecycleBinName, Qt::CaseInsensitive) != 0)
        return false;
    return samePathForm(data::memberFilePath(state)) == samePathForm(recycleBinPath(state));
}

QList<DeleteQuestion> deleteQuestions(bool several, bool inRecycleBin)
{
    if (!several)
        return {{inRecycleBin ? QStringLiteral("현재자료를 영구히 삭제 하시겠습니까?(복구안됨)")
                              : QStringLiteral("현재자료를 휴지통으로 이동시키겠습니까?"),
                 kDeleteCaption}};
    if (inRecycleBin)
        return {{QStringLiteral("선택된 모든 데이타를 영구히 삭제 하시겠습니까?(복구안됨)"), kDeleteCaption},
                {QStringLiteral("선택된 모든 데이타를 영구히 삭제 합니다.(복구안됨)"), kAgainCaption}};
    return {{QStringLiteral("선택된 모든 데이타를 휴지통으로 이동시키겠습니까?"), kDeleteCaption},
            {QStringLiteral("현재 선택된 모든 데이타를 휴지통으로 이동합니다"), kAgainCaption}};
}

QString deletedMessage(int n)
{
    return QString::number(n) + QStringLiteral(" 개의 데이타가 삭제 되었습니다");
}

QString DeleteOutcome::shownText() const
{
    // The blank line appears only between two texts that are both present; with one of them empty
    // the other is returned alone.
    if (notice.isEmpty())
        return message;
    return message.isEmpty() ? notice : message + QStringLiteral("\n\n") + notice;
}

namespace {

// Whether the member's row holds every field as shown, each compared exactly as text (Null as ""); false when the
// row is gone.
bool stillAsShown(db::Database &m, const QString &select, qint64 key, const QStringList &fields)
{
    // The select must return the columns as text in the same order as fields, because they are
    // compared by position.
    const db::Recordset rs = m.query(select, {key});
    if (rs.recordCount() == 0)
        return false;
    const QVariantList &row = rs.row(0);
    // A different number of columns counts as changed, so a shorter list cannot pass just because
    // its first fields match.
    if (row.size() != fields.size())
        return false;
    for (int k = 0; k < row.size(); ++k)
        if (row[k].toString() != fields[k])
            return false;
    return true;
}

QString goneNotice(int n)
{
    return QStringLiteral("다른 사용자가 이미 삭제한 회원 %1명은 건너뛰었습니다.").arg(n);
}

QString changedNotice(const QStringList &names)
{
    return QStringLiteral("다음 회원은 보여 드린 뒤에 다른 사용자가 그 회원이나 같은 자료의 회원을 고치거나 지워 삭제하지 "
                          "않았습니다. 다시 검색해 확인해 주십시오: ")
           + names.join(QStringLiteral(", "));
}

} // namespace

DeleteOutcome deleteMembers(AppState &state, const QList<qint64> &keys, bool report,
                            const QHash<qint64, ShownMember> &shown)
{
    DeleteOutcome outcome;
    if (keys.isEmpty()) {
        // Nothing to delete is a success without a message, even when report is set.
        outcome.ok = true;
        return outcome;
    }
    const BusyGuard busy(state);
    if (!state.gdbMember || !state.gdbMember->isOpen()) {
        outcome.ok = false;
        outcome.message = QStringLiteral("회원 데이타 파일이 열려 있지 않습니다.");
        return outcome;
    }
    db::Database &m = *state.gdbMember;
    // Stays null when the open file is the bin, which makes the delete final. Declared ahead of
    // the transaction, so the transaction has ended before the copier is destroyed.
    std::unique_ptr<data::MemberCopier> bin;
    if (!openFileIsRecycleBin(state)) {
        try {
            bin = std::make_unique<data::MemberCopier>(m, readyRecycleBin(state));
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("psMoveToRecycleBin"), e);
            outcome.ok = false;
            outcome.message = QStringLiteral("휴지통으로 옮기지 못해 아무것도 삭제하지 않았습니다.\n") + e.description;
            return outcome;
        }
    }
    bool copying = false;   // which step a failure comes from
    QStringList changedNames;
    try {
        const db::TableDef members = m.tableDef(data::kMemberTable);
        const QString table = db::quoteId(members.name);
        // The key column is taken by position: the last field of the member table. A field added
        // after it would break every statement built from this name.
        const QString key = db::quoteId(members.field(members.fieldCount() - 1).name);
        QStringList asText;
        // Null becomes '' and every other value its text, the form in which ShownMember holds its
        // fields.
        for (const db::FieldDef &f : members.fields)
            asText << QStringLiteral("coalesce(cast(%1 as text), '')").arg(db::quoteId(f.name));
        const QString select =
            QStringLiteral("select %1 from %2 where %3 = ?").arg(asText.join(QLatin1Char(',')), table, key);
        const QString dropDues = QStringLiteral("delete from %1 where [회원번호] = ?").arg(db::quoteId(data::kDuesTable));
        const QString dropMember = QStringLiteral("delete from %1 where %2 = ?").arg(table, key);
        const QString present = QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, key);
        data::MemberCopy copied;
        int deleted = 0;
        // Keys already handled. Without it, keys 7, 7 would delete member 7 and then report the
        // same member as deleted by someone else.
        QSet<qint64> done;
        // The copy into the bin rides on this transaction (the bin is attached): both commit, or neither.
        db::Transaction t(m);
        for (const qint64 k : keys) {
            if (done.contains(k))
                continue;
            done.insert(k);
            if (m.scalar(present, {k}).toLongLong() == 0) {
                m.execute(dropDues, {k});   // dues rows left without their member go with it, as they always have
                outcome.goneElsewhere << k;
                continue;
            }
            if (const auto s = shown.constFind(k); s != shown.cend()) {
                // keptWith 0, or a member that is not in shown, means there is no second row to
                // check. A kept member deleted earlier in this same loop counts as no longer
                // standing, so its repeat then stays in the file.
                const auto kept = s->keptWith ? shown.constFind(s->keptWith) : shown.cend();
                if (!stillAsShown(m, select, k, s->fields)
                    || (kept != shown.cend() && !stillAsShown(m, select, s->keptWith, kept->fields))) {
                    outcome.changedElsewhere << k;
                    changedNames << s->name;
                    continue;
                }
            }
            if (bin) {
                // When the copy throws, the reset below is skipped and copying is still true in
                // the handler, which picks its log name and message by it.
                copying = true;
                bin->copy(k, copied);
                copying = false;
            }
            m.execute(dropDues, {k});
            // Counts the rows really removed, as execute reports them, not the keys passed in.
            deleted += m.execute(dropMember, {k});
        }
        t.commit();
        outcome.ok = true;
        outcome.copied = copied.members;
        outcome.deleted = deleted;
    } catch (const AppError &e) {
        LogError(kSource, copying ? QStringLiteral("psMoveToRecycleBin") : QStringLiteral("xCmdDelete_Click"), e);
        // Drops the lists gathered so far: the transaction was not committed, so what they
        // describe did not take effect. The notice stays empty as well.
        outcome = {};
        outcome.ok = false;
        outcome.message = copying ? QStringLiteral("휴지통으로 옮기지 못해 아무것도 삭제하지 않았습니다.\n") + e.description
                                  : QStringLiteral("삭제하지 못했습니다. 회원 파일은 바뀌지 않았습니다.\n") + e.description;
        return outcome;
    }
    if (report)
        outcome.message = deletedMessage(outcome.deleted);
    QStringList notes;
    if (!outcome.goneElsewhere.isEmpty())
        notes << goneNotice(int(outcome.goneElsewhere.size()));
    if (!changedNames.isEmpty())
        notes << changedNotice(changedNames);
    outcome.notice = notes.join(QLatin1Char('\n'));
    return outcome;
}

} // namespace roster
