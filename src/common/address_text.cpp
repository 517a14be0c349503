#include "common/address_text.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

#include <QStringList>

#include <utility>

namespace {

using NamePair = std::pair<const char16_t *, const char16_t *>;

// Short form -> official long form, compared with the whole text. Renamed provinces are written with their
// current names; their old long forms are accepted too. 천안시 lies in 충청남도, and a city keeps its name
// after the province's (제주시 as well as the others).
const NamePair kLongForms[] = {
    {u"서울 ", u"서울특별시 "},
    {u"서울시 ", u"서울특별시 "},
    {u"부산 ", u"부산광역시 "},
    {u"부산시 ", u"부산광역시 "},
    {u"대구 ", u"대구광역시 "},
    {u"대구시 ", u"대구광역시 "},
    {u"인천 ", u"인천광역시 "},
    {u"인천시 ", u"인천광역시 "},
    {u"광주 ", u"광주광역시 "},
    {u"광주시 ", u"광주광역시 "},
    {u"대전 ", u"대전광역시 "},
    {u"대전시 ", u"대전광역시 "},
    {u"울산 ", u"울산광역시 "},
    {u"울산시 ", u"울산광역시 "},
    {u"경기 ", u"경기도 "},
    {u"성남시 ", u"경기도 성남시 "},
    {u"수원시 ", u"경기도 수원시 "},
    {u"부천시 ", u"경기도 부천시 "},
    {u"경기도부천시 ", u"경기도 부천시 "},
    {u"안양시 ", u"경기도 안양시 "},
    {u"과천시 ", u"경기도 과천시 "},
    {u"강원 ", u"강원특별자치도 "},
    {u"강원도 ", u"강원특별자치도 "},
    {u"충북 ", u"충청북도 "},
    {u"충남 ", u"충청남도 "},
    {u"천안시 ", u"충청남도 천안시 "},
    {u"전북 ", u"전북특별자치도 "},
    {u"전라북도 ", u"전북특별자치도 "},
    {u"전주시 ", u"전북특별자치도 전주시 "},
    {u"전남 ", u"전라남도 "},
    {u"경북 ", u"경상북도 "},
    {u"포항시 ", u"경상북도 포항시 "},
    {u"경남 ", u"경상남도 "},
    {u"제주 ", u"제주특별자치도 "},
    {u"제주도 ", u"제주특별자치도 "},
    {u"제주시 ", u"제주특별자치도 제주시 "},
    {u"세종 ", u"세종특별자치시 "},
    {u"세종시 ", u"세종특별자치시 "},
    {u"청주시 ", u"충청북도 청주시 "},
    {u"충주시 ", u"충청북도 충주시 "},
    {u"청주 ", u"충청북도 청주시 "},
};

// Long form at the start of an address -> short form, tried in order.
const NamePair kShortForms[] = {
    {u"서울특별시 ", u"서울 "},
    {u"서울시 ", u"서울 "},
    {u"부산광역시 ", u"부산 "},
    {u"부산시 ", u"부산 "},
    {u"대구광역시 ", u"대구 "},
    {u"대구시 ", u"대구 "},
    {u"인천광역시 ", u"인천 "},
    {u"인천시 ", u"인천 "},
    {u"광주광역시 ", u"광주 "},
    {u"광주시 ", u"광주 "},
    {u"대전광역시 ", u"대전 "},
    {u"대전시 ", u"대전 "},
    {u"울산광역시 ", u"울산 "},
    {u"울산시 ", u"울산 "},
    {u"경기도 ", u"경기 "},
    {u"강원특별자치도 ", u"강원 "},
    {u"강원도 ", u"강원 "},
    {u"충청북도 ", u"충북 "},
    {u"충청남도 ", u"충남 "},
    {u"전북특별자치도 ", u"전북 "},
    {u"전라북도 ", u"전북 "},
    {u"전라남도 ", u"전남 "},
    {u"경상북도 ", u"경북 "},
    {u"경상남도 ", u"경남 "},
    {u"제주특별자치도 ", u"제주 "},
    {u"제주시 ", u"제주 "},
    {u"제주도 ", u"제주 "},
    {u"세종특별자치시 ", u"세종 "},
    {u"세종특별시 ", u"세종 "},
    {u"세종시 ", u"세종 "},
};

// Adds words[next..] to line while the line with the next word stays within limit bytes; returns the first word
// not placed.
qsizetype fillLine(QString &line, const QStringList &words, qsizetype next, int limit)
{
    for (; next < words.size(); ++next) {
        if (LenH(line + words[next]) > limit)
            break;
        line += words[next] + QLatin1Char(' ');
    }
    return next;
}

} // namespace

QString gfJusoConv(const QString &text)
{
    for (const auto &[shortForm, longForm] : kLongForms)
        if (text == QStringView(shortForm))
            return QString::fromUtf16(longForm);
    QString out = text;
    out.remove(QLatin1Char('"'));
    return out;
}

QString gfJusoConv2(const QString &text)
{
    for (const auto &[longForm, shortForm] : kShortForms) {
        const QStringView prefix(longForm);
        if (text.startsWith(prefix))
            return QString::fromUtf16(shortForm) + text.mid(prefix.size());
    }
    return text;
}

QString provinceShortName(const QString &word)
{
    const QString named = word + QLatin1Char(' ');
    for (const auto &[longForm, shortForm] : kShortForms)
        if (named == QStringView(longForm) || named == QStringView(shortForm))
            return QString::fromUtf16(shortForm).chopped(1);
    return QString();
}

AddressLines splitAddressLines(const QString &address)
{
    const QString s = TrimSpaces(address);
    AddressLines out;
    if (LenH(s) <= 40) {
        out.line1 = s;
        return out;
    }
    // Single spaces split: two in a row give an empty word, which keeps the spacing.
    const QStringList words = s.split(QLatin1Char(' '));
    QString a, b, c;
    qsizetype next = fillLine(a, words, 0, 45);
    // A part in brackets starts line 2, with everything after it (a second bracket included).
    const qsizetype bracket = a.indexOf(QLatin1Char('('));
    if (bracket >= 0) {
        b = a.mid(bracket);
        a.truncate(bracket);
    }
    next = fillLine(b, words, next, 49);
    next = fillLine(c, words, next, 49);
    // What fits nowhere stays at the end of the last line rather than being dropped.
    if (next < words.size())
        c += words.mid(next).join(QLatin1Char(' '));
    out.line1 = TrimSpaces(a);
    out.line2 = TrimSpaces(b);
    out.line3 = TrimSpaces(c);
    return out;
}

void SplitAddressLine(QString &line1, QString &line2, QString &line3)
{
    const AddressLines lines = splitAddressLines(line1);
    line1 = lines.line1;
    line2 = lines.line2;
    line3 = lines.line3;
}
