/*
 * Merges the members of another member file into a target file, inside one transaction.
 * mergeAnswered picks the target, mergeMemberFile works on a copy of the source, and mergeMembers
 * reads all source rows, visits them in name order and adds, updates or keeps each.
 * MemberRowWriter plans once, from the product code and both tables' columns, how a source row
 * becomes target values; matchMember decides with the help of TargetMember records, which
 * mergeMembers keeps in step with its own writes. Failures are thrown as exceptions inside and
 * come out as a MergeOutcome with a message.
 */
#include "transfer/member_merge.h"

#include "common/app_state.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/reader_process.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "transfer/import_rules.h"
#include "transfer/merge_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace transfer {
namespace {

const QString kSource = QStringLiteral("member_merge");

// The fields the same-member test compares, in TargetMember's order.
const std::array<QString, 5> kMatchFields = {QStringLiteral("성명"), QStringLiteral("회사명"), QStringLiteral("전화1"),
                                             QStringLiteral("전화5"), QStringLiteral("참고14")};

// Used for a source or target that does not fit the plan; mergeMembers catches the error and turns
// it into its outcome.
[[noreturn]] void refuse(const QString &reason)
{
    throw AppError(AppError::InvalidArgument, reason, kSource);
}

int targetPosition(const db::TableDef &target, const QString &name)
{
    // The table's last field counts as absent too: the value lists hold one entry fewer than the
    // table has fields, so its position would lie past their end.
    const int p = target.fieldIndex(name);
    if (p < 0 || p >= target.fieldCount() - 1)
        refuse(QStringLiteral("대상 파일의 회원명부에 '%1' 필드가 없습니다.").arg(name));
    return p;
}

bool isOlderProduct(int code)
{
    // The numeric order of the codes carries meaning, here and in planOlderProduct's comparisons,
    // so the value of a code must follow the age of its version.
    return code < mergecode::V47;
}

} // namespace

QList<MergeMenuEntry> mergeMenuEntries()
{
    // Here the menu text serves as the entry's last text as well; the 6.0 entry, where the two
    // differ, is written out below.
    auto own = [](const char *name, const char *text, int code) {
        return MergeMenuEntry{QString::fromLatin1(name), QString::fromUtf8(text), code, QString::fromUtf8(text)};
    };
    return {
        {QStringLiteral("mnuGetSame"), QStringLiteral("같은버젼"), mergecode::Same, QStringLiteral("같은버젼")},
        {QStringLiteral("GetBrv60"), QStringLiteral("6.0~"), mergecode::V60, QStringLiteral("Brevold6.0 이상")},
        own("GetBrv49", "v4.9~5.9", mergecode::V49),
        own("GetBrv47", "v4.7~4.8", mergecode::V47),
        own("getBrv44", "v4.4~4.6", mergecode::V44),
        own("getBrv43e", "v4.3e", mergecode::V43),
        own("getBrv40", "v4.0~4.3", mergecode::V40),
        own("GetBrv35", "v3.5", mergecode::V35),
        own("GetBrv30", "v3.0", mergecode::V30),
        own("GetBrv25", "v2.5", mergecode::V25),
        own("GetBrv20", "v2.0", mergecode::V20),
        own("getBrv15", "v1.5", mergecode::V15),
    };
}

QString mergeSourceTable(int code)
{
    return isOlderProduct(code) ? QStringLiteral("jusolist") : data::kMemberTable;
}

QString mergeOrderColumn(int code)
{
    return isOlderProduct(code) ? QStringLiteral("name") : QStringLiteral("성명");
}

bool singleAddressVersion(int code)
{
    // For these versions the file holds one address per member, and MergeOptions::companyAddress
    // decides whether it becomes the company's or the home address.
    return isOlderProduct(code) && code != mergecode::V43;
}

// Plans the copying once, so that each row later needs only positions. A field missing on either
// side throws here, which in mergeMembers is before the transaction begins. count_ leaves out the
// target's last field.
MemberRowWriter::MemberRowWriter(int code, const QList<importsrc::Column> &sourceColumns, const db::TableDef &target,
                                 const MergeOptions &options)
    : code_(code), count_(target.fieldCount() - 1)
{
    // Source columns are found by trimmed, lower-case name, so spelling differences in case or
    // outer blanks between files do not matter.
    for (int i = 0; i < sourceColumns.size(); ++i)
        columns_.insert(sourceColumns.at(i).name.trimmed().toLower(), i);
    if (isOlderProduct(code))
        planOlderProduct(code, target, options);
    else
        planMemberTable(code, target);
}

