/*
 * Loads and saves the print environment and the start options as option files under the program
 * folder. For each file a layout function fixes the order, the kind and the default of its lines,
 * and the load and save functions address those lines by number. A line added or moved in a layout
 * therefore needs the same change in every index used for that file.
 */
#include "roster/screen_settings.h"

#include "common/app_error.h"
#include "platform/option_file.h"

#include <optional>

namespace roster {

namespace {

const QString kEnvFile = QStringLiteral("Env70.brv");
const QString kMainFile = QStringLiteral("Main65.brv");
const QString kSortDirFile = QStringLiteral("정순.brv");
const QString kAutoNumberFile = QStringLiteral("자동증가4.brv");

// Serves both directions: built from defaults it backs a load, built from current values it is
// what a save writes. The 20 lines run: 0 to 5 single values, 6 to 11 the zip gaps, 12 the line
// count, 13 to 18 the line fields, 19 the mark border.
QList<OptionValue> envLayout(const PrintEnvironment &e)
{
    QList<OptionValue> l{OptionValue::line(e.gsHonorific), OptionValue::value(e.gsStartNo),
                         OptionValue::line(e.gsFooter), OptionValue::num(e.giTitleIncl),
                         OptionValue::num(e.giTitlePos), OptionValue::num(e.giZipLookup)};
    for (double g : e.gfZipGap)
        l << OptionValue::num(g);
    l << OptionValue::num(e.giLineCount);
    for (int f : e.giLineField)
        l << OptionValue::num(f);
    l << OptionValue::num(e.giMarkBorder);
    return l;
}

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
    if (index < 0)
        f.setLine(line, QStringLiteral("0"));
    else
        f.setNumber(line, index);
}

} // namespace

PrintEnvironment loadPrintEnvironment(const QString &programFolder, int zipLookup)
{
    PrintEnvironment d;
    d.giZipLookup = zipLookup;
    const OptionFile f = OptionFile::open(OptionFile::optionPath(programFolder, kEnvFile), envLayout(d));
    PrintEnvironment e;
    e.gsHonorific = f.lineAt(0);
    e.gsStartNo = f.textAt(1);
    e.gsFooter = f.lineAt(2);
    e.giTitleIncl = f.intAt(3);
    e.giTitlePos = f.intAt(4);
    e.giZipLookup = f.intAt(5);
    for (int i = 0; i < 6; ++i)
        e.gfZipGap[i] = f.numberAt(6 + i);
    e.giLineCount = f.intAt(12);
    for (int i = 0; i < 6; ++i)
        e.giLineField[i] = f.intAt(13 + i);
    e.giMarkBorder = f.intAt(19);
    return e;
}

void savePrintEnvironment(const QString &programFolder, const PrintEnvironment &e)
{
    // The layout built from the values writes them in their forms.
    OptionFile(OptionFile::optionPath(programFolder, kEnvFile), envLayout(e)).save();
}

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
    // Only the exact text "0" turns numbering off; an empty line or any other text leaves it on.
    o.autoNumber = num.textAt(0) != QStringLiteral("0");
    o.numberPrefix = num.textAt(1);
    o.numberDigits = num.textAt(2);
    return o;
}

void saveStartOptions(const QString &programFolder, const StartOptions &o)
{
    // Starts from the default layout, not from the stored file. Each line of the three files is
    // set below, so no default ends up in what is saved.
    OptionFile main(OptionFile::optionPath(programFolder, kMainFile), main65Layout());
    main.setNumber(0, o.zipLookup);
    setListIndex(main, 1, o.sortItem1);
    main.setNumber(2, o.clearOnEntry);
    setListIndex(main, 3, o.sortItem0);
    // Any choice other than 0 is stored as 1, so a value of 3 comes back as 1 on the next load.
    main.setLine(4, o.addressChoice == 0 ? QStringLiteral("0") : QStringLiteral("1"));

    OptionFile dir(OptionFile::optionPath(programFolder, kSortDirFile), sortDirLayout());
    // The direction is reduced to "0" for ascending and "1" for anything else, whatever text
    // sortDir held.
    dir.setLine(0, o.ascending() ? QStringLiteral("0") : QStringLiteral("1"));

    OptionFile num(OptionFile::optionPath(programFolder, kAutoNumberFile), autoNumberLayout());
    num.setNumber(0, o.autoNumber ? 1 : 0);
    num.setLine(1, o.numberPrefix);
    num.setLine(2, o.numberDigits);

    // Handed over in one call, after every value has been set in all three.
    saveAll({&main, &dir, &num});
}

} // namespace roster
