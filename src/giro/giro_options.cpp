/*
 * Turns ten small option files into one GiroOptions record and back. A builder for each file pairs
 * its path with a default layout, and loading and saving both start from these builders, so a
 * position in a layout means the same field in both directions. Loading opens the files, creating
 * most missing ones on the way, and copies their lines into the record. Saving fills fresh layouts
 * from the record and hands all ten over together. Nothing is kept between calls, so the record is
 * the only carrier of the values.
 */
#include "giro/giro_options.h"

#include "common/text_helpers.h"
#include "platform/vb.h"
#include "print/giro_layout_schema.h"

#include <QDir>

namespace giro {

namespace {

// The callers' counts, 12 and 7, match the array sizes of notices and online, which readLines and
// writeLines index from 0 to N-1.
QList<OptionValue> emptyLines(int n)
{
    QList<OptionValue> layout;
    for (int i = 0; i < n; ++i)
        layout << OptionValue::line(QString());
    return layout;
}

// The files: where each lives and what it holds when it is made.
QString programFile(const QString &folder, const QString &name, int style)
{
    return QDir(folder).filePath(name + print::giroStyleSuffix(style) + QStringLiteral(".brv"));
}
QString optionsFile(const QString &folder, const QString &name, int style)
{
    return OptionFile::optionPath(folder, name + print::giroStyleSuffix(style) + QStringLiteral(".brv"));
}

// Positions are the file format: code gap, amount gap, comma flag, surcharge percent. Reordering
// them would misread files already on disk.
OptionFile gaps(const QString &folder, int style)
{
    return OptionFile(programFile(folder, QStringLiteral("간격등"), style),
                      {OptionValue::line(QStringLiteral("3")), OptionValue::line(QStringLiteral("3")), OptionValue::num(0),
                       OptionValue::line(QStringLiteral("5"))});
}
OptionFile lateFee(const QString &folder, int style)
{
    return OptionFile(programFile(folder, QStringLiteral("간격등two"), style), {OptionValue::line(QStringLiteral("5"))});
}
OptionFile notices(const QString &folder, int style)
{
    return OptionFile(programFile(folder, QStringLiteral("전체알림마당"), style), emptyLines(12));
}
OptionFile online(const QString &folder, int style)
{
    return OptionFile(programFile(folder, QStringLiteral("온라인입금"), style), emptyLines(7));
}
OptionFile company(const QString &folder, int style, const QString &organisation)
{
    return OptionFile(programFile(folder, QStringLiteral("ATM회사명"), style), {OptionValue::line(organisation)});
}
// Thirteen texts, one for each element of GiroOptions::itemTexts; the blank ones hold their places
// so that later texts keep their index.
OptionFile itemTexts(const QString &folder, int style)
{
    QList<OptionValue> layout;
    for (const char *text : {"고객코드", "성    명", "월    분", "내    역", "납입기한", "안  내  문", "", "", "Dastrel", "", "",
                             "", ""})
        layout << OptionValue::line(QString::fromUtf8(text));
    return OptionFile(programFile(folder, QStringLiteral("항목정의"), style), layout);
}
OptionFile ocr(const QString &folder, int style)
{
    return OptionFile(optionsFile(folder, QStringLiteral("OCR위치"), style),
                      {OptionValue::value(QStringLiteral("0")), OptionValue::line(QStringLiteral("210")),
                       OptionValue::line(QStringLiteral("10")), OptionValue::line(QStringLiteral("1234567")),
                       OptionValue::num(0), OptionValue::num(12), OptionValue::line(QStringLiteral("88.92"))});
}
OptionFile paper(const QString &folder, int style)
{
    return OptionFile(optionsFile(folder, QStringLiteral("장표종류"), style), {OptionValue::line(QStringLiteral("1"))});
}
// The style is fixed at 0, so every style reads and writes the same month file.
OptionFile month(const QString &folder)
{
    return OptionFile(optionsFile(folder, QStringLiteral("출력월분"), 0), {OptionValue::num(0)});
}
OptionFile prepared(const QString &folder, int style)
{
    return OptionFile(optionsFile(folder, QStringLiteral("PrnSu2"), style), {OptionValue::num(0)});
}

// Reads the file, writing its defaults first when it is missing.
OptionFile opened(const OptionFile &file) { return OptionFile::open(file.path(), file.layout()); }

// N comes from the array passed in, so the record's field decides how many lines are read.
template <std::size_t N> void readLines(std::array<QString, N> &into, const OptionFile &f)
{
    for (std::size_t i = 0; i < N; ++i)
        into[i] = f.lineAt(int(i));
}
template <std::size_t N> void writeLines(OptionFile &f, const std::array<QString, N> &from)
{
    for (std::size_t i = 0; i < N; ++i)
        f.setLine(int(i), from[i]);
}

GiroKind kindOf(const QString &line)
{
    // The match is exact, without trimming: " 1" is neither "1" nor "0" and ends as Fixed, just as
    // "2" does.
    if (line == QLatin1String("1"))
        return GiroKind::Ocr;
    // A blank kind line is the default kind, not "정액", which would give every member a slip.
    if (line == QLatin1String("0") || line.isEmpty())
        return GiroKind::Micr;
    return GiroKind::Fixed;
}

// 0..4 and 6 (낱장2단) are themselves; any other value is 세로3단, as files written before 낱장2단 was kept hold 5.
int paperKindOf(double value)
{
    // Comparing as doubles keeps fractions out: 1.5 equals no kind and becomes kPortrait3 instead
    // of being cut to 1.
    for (int k : {int(kContinuousOrA4), int(kSheet3), int(kSheet1), int(kA4Landscape2), int(kA4Portrait2), int(kSheet2)})
        if (value == double(k))
            return k;
    return kPortrait3;
}

} // namespace

void loadRavoEnv(GiroOptions &o, const QString &programFolder, int style, const QString &organisation)
{
    const OptionFile g = opened(gaps(programFolder, style));
    o.codeGap = SuPoint(g.lineAt(0));
    o.amountGap = SuPoint(g.lineAt(1));
    o.comma = g.lineAt(2).trimmed() == QLatin1String("1");
    o.overPercent = g.lineAt(3);
    o.lateFeePercent = opened(lateFee(programFolder, style)).lineAt(0);
    readLines(o.notices, opened(notices(programFolder, style)));
    readLines(o.online, opened(online(programFolder, style)));
    const QString name = opened(company(programFolder, style, organisation)).lineAt(0);
    o.company = name.trimmed().isEmpty() ? organisation : name;
    readLines(o.itemTexts, opened(itemTexts(programFolder, style)));
}

void loadOutputMonth(GiroOptions &o, const QString &programFolder)
{
    const int m = opened(month(programFolder)).intAt(0);
    // An index outside 0..11 becomes -1, so a stored 12 reads as no month chosen, and a saved -1
    // comes back as -1.
    o.outputMonth = m >= 0 && m < 12 ? m : -1;
}

void loadPreparedMode(GiroOptions &o, const QString &programFolder, int style)
{
    opened(prepared(programFolder, 0));   // style 0's file is made when missing; the others are only read
    OptionFile f = prepared(programFolder, style);
    // A style without its own file, or one that fails to load, leaves the mode off; the && keeps
    // numberAt from running then.
    o.preparedSlips = f.load() && f.numberAt(0, 0) == 1;
}

void loadOcrSettings(GiroOptions &o, const QString &programFolder, int style)
{
    const OptionFile f = opened(ocr(programFolder, style));
    const OptionFile p = opened(paper(programFolder, style));
    o.kind = kindOf(f.textAt(0));
    o.ocrLeft = f.lineAt(1);
    o.ocrTop = f.lineAt(2);
    o.giroNumber = f.lineAt(3);
    o.itemOcr = f.intAt(4);
    o.fontOcr = f.intAt(5);
    o.paperHeight = f.lineAt(6);
    o.paperKind = paperKindOf(vb::Val(p.lineAt(0)));
}

// Each step fills its own fields. None sets firstInstalment, which therefore starts at "1" on
// every load.
GiroOptions loadGiroOptions(const QString &programFolder, int style, const QString &organisation)
{
    GiroOptions o;
    loadRavoEnv(o, programFolder, style, organisation);
    loadOutputMonth(o, programFolder);
    loadPreparedMode(o, programFolder, style);
    loadOcrSettings(o, programFolder, style);
    return o;
}

// Index 11 gives 25 December of workYear; -1 becomes month 0, which carries back to 25 December of
// the year before.
QDate taxInvoiceDate(int workYear, int outputMonth) { return vb::DateSerial(workYear, outputMonth + 1, 25); }

// Builds the files in memory only. Every position of every layout is overwritten, so no default
// from the builders reaches the result.
QList<OptionFile> giroOptionFiles(const GiroOptions &o, const QString &programFolder, int style)
{
    OptionFile g = gaps(programFolder, style);
    g.setLine(0, o.codeGap);
    g.setLine(1, o.amountGap);
    g.setNumber(2, o.comma ? 1 : 0);
    g.setLine(3, o.overPercent);
    OptionFile l = lateFee(programFolder, style);
    l.setLine(0, o.lateFeePercent);
    OptionFile f = ocr(programFolder, style);
    // Written as the digit kindOf reads back: 0 Micr, 1 Ocr, 2 Fixed.
    f.setLine(0, QString::number(int(o.kind)));
    f.setLine(1, o.ocrLeft);
    f.setLine(2, o.ocrTop);
    f.setLine(3, o.giroNumber);
    f.setNumber(4, o.itemOcr);
    f.setNumber(5, o.fontOcr);
    f.setLine(6, o.paperHeight);
    OptionFile p = paper(programFolder, style);
    p.setLine(0, QString::number(o.paperKind));
    OptionFile n = notices(programFolder, style);
    writeLines(n, o.notices);
    OptionFile on = online(programFolder, style);
    writeLines(on, o.online);
    // The empty organisation is only a placeholder, replaced on the next line. A blank company is
    // stored blank and reads as the organisation on the next load.
    OptionFile c = company(programFolder, style, QString());
    c.setLine(0, o.company);
    OptionFile m = month(programFolder);
    m.setNumber(0, o.outputMonth);
    OptionFile s = prepared(programFolder, style);
    s.setNumber(0, o.preparedSlips ? 1 : 0);
    OptionFile h = itemTexts(programFolder, style);
    writeLines(h, o.itemTexts);
    return {g, l, f, p, n, on, c, m, s, h};
}

void saveGiroOptions(const GiroOptions &o, const QString &programFolder, int style)
{
    const QList<OptionFile> files = giroOptionFiles(o, programFolder, style);
    QList<const OptionFile *> list;
    // The loop must take references: the list holds pointers into files, which stays alive and
    // unchanged until saveAll returns.
    for (const OptionFile &f : files)
        list << &f;
    saveAll(list);
}

} // namespace giro
