#include "books/code_list_editor.h"

#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/code_lists.h"

namespace books {
namespace {

QStringList classYears()
{
    QStringList out;
    for (int i = 1; i <= 50; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

int valueSize()
{
    static const int size = [] {
        const db::TableDef t = data::codeTable();
        return t.field(t.fieldIndex(QStringLiteral("NaeY"))).size;
    }();
    return size;
}

void writeDefaults(db::Database &member)
{
    db::Transaction t(member);
    for (const auto &[kind, value] : defaultCodeRows())
        addCodeEntry(member, kind, value);
    t.commit();
}

} // namespace

const QList<CodeKind> &codeKinds()
{
    static const QList<CodeKind> kinds = [] {
        const QStringList groups{QStringLiteral("A그룹"), QStringLiteral("B그룹"), QStringLiteral("C그룹")};
        return QList<CodeKind>{
            {QStringLiteral("수입명"), QStringLiteral("수입명"), {QStringLiteral("동문회관 건립기금")}},
            {QStringLiteral("지출"), QStringLiteral("지출명"), {QStringLiteral("동문조직관리지원비")}},
            {QStringLiteral("그룹1"), QStringLiteral("그룹1"), groups},
            {QStringLiteral("관계"), QStringLiteral("관계"), {QStringLiteral("??관계")}},
            {QStringLiteral("소속단체"), QStringLiteral("소속단체명"), {QStringLiteral("??단체")}},
            {QStringLiteral("직종"), QStringLiteral("직종"),
             {QStringLiteral("무직"), QStringLiteral("학생"), QStringLiteral("컴퓨터/인터넷"), QStringLiteral("언론"),
              QStringLiteral("공무원"), QStringLiteral("군인"), QStringLiteral("서비스업"), QStringLiteral("교육"),
              QStringLiteral("금융/증권/보험업"), QStringLiteral("유통업"), QStringLiteral("예술"), QStringLiteral("의료"),
              QStringLiteral("법률"), QStringLiteral("건설업"), QStringLiteral("제조업"), QStringLiteral("부동산업"),
              QStringLiteral("운송업"), QStringLiteral("농/수/임/광산업"), QStringLiteral("가사"), QStringLiteral("기타")}},
            {QStringLiteral("발송꼬리말"), QStringLiteral("발송꼬리말"), {QStringLiteral("드림"), QStringLiteral("보냄")}},
            {QStringLiteral("수신꼬리말"), QStringLiteral("수신꼬리말"),
             {QStringLiteral("귀하"), QStringLiteral("귀중"), QStringLiteral("선생"), QStringLiteral("여사")}},
            {QStringLiteral("관리등급"), QStringLiteral("관리등급"),
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}},
            {QStringLiteral("금전출납"), QStringLiteral("계정명"),
             {QStringLiteral("사무실운영비-급여"), QStringLiteral("사무실운영비-퇴직금"), QStringLiteral("사무실운영비-소모품"),
              QStringLiteral("사무실운영비-기타")}},
            {QStringLiteral("기수"), QStringLiteral("기수"), classYears()},
            {QStringLiteral("그룹2"), QStringLiteral("그룹2"), groups},
            {QStringLiteral("그룹3"), QStringLiteral("그룹3"), groups},
        };
    }();
    return kinds;
}

QList<std::pair<int, QString>> defaultCodeRows()
{
    QList<std::pair<int, QString>> rows;
    for (int kind = 0; kind < codeKinds().size(); ++kind)
        for (const QString &v : codeKinds().at(kind).defaults)
            rows.append({kind, v});
    return rows;
}

QList<CodeEntry> loadCodeKind(db::Database &member, int kind)
{
    // The rowid settles equal values (and equal numbers of 기수) in the order they were written.
    const QString sql = kind == members::kClassYearKind
        ? QStringLiteral("Select rowid, NaeY from Code_T where KuB = ? order by val(naey), rowid")
        : QStringLiteral("Select rowid, NaeY from Code_T where KuB = ? order by naey, rowid");
    for (int pass = 0; pass < 2; ++pass) {
        QList<CodeEntry> entries;
        member.forEach(sql, {kind}, [&](const QVariantList &row) {
            entries.append({row.at(0).toLongLong(), row.at(1).toString()});
            return true;
        });
        if (!entries.isEmpty() || pass == 1)
            return entries;
        if (member.scalar(QStringLiteral("Select count(*) from Code_T")).toLongLong() != 0)
            return entries;
        writeDefaults(member);
    }
    return {};
}

std::optional<QString> codeValueRefusal(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("저장할 내용을 입력해 주세요.");
    if (value.size() > valueSize())
        return QStringLiteral("%1자까지 입력할 수 있습니다.").arg(valueSize());
    return std::nullopt;
}

qint64 addCodeEntry(db::Database &member, int kind, const QString &value) { return members::addCodeRow(member, kind, value); }

bool changeCodeEntry(db::Database &member, qint64 row, const QString &value)
{
    return member.execute(QStringLiteral("Update Code_T set NaeY = ? where rowid = ?"), {value, row}) > 0;
}

bool deleteCodeEntry(db::Database &member, qint64 row)
{
    return member.execute(QStringLiteral("Delete from Code_T where rowid = ?"), {row}) > 0;
}

} // namespace books