int MemberRowWriter::required(const QString &name) const
{
    // For columns the plan cannot do without; column() itself answers with a negative number when
    // there is none.
    const int c = column(name);
    if (c < 0)
        refuse(QStringLiteral("원본 파일의 %1 테이블에 '%2' 필드가 없습니다. 버전을 바르게 선택했는지 확인해 주세요.")
                   .arg(mergeSourceTable(code_), name));
    return c;
}

// Builds the plan for files whose members are in jusolist. fields_ pairs a target position with a
// source column and a way of taking its text, and fixed_ holds texts that are the same for each
// member. Target fields named in neither become empty texts in newMember.
void MemberRowWriter::planOlderProduct(int code, const db::TableDef &target, const MergeOptions &options)
{
    // Files of 1.5 have no map of their own; those whose jusolist has the columns 2.0 reads are read as 2.0 files.
    static const QStringList kColumnsOf20 = {
        QStringLiteral("name"), QStringLiteral("telcompany"), QStringLiteral("telhome"), QStringLiteral("fax"),
        QStringLiteral("beepper"), QStringLiteral("ID"), QStringLiteral("etc"), QStringLiteral("setDate"),
        QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("zipcode")};
    if (code == mergecode::V15) {
        for (const QString &c : kColumnsOf20)
            if (column(c) < 0)
                refuse(QStringLiteral("이 파일(v1.5)의 형식은 지원하지 않습니다. jusolist 테이블에 '%1' 필드가 없습니다.")
                           .arg(c));
        // Only this local code changes, so all comparisons below treat the file as 2.0, while
        // code_ keeps the code that was chosen.
        code = mergecode::V20;
    }
    const bool early = code <= mergecode::V35;   // 2.0 .. 3.5 write their dates with dots
    // Looks up both ends at once, so a missing target field or source column refuses the merge
    // while planning, not at some row.
    auto take = [&](const QString &field, Take how, const QString &sourceColumn) {
        fields_ << Field{targetPosition(target, field), how, required(sourceColumn)};
    };
    auto fixed = [&](const QString &field, const QString &value) {
        fixed_ << qMakePair(targetPosition(target, field), value);
    };
    take(QStringLiteral("일자"), early ? Take::Dotted : Take::Date, QStringLiteral("setDate"));
    take(QStringLiteral("성명"), Take::Copy, QStringLiteral("name"));
    // Columns are asked for only from the version that is expected to have them; for older files
    // the target field is left empty instead of the merge being refused.
    if (code >= mergecode::V40)
        take(QStringLiteral("직책"), Take::Copy, QStringLiteral("Position"));
    if (code >= mergecode::V30)
        take(QStringLiteral("회사명"), Take::Company, QStringLiteral("company"));
    take(QStringLiteral("전화1"), Take::Copy, QStringLiteral("telcompany"));
    take(QStringLiteral("전화2"), Take::Copy, QStringLiteral("telhome"));
    take(QStringLiteral("전화3"), Take::Copy, QStringLiteral("fax"));
    if (code >= mergecode::V30)
        take(QStringLiteral("전화4"), Take::Copy, QStringLiteral("teletc"));
    // Both fields read the same column here, and value() lets each number through to only one of
    // them. From 2.5 on, the mobile and the pager have columns of their own.
    if (code == mergecode::V20) {
        take(QStringLiteral("전화5"), Take::PagerPhone, QStringLiteral("beepper"));
        take(QStringLiteral("홈페이지"), Take::PagerHomePage, QStringLiteral("beepper"));
    } else {
        take(QStringLiteral("전화5"), Take::Copy, QStringLiteral("HANDPHONE"));
        take(QStringLiteral("홈페이지"), Take::Copy, QStringLiteral("beepper"));
        take(QStringLiteral("이메일"), Take::Copy, QStringLiteral("email"));
        take(QStringLiteral("그룹"), Take::Copy, QStringLiteral("Group"));
    }
    take(QStringLiteral("비고1"), Take::Copy, QStringLiteral("ID"));
    take(QStringLiteral("비고2"), Take::Copy, QStringLiteral("etc"));
    if (code == mergecode::V44)
        for (int n = 1; n <= 14; ++n)
            take(QStringLiteral("참고%1").arg(n), Take::Copy, QStringLiteral("item%1").arg(n));
    // Only 4.4 is read for a separate entry time; for the others setDate fills both 일자 and 입력일시.
    take(QStringLiteral("입력일시"), early ? Take::Dotted : Take::Date,
         code == mergecode::V44 ? QStringLiteral("DateTime") : QStringLiteral("setDate"));
    if (early)
        fixed(QStringLiteral("인쇄추가"), QStringLiteral("1"));
    else
        take(QStringLiteral("인쇄추가"), Take::Copy, QStringLiteral("addprn"));

    if (code == mergecode::V43) {
        // 4.3e keeps both addresses: the plain columns are the home address, the "c" ones the company's.
        take(QStringLiteral("주소21"), Take::Copy, QStringLiteral("Address1"));
        take(QStringLiteral("주소22"), Take::Copy, QStringLiteral("Address2"));
        take(QStringLiteral("우편번호2"), Take::Copy, QStringLiteral("zipcode"));
        take(QStringLiteral("주소11"), Take::Copy, QStringLiteral("Address1c"));
        take(QStringLiteral("주소12"), Take::Copy, QStringLiteral("Address2c"));
        take(QStringLiteral("우편번호1"), Take::Copy, QStringLiteral("zipcodec"));
        // Not an ordinary copy, because the meaning is reversed: newMember writes 배달장소 "1" where
        // this column holds "0", and "0" for anything else, Null included.
        whereprn_ = required(QStringLiteral("whereprn"));
        targetDelivery_ = targetPosition(target, QStringLiteral("배달장소"));
    } else {
        // One answer moves the three address columns and the delivery place together, so 배달장소
        // always points at the address that was filled: "0" for the company, "1" for home.
        const bool company = options.companyAddress;
        take(company ? QStringLiteral("주소11") : QStringLiteral("주소21"), Take::Copy, QStringLiteral("Address1"));
        take(company ? QStringLiteral("주소12") : QStringLiteral("주소22"), Take::Copy, QStringLiteral("Address2"));
        take(company ? QStringLiteral("우편번호1") : QStringLiteral("우편번호2"), Take::Copy, QStringLiteral("zipcode"));
        fixed(QStringLiteral("배달장소"), company ? QStringLiteral("0") : QStringLiteral("1"));
    }
    fixed(QStringLiteral("금액유무"), QStringLiteral("1"));
    fixed(QStringLiteral("분기구분"), QStringLiteral("0"));
}

