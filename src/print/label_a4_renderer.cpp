#include "print/label_a4_renderer.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "print/address_block.h"
#include "print/option_number.h"
#include "print/route_code.h"

#include <algorithm>
#include <array>
#include <limits>

namespace print {

namespace {

constexpr double kOriginLeft = 4;    // subtracted from the typed left margin
constexpr double kOriginTop = 2;     // and from the top margin
constexpr int kScrollPerRow = 4;
constexpr int kSplitBytes = 25;
constexpr int kRestBytes = 26;
constexpr int kRouteDrop = 5;        // the route code below the zip row, mm
constexpr double kSmallestFit = 2;
constexpr int kMaxColumns = 4;

enum Size { Address = 0, Company = 1, Name = 2, Zip = 3 };
enum Box { Line0 = 0, Line1 = 1, Line2 = 2, Line3 = 3, NameBox = 4, ZipBox = 5, BarcodeBox = 6 };

// A size box's number as the primitives take it: rounded, halves to even; a number no 16-bit size holds keeps the
// size before.
void setSize(Primitives &p, double points)
{
    try {
        int size = vb::CInt(points);
        p.psPrnFontSize(size);
    } catch (const AppError &) {
    }
}

// The settings of one page: the window's with the sheet's offsets read now from their files (the window writes
// them before it opens the preview, and a changed file counts on the next page), else the stored ones.
LabelA4Settings pageSettings(const PageContext &page, const QString &folder)
{
    const LabelA4Settings *given = page.run ? page.run->settingsAs<LabelA4Settings>() : nullptr;
    if (!given && !folder.isEmpty())
        return readLabelA4(folder);
    LabelA4Settings s;
    if (given)
        s = *given;
    else
        s.boxes = labelA4DesignBoxes();
    if (!folder.isEmpty())
        readLabelOffsets(folder, s);
    return s;
}

// One page's values shared by its labels.
struct Sheet {
    PageContext &ctx;
    Primitives &p;
    const LabelA4Settings &s;
    const PrintEnvironment &env;
    bool nameSize = false;
    bool barcode = false;
    double x0 = 0, y0 = 0;            // the sheet's origin
    double pitchX = 0, pitchY = 0;    // D and B
    QSizeF label;                     // the label itself (labelSize): what its texts and marks stay on
    float splitLimit = 0;             // last row: line 0 narrower than this (twips) stays whole
    std::array<QPointF, 7> box{};     // the boxes' offsets, mm
    QPointF phrase;                   // the phrase's offset, mm
    const LabelFit *fit = nullptr;         // the address size's
    const LabelFit *companyFit = nullptr;  // the company size's: lines 2 and 3
    const LabelFit *nameFit = nullptr;     // the name line's size
};

// A text's top at y kept on its label, whose cell starts at cellY: lifted so that it ends the gap above the
// label's bottom at the latest (a box placed for a taller label), never above the cell.
double keptOnLabel(const Sheet &sh, double y, double cellY)
{
    const double bottom = cellY + sh.label.height() - kLabelGapMm;
    return std::max(cellY, std::min(y, bottom - sh.p.canvas().textHeight()));
}

// A line drawn from box `box` of the label at x (its cell's left), shrunk by `fit` to the room it has on its label;
// the texts drawn are added to `drawn`.
void drawFitted(const Sheet &sh, const LabelFit &fit, int box, double y, QPointF cell, const QString &line,
                QList<QRectF> &drawn)
{
    canvas::Canvas &c = sh.p.canvas();
    if (const std::optional<double> size = fit.shrink(line, labelLineRoomMm(sh.box[size_t(box)].x(), sh.label.width())))
        c.setPointSize(*size);
    const QPointF at(cell.x() + sh.box[size_t(box)].x(), keptOnLabel(sh, y, cell.y()));
    sh.p.psPrnText(at.y(), at.x(), line);
    if (!line.isEmpty())
        drawn << QRectF(at, QSizeF(c.textWidth(line), c.textHeight()));
}

// The zip line's characters from the zip box, kept on the label: where the code would run past its room, its steps
// narrow (down to a character's width), and a code that still does not fit starts further left.
QList<PlacedText> fittedZipLine(const Sheet &sh, const QString &zip, double y, double cellX)
{
    const auto &gap = sh.env.gfZipGap;
    const double start = sh.box[ZipBox].x();
    QList<PlacedText> line = labelZipLine(zip, y, cellX + start, gap[0], gap[1], gap[2]);
    if (line.size() < 2)
        return line;
    const canvas::Canvas &c = sh.p.canvas();
    const double lastWidth = c.textWidth(line.last().text);
    const double reach = line.last().x - line.first().x;
    const double end = labelLineRoomMm(0, sh.label.width());   // the room's right end, from the cell's left
    if (reach <= 0 || start + reach + lastWidth <= end)
        return line;
    const double step = std::min(gap[0], gap[1]);
    const double narrowest = step > 0 ? std::min(1.0, c.textWidth(QStringLiteral("0")) / step) : 0;
    const double k = std::clamp((end - start - lastWidth) / reach, narrowest, 1.0);
    const double width = k * reach + lastWidth;
    const double from = start + width <= end ? start : std::max(0.0, end - width);
    return labelZipLine(zip, y, cellX + from, gap[0] * k, gap[1] * k, gap[2]);
}

// Line 0 of a last row: whole when narrower than the label less 2 mm in the font it is drawn in, else in two
// parts one text height apart; each fitted to its room. Returns the label's line shift.
double drawLastRowLine0(const Sheet &sh, QPointF cell, double y, const QString &line, double size,
                        QList<QRectF> &drawn)
{
    canvas::Canvas &c = sh.p.canvas();
    if (sh.splitLimit > float(c.textWidth(line) * kTwipsPerMm)) {
        drawFitted(sh, *sh.fit, Line0, y, cell, line, drawn);
        return 0;
    }
    const double h = c.textHeight();
    const LabelLineParts parts = labelSplitLine(line);
    drawFitted(sh, *sh.fit, Line0, y, cell, parts.first, drawn);
    setSize(sh.p, size);
    drawFitted(sh, *sh.fit, Line0, y + h, cell, parts.second, drawn);
    return h;
}

void drawLabel(const Sheet &sh, double x, double y, const AddressLines &a, bool lastRow)
{
    Primitives &p = sh.p;
    const auto &sizes = sh.ctx.sizes;
    const auto at = [&](int k, double h) { return QPointF(x + sh.box[size_t(k)].x(), y + sh.box[size_t(k)].y() + h); };

    // Every line is fitted to the room it has on its label, so that no text runs onto the next label.
    const QPointF cell(x, y);
    QList<QRectF> drawn;
    double h = 0;
    setSize(p, sizes[Address]);
    if (lastRow)
        h = drawLastRowLine0(sh, cell, at(Line0, 0).y(), a[0], sizes[Address], drawn);
    else
        drawFitted(sh, *sh.fit, Line0, at(Line0, 0).y(), cell, a[0], drawn);
    setSize(p, sizes[Address]);
    drawFitted(sh, *sh.fit, Line1, at(Line1, h).y(), cell, a[1], drawn);

    setSize(p, sizes[Company]);
    const double line2Y = a[1].isEmpty() ? y + liftedLineTop(sh.box[Line1].y(), sh.box[Line2].y()) + h
                                         : at(Line2, h).y();
    drawFitted(sh, *sh.companyFit, Line2, line2Y, cell, a[2], drawn);
    setSize(p, sizes[Company]);
    drawFitted(sh, *sh.companyFit, Line3, at(Line3, h).y(), cell, a[3], drawn);

    setSize(p, sizes[Company]);
    if (sh.nameSize) {
        p.psPrnBold(false);
        setSize(p, sizes[Name]);
    }
    drawFitted(sh, *sh.nameFit, NameBox, at(NameBox, h).y(), cell, a[4], drawn);

    p.psPrnBold(true);
    setSize(p, sizes[Zip]);
    const double z = keptOnLabel(sh, at(ZipBox, h).y(), y);
    const QList<PlacedText> zipLine = fittedZipLine(sh, a[5], z, x);
    for (const PlacedText &t : zipLine)
        p.psPrnText(t.y, t.x, t.text);
    const QRectF zipRect = placedExtent(p.canvas(), zipLine);
    p.psPrnBold(false);

    LabelMarksOnPage marks{.label = QRectF(cell, sh.label - QSizeF(kLabelGapMm, kLabelGapMm)),
                           .zip = zipRect,
                           .texts = drawn,
                           .routeAt = QPointF(at(NameBox, h).x(), z + kRouteDrop)};
    if (sh.barcode)
        marks.barsAt = at(BarcodeBox, h);
    drawLabelMarks(sh.ctx, marks, a[5]);

    if (sh.s.phrase.on) {
        setSize(p, optionNumber(sh.s.phrase.size));
        p.psPrnColorText(y + sh.phrase.y() + h, x + sh.phrase.x(), sh.s.phrase.text, sh.s.phrase.colour);
    }
    p.psPrnBold(false);
}

// The labels of columns from..to (from 0) of row r of the sheet, from their column copies.
void drawRow(const Sheet &sh, int r, const std::array<AddressLines, kMaxColumns> &copies, int from, int to,
             bool lastRow)
{
    for (int c = from; c <= to; ++c)
        drawLabel(sh, sh.x0 + sh.pitchX * c, sh.y0 + sh.pitchY * r, copies[size_t(c)], lastRow);
}

} // namespace

LabelPagePlan labelPagePlan(const LabelA4Grid &grid, int page, int start, int runEnd)
{
    LabelPagePlan plan;
    const int places = grid.places();
    if (start < 0 || start >= places)
        return plan;
    if (page == 1)
        plan.scroll = kScrollPerRow * (start / grid.columns);
    const qint64 first = std::max<qint64>(qint64(page - 1) * places, start);
    const qint64 end = std::min<qint64>(qint64(page) * places, runEnd);
    if (first < end) {
        plan.firstSlot = int(first);
        plan.endSlot = int(end);
    }
    return plan;
}

int labelRunEnd(const LabelA4Settings &s, int rows)
{
    const qint64 end = s.oneMember ? qint64(s.sheetCount()) * labelA4Grid(s.layout).places()
                                   : qint64(s.firstLabel) + rows;
    return int(std::clamp<qint64>(end, 0, std::numeric_limits<int>::max()));
}

QList<PlacedText> labelZipLine(const QString &zip, double y, double x, double a, double b, double dashFlag)
{
    QList<PlacedText> out;
    const QString trimmed = zip.trimmed();
    // The dash is looked for in the code as stored: one with a blank before it is printed whole.
    if (trimmed.size() == 7 && zip.size() >= 4 && zip[3] == u'-') {
        for (int i = 0; i < 3; ++i)
            out << PlacedText{y, x + i * a, zip.mid(i, 1)};
        if (dashFlag == 1)
            out << PlacedText{y, x + 3 * a, zip.mid(3, 1)};
        for (int i = 4; i < 7; ++i)
            out << PlacedText{y, x + i * b, zip.mid(i, 1)};
        return out;
    }
    if (trimmed.size() == 5) {
        for (int i = 0; i < 5; ++i)
            out << PlacedText{y, x + i * a, trimmed.mid(i, 1)};
        return out;
    }
    out << PlacedText{y, x, zip};
    return out;
}

LabelLineParts labelSplitLine(const QString &line)
{
    const int restFrom = WhatByte(line, kSplitBytes) == 0 ? kSplitBytes + 1 : kSplitBytes;
    return {LeftH(line, kSplitBytes), MidH(line, restFrom, kRestBytes)};
}

LabelFit::LabelFit(const canvas::Canvas &canvas, const QString &fontName, double size)
    : m_canvas(canvas), m_own(canvas.fontKey(fontName, size, false))
{
    for (double s = size; s >= kSmallestFit; s -= 0.5)
        m_fonts << canvas.fontKey(fontName, s, false);
}

std::optional<double> LabelFit::shrink(const QString &text, double roomMm) const
{
    const float width = float(roomMm * kTwipsPerMm);
    const auto fits = [&](const canvas::FontKey &f) { return float(m_canvas.textWidth(text, f) * kTwipsPerMm) <= width; };
    const float own = float(m_canvas.textWidth(text, m_own) * kTwipsPerMm);
    if (own <= width)
        return std::nullopt;
    // The first size from the top at which the line fits. A text's width grows with its size, so the sizes that
    // fit are those below some size: halving finds the first in a few measures instead of one a size.
    qsizetype lo = 0, hi = m_fonts.size();   // the answer lies in [lo, hi); hi: none fits
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (fits(m_fonts[mid]))
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi < m_fonts.size() ? m_fonts[hi].pointSize : kSmallestFit;
}

void Print13::operator()(PageContext &page) const
{
    page.begin();
    const LabelA4Settings s = pageSettings(page, m_folder);
    const LabelA4Grid grid = labelA4Grid(s.layout);
    const int rows = page.rows ? page.rows->count() : 0;
    const LabelPagePlan plan = labelPagePlan(grid, page.page, s.firstLabel, labelRunEnd(s, rows));
    page.scroll.vertical = plan.scroll;
    if (plan.firstSlot >= plan.endSlot)
        return;

    std::optional<int> member;
    if (s.oneMember) {
        if (page.rows && page.run)
            member = oneMemberRow(*page.rows, page.run->currentKey);
        if (!member) {
            page.notice = oneMemberMissingMessage();
            return;
        }
    }

    static const PrintEnvironment defaults;
    const PrintEnvironment &env = page.env ? *page.env : defaults;
    AddressBlockSettings addressSettings;
    if (page.addressBlock)
        addressSettings = *page.addressBlock;
    else
        addressSettings.env = env;
    canvas::Canvas &canvas = page.draw->canvas();
    const QString fontName = page.fontName.isEmpty() ? canvas.fontName() : page.fontName;
    const double c = s.leftMargin(), d = s.labelWidth();
    const LabelFit fit(canvas, fontName, page.sizes[Address]);
    const LabelFit companyFit(canvas, fontName, page.sizes[Company]);
    const LabelFit nameFit(canvas, fontName, page.sizes[m_nameSize ? Name : Company]);

    std::array<QPointF, 7> boxes{};
    for (int k = 0; k < 7; ++k)
        boxes[size_t(k)] = s.boxMm(k);
    const Sheet sh{.ctx = page,
                   .p = *page.draw,
                   .s = s,
                   .env = env,
                   .nameSize = m_nameSize,
                   .barcode = page.run && page.run->options.zipBarcode,
                   .x0 = c - kOriginLeft,
                   .y0 = s.topMargin() - kOriginTop,
                   .pitchX = d,
                   .pitchY = s.labelHeight(),
                   .label = s.labelSize(),
                   .splitLimit = float((d - 2) * kTwipsPerMm),
                   .box = boxes,
                   .phrase = QPointF(optionNumber(s.phrase.left), optionNumber(s.phrase.top)),
                   .fit = &fit,
                   .companyFit = &companyFit,
                   .nameFit = &nameFit};

    const int places = grid.places();
    std::array<AddressLines, kMaxColumns> copies{};
    std::optional<AddressLines> oneMember;
    int column = 0;
    for (int slot = plan.firstSlot; slot < plan.endSlot; ++slot) {
        const int q = slot % places;
        column = q % grid.columns;
        if (column == 0)
            copies = {};
        if (member) {
            if (!oneMember)
                oneMember = psAddressBlock(page.rows->fieldNames(), page.rows->row(*member), addressSettings);
            copies[size_t(column)] = *oneMember;
        } else {
            copies[size_t(column)] =
                psAddressBlock(page.rows->fieldNames(), page.rows->row(slot - s.firstLabel), addressSettings);
        }
        // The places before the start on the first sheet's start row stay blank.
        const int rowStart = slot - column;
        const int from = std::max(rowStart, s.firstLabel) - rowStart;
        if (column == grid.columns - 1)
            drawRow(sh, q / grid.columns, copies, from, column, false);
        else if (slot == plan.endSlot - 1)
            drawRow(sh, q / grid.columns, copies, from, column, true);
    }
}

void registerLabelA4Renderer(const AppState &state)
{
    registerRenderer(kLabelA4, [&state](PageContext &page) {
        Print13(state.gsAppPath, state.rules.equalsOneOf(kLabelNameSizeRule, state.gsLoginId))(page);
    });
}

} // namespace print
