/*
 * Turns two address lines into a short search text. splitRoadAddress joins the lines, deals their
 * characters into six word slots and hands these to matchPatterns. The patterns look at fixed
 * slots from w2 on, so a word's position matters as much as its ending. For example, "서울 강남구 테헤란로
 * 123" puts the road in w2 and the number in w3, and pattern 1 gives "테헤란로 123".
 */
#include "addresses/address_split.h"

#include "common/text_helpers.h"

namespace addresses {
namespace {

// Slots the text does not reach are empty. The emptiness test keeps front() from being called on
// them and lets the patterns name a slot without counting words first.
bool beginsDigit(const QString &w) { return !w.isEmpty() && isAsciiDigit(w.front()); }
bool endsDigit(const QString &w) { return !w.isEmpty() && isAsciiDigit(w.back()); }
bool endsIn(const QString &w, const QString &tail) { return w.endsWith(tail); }
bool endsInRoad(const QString &w) { return endsIn(w, QStringLiteral("로")) || endsIn(w, QStringLiteral("길")); }
bool endsInGil(const QString &w) { return endsIn(w, QStringLiteral("길")); }

QString cutAtParen(const QString &w)
{
    const qsizetype p = w.indexOf(QLatin1Char('('));
    return p < 0 ? w : w.left(p);
}

// The building number of a word: the part before "(", digits and "-" only.
QString number(const QString &w) { return SuJuso(cutAtParen(w)); }

QString joined(const QString &a, const QString &b = {}) { return xTrim(a + b); }

qsizetype firstDigit(const QString &w)
{
    for (qsizetype i = 0; i < w.size(); ++i)
        if (isAsciiDigit(w.at(i)))
            return i;
    return -1;
}

// Cuts at the first digit, not at the last number: "양지로12번길5" becomes "양지로 12번길5".
QString splitAtDigit(const QString &w)
{
    const qsizetype i = firstDigit(w);
    return i < 0 ? w : w.left(i) + QLatin1Char(' ') + w.mid(i);
}

bool holdsRoad(const QString &w) { return w.contains(QStringLiteral("로")) || w.contains(QStringLiteral("길")); }

// The patterns in their order; the first that holds gives the search text.
std::pair<int, QString> matchPatterns(const std::array<QString, 6> &w, bool current)
{
    const QString sp = QStringLiteral(" ");
    if (endsInRoad(w[2]) && beginsDigit(w[3]) && !endsInGil(w[3]))
        return {1, w[2] + sp + number(w[3])};
    // Stands before pattern 4, so for the current member w5 is kept: "판교로", "123", "4층" in w3 to
    // w5 give "판교로 123 4층", where the batch gets "판교로 123" from pattern 4.
    if (current && (endsIn(w[3], QStringLiteral("로")) || endsIn(w[4], QStringLiteral("번길"))) && beginsDigit(w[4])
        && !endsInGil(w[5])) {
        QString w5 = w[5];
        w5.remove(QLatin1Char('.'));
        return {2, w[3] + sp + cutAtParen(w[4] + sp + w5)};
    }
    if (endsInRoad(w[4]) && beginsDigit(w[5]) && !endsInGil(w[5]))
        return {3, w[4] + sp + number(w[5])};
    if (endsInRoad(w[3]) && !endsIn(w[2], QStringLiteral("로")) && beginsDigit(w[4]) && !endsInGil(w[4]))
        return {4, w[3] + sp + number(w[4])};
    // Takes what patterns 1 and 4 turn away, a branch road after its main road: "백제대로", "12번길",
    // "5" give "백제대로12번길 5".
    if (endsIn(w[2], QStringLiteral("로")) && endsInGil(w[3]) && beginsDigit(w[4]))
        return {5, joined(w[2], w[3]) + sp + number(w[4])};
    if (endsInGil(w[3]) && beginsDigit(w[4]))
        return {6, joined(w[2]) + sp + number(w[4])};
    if (endsIn(w[3], QStringLiteral("로")) && endsInGil(w[4]) && beginsDigit(w[5]))
        return {7, joined(w[3], w[4]) + sp + number(w[5])};
    if (beginsDigit(w[3]) && endsIn(w[3], QStringLiteral("로")) && w[3].size() < 3 && beginsDigit(w[4]))
        return {8, joined(w[2], w[3]) + sp + number(w[5])};
    if (beginsDigit(w[4]) && endsIn(w[4], QStringLiteral("로")) && w[4].size() < 3 && beginsDigit(w[5]))
        return {9, joined(w[3], w[4]) + sp + number(w[5])};
    if (holdsRoad(w[2]) && endsDigit(w[2]))
        return {10, splitAtDigit(w[2])};
    if (holdsRoad(w[3]) && endsDigit(w[3]))
        return {11, splitAtDigit(w[3])};
    // No road name found: a 동 and its lot number serve instead, so "역삼1동", "12" give "역삼 1동 12".
    if (endsIn(w[3], QStringLiteral("동")) && endsDigit(w[4]))
        return {12, splitAtDigit(w[3]) + sp + w[4]};
    return {0, QString()};
}

} // namespace

RoadSplit splitRoadAddress(const QString &line1, const QString &line2, SplitVariant variant)
{
    const bool current = variant == SplitVariant::CurrentMember;
    RoadSplit r;
    QString text = line1 + QLatin1Char(' ') + line2;
    if (!current)
        text = TrimSpaces(text);
    // Twice: a run of up to four blanks becomes one.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    r.joined = text;
    if (!current && text.isEmpty()) {
        r.skipped = true;
        return r;
    }
    int counter = 0;
    for (const QChar c : text) {
        // The separator itself is added to the word it opens, hence the trimming below; a "("
        // stays at the front of its word. For the current member " (" opens two words, the first
        // of them empty.
        if (c == QLatin1Char(' ') || (current && c == QLatin1Char('(')))
            ++counter;
        // The sixth separator ends the reading; the text after it is in `joined` but in no word,
        // and the index stays within the six slots.
        if (counter > 5)
            break;
        r.words[counter] += c;
    }
    for (QString &w : r.words)
        w = TrimSpaces(w);
    std::tie(r.pattern, r.search) = matchPatterns(r.words, current);
    return r;
}

} // namespace addresses