// Builds the plan for files whose table is laid out like the target's. Most columns are copied by
// position, not by name, so the order of the source's columns matters.
void MemberRowWriter::planMemberTable(int code, const db::TableDef &target)
{
    const int sourceCount = int(columns_.size());
    // The source's own number is only ever used to look a member up, never copied into a field.
    int sourceCodeman = column(QStringLiteral("codeman"));
    // Without a column of that name the last one is taken for the member number and kept out of
    // the copying.
    if (sourceCodeman < 0)
        sourceCodeman = sourceCount - 1;
    // A target position whose source column is absent, or is the member number, gets no entry; it
    // stays an empty text in a new member and is left alone by an update.
    auto copyFrom = [&](int to, int from) {
        if (from < sourceCount && from != sourceCodeman)
            fields_ << Field{to, Take::Copy, from};
    };
    if (code == mergecode::V47) {
        // The first 34 positions are copied as they stand; the three fields below are looked up by
        // name, so they may stand elsewhere in a 4.7 file.
        for (int p = 0; p < 34 && p < count_; ++p)
            copyFrom(p, p);
        for (const char *name : {"입력일시", "인쇄추가", "배달장소"})
            fields_ << Field{targetPosition(target, QString::fromUtf8(name)), Take::Copy,
                             required(QString::fromUtf8(name))};
        fixed_ << qMakePair(targetPosition(target, QStringLiteral("금액유무")), QStringLiteral("1"))
               << qMakePair(targetPosition(target, QStringLiteral("분기구분")), QStringLiteral("0"));
        return;
    }
    for (int p = 0; p < count_; ++p) {
        // 4.9 .. 5.9 files keep 이메일 and 비고1 the other way round.
        const int source = code == mergecode::V49 && (p == 16 || p == 17) ? 33 - p : p;
        // 33 - p turns 16 into 17 and 17 into 16; other positions copy straight across.
        copyFrom(p, source);
    }
    // Remembered so that a Null delivery place can be turned into "0". The 4.7 plan has returned
    // before this, so there a Null is copied as Null.
    sourceDelivery_ = required(QStringLiteral("배달장소"));
    targetDelivery_ = targetPosition(target, QStringLiteral("배달장소"));
    // Only these two codes look for members already in the target; with the others each source
    // member is added as a new one.
    if (code == mergecode::V60 || code == mergecode::Same) {
        matches_ = true;
        required(QStringLiteral("codeman"));
        for (int k = 0; k < TargetMember::kFields; ++k)
            matchColumns_[k] = required(kMatchFields[k]);
        // An update writes just the positions the source supplies, so target fields the source has
        // no column for keep their values.
        for (const Field &f : std::as_const(fields_))
            updated_ << f.target;
        // Needed even without a copy into it, because newMember may still set the delivery place.
        if (!updated_.contains(targetDelivery_))
            updated_ << targetDelivery_;
        // updatedValues relies on ascending order to hand back the full list unchanged when every
        // position is updated.
        std::sort(updated_.begin(), updated_.end());
    }
}

