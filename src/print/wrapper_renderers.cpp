#include "print/wrapper_renderers.h"

#include "common/app_state.h"
#include "print/card_envelopes.h"
#include "print/envelope_parts.h"
#include "print/envelope_renderers.h"
#include "print/option_number.h"
#include "print/route_code.h"

namespace print {

namespace {

constexpr int kKind = kWrapper;
constexpr double kSenderFactor = 0.5;    // mm between sender lines per point of their sizes
constexpr double kCaptionFactor = 0.5;   // mm of "받는 사람" above line 0 per point of the address size
constexpr int kRouteDrop = 5;            // the route code below the zip row, mm
constexpr int kPostOfficeSize = 7;
constexpr int kMarkTextSize = 8;

enum Group { Address = 0, Company = 1, Name = 2, Zip = 3 };
enum Box { Line0 = 0, Line1 = 1, Line2 = 2, Line3 = 3, NameBox = 4, ZipBox = 5, Phrase1 = 6 };

// Only a stored 1 is ticked (2, the dimmed state, acts as cleared).
bool ticked(int value) { return value == 1; }

// One row's shared places: the boxes' offsets from the band's corner.
struct Row {
    PageContext &page;
    const EnvelopeSettings &s;
    const PrintEnvironment &env;
    const QList<WrapperBand> &bands;
    Primitives &p;
    double top = 0;          // the row's top, Y
    double boxesTop = 0;     // Y + Text1(7): where the screen's reference point stands
    QPoint reference;

    double dx(int box) const { return (s.PicJul[size_t(box)].x() - reference.x()) / kTwipsPerMm; }
    double boxY(int box) const { return boxesTop + (s.PicJul[size_t(box)].y() - reference.y()) / kTwipsPerMm; }

