/*
 * Builds a throwaway member database and puts rows into it. The list from memberFieldNames is the
 * shared key: memberTable picks column types by position in it, and addMember turns a test's
 * positions into column names with it, so moving one name shifts both. createMemberFile has to
 * come first, because addMember inserts into the table it creates.
 */
#pragma once
// A small member file for the main screen's tests: the member table with its 53 fields in their positions and
// the code-list table, created on a temporary program folder.
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QDir>

namespace rosterfixture {

inline QStringList memberFieldNames()
{
    QStringList n{"일자", "성명", "직책", "주소11", "주소12", "우편번호1", "주소21", "주소22", "우편번호2", "회사명",
                  "전화1", "전화2", "전화3", "전화4", "전화5", "홈페이지", "이메일", "비고1", "비고2", "그룹"};
    for (int i = 1; i <= 14; ++i)
        n << QStringLiteral("참고%1").arg(i);   // positions 20..33
    n << "인쇄추가" << "배달장소" << "입력일시" << "납입유무" << "분기구분" << "가입년월일" << "금액유무";
    // The filler name carries its own position, 여분41 to 여분46 here, which keeps the names unique
    // and brings the memos to 47 and 48.
    while (n.size() < 47)
        n << QStringLiteral("여분%1").arg(n.size());
    n << "메모1" << "메모2";
    while (n.size() < 52)
        n << QStringLiteral("여분%1").arg(n.size());
    n << "codeman";
    return n;
}

inline db::TableDef memberTable()
{
    db::TableDef t{QStringLiteral("회원명부"), {}, {}};
    const QStringList names = memberFieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (i == 52)
            t.fields << db::FieldDef::longInt(names[i]);
        else if (i == 47 || i == 48)
            t.fields << db::FieldDef::memo(names[i]);
        else
            t.fields << db::FieldDef::text(names[i], i == 1 ? 10 : 50);
    }
    t.indexes << db::IndexDef{QStringLiteral("codeman"), {QStringLiteral("codeman")}, true, false, false};
    return t;
}

inline db::TableDef codeTable()
{
    return {QStringLiteral("Code_T"),
            {db::FieldDef::integer("KuB"), db::FieldDef::text("NaeY", 50), db::FieldDef::text("NaeY2", 50),
             db::FieldDef::text("naey3", 50), db::FieldDef::text("naey4", 50), db::FieldDef::longInt("codeman")},
            {}};
}

inline std::shared_ptr<db::Database> createMemberFile(const TempProgram &p, const QString &name = "Member.mdb")
{
    // The folder must exist before the database is created in it. The path is joined without a
    // separator, so home() has to end in one.
    QDir().mkpath(p.home() + QStringLiteral("데이타"));
    return db::Database::create(p.home() + QStringLiteral("데이타/") + name, QStringLiteral("member"),
                                {memberTable(), codeTable()});
}

// Adds a member from (position, value) pairs; every other text field empty.
inline void addMember(db::Database &d, qint64 key, const QList<QPair<int, QString>> &fields)
{
    const QStringList names = memberFieldNames();
    QList<QPair<QString, QVariant>> row;
    // Unset fields hold empty text, not Null; a test that needs Null must update the row
    // afterwards. Positions given by the caller must stay within 0 to 51, as codeman is appended
    // separately.
    for (int i = 0; i < 52; ++i)
        row << qMakePair(names[i], QVariant(QStringLiteral("")));
    for (const auto &f : fields)
        row[f.first].second = f.second;
    row << qMakePair(QStringLiteral("codeman"), QVariant(key));
    d.insert(QStringLiteral("회원명부"), row);
}

} // namespace rosterfixture