QString MemberRowWriter::value(const importsrc::Row &row, const Field &f) const
{
    // A value that holds nothing stays Null; a date that holds nothing is the empty date.
    const QString t = row.text(f.source);
    switch (f.take) {
    case Take::Copy: return t;
    case Take::Date: return t.isNull() ? QString(QLatin1String("")) : t;
    case Take::Dotted: return t.isNull() ? QString(QLatin1String("")) : PointDate(t);
    case Take::Company: return LeftH(t, 25);   // the older product's company names held 25 bytes
    case Take::PagerPhone:
    case Take::PagerHomePage: {
        // 2.0 kept pagers and mobiles in one column; the paging services' numbers begin 015 or 012.
        const bool pager = t.startsWith(QLatin1String("015")) || t.startsWith(QLatin1String("012"));
        // The two takes are complements: "0151234567" goes to 홈페이지 and leaves 전화5 empty,
        // "0111234567" the other way round. A Null is no pager number, so 전화5 becomes Null and
        // 홈페이지 an empty text.
        return pager == (f.take == Take::PagerHomePage) ? t : QString(QLatin1String(""));
    }
    }
    return t;
}

QStringList MemberRowWriter::newMember(const importsrc::Row &row) const
{
    // The start value is an empty text, not a null one, because a null QString would be written as
    // Null.
    QStringList values(count_, QString(QLatin1String("")));
    for (const Field &f : fields_)
        values[f.target] = value(row, f);
    for (const auto &[position, text] : fixed_)
        values[position] = text;
    // The delivery rules come after the copies and fixed texts because they replace what those put
    // there: a copied Null becomes "0", the company.
    if (deliveryUnset(row))
        values[targetDelivery_] = QStringLiteral("0");
    if (whereprn_ >= 0)
        values[targetDelivery_] = !row.isNull(whereprn_) && row.text(whereprn_) == QLatin1String("0")
                                      ? QStringLiteral("1")
                                      : QStringLiteral("0");
    return values;
}

bool MemberRowWriter::deliveryUnset(const importsrc::Row &row) const
{
    return sourceDelivery_ >= 0 && row.isNull(sourceDelivery_);
}

QStringList MemberRowWriter::updatedValues(const importsrc::Row &row) const
{
    // Built as for a new member and then narrowed, so updates follow the same conversions and
    // delivery rules.
    const QStringList all = newMember(row);
    if (updated_.size() == all.size())
        return all;   // every position (they are in ascending order)
    QStringList out;
    out.reserve(updated_.size());
    for (int p : updated_)
        out << all.at(p);
    return out;
}

// Joins the texts into one string and notes where each ends, which saves a string per field for
// every target member. Kim, ABC, Null, 010 and 7 give the ends 3, 6, 6, 9 and 10. A Null adds no
// characters, so only its bit in nulls_ tells it from an empty text.
TargetMember::TargetMember(const std::array<QStringView, kFields> &texts, const std::array<bool, kFields> &nulls)
    : nulls_(0)
{
    qsizetype length = 0;
    for (int k = 0; k < kFields; ++k)
        length += nulls[k] ? 0 : texts[k].size();
    texts_.reserve(length);
    for (int k = 0; k < kFields; ++k) {
        if (nulls[k])
            nulls_ |= 1u << k;
        else
            texts_ += texts[k];
        ends_[k] = int(texts_.size());
    }
}

