/*
 * Turns the option files of the envelope, card and wrapper screens into one settings record per
 * kind, and writes the record back. A table built on first use holds the file names, reading rules
 * and starting values of the kinds. Loading begins with a complete set of defaults and lays the
 * settings record, feed position, phrase and box positions over it, so a value that cannot be read
 * leaves the earlier one standing. The functions that build lines for saving also supply much of
 * what a missing file is made from. Line order is therefore a contract between writers and
 * readers: change both sides together.
 */
#include "print/envelope_settings.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/option_file.h"
#include "platform/vb.h"

#include <algorithm>
#include <optional>

namespace print {

namespace {

using Boxes = std::array<QPoint, kEnvelopeBoxes>;

// What a screen starts with beyond its files' names.
struct VariantDefaults {
    // In record order: senderLeft, recipientLeft, recipientTop, length, senderTop. The honorific
    // has no entry because it comes from the print environment.
    std::array<QString, 5> margins;     // Text1(5..9)
    std::array<int, 3> checks;
    MarkValues mark;
    // The phrase file's five lines; frmNews: (unused), phrase 1 text and size, phrase 2 text and size.
    std::array<QString, 5> phrase;
    // In screen twips, indexed like PicJul. Places a kind does not use are filled with 0, 0.
    Boxes design;
};

// The leading space belongs to the text: settingsRecord writes the mark text as it stands.
const QString kStamp = QStringLiteral(" 요 금 별 납");
const QString kPhrase = QStringLiteral("정 기 간 행 물");

// Keeps a kind's file rules and starting values side by side, so a new kind needs one more row in
// the table.
struct Entry {
    int kind;
    EnvelopeVariant variant;
    VariantDefaults defaults;
};

// The suffix goes before the extension of all four names. A madeFrom of 0 makes missing files from
// the defaults; any other value must be a kind in the table, since an unknown one would fall back
// to the first row.
EnvelopeVariant putSend(const QString &suffix, int madeFrom)
{
    return {.screen = EnvelopeScreen::PutSend,
            .source = QStringLiteral("PutSend"),
            .settingsFile = QStringLiteral("send%1.brv").arg(suffix),
            .phraseFile = QStringLiteral("putsendJung%1.brv").arg(suffix),
            .lineBoxFile = QStringLiteral("NorJulPos%1.brv").arg(suffix),
            .barcodeFile = QStringLiteral("BarJulPos%1.brv").arg(suffix),
            .madeFrom = madeFrom,
            .wholeLineMargins = true,
            .lineGroupsToEnd = true,
            .reference = {5100, 3360}};
}

// The table is built once, on the first call, and lives until the program ends, so references into
// it stay valid. It copies kStamp and kPhrase, so the first call must come after this file's
// globals are initialised. Kind 7 must stay the first row, because entryOf falls back to it.
const QList<Entry> &entries()
{
    static const QList<Entry> table = [] {
        // The first point is spelled QPoint(...) so that the list initialises the array's
        // elements; with bare braces there, the pair would be taken for the inner array itself.
        const Boxes putSendBoxes{QPoint(5040, 3720), {5040, 4020}, {5040, 4320}, {5040, 4980},
                                 {5700, 4620},       {8040, 5070}, {5430, 5400}, {0, 0}};
        // The checks 1, 1, 0 start with the sender and the caption ticked and the mark not. The
        // phrase row runs check, text, left, top, size.
        const VariantDefaults putSendDefaults{
            {"10", "90", "50", "114", "10"}, {1, 1, 0},
            {"15", "160", "30", "30", "", "10", "2.6", kStamp},
            {"0", kPhrase, "10", "80", "10"}, putSendBoxes};

        using S = EnvelopeScreen;
        // With neither ToEnd flag set, the first 17 record lines and the first twelve position
        // lines count and later lines are ignored.
        const EnvelopeVariant jung{.screen = S::Jung, .source = "Jung", .settingsFile = "jung.brv",
                                   .phraseFile = "jungJung.brv", .lineBoxFile = "jungjulpos.brv",
                                   .barcodeFile = "JungBarJulPos.brv", .reference = {5220, 4260}};
        // There is no barcode file here, so box 6 keeps its design place after loading. This is
        // the one variant with a feed file.
        const EnvelopeVariant card{.screen = S::Card, .source = "Card", .settingsFile = "Card.brv",
                                   .phraseFile = "cardJung.brv", .lineBoxFile = "cardjulpos.brv",
                                   .feedFile = "cardleft.Brv", .recordsToEnd = true, .lineGroupsToEnd = true,
                                   .boxes = 6, .reference = {5100, 3360}};
        const EnvelopeVariant big{.screen = S::Big, .source = "Big", .settingsFile = "big.brv",
                                  .phraseFile = "bigJung.brv", .lineBoxFile = "bigjulpos.brv",
                                  .barcodeFile = "BigBarJulPos.brv", .recordsToEnd = true,
                                  .reference = {5220, 4260}};
        // Boxes 6 and 7 are the two wrapper phrases, and their positions sit at the end of the
        // phrase file instead of in a barcode file.
        const EnvelopeVariant news{.screen = S::News, .source = "News", .settingsFile = "News3.brv",
                                   .phraseFile = "Mun.brv", .lineBoxFile = "newsjulpos.brv", .recordsToEnd = true,
                                   .lineGroupsToEnd = true, .boxes = 8, .reference = {1020, 3420}};

        return QList<Entry>{
            {7, putSend(QString(), 0), putSendDefaults},
            {8, putSend(QStringLiteral("8"), 7), putSendDefaults},
            {19, putSend(QStringLiteral("19"), 7), putSendDefaults},
            {18, jung,
             {{"17", "100", "85", "177", "17"}, {1, 1, 0}, {"20", "170", "30", "30", "", "10", "3", kStamp},
              {"0", kPhrase, "10", "100", "20"},
              {QPoint(5220, 4560), {5220, 4920}, {5220, 5280}, {5220, 6000}, {5820, 5640}, {8100, 6150},
               {5790, 6600}, {0, 0}}}},
            {9, card,
             {{"20", "110", "37", "100", "10"}, {1, 1, 0}, {"15", "160", "30", "30", "", "10", "2.6", kStamp},
              {"0", kPhrase, "10", "80", "10"},
              {QPoint(4980, 3660), {4980, 3960}, {4980, 4260}, {4980, 5160}, {5640, 4560}, {7920, 5100},
               {0, 0}, {0, 0}}}},
            {10, big,
             {{"25", "180", "150", "250", "25"}, {1, 1, 0}, {"30", "260", "30", "30", "", "10", "3", kStamp},
              {"0", kPhrase, "10", "100", "20"},
              {QPoint(5220, 4560), {5220, 4920}, {5220, 5280}, {5220, 6060}, {5820, 5640}, {8100, 6150},
               {5880, 6630}, {0, 0}}}},
            {12, news,
             {{"10", "130", "45", "93.13", "12"}, {0, 1, 0}, {"15", "80", "30", "30", "", "10", "2.6", kStamp},
              {"", QStringLiteral("정기간행물"), "10", QStringLiteral("안내"), "10"},
              {QPoint(960, 3660), {960, 3900}, {960, 4140}, {960, 5040}, {1560, 4440}, {3900, 4920},
               {960, 5820}, {960, 6120}}}},
        };
    }();
    return table;
}

const Entry &entryOf(int kind)
{
    for (const Entry &e : entries())
        if (e.kind == kind)
            return e;
    // An unknown kind gets kind 7's row. Callers that must tell the two apart ask isEnvelopeKind
    // first.
    return entries().first();
}

// --- reading values ---

// A check box's line: a number 0..2 is taken, another number is refused (the box keeps its value), text that is
// not a number reads 0.
int checkValue(const QString &line, int previous)
{
    const QString v = OptionFile::wholeValue(line);
    if (v.isEmpty() || !vb::IsNumeric(v))
        return 0;
    // CInt raises an AppError for a number too large for it; such a line is refused just as 3 or
    // -1 is, and the box keeps its earlier value.
    try {
        const int n = vb::CInt(vb::Val(v));
        return n >= 0 && n <= 2 ? n : previous;
    } catch (const AppError &) {
        return previous;
    }
}

// A check box set from the leading number of its line (the phrase files).
int leadingCheck(const QString &line, int previous)
{
    // Without a numeric test, Val reads a blank line or plain text as 0 and so unticks the box,
    // while 3 or an overflowing number leaves it as it was.
    try {
        const int n = vb::CInt(vb::Val(line));
        return n >= 0 && n <= 2 ? n : previous;
    } catch (const AppError &) {
        return previous;
    }
}

// A twips coordinate: the leading number to the nearest whole twip, within the 16-bit range the files hold.
std::optional<int> twips(const QString &line)
{
    // An empty value passes this test and reads as 0 through Val, so a blank line is a valid
    // coordinate; text that is not a number is not.
    const QString v = OptionFile::wholeValue(line);
    if (!v.isEmpty() && !vb::IsNumeric(v))
        return std::nullopt;
    try {
        return vb::CInt(vb::Val(v));
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// Reads a left and top pair from two neighbouring lines. Both must be present and valid or neither
// is used, so a box never gets one new coordinate and one old. With twelve lines, first = 10 is
// the last start that works.
std::optional<QPoint> positionAt(const QStringList &lines, int first)
{
    if (first + 1 >= lines.size())
        return std::nullopt;
    const auto left = twips(lines[first]);
    const auto top = twips(lines[first + 1]);
    if (!left || !top)
        return std::nullopt;
    return QPoint(*left, *top);
}

// Records a file whose contents could not be used, with its path in the message. It throws nothing
// itself, so loading goes on with the values already held.
void logFault(const QString &source, const QString &procedure, const QString &path, const QString &what)
{
    LogError(source, procedure, AppError(62, what + QStringLiteral(": ") + path, source));
}

// --- writing values ---

QString number(const QString &text) { return vb::PrintNumber(vb::Val(text)); }

// The inverse of positionAt: left, then top, for each box. first = 6, count = 1 gives the two
// lines of the barcode file. first + count must not exceed kEnvelopeBoxes.
QStringList positionLines(const Boxes &boxes, int first, int count)
{
    QStringList lines;
    for (int i = first; i < first + count; ++i)
        lines << vb::PrintNumber(boxes[i].x()) << vb::PrintNumber(boxes[i].y());
    return lines;
}

// The wrapper screen gets ten lines: check, text and size for each of two phrases, then the
// positions of boxes 6 and 7. Other screens get five: check, text, left, top, size.
// loadEnvelopeSettings reads by these same indices.
QStringList phraseLines(const EnvelopeSettings &s)
{
    const EnvelopeVariant &v = envelopeVariant(s.kind);
    if (v.screen == EnvelopeScreen::News) {
        QStringList l;
        for (int i = 0; i < 2; ++i)
            l << vb::PrintNumber(s.xChkMun[i]) << s.xTxtMun[i] << s.xTxtMunSize[i];
        return l + positionLines(s.PicJul, 6, 2);
    }
    return QStringList{vb::PrintNumber(s.ChkJung)} + QStringList(s.txtJung.begin(), s.txtJung.end());
}

// 0, 1 and 2 are written as they are and any other number as 3, so -1 is saved as 3. The loader
// likewise takes whatever is not 0, 1 or 2 as 3.
QString feedLine(int position) { return QString::number(position >= 0 && position <= 2 ? position : 3); }

// Only fills an object in memory; saveEach does the writing. A kind without a given file still
// gets an object with an empty name, which saveEnvelopeSettings leaves out of its order.
OptionFile fileWith(const QString &folder, const QString &name, const QStringList &lines)
{
    OptionFile f(OptionFile::optionPath(folder, name));
    f.lines = lines;
    return f;
}

// --- opening files ---

// The file's lines; a missing file is made first, from kind `from`'s file of that role when it exists, else from
// the defaults. A file that cannot be read or written is logged and its defaults serve.
QStringList openFile(const QString &folder, const QString &name, const QString &fromName,
                     const QStringList &defaults, const QString &source)
{
    OptionFile f(OptionFile::optionPath(folder, name));
    // A file that exists but cannot be read is left untouched on disk; falling through to the save
    // below would replace the user's values with defaults.
    if (f.exists()) {
        if (f.load())
            return f.lines;
        logFault(source, QStringLiteral("SettingLoad"), f.path(), QStringLiteral("설정 파일을 읽을 수 없습니다"));
        return defaults;
    }
    OptionFile from(OptionFile::optionPath(folder, fromName));
    // The source file is tried only when a name was given. If it is absent or fails to load, the
    // defaults are used without a log entry.
    f.lines = !fromName.isEmpty() && from.exists() && from.load() ? from.lines : defaults;
    // A failed save costs only the file: the lines in memory are still returned, so the settings
    // load as if it had been written.
    try {
        f.save();
    } catch (const AppError &e) {
        LogError(source, QStringLiteral("SettingLoad"), e);
    }
    return f.lines;
}

// The same role's file name of the kind files are made from.
QString madeFromName(const EnvelopeVariant &v, QString EnvelopeVariant::*role)
{
    // The member pointer picks the role, so one function serves all file types. For kind 19 and
    // lineBoxFile it gives NorJulPos.brv; an empty result tells openFile to use the defaults.
    return v.madeFrom ? envelopeVariant(v.madeFrom).*role : QString();
}

void readLineBoxes(const QStringList &lines, const EnvelopeVariant &v, const QString &path, Boxes &boxes)
{
    // Six boxes of two lines each.
    constexpr int group = 12;
    const int readable = v.lineGroupsToEnd ? int(lines.size()) : std::min(int(lines.size()), group);
    // When reading to the end, a partial last group is a fault, though its complete pairs are
    // still used. An empty file has no remainder, so it passes unlogged and the boxes keep their
    // places.
    bool fault = v.lineGroupsToEnd ? lines.size() % group != 0 : lines.size() < group;
    for (int i = 0; i + 1 < readable; i += 2) {
        if (const auto p = positionAt(lines, i))
            boxes[(i / 2) % 6] = *p;
        else
            fault = true;
    }
    // Logged once per file, however many pairs were bad.
    if (fault)
        logFault(v.source, QStringLiteral("JulPos"), path, QStringLiteral("위치 파일이 짧거나 값이 범위를 벗어났습니다"));
}

} // namespace

QString EnvelopeSettings::*text1Entry(int box)
{
    using S = EnvelopeSettings;
    static constexpr std::array<QString S::*, kLastText1 - kFirstText1 + 1> entries{
        &S::honorific, &S::senderLeft, &S::recipientLeft, &S::recipientTop, &S::length, &S::senderTop};
    // Box 7 gives index 3, recipientTop. Callers must check for nullptr unless, as in this file,
    // their box numbers are known to lie within 4 to 9.
    return box >= kFirstText1 && box <= kLastText1 ? entries[size_t(box - kFirstText1)] : nullptr;
}

const EnvelopeVariant &envelopeVariant(int kind) { return entryOf(kind).variant; }

// Has no fallback, unlike envelopeVariant, so it can tell kind 7 from an unknown kind.
bool isEnvelopeKind(int kind)
{
    for (const Entry &e : entries())
        if (e.kind == kind)
            return true;
    return false;
}

EnvelopeSettings envelopeDefaults(int kind, const PrintEnvironment &env)
{
    const Entry &e = entryOf(kind);
    EnvelopeSettings s;
    // Takes the row's kind, not the argument: an unknown kind becomes 7, and later lookups by
    // s.kind find the row these defaults came from.
    s.kind = e.kind;
    s.honorific = env.gsHonorific;
    for (int i = 0; i < 5; ++i)
        s.*text1Entry(5 + i) = e.defaults.margins[i];
    s.ChkSendMan = e.defaults.checks;
    s.mark = e.defaults.mark;
    // The wrapper row holds text and size pairs at 1, 2 and 3, 4, whereas the other screens take
    // entries 1 to 4 in order as text, left, top and size.
    if (e.variant.screen == EnvelopeScreen::News) {
        s.xChkMun = {0, 0};
        s.xTxtMun = {e.defaults.phrase[1], e.defaults.phrase[3]};
        s.xTxtMunSize = {e.defaults.phrase[2], e.defaults.phrase[4]};
    } else {
        s.ChkJung = 0;
        for (int i = 0; i < 4; ++i)
            s.txtJung[i] = e.defaults.phrase[1 + i];
    }
    s.PicJul = e.defaults.design;
    // Entries 0 to 6 are the sender's lines and 7 to 13 their point sizes.
    for (int i = 0; i < kSenderBoxes; ++i)
        s.txtSend[i] = i < 7 ? QString() : QStringLiteral("10");
    s.txtMan = QStringLiteral("1");
    return s;
}

// Str puts a space in the sign's place of a number that is not negative; trimming removes it.
QString startNumberText(const QString &typed) { return vb::Str(vb::Val(typed)).trimmed(); }

// Six margin lines, three checks and eight mark lines make 17, or 18 with the wrapper screen's
// extra line. The count must equal recordLines() and the order must match applySettingsLine, or a
// file read as several records would slip out of step.
QStringList settingsRecord(const EnvelopeSettings &s)
{
    QStringList l;
    for (int box = kFirstText1; box <= kLastText1; ++box)
        l << s.*text1Entry(box);
    if (envelopeVariant(s.kind).screen == EnvelopeScreen::News)
        l << vb::PrintNumber(s.threeAcross ? 1 : 0);
    for (int c : s.ChkSendMan)
        l << vb::PrintNumber(c);
    // The measurements are reduced to their leading numbers, while the two texts are written as
    // typed.
    l << number(s.mark.top) << number(s.mark.left) << number(s.mark.width) << number(s.mark.height)
      << s.mark.postOffice << number(s.mark.inTop) << number(s.mark.inLeft) << s.mark.text;
    return l;
}

void applySettingsLine(EnvelopeSettings &s, int line, const QString &text)
{
    const EnvelopeVariant &v = envelopeVariant(s.kind);
    if (v.screen == EnvelopeScreen::News) {
        if (line == 6) {
            const QString value = OptionFile::wholeValue(text);
            if (vb::IsNumeric(value))
                s.threeAcross = vb::Val(value) != 0;
            return;
        }
        if (line > 6)
            --line;
    }
    const QString value = OptionFile::wholeValue(text);
    switch (line) {
    case 0:
        return;   // the honorific travels with the file; the screen shows the program's
    case 1: case 2: case 3: case 4: case 5:
        s.*text1Entry(kFirstText1 + line) = v.wholeLineMargins ? value : text;
        return;
    case 6: case 7: case 8:
        // The current value is passed in so that a refused number leaves the box unchanged.
        s.ChkSendMan[line - 6] = checkValue(text, s.ChkSendMan[line - 6]);
        return;
    case 9: s.mark.top = value; return;
    case 10: s.mark.left = value; return;
    case 11: s.mark.width = value; return;
    case 12: s.mark.height = value; return;
    case 13: s.mark.postOffice = text; return;
    case 14: s.mark.inTop = value; return;
    case 15: s.mark.inLeft = value; return;
    case 16: s.mark.text = text; return;
    default: return;
    }
}

EnvelopeSettings loadEnvelopeSettings(const QString &folder, int kind, const PrintEnvironment &env)
{
    const EnvelopeVariant &v = envelopeVariant(kind);
    // Kept apart from s, which changes as files are read, because missing files further down must
    // still be made from the unchanged defaults.
    const EnvelopeSettings defaults = envelopeDefaults(kind, env);
    EnvelopeSettings s = defaults;

    QStringList recordDefaults = settingsRecord(defaults);
    // Index 6 is the three-across line that settingsRecord inserts for this screen.
    if (v.screen == EnvelopeScreen::News)
        recordDefaults[6] = QStringLiteral("1");
    const QStringList record =
        openFile(folder, v.settingsFile, madeFromName(v, &EnvelopeVariant::settingsFile), recordDefaults, v.source);
    const int lines = v.recordsToEnd ? int(record.size()) : std::min(int(record.size()), v.recordLines());
    for (int i = 0; i < lines; ++i)
        applySettingsLine(s, i % v.recordLines(), record[i]);
    s.honorific = env.gsHonorific;

    if (!v.feedFile.isEmpty()) {
        const QStringList feed = openFile(folder, v.feedFile, QString(), {QStringLiteral("0")}, v.source);
        // The last line decides. A file with no lines gives an empty value, which becomes position
        // 3 below.
        const QString last = feed.isEmpty() ? QString() : OptionFile::wholeValue(feed.last());
        s.feedPosition = last == u"0" ? 0 : last == u"1" ? 1 : last == u"2" ? 2 : 3;
    }

    QStringList phraseDefaults;
    if (v.screen == EnvelopeScreen::News) {
        // Built by phraseLines because this file also carries the box positions; indices 0 and 3
        // are the two check lines.
        phraseDefaults = phraseLines(defaults);
        phraseDefaults[0] = QStringLiteral("0");
        phraseDefaults[3] = QStringLiteral("0");
    } else {
        phraseDefaults = QStringList(entryOf(kind).defaults.phrase.begin(), entryOf(kind).defaults.phrase.end());
    }
    const QStringList phrase =
        openFile(folder, v.phraseFile, madeFromName(v, &EnvelopeVariant::phraseFile), phraseDefaults, v.source);
    if (v.screen == EnvelopeScreen::News) {
        for (int i = 0; i < 2; ++i) {
            if (3 * i < phrase.size())
                s.xChkMun[i] = leadingCheck(phrase[3 * i], s.xChkMun[i]);
            if (3 * i + 1 < phrase.size())
                s.xTxtMun[i] = phrase[3 * i + 1];
            if (3 * i + 2 < phrase.size())
                s.xTxtMunSize[i] = phrase[3 * i + 2];
            // Unlike the line-box and barcode files, a missing or bad position here is not logged.
            if (const auto p = positionAt(phrase, 6 + 2 * i))
                s.PicJul[6 + i] = *p;
        }
    } else {
        if (!phrase.isEmpty())
            s.ChkJung = leadingCheck(phrase[0], s.ChkJung);
        if (phrase.size() > 1)
            s.txtJung[0] = phrase[1];
        for (int i = 2; i < std::min(int(phrase.size()), 5); ++i)
            s.txtJung[i - 1] = OptionFile::wholeValue(phrase[i]);
    }

    const QStringList boxes = openFile(folder, v.lineBoxFile, madeFromName(v, &EnvelopeVariant::lineBoxFile),
                                       positionLines(defaults.PicJul, 0, 6), v.source);
    // s.PicJul still holds the design places here, which is what a pair that cannot be read falls
    // back to.
    readLineBoxes(boxes, v, OptionFile::optionPath(folder, v.lineBoxFile), s.PicJul);
    if (!v.barcodeFile.isEmpty()) {
        const QStringList bar = openFile(folder, v.barcodeFile, madeFromName(v, &EnvelopeVariant::barcodeFile),
                                         positionLines(defaults.PicJul, 6, 1), v.source);
        if (const auto p = positionAt(bar, 0))
            s.PicJul[6] = *p;
        else
            logFault(v.source, QStringLiteral("JulPos"), OptionFile::optionPath(folder, v.barcodeFile),
                     QStringLiteral("위치 파일이 짧거나 값이 범위를 벗어났습니다"));
    }
    return s;
}

namespace {

// Sends each failure both ways: to the error log and, as a readable line naming the file, to the
// caller. An empty list means nothing failed.
QStringList failuresOf(const QList<OptionSaveFailure> &failures, const QString &source)
{
    QStringList out;
    for (const OptionSaveFailure &f : failures) {
        LogError(source, QStringLiteral("Command1_Click"), f.error);
        out << QStringLiteral("%1 파일을 저장하지 못했습니다: %2").arg(f.path, f.error.description);
    }
    return out;
}

} // namespace

QStringList saveEnvelopeSettings(const QString &folder, const EnvelopeSettings &s, const PrintEnvironment &env)
{
    const EnvelopeVariant &v = envelopeVariant(s.kind);
    const OptionFile settings = fileWith(folder, v.settingsFile, settingsRecord(s));
    const OptionFile lineBoxes = fileWith(folder, v.lineBoxFile, positionLines(s.PicJul, 0, 6));
    const OptionFile barcode = fileWith(folder, v.barcodeFile, positionLines(s.PicJul, 6, 1));
    const OptionFile phrase = fileWith(folder, v.phraseFile, phraseLines(s));
    const OptionFile feed = fileWith(folder, v.feedFile, {feedLine(s.feedPosition)});
    const OptionFile environment = printEnvironmentFile(folder, env);

    // Holds pointers to the local objects above, so those must outlive the saveEach call.
    QList<const OptionFile *> order;
    // There is no default branch: a new screen needs its own case, or the order stays empty and
    // nothing is written.
    switch (v.screen) {
    case EnvelopeScreen::PutSend:
    case EnvelopeScreen::Jung:
    case EnvelopeScreen::Big:
        order = {&settings, &lineBoxes, &barcode, &environment, &phrase};
        break;
    case EnvelopeScreen::Card:
        order = {&settings, &lineBoxes, &environment, &feed, &phrase};
        break;
    case EnvelopeScreen::News:
        order = {&settings, &phrase, &lineBoxes, &environment};
        break;
    }
    return failuresOf(saveEach(order), v.source);
}

QStringList saveEnvelopePhrase(const QString &folder, const EnvelopeSettings &s)
{
    const EnvelopeVariant &v = envelopeVariant(s.kind);
    // Uses the same lines as the full save, so the file has one format whichever function wrote it
    // last.
    const OptionFile phrase = fileWith(folder, v.phraseFile, phraseLines(s));
    return failuresOf(saveEach({&phrase}), v.source);
}

} // namespace print
