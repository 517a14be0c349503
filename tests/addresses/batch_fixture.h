#pragma once
// A member file on a temporary program folder for the batch repairs' tests, and a row that cannot be saved.
#include "../members/member_fixture.h"

#include <QVariant>

namespace batchfixture {

struct MemberFile {
    TempProgram program;
    AppState &state = program.state;
    MemberFile() { state.gdbMember = rosterfixture::createMemberFile(program); }
    db::Database &db() { return *state.gdbMember; }
    void add(qint64 key, const QList<QPair<int, QString>> &fields) { rosterfixture::addMember(db(), key, fields); }
    QVariant value(qint64 key, int position)
    {
        const QString name = data::memberTable().field(position).name;
        return db().scalar(QStringLiteral("select %1 from [회원명부] where codeman = ?").arg(db::quoteId(name)), {key});
    }
    QString text(qint64 key, int position) { return value(key, position).toString(); }
    void setNull(qint64 key, int position)
    {
        const QString name = data::memberTable().field(position).name;
        db().execute(QStringLiteral("update [회원명부] set %1 = null where codeman = ?").arg(db::quoteId(name)), {key});
    }
    // Any write to the member fails from then on, as with a row another program holds.
    void refuseWritesTo(qint64 key)
    {
        db().execute(QStringLiteral("create trigger refuse_%1 before update on [회원명부] when old.codeman = %1 "
                                    "begin select raise(abort, 'row locked'); end")
                         .arg(key));
    }
};

} // namespace batchfixture
