/*
 * Moves StartOptions to and from three small option files, addressing values by line number. The
 * layout functions give the line order and the defaults for loading and saving alike, so a layout
 * and its reader and writer must change together. Saving also narrows some values to the forms
 * that loading tests for.
 */
#include "screen/screen_settings.h"

#include "platform/app_error.h"
#include "platform/option_file.h"

#include <optional>

namespace screen {

namespace {

const QString kMainFile = QStringLiteral("Main65.brv");
const QString kSortDirFile = QStringLiteral("정순.brv");
const QString kAutoNumberFile = QStringLiteral("자동증가4.brv");

QList<OptionValue> main65Layout()
{
    const StartOptions d;
    return {OptionValue::num(d.zipLookup), OptionValue::num(d.sortItem1), OptionValue::num(d.clearOnEntry),
            OptionValue::num(d.sortItem0), OptionValue::num(d.addressChoice)};
}

QList<OptionValue> sortDirLayout()
{
    return {OptionValue::value(StartOptions().sortDir)};
}

QList<OptionValue> autoNumberLayout()
{
    const StartOptions d;
    return {OptionValue::value(QStringLiteral("1")), OptionValue::value(d.numberPrefix),
            OptionValue::value(d.numberDigits)};
}

// A list index as the shutdown writes it: a number, or the text "0" when nothing is selected.
void setListIndex(OptionFile &f, int line, int index)
{
    // An index of -1 is stored as "0", so the next load reads it as the first list entry.
    if (index < 0)
        f.setLine(line, QStringLiteral("0"));
    else
        f.setNumber(line, index);
}

} // namespace

StartOptions loadStartOptions(const QString &programFolder)
{
    StartOptions o;
    const OptionFile main = OptionFile::open(OptionFile::optionPath(programFolder, kMainFile), main65Layout());
    o.zipLookup = main.intAt(0);
    o.sortItem1 = main.intAt(1);
    o.clearOnEntry = main.intAt(2);
    o.sortItem0 = main.intAt(3);
    o.addressChoice = main.intAt(4);
    const OptionFile dir = OptionFile::open(OptionFile::optionPath(programFolder, kSortDirFile), sortDirLayout());
    o.sortDir = dir.textAt(0);
    const OptionFile num = OptionFile::open(OptionFile::optionPath(programFolder, kAutoNumberFile),
                                            autoNumberLayout());
    // Any text but "0" switches the numbering on, including an empty line.
    o.autoNumber = num.textAt(0) != QStringLiteral("0");
    o.numberPrefix = num.textAt(1);
    o.numberDigits = num.textAt(2);
    return o;
}

void saveStartOptions(const QString &programFolder, const StartOptions &o)
{
    OptionFile main(OptionFile::optionPath(programFolder, kMainFile), main65Layout());
    main.setNumber(0, o.zipLookup);
    setListIndex(main, 1, o.sortItem1);
    main.setNumber(2, o.clearOnEntry);
    setListIndex(main, 3, o.sortItem0);
    // A non-zero choice is stored as "1", so a 2 in memory comes back as 1.
    main.setLine(4, o.addressChoice == 0 ? QStringLiteral("0") : QStringLiteral("1"));

    OptionFile dir(OptionFile::optionPath(programFolder, kSortDirFile), sortDirLayout());
    // The direction is reduced to the two written forms: a sortDir of "7" counts as descending and
    // is saved as "1".
    dir.setLine(0, o.ascending() ? QStringLiteral("0") : QStringLiteral("1"));

    OptionFile num(OptionFile::optionPath(programFolder, kAutoNumberFile), autoNumberLayout());
    num.setNumber(0, o.autoNumber ? 1 : 0);
    num.setLine(1, o.numberPrefix);
    num.setLine(2, o.numberDigits);

    saveAll({&main, &dir, &num});
}

} // namespace screen