// The view points into this object's own string and must not be used after the member is changed
// or removed. In the constructor's example field 3 starts at 6 and is 3 long.
QStringView TargetMember::text(int field) const
{
    const int start = field == 0 ? 0 : ends_[field - 1];
    return QStringView(texts_).mid(start, ends_[field] - start);
}

// Decides what to do with a source row whose number was found in the target, `found` being null
// when it was not. The number alone is not enough: name, company and both phones must agree too,
// otherwise the row is a different member and is added.
MatchResult matchMember(const TargetMember *found, const MemberRowWriter &writer, const importsrc::Row &row)
{
    if (!found)
        return MatchResult::NewMember;
    auto column = [&](int k) { return writer.matchColumns()[k]; };
    auto equal = [&](int k) {
        const int c = column(k);
        // A Null equals nothing, not even another Null, whereas two empty texts are equal; a
        // member with a Null phone is therefore never matched.
        return !found->isNull(k) && !row.isNull(c) && found->text(k) == row.text(c);
    };
    const int name = column(TargetMember::Name);
    // Name and company must also hold something. As both sides are already equal, looking at one
    // of them is enough.
    const bool same = equal(TargetMember::Name) && equal(TargetMember::Company) && equal(TargetMember::Phone1)
                      && equal(TargetMember::Phone5) && !row.isNull(name) && !row.text(name).isEmpty()
                      && !found->isNull(TargetMember::Company) && !found->text(TargetMember::Company).isEmpty();
    if (!same)
        return MatchResult::NewMember;
    const int own = column(TargetMember::OwnCode);
    // Compared as texts, and only a strictly greater value in the target keeps it: "200" against
    // "150" is kept, while equal values or a Null on either side lead to an update.
    const bool newer = !found->isNull(TargetMember::OwnCode) && !row.isNull(own)
                       && found->text(TargetMember::OwnCode) > QStringView(row.text(own));
    return newer ? MatchResult::Keep : MatchResult::Update;
}

QString mergeSourceRefusal(const QString &chosenPath, const QString &openFilePath)
{
    const QString lower = chosenPath.toLower();
    // The bare pattern "*.mdb" would pass the test of the ending, so it is refused by itself.
    if (lower == QLatin1String("*.mdb") || !lower.endsWith(QLatin1String(".mdb")))
        return QStringLiteral("잘못 선택하셨습니다");
    // The second test catches the same file reached by a differently written path.
    if (chosenPath == openFilePath || paths::sameFile(chosenPath, openFilePath))
        return QStringLiteral("현재 열려있는 화일입니다");
    return QString();
}

namespace {

// Every source member read is counted, whether it was added, updated or left alone; the second box counts every
// matched member, those whose own values were newer included. The cuts are told after both.
QStringList successMessages(const MergeOutcome &o)
{
    QStringList messages{QStringLiteral("%1건의 데이타를 성공적으로 결합하였습니다").arg(o.read)};
    const int matched = o.updated + o.kept;
    if (matched > 0)
        messages << QStringLiteral("%1개의 동명 데이타를 \r\n최근 자료로 업데이트 하였습니다").arg(matched);
    messages.last() += cutListNote(o.cuts, false);
    return messages;
}

// Logs the error and builds a new outcome, so counts gathered before the failure are not reported.
// Row 0 means the failure belongs to no particular member, and the text then names none.
MergeOutcome failed(const AppError &error, int row = 0, const QString &name = QString())
{
    LogError(kSource, QStringLiteral("GetData"), error);
    MergeOutcome o;
    o.failedRow = row;
    o.failedName = name;
    o.reason = error.description;
    QString text = QStringLiteral("데이타 결합이 성공적으로 되지 않았습니다\r\n");
    if (row > 0)
        text += QStringLiteral("%1번째 회원(%2): ").arg(row).arg(name);
    text += error.description + QStringLiteral("\r\n결합된 데이타는 없습니다");
    o.messages << text;
    return o;
}

// The source's members, held until they can be visited in the order of their names.
class SourceRows {
public:
    void add(const importsrc::Row &row) { rows_.push_back(row); }
    int size() const { return int(rows_.size()); }
    // Indexes of the rows in the order of a column's texts (as QString orders them; rows of the same text keep
    // their order); a row whose text holds no value comes first.
    std::vector<int> orderBy(int column) const
    {
        // The texts' first four letters packed into one number settle most comparisons without reading the texts.
        struct Key {
            bool null;
            // Each of the four letters takes 16 bits, the first one highest, so comparing the
            // numbers orders the texts by their first four UTF-16 units.
            quint64 prefix;
            // A view into the held row, so the rows must not change while the keys are in use.
            QStringView text;
            // The row's place in the source; it settles ties, because std::sort by itself does not
            // keep equal elements in order.
            int row;
        };
        std::vector<Key> keys;
        keys.reserve(rows_.size());
        for (int i = 0; i < size(); ++i) {
            const bool null = rows_[i].isNull(column);
            const QStringView text = null ? QStringView() : QStringView(rows_[i].texts.at(column));
            quint64 prefix = 0;
            // Missing letters count as zero, which puts "AB" before "ABC". Equal prefixes may
            // still hide different texts, so the comparison below then reads them.
            for (int k = 0; k < 4; ++k)
                prefix = (prefix << 16) | (k < text.size() ? text.at(k).unicode() : 0u);
            keys.push_back(Key{null, prefix, text, i});
        }
        std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            if (a.null != b.null)
                return a.null;
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            const int c = a.text.compare(b.text);
            return c != 0 ? c < 0 : a.row < b.row;
        });
        std::vector<int> order;
        order.reserve(keys.size());
        for (const Key &k : keys)
            order.push_back(k.row);
        return order;
    }
    // Hands a row over; it is no longer held (so the rows are let go of one by one as they are written).
    importsrc::Row take(int i) { return std::move(rows_[i]); }

