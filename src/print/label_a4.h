#pragma once
// Address labels on A4 sheets of die-cut labels (print kind 13): the eleven sheet layouts that the label window,
// the page count and the kind-13 renderer share, the window's settings with their option files, and the line
// preview that names and places the lines of one label.
#include "common/print_environment.h"
#include "print/primitives.h"   // kTwipsPerMm
#include "members/field_captions.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace print {

// --- sheet layouts ---

constexpr int kLabelA4Layouts = 11;        // layouts 1..11; list row 0 is the heading
constexpr double kLabelA4SheetHeight = 297;
constexpr double kLabelA4Miniature = 2.47;  // the window's sheet is drawn at 1 : 2.47

struct LabelA4Layout {
    int rows = 0;
    int columns = 0;
    QString height;   // B: label height and row step, mm, as the box shows it
    QString width;    // D: label width and column step, mm
    QString listText;
    int fontSize = 0; // the line preview's size in points
    int labels() const { return rows * columns; }
};

// Layout 1..11; any other number gives layout 1, the row the heading stands for.
const LabelA4Layout &labelA4Layout(int number);
// The size of the labels themselves, as the layout's name gives it ("63.5mm * 38.1mm"): smaller than the steps D
// and B where the stock leaves gaps between its labels.
QSizeF labelA4Nominal(int number);
// The layout list: the heading row, then the eleven layouts' texts.
QStringList labelA4ListTexts();

// The four measures as their boxes hold them (mm, typed text): A top margin, B label height, C left margin,
// D label width.
struct LabelA4Measures {
    QString a = QStringLiteral("15.1");
    QString b = QStringLiteral("38");
    QString c = QStringLiteral("6");
    QString d = QStringLiteral("102");
    bool operator==(const LabelA4Measures &) const = default;
};

// A = (297 - rows x B) / 2 from B as typed, with at most 15 significant digits (13.1, not 13.099999999999994).
QString labelA4TopMargin(int rows, const QString &height);
// A layout's own measures: B and D from the table, A from B, C 6.
LabelA4Measures labelA4Defaults(int layout);

// The label k of a sheet on the window's miniature, in twips from the sheet's top-left corner (rows and columns
// counted from 0, the measures read by the leading-number rule).
QRectF labelA4Miniature(const LabelA4Measures &m, int row, int column);

// The phrase colours, by the colour number of the 16-colour palette.
const QStringList &labelA4ColourNames();

// --- the window's settings (what the renderer and the page count read) ---

struct LabelA4Phrase {
    bool on = false;
    QString text = QStringLiteral("안내문구");
    QString left = QStringLiteral("1");   // mm from the label's left edge
    QString top = QStringLiteral("1");    // mm from its top edge
    QString size = QStringLiteral("10");  // points
    int colour = 0;                       // 0..15
    bool operator==(const LabelA4Phrase &) const = default;
};

// A box's place inside the label, twips from the label's top-left corner (56.7 a mm).
struct BoxPlace {
    double left = 0;
    double top = 0;
    bool operator==(const BoxPlace &) const = default;
};

constexpr int kLabelLineBoxes = 6;   // address lines 1..6
constexpr int kLabelBarcodeBox = 6;  // the zip-code barcode

struct LabelA4Settings {
    int layout = 4;                         // 1..11
    LabelA4Measures measures;
    int firstLabel = 0;                     // labels left blank on the first sheet
    bool oneMember = false;                 // fill the sheets with the member current when printing began
    QString sheets = QStringLiteral("1");   // sheets of that member
    LabelA4Phrase phrase;
    std::array<BoxPlace, 7> boxes{};        // address lines 0..5, the barcode 6
    bool barcode = false;                   // the barcode box is shown (the chooser's barcode switch)

    // The numbers the renderer and the page count take, by the leading-number rule.
    double topMargin() const;
    double labelHeight() const;
    double leftMargin() const;
    double labelWidth() const;
    int sheetCount() const;
    // The label a line and a mark must stay on, from its corner: the sheet's nominal size where D (and B) are
    // still the sheet's own, never past the step; the step itself once the user changed it.
    QSizeF labelSize() const;
    int labelsPerSheet() const { return labelA4Layout(layout).labels(); }
    // Box k's offset in mm from the label's top-left corner.
    QPointF boxMm(int k) const;
};

// Rows and columns of layout 1..11 as the renderer and the page count take them; none (0 x 0) for the heading row
// or any other number.
struct LabelA4Grid {
    int rows = 0;
    int columns = 0;
    int places() const { return rows * columns; }
};
LabelA4Grid labelA4Grid(int number);

// The window's design places of the line boxes 0..5 and of the barcode box (6), in twips.
std::array<BoxPlace, 7> labelA4DesignBoxes();

// --- option files (옵션/) ---

QString labelKindPath(const QString &programFolder);
QString labelMeasuresPath(const QString &programFolder, int number);
QString labelPhrasePath(const QString &programFolder);
QString labelPositionsPath(const QString &programFolder, int number);
QString labelBarcodePath(const QString &programFolder);

