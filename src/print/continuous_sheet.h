#pragma once
// The continuous-paper postcards (kind 11, frmPCard4) and labels (kind 14, frmPLabel80): one window with the twins'
// differences as data, its settings (seven option texts, the line editor's box positions) and their files, where a
// box prints, what each box shows for a member, and the label window's start-row check.
#include "common/print_environment.h"
#include "members/record_display.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace print {

constexpr int kSheetOptions = 7;   // txtTop, txtHeight, txtHeight2, txtHeight3, txtHeight4, txtHeight5, txtName
constexpr int kLineBoxes = 6;      // PicJul(0..5)

// What tells the postcard window from the label window. Places and sizes are twips.
struct ContinuousSheetKind {
    int kind = 0;
    QString source;         // the error log's source name
    QString optionFile;     // 옵션/<optionFile>: the seven option texts
    QString positionFile;   // 옵션/<positionFile>: Left and Top of the six boxes
    QString barcodeFile;    // 옵션/<barcodeFile>: Left and Top of the barcode box; empty when the window has none
    std::array<QString, kSheetOptions> defaults;
    std::array<int, kSheetOptions> maxLength;
    std::array<QString, kSheetOptions> labels;       // the unit label beside each box
    std::array<QString, kSheetOptions> letters;      // the circled letter before it ("" for none)
    std::array<QPoint, kSheetOptions> optionBoxes;   // box places inside the options frame
    std::array<QPoint, kLineBoxes> designBoxes;      // PicJul(i) at load, also the first position file
    std::array<QSize, kLineBoxes> boxSizes;
    QPoint designBarcode;                            // PicJul(6), where barcodeFile is set
    QSize barcodeSize;
    QPoint designHonorific;
    QSize honorificSize;
    QRect optionsFrame, editorFrame;
    QRect adjustButton, hint, continueButton, closeButton;
    bool hasStartRow = false;   // txtName shown as the start row, ChkOne and txtJang (labels)
    bool trimOnClose = false;
    bool drawnFeedHoles = false;   // the explaining drawing shows the paper's feed holes and sample addresses   // the Close button trims the option boxes in place before they are written
};
const ContinuousSheetKind &postcardSheet();   // kind 11
const ContinuousSheetKind &labelSheet();      // kind 14

// The settings the preview and the kind's renderer read.
struct ContinuousSettings {
    std::array<QString, kSheetOptions> options;   // texts as typed
    std::array<QPoint, kLineBoxes> boxes;         // PicJul(0..5): Left, Top in twips inside the line editor
    std::optional<QPoint> barcode;                // PicJul(6), labels only, when the chooser's barcode box is ticked
    bool oneMember = false;                       // ChkOne
    QString pages = QStringLiteral("1");          // txtJang

    double top() const;            // txtTop, mm
    double paperLength() const;    // txtHeight, mm
    double pitch() const;          // txtHeight2, mm
    double leftMargin() const;     // txtHeight4, mm
    double secondColumn() const;   // txtHeight5, mm from the left column
    int startRow() const;          // txtName (labels)
    // 2 x txtHeight3, to the nearest whole number.
    int recordsPerPage() const;
    // Labels of one member: txtJang x records a page.
    int oneMemberLabels() const;
};

// The settings a window opens with: the kind's defaults and design positions.
ContinuousSettings defaultSheetSettings(const ContinuousSheetKind &kind);

// The option file (written with the defaults when missing); each text without its surrounding blanks. A short file
// gives the defaults of its missing lines. The label window's start row is "1" at every opening, whatever line 7 says.
std::array<QString, kSheetOptions> loadSheetOptions(const ContinuousSheetKind &kind, const QString &programFolder);
// The settings as the kind's files hold them, read without writing anything: a missing file gives the defaults
// and design places. The barcode box's place only when `barcode` is asked and the kind has one.
ContinuousSettings storedSheetSettings(const ContinuousSheetKind &kind, const QString &programFolder, bool barcode);
// Writes the seven texts as they are. Throws AppError.
void saveSheetOptions(const ContinuousSheetKind &kind, const QString &programFolder,
                      const std::array<QString, kSheetOptions> &options);

// The box positions of the position file, written from `current` when missing. A file holding several sets of
// twelve numbers gives the last whole set; an empty or short file, or one with a line that is no number, leaves
// `current` and is logged.
std::array<QPoint, kLineBoxes> loadBoxPositions(const ContinuousSheetKind &kind, const QString &programFolder,
                                                const std::array<QPoint, kLineBoxes> &current);
// The barcode box's place (two numbers), written from `current` when missing; a bad file leaves `current`, logged.
QPoint loadBarcodePosition(const ContinuousSheetKind &kind, const QString &programFolder, QPoint current);
// Writes the twelve numbers and, for the label window, the barcode box's two. Throws AppError.
void saveBoxPositions(const ContinuousSheetKind &kind, const QString &programFolder,
                      const std::array<QPoint, kLineBoxes> &boxes, QPoint barcode);

// Where the honorific box stands: 30 twips right of the name box, at its top.
QPoint honorificPlace(QPoint nameBox, int nameBoxWidth);

// The mm offset of a box from the card's or label's origin: ((Left - 120) / 56.7, (Top - 240) / 56.7).
QPointF boxOffsetMm(QPoint twips);
// Where a line prints on the page, in mm from its left and top edge: for a row (from 1) and column (0 left, 1 right).
QPointF linePlaceMm(const ContinuousSettings &settings, QPoint box, int row, int column);

// Which boxes the line count shows: boxes 2 and 3 by giLineCount (0 hides both, 1 hides box 3).
bool lineBoxShown(int box, int lineCount);

// What each of the six boxes shows for a member, by the address-print settings' line fields.
std::array<QString, kLineBoxes> lineTexts(const members::RecordValues &member, const PrintEnvironment &env);

// The label window's start row against the row count: the refusal's message, or none when 1..rows.
std::optional<QString> startRowRefusal(const QString &startRow, const QString &rows);

} // namespace print