private:
    std::vector<importsrc::Row> rows_;
};

// The target's members by number, with the fields the match compares.
QHash<qint64, TargetMember> targetMembers(db::Database &target, const QString &table)
{
    QStringList select;
    for (const QString &f : kMatchFields)
        select << db::quoteId(f);
    QHash<qint64, TargetMember> known;
    // codeman is result column 0, so match field k is read from column k + 1.
    target.forEachRow(QStringLiteral("select codeman, %1 from %2").arg(select.join(QLatin1String(", ")), db::quoteId(table)),
                      {}, [&](const db::Database::RowView &r) {
                          std::array<QString, TargetMember::kFields> texts;
                          std::array<QStringView, TargetMember::kFields> views;
                          std::array<bool, TargetMember::kFields> nulls{};
                          for (int k = 0; k < TargetMember::kFields; ++k) {
                              nulls[k] = r.isNull(k + 1);
                              // `texts` owns the string and `views` points to it; both last until
                              // the TargetMember below has copied the characters.
                              if (!nulls[k])
                                  views[k] = texts[k] = r.text(k + 1);
                          }
                          known.insert(r.integer(0), TargetMember(views, nulls));
                      });
    return known;
}

// The match fields of a member about to hold these values; `positions[k]` is where field k stands among them (-1:
// not among them, it keeps what `before` has).
TargetMember memberHolding(const QStringList &values, const std::array<int, TargetMember::kFields> &positions,
                           const TargetMember &before = {})
{
    // Views are enough here, since TargetMember's constructor copies what they point to before the
    // function returns.
    std::array<QStringView, TargetMember::kFields> texts;
    std::array<bool, TargetMember::kFields> nulls{};
    for (int k = 0; k < TargetMember::kFields; ++k) {
        // A null text is written as Null, so the member then holds no value there.
        nulls[k] = positions[k] >= 0 ? values.at(positions[k]).isNull() : before.isNull(k);
        if (!nulls[k])
            texts[k] = positions[k] >= 0 ? QStringView(values.at(positions[k])) : before.text(k);
    }
    return TargetMember(texts, nulls);
}

} // namespace

