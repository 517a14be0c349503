#include "members/range_dialogs.h"

#include "members/member_filter.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/option_file.h"
#include "platform/vb.h"

#include <algorithm>

namespace members {

namespace {

const QString kNumberFile = QStringLiteral("no8.brv");
const QString kDateFile = QStringLiteral("Date.brv");
constexpr int kDateValues = 6;

double leadingNumber(const QString &text)
{
    try {
        return vb::Val(text);
    } catch (const AppError &) {
        return 0;   // too large for a number: no number
    }
}

QStringList dateLines(const DateRange &r)
{
    return {r.from.toString(QStringLiteral("yyyy")), r.from.toString(QStringLiteral("MM")),
            r.from.toString(QStringLiteral("dd")),   r.to.toString(QStringLiteral("yyyy")),
            r.to.toString(QStringLiteral("MM")),     r.to.toString(QStringLiteral("dd"))};
}

// Reads the file when it exists; writes `defaults` when it does not. False when nothing could be read.
bool readOrCreate(OptionFile &f, const QStringList &defaults)
{
    if (f.exists())
        return f.load();
    f.lines = defaults;
    try {
        f.save();
    } catch (const AppError &) {
        // The defaults still fill the dialog; the file is written again on the next OK.
    }
    return false;
}

} // namespace

bool filterInForce(const AppState &state) { return conditionCount(state) > 0; }

bool applyScope(AppState &state, bool memberSearch, bool wholeFile)
{
    if (!memberSearch || !wholeFile)
        return false;
    setConditionsAside(state);
    return true;
}

NumberRangeTexts loadNumberRange(const QString &programFolder)
{
    const NumberRangeTexts defaults;
    OptionFile f(OptionFile::optionPath(programFolder, kNumberFile));
    if (!readOrCreate(f, {defaults.first, defaults.last}))
        return defaults;
    // Pairs are read to the end of the file: the last whole one counts.
    const int pairs = int(f.lines.size()) / 2;
    if (pairs == 0)
        return defaults;
    return {f.textAt(2 * pairs - 2), f.textAt(2 * pairs - 1)};
}

void saveNumberRange(const QString &programFolder, const NumberRangeTexts &texts)
{
    OptionFile f(OptionFile::optionPath(programFolder, kNumberFile));
    f.lines = {texts.first, texts.last};
    f.save();
}

QString numberRangeRefusal(const NumberRangeTexts &texts)
{
    if (leadingNumber(texts.last) < leadingNumber(texts.first))
        return QStringLiteral("시작번호가 끝번호보다 높을 수 수 없습니다");
    return QString();
}

DateRange loadDateRange(const QString &programFolder, const QDate &today)
{
    const DateRange defaults{today, today};
    OptionFile f(OptionFile::optionPath(programFolder, kDateFile));
    if (!readOrCreate(f, dateLines(defaults)))
        return defaults;
    const int sets = int(f.lines.size()) / kDateValues;
    if (sets == 0)
        return defaults;
    const int at = (sets - 1) * kDateValues;
    // Values far outside the calendar are held to a size DateSerial refuses rather than overflowing an int.
    const auto value = [&](int i) { return int(std::clamp(leadingNumber(f.textAt(at + i)), -1e6, 1e6)); };
    try {
        return {vb::DateSerial(value(0), value(1), value(2)), vb::DateSerial(value(3), value(4), value(5))};
    } catch (const AppError &) {
        return defaults;   // a year the calendar does not reach
    }
}

void saveDateRange(const QString &programFolder, const DateRange &range)
{
    OptionFile f(OptionFile::optionPath(programFolder, kDateFile));
    f.lines = dateLines(range);
    f.save();
}

DateRange ordered(const DateRange &range)
{
    if (range.from > range.to)
        return {range.to, range.from};
    return range;
}

QString isoDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace members
