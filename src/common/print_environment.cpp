/*
 * Converts the address-print settings to and from a fixed list of twenty option lines. Loading
 * hands envLayout the defaults and then picks the values by position; saving hands it the values
 * themselves. clearNegativeLineFields changes only memory, so it has to run after the save, or the
 * file would lose its negative slots.
 */
#include "common/print_environment.h"

#include "platform/option_file.h"

namespace {

const QString kEnvFile = QStringLiteral("Env70.brv");

// The order here is the file format. Positions 0 to 5 are single values, 6 to 11 the gaps, 12 the
// line count, 13 to 18 the line fields and 19 the border; loadPrintEnvironment uses the same
// numbers, so both must change together.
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

} // namespace

PrintEnvironment loadPrintEnvironment(const QString &programFolder, int zipLookup)
{
    PrintEnvironment d;
    // Set before the layout is built, so that the caller's flag becomes the default at position 5.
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

OptionFile printEnvironmentFile(const QString &programFolder, const PrintEnvironment &e)
{
    // The layout built from the values writes them in their forms.
    return OptionFile(OptionFile::optionPath(programFolder, kEnvFile), envLayout(e));
}

void savePrintEnvironment(const QString &programFolder, const PrintEnvironment &e)
{
    printEnvironmentFile(programFolder, e).save();
}

void clearNegativeLineFields(PrintEnvironment &env)
{
    for (int &f : env.giLineField)
        if (f < 0)
            f = 0;
}
