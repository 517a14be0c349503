/*
 * Works out how many records and pages a print run takes, and which paper and preview canvas it
 * gets, by switches on the print kind. pageSetupOf comes first and gathers the settings of
 * whichever window the run carries into one PageSetup; pageCount, paperFor and canvasFor then read
 * that setup. Measures typed as text go through number(), which turns unreadable text into 0, and
 * computed counts through roundEven. Nothing is kept between calls. A change to one kind's layout
 * can concern three switches at once: recordsPerPage, canvasSide and paperFor.
 */
#include "print/page_tables.h"

#include "common/rules.h"
#include "print/continuous_sheet.h"
#include "print/envelope_settings.h"
#include "print/free_form_layout.h"
#include "print/item_list.h"
#include "print/label_a4.h"
#include "platform/app_error.h"
#include "platform/vb.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace print {

namespace {

// A box's leading number; a text too large to read counts as 0, like any other text that is no number.
double number(const QString &text)
{
    try {
        const double v = vb::Val(text);
        return std::isfinite(v) ? v : 0;
    } catch (const AppError &) {
        return 0;
    }
}

// Nearest whole number, halves to the even neighbour, kept inside int.
int roundEven(double v)
{
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The tests below are
    // written negated so that a NaN also ends in the first return instead of an undefined cast.
    const double r = std::nearbyint(v);
    if (!(r > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(r < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(r);
}

// Kinds whose number of records is the count in the envelope setup; pageCount uses it in place of
// the table's rows.
bool isEnvelopeCountKind(int kind)
{
    return kind == 7 || kind == 8 || kind == 9 || kind == 10 || kind == 18 || kind == 19;
}

// The records of a list kind that fit above its limit; all the trials when none reaches it.
int fittedRecords(int kind, double lineH, double canvasH, int linesPerRecord)
{
    // height starts as the space above the first record, added is one record's height, and limit
    // is where the space kept at the bottom begins. Kind 3 with a line height of 4 on a canvas 297
    // high starts at 19, adds 4 a record and has its limit at 271.
    const double L = lineH;
    double height = 0, added = 0, limit = 0;
    switch (kind) {
    case 0: height = 2 * L + 13 + L / 2; added = 2 * L; limit = canvasH - 3 * L - 20; break;
    case 1: height = 4 * L + 13; added = 7 * L; limit = canvasH - 7 * L; break;
    case 3: height = L + 13 + L / 2; added = L; limit = canvasH - 2 * L - 18; break;
    default: height = 7 * L + 14; added = linesPerRecord * L; limit = canvasH - 20; break;
    }
    constexpr int kTrials = 301;
    for (int i = 0; i < kTrials; ++i) {
        const int n = i + 1;
        height += added;
        // The gap after every fifth record counts at once, so it can be what pushes that record
        // over the limit. Kind 3 does the same with half a line after every tenth.
        if (kind == 0 && n % 5 == 0)
            height += L;
        if (kind == 3 && n % 10 == 0)
            height += L / 2;
        // Reaching the limit exactly already counts as too much, and i is the number of records
        // before this one. In the kind 3 example the 60th record brings the height to 19 + 240 +
        // 12 = 271, so 59 fit.
        if (height >= limit)
            return i;
    }
    return kTrials;
}

// The slips on one sheet, by sheet kind. Only kind 0 depends on more: a printer named by the rule
// takes three whatever the length, and otherwise a slip longer than 100 has the sheet to itself.
int giroSlipsPerPage(const GiroSetup &giro, const QString &printer, const Rules &rules)
{
    switch (giro.sheetKind) {
    case 0:
        if (threeSlipPrinter(rules, printer))
            return 3;
        return number(giro.length) > 100 ? 1 : 2;
    case 1: case 5: return 3;
    case 2: return 1;
    case 3: case 4: case 6: return 2;
    default: return 0;
    }
}

// Bands across times lengths down the page. With two bands across, a length of 93.13 gives 6
// (three down), or 4 when twoUp is set; a length of 93.1 or less is two down either way.
int wrapperBandsPerPage(const EnvelopeSetup &news, bool twoUp)
{
    const double len = number(news.length);
    const bool two = news.bands == 2;
    if (len > 100)
        return twoUp ? (two ? 4 : 6) : (two ? 2 : 3);
    if (len > 93.1)
        return twoUp ? (two ? 4 : 6) : (two ? 6 : 9);
    return two ? 4 : 6;
}

// May return 0, for instance when the box for the rows is empty; pageCount raises that to 1 before
// it divides.
int recordsPerPage(const PrintRun &run, const PageSetup &setup, const PagingInputs &in, double lineH,
                   const Rules &rules)
{
    const ChooserOptions &o = run.options;
    const SheetSetup &s = setup.sheet;
    switch (run.kind) {
    case 0: case 1: case 3:
        return fittedRecords(run.kind, lineH, in.canvasHeight, 0);
    case 4:
        // A record's height depends on what is drawn for it, so pageSetupOf must have set
        // secondLine and ruleUnder before this.
        return fittedRecords(4, lineH, in.canvasHeight, itemRecordLines(s.secondLine, s.ruleUnder));
    case 2: return o.continuousPaper ? 16 : 18;
    case 5: return 18;
    // Kind 10 is one envelope a page: its page is one envelope long, so a second record would overprint it.
    case 6: case 9: case 10: case 18: return 1;
    case 7: return 2;
    // The condition is the whole "length <= 100 or twoUp", since || binds tighter than the
    // question mark. canvasSide and paperFor double the length in the same cases.
    case 8: return number(setup.envelope.length) <= 100 || o.twoUp ? 2 : 1;
    // Two across. The doubling happens before the rounding, so "2.5" rows give 5 records.
    case 11: return roundEven(number(s.postcardRows) * 2);
    case 12: return wrapperBandsPerPage(setup.envelope, o.twoUp);
    case 13: return s.labelsPerSheet;
    case 14: return roundEven(number(s.labelRows) * 2);
    case 15: return giroSlipsPerPage(setup.giro, in.printer, rules);
    case 16: case 17: return number(s.freeLength) > 100 ? 1 : 2;
    case 19: return 3;
    default: return 1;
    }
}

// A size of its own, or the A4 sheet.
Paper own(double width, double height, bool landscape = false) { return Paper{false, width, height, landscape}; }
// The sides stay upright and only the flag says the sheet is turned, so readers of Paper have to
// swap them themselves, as bottomGuardOf does.
Paper a4(bool landscape = false) { return Paper{true, 210, 297, landscape}; }

// The length is that of one slip, so a sheet of several slips is a multiple of it. For sheet kind
// 0 a length of 93 gives 349 x 186, while 110 gives one slip of 349 x 110. The printer rule is
// asked first and wins even over the A4 case at 297.
Paper giroPaper(const GiroSetup &giro, const QString &printer, const Rules &rules)
{
    const double h = number(giro.length);
    switch (giro.sheetKind) {
    case 0:
        if (threeSlipPrinter(rules, printer))
            return own(349, 3 * h);
        if (h == 297)
            return a4();
        return own(349, h > 100 ? h : 2 * h);
    case 1: return own(380, 3 * h, true);
    case 2: return own(380, h, true);
    case 3: return a4(true);   // the A4 sheet turned, as A4 가로2단 has always been fed
    // The size of A4 but without the a4 flag, so bottomGuardOf gives this sheet no guard.
    case 4: return own(210, 297);
    case 5: return own(257, 364);
    case 6: return own(380, 2 * h, true);
    default: return a4();
    }
}

// 10-mm steps of a side: about a twentieth of it.
int scrollStep(double side) { return roundEven(side / 20 / 10 + 0.5); }

QSizeF giroCanvas(const GiroSetup &giro)
{
    const double L = number(giro.length);
    switch (giro.sheetKind) {
    case 0: return {380, L > 100 ? L : L * 2};
    case 2: return {380, L};
    case 1: return {380, L * 3};
    case 6: return {380, L * 2};
    case 3: return {297, 210};
    case 4: case 5: return {210, 297};
    default: return {0, 0};
    }
}

// The preview's canvas in mm, which is not always the paper: kind 9 is drawn on 380 x its length
// but fed as 380 x 297, and kinds 16 and 17 are 380 wide here and 250 on paper. One table cannot
// stand in for the other.
QSizeF canvasSide(const PrintRun &run, const PageSetup &setup)
{
    const ChooserOptions &o = run.options;
    const double L = number(setup.envelope.length);
    switch (run.kind) {
    case 0: case 1: case 2: case 3: case 6:
        return o.continuousPaper ? QSizeF(380, 280) : QSizeF(210, 297);
    case 4:
        if (o.continuousPaper)
            return o.landscape ? QSizeF(280, 380) : QSizeF(380, 280);
        return o.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
    case 5: return {297, 210};
    case 7: case 13: case 19: return {210, 297};
    case 8: return {380, L > 100 ? (o.twoUp ? L * 2 : L) : L * 2};
    case 9: case 10: return {380, L};
    case 11: return {380, number(setup.sheet.postcardLength)};
    case 12: {
        // Each band across takes 150 mm.
        const double w = setup.envelope.bands == 2 ? 300 : 450;
        if (L > 100)
            return {w, o.twoUp ? L * 2 : L};
        return {w, L > 93.1 ? L * 3 : L * 2};
    }
    case 14: return {217, number(setup.sheet.labelLength)};
    case 15: return giroCanvas(setup.giro);
    case 16: case 17: {
        const double h = number(setup.sheet.freeLength);
        return {380, h > 100 ? h : h * 2};
    }
    case 18: return {380, L};   // one envelope a page, "2단" or not
    default: return {0, 0};
    }
}

} // namespace

// Used by pageSetupOf when a run carries no envelope settings. Kinds without a case keep the
// struct's own initial values.
EnvelopeSetup EnvelopeSetup::defaultsFor(int kind)
{
    EnvelopeSetup e;
    switch (kind) {
    case 7: case 8: case 19: e.length = QStringLiteral("114"); break;
    case 9: e.length = QStringLiteral("110"); break;
    case 10: e.length = QStringLiteral("250"); break;
    case 12: e.length = QStringLiteral("93.13"); break;
    case 18: e.length = QStringLiteral("177"); break;
    default: break;
    }
    return e;
}

// Each block below looks for one type of settings, and what the run does not carry keeps its
// default. The result is a copy, so later changes to the run's settings do not reach it.
PageSetup pageSetupOf(const PrintRun &run)
{
    PageSetup setup;
    if (const auto *e = run.settingsAs<EnvelopeSetup>())
        setup.envelope = *e;
    else if (const auto *s = run.settingsAs<EnvelopeSettings>())
        setup.envelope = {s->length, s->txtMan, s->feedPosition, s->threeAcross ? 3 : 2};
    else
        setup.envelope = EnvelopeSetup::defaultsFor(run.kind);
    if (const auto *g = run.settingsAs<GiroSetup>())
        setup.giro = *g;
    if (const auto *f = run.settingsAs<FreeFormSettings>())
        setup.sheet.freeLength = f->height;
    // The continuous postcards' and labels' window: its sheet, so that the pages follow what it prints.
    if (const auto *c = run.settingsAs<ContinuousSettings>(); c && (run.kind == 11 || run.kind == 14)) {
        // References to the fields of the kind at hand, so the two assignments below write into
        // setup for postcards or labels alike.
        QString &rows = run.kind == 11 ? setup.sheet.postcardRows : setup.sheet.labelRows;
        QString &length = run.kind == 11 ? setup.sheet.postcardLength : setup.sheet.labelLength;
        rows = c->options[3];
        length = c->options[1];
        if (run.kind == 14) {
            setup.sheet.firstRow = c->options[6];
            setup.sheet.oneMember = c->oneMember;
            setup.sheet.sheets = c->pages;
        }
    }
    // The chosen items' window, or the rows its page draws without it: the records take the lines drawn.
    if (run.kind == 4) {
        // Null when the run carries no item settings; the opening rows and a separator line are
        // then assumed.
        const auto *items = run.settingsAs<ItemListSettings>();
        setup.sheet.secondLine = hasSecondLine(items ? items->rows : openingItemRows());
        setup.sheet.ruleUnder = items ? items->separatorLine : true;
    }
    if (const auto *labels = run.settingsAs<LabelA4Settings>()) {
        setup.sheet.labelsPerSheet = labelA4Grid(labels->layout).places();
        // Stored as text because pageCount reads this field through number(), as it does typed
        // boxes.
        setup.sheet.labelsSkipped = QString::number(labels->firstLabel);
        setup.sheet.oneMember = labels->oneMember;
        setup.sheet.sheets = labels->sheets;
    }
    return setup;
}

bool threeSlipPrinter(const Rules &rules, const QString &printer)
{
    // An empty printer name never matches, and the rules are not asked about it.
    return !printer.isEmpty() && rules.matchesAllWords(kThreeSlipPrinterRule, printer);
}

double listFontSize(const QString &boxText)
{
    // Sizes below 1, and with them empty or unreadable boxes, become 10, so the line height in
    // pageCount cannot be 0 or negative.
    const double size = number(boxText);
    return size < 1 ? 10 : size;
}

// The line height comes first because recordsPerPage needs it for the list kinds, and the records
// per page before the count because one-member runs multiply by it.
Paging pageCount(const PrintRun &run, const PageSetup &setup, const PagingInputs &in, const Rules &rules)
{
    Paging p;
    const int kind = run.kind;
    // Size 10 gives a line height of 3.7 for kind 4 and 4 for the others. Kind 3 takes its size
    // from the first box.
    p.lineHeight = kind == 4 ? listFontSize(in.sizeBox1) * 0.37
                             : listFontSize(kind == 3 ? in.sizeBox0 : in.sizeBox1) * 0.4;
    // Whatever the boxes hold, a page takes at least one record.
    p.perPage = std::max(1, recordsPerPage(run, setup, in, p.lineHeight, rules));
    if (kind < 0 || kind > 19) {
        p.pages = 1;
        return p;
    }

    const SheetSetup &s = setup.sheet;
    double count = kind == 15 ? giroRecords(run, setup, in.rows) : in.rows;
    if (isEnvelopeCountKind(kind))
        count = number(setup.envelope.count);
    // Skipped places count as used ones: 23 rows after 2 skipped places fill 25, which is 3 sheets
    // of 12. In one-member runs the sheets are asked for directly, so multiplying by perPage here
    // makes the division below return that number.
    if (kind == 13)
        count = s.oneMember ? number(s.sheets) * p.perPage : count + number(s.labelsSkipped);
    // firstRow counts from 1 and a row holds two labels, so starting in row 3 uses up 4 places.
    if (kind == 14)
        count = s.oneMember ? number(s.sheets) * p.perPage : count + (number(s.firstRow) - 1) * 2;

    // A negative count becomes 0 and so gives 0 pages. The 64-bit type keeps the sum in the
    // rounding-up below from overflowing when the count was clamped to the largest int.
    const qint64 records = std::max(0, roundEven(count));
    // A two-sided sheet of kind 5 holds both its sides: 37 records at 18 a side make 2 pages, not
    // 3.
    const qint64 divisor = (kind == 5 && s.twoSided) ? 2 * qint64(p.perPage) : p.perPage;
    p.pages = int((records + divisor - 1) / divisor);
    return p;
}

QPageSize Paper::pageSize() const
{
    if (a4)
        return QPageSize(QPageSize::A4);
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Gives the sheet to be fed, with lengths multiplied by the envelopes or slips that lie down it.
// Kinds outside the table get an upright A4 sheet.
Paper paperFor(const PrintRun &run, const PageSetup &setup, const QString &printer, const Rules &rules)
{
    const ChooserOptions &o = run.options;
    const double h = number(setup.envelope.length);
    switch (run.kind) {
    case 0: case 1: case 2: case 3: case 6:
        return o.continuousPaper ? own(380, 280) : a4();
    case 4:
        if (o.continuousPaper)
            return o.landscape ? own(280, 380, true) : own(380, 280);
        return a4(o.landscape);
    case 5: return a4(true);
    case 7: case 13: case 19: return a4();
    case 8: return own(380, h <= 100 || o.twoUp ? 2 * h : h, o.landscape);
    // The sheet is 297 long whatever length was typed, and turned for every feed position but
    // kFeedAcross.
    case 9: return own(380, 297, setup.envelope.feedPosition != EnvelopeSetup::kFeedAcross);
    case 10: return own(380, h, o.landscape);
    case 11: return own(380, number(setup.sheet.postcardLength), o.landscape);
    case 12:
        if (h > 100)
            return own(380, h, o.landscape);
        if (h > 93.1)
            return own(380, o.twoUp ? 2 * h : 3 * h, o.landscape);
        return own(380, 2 * h, o.landscape);
    case 14: return own(217, number(setup.sheet.labelLength));
    case 15: return giroPaper(setup.giro, printer, rules);
    case 16: case 17: {
        const double len = number(setup.sheet.freeLength);
        return own(250, len > 100 ? len : 2 * len);
    }
    case 18: return own(380, h, o.landscape);   // one envelope a page, "2단" or not
    default: return a4();
    }
}

CanvasSize canvasFor(const PrintRun &run, const PageSetup &setup)
{
    const QSizeF side = canvasSide(run, setup);
    return canvasOfSize(side.width(), side.height());
}

CanvasSize canvasOfSize(double widthMm, double heightMm)
{
    CanvasSize c;
    c.width = widthMm;
    c.height = heightMm;
    c.hStep = scrollStep(c.width);
    c.vStep = scrollStep(c.height);
    // The two directions are divided differently: a 210 x 297 canvas gets an hMax of 10, since
    // 10.5 rounds to the even neighbour, and a vMax of 30.
    c.hMax = roundEven(c.width / 20);
    c.vMax = roundEven(c.height / 10);
    return c;
}

BottomGuard bottomGuardOf(const Paper &paper, double belowMm)
{
    // Depends on the a4 flag, not on the size. For a turned sheet the width is the side that runs
    // down the page.
    if (!paper.a4)
        return BottomGuard::none();
    return BottomGuard::standardPage((paper.landscape ? paper.width : paper.height) + belowMm);
}

// Prepared slips come first; next the slip keys of the run's own giro settings, even when there
// are none; the table's rows count only when the run carries no such settings.
int giroRecords(const PrintRun &run, const PageSetup &setup, int rows)
{
    if (setup.giro.preparedSlips)
        return setup.giro.prepared.count();
    return run.settingsAs<GiroSetup>() ? int(setup.giro.slipKeys.size()) : rows;
}

// True only for a giro run of exactly one record on a sheet kind other than 0 and 2.
bool slipsDownShown(const PrintRun &run, const PageSetup &setup, int rows)
{
    constexpr int kContinuous = 0, kSingleSlip = 2;
    return run.kind == 15 && setup.giro.sheetKind != kContinuous && setup.giro.sheetKind != kSingleSlip
        && giroRecords(run, setup, rows) == 1;
}

} // namespace print
