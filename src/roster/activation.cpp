/*
 * Reads the organisation's lines, decides from the rules which top controls show, takes field
 * lengths from the member table, recognises the default member file and adds sample members. The
 * functions do not call one another and share no state; each works on what its caller passes in.
 */
#include "roster/activation.h"

#include "platform/db/database.h"
#include "platform/vb.h"

#include <QDir>

#include <QFile>

namespace roster {

// False means that the file is missing or cannot be opened. A short file still counts as read:
// with five lines, entries 0 to 4 are set and the rest keep what they held. Lines past the eighth
// are ignored.
bool readOrgData(const QString &path, std::array<QString, 8> &user)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = vb::readLines(f.readAll());
    for (int i = 0; i < int(user.size()) && i < lines.size(); ++i)
        user[i] = lines[i];
    return true;
}

bool showsCertificateButton(const Rules &rules, const QString &organisation)
{
    return rules.containsCaseSensitive(QStringLiteral("top.certificateButton"), organisation);
}

bool showsMemberCategory(const Rules &rules, const QString &loginId)
{
    // The rule's text is a prefix with case counted: "ab" admits "ab1" but not "AB1".
    return rules.on(QStringLiteral("top.memberCategory"))
        && loginId.startsWith(rules.match(QStringLiteral("top.memberCategory")), Qt::CaseSensitive);
}

std::array<int, members::kScreenFields> fieldLimits(const db::TableDef &members)
{
    // Screen fields and table fields are paired by position. A limit of 0 stands for a field that
    // is not Text and for a position past the table's end.
    std::array<int, members::kScreenFields> limits{};
    for (int i = 0; i < members::kScreenFields && i < members.fieldCount(); ++i)
        limits[i] = members.field(i).type == db::FieldType::Text ? members.field(i).size : 0;
    return limits;
}

bool isDefaultMemberFile(const QString &memberPath, const QString &programFolder)
{
    const QString def = QDir::cleanPath(programFolder + QStringLiteral("/데이타/Member.mdb"));
    // cleanPath works on the text alone, so "a/./b" equals "a/b", but symbolic links are not
    // followed.
    return QDir::cleanPath(memberPath).compare(def, Qt::CaseInsensitive) == 0;
}

void addSampleMembers(db::Database &member)
{
    const db::TableDef def = member.tableDef(QStringLiteral("회원명부"));
    struct Sample {
        QString name, group, title;
        qint64 key;
    };
    const Sample samples[] = {{QStringLiteral("예시회원1"), QStringLiteral("1기"), QStringLiteral("대리"), 1000000},
                              {QStringLiteral("예시회원2"), QStringLiteral("2기"), QStringLiteral("실장"), 1000001}};
    // Both members go in under one transaction, committed after the second insert.
    db::Transaction t(member);
    for (const Sample &s : samples) {
        QList<QPair<QString, QVariant>> row;
        // Overwrites a value already in the row and passes over a name the table lacks, so the row
        // must hold all the table's fields before the first call.
        auto set = [&](const QString &field, const QVariant &v) {
            for (auto &p : row)
                if (p.first.compare(field, Qt::CaseInsensitive) == 0)
                    p.second = v;
        };
        // Every field but the key starts empty (0 for a field that is not text). The empty text is spelled out:
        // a null QString would be stored as Null.
        for (int i = 0; i + 1 < def.fieldCount(); ++i) {
            const db::FieldType type = def.field(i).type;
            const bool text = type == db::FieldType::Text || type == db::FieldType::Memo;
            row << qMakePair(def.field(i).name, text ? QVariant(QStringLiteral("")) : QVariant(0));
        }
        // The key is found by its place as the table's last field, not by name; a table with
        // another field last would get the key number there.
        row << qMakePair(def.field(def.fieldCount() - 1).name, QVariant(s.key));
        set(QStringLiteral("성명"), s.name);
        set(QStringLiteral("주소11"), QStringLiteral("서울 예시구 예시로 1"));
        set(QStringLiteral("주소12"), QStringLiteral("예시빌딩 101호"));
        set(QStringLiteral("우편번호1"), QStringLiteral("000-000"));
        set(QStringLiteral("전화1"), QStringLiteral("02-000-0000"));
        set(QStringLiteral("홈페이지"), QStringLiteral("www.example.com"));
        set(QStringLiteral("이메일"), QStringLiteral("member@example.com"));
        set(QStringLiteral("그룹"), s.group);
        set(QStringLiteral("회사명"), QStringLiteral("예시상사"));
        set(QStringLiteral("직책"), s.title);
        set(QStringLiteral("인쇄추가"), QStringLiteral("1"));
        set(QStringLiteral("입력일시"), QStringLiteral("0"));
        set(QStringLiteral("배달장소"), QStringLiteral("0"));
        set(QStringLiteral("납입유무"), QStringLiteral("1"));
        member.insert(def.name, row);
    }
    t.commit();
}

} // namespace roster
