/*
 * Composes the six recipient strings for one print-table row. psAddressBlock wraps the row,
 * decides once whether it goes to the company or the home address, and passes that group to a
 * helper for each line, so address, company line, name and zip code agree. The helpers turn a
 * configured field number into a column, with special cases for addresses, telephones, company and
 * name; other numbers are read by position. The settings are built beforehand by
 * addressBlockSettings, which also looks up the organisation's title rule.
 */
#include "print/address_block.h"

#include "common/rules.h"
#include "platform/app_error.h"
#include "platform/vb.h"

namespace print {

namespace {

constexpr int kCompanyPos = 9;
constexpr int kOwnNamePos = 20;      // 한자: the name printed in place of 성명
constexpr int kOwnWordPos = 31;      // 수신꼬리말
constexpr int kWhichNamePos = 32;    // 수신성명
constexpr int kPhoneFields = 20;     // the telephone marks cover positions 0..19

// One row as the block reads it.
class Row {
public:
    Row(const QStringList &names, const QVariantList &values) : names_(names), values_(values) {}

    QString at(int position) const
    {
        return position >= 0 && position < values_.size() ? values_[position].toString() : QString();
    }
    QString named(const QString &name) const
    {
        // The first name that matches wins, whatever its letter case; at() then covers a row with
        // fewer values than names.
        for (int i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return at(i);
        return {};
    }
    bool isNull(const QString &name) const
    {
        for (int i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return i >= values_.size() || values_[i].isNull();
        // An unknown name counts as Null, so a table without 인쇄추가 still gets its company line.
        return true;
    }

private:
    // Both members are references, so the two lists must outlive the Row.
    const QStringList &names_;
    const QVariantList &values_;
};

// The whole-number value of a text; empty, non-numeric or out of range gives 0.
int wholeNumber(const QString &text)
{
    try {
        return vb::CInt(vb::Val(text));
    } catch (const AppError &) {
        return 0;
    }
}

// 0 company, 1 home; any other number takes the company fields but is not company delivery.
int deliveryGroup(const Row &row)
{
    int group = wholeNumber(row.named(QStringLiteral("배달장소")));
    const bool company = !row.named(QStringLiteral("주소11")).isEmpty();
    const bool home = !row.named(QStringLiteral("주소21")).isEmpty();
    // The stored place is overruled only when exactly one of the two addresses is filled: a row
    // marked 0 with just 주소21 becomes 1. With both or neither filled the stored number stands.
    if (!company && home)
        group = 1;
    else if (!home && company)
        group = 0;
    return group;
}

bool companyLineShown(const Row &row, int group)
{
    return group == 0
        && (row.isNull(QStringLiteral("인쇄추가")) || row.named(QStringLiteral("인쇄추가")) != QLatin1String("0"));
}

QString companyLine(const Row &row, int group, const AddressBlockSettings &s)
{
    if (!companyLineShown(row, group))
        return {};
    QString line = row.named(QStringLiteral("회사명"));
    if (s.titleOnCompanyLine)
        line += QLatin1Char(' ') + row.named(QStringLiteral("직책"));
    return line;
}

// Address fields follow the group, not the configured number: in group 1 both 3 and 6 give 주소21,
// in any other group both give 주소11.
QString firstLines(const Row &row, int field, int group, const AddressBlockSettings &s)
{
    const bool home = group == 1;
    switch (field) {
    case 3:
    case 6:
        return row.named(home ? QStringLiteral("주소21") : QStringLiteral("주소11"));
    case 4:
    case 7:
        return row.named(home ? QStringLiteral("주소22") : QStringLiteral("주소12"));
    case kCompanyPos:
        return companyLine(row, group, s);
    default:
        return row.at(field);
    }
}

// Unlike the first lines, this one reads address fields by plain position and prints the company
// without the title.
QString fourthLine(const Row &row, int field, int group, const AddressBlockSettings &s)
{
    if (field == kCompanyPos)
        return companyLineShown(row, group) ? row.named(QStringLiteral("회사명")) : QString();
    // The range test must come before the lookup, since field indexes the marks and may be -1.
    if (field < 0 || field >= kPhoneFields || !s.phone[field])
        return row.at(field);
    const QString phone = QStringLiteral("☎ ");
    if (!row.at(field).isEmpty())
        return phone + row.at(field);
    // An empty Phone1 gives way to Phone5 when that is marked and filled; otherwise an empty
    // marked telephone prints nothing, not a lone ☎.
    if (field == data::member::Phone1 && s.phone[data::member::Phone5] && !row.at(data::member::Phone5).isEmpty())
        return phone + row.at(data::member::Phone5);
    return {};
}

QString nameLine(const Row &row, int group, const AddressBlockSettings &s)
{
    const QString name =
        spacedName(vb::Val(row.at(kWhichNamePos)) == 0 ? row.named(QStringLiteral("성명")) : row.at(kOwnNamePos));
    const QString title = row.named(QStringLiteral("직책"));
    const QString honorific = name.isEmpty() ? QString() : s.env.gsHonorific;
    const QChar blank = QLatin1Char(' ');

    QString base = name;
    if (s.env.giTitleIncl == 0 && group == 0) {
        if (s.env.giTitlePos == 0)
            base = title.isEmpty() ? name : title + blank + name;
        else
            base = name.isEmpty() ? title : name + blank + title;
    }
    // When titles are on and the row has one, only the blank before 수신꼬리말 remains. With 홍길동, 부장,
    // title position 0, group 0 and no 수신꼬리말 the result is "부장 홍 길 동 " plus the honorific.
    const QString separator = s.env.giTitleIncl == 0 && !title.isEmpty() ? QString() : QString(blank);
    return base + blank + row.at(kOwnWordPos) + separator + honorific;
}

QString zipLine(const Row &row, int field, int group)
{
    if (field == data::member::CompanyZip || field == data::member::HomeZip)
        return row.named(group == 1 ? QStringLiteral("우편번호2") : QStringLiteral("우편번호1"));
    return row.at(field);
}

} // namespace

bool companyLineTakesTitle(const Rules &rules, const QString &organisation)
{
    // The exception list beats both other lists.
    return (rules.containsCaseSensitive(QStringLiteral("print.companyLineTitle.Tessaro"), organisation)
            || rules.containsCaseSensitive(QStringLiteral("print.companyLineTitle.Dorvan"), organisation))
        && !rules.containsCaseSensitive(QStringLiteral("print.companyLineTitle.except"), organisation);
}

AddressBlockSettings addressBlockSettings(const PrintEnvironment &env, const members::FieldFlags &phone,
                                          const Rules &rules, const QString &organisation)
{
    return {env, phone, companyLineTakesTitle(rules, organisation)};
}

QString spacedName(const QString &name)
{
    // Counting code points rather than QChars keeps a surrogate pair together as one character.
    const QList<uint> chars = name.toUcs4();
    if (chars.size() > 4)
        return name;
    QString spaced;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (i > 0)
            spaced += QLatin1Char(' ');
        spaced += QString::fromUcs4(reinterpret_cast<const char32_t *>(&chars[i]), 1);
    }
    return spaced;
}

AddressLines psAddressBlock(const QStringList &names, const QVariantList &values, const AddressBlockSettings &s)
{
    const Row row(names, values);
    const int group = deliveryGroup(row);
    const auto &field = s.env.giLineField;
    const int lineCount = s.env.giLineCount;

    AddressLines lines;
    lines[0] = firstLines(row, field[0], group, s);
    lines[1] = firstLines(row, field[1], group, s);
    // giLineCount counts the lines beyond the first two: 0 leaves slots 2 and 3 empty, 1 fills
    // slot 2, and 2 fills both.
    if (lineCount == 1 || lineCount == 2)
        lines[2] = field[2] == kCompanyPos ? companyLine(row, group, s) : row.at(field[2]);
    if (lineCount == 2)
        lines[3] = fourthLine(row, field[3], group, s);
    lines[4] = field[4] == data::member::Name ? nameLine(row, group, s) : row.at(field[4]);
    lines[5] = zipLine(row, field[5], group);
    return lines;
}

} // namespace print
