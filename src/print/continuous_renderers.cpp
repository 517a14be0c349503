#include "print/continuous_renderers.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/vb.h"
#include "print/card_envelopes.h"
#include "print/envelope_parts.h"
#include "print/label_a4_renderer.h"
#include "print/option_number.h"
#include "print/route_code.h"

#include <algorithm>

namespace print {

namespace {

enum Group { Address = 0, Company = 1, Name = 2, Zip = 3 };
enum Box { Line0 = 0, Line1 = 1, Line2 = 2, Line3 = 3, NameBox = 4, ZipBox = 5 };
constexpr int kRouteDrop = 5;   // the route code below the zip row, mm

const ContinuousSheetKind &sheetOf(int kind) { return kind == 14 ? labelSheet() : postcardSheet(); }

// A count as the window's number gives it: rounded, halves to even; 0 when it does not fit.
int roundedCount(double value)
{
    try {
        return vb::CInt(value);
    } catch (const AppError &) {
        return 0;
    }
}

// The fits of an item's lines, one for each size they are drawn in.
struct ItemFits {
    const LabelFit *address = nullptr;   // lines 0 and 1
    const LabelFit *company = nullptr;   // lines 2 and 3
    const LabelFit *name = nullptr;      // the name line
};

// The frame point that stands for an item's corner (twips).
constexpr int kBoxOriginLeft = 120, kBoxOriginTop = 240;

// One postcard or label: row n (from 1) of the page, column 0 (left) or 1 (right).
struct Item {
    PageContext &page;
    const ContinuousSettings &s;
    const PrintEnvironment &env;
    int row = 1;
    int column = 0;
    const ItemFits &fits;

    QPointF at(QPoint box) const { return linePlaceMm(s, box, row, column); }
    QPointF at(int box) const { return at(s.boxes[size_t(box)]); }

    void draw(const AddressLines &a, bool barcode) const
    {
        Primitives &p = *page.draw;
        QList<QRectF> drawn;
        setRoundedSize(p, page.sizes[Address]);
        drawFitted(p, *fits.address, at(Line0), a[0], drawn);
        setRoundedSize(p, page.sizes[Address]);
        drawFitted(p, *fits.address, at(Line1), a[1], drawn);

        setRoundedSize(p, page.sizes[Company]);
        // Only an empty line 1 lifts line 2; a line of blanks is text.
        const double line2Y = a[1].isEmpty() ? liftedLineTop(at(Line1).y(), at(Line2).y()) : at(Line2).y();
        drawFitted(p, *fits.company, QPointF(at(Line2).x(), line2Y), a[2], drawn);
        setRoundedSize(p, page.sizes[Company]);
        drawFitted(p, *fits.company, at(Line3), a[3], drawn);

        setRoundedSize(p, page.sizes[Name]);
        drawFitted(p, *fits.name, at(NameBox), a[4], drawn);

        p.psPrnBold(true);
        setRoundedSize(p, page.sizes[Zip]);
        const QPointF zip = at(ZipBox);
        const auto &gap = env.gfZipGap;
        const QList<PlacedText> zipTexts = zipLine(a[5], zip.y(), zip.x(), gap[0], gap[1], gap[2]);
        drawPlaced(p, zipTexts);
        const QRectF zipRect = placedExtent(p.canvas(), zipTexts);
        p.psPrnBold(false);

        LabelMarksOnPage marks{.label = QRectF(corner(), QSizeF(width(p) - kLabelGapMm, s.pitch() - kLabelGapMm)),
                               .zip = zipRect,
                               .texts = drawn,
                               .routeAt = QPointF(at(NameBox).x(), zip.y() + kRouteDrop)};
        if (barcode && s.barcode)
            marks.barsAt = at(*s.barcode);
        drawLabelMarks(page, marks, a[5]);
    }

    // The item's top-left corner: the frame point the box offsets count from.
    QPointF corner() const { return at(QPoint(kBoxOriginLeft, kBoxOriginTop)); }
    // An item is the step to the next one wide, and ends at the paper's edge at the latest.
    double width(const Primitives &p) const
    {
        const double paperRight = page.paperRightMm > 0 ? page.paperRightMm : p.canvas().pageMm().width();
        return std::min(s.secondColumn(), paperRight - corner().x());
    }