    // A text placed from the band's corner, in every band: its size set once, with the first.
    QList<PlacedText> acrossBands(const PlacedText &t) const
    {
        QList<PlacedText> out;
        for (const WrapperBand &b : bands)
            out << PlacedText{t.y, b.x + t.x, t.text, out.isEmpty() ? t.size : 0};
        return out;
    }
    // The text at (y, X + x) in every band, in the size already set.
    void acrossBands(double y, double x, const QString &text) const { drawPlaced(p, acrossBands({y, x, text})); }
    // Line k of every band at its box.
    void lineAcross(int k) const
    {
        for (const WrapperBand &b : bands)
            p.psPrnText(boxY(k), b.x + dx(k), b.lines[size_t(k)]);
    }
};

void drawSenders(const Row &r)
{
    if (!ticked(r.s.senderTicked()))
        return;
    const double senderTop = r.top + optionNumber(r.s.senderTop);
    for (const PlacedText &line : senderLines(r.s.txtSend, senderTop, 0, kSenderFactor))
        drawPlaced(r.p, r.acrossBands(line));
}

void drawLines(const Row &r)
{
    setRoundedSize(r.p, r.page.sizes[Address]);
    if (ticked(r.s.recipientCaptionTicked()))
        r.acrossBands(r.boxY(Line0) - kCaptionFactor * r.page.sizes[Address], r.dx(Line0),
                      QStringLiteral("받는 사람"));
    r.lineAcross(Line0);
    r.lineAcross(Line1);
    setRoundedSize(r.p, r.page.sizes[Company]);
    r.lineAcross(Line2);
    r.lineAcross(Line3);
    setRoundedSize(r.p, r.page.sizes[Name]);
    r.lineAcross(NameBox);
}

// Band by band: the route code sets its own size, so the zip size is set again for each band.
void drawZips(const Row &r)
{
    const auto &gap = r.env.gfZipGap;
    const double y = r.boxY(ZipBox);
    for (const WrapperBand &b : r.bands) {
        setRoundedSize(r.p, r.page.sizes[Zip]);
        const QString &zip = b.lines[ZipBox];
        drawPlaced(r.p, zipLine(zip, y, b.x + r.dx(ZipBox), gap[0], gap[1], gap[2]));
        psJBCodePrint(r.page, b.x + r.dx(NameBox), y, kRouteDrop, zip.trimmed());
    }
}

// The mark stands Text1(9) higher than its values say: raising the sender block lifts the mark. Every band's
// circle first, then the post-office names, then the mark texts.
void drawMarks(const Row &r)
{
    if (!ticked(r.s.markTicked()))
        return;
    const MarkPlaces mark = markPlaces(r.s.mark, r.top - optionNumber(r.s.senderTop), kPostOfficeSize, kMarkTextSize,
                                       r.env.giMarkBorder == 0);
    if (mark.circle)
        for (const WrapperBand &b : r.bands)
            drawMarkCircle(r.p, mark.circle->translated(b.x, 0));
    drawPlaced(r.p, r.acrossBands(mark.postOffice));
    drawPlaced(r.p, r.acrossBands(mark.text));
}

void drawPhrases(const Row &r)
{
    for (int i = 0; i < 2; ++i) {
        if (!ticked(r.s.xChkMun[size_t(i)]))
            continue;
        setRoundedSize(r.p, optionNumber(r.s.xTxtMunSize[size_t(i)]));
        r.acrossBands(r.boxY(Phrase1 + i), r.dx(Phrase1 + i), r.s.xTxtMun[size_t(i)]);
    }
}

} // namespace

QList<double> wrapperColumns(const EnvelopeSettings &settings, int columns)
{
    // The wrapper screen keeps its first and second columns' left edges in the envelopes' left margins.
    const double x1 = optionNumber(settings.senderLeft);
    const double x2 = optionNumber(settings.recipientLeft);
    QList<double> xs{x1, x2};
    if (columns >= 3)
        xs << 2 * x2 - x1;
    return xs;
}

float nextRowTop(float top, float pitch)
{
    if (top == 0)
        return pitch;
    if (pitch == top)
        return 2 * pitch;
    return top;
}

void drawWrapperRow(PageContext &page, const EnvelopeSettings &settings, const PrintEnvironment &env, double top,
                    const QList<WrapperBand> &bands)
{
    if (bands.isEmpty())
        return;
    const Row r{page, settings, env, bands, *page.draw, top, top + optionNumber(settings.recipientTop),
                envelopeVariant(kKind).reference};
    drawSenders(r);
    drawLines(r);
    drawZips(r);
    drawMarks(r);
    drawPhrases(r);
}

void drawWrapperPage(PageContext &page, int columns, const EnvelopeSettings &settings, const PrintEnvironment &env,
                     const AddressBlockSettings &addressSettings)
{
    page.begin();
    if (!page.rows)
        return;
    const QList<double> xs = wrapperColumns(settings, columns);
    const float pitch = float(optionNumber(settings.length));   // the rows' pitch, in the length box
    float top = 0;
    QList<WrapperBand> row;
    for (int r = page.firstRecord(); r < page.endRecord(); ++r) {
        row << WrapperBand{xs[row.size()], psAddressBlock(page.rows->fieldNames(), page.rows->row(r), addressSettings)};
        if (row.size() == xs.size()) {
            drawWrapperRow(page, settings, env, top, row);
            row.clear();
            top = nextRowTop(top, pitch);
        }
    }
    // The members left when the table ends: columns 1 and 2 of the next row, which is not advanced.
    drawWrapperRow(page, settings, env, top, row);
}

void WrapperRenderer::operator()(PageContext &page) const
{
    draw(page, envelopePageSettings(page, state_->gsAppPath, kKind));
}

void WrapperRenderer::draw(PageContext &page, const EnvelopeSettings &settings) const
{
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    drawWrapperPage(page, columns_, settings, env, stateAddressSettings(page, *state_));
}

void Print12(PageContext &page, const AppState &state)
{
    const EnvelopeSettings settings = envelopePageSettings(page, state.gsAppPath, kKind);
    if (settings.threeAcross)
        Print12Dan3(state).draw(page, settings);
    else
        Print12Dan2(state).draw(page, settings);
}

void registerWrapperRenderers(const AppState &state)
{
    registerRenderer(kKind, [&state](PageContext &page) { Print12(page, state); });
}

} // namespace print