// Does the whole merge on an opened source and target. Planning and reading finish before the
// transaction starts; each row is then matched, fitted to the field sizes and written, and only
// the commit at the end makes the result count.
MergeOutcome mergeMembers(importsrc::Source &source, int code, db::Database &target, const MergeOptions &options)
{
    // Declared outside the try so that the handlers can name the member being written; 0 means
    // none is.
    int visiting = 0;
    QString visitingName;
    try {
        MergeOutcome out;
        const QString table = mergeSourceTable(code);
        const db::TableDef def = target.tableDef(data::kMemberTable);
        const MemberRowWriter writer(code, source.columns(table), def, options);
        const int orderColumn = writer.column(mergeOrderColumn(code));
        // All rows have to be held, because the first in name order may be the last one read.
        SourceRows rows;
        source.readRows(table, [&](const importsrc::Row &r) {
            rows.add(r);
            return true;
        });
        out.read = rows.size();

        // The last field is left out of the insert; the number a new member gets is read back with
        // lastInsertId.
        const int count = def.fieldCount() - 1;
        const QStringList names = def.fieldNames().mid(0, count);
        const QList<int> sizes = fieldSizes(def, count);
        const QStringList captions = fieldCaptions(target, def, count);
        QStringList updateCaptions;
        CutList cuts;
        const QString insert = db::Database::insertStatement(def.name, names);

        // Codes 60 and 61: the target's members by number, kept current as the merge adds and updates, so that a
        // later source member sees them as the file then holds them. A matched member is rewritten only when one of
        // its values differs from the source's (compared exactly, letter case counting).
        QHash<qint64, TargetMember> known;
        // Where each match field stands in the two kinds of value list: the full list of a new
        // member, and the shorter one of an update, with -1 for a field the update does not write.
        std::array<int, TargetMember::kFields> newPositions{}, updatedPositions{};
        // For two updated fields a and b it becomes: set a = ?1, b = ?2 where codeman = ?3 and not
        // (a is ?1 and b is ?2).
        QString update;
        const QString keepDelivery = QStringLiteral("update %1 set %2 = '0' where codeman = ?")
                                         .arg(db::quoteId(def.name), db::quoteId(QStringLiteral("배달장소")));
        QList<int> updateSizes;
        // May be negative for older files, and is used only when the writer matches, which
        // requires the column.
        const int sourceCodeman = writer.column(QStringLiteral("codeman"));
        if (writer.matches()) {
            known = targetMembers(target, def.name);
            QStringList assign, same;
            const QList<int> &positions = writer.updatedPositions();
            for (int j = 0; j < positions.size(); ++j) {
                const QString field = db::quoteId(names.at(positions.at(j)));
                assign << QStringLiteral("%1 = ?%2").arg(field).arg(j + 1);
                // "is" treats two Nulls as the same; with "=" the comparison would give Null and a
                // row with a Null in it could be passed over.
                same << QStringLiteral("%1 is ?%2 collate binary").arg(field).arg(j + 1);
                updateSizes << sizes.at(positions.at(j));
                updateCaptions << captions.value(positions.at(j));
            }
            for (int k = 0; k < TargetMember::kFields; ++k) {
                newPositions[k] = def.fieldIndex(kMatchFields[k]);
                updatedPositions[k] = writer.updatedPositions().indexOf(newPositions[k]);
            }
            // One value for each position, bound once for the assignment and the comparison.
            update = QStringLiteral("update %1 set %2 where codeman = ?%3 and not (%4)")
                         .arg(db::quoteId(def.name), assign.join(QLatin1String(", ")))
                         .arg(positions.size() + 1)
                         .arg(same.join(QLatin1String(" and ")));
        }

        // An exception from here on leaves the block without the commit, on which the failure
        // text's "no data was merged" depends.
        db::Transaction transaction(target);
        for (int i : rows.orderBy(orderColumn)) {
            const importsrc::Row row = rows.take(i);
            // Counts in name order, so a row number in a message is the place in that order, not
            // in the source file.
            ++visiting;
            cuts.setRow(visiting);
            visitingName = row.text(orderColumn);
            qint64 key = 0;
            const TargetMember *found = nullptr;
            if (writer.matches() && !row.isNull(sourceCodeman)) {
                bool number = false;
                // A text that is not a whole number leaves `number` false, and the row is then
                // handled as a new member.
                key = row.text(sourceCodeman).toLongLong(&number);
                const auto it = known.constFind(key);
                if (number && it != known.constEnd())
                    found = &it.value();
            }
            switch (matchMember(found, writer, row)) {
            case MatchResult::NewMember: {
                QStringList values = writer.newMember(row);
                // Runs before both the write and the entry in `known`, so later rows are compared
                // with the shortened texts the file really holds.
                fitListed(values, sizes, captions, cuts);
                target.executeTexts(insert, values);
                ++out.added;
                // Must follow its own insert directly, since lastInsertId speaks of the latest
                // one.
                if (writer.matches())
                    known.insert(target.lastInsertId(), memberHolding(values, newPositions));
                break;
            }
            case MatchResult::Update: {
                QStringList values = writer.updatedValues(row);
                fitListed(values, updateSizes, updateCaptions, cuts);
                target.executeTexts(update, values, {key});
                // Counted even when the statement found all values equal and rewrote nothing.
                ++out.updated;
                // The key is already in the map, since `found` came from there; match fields the
                // update does not write are carried over from it.
                known[key] = memberHolding(values, updatedPositions, *found);
                break;
            }
            case MatchResult::Keep:
                // Nothing is copied into a member whose own values are newer, but a source member that names no
                // delivery place still sends its mail to the company.
                if (writer.deliveryUnset(row))
                    target.execute(keepDelivery, {key});
                ++out.kept;
                break;
            }
        }
        // All members are written by now, so a failing commit is not blamed on the last one
        // visited.
        visiting = 0;
        transaction.commit();
        out.ok = true;
        out.cuts = cuts.values();
        out.messages = successMessages(out);
        return out;
    } catch (const AppError &e) {
        return failed(e, visiting, visitingName);
    } catch (const std::exception &e) {
        // Errors of other types are first put into an AppError that knows the source table, so
        // both handlers report alike.
        return failed(reader::readFailure(e, mergeSourceTable(code)), visiting, visitingName);
    }
}

