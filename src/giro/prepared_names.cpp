#include "giro/prepared_names.h"

#include "common/rules.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "giro/prepared_items.h"
#include "giro/slip_items.h"

#include <QStringList>

namespace giro {

namespace {

QString byName(const PreparedMember &m, const QString &name) { return m.named.value(name).toString(); }

QString atPosition(const PreparedMember &m, int position) { return m.fields.value(position).toString(); }

// The two lines of the address the mail goes to: the company's unless 배달장소 is "1", whether filled in or not.
struct Delivery {
    bool company = true;
    QString line1;
    QString line2;
};

Delivery delivery(const PreparedMember &m)
{
    if (byName(m, QStringLiteral("배달장소")) == u"1")
        return {false, byName(m, QStringLiteral("주소21")), byName(m, QStringLiteral("주소22"))};
    return {true, byName(m, QStringLiteral("주소11")), byName(m, QStringLiteral("주소12"))};
}

QString nameWithHonorific(const PreparedMember &m, const PreparedNames &names)
{
    const QString name = byName(m, QStringLiteral("성명"));
    if (names.titleIncl != 0)
        return name + u' ' + names.honorific;
    return name + u' ' + byName(m, QStringLiteral("직책")) + u' ' + names.honorific;
}

// The company line: the company when the mail goes there and 인쇄추가 asks for it; for the organisations of the
// rules table the company, or the name when it has none, wherever the mail goes.
QString companyLine(const PreparedMember &m, const PreparedNames &names, const Delivery &to)
{
    const QString company = atPosition(m, data::member::Company);
    if (names.companyOrName)
        return TrimSpaces(company).isEmpty() ? atPosition(m, data::member::Name) : company;
    return to.company && byName(m, QStringLiteral("인쇄추가")) == u"1" ? company : QString();
}

// The five forms a row may hold followed by anything (a width, a remark): the first found decides.
std::optional<QString> bracketForm(const QString &content, const PreparedMember &m, const Delivery &to)
{
    if (content.contains(u"주소1 & 주소2("))
        return TrimSpaces(to.line1) + u' ' + to.line2;
    if (content.contains(u"주소1("))
        return TrimSpaces(to.line1);
    if (content.contains(u"주소2("))
        return TrimSpaces(to.line2);
    if (content.contains(u"회사명("))
        return TrimSpaces(atPosition(m, data::member::Company));
    if (content.contains(u"성명("))
        return TrimSpaces(atPosition(m, data::member::Name));
    return std::nullopt;
}

std::optional<QString> itemText(const QString &content, const PreparedNames &names)
{
    const int i = placeholderIndex(content);
    if (i < 0)
        return std::nullopt;
    return names.itemTexts.at(size_t(i));
}

} // namespace

void applyNameRules(PreparedNames &names, const Rules &rules, const QString &organisation)
{
    names.companyOrName = rules.containsCaseSensitive(QStringLiteral("giro.companyOrName"), organisation);
}

std::optional<QString> preparedName(const QString &content, const PreparedMember &member,
                                    const PreparedNames &names)
{
    const Delivery to = delivery(member);
    if (content == u"성명 & 존칭")
        return nameWithHonorific(member, names);
    if (content == u"회사명(창봉투)")
        return to.company ? byName(member, QStringLiteral("회사명")) : QString();
    if (content == u"주소1 & 주소2")
        return TrimSpaces(to.line1) + u' ' + to.line2;
    if (content == u"주소1")
        return TrimSpaces(to.line1);
    if (content == u"주소2")
        return to.line2;
    if (const std::optional<QString> text = bracketForm(content, member, to))
        return text;
    if (content == u"회사명")
        return companyLine(member, names, to);
    return itemText(content, names);
}

} // namespace giro
