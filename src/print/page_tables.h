#pragma once
// How a print run is laid out on pages, as three tables over plain values: records per page, line pitch and page
// count; the paper fed to the printer; the preview canvas and its scroll bars. The option windows of the kinds
// hand in what they hold (texts as typed, read by their leading number: "12mm" is 12, "" and "abc" are 0).
#include "print/prepared_slips.h"
#include "print/primitives.h"
#include "print/print_run.h"

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <any>

class Rules;

namespace print {

// The envelope and wrapper windows' boxes: frmPutSend (kinds 7, 8, 19), frmCard (9), frmBig (10), frmNews (12),
// frmJung (18). The window of the kind may leave this record as the run's settings.
struct EnvelopeSetup {
    QString length;                   // Text1(8): one envelope, card or band, mm, decimals allowed
    QString count = QStringLiteral("1");   // txtMan 인원수: the number of envelopes to print
    int feedPosition = 0;             // frmCard's 봉투 넣는 위치: 0 좌, 1 중, 2 우, 3 가로
    int bands = 2;                    // frmNews: 2 or 3 bands across

    static constexpr int kFeedAcross = 3;   // 가로: the envelope is fed upright
    // The designed lengths: 114 (kinds 7, 8, 19), 110 (9), 250 (10), 93.13 (12), 177 (18); "" for other kinds.
    static EnvelopeSetup defaultsFor(int kind);
};

// The giro slip window's choices (frmRavo, kind 15). The window may leave this record as the run's settings.
struct GiroSetup {
    int sheetKind = 0;                // optPaper: 0 연속용지orA4, 1 낱장3단, 2 낱장1단, 3 A4 가로2단, 4 A4 세로2단,
                                      // 5 세로3단, 6 낱장2단
    QString length = QStringLiteral("89");   // txtHeight: one giro sheet, mm, decimals allowed
    bool preparedSlips = false;       // xChkOld 현재월이후 지로 포함 출력: the slips prepared by the giro run print
    PreparedSlips prepared;           // those slips; their count is the count of records
    bool ocr = false;                 // xOptOcr(1): the slips carry an OCR line
    // The members the giro run found due, in selection order: one slip each when the slips are drawn live.
    QList<qint64> slipKeys;
    // What the slip renderers read of the giro window (its layout and options); the giro area fills and reads it.
    std::any drawing;
};

// What the other option windows hold for paging, paper and canvas, with those windows' defaults.
struct SheetSetup {
    bool secondLine = false;          // kind 4: an item of the second line is ticked (pageSetupOf: as drawn)
    bool ruleUnder = true;            // kind 4: 선삽입, a rule under every record
    bool twoSided = false;            // kind 5: 양면 (else 단면)
    QString postcardRows = QStringLiteral("3");      // kind 11: 엽서 세로 줄수
    QString postcardLength = QStringLiteral("300");  // kind 11: 용지세로, mm
    int labelsPerSheet = 14;          // kind 13: rows x columns of the chosen A4 layout (4 at first use); 0 for none
    QString labelsSkipped = QStringLiteral("0");     // kind 13: label places left empty before the first label
    QString labelRows = QStringLiteral("6");         // kind 14: label rows a sheet, two labels a row
    QString labelLength = QStringLiteral("280");     // kind 14: 용지세로, mm
    QString firstRow = QStringLiteral("1");          // kind 14: 처음 시작줄, from 1
    bool oneMember = false;           // kinds 13, 14: 한사람만 채우기
    QString sheets = QStringLiteral("1");            // kinds 13, 14: the sheets of one member's labels
    QString freeLength = QStringLiteral("297");      // kinds 16, 17: 용지세로길이, mm
};

struct PageSetup {
    EnvelopeSetup envelope;
    GiroSetup giro;
    SheetSetup sheet;
};

// The run's setup: the envelope or giro record its window left as the run's settings (an envelope screen's
// EnvelopeSettings gives its length, count, feed position and bands; frmTak's FreeFormSettings the slip length),
// else that kind's defaults.
PageSetup pageSetupOf(const PrintRun &run);

// --- records per page, line pitch, pages ---

struct PagingInputs {
    QString sizeBox0;                 // cboFontSize(0): points as text (kind 3's list size)
    QString sizeBox1;                 // cboFontSize(1): points as text (the list size of the other list kinds)
    double canvasHeight = 297;        // mm, as canvasFor gave it
    QString printer;                  // the printer box when the preview was laid out
    int rows = 0;                     // rows of the print table
};

struct Paging {
    int perPage = 1;                  // giPerPage: at least 1
    double lineHeight = 0;            // msngLineH, mm
    int pages = 0;                    // mlPageCount; 0 when nothing is to be printed
    bool operator==(const Paging &) const = default;
};

Paging pageCount(const PrintRun &run, const PageSetup &setup, const PagingInputs &in, const Rules &rules);

// A font size box's points as the drawing draws them: the leading number, and 10 for anything below 1.
double listFontSize(const QString &boxText);

// --- paper ---

struct Paper {
    bool a4 = true;                   // the standard A4 sheet; else a size of its own
    double width = 210;               // mm, as the layout draws it; a turned page of its own size is fed turned
    double height = 297;
    bool landscape = false;

    bool valid() const { return width > 0 && height > 0; }
    QPageSize pageSize() const;
    bool operator==(const Paper &) const = default;
};

// The paper and orientation of the kind; sizes of its own always apply. printer is the chosen printer's name.
Paper paperFor(const PrintRun &run, const PageSetup &setup, const QString &printer, const Rules &rules);

// --- preview canvas ---

struct CanvasSize {
    double width = 0;                 // mm
    double height = 0;
    int hStep = 0;                    // HScroll1 small and large change, in 10-mm steps
    int vStep = 0;                    // VScroll1 small and large change
    int hMax = 0;                     // HScroll1 maximum: half the width in 10-mm steps
    int vMax = 0;                     // VScroll1 maximum: the height in 10-mm steps
};

CanvasSize canvasFor(const PrintRun &run, const PageSetup &setup);
// A canvas of that many millimetres with its scroll steps and maxima.
CanvasSize canvasOfSize(double widthMm, double heightMm);

// The bottom guard of the kind's paper (A4 only); `belowMm` more when the preview stacks further sheets below it.
BottomGuard bottomGuardOf(const Paper &paper, double belowMm = 0);

// The slips of a giro run: the prepared slips when they print, else the giro run's slip list (the members due, not
// the whole selection the print table holds); `rows`, the print table's, only for a run the giro window did not
// set up.
int giroRecords(const PrintRun &run, const PageSetup &setup, int rows);

// xTxt2Dan "장수내려인쇄" stands for a giro print of one slip on a sheet of several slips (neither 연속용지orA4
// nor 낱장1단): that slip can be moved down the sheet.
bool slipsDownShown(const PrintRun &run, const PageSetup &setup, int rows);

// The rule of printers that take three giro slips a sheet (names with "5500" and "canon").
bool threeSlipPrinter(const Rules &rules, const QString &printer);
inline const QString kThreeSlipPrinterRule = QStringLiteral("print.threeSlipPrinter");

} // namespace print
