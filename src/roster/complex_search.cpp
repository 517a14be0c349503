/*
 * Keeps the nine-row search form in an option file and turns its ticked rows into one filter
 * condition. The file is a flat list of lines, so loading and saving rely on the same block
 * offsets and the same layout. For a search, complexRowRefusal has to pass before complexCondition
 * runs, and replaceConditions then puts the result in place of the current filter. Loading repairs
 * values that are out of range instead of failing.
 */
#include "roster/complex_search.h"

#include "common/app_state.h"
#include "platform/option_file.h"

namespace roster {

namespace {

const QString kFile = QStringLiteral("FindAll.brv");
constexpr int kTickLine = 0;
// Each block starts where the one before ends: ticks 0..8, fields 9..17, comparisons 18..26, words
// 27..35, the join at 36. Changing kComplexRows moves all later blocks and so changes how existing
// files are read.
constexpr int kFieldLine = kTickLine + kComplexRows;
constexpr int kModeLine = kFieldLine + kComplexRows;
constexpr int kWordLine = kModeLine + kComplexRows;
constexpr int kJoinLine = kWordLine + kComplexRows;
constexpr int kLines = kJoinLine + 1;   // 37

// The file's lines: numbers in their written form, the words whole. A new file has "=" for the comparisons,
// which reads as 비슷.
QList<OptionValue> layout()
{
    // The blocks must be appended in the order of the offsets above, since the lines are addressed
    // by index alone.
    QList<OptionValue> l;
    for (int i = 0; i < kComplexRows; ++i)
        l << OptionValue::num(0);
    for (int i = 0; i < kComplexRows; ++i)
        l << OptionValue::num(i);
    for (int i = 0; i < kComplexRows; ++i)
        l << OptionValue::value(QStringLiteral("="));
    for (int i = 0; i < kComplexRows; ++i)
        l << OptionValue::line(QString());
    l << OptionValue::num(0);
    return l;
}

int inRange(int value, int low, int high, int def) { return value >= low && value <= high ? value : def; }

} // namespace

QStringList complexModeItems() { return {QStringLiteral("비슷"), QStringLiteral("아님"), QStringLiteral("같음")}; }

ComplexSearch defaultComplexSearch()
{
    ComplexSearch s;
    for (int i = 0; i < kComplexRows; ++i)
        s.rows[i].field = i;
    return s;
}

QStringList complexFieldItems(const members::Captions &captions)
{
    QStringList items(captions.begin(), captions.end());
    // The suffix goes on the captions passed in, not on the items, so whatever the captions hold
    // at 4 and 7 is replaced.
    items[4] = captions[3] + u'2';
    items[7] = captions[6] + u'2';
    return items;
}

ComplexSearch loadComplexSearch(const QString &programFolder)
{
    const OptionFile f = OptionFile::open(OptionFile::optionPath(programFolder, kFile), layout());
    ComplexSearch s = defaultComplexSearch();
    if (f.lines.size() < kLines)
        return s;
    for (int i = 0; i < kComplexRows; ++i) {
        ComplexRow &r = s.rows[i];
        r.ticked = f.intAt(kTickLine + i, 0) != 0;
        // -1 is accepted as "no field" and survives loading; any other value outside 0..33 becomes
        // the row's own number, so 40 in row 2 reads as field 2.
        r.field = inRange(f.intAt(kFieldLine + i, 0), -1, members::kScreenFields - 1, i);
        r.mode = inRange(f.intAt(kModeLine + i, 0), -1, ComplexSame, ComplexSimilar);
        r.word = f.lineAt(kWordLine + i);
    }
    s.orJoin = f.intAt(kJoinLine, 0) != 0;
    return s;
}

void saveComplexSearch(const QString &programFolder, const ComplexSearch &search)
{
    // Starts from the layout and then sets all 37 lines, so nothing of the earlier file content is
    // carried over.
    OptionFile f(OptionFile::optionPath(programFolder, kFile), layout());
    for (int i = 0; i < kComplexRows; ++i) {
        const ComplexRow &r = search.rows[i];
        f.setNumber(kTickLine + i, r.ticked ? 1 : 0);
        f.setNumber(kFieldLine + i, r.field);
        f.setNumber(kModeLine + i, r.mode);
        f.setLine(kWordLine + i, r.word);
    }
    f.setNumber(kJoinLine, search.orJoin ? 1 : 0);
    f.save();
}

QString complexRowRefusal(const ComplexSearch &search)
{
    // Unticked rows may lack a field, because complexCondition skips them. The message counts rows
    // from 1.
    for (int i = 0; i < kComplexRows; ++i)
        if (search.rows[i].ticked && (search.rows[i].field < 0 || search.rows[i].field >= members::kScreenFields))
            return QStringLiteral("%1번째 줄의 항목을 선택해 주세요.").arg(i + 1);
    return QString();
}

std::optional<members::Condition> complexCondition(const QStringList &fieldNames, const ComplexSearch &search)
{
    members::Condition all;
    const QString join = search.orJoin ? QStringLiteral(" or ") : QStringLiteral(" and ");
    for (const ComplexRow &r : search.rows) {
        if (!r.ticked)
            continue;
        const QString field = fieldNames.at(r.field);
        members::Condition c;
        switch (r.mode) {
        case ComplexSimilar:
            c = members::wordCondition(field, members::FindMode::Contains, r.word);
            break;
        case ComplexNot:
            c = members::wordCondition(field, members::FindMode::Same, r.word);
            // The brackets make "not" cover the whole word condition, even if that consists of
            // several parts.
            c.sql = QStringLiteral("not (") + c.sql + u')';
            break;
        default:
            // Also reached for -1, the value of a comparison box with no entry chosen.
            c = members::wordCondition(field, members::FindMode::Same, r.word);
            break;
        }
        if (!all.sql.isEmpty())
            all.sql += join;
        // Brackets around each row keep its inner operators apart from the join: two ticked rows A
        // and B with Or give "(A) or (B)".
        all.sql += u'(' + c.sql + u')';
        // Values are added in the same row order as the SQL text, so each one stays with its own
        // condition.
        all.values += c.values;
    }
    if (all.sql.isEmpty())
        return std::nullopt;
    return all;
}

void replaceConditions(AppState &state, const members::Condition &condition)
{
    // The conditions and their parameters are emptied together before the new one is added;
    // clearing only one would leave values without a matching condition.
    state.gsWhere = {};
    state.gsWhereParams = {};
    members::addCondition(state, condition);
}

int nextAnimationFrame(int showing)
{
    // Starting from 2 the pictures run 2, 1, 0 and then 2 again.
    if (showing == 1)
        return 0;
    if (showing == 2)
        return 1;
    return 2;
}

} // namespace roster
