#include "print/envelope_renderers.h"

#include "common/app_state.h"
#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/vb.h"
#include "print/address_block.h"
#include "print/envelope_parts.h"
#include "print/logo.h"
#include "print/option_number.h"
#include "print/renderer.h"
#include "print/route_code.h"
#include "print/sender_list.h"
#include "print/zip_barcode.h"

#include <algorithm>

namespace print {

namespace {

constexpr double kSenderFactor = 0.35;     // mm of sender line per point
constexpr double kCaptionFactor = 0.5;     // mm of "받는 사람" above line 0 per point of the address size
constexpr double kMarkTextGap = 7;         // the mark text under the post-office name
constexpr double kStartNumberRight = 44;   // the running number right of the mark's texts
constexpr int kStartNumberSize = 9;
constexpr int kMarkTextSize = 10;
constexpr double kMarkPenDots = 3;
constexpr int kRouteCodeDrop = 5;
constexpr double kRuleLeft = 3;
constexpr int kRuleLength = 81;

enum Group { Address = 0, Company = 1, Name = 2, Zip = 3 };
enum Box { Line0 = 0, Line1 = 1, Line2 = 2, Line3 = 3, NameBox = 4, ZipBox = 5, BarcodeBox = 6 };

// A check box's stored value: only 1 is ticked (2, the dimmed state, acts as cleared).
bool ticked(int value) { return value == 1; }

// A number as a size or count takes it: rounded, halves to even; none when it does not fit an Integer.
std::optional<int> rounded(double value)
{
    try {
        return vb::CInt(value);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// Sets the size when the number converts; a size that does not keeps the current one.
void setSize(Primitives &p, double points)
{
    if (std::optional<int> size = rounded(points))
        p.psPrnFontSize(*size);
}

// One page's values shared by its slots.
struct Page {
    PageContext &ctx;
    const EnvelopeKindSteps &steps;
    const EnvelopeSettings &s;
    Primitives &p;
    double length = 0;               // Text1(8)
    double recipientLeft = 0;        // Text1(6)
    double recipientTop = 0;         // Text1(7)
    QPoint reference{};

    double boxX(int box) const { return recipientLeft + (s.PicJul[size_t(box)].x() - reference.x()) / kTwipsPerMm; }
    double boxY(double d, int box) const { return topAt(d, s.PicJul[size_t(box)].y()); }
    double topAt(double d, double twipsTop) const { return d + recipientTop + (twipsTop - reference.y()) / kTwipsPerMm; }
    double groupSize(int group) const { return ctx.sizes[size_t(group)] + steps.sizeDelta; }

    double offsetOf(int slot) const { return steps.firstOffset + slot * steps.slotPitch.value_or(length); }
    double ruleOf(double d) const
    {
        const double y = d + steps.ruleBelow.value_or(length);
        return steps.ruleLowest ? std::min(y, *steps.ruleLowest) : y;
    }
};

// Steps 4 to 9: what every slot gets, a slot past the table's end too.
void drawEnvelopeFrame(const Page &pg, double d, int r)
{
    const EnvelopeSettings &s = pg.s;
    Primitives &p = pg.p;
    const double senderLeft = optionNumber(s.Text1[5]);
    const double senderTop = optionNumber(s.Text1[9]);

    if (pg.steps.sender && ticked(s.ChkSendMan[0])) {
        for (const PlacedText &line : senderLines(s.txtSend, senderTop + d, senderLeft, kSenderFactor)) {
            if (line.size > 0) {
                int size = line.size;
                p.psPrnFontSize(size);
            }
            p.psPrnText(line.y, line.x, line.text);
        }
    }

    const double markLeft = optionNumber(s.mark.left);
    const double markTop = optionNumber(s.mark.top);
    const double start = pg.ctx.env ? optionNumber(pg.ctx.env->gsStartNo) : 1;
    if (pg.steps.startNumber && start != 0) {
        int size = kStartNumberSize;
        p.psPrnFontSize(size);
        p.psPrnText(senderTop + d, markLeft + optionNumber(s.mark.inLeft) + kStartNumberRight,
                    vb::Str(r + start - 1).trimmed());
    }

    if (ticked(s.ChkJung)) {
        setSize(p, optionNumber(s.txtJung[3]));
        p.psPrnText(d + optionNumber(s.txtJung[2]), optionNumber(s.txtJung[1]), s.txtJung[0]);
    }

    if (pg.steps.mark && ticked(s.ChkSendMan[2])) {
        const bool border = !pg.ctx.env || pg.ctx.env->giMarkBorder == 0;
        if (border) {
            // The mark's border: a circle cut by its horizontal diameter, stretched into the mark's box.
            const QRectF box(markLeft, markTop + d, optionNumber(s.mark.width), optionNumber(s.mark.height));
            canvas::Canvas &c = p.canvas();
            c.ellipse(box, kMarkPenDots);
            c.line({box.left(), box.center().y()}, {box.right(), box.center().y()}, kMarkPenDots);
        }
        int size = kMarkTextSize;
        p.psPrnFontSize(size);
        const double y = d + markTop + optionNumber(s.mark.inTop);
        const double x = markLeft + optionNumber(s.mark.inLeft);
        p.psPrnText(y, x, s.mark.postOffice);
        p.psPrnText(y + kMarkTextGap, x, s.mark.text);
    }

    drawLogo(pg.ctx, pg.ctx.logo, d);

    p.psPrnBold(false);
    setSize(p, pg.groupSize(Address));
    if (pg.steps.caption && ticked(s.ChkSendMan[1]))
        p.psPrnText(pg.boxY(d, Line0) - kCaptionFactor * pg.ctx.sizes[Address], pg.boxX(Line0),
                    QStringLiteral("받는 사람"));
}

// Steps 11 to 14: the member's lines, zip code, route code and barcode.
void drawRecipient(const Page &pg, double d, const AddressLines &a)
{
    Primitives &p = pg.p;
    p.psPrnText(pg.boxY(d, Line0), pg.boxX(Line0), a[0]);
    p.psPrnText(pg.boxY(d, Line1), pg.boxX(Line1), a[1]);

    setSize(p, pg.groupSize(Company));
    const double line2Top = a[1].isEmpty()
        ? pg.topAt(d, liftedLineTop(pg.s.PicJul[Line1].y(), pg.s.PicJul[Line2].y()))
        : pg.boxY(d, Line2);
    p.psPrnText(line2Top, pg.boxX(Line2), a[2]);
    p.psPrnText(pg.boxY(d, Line3), pg.boxX(Line3), a[3]);

    setSize(p, pg.groupSize(Name));
    p.psPrnText(pg.boxY(d, NameBox), pg.boxX(NameBox), a[4]);

    setSize(p, pg.groupSize(Zip));
    const double zy = pg.boxY(d, ZipBox);
    const std::array<double, 6> gap = pg.ctx.env ? pg.ctx.env->gfZipGap : PrintEnvironment().gfZipGap;
    for (const PlacedText &c : zipLine(a[5], zy, pg.boxX(ZipBox), gap[0], gap[1], gap[2]))
        p.psPrnText(c.y, c.x, c.text);

    const QString zip = a[5].trimmed();
    psJBCodePrint(pg.ctx, pg.boxX(NameBox), zy, kRouteCodeDrop, zip);

    const bool barcode = pg.ctx.run && pg.ctx.run->options.zipBarcode;
    if (barcode && zip.size() == 7 && zip[3] == u'-')
        psZipBarcode(p, pg.boxX(BarcodeBox), pg.boxY(d, BarcodeBox), Su(zip));
}

AddressBlockSettings ownAddressSettings(const PageContext &page)
{
    if (page.addressBlock)
        return *page.addressBlock;
    AddressBlockSettings s;
    if (page.env)
        s.env = *page.env;
    return s;
}

} // namespace

const EnvelopeKindSteps &envelopeKindSteps(int kind)
{
    static const EnvelopeKindSteps two{.kind = 7};
    static const EnvelopeKindSteps continuous{.kind = 8, .startNumber = true};
    // Three panels of 99 mm, the boxes' places moved up 15 mm; the rules between the panels only.
    static const EnvelopeKindSteps window{.kind = 19, .firstOffset = -15, .slotPitch = 99, .ruleBelow = 114,
                                          .ruleLowest = 198, .sender = false, .mark = false, .caption = false,
                                          .sizeDelta = -1};
    switch (kind) {
    case 8: return continuous;
    case 19: return window;
    default: return two;
    }
}

EnvelopeSettings envelopePageSettings(const PageContext &page, const QString &programFolder)
{
    const int kind = page.run ? page.run->kind : 7;
    if (page.run)
        if (const auto *given = page.run->settingsAs<EnvelopeSettings>())
            return *given;
    const PrintEnvironment env = page.env ? *page.env : PrintEnvironment();
    EnvelopeSettings s = programFolder.isEmpty() ? envelopeDefaults(kind, env)
                                                 : loadEnvelopeSettings(programFolder, kind, env);
    s.txtMan = QString::number(page.rows ? page.rows->count() : 0);
    if (!programFolder.isEmpty()) {
        try {
            s.txtSend = SenderList::open(programFolder, emptySender(), envelopeVariant(kind).source).current();
        } catch (const AppError &e) {
            LogError(envelopeVariant(kind).source, QStringLiteral("SendData"), e);   // printed without a sender
        }
    }
    return s;
}

void drawEnvelopePage(PageContext &page, const EnvelopeKindSteps &steps, const EnvelopeSettings &settings)
{
    page.begin();
    Page pg{page, steps, settings, *page.draw};
    pg.length = optionNumber(settings.Text1[8]);
    pg.recipientLeft = optionNumber(settings.Text1[6]);
    pg.recipientTop = optionNumber(settings.Text1[7]);
    pg.reference = envelopeVariant(steps.kind).reference;
    const int n = rounded(optionNumber(settings.txtMan)).value_or(0);
    const int rows = page.rows ? page.rows->count() : 0;
    const AddressBlockSettings block = ownAddressSettings(page);

    for (int slot = 0; slot < page.recordsPerPage; ++slot) {
        const int r = page.recordsPerPage * (page.page - 1) + slot + 1;
        if (r > n)
            return;
        const bool pastEnd = r > rows;
        const double d = pg.offsetOf(slot);
        drawEnvelopeFrame(pg, d, r);
        // The first slot past the table's end keeps its sender, mark and caption; the page ends there.
        if (pastEnd)
            return;
        drawRecipient(pg, d, psAddressBlock(page.rows->fieldNames(), page.rows->row(r - 1), block));
        if (page.preview)
            pg.p.psPrnText(pg.ruleOf(d), kRuleLeft, QString(kRuleLength, QChar(0x2501)));
    }
}

void Print7::operator()(PageContext &page) const
{
    const int kind = page.run && page.run->kind == 8 ? 8 : 7;
    drawEnvelopePage(page, envelopeKindSteps(kind), envelopePageSettings(page, m_folder));
}

void Print19::operator()(PageContext &page) const
{
    drawEnvelopePage(page, envelopeKindSteps(19), envelopePageSettings(page, m_folder));
}

void registerEnvelopeRenderers(const AppState &state)
{
    const auto print7 = [&state](PageContext &page) { Print7(state.gsAppPath)(page); };
    registerRenderer(7, print7);
    registerRenderer(8, print7);
    registerRenderer(19, [&state](PageContext &page) { Print19(state.gsAppPath)(page); });
}

} // namespace print
