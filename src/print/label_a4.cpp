/*
 * Keeps the geometry, the option files and the line preview of address labels on A4 sheets. A
 * layout number from 1 to 11 picks a row of the table in layouts() and also names the measures and
 * positions files, so the table's order is part of what is stored. Measures are texts in
 * millimetres while box places are twips, and kTwipsPerMm joins the two. loadLabelA4 yields
 * phrase, layout and measures; readLabelA4 also fills in the box places. For the preview,
 * labelPreview places the lines by rule and applyLinePositions then lays the stored places over
 * them.
 */
#include "print/label_a4.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "platform/option_file.h"
#include "platform/vb.h"
#include "print/envelope_parts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace print {

namespace {

const QString kSource = QStringLiteral("PLabelA4");

// The leading-number rule; a number too large for a double reads 0 like any text that is no number.
double number(const QString &text)
{
    try {
        return vb::Val(text);
    } catch (const AppError &) {
        return 0;
    }
}

// A real to a 16-bit whole number, halves to the even neighbour; none when it does not fit.
std::optional<int> whole16(double value)
{
    // Infinity and NaN are turned away before the conversion. 2.5 gives 2, 3.5 gives 4, and 40000
    // is beyond 16 bits and gives none.
    if (!std::isfinite(value))
        return std::nullopt;
    try {
        return vb::CInt(value);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

const std::array<LabelA4Layout, kLabelA4Layouts> &layouts()
{
    // Row n - 1 is layout n, so a new row may only go at the end. Height and width are texts
    // because labelA4Defaults hands them on as measures unchanged; the width is the step from one
    // label to the next, 102 for a label of 99.1 mm. labelA4Nominal parses the list text, so its
    // "mm * " form has to stay.
    static const std::array<LabelA4Layout, kLabelA4Layouts> t{{
        {4, 2, QStringLiteral("67.7"), QStringLiteral("102"), QStringLiteral(" 4줄 2칸  99.1mm * 67.7mm"), 12},
        {5, 2, QStringLiteral("52"), QStringLiteral("102"), QStringLiteral(" 5줄 2칸  88.9mm * 52mm"), 12},
        {4, 3, QStringLiteral("70"), QStringLiteral("66.7"), QStringLiteral(" 4줄 3칸  63.5mm * 70mm"), 10},
        {7, 2, QStringLiteral("38.1"), QStringLiteral("102"), QStringLiteral(" 7줄 2칸  99.1mm * 38.1mm"), 12},
        {8, 2, QStringLiteral("33.9"), QStringLiteral("102"), QStringLiteral(" 8줄 2칸  99.1mm * 33.9mm"), 12},
        {6, 3, QStringLiteral("42.8"), QStringLiteral("66.7"), QStringLiteral(" 6줄 3칸  63.5mm * 42.8mm"), 10},
        {7, 3, QStringLiteral("38.1"), QStringLiteral("66.7"), QStringLiteral(" 7줄 3칸  63.5mm * 38.1mm"), 10},
        {8, 3, QStringLiteral("34"), QStringLiteral("66.7"), QStringLiteral(" 8줄 3칸  64mm * 34mm"), 10},
        {9, 2, QStringLiteral("30"), QStringLiteral("102"), QStringLiteral(" 9줄 2칸  63.5mm * 30mm"), 9},
        {9, 3, QStringLiteral("30"), QStringLiteral("66.7"), QStringLiteral(" 9줄 3칸  63.5mm * 30mm"), 10},
        {10, 4, QStringLiteral("26.9"), QStringLiteral("50"), QStringLiteral("10줄 4칸  47mm * 26.9mm"), 8},
    }};
    return t;
}

const QString kKindFile = QStringLiteral("lblKind.brv");
const QString kPhraseFile = QStringLiteral("AddA4Word.brv");
const QString kBarcodeFile = QStringLiteral("A4BarJulPos.brv");

QList<OptionValue> measuresLayout()
{
    const LabelA4Measures d;
    return {OptionValue::line(d.a), OptionValue::line(d.b), OptionValue::line(d.c), OptionValue::line(d.d)};
}

QList<OptionValue> phraseLayout()
{
    // The order here is the file's line order, which phraseOf reads and saveLabelA4 writes by the
    // same indexes 0 to 5; the three must change together.
    const LabelA4Phrase d;
    return {OptionValue::num(0),           OptionValue::line(d.text), OptionValue::value(d.left),
            OptionValue::value(d.top),     OptionValue::value(d.size), OptionValue::num(d.colour)};
}

LabelA4Measures readMeasures(const QString &path)
{
    const OptionFile f = OptionFile::open(path, measuresLayout());
    return {f.lineAt(0).trimmed(), f.lineAt(1).trimmed(), f.lineAt(2).trimmed(), f.lineAt(3).trimmed()};
}

// A stored layout number: 0..11 as stored, anything else 4.
int kindOf(const QString &text)
{
    // The heading row's 0 passes as valid and is left to the callers. "12" and "abc" both give 4,
    // while "2.5" is rounded to 2.
    if (!vb::IsNumeric(text))
        return 4;
    const std::optional<int> n = whole16(number(text));
    return n && *n >= 0 && *n <= kLabelA4Layouts ? *n : 4;
}

const QList<OptionValue> &kindLayout()
{
    static const QList<OptionValue> layout{OptionValue::line(QStringLiteral("4"))};
    return layout;
}

int storedKind(const QString &programFolder)
{
    return kindOf(OptionFile::open(labelKindPath(programFolder), kindLayout()).lineAt(0).trimmed());
}

// The phrase's six values as the file holds them.
LabelA4Phrase phraseOf(const OptionFile &f)
{
    LabelA4Phrase p;
    p.on = f.textAt(0) == QLatin1String("1");
    p.text = f.lineAt(1);
    p.left = f.textAt(2);
    p.top = f.textAt(3);
    p.size = f.textAt(4);
    // A colour outside the name list falls back to 0, so the result can index labelA4ColourNames
    // directly.
    const int colour = f.intAt(5, 0);
    p.colour = colour >= 0 && colour < labelA4ColourNames().size() ? colour : 0;
    return p;
}

bool fileExists(const QString &path) { return OptionFile(path).exists(); }

// The numbers of a position file, one a line; a line that is no number counts as missing.
std::optional<QList<std::optional<double>>> readNumbers(const QString &path)
{
    // No list at all means the file could not be loaded. Within a list a bad line keeps its slot
    // as an empty optional, so the Left and Top numbers after it do not shift; a blank line reads
    // as 0.
    OptionFile f(path);
    if (!f.load())
        return std::nullopt;
    QList<std::optional<double>> out;
    for (const QString &line : f.lines) {
        const QString t = line.trimmed();
        out << (t.isEmpty() || vb::IsNumeric(t) ? std::optional<double>(number(t)) : std::nullopt);
    }
    return out;
}

// Writes places as the position files hold them: Left, Top, Left, Top ...
void writePlaces(const QString &path, const QList<BoxPlace> &places)
{
    // The pairs carry no labels, so the order of places alone tells which box a pair belongs to.
    OptionFile f(path);
    int i = 0;
    for (const BoxPlace &p : places) {
        f.setNumber(i++, p.left);
        f.setNumber(i++, p.top);
    }
    f.save();
}

// Writes the file when it is missing; false when it cannot be made (logged).
bool ensurePlaces(const QString &path, const QList<BoxPlace> &places)
{
    // An existing file is left as it is, whatever it holds; places are written only for a missing
    // one.
    if (fileExists(path))
        return true;
    try {
        writePlaces(path, places);
        return true;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("psLabelPreview"), e);
        return false;
    }
}

// One number of a position file into a table coordinate: a missing or unfit number leaves the row's value.
void readInto(const QList<std::optional<double>> &numbers, qsizetype i, double &slot)
{
    // The slot is changed only when the number exists, was readable and fits 16 bits, so a short
    // or damaged file spoils single coordinates and not the whole table.
    if (i < numbers.size() && numbers[i])
        if (const std::optional<int> n = whole16(*numbers[i]))
            slot = *n;
}

constexpr int kBarcodeLine = 4;   // the measures file's line of the barcode box's Left; Top follows

// The measures file of s's sheet, filled with s's measures and its barcode box's place.
OptionFile measuresFile(const QString &programFolder, const LabelA4Settings &s)
{
    OptionFile measures(labelMeasuresPath(programFolder, s.layout), measuresLayout());
    measures.setLine(0, s.measures.a);
    measures.setLine(1, s.measures.b);
    measures.setLine(2, s.measures.c);
    measures.setLine(3, s.measures.d);
    measures.setNumber(kBarcodeLine, s.boxes[kLabelBarcodeBox].left);
    measures.setNumber(kBarcodeLine + 1, s.boxes[kLabelBarcodeBox].top);
    return measures;
}

// A place stored as two numbers from line i of a file, whole twips; none when either is missing or no number.
std::optional<BoxPlace> storedPlace(const QString &path, qsizetype i)
{
    const auto numbers = readNumbers(path);
    // Half a place is of no use, so one bad number of the pair drops both, unlike readInto, which
    // treats each coordinate by itself.
    if (!numbers || numbers->size() < i + 2 || !(*numbers)[i] || !(*numbers)[i + 1])
        return std::nullopt;
    const std::optional<int> left = whole16(*(*numbers)[i]), top = whole16(*(*numbers)[i + 1]);
    if (!left || !top)
        return std::nullopt;
    return BoxPlace{double(*left), double(*top)};
}

QList<BoxPlace> linePlaces(const LabelA4Settings &s)
{
    // Leaves out the barcode box, which measuresFile stores; applyLinePositions and
    // readLabelOffsets count on sets of exactly kLabelLineBoxes pairs.
    return QList<BoxPlace>(s.boxes.begin(), s.boxes.begin() + kLabelLineBoxes);
}

// Every step is tried; the first failure is thrown afterwards.
void runAll(const QList<std::function<void()>> &steps)
{
    // One file that cannot be written does not keep the others from being saved. Only AppError is
    // held back; another exception would end the run at once, and later AppErrors are dropped in
    // favour of the first.
    std::optional<AppError> first;
    for (const auto &step : steps) {
        try {
            step();
        } catch (const AppError &e) {
            if (!first)
                first = e;
        }
    }
    if (first)
        throw *first;
}

} // namespace

// --- sheet layouts ---

const LabelA4Layout &labelA4Layout(int number)
{
    // A number outside 1 to 11 gets the first layout, so the reference is valid for the heading
    // row's 0 too.
    return layouts()[number >= 1 && number <= kLabelA4Layouts ? number - 1 : 0];
}

QSizeF labelA4Nominal(int number)
{
    // Takes the label's printed size out of the list text: " 4줄 2칸  99.1mm * 67.7mm" gives 99.1 by
    // 67.7. The row and column counts are skipped because no "mm" follows them.
    static const QRegularExpression size(QStringLiteral("([\\d.]+)mm \\* ([\\d.]+)mm"));
    const QRegularExpressionMatch m = size.match(labelA4Layout(number).listText);
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

LabelA4Grid labelA4Grid(int number)
{
    // Unlike labelA4Layout, a number that is no layout yields a default grid here and not the
    // first layout's.
    if (number < 1 || number > kLabelA4Layouts)
        return {};
    const LabelA4Layout &l = layouts()[size_t(number - 1)];
    return {l.rows, l.columns};
}

std::array<BoxPlace, 7> labelA4DesignBoxes()
{
    // Left and Top in twips, the six line boxes first and the barcode box last, in the order the
    // settings' boxes are indexed.
    return {{{240, 240}, {240, 510}, {240, 780}, {240, 1620}, {840, 1050}, {3030, 1380}, {240, 1740}}};
}

QStringList labelA4ListTexts()
{
    // The column heading takes entry 0, which makes an entry's index equal to its layout number.
    QStringList out{QStringLiteral("줄수 칸수 가로   세로")};
    for (const LabelA4Layout &l : layouts())
        out << l.listText;
    return out;
}

QString labelA4TopMargin(int rows, const QString &height)
{
    // Centres the block of labels on the sheet: four rows of 67.7 mm take 270.8 mm, and half of
    // what the sheet has left becomes the margin. Fifteen digits keep binary rounding noise out of
    // the text.
    return QString::number((kLabelA4SheetHeight - rows * number(height)) / 2, 'g', 15);
}

LabelA4Measures labelA4Defaults(int layout)
{
    const LabelA4Layout &l = labelA4Layout(layout);
    LabelA4Measures m;
    // The height is set first because the top margin is worked out from it.
    m.b = l.height;
    m.a = labelA4TopMargin(l.rows, m.b);
    m.c = QStringLiteral("6");
    m.d = l.width;
    return m;
}

QRectF labelA4Miniature(const LabelA4Measures &m, int row, int column)
{
    const double scale = kTwipsPerMm / kLabelA4Miniature;
    // a is the top margin, b the row step, c the left margin and d the column step. With the
    // defaults of layout 3, column 1 starts at 66.7 + 6 = 72.7 mm before scaling.
    const double a = number(m.a), b = number(m.b), c = number(m.c), d = number(m.d);
    return QRectF((column * d + c) * scale, (row * b + a) * scale, d * scale, b * scale);
}

const QStringList &labelA4ColourNames()
{
    static const QStringList names{
        QStringLiteral("검정"),     QStringLiteral("파랑"),     QStringLiteral("녹색"),     QStringLiteral("청록"),
        QStringLiteral("빨강"),     QStringLiteral("자홍"),     QStringLiteral("노랑"),     QStringLiteral("흰색"),
        QStringLiteral("회색"),     QStringLiteral("연한파랑"), QStringLiteral("연한녹색"), QStringLiteral("연한청록"),
        QStringLiteral("연한빨강"), QStringLiteral("연한자홍"), QStringLiteral("연한노랑"), QStringLiteral("밝은흰색")};
    return names;
}

// --- settings ---

double LabelA4Settings::topMargin() const { return number(measures.a); }
double LabelA4Settings::labelHeight() const { return number(measures.b); }
double LabelA4Settings::leftMargin() const { return number(measures.c); }
double LabelA4Settings::labelWidth() const { return number(measures.d); }

QSizeF LabelA4Settings::labelSize() const
{
    // The width and height measures are steps that may include the gap between labels. While one
    // still equals the layout's default, the label itself is taken from the nominal size: layout 1
    // with 102 gives 99.1. A changed measure is taken as the label's size, so 100 gives 100. Width
    // and height are decided separately.
    const LabelA4Layout &l = labelA4Layout(layout);
    const QSizeF nominal = labelA4Nominal(layout);
    const double d = labelWidth(), b = labelHeight();
    return {d == number(l.width) ? std::min(nominal.width(), d) : d,
            b == number(l.height) ? std::min(nominal.height(), b) : b};
}

// A text that is no number, or one too large for 16 bits, counts as no sheets.
int LabelA4Settings::sheetCount() const { return whole16(number(sheets)).value_or(0); }

QPointF LabelA4Settings::boxMm(int k) const
{
    const BoxPlace &p = boxes.at(k);
    return {p.left / kTwipsPerMm, p.top / kTwipsPerMm};
}

// --- option files ---

QString labelKindPath(const QString &programFolder) { return OptionFile::optionPath(programFolder, kKindFile); }

QString labelMeasuresPath(const QString &programFolder, int number)
{
    return OptionFile::optionPath(programFolder, QStringLiteral("lblA4%1.brv").arg(number));
}

QString labelPhrasePath(const QString &programFolder) { return OptionFile::optionPath(programFolder, kPhraseFile); }

QString labelPositionsPath(const QString &programFolder, int number)
{
    return OptionFile::optionPath(programFolder, QStringLiteral("lblA4Pos%1.brv").arg(number));
}

QString labelBarcodePath(const QString &programFolder) { return OptionFile::optionPath(programFolder, kBarcodeFile); }

LabelA4Opening loadLabelA4(const QString &programFolder)
{
    LabelA4Opening o;
    LabelA4Settings &s = o.settings;

    s.phrase = phraseOf(OptionFile::open(labelPhrasePath(programFolder), phraseLayout()));

    // A stored 0 is the heading row of the list and opens as layout 1. The box places are not read
    // here; positionsFile tells the caller which positions file to use.
    const int kind = storedKind(programFolder);
    s.layout = kind == 0 ? 1 : kind;
    // The heading row's number is no layout: its files, where older versions left them, belong to layout 1.
    const bool legacyMeasures = kind == 0 && fileExists(labelMeasuresPath(programFolder, 0));
    s.measures = readMeasures(labelMeasuresPath(programFolder, legacyMeasures ? 0 : s.layout));
    // Decided apart from the measures, since either of the two files numbered 0 may exist without
    // the other.
    o.positionsFile = kind == 0 && fileExists(labelPositionsPath(programFolder, 0)) ? 0 : s.layout;
    return o;
}

void readLabelOffsets(const QString &programFolder, LabelA4Settings &s)
{
    // Files that cannot be loaded leave the values s came with, so the caller has to fill in the
    // boxes beforehand, as readLabelA4 does.
    OptionFile measures(labelMeasuresPath(programFolder, s.layout), measuresLayout());
    if (measures.load())
        s.measures = {measures.lineAt(0).trimmed(), measures.lineAt(1).trimmed(), measures.lineAt(2).trimmed(),
                      measures.lineAt(3).trimmed()};
    if (const auto numbers = readNumbers(labelPositionsPath(programFolder, s.layout))) {
        // A set is twelve numbers, Left and Top for six boxes. When the file holds several sets
        // each one overwrites the last, so the final readable number for a coordinate wins.
        constexpr int kSet = 2 * kLabelLineBoxes;
        for (qsizetype set = 0; set < numbers->size(); set += kSet)
            for (int k = 0; k < kLabelLineBoxes; ++k) {
                readInto(*numbers, set + 2 * k, s.boxes[size_t(k)].left);
                readInto(*numbers, set + 2 * k + 1, s.boxes[size_t(k)].top);
            }
    }
    // Has to come after the measures are read, because the stored place is tested against the
    // label size they give.
    s.boxes[kLabelBarcodeBox] = storedLabelBarcode(programFolder, s);
}

QSizeF labelBarcodeBoxSize() { return QSizeF(zipBarcodeWidthMm(), kBarMm.height()) * kTwipsPerMm; }

BoxPlace labelA4BarcodeDefault(const LabelA4Settings &s)
{
    constexpr double kInMm = 3;   // as far in as the line boxes' defaults
    // Puts the bars at the bottom of the label, above the gap. On a label too low for that the top
    // is held at 3 mm, so the result is not promised to pass labelA4BarcodeFits.
    const double top = s.labelSize().height() - kLabelGapMm - kBarMm.height();
    // Whole twips, as the position files hold a box the screen placed; the top rounded up the label.
    return {std::round(kInMm * kTwipsPerMm), std::floor(std::max(kInMm, top) * kTwipsPerMm)};
}

bool labelA4BarcodeFits(const LabelA4Settings &s, const BoxPlace &place)
{
    // The gap is taken off the right and bottom only; the left and top limits are the label's own
    // edges.
    const QSizeF label = (s.labelSize() - QSizeF(kLabelGapMm, kLabelGapMm)) * kTwipsPerMm;
    const QRectF bars(QPointF(place.left, place.top), labelBarcodeBoxSize());
    constexpr double kSlack = 1e-6;   // twips a sum of millimetres may stray by
    return bars.left() >= -kSlack && bars.top() >= -kSlack && bars.right() <= label.width() + kSlack &&
           bars.bottom() <= label.height() + kSlack;
}

BoxPlace storedLabelBarcode(const QString &programFolder, const LabelA4Settings &s)
{
    // The sheet's own place comes first, then the one in the file shared by the layouts. A place
    // that does not fit this label is passed over, so changed measures can bring the default back
    // without a word.
    for (const auto &place : {storedPlace(labelMeasuresPath(programFolder, s.layout), kBarcodeLine),
                              storedPlace(labelBarcodePath(programFolder), 0)})
        if (place && labelA4BarcodeFits(s, *place))
            return *place;
    return labelA4BarcodeDefault(s);
}

void saveLabelOffsets(const QString &programFolder, const LabelA4Settings &s)
{
    // Writes only the two files that belong to the sheet; the chosen layout, the phrase and the
    // print environment stay as stored.
    const QList<std::function<void()>> steps{
        [&] { measuresFile(programFolder, s).save(); },
        [&] { writePlaces(labelPositionsPath(programFolder, s.layout), linePlaces(s)); },
    };
    runAll(steps);
}

LabelA4Settings readLabelA4(const QString &programFolder)
{
    LabelA4Settings s;
    // The design places have to be in before readLabelOffsets, which replaces only the coordinates
    // it can read.
    s.boxes = labelA4DesignBoxes();
    OptionFile kind(labelKindPath(programFolder), kindLayout());
    kind.load();
    // A stored 0 stays 0 here, whereas loadLabelA4 turns it into layout 1.
    s.layout = kindOf(kind.lineAt(0).trimmed());
    OptionFile phrase(labelPhrasePath(programFolder), phraseLayout());
    phrase.load();
    s.phrase = phraseOf(phrase);
    readLabelOffsets(programFolder, s);
    return s;
}

void saveLabelA4(const QString &programFolder, const LabelA4Settings &s, const PrintEnvironment &env)
{
    // The files are filled in before the first save, so the steps below do little more than write.
    const OptionFile measures = measuresFile(programFolder, s);

    OptionFile kind(labelKindPath(programFolder));
    kind.setLine(0, QString::number(s.layout));

    OptionFile phrase(labelPhrasePath(programFolder), phraseLayout());
    phrase.setNumber(0, s.phrase.on ? 1 : 0);
    // Text, left, top and size go out as the texts they are; only the switch and the colour are
    // written as numbers.
    phrase.setLine(1, s.phrase.text);
    phrase.setLine(2, s.phrase.left);
    phrase.setLine(3, s.phrase.top);
    phrase.setLine(4, s.phrase.size);
    phrase.setNumber(5, s.phrase.colour);

    // A failure in one step still lets the rest be written, so after an exception some of the five
    // may already hold the new settings.
    const QList<std::function<void()>> steps{
        [&] { measures.save(); },
        [&] { kind.save(); },
        [&] { writePlaces(labelPositionsPath(programFolder, s.layout), linePlaces(s)); },
        [&] { savePrintEnvironment(programFolder, env); },
        [&] { phrase.save(); },
    };
    runAll(steps);
}

// --- the line preview ---

QSizeF measureGulimChe(const QString &text, double pointSize)
{
    // Measured on a 1440-dot-per-inch surface, so one dot is one twip whatever the screen.
    QImage surface(1, 1, QImage::Format_Mono);
    constexpr int kTwipsPerMetre = 56693;   // 1440 per inch
    // The resolution must be set before the font metrics are made, as they take it from the
    // surface. 1440 / 0.0254 gives 56693 dots per metre; the single pixel is never drawn on.
    surface.setDotsPerMeterX(kTwipsPerMetre);
    surface.setDotsPerMeterY(kTwipsPerMetre);
    const QFontMetricsF fm(fonts::font(QStringLiteral("굴림체"), pointSize), &surface);
    return {fm.horizontalAdvance(text), fm.height()};
}

BoxPlace honorificPlace(const LabelLineBox &nameLine)
{
    // Stands 30 twips right of the name box, at the same top. It depends on the box's width, so it
    // has to be worked out again whenever the name line moves or is resized.
    return {nameLine.place.left + nameLine.width + 30, nameLine.place.top};
}

LabelPreview labelPreviewDesign()
{
    LabelPreview p;
    const std::array<BoxPlace, 7> places = labelA4DesignBoxes();
    const std::array<double, kLabelLineBoxes> widths{6075, 6075, 6075, 6075, 3015, 2295};
    // Only the first six places are used; the seventh is the barcode box, which has no line in the
    // preview.
    for (int k = 0; k < kLabelLineBoxes; ++k) {
        p.lines[k].place = places[k];
        p.lines[k].width = widths[k];
        p.lines[k].height = 255;
    }
    p.honorific.text = QStringLiteral("귀 하");
    p.honorific.fontSize = 9.75;
    p.honorific.place = {3900, 1050};
    p.honorific.width = 945;
    p.honorific.height = 255;
    return p;
}

double labelLineFontSize(int layout, int box)
{
    const int f = labelA4Layout(layout).fontSize;
    // Layout 1 with font size 12 gives 13 for box 4, 14 for box 5 and 12 for the others.
    return box == 4 ? f + 1 : box == 5 ? f + 2 : f;
}

std::array<double, 4> labelSizeBoxSizes(int layout)
{
    return {labelLineFontSize(layout, 0), labelLineFontSize(layout, 2), labelLineFontSize(layout, 4),
            labelLineFontSize(layout, 5)};
}

LabelPreview labelPreview(int layout, QSizeF frame, const PrintEnvironment &env, const members::Captions &captions,
                          const LabelPreview &current, const TextMeasure &measure)
{
    const int f = labelA4Layout(layout).fontSize;
    const double w = frame.width(), h = frame.height();
    const auto caption = [&](int i) -> std::optional<QString> {
        if (i < 0 || i >= int(captions.size()))
            return std::nullopt;
        return captions[i];
    };

    // Starts from the current preview because some values carry over: the honorific's width and
    // the top of a hidden fourth line are not worked out here.
    LabelPreview p = current;
    const double honorificWidth = current.honorific.width;
    // A count of 0 hides the third and fourth lines, 1 hides only the fourth, and anything else
    // shows both.
    p.lines[2].visible = env.giLineCount != 0;
    p.lines[3].visible = env.giLineCount != 0 && env.giLineCount != 1;

    // One text runs through the six lines: a rule that yields none leaves the line before's.
    QString text;
    for (int k = 0; k < kLabelLineBoxes; ++k) {
        // The rules are tried in order, and the same field can read differently by line: field 9
        // is "회사/부서" in the first two lines and "회사부서" in the next two. What no rule catches takes
        // its caption from the list, and a field number outside that list yields none.
        const int g = env.giLineField[k];
        std::optional<QString> t;
        if (k <= 1 && (g == 3 || g == 6))
            t = QStringLiteral("주소");
        else if (k <= 1 && (g == 4 || g == 7))
            t = QStringLiteral("주소 #2");
        else if (k <= 1 && g == 9)
            t = QStringLiteral("회사/부서");
        else if ((k == 2 || k == 3) && g == 9)
            t = QStringLiteral("회사부서");
        else if (k == 2 && g < 0)
            t = std::nullopt;
        else if (k == 4 && g == 1) {
            // A nonzero giTitleIncl shows the name alone. Otherwise giTitlePos decides the order:
            // nonzero puts the name before the title, zero the title before the name.
            const QString name = caption(1).value_or(QString()), title = caption(2).value_or(QString());
            t = env.giTitleIncl != 0 ? name
              : env.giTitlePos != 0  ? name + QStringLiteral(" & ") + title
                                     : title + QStringLiteral(" & ") + name;
        } else if (k == 5 && (g == 5 || g == 8))
            t = QStringLiteral("우편번호");
        else
            t = caption(g);
        if (t)
            text = *t;

        LabelLineBox &box = p.lines[k];
        box.text = text;
        box.fontSize = labelLineFontSize(layout, k);
        if (k <= 3) {
            box.width = w / 2;
            box.height = measure(text, f).height() + 30;
        } else if (k == 4) {
            box.width = w / 2;
            box.height = measure(text, f).height() + 30;   // measured at the lines' size
        } else {
            // Box 5 fits its own text with 30 percent to spare in width, whereas the other boxes
            // take half the frame whatever they hold.
            const QSizeF size = measure(text, box.fontSize);
            box.width = size.width() * 1.3;
            box.height = size.height() * 1.1 + 30;
        }
    }
    p.honorific.text = env.gsHonorific;
    p.honorific.fontSize = f + 1;

    // Lines start 3 mm in and step by a seventh of the frame: with h = 3500 the first four stand
    // 0, 500, 1000 and 1500 twips below that margin.
    const double m = 3 * kTwipsPerMm;
    for (int k = 0; k <= 3; ++k)
        if (k != 3 || p.lines[3].visible)
            p.lines[k].place = {m, m + k * h / 7};
        else
            p.lines[3].place.left = m;   // hidden, it keeps its top
    LabelLineBox &name = p.lines[4];
    // Name, gap and honorific are placed as one group. Dividing by 2.5 leaves 40 percent of the
    // spare width on the left: w = 5000, a name box of 2500 and an honorific of 945 leave 1525, so
    // the left is 610.
    name.place.left = (w - (name.width + honorificWidth + 30)) / 2.5;
    // With h = 3500 the name stands 1900 twips below the margin, or 1700 when the fourth line is
    // hidden and there is room to move up.
    name.place.top = m + (p.lines[3].visible ? 3.8 : 3.4) * h / 7;
    p.lines[5].place = {w / 2.5, m + 4.6 * h / 7};
    // Needs the name's final place and width, so it follows both.
    p.honorific.place = honorificPlace(name);
    p.honorific.height = name.height;
    return p;
}

void applyLinePositions(const QString &path, LabelPreview &preview, LabelPositionTable &table)
{
    // A missing file is first created from the places the preview has now, so the read below gets
    // those back as whole twips. If it can be neither made nor read, preview and table stay as
    // they were.
    QList<BoxPlace> places;
    for (const LabelLineBox &b : preview.lines)
        places << b.place;
    if (!ensurePlaces(path, places))
        return;
    const auto numbers = readNumbers(path);
    if (!numbers)
        return;
    constexpr int kSet = 2 * kLabelLineBoxes;
    for (qsizetype set = 0; set < numbers->size(); set += kSet) {
        for (int k = 0; k < kLabelLineBoxes; ++k) {
            readInto(*numbers, set + 2 * k, table[k].left);
            readInto(*numbers, set + 2 * k + 1, table[k].top);
            // The preview takes the table's row and not the file's number, so a coordinate the
            // file lacks falls back to what the table held before.
            preview.lines[k].place = table[k];
        }
        // The honorific has no numbers of its own in the file and is moved along with the name
        // line.
        preview.honorific.place = honorificPlace(preview.lines[4]);
    }
}

} // namespace print