MergeOutcome mergeMemberFile(const QString &sourcePath, int code, db::Database &target, const MergeOptions &options,
                             const QString &workFolder)
{
    const QString name = QFileInfo(sourcePath).fileName();
    // The folder and the name are simply joined, so workFolder has to end in a slash.
    const QString copy = workFolder + name;
    QDir().mkpath(workFolder);   // a folder that cannot be made fails the copy with its cause
    const safefile::Result copied = safefile::copy(sourcePath, copy);
    if (!copied)
        return failed(AppError(AppError::PermissionDenied,
                               QStringLiteral("%1 파일을 작업 폴더(%2)에 복사하지 못했습니다.").arg(name, workFolder)
                                   + QLatin1Char('\n') + copied.message,
                               kSource));
    // A read-only source gives a read-only copy, which could not be removed afterwards.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
    MergeOutcome out;
    try {
        // Owned inside the try block, so the source is closed before the copy is removed below;
        // some systems do not delete a file that is still open.
        const std::unique_ptr<importsrc::Source> source =
            importsrc::openSource(copy, importsrc::SourceKind::Access, reader::Control{options.readWatch, {}});
        out = mergeMembers(*source, code, target, options);
    } catch (const AppError &e) {
        out = failed(e);
    }
    // Reached after success and failure alike, so the copy does not stay in the work folder.
    QFile::remove(copy);
    return out;
}

MergeOutcome mergeAnswered(AppState &state, const QString &sourcePath, int code, const QString &answer,
                           const MergeOptions &options)
{
    const QString work = state.gsAppPath + QStringLiteral("Temp/");
    // "0" merges into the member file that is open; any other answer goes to the file of the
    // source's name in the data folder, created if need be.
    if (answer == QLatin1String("0")) {
        if (!state.gdbMember)
            return failed(AppError(AppError::InvalidArgument, QStringLiteral("열려 있는 회원 파일이 없습니다."), kSource));
        return mergeMemberFile(sourcePath, code, *state.gdbMember, options, work);
    }
    const QString targetPath = state.gsDbDir + QFileInfo(sourcePath).fileName();
    // Has to come before the target is opened, because source and target would otherwise be one
    // file, merged into itself.
    if (paths::sameFile(targetPath, sourcePath)) {
        MergeOutcome refused;
        refused.reason = QStringLiteral("%1 파일은 고른 원본 파일 자신이므로 그 파일에 결합할 수 없습니다. 현재 파일에 추가하거나 "
                                        "다른 폴더의 파일을 골라 주세요.")
                             .arg(QFileInfo(sourcePath).fileName());
        refused.messages << refused.reason;
        return refused;
    }
    // Noted before the file is created; afterwards nothing would tell a new file from one that was
    // already there.
    const bool made = !QFileInfo::exists(targetPath);
    std::shared_ptr<db::Database> target;
    try {
        target = made ? data::createMemberFile(targetPath) : data::openMemberFile(targetPath, state.runFileCheck);
    } catch (const AppError &e) {
        return failed(e);
    }
    const MergeOutcome out = mergeMemberFile(sourcePath, code, *target, options, work);
    // Closed and released before the removal below, which concerns only a file made by this call;
    // a file that existed before stays even when the merge fails.
    target->close();
    target.reset();
    if (!out.ok && made)
        QFile::remove(targetPath);   // nothing was merged: no empty file is left behind
    return out;
}

} // namespace transfer
