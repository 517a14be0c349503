#include "print/envelope_renderers.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/vb.h"
#include "print/envelope_parts.h"
#include "print/logo.h"
#include "print/option_number.h"
#include "print/route_code.h"
#include "print/sender_list.h"

#include <algorithm>

namespace print {

namespace {

constexpr double kCaptionFactor = 0.5;     // mm of "받는 사람" above line 0 per point of the address size
constexpr int kStartNumberSize = 9;
constexpr double kRuleLeft = 3;
constexpr int kRuleLength = 81;

enum Group { Address = 0, Company = 1, Name = 2, Zip = 3 };
enum Box { Line0 = 0, Line1 = 1, Line2 = 2, Line3 = 3, NameBox = 4, ZipBox = 5, BarcodeBox = 6 };

// A check box's stored value: only 1 is ticked (2, the dimmed state, acts as cleared).
bool ticked(int value) { return value == 1; }

// A number as a count takes it: rounded, halves to even; none when it does not fit an Integer.
std::optional<int> rounded(double value)
{
    try {
        return vb::CInt(value);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// One page's values shared by its slots.
struct Page {
    PageContext &ctx;
    const EnvelopeKindSteps &steps;
    const EnvelopeSettings &s;
    const PrintEnvironment &env;
    Primitives &p;
    double length = 0;               // Text1(8)
    double senderLeft = 0;           // Text1(5)
    double senderTop = 0;            // Text1(9)
    double recipientLeft = 0;        // Text1(6)
    double recipientTop = 0;         // Text1(7), from the envelope's top or the sender's
    double feed = 0;                 // the card's feed offset on paper
    QPoint reference{};

    double boxX(int box) const { return recipientLeft + (s.PicJul[size_t(box)].x() - reference.x()) / kTwipsPerMm; }
    double boxY(double d, int box) const { return topAt(d, s.PicJul[size_t(box)].y()); }
    double topAt(double d, double twipsTop) const { return d + recipientTop + (twipsTop - reference.y()) / kTwipsPerMm; }
    double groupSize(int group) const { return ctx.sizes[size_t(group)] + steps.sizeDelta; }

    double offsetOf(int slot) const { return feed + steps.firstOffset + slot * steps.slotPitch.value_or(length); }
    double ruleOf(double d) const
    {
        const double y = d + steps.ruleBelow.value_or(length);
        return steps.ruleLowest ? std::min(y, *steps.ruleLowest) : y;
    }
};

// The postage-paid mark: its circle cut by the horizontal diameter (unless the mark is text only), the
// post-office name and the mark text below it.
void drawEnvelopeMark(const Page &pg, double d)
{
    drawMark(pg.p,
             markPlaces(pg.s.mark, d, pg.steps.postOfficeSize, pg.steps.markTextSize, pg.env.giMarkBorder == 0,
                        pg.steps.markTextDrop),
             pg.steps.markPenDots);
}

// Steps 4 to 9: what every slot gets, a slot past the table's end too.
void drawEnvelopeFrame(const Page &pg, double d, int r)
{
    const EnvelopeSettings &s = pg.s;
    Primitives &p = pg.p;

    if (pg.steps.sender && ticked(s.senderTicked()))
        drawPlaced(p, senderLines(s.txtSend, pg.senderTop + d, pg.senderLeft, pg.steps.senderFactor));

    const double start = optionNumber(pg.env.gsStartNo);
    if (pg.steps.startNumberX && start != 0) {
        int size = kStartNumberSize;
        p.psPrnFontSize(size);
        p.psPrnText(pg.senderTop + d, optionNumber(s.mark.left) + optionNumber(s.mark.inLeft) + *pg.steps.startNumberX,
                    vb::Str(r + start - 1).trimmed());
    }

    if (ticked(s.ChkJung)) {
        setRoundedSize(p, optionNumber(s.phraseSize()));
        p.psPrnText(d + optionNumber(s.phraseTop()), optionNumber(s.phraseLeft()), s.phraseText());
    }

    if (pg.steps.mark && ticked(s.markTicked()))
        drawEnvelopeMark(pg, d);

    drawLogo(pg.ctx, pg.ctx.logo, d);

    p.psPrnBold(false);
    setRoundedSize(p, pg.groupSize(Address));
    if (pg.steps.caption && ticked(s.recipientCaptionTicked()))
        p.psPrnText(pg.boxY(d, Line0) - kCaptionFactor * pg.ctx.sizes[Address], pg.boxX(Line0),
                    QStringLiteral("받는 사람"));
}

// Steps 11 to 14: the member's lines, zip code, route code and barcode.
void drawRecipient(const Page &pg, double d, const AddressLines &a)
{
    Primitives &p = pg.p;
    p.psPrnText(pg.boxY(d, Line0), pg.boxX(Line0), a[0]);
    p.psPrnText(pg.boxY(d, Line1), pg.boxX(Line1), a[1]);

    setRoundedSize(p, pg.groupSize(Company));
    const double line2Top = a[1].isEmpty()
        ? pg.topAt(d, liftedLineTop(pg.s.PicJul[Line1].y(), pg.s.PicJul[Line2].y()))
        : pg.boxY(d, Line2);
    p.psPrnText(line2Top, pg.boxX(Line2), a[2]);
    p.psPrnText(pg.boxY(d, Line3), pg.boxX(Line3), a[3]);

    setRoundedSize(p, pg.groupSize(Name));
    p.psPrnText(pg.boxY(d, NameBox), pg.boxX(NameBox), a[4]);

    setRoundedSize(p, pg.groupSize(Zip));
    const double zy = pg.boxY(d, ZipBox);
    const auto &gap = pg.env.gfZipGap;
    const size_t g = size_t(pg.steps.zipGapFirst);
    drawPlaced(p, zipLine(a[5], zy, pg.boxX(ZipBox), gap[g], gap[g + 1], gap[g + 2]));

    const QString zip = a[5].trimmed();
    const auto routeText = psJBCodePrint(pg.ctx, pg.boxX(NameBox), zy, pg.steps.routeDrop, zip);

    const bool barcode = pg.steps.barcode && pg.ctx.run && pg.ctx.run->options.zipBarcode;
    if (barcode)
        drawZipBarcodeOf(p, pg.boxX(BarcodeBox), pg.boxY(d, BarcodeBox), zip, routeText);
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

// The environment a page of kinds 7, 8 and 19 reads: the page's, else the defaults.
const PrintEnvironment &pageEnvironment(const PageContext &page)
{
    static const PrintEnvironment defaults;
    return page.env ? *page.env : defaults;
}

} // namespace

const EnvelopeKindSteps &envelopeKindSteps(int kind)
{
    static const EnvelopeKindSteps two{.kind = 7};
    static const EnvelopeKindSteps continuous{.kind = 8, .startNumberX = 44};
    // Three panels of 99 mm, the boxes' places moved up 15 mm; the rules between the panels only.
    static const EnvelopeKindSteps window{.kind = 19, .firstOffset = -15, .slotPitch = 99, .ruleBelow = 114,
                                          .ruleLowest = 198, .sender = false, .mark = false, .caption = false,
                                          .sizeDelta = -1};
    // One card a sheet, moved down the paper by its feed position.
    static const EnvelopeKindSteps card{.kind = 9, .slotPitch = 0, .feedOffset = true, .cutRule = false,
                                        .senderFactor = 0.5, .recipientBelowSender = true, .postOfficeSize = 8,
                                        .markTextSize = 9, .markPenDots = 1, .barcode = false};
    // The preview opens on the recipient area of a large envelope: 130 mm down, 120 mm right.
    static const EnvelopeKindSteps large{.kind = 10, .slotPitch = 0, .cutRule = false, .senderFactor = 0.5,
                                         .recipientBelowSender = true, .startNumberX = 48, .postOfficeSize = 9,
                                         .markPenDots = 1, .zipGapFirst = 3, .routeDrop = 8, .scroll = {13, 12}};
    // One medium envelope a page; the recipient hangs from the top margin, the mark's text 11 mm under its name,
    // and the preview opens 20 mm down and 10 mm right.
    static const EnvelopeKindSteps medium{.kind = 18, .slotPitch = 0, .cutRule = false, .senderFactor = 0.5,
                                          .recipientBelowSender = true, .startNumberX = 50, .markTextDrop = 11,
                                          .scroll = {2, 1}};
    switch (kind) {
    case 8: return continuous;
    case 9: return card;
    case 10: return large;
    case 18: return medium;
    case 19: return window;
    default: return two;
    }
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

EnvelopeSettings envelopePageSettings(const PageContext &page, const QString &programFolder, int kind)
{
    if (page.run)
        if (const auto *given = page.run->settingsAs<EnvelopeSettings>(); given && given->kind == kind)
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

void drawEnvelopePage(PageContext &page, const EnvelopeKindSteps &steps, const EnvelopeSettings &settings,
                      const PrintEnvironment &env, const AddressBlockSettings &addressSettings)
{
    page.begin();
    page.scroll = steps.scroll;
    Page pg{page, steps, settings, env, *page.draw};
    pg.length = optionNumber(settings.length);
    pg.senderLeft = optionNumber(settings.senderLeft);
    pg.senderTop = optionNumber(settings.senderTop);
    pg.recipientLeft = optionNumber(settings.recipientLeft);
    pg.recipientTop = optionNumber(settings.recipientTop) + (steps.recipientBelowSender ? pg.senderTop : 0);
    pg.feed = steps.feedOffset && !page.preview ? cardFeedOffset(settings.feedPosition, settings.length) : 0;
    pg.reference = envelopeVariant(steps.kind).reference;
    const int n = rounded(optionNumber(settings.txtMan)).value_or(0);
    const int rows = page.rows ? page.rows->count() : 0;
    const int perPage = std::max(1, page.recordsPerPage);

    for (int slot = 0; slot < perPage; ++slot) {
        const int r = perPage * (page.page - 1) + slot + 1;
        if (r > n)
            return;
        const bool pastEnd = r > rows;
        const double d = pg.offsetOf(slot);
        drawEnvelopeFrame(pg, d, r);
        // The first slot past the table's end keeps its sender, mark and caption; the page ends there.
        if (pastEnd)
            return;
        drawRecipient(pg, d, psAddressBlock(page.rows->fieldNames(), page.rows->row(r - 1), addressSettings));
        if (page.preview && steps.cutRule)
            pg.p.psPrnText(pg.ruleOf(d), kRuleLeft, QString(kRuleLength, QChar(0x2501)));
    }
}

void Print7::operator()(PageContext &page) const
{
    const int kind = page.run && page.run->kind == 8 ? 8 : 7;
    drawEnvelopePage(page, envelopeKindSteps(kind), envelopePageSettings(page, m_folder, kind), pageEnvironment(page),
                     ownAddressSettings(page));
}

void Print19::operator()(PageContext &page) const
{
    drawEnvelopePage(page, envelopeKindSteps(19), envelopePageSettings(page, m_folder, 19), pageEnvironment(page),
                     ownAddressSettings(page));
}

void registerEnvelopeRenderers(const AppState &state)
{
    const auto print7 = [&state](PageContext &page) { Print7(state.gsAppPath)(page); };
    registerRenderer(kTwoFoldEnvelope, print7);
    registerRenderer(kSmallEnvelope, print7);
    registerRenderer(kWindowEnvelope, [&state](PageContext &page) { Print19(state.gsAppPath)(page); });
}

} // namespace print
