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

namespace roster {
namespace {

const QString kSource = QStringLiteral("Top");
const QString kDeleteCaption = QStringLiteral("삭   제");
const QString kAgainCaption = QStringLiteral("삭제 재확인");

QString samePathForm(const QString &path)
{
    const QFileInfo f(path);
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? f.absoluteFilePath() : canonical;
}

// The bin, made from the member schema when it is not there yet.
QString readyRecycleBin(const AppState &state)
{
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
    return state.gsAppPath + QStringLiteral("데이타/") + kRecycleBinName;
}

bool openFileIsRecycleBin(const AppState &state)
{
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

DeleteOutcome deleteMembers(AppState &state, const QList<qint64> &keys, bool report)
{
    DeleteOutcome outcome;
    if (keys.isEmpty())
        return outcome;
    const BusyGuard busy(state);
    if (!state.gdbMember || !state.gdbMember->isOpen()) {
        outcome.ok = false;
        outcome.message = QStringLiteral("회원 데이타 파일이 열려 있지 않습니다.");
        return outcome;
    }
    db::Database &m = *state.gdbMember;
    if (!openFileIsRecycleBin(state)) {
        try {
            outcome.copied = data::copyMembers(m, readyRecycleBin(state), keys).members;
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("psMoveToRecycleBin"), e);
            outcome.ok = false;
            outcome.message = QStringLiteral("휴지통으로 옮기지 못해 아무것도 삭제하지 않았습니다.\n") + e.description;
            return outcome;
        }
    }
    try {
        const db::TableDef members = m.tableDef(data::kMemberTable);
        const QString dropDues = QStringLiteral("delete from %1 where [회원번호] = ?").arg(db::quoteId(data::kDuesTable));
        const QString dropMember = QStringLiteral("delete from %1 where %2 = ?")
                                       .arg(db::quoteId(members.name),
                                            db::quoteId(members.field(members.fieldCount() - 1).name));
        int deleted = 0;
        db::Transaction t(m);
        for (const qint64 key : keys) {
            m.execute(dropDues, {key});
            deleted += m.execute(dropMember, {key});
        }
        t.commit();
        outcome.deleted = deleted;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdDelete_Click"), e);
        outcome.ok = false;
        outcome.message = QStringLiteral("삭제하지 못했습니다. 회원 파일은 바뀌지 않았습니다.\n") + e.description;
        if (outcome.copied > 0)
            outcome.message += QStringLiteral("\n(휴지통에는 사본이 남아 있습니다.)");
        return outcome;
    }
    if (report)
        outcome.message = deletedMessage(outcome.deleted);
    return outcome;
}

} // namespace roster