// What the window opens with: the stored layout and its measures and the phrase (files made with their defaults
// when missing). A stored 0 (the heading row, which older versions kept) opens layout 1 from the layout-0 files
// where they exist; a number outside 0..11 or none opens layout 4; a colour outside 0..15 reads 0.
struct LabelA4Opening {
    LabelA4Settings settings;
    int positionsFile = 4;   // the number whose line-position file the first display reads
};
LabelA4Opening loadLabelA4(const QString &programFolder);

// The offsets a user aligns a printer with, kept per sheet: the measures (lblA4<n>.brv) with the barcode box's
// place after them (storedLabelBarcode), and the line places (lblA4Pos<n>.brv, sets of twelve, the last set wins),
// read over those of `s` for its sheet. Reads only; a missing file or number keeps the value s has.
void readLabelOffsets(const QString &programFolder, LabelA4Settings &s);
// Writes them for s's sheet, so that the preview and the paper read what the window shows. Every file is tried;
// the first failure is thrown afterwards.
void saveLabelOffsets(const QString &programFolder, const LabelA4Settings &s);
// The settings as stored, for a run the window handed none: the stored layout (the heading row's 0 stays no sheet),
// its offsets over the window's design places, and the phrase. Reads only.
LabelA4Settings readLabelA4(const QString &programFolder);

// The window's unload: the measures, the layout number, the line positions (boxes 0..5) of the layout shown, then
// the address-print settings, then the phrase. Every file is tried; the first failure is thrown afterwards.
void saveLabelA4(const QString &programFolder, const LabelA4Settings &s, const PrintEnvironment &env);
// The bars' size in twips as the barcode box stands for them: 42 slots of 1.67 mm by the bar's height.
QSizeF labelBarcodeBoxSize();
// Where a sheet's barcode box stands when the user has placed none: 3 mm in, the bars' height and the gap between
// labels above the label's bottom, in whole twips. A sheet whose labels cannot hold the bars (labelHoldsZipBarcode) has no place
// that fits.
BoxPlace labelA4BarcodeDefault(const LabelA4Settings &s);
// Whether bars at `place` lie on the label (labelSize) less the gap at its right and bottom.
bool labelA4BarcodeFits(const LabelA4Settings &s, const BoxPlace &place);
// The barcode box's place for s's sheet: the one stored beside the sheet's measures (lines 5 and 6 of
// lblA4<n>.brv) when it fits the label, else the one place older versions kept for every sheet (A4BarJulPos.brv)
// when that fits, else the sheet's default. Reads only.
BoxPlace storedLabelBarcode(const QString &programFolder, const LabelA4Settings &s);

// --- the line preview (psLabelPreview) ---

// A text's width and height in twips in the window's face 굴림체 at a point size.
using TextMeasure = std::function<QSizeF(const QString &text, double pointSize)>;
QSizeF measureGulimChe(const QString &text, double pointSize);

// The font size in points of line box `box` (0..5) of the line preview for layout 1..11: the layout's size for
// the address lines, one more for the name line (4), two more for the zip line (5).
double labelLineFontSize(int layout, int box);
// The sizes of line boxes 0, 2, 4 and 5, which the print preview's size boxes 0 to 3 follow.
std::array<double, 4> labelSizeBoxSizes(int layout);

struct LabelLineBox {
    QString text;
    double fontSize = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    BoxPlace place;
};

struct LabelPreview {
    std::array<LabelLineBox, kLabelLineBoxes> lines;
    LabelLineBox honorific;   // xTxtJon: its text, size, place and height (its width stays as given)
};

// The boxes as the window is designed: their places before the first preview, the honorific box 945 twips wide.
LabelPreview labelPreviewDesign();

// The lines' captions, sizes and default places in a label of `frame` twips for layout 1..11, from the
// address-print settings and the main screen's captions, over the boxes as they stand (`current`: a hidden
// fourth line keeps its top, the honorific box its width).
LabelPreview labelPreview(int layout, QSizeF frame, const PrintEnvironment &env, const members::Captions &captions,
                          const LabelPreview &current, const TextMeasure &measure = measureGulimChe);

// The places read back from the position files, kept for the window's life (whole twips, 16-bit).
using LabelPositionTable = std::array<BoxPlace, 7>;

// Step 6 of the preview: the line-position file at `path` is written with the boxes' places when missing, then
// read to its end in sets of twelve (the last set wins); each number read goes into the table and the box moves
// to its table row, so a number missing from a short file leaves the row's earlier value. The honorific box
// follows box 4. A file that can be neither written nor read leaves the places as they are.
void applyLinePositions(const QString &path, LabelPreview &preview, LabelPositionTable &table);

// The honorific box's place beside the name line (box 4): 30 twips right of its right edge, on its top.
BoxPlace honorificPlace(const LabelLineBox &nameLine);

} // namespace print