    // A line at `place`, shrunk to the room it has on its item; the text drawn is added to `drawn`.
    void drawFitted(Primitives &p, const LabelFit &fit, QPointF place, const QString &line, QList<QRectF> &drawn) const
    {
        canvas::Canvas &c = p.canvas();
        if (const auto size = fit.shrink(line, labelLineRoomMm(place.x() - corner().x(), width(p))))
            c.setPointSize(*size);
        p.psPrnText(place.y(), place.x(), line);
        if (!line.isEmpty())
            drawn << QRectF(place, QSizeF(c.textWidth(line), c.textHeight()));
    }
};

} // namespace

SheetPageItems sheetPageItems(const SheetPaging &in)
{
    SheetPageItems items;
    const int perPage = std::max(1, in.perPage);
    const int skipped = in.startRow != 1 ? roundedCount(in.startRow - 1) : 0;
    if (in.page == 1)
        items.emptyRows = skipped;
    if (in.oneMember && !in.memberRow)
        return items;
    const double last = in.oneMember ? in.sheets * perPage : double(in.tableRows);
    const qint64 first = in.page == 1 ? 1 : qint64(perPage) * (in.page - 1) - 2 * qint64(skipped) + 1;
    const qint64 end = qint64(perPage) * in.page - 2 * qint64(skipped);
    for (qint64 r = first; r <= end && r <= last; ++r) {
        if (in.oneMember)
            items.rows << *in.memberRow;
        else if (r >= 1)
            items.rows << int(r - 1);
    }
    return items;
}

ContinuousSettings continuousPageSettings(const PageContext &page, const QString &programFolder, int kind)
{
    if (page.run && page.run->kind == kind)
        if (const auto *given = page.run->settingsAs<ContinuousSettings>())
            return *given;
    const bool barcode = page.run && page.run->options.zipBarcode;
    if (programFolder.isEmpty()) {
        ContinuousSettings s = defaultSheetSettings(sheetOf(kind));
        if (barcode && kind == 14)
            s.barcode = labelSheet().designBarcode;
        return s;
    }
    return storedSheetSettings(sheetOf(kind), programFolder, barcode);
}

void drawContinuousPage(PageContext &page, int kind, const ContinuousSettings &settings, const PrintEnvironment &env,
                        const AddressBlockSettings &addressSettings)
{
    page.begin();
    const bool labels = kind == 14;
    SheetPaging paging;
    paging.page = page.page;
    paging.perPage = page.recordsPerPage;
    paging.tableRows = page.rows ? page.rows->count() : 0;
    if (labels) {
        paging.startRow = optionNumber(settings.options[6]);
        paging.oneMember = settings.oneMember;
        paging.sheets = optionNumber(settings.pages);
        if (paging.oneMember && page.rows && page.run)
            paging.memberRow = oneMemberRow(*page.rows, page.run->currentKey);
    }
    const SheetPageItems items = sheetPageItems(paging);
    const bool barcode = labels && page.run && page.run->options.zipBarcode;
    canvas::Canvas &c = page.draw->canvas();
    const QString fontName = page.fontName.isEmpty() ? c.fontName() : page.fontName;
    const auto fitOf = [&](int group) {
        setRoundedSize(*page.draw, page.sizes[group]);
        return LabelFit(c, fontName, c.pointSize());
    };
    const LabelFit address = fitOf(Address), company = fitOf(Company), name = fitOf(Name);
    const ItemFits fits{&address, &company, &name};
    AddressLines member;
    std::optional<int> memberRow;
    for (int i = 0; i < items.rows.size(); ++i) {
        const int row = items.rows[i];
        // The one member's lines are composed once for all their labels.
        if (memberRow != row) {
            member = psAddressBlock(page.rows->fieldNames(), page.rows->row(row), addressSettings);
            memberRow = row;
        }
        Item{page, settings, env, items.emptyRows + i / 2 + 1, i % 2, fits}.draw(member, barcode);
    }
}

void ContinuousSheetRenderer::operator()(PageContext &page) const
{
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    drawContinuousPage(page, kind_, continuousPageSettings(page, state_->gsAppPath, kind_), env,
                       stateAddressSettings(page, *state_));
}

void registerContinuousRenderers(const AppState &state)
{
    registerRenderer(kPostcard, Print11(state));
    registerRenderer(kContinuousLabel, Print14(state));
}

} // namespace print
