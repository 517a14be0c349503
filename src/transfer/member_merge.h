#pragma once
// Merging the members of another member file into a member file: files of this program ("같은버젼") and of the
// versions of the earlier product, each version read by a row writer of its own. Only members are carried over,
// no dues and no other table. A merge is one transaction: every source member is written, or none is and the
// outcome names the member that failed and why.
#include "platform/db/table_def.h"
#include "platform/import_source.h"
#include "transfer/import_rules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

struct AppState;
namespace db { class Database; }

namespace transfer {

// The version codes the merge menus hand over.
namespace mergecode {
inline constexpr int V15 = 15, V20 = 20, V25 = 25, V30 = 30, V35 = 35, V40 = 40, V43 = 43, V44 = 44;   // jusolist
inline constexpr int V47 = 47, V49 = 49, V60 = 60, Same = 61;                                           // 회원명부
} // namespace mergecode

// One entry of the merge menus: "데이타결합" holds the first, "데이타 결합(Brevold)" the others in this order.
struct MergeMenuEntry {
    QString name;      // the control's name
    QString text;      // its caption in the menu
    int code = 0;
    QString caption;   // what the file dialog's title names
};
QList<MergeMenuEntry> mergeMenuEntries();

// The table a version's files keep their members in ("회원명부" or "jusolist") and the column they are read in
// the order of ("성명" or "name").
QString mergeSourceTable(int code);
QString mergeOrderColumn(int code);

struct MergeOptions {
    bool companyAddress = true;   // the main screen's delivery option is "회사": a single address is a company one
    reader::Watch *readWatch = nullptr;   // told of the reads of an Access source (progress, cancel); none: unwatched
};

// Whether the files of a version hold one address only (placed by MergeOptions::companyAddress).
bool singleAddressVersion(int code);

// What a row writer makes of one source member. Built once per merge from the source's columns and the target's
// table; throws AppError with a Korean reason when the source lacks a column the version reads (a file of another
// version), or when the version is one whose files cannot be read.
class MemberRowWriter {
public:
    MemberRowWriter(int code, const QList<importsrc::Column> &sourceColumns, const db::TableDef &target,
                    const MergeOptions &options);

    // The values of the target's positions 0 .. N-2 (codeman is the file's to give) for a new member, as texts not
    // yet fitted to their fields; every field the version does not write is the empty text.
    QStringList newMember(const importsrc::Row &row) const;
    // Codes 60 and 61: the positions a matched member takes from the source (the positions both tables have, and
    // 배달장소), and their values, in the same order.
    const QList<int> &updatedPositions() const { return updated_; }
    QStringList updatedValues(const importsrc::Row &row) const;
    // The source member's 배달장소 holds no value, so the member it is written to gets "0" (also a matched member
    // that keeps its own values).
    bool deliveryUnset(const importsrc::Row &row) const;

    // Codes 60 and 61 recognise members the target already holds.
    bool matches() const { return matches_; }
    int column(const QString &name) const { return columns_.value(name.toLower(), -1); }
    // Codes 60 and 61: the source columns of 성명, 회사명, 전화1, 전화5 and 참고14, in TargetMember's order.
    const std::array<int, 5> &matchColumns() const { return matchColumns_; }

private:
    enum class Take { Copy, Date, Dotted, Company, PagerPhone, PagerHomePage };
    struct Field {
        int target;
        Take take;
        int source;
    };
    void planOlderProduct(int code, const db::TableDef &target, const MergeOptions &options);
    void planMemberTable(int code, const db::TableDef &target);
    int required(const QString &name) const;
    QString value(const importsrc::Row &row, const Field &f) const;

    int code_;
    int count_ = 0;   // N - 1
    QHash<QString, int> columns_;
    QList<Field> fields_;                  // what is taken from the source
    QList<QPair<int, QString>> fixed_;     // fixed values by target position
    QList<int> updated_;
    int sourceDelivery_ = -1;              // 배달장소 of the source: "0" when it holds no value
    int targetDelivery_ = -1;
    int whereprn_ = -1;                    // 4.3e: "0" sends mail to the home address
    bool matches_ = false;
    std::array<int, 5> matchColumns_{-1, -1, -1, -1, -1};
};

// The member of the target that a source member's codeman names, with the fields the match compares, kept in
// one text so that the members of a large file cost few allocations.
class TargetMember {
public:
    enum Field { Name, Company, Phone1, Phone5, OwnCode };   // 성명, 회사명, 전화1, 전화5, 참고14
    static constexpr int kFields = 5;
    TargetMember() = default;
    // nulls[k]: field k holds no value (its text is then ignored).
    TargetMember(const std::array<QStringView, kFields> &texts, const std::array<bool, kFields> &nulls);

    bool isNull(int field) const { return nulls_ & (1u << field); }
    QStringView text(int field) const;

private:
    QString texts_;
    std::array<int, kFields> ends_{};
    unsigned nulls_ = (1u << kFields) - 1;
};
enum class MatchResult {
    NewMember,   // no member has the number, or it belongs to another member
    Update,      // the same member: it takes the source's values
    Keep,        // the same member, whose own values are newer (its 참고14 is the greater): left as it is
};
// The same member has the source's 성명, 회사명, 전화1 and 전화5, a name, and a company name of its own; a field that
// holds no value equals nothing. Its own values are newer when its 참고14 is greater than the source's as text.
MatchResult matchMember(const TargetMember *found, const MemberRowWriter &writer, const importsrc::Row &row);

struct MergeOutcome {
    bool ok = false;
    int read = 0;        // source members visited
    int added = 0;
    int updated = 0;     // matched members that took the source's values
    int kept = 0;        // matched members that kept their own values (only an unset 배달장소 becomes "0")
    QList<CutValue> cuts;   // each with the member's place in the visiting order, its field's caption, what was cut
    int cut() const { return int(cuts.size()); }   // values cut to their field's size
    int failedRow = 0;   // 1-based, in the order the members were visited; 0 when the failure was not a row's
    QString failedName;
    QString reason;
    QStringList messages;   // what the user is told, one box each
};

// What GetData refuses before anything is asked: the empty text when the chosen path may be merged.
QString mergeSourceRefusal(const QString &chosenPath, const QString &openFilePath);

// Writes every member of the source (its table of the version, in the order of the names) into the target's
// 회원명부, in one transaction.
MergeOutcome mergeMembers(importsrc::Source &source, int code, db::Database &target, const MergeOptions &options);
// The same from a file: read from a working copy in workFolder (the file itself is never opened), which is
// removed afterwards.
MergeOutcome mergeMemberFile(const QString &sourcePath, int code, db::Database &target, const MergeOptions &options,
                             const QString &workFolder);
// GetData after the target-file question: answer "0" merges into the open member file, "1" into the file of the
// source's name in the open file's folder (made from the schema when missing, and removed again when the merge
// into it fails).
MergeOutcome mergeAnswered(AppState &state, const QString &sourcePath, int code, const QString &answer,
                           const MergeOptions &options);

} // namespace transfer
