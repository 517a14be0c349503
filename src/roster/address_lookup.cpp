/*
 * Decides whether a left address box triggers a search, and turns a found address into the texts
 * for the zip box and one or two address lines. Both fill functions join the hit's two parts, put
 * back the region word the user typed first, and hand the result to one splitter. They differ in
 * the tidying: only a hit picked from a list is cleaned of leftover dashes and blanks. No state is
 * kept between calls, so the typed region word has to be passed in each time.
 */
#include "roster/address_lookup.h"

#include "common/address_text.h"
#include "common/text_helpers.h"

namespace roster {

namespace {

// The found address laid over the group's boxes; the split's third line goes on after the second, not lost.
AddressFill filled(const QString &zip, const QString &address)
{
    const AddressLines lines = splitAddressLines(address);
    AddressFill f;
    f.zip = zip;
    // Without a second line, fillsSecond stays false and line2 empty; a filled last line ends in
    // one blank.
    if (lines.line2.isEmpty()) {
        f.line1 = lines.line1 + QLatin1Char(' ');
        return f;
    }
    f.line1 = lines.line1;
    f.line2 = TrimSpaces(lines.line2 + QLatin1Char(' ') + lines.line3) + QLatin1Char(' ');
    f.fillsSecond = true;
    return f;
}

QString hitAddress(const addresses::AddressHit &hit)
{
    return TrimSpaces(hit.part1 + QLatin1Char(' ') + hit.part2);
}

} // namespace

QString pfRegionName(const QString &word)
{
    const QString w = TrimSpaces(word);
    // 제주시 is the city on the island, not its province.
    if (w == QStringLiteral("제주시"))
        return QString();
    return provinceShortName(w);
}

QString typedRegionWord(const QString &typed)
{
    return TrimSpaces(typed).section(QLatin1Char(' '), 0, 0);
}

RegionFix psFixRegionWord(const QString &address, const QString &typedRegion)
{
    const QString region = pfRegionName(typedRegion);
    if (region.isEmpty())
        return {address, false};
    const QString a = TrimSpaces(address);
    const qsizetype blank = a.indexOf(QLatin1Char(' '));
    // A one-word address has nothing after the region to keep, so it comes back trimmed and
    // unfixed.
    if (blank < 0)
        return {a, false};
    const QString found = a.left(blank);
    // The second test catches long forms that pfRegionName does not know exactly: the word must
    // hold both "특별" and the short region name.
    const bool same = pfRegionName(found) == region
                      || (found.size() >= 5 && found.contains(QStringLiteral("특별")) && found.contains(region));
    if (!same)
        return {a, false};
    // mid(blank) keeps the separating blank: "서울특별시 종로구" with "서울" typed has its blank at 5 and
    // becomes "서울 종로구".
    return {typedRegion + a.mid(blank), true};
}

LookupGate lookupGate(const QString &text, const QString &entryText, bool lookupOn, bool listOpen)
{
    if (!lookupOn || listOpen)
        return LookupGate::NotRun;
    if (text == entryText)
        return LookupGate::Unchanged;
    // The length is taken after trimming, but the blanks are counted in the text as it stands,
    // leading and trailing ones included.
    if (TrimSpaces(text).size() <= 1 || text.count(QLatin1Char(' ')) > 3)
        return LookupGate::TooShort;
    return LookupGate::Search;
}

AddressFill oneHitFill(const addresses::AddressHit &hit, const QString &typedRegion)
{
    return filled(hit.zip, psFixRegionWord(hitAddress(hit), typedRegion).address);
}

AddressFill pickedFill(const addresses::AddressHit &hit, const QString &typedRegion)
{
    QString address = hitAddress(hit);
    // The order matters: "-0 " goes only with its blank, so "12-0 " becomes "12 " while "12-05"
    // stays. Replacing a free-standing "-0 " leaves two blanks together, which the last pass
    // joins.
    address.replace(QStringLiteral("  "), QStringLiteral(" "));
    address.remove(QStringLiteral("- "));
    address.replace(QStringLiteral("-0 "), QStringLiteral(" "));
    address.replace(QStringLiteral("  "), QStringLiteral(" "));
    const RegionFix fix = psFixRegionWord(address, typedRegion);
    // The province name is shortened only when the typed word was not put back, so the user's own
    // wording is never converted.
    return filled(hit.zip, TrimSpaces(fix.fixed ? fix.address : gfJusoConv2(address)));
}

} // namespace roster
