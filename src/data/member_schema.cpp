/*
 * Defines the tables of a member file as data and makes or completes files from them. Each table
 * function returns a fresh definition; memberFileTables gathers them for createMemberFile, while
 * the ensure functions add single tables or indexes to files that already exist. The order of the
 * member fields is a contract: screens, captions and the member copy address them by position, so
 * a field that is moved changes what that code reads.
 */
#include "data/member_schema.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/db/database.h"

#include <algorithm>
#include <iterator>

namespace data {
namespace {

using db::FieldDef;

// One text or memo field of 회원명부. The strings are UTF-8 literals, converted with fromUtf8 where
// they are used.
struct Slot {
    const char *name;
    int size;   // 0: memo
    // Read only for positions 0 to 34; the later ones are left empty.
    const char *caption;
};

// The positions table of the header, as data: one line per position.
const Slot kMemberSlots[] = {
    {"일자", 20, "관리등급"},       {"성명", 30, "성명"},           {"직책", 30, "직책"},
    {"주소11", 50, "주소(회사)"},   {"주소12", 50, "주소2"},        {"우편번호1", 10, "우편(회사)"},
    {"주소21", 50, "주소(자택)"},   {"주소22", 50, "주소2"},        {"우편번호2", 10, "우편(자택)"},
    {"회사명", 50, "회사/부서"},    {"전화1", 20, "전화(회사)"},    {"전화2", 20, "전화(자택)"},
    {"전화3", 20, "팩스"},          {"전화4", 20, "분담금"},        {"전화5", 20, "휴대폰"},
    {"홈페이지", 50, "홈페이지"},   {"이메일", 50, "E-Mail"},       {"비고1", 30, "그룹1"},
    {"비고2", 30, "그룹2"},         {"그룹", 20, "기수"},           {"참고1", 30, "한자"},
    {"참고2", 20, "주민번호"},      {"참고4", 20, "생일"},          {"참고5", 20, "금년생일"},
    {"참고6", 20, "결혼기념일"},    {"참고7", 10, "성별"},          {"참고8", 30, "그룹3"},
    {"참고13", 30, "관계"},         {"소속단체", 30, "소속단체"},   {"직종", 30, "직종"},
    {"발송꼬리말", 30, "발송꼬리말"}, {"수신꼬리말", 30, "수신꼬리말"}, {"수신성명", 10, "수신성명"},
    {"참고14", 30, "고유번호"},     {"참고3", 50, ""},              {"참고9", 50, ""},
    {"분기구분", 10, "음양"},       {"참고10", 50, ""},             {"참고11", 50, ""},
    {"참고12", 100, ""},            {"인쇄추가", 10, ""},           {"배달장소", 10, ""},
    {"입력일시", 20, ""},           {"가입년월일", 20, ""},         {"납입유무", 10, ""},
    {"금액유무", 10, ""},           {"예비1", 50, ""},              {"메모1", 0, ""},
    {"메모2", 0, ""},               {"예비2", 50, ""},              {"예비3", 50, ""},
    {"예비4", 50, ""},
};
// codeman is not in the array, hence FieldCount - 1, or 52. A slot added or dropped stops the
// build, but two slots that change places do not.
static_assert(std::size(kMemberSlots) == member::FieldCount - 1, "회원명부 has 52 fields before codeman");

db::IndexDef index(const QString &name, QStringList fields, bool unique, bool primary = false)
{
    return db::IndexDef{name, std::move(fields), unique, primary, false};
}

} // namespace

db::TableDef memberTable()
{
    db::TableDef t;
    t.name = kMemberTable;
    for (const Slot &s : kMemberSlots) {
        const QString name = QString::fromUtf8(s.name);
        // Size 0 selects a memo; in the array that is 메모1 and 메모2, at positions 47 and 48.
        t.fields << (s.size ? FieldDef::text(name, s.size) : FieldDef::memo(name));
    }
    // codeman is the table's integer primary key, which SQLite keeps as the row's own key: a look-up by
    // "codeman" or "PrimaryKey" needs no index of its own, and one would be a further B-tree on every insert.
    // Files made before keep theirs; nothing depends on them being there or not.
    t.fields << FieldDef::autoNumber(QStringLiteral("codeman"));
    t.indexes = memberSortIndexes();
    return t;
}

// ensureSortIndexes uses this list too, so an index added here reaches existing files the next
// time they are opened. After a change of name those files would hold both the old index and the
// new one.
QList<db::IndexDef> memberSortIndexes()
{
    // One index per sort order costs about 2 MB and 0.1 s to build per 50,000 members, so only the order nearly
    // every session uses has one; the list's other orders are sorted by SQLite as they come.
    return {index(QStringLiteral("성명순"), {QStringLiteral("성명"), QStringLiteral("전화1"), QStringLiteral("일자")}, false)};
}

QStringList defaultCaptions()
{
    QStringList c;
    // The bound is inclusive: 35 captions, for 0 to 34, one for each field of captionTable. The
    // last one is empty.
    for (int i = 0; i <= member::ScreenFieldCount; ++i)
        c << QString::fromUtf8(kMemberSlots[i].caption);
    return c;
}

// The counter has to stay the first field: the member copy leaves out position 0 and lets the
// target number its rows. It finds 회원번호 by name.
db::TableDef duesTable()
{
    db::TableDef t;
    t.name = kDuesTable;
    t.fields = {FieldDef::autoNumber(QStringLiteral("Serial_KA")), FieldDef::longInt(QStringLiteral("회원번호")),
                FieldDef::integer(QStringLiteral("년도")),        FieldDef::integer(QStringLiteral("월")),
                FieldDef::integer(QStringLiteral("납입여부")),    FieldDef::currency(QStringLiteral("금액")),
                FieldDef::text(QStringLiteral("납입날짜"), 20)};
    // Allows one row per member, year and month: a second row for member 12 in month 3 of the same
    // year is refused.
    t.indexes = {index(QStringLiteral("PrimaryKey"),
                       {QStringLiteral("회원번호"), QStringLiteral("년도"), QStringLiteral("월")}, true, true)};
    // Kept in a function of its own so that ensureSortIndexes can add the same index to existing
    // files.
    t.indexes << duesListIndexes();
    return t;
}

QList<db::IndexDef> duesListIndexes()
{
    return {index(QStringLiteral("년도월"), {QStringLiteral("년도"), QStringLiteral("월"), QStringLiteral("납입여부")}, false)};
}

// The counter Serial_Money stands at position 7, neither first as in the dues table nor last as in
// the member table. Neither index is unique, so rows may share a date or a Serial_KA_ID.
db::TableDef moneyTable()
{
    db::TableDef t;
    t.name = kMoneyTable;
    t.fields = {FieldDef::integer(QStringLiteral("수입지출")), FieldDef::text(QStringLiteral("날짜"), 10),
                FieldDef::text(QStringLiteral("명칭"), 50),    FieldDef::text(QStringLiteral("적요"), 100),
                FieldDef::currency(QStringLiteral("수입")),    FieldDef::currency(QStringLiteral("지출")),
                FieldDef::text(QStringLiteral("내용"), 50),    FieldDef::autoNumber(QStringLiteral("Serial_Money")),
                FieldDef::longInt(QStringLiteral("Serial_KA_ID"))};
    t.indexes = {index(QStringLiteral("Serial_KA_ID"), {QStringLiteral("Serial_KA_ID")}, false),
                 index(QStringLiteral("날짜"), {QStringLiteral("날짜")}, false)};
    return t;
}

// codeman is a plain long integer here, not a counter, so the database does not number it and
// whoever inserts a row supplies the value. Many rows may share one KuB.
db::TableDef codeTable()
{
    db::TableDef t;
    t.name = kCodeTable;
    t.fields = {FieldDef::integer(QStringLiteral("KuB")), FieldDef::text(QStringLiteral("NaeY"), 50),
                FieldDef::text(QStringLiteral("NaeY2"), 50), FieldDef::text(QStringLiteral("naey3"), 50),
                FieldDef::text(QStringLiteral("naey4"), 50), FieldDef::longInt(QStringLiteral("codeman"))};
    t.indexes = {index(QStringLiteral("KuB"), {QStringLiteral("KuB")}, false)};
    return t;
}

db::TableDef captionTable()
{
    db::TableDef t;
    t.name = kCaptionTable;
    // Gives 항목0 to 항목34, in step with defaultCaptions; the two loops must keep the same bound.
    for (int i = 0; i <= member::ScreenFieldCount; ++i)
        t.fields << FieldDef::text(QStringLiteral("항목%1").arg(i), 20);
    return t;
}

db::TableDef duplicateTable(const QList<db::FieldDef> &memberFields)
{
    // The memos at Count - 6 and Count - 5 stay memo; everything else, codeman included, is Text(55).
    db::TableDef t;
    t.name = kDuplicateTable;
    const int n = int(memberFields.size());
    for (int i = 0; i < n; ++i) {
        // Counted from the end: with 53 fields these are positions 47 and 48, the two memos.
        // Fields added before the memos do not disturb this, fields added after them do.
        const bool memo = i == n - 6 || i == n - 5;
        t.fields << (memo ? FieldDef::memo(memberFields[i].name) : FieldDef::text(memberFields[i].name, 55));
    }
    return t;
}

db::TableDef giroAccountTable()
{
    db::TableDef t;
    t.name = kGiroAccountTable;
    t.fields = {FieldDef::text(QStringLiteral("RavoNo"), 20)};
    return t;
}

// codeman is text here, while the dues table holds the member's number as a long integer, so
// matching the two involves both types. There is no unique index, so the same member and month can
// occur twice.
db::TableDef paidTable()
{
    db::TableDef t;
    t.name = kPaidTable;
    t.fields = {FieldDef::text(QStringLiteral("codeman"), 50), FieldDef::integer(QStringLiteral("년도")),
                FieldDef::integer(QStringLiteral("월")), FieldDef::currency(QStringLiteral("금액"))};
    return t;
}

QList<db::TableDef> memberFileTables()
{
    // Built once and used twice, as the duplicate table takes its field names from the member
    // table.
    const db::TableDef members = memberTable();
    return {members,       duesTable(),        moneyTable(), codeTable(), captionTable(),
            duplicateTable(members.fields), giroAccountTable(), paidTable()};
}

// The database comes back open; a caller that only wants the file on disk closes it, as
// member_file.cpp does.
std::shared_ptr<db::Database> createMemberFile(const QString &path)
{
    return db::Database::create(path, kMemberKind, memberFileTables());
}

void ensureCaptionTable(db::Database &db)
{
    // The table is made without rows; the default captions are not filled in here.
    if (!db.hasTable(kCaptionTable))
        db.createTable(captionTable());
}

void ensureSortIndexes(db::Database &db)
{
    const std::pair<QString, QList<db::IndexDef>> wanted[] = {{kMemberTable, memberSortIndexes()},
                                                             {kDuesTable, duesListIndexes()}};
    for (const auto &[table, indexes] : wanted) {
        // Inside the loop, so that a failure on the member table does not keep the dues table from
        // getting its index.
        try {
            const QList<db::IndexDef> present = db.tableDef(table).indexes;
            for (const db::IndexDef &want : indexes) {
                // Compared by name only, ignoring case as SQLite does. An index of that name over
                // other fields counts as present and is left as it is.
                const bool found = std::any_of(present.cbegin(), present.cend(), [&](const db::IndexDef &ix) {
                    return ix.name.compare(want.name, Qt::CaseInsensitive) == 0;
                });
                if (!found)
                    db.createIndex(table, want);
            }
        } catch (const AppError &e) {
            LogError(QStringLiteral("Top"), QStringLiteral("ensureSortIndexes"), e);
        }
    }
}

// Takes the fields from the file itself and not from memberTable(), so the table matches the
// member table that is really there.
void ensureDuplicateTable(db::Database &db)
{
    if (!db.hasTable(kDuplicateTable))
        db.createTable(duplicateTable(db.tableDef(kMemberTable).fields));
}

} // namespace data
