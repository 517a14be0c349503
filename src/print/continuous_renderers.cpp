#include "print/continuous_renderers.h"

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

// One postcard or label: row n (from 1) of the page, column 0 (left) or 1 (right).
struct Item {
    PageContext &page;
    const ContinuousSettings &s;
    const PrintEnvironment &env;
    int row = 1;
    int column = 0;
    const LabelFit *fit = nullptr;   // lines 0 and 1 fitted to their item

    QPointF at(QPoint box) const { return linePlaceMm(s, box, row, column); }
    QPointF at(int box) const { return at(s.boxes[size_t(box)]); }

    void draw(const AddressLines &a, bool barcode) const
    {
        Primitives &p = *page.draw;
        setRoundedSize(p, page.sizes[Address]);
        drawFitted(p, Line0, a[0]);
        setRoundedSize(p, page.sizes[Address]);
        drawFitted(p, Line1, a[1]);

        setRoundedSize(p, page.sizes[Company]);
        // Only an empty line 1 lifts line 2; a line of blanks is text.
        const double line2Y = a[1].isEmpty() ? liftedLineTop(at(Line1).y(), at(Line2).y()) : at(Line2).y();
        p.psPrnText(line2Y, at(Line2).x(), a[2]);
        p.psPrnText(at(Line3).y(), at(Line3).x(), a[3]);

        setRoundedSize(p, page.sizes[Name]);
        p.psPrnText(at(NameBox).y(), at(NameBox).x(), a[4]);

        p.psPrnBold(true);
        setRoundedSize(p, page.sizes[Zip]);
        const QPointF zip = at(ZipBox);
        const auto &gap = env.gfZipGap;
        drawPlaced(p, zipLine(a[5], zip.y(), zip.x(), gap[0], gap[1], gap[2]));
        p.psPrnBold(false);

        const auto routeText = psJBCodePrint(page, at(NameBox).x(), zip.y(), kRouteDrop, a[5].trimmed());

        if (barcode && s.barcode)
            drawZipBarcodeOf(p, at(*s.barcode).x(), at(*s.barcode).y(), a[5], routeText);
    }

    // An address line, shrunk to the room it has on its item: an item is the step to the next one wide, and ends
    // at the paper's edge at the latest.
    void drawFitted(Primitives &p, int box, const QString &line) const
    {
        const QPoint place = s.boxes[size_t(box)];
        const double left = s.leftMargin() + (column == 1 ? s.secondColumn() : 0);   // the item's corner
        const double paperRight = page.paperRightMm > 0 ? page.paperRightMm : p.canvas().pageMm().width();
        const double step = std::min(s.secondColumn(), paperRight - left);
        if (const auto size = fit->shrink(line, labelLineRoomMm(boxOffsetMm(place).x(), step)))
            p.canvas().setPointSize(*size);
        p.psPrnText(at(place).y(), at(place).x(), line);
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
    setRoundedSize(*page.draw, page.sizes[Address]);
    const LabelFit fit(c, page.fontName.isEmpty() ? c.fontName() : page.fontName, c.pointSize());
    AddressLines member;
    std::optional<int> memberRow;
    for (int i = 0; i < items.rows.size(); ++i) {
        const int row = items.rows[i];
        // The one member's lines are composed once for all their labels.
        if (memberRow != row) {
            member = psAddressBlock(page.rows->fieldNames(), page.rows->row(row), addressSettings);
            memberRow = row;
        }
        Item{page, settings, env, items.emptyRows + i / 2 + 1, i % 2, &fit}.draw(member, barcode);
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
    registerRenderer(11, Print11(state));
    registerRenderer(14, Print14(state));
}

} // namespace print
