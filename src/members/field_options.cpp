/*
 * Keeps one row of on/off marks per option kind and moves them to and from one file per kind.
 * Reading and writing a mark go through on and set, which check the kind's range, so the other
 * methods can name any position. A menu click goes through toggle, which also settles conflicts
 * between kinds; load and save walk the same list of kinds.
 */
#include "members/field_options.h"

#include "platform/app_error.h"
#include "platform/option_file.h"

#include <initializer_list>
#include <vector>

namespace members {

namespace {

// Both load and save loop over this list, so a new kind must be added here too or its marks are
// neither read nor written.
constexpr FieldOption kAll[] = {FieldOption::Numeric, FieldOption::Date,     FieldOption::Phone,
                                FieldOption::AreaCode, FieldOption::SkipTab, FieldOption::Hangul,
                                FieldOption::Resident, FieldOption::SameCheck};

void clear(FieldOptions &o, int position, std::initializer_list<FieldOption> kinds)
{
    for (FieldOption k : kinds)
        o.set(k, position, false);
}

} // namespace

QString fieldOptionFile(FieldOption kind)
{
    switch (kind) {
    case FieldOption::Numeric: return QStringLiteral("su3.brv");
    case FieldOption::Date: return QStringLiteral("nal.brv");
    case FieldOption::Phone: return QStringLiteral("Tel.brv");
    case FieldOption::AreaCode: return QStringLiteral("ddd.brv");
    case FieldOption::SkipTab: return QStringLiteral("Tab.brv");
    case FieldOption::Hangul: return QStringLiteral("HanGul.brv");
    case FieldOption::Resident: return QStringLiteral("JUMIN2.brv");
    case FieldOption::SameCheck: return QStringLiteral("sametxt.brv");
    }
    return QString();
}

// Every row of flags_ has room for 34 marks; for the kinds limited to 20, positions 20 to 33 stay
// false because set ignores them.
int fieldOptionPositions(FieldOption kind)
{
    switch (kind) {
    case FieldOption::Numeric:
    case FieldOption::Date:
    case FieldOption::Resident: return kScreenFields;
    default: return 20;
    }
}

// All marks start false, so only those that are on need setting.
FieldOptions::FieldOptions()
{
    for (int i : {19, 33})
        set(FieldOption::Numeric, i, true);
    for (int i : {22, 23, 24})
        set(FieldOption::Date, i, true);
    for (int i : {10, 11, 12, 14})
        set(FieldOption::Phone, i, true);
    for (int i : {10, 11, 12})
        set(FieldOption::AreaCode, i, true);
    // Leaves 18 of the 20 positions marked, all but 15 and 16.
    for (int i = 0; i < 20; ++i)
        set(FieldOption::Hangul, i, i != 15 && i != 16);
    set(FieldOption::Resident, 21, true);
    set(FieldOption::SameCheck, data::member::Name, true);
}

bool FieldOptions::on(FieldOption kind, int position) const
{
    // The range is tested before the array is indexed, so -1 or a position beyond the kind's range
    // simply reads as off.
    return position >= 0 && position < fieldOptionPositions(kind) && flags_[int(kind)][position];
}

void FieldOptions::set(FieldOption kind, int position, bool value)
{
    if (position >= 0 && position < fieldOptionPositions(kind))
        flags_[int(kind)][position] = value;
}

void FieldOptions::toggle(FieldOption kind, int i)
{
    if (i < 0 || i >= fieldOptionPositions(kind))
        return;
    // Turning a mark off touches no other kind; the exclusions below apply only when one is turned
    // on.
    if (on(kind, i)) {
        set(kind, i, false);
        return;
    }
    set(kind, i, true);
    using F = FieldOption;
    // Date, Resident and Numeric reach up to 33 but exclude other kinds only at positions 0 to 19.
    // Turning Date on at 21 therefore leaves the default Resident mark there, while at 10 it
    // clears Phone, AreaCode and Hangul.
    const bool low = i <= 19;
    switch (kind) {
    // The pair is not symmetric: turning Phone on clears AreaCode, but turning AreaCode on also
    // turns Phone on.
    case F::Phone: clear(*this, i, {F::AreaCode, F::Date, F::Hangul, F::Resident, F::Numeric}); break;
    case F::AreaCode:
        set(F::Phone, i, true);
        clear(*this, i, {F::Date, F::Hangul, F::Resident, F::Numeric});
        break;
    case F::Date:
        if (low)
            clear(*this, i, {F::Phone, F::AreaCode, F::Hangul, F::Resident, F::Numeric});
        break;
    case F::Resident:
        if (low)
            clear(*this, i, {F::Phone, F::AreaCode, F::Date, F::Hangul, F::Numeric});
        break;
    case F::Numeric:
        if (low)
            clear(*this, i, {F::Phone, F::AreaCode, F::Date, F::Hangul, F::Resident});
        break;
    // These three clear nothing when turned on, though Hangul is itself cleared by the five kinds
    // above.
    case F::Hangul:
    case F::SkipTab:
    case F::SameCheck: break;
    }
}

FieldOptions FieldOptions::load(const QString &programFolder)
{
    const FieldOptions defaults;
    FieldOptions o;
    for (FieldOption kind : kAll) {
        const int n = fieldOptionPositions(kind);
        QList<OptionValue> layout;
        // The default marks become the file's layout, one line per position, so line i always
        // belongs to position i.
        for (int i = 0; i < n; ++i)
            layout << OptionValue::line(defaults.on(kind, i) ? QStringLiteral("1") : QStringLiteral("0"));
        const OptionFile f = OptionFile::open(OptionFile::optionPath(programFolder, fieldOptionFile(kind)), layout);
        // Any text other than "1", such as "01" or an empty line, reads as off.
        for (int i = 0; i < n; ++i)
            o.set(kind, i, f.lineAt(i) == QStringLiteral("1"));
    }
    return o;
}

void FieldOptions::save(const QString &programFolder) const
{
    std::vector<OptionFile> files;
    for (FieldOption kind : kAll) {
        OptionFile &f = files.emplace_back(OptionFile::optionPath(programFolder, fieldOptionFile(kind)));
        for (int i = 0; i < fieldOptionPositions(kind); ++i)
            f.setLine(i, on(kind, i) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QList<const OptionFile *> all;
    // Pointers are taken only after all files are in the vector, since its growth during the first
    // loop can move the elements.
    for (const OptionFile &f : files)
        all << &f;
    saveAll(all);
}

} // namespace members
