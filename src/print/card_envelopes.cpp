#include "print/card_envelopes.h"

#include "common/app_state.h"
#include "common/text_helpers.h"
#include "print/address_block.h"
#include "print/envelope_parts.h"
#include "print/logo.h"
#include "print/option_number.h"
#include "print/route_code.h"
#include "print/zip_barcode.h"
#include "roster/field_options.h"

#include <algorithm>

namespace print {

EnvelopeKindTraits print9Traits()
{
    return {.kind = 9, .senderFactor = 0.5, .postOfficeSize = 8, .markTextSize = 9, .startNumberX = std::nullopt,
            .zipGapFirst = 0, .routeDrop = 5, .barcode = false, .feedOffset = true, .scroll = {}};
}

EnvelopeKindTraits print10Traits()
{
    // The preview opens on the recipient area of a large envelope: 130 mm down, 120 mm right.
    return {.kind = 10, .senderFactor = 0.5, .postOfficeSize = 9, .markTextSize = 10, .startNumberX = 48,
            .zipGapFirst = 3, .routeDrop = 8, .barcode = true, .feedOffset = false, .scroll = {13, 12}};
}

double cardFeedOffset(int feedPosition, const QString &length)
{
    const double left = 217 - optionNumber(length) - 10;
    switch (feedPosition) {
    case 0: return left;
    case 1: return left / 2;
    default: return 0;
    }
}

MarkPlace markPlace(const MarkValues &mark, double shiftMm)
{
    const double top = optionNumber(mark.top) + shiftMm;
    const double left = optionNumber(mark.left);
    const QPointF office(left + optionNumber(mark.inLeft), top + optionNumber(mark.inTop));
    return {QRectF(left, top, optionNumber(mark.width), optionNumber(mark.height)), office,
            office + QPointF(0, 7)};
}

EnvelopeSettings envelopeSettingsFor(const PageContext &page, const QString &programFolder, int kind)
{
    if (page.run) {
        if (const EnvelopeSettings *s = page.run->settingsAs<EnvelopeSettings>(); s && s->kind == kind)
            return *s;
    }
    const PrintEnvironment env = page.env ? *page.env : PrintEnvironment{};
    EnvelopeSettings s = loadEnvelopeSettings(programFolder, kind, env);
    s.txtMan = QString::number(page.rows ? page.rows->count() : 0);
    return s;
}

namespace {

bool ticked(int check) { return check == 1; }   // a stored 2 acts as not ticked

// A size as the font takes it; one that does not fit an Integer leaves the size as it was.
void setSize(Primitives &draw, double points)
{
    try {
        int size = vb::CInt(points);
        draw.psPrnFontSize(size);
    } catch (const AppError &) {
    }
}

void drawPlaced(Primitives &draw, const QList<PlacedText> &texts)
{
    for (const PlacedText &t : texts) {
        if (t.size != 0) {
            int size = t.size;
            draw.psPrnFontSize(size);
        }
        draw.psPrnText(t.y, t.x, t.text);
    }
}

// The postage-paid mark: its circle cut by the horizontal diameter (unless the mark is text only), the
// post-office name and the mark text below it.
void drawMark(Primitives &draw, const EnvelopeSettings &s, const EnvelopeKindTraits &k, int border, double shift)
{
    const MarkPlace m = markPlace(s.mark, shift);
    if (border == 0) {
        draw.canvas().ellipse(m.box, 1);
        const double middle = m.box.center().y();
        draw.psPrnLine(m.box.left(), middle, m.box.right(), middle, 1);
    }
    int office = k.postOfficeSize;
    draw.psPrnFontSize(office);
    draw.psPrnText(m.postOffice.y(), m.postOffice.x(), s.mark.postOffice);
    int text = k.markTextSize;
    draw.psPrnFontSize(text);
    draw.psPrnText(m.text.y(), m.text.x(), s.mark.text);
}

// The recipient boxes in page millimetres: measured from the screen's reference point, hanging from the
// sender block's top.
struct Boxes {
    double left = 0, top = 0;   // the margins' corner: recipient left, T + D + recipient top
    QPoint reference;
    double x(const QPoint &box) const { return left + (box.x() - reference.x()) / kTwipsPerMm; }
    double y(double boxTop) const { return top + (boxTop - reference.y()) / kTwipsPerMm; }
};

} // namespace

void EnvelopeRenderer::operator()(PageContext &page) const
{
    const EnvelopeKindTraits &k = traits_;
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    const EnvelopeSettings s = envelopeSettingsFor(page, state_->gsAppPath, k.kind);
    Primitives &draw = *page.draw;

    // Step 1: the page's values; D moves the whole card, on paper only.
    const double L = optionNumber(s.Text1[5]);
    const double T = optionNumber(s.Text1[9]);
    int N = 0;
    try {
        N = vb::CInt(optionNumber(s.txtMan));
    } catch (const AppError &) {
    }
    const double D = k.feedOffset && !page.preview ? cardFeedOffset(s.feedPosition, s.Text1[8]) : 0;

    page.begin();
    page.scroll = k.scroll;

    const Boxes boxes{optionNumber(s.Text1[6]), T + D + optionNumber(s.Text1[7]),
                      envelopeVariant(k.kind).reference};
    // The preview hands the screen's telephone marks in memory; without it they are read from their files.
    const AddressBlockSettings addressSettings =
        page.addressBlock ? *page.addressBlock
                          : addressBlockSettings(
                                env, roster::FieldOptions::load(state_->gsAppPath).flags(roster::FieldOption::Phone),
                                state_->rules, state_->gsUser[0]);
    const int rowCount = page.rows ? page.rows->count() : 0;
    const int perPage = std::max(1, page.recordsPerPage);

    for (int r = perPage * (page.page - 1) + 1; r <= perPage * page.page; ++r) {
        if (r > N)
            return;
        const bool pastEnd = r > rowCount;
        AddressLines lines;
        if (!pastEnd)
            lines = psAddressBlock(page.rows->fieldNames(), page.rows->row(r - 1), addressSettings);

        // Sender block.
        if (ticked(s.ChkSendMan[0]))
            drawPlaced(draw, senderLines(s.txtSend, T + D, L, k.senderFactor));
        // Start number.
        if (k.startNumberX) {
            const double start = optionNumber(env.gsStartNo);
            if (start != 0) {
                int nine = 9;
                draw.psPrnFontSize(nine);
                draw.psPrnText(T + D, optionNumber(s.mark.left) + optionNumber(s.mark.inLeft) + *k.startNumberX,
                               vb::Str(r + start - 1).trimmed());
            }
        }
        // Phrase.
        if (ticked(s.ChkJung)) {
            setSize(draw, optionNumber(s.txtJung[3]));
            draw.psPrnText(D + optionNumber(s.txtJung[2]), optionNumber(s.txtJung[1]), s.txtJung[0]);
        }
        // Postage-paid mark.
        if (ticked(s.ChkSendMan[2]))
            drawMark(draw, s, k, env.giMarkBorder, D);
        // Logo (paper only).
        drawLogo(page, page.logo, D);
        // Caption.
        setSize(draw, page.sizes[0]);
        if (ticked(s.ChkSendMan[1]))
            draw.psPrnText(boxes.y(s.PicJul[0].y()) - 0.5 * page.sizes[0], boxes.x(s.PicJul[0]),
                           QStringLiteral("받는 사람"));
        if (pastEnd)
            return;

        // Recipient lines.
        const auto at = [&](int i) { draw.psPrnText(boxes.y(s.PicJul[i].y()), boxes.x(s.PicJul[i]), lines[i]); };
        at(0);
        at(1);
        setSize(draw, page.sizes[1]);
        const double companyTop = lines[1].isEmpty() ? liftedLineTop(s.PicJul[1].y(), s.PicJul[2].y())
                                                     : s.PicJul[2].y();
        draw.psPrnText(boxes.y(companyTop), boxes.x(s.PicJul[2]), lines[2]);
        at(3);
        setSize(draw, page.sizes[2]);
        at(4);
        setSize(draw, page.sizes[3]);

        // Zip code, route code, barcode.
        const double zx = boxes.x(s.PicJul[5]);
        const double zy = boxes.y(s.PicJul[5].y());
        const auto &gap = env.gfZipGap;
        const int g = k.zipGapFirst;
        drawPlaced(draw, zipLine(lines[5], zy, zx, gap[g], gap[g + 1], gap[g + 2]));
        const QString zip = lines[5].trimmed();
        psJBCodePrint(page, boxes.x(s.PicJul[4]), zy, k.routeDrop, zip);
        if (k.barcode && page.run && page.run->options.zipBarcode && zip.size() == 7 && zip[3] == u'-')
            psZipBarcode(draw, boxes.x(s.PicJul[6]), boxes.y(s.PicJul[6].y()), Su(zip));
    }
}

void registerCardEnvelopeRenderers(const AppState &state)
{
    registerRenderer(9, Print9(state));
    registerRenderer(10, Print10(state));
}

} // namespace print
