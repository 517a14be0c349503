#include "platform/canvas.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace canvas {
namespace {

// Text is laid out at this pixel size, unhinted, and scaled to its size on the target: layout and widths are then
// the same on a 96-dpi preview, a 600-dpi printer and a 1200-dpi PDF.
constexpr int kRefPx = 256;

struct RefFont {
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;   // the same face, for a text's glyphs and advances
};

const RefFont &referenceFont(const QString &family, bool bold)
{
    static QHash<QPair<QString, bool>, std::shared_ptr<RefFont>> cache;
    auto &slot = cache[qMakePair(family, bold)];
    if (!slot) {
        QFont f(family);
        f.setPixelSize(kRefPx);
        f.setBold(bold);
        fonts::choosePlainFace(f);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        slot = std::make_shared<RefFont>(RefFont{f, QFontMetricsF(f), QRawFont::fromFont(f)});
    }
    return *slot;
}

// The reference face at a pixel size, made once for each: a face made anew draws with a glyph cache of its own,
// empty, and a page changes its font at nearly every row.
const QRawFont &sizedFace(const FontKey &font, const RefFont &ref, double pixels)
{
    static QHash<QPair<QPair<QString, bool>, double>, QRawFont> cache;
    auto &slot = cache[qMakePair(qMakePair(font.family, font.bold), pixels)];
    if (!slot.isValid()) {
        slot = ref.raw;
        slot.setPixelSize(pixels);
    }
    return slot;
}

double sizeMm(const FontKey &font) { return font.pointSize * kMmPerPoint; }

// A character whose glyph is not simply the cmap's: half of a pair, a combining mark, a conjoining jamo (old Hangul
// is composed from them by the shaper).
bool needsShaping(QChar c)
{
    const char16_t u = c.unicode();
    return c.isSurrogate() || c.isMark() || (u >= 0x1100 && u < 0x1200) || (u >= 0xA960 && u < 0xA980) ||
           (u >= 0xD7B0 && u < 0xD800);
}

// A text's glyphs without its spaces, pen positions in reference pixels from the text's origin: the common case, a
// text the face holds every character of, read straight from its cmap and advances. Empty when the face lacks a
// character or has one the shaper must see, for the full layout with fallback faces to draw instead.
//
// The space is left out because the Nanum Gothic faces map U+0001 and U+0020 to one glyph, and a PDF's text layer
// names each embedded glyph by the lowest character the face maps to it: every space would read as U+0001. A gap
// the space's width reads as a space in text extraction.
QGlyphRun plainGlyphs(const QRawFont &raw, const QString &text)
{
    QGlyphRun run;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size())
        return run;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<quint32> kept;
    QList<QPointF> at;
    kept.reserve(glyphs.size());
    at.reserve(glyphs.size());
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0 || needsShaping(text[i]))
            return {};
        if (text[i] != QLatin1Char(' ')) {
            kept.append(glyphs[i]);
            at.append(QPointF(x, 0));
        }
        x += advances[i].x();
    }
    run.setGlyphIndexes(kept);
    run.setPositions(at);
    return run;
}

// The same for any text, laid out as the measurer lays it out (fallback faces included): one run a face.
QList<QGlyphRun> laidOutGlyphs(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun &run : runs) {
        const quint32 space = run.rawFont().glyphIndexesForString(QStringLiteral(" ")).value(0, 0);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> kept;
        QList<QPointF> at;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            if (glyphs[i] != space || space == 0) {
                kept.append(glyphs[i]);
                at.append(positions[i] - QPointF(0, layout.lineAt(0).ascent()));
            }
        run.setGlyphIndexes(kept);
        run.setPositions(at);
    }
    return runs;
}

} // namespace

// ---- measurers ----

double DesignMeasurer::ascent(const FontKey &font) const
{
    return referenceFont(font.family, font.bold).metrics.ascent() / kRefPx * sizeMm(font);
}

double DesignMeasurer::width(const FontKey &font, const QString &text) const
{
    // A text fitted to a width is measured at size after size: the reference advance does not change with the
    // size, so the last one is kept (the one UI thread).
    static QString lastText, lastFamily;
    static bool lastBold = false;
    static qreal lastAdvance = 0;
    if (text != lastText || font.family != lastFamily || font.bold != lastBold || lastFamily.isNull()) {
        lastAdvance = referenceFont(font.family, font.bold).metrics.horizontalAdvance(text);
        lastText = text;
        lastFamily = font.family;
        lastBold = font.bold;
    }
    return lastAdvance / kRefPx * sizeMm(font);
}

double DesignMeasurer::height(const FontKey &font) const
{
    return referenceFont(font.family, font.bold).metrics.height() / kRefPx * sizeMm(font);
}

const DesignMeasurer &DesignMeasurer::instance()
{
    static const DesignMeasurer m;
    return m;
}

double FixedMeasurer::ascent(const FontKey &font) const { return m_ascentEm * sizeMm(font); }

double FixedMeasurer::height(const FontKey &font) const { return sizeMm(font); }

double FixedMeasurer::width(const FontKey &font, const QString &text) const
{
    double ems = 0;
    for (const QChar c : text)
        ems += c.unicode() >= 0x1100 ? 2 * m_em : m_em;
    return ems * sizeMm(font) * (font.bold ? m_boldScale : 1);
}

// ---- canvas ----

Canvas::Canvas(Target &target, QSizeF pageMm, const Measurer &measurer)
    : m_target(target), m_page(pageMm), m_measurer(measurer)
{
    setFontName(QStringLiteral("굴림체"));
}

QString Canvas::family(const QString &windowsName) const
{
    auto it = m_families.constFind(windowsName);
    if (it == m_families.cend())
        it = m_families.insert(windowsName, fonts::family(windowsName));
    return *it;
}

void Canvas::setFontName(const QString &windowsName)
{
    m_fontName = windowsName;
    m_font.family = family(windowsName);
}

FontKey Canvas::fontKey(const QString &windowsName, double points, bool bold) const
{
    return FontKey{family(windowsName), points, bold};
}

void Canvas::text(double yMm, double xMm, const QString &text, const QColor &colour)
{
    const QPointF topLeft(xMm, yMm);
    m_target.text(topLeft, topLeft + QPointF(0, ascent()), text, m_font, colour);
}

void Canvas::line(QPointF fromMm, QPointF toMm, double penDots, const QColor &colour)
{
    m_target.line(fromMm, toMm, penDots * m_target.dotMm(), colour);
}

void Canvas::fillRect(const QRectF &rectMm, const QColor &colour) { m_target.fillRect(rectMm, colour); }

void Canvas::ellipse(const QRectF &rectMm, double penDots, const QColor &pen, const QColor &fill)
{
    m_target.ellipse(rectMm, penDots * m_target.dotMm(), pen, fill);
}

void Canvas::picture(const QImage &image, const QRectF &rectMm) { m_target.picture(image, rectMm); }

// ---- painter target ----

PainterTarget::PainterTarget(QPaintDevice &device, QSizeF pageMm, double pxPerMm, double dotMm)
    : m_device(device), m_painter(std::make_unique<QPainter>(&device)), m_page(pageMm), m_pxPerMm(pxPerMm),
      m_dotMm(dotMm), m_paged(dynamic_cast<QPagedPaintDevice *>(&device) != nullptr)
{
    if (m_painter->isActive())
        m_painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                  QPainter::SmoothPixmapTransform);
}

PainterTarget::~PainterTarget() { end(); }

bool PainterTarget::end() { return !m_painter->isActive() || m_painter->end(); }

QImage PainterTarget::previewImage(QSizeF pageMm, double screenDpi, double zoom)
{
    const double pxPerMm = screenDpi * zoom / 25.4;
    QImage image(qMax(1, qRound(pageMm.width() * pxPerMm)), qMax(1, qRound(pageMm.height() * pxPerMm)),
                 QImage::Format_RGB32);
    const int dpm = qRound(pxPerMm * 1000);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

std::unique_ptr<PainterTarget> PainterTarget::preview(QImage &image, QSizeF pageMm, double screenDpi, double zoom)
{
    return std::make_unique<PainterTarget>(image, pageMm, screenDpi * zoom / 25.4, 25.4 / screenDpi);
}

std::unique_ptr<PainterTarget> PainterTarget::paper(QPaintDevice &device, QSizeF pageMm)
{
    return std::make_unique<PainterTarget>(device, pageMm, device.logicalDpiX() / 25.4, 25.4 / 300.0);
}

bool PainterTarget::isActive() const { return m_painter->isActive(); }

void PainterTarget::text(QPointF, QPointF baseline, const QString &text, const FontKey &font, const QColor &colour)
{
    // Blanks alone leave no ink (their glyphs are never drawn, see plainGlyphs): spaced items hand in hundreds a page.
    if (text.count(QLatin1Char(' ')) == text.size() || !isActive() || font.pointSize <= 0)
        return;
    m_blank = false;
    // A page draws thousands of texts in few fonts and colours: the face at the text's size and the pen change
    // only when a text needs others. Glyphs are placed at the reference font's advances scaled to the size, never
    // at the advances of a font made at the size: such a font is made at whole pixels, and a line of text would
    // drift from its design width. The page keeps one transform: no text draws with a transform of its own.
    if (!m_fontSet || !(m_textFont == font)) {
        const RefFont &ref = referenceFont(font.family, font.bold);
        m_textScale = sizeMm(font) * m_pxPerMm / kRefPx;
        m_refRaw = ref.raw;
        m_refFont = ref.font;
        m_sizedFont = sizedFace(font, ref, kRefPx * m_textScale);
        m_textFont = font;
        m_fontSet = true;
    }
    if (!m_penIsText || m_textColour != colour) {
        m_painter->setPen(colour);
        m_textColour = colour;
        m_penIsText = true;
    }
    const QPointF at = px(baseline);
    QGlyphRun plain = plainGlyphs(m_refRaw, text);
    if (!plain.glyphIndexes().isEmpty()) {
        drawScaled(plain, m_sizedFont, at);
        return;
    }
    for (const QGlyphRun &run : laidOutGlyphs(m_refFont, text)) {
        QRawFont sized = run.rawFont();
        sized.setPixelSize(sized.pixelSize() * m_textScale);
        drawScaled(run, sized, at);
    }
}

void PainterTarget::drawScaled(QGlyphRun run, const QRawFont &sized, QPointF at)
{
    if (run.glyphIndexes().isEmpty())
        return;
    QList<QPointF> positions = run.positions();
    for (QPointF &p : positions)
        p *= m_textScale;
    run.setPositions(positions);
    run.setRawFont(sized);
    m_painter->drawGlyphRun(at, run);
}

void PainterTarget::line(QPointF from, QPointF to, double penMm, const QColor &colour)
{
    if (!isActive())
        return;
    m_blank = false;
    m_painter->setPen(QPen(colour, penMm * m_pxPerMm, Qt::SolidLine, Qt::RoundCap));
    m_penIsText = false;
    m_painter->drawLine(px(from), px(to));
}

void PainterTarget::fillRect(const QRectF &rect, const QColor &colour)
{
    if (!isActive())
        return;
    m_blank = false;
    m_painter->fillRect(px(rect), colour);
}

void PainterTarget::ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill)
{
    if (!isActive())
        return;
    m_blank = false;
    m_painter->setPen(penMm > 0 ? QPen(pen, penMm * m_pxPerMm) : QPen(Qt::NoPen));
    m_penIsText = false;
    m_painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter->drawEllipse(px(rect));
    m_painter->setBrush(Qt::NoBrush);
}

void PainterTarget::picture(const QImage &image, const QRectF &rect)
{
    if (!isActive() || image.isNull())
        return;
    m_blank = false;
    m_painter->drawImage(px(rect), image);
}

void PainterTarget::newSheet()
{
    if (!isActive())
        return;
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(&m_device)) {
        if (!paged->newPage())
            m_sheetRefused = true;
        m_fontSet = false;   // a new page may start the device's state afresh
        m_penIsText = false;
    } else {
        clear();    // the preview shows one sheet at a time
    }
}

void PainterTarget::clear()
{
    // Paper starts blank; only the preview image keeps what was drawn before.
    if (isActive() && !m_paged && !m_blank) {
        m_painter->fillRect(QRectF(QPointF(0, 0), m_page * m_pxPerMm), Qt::white);
        m_blank = true;
    }
}

// ---- offset target ----

void OffsetTarget::text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
                        const QColor &colour)
{
    m_inner.text(topLeft + m_offset, baseline + m_offset, text, font, colour);
}

void OffsetTarget::line(QPointF from, QPointF to, double penMm, const QColor &colour)
{
    m_inner.line(from + m_offset, to + m_offset, penMm, colour);
}

void OffsetTarget::fillRect(const QRectF &rect, const QColor &colour)
{
    m_inner.fillRect(rect.translated(m_offset), colour);
}

void OffsetTarget::ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill)
{
    m_inner.ellipse(rect.translated(m_offset), penMm, pen, fill);
}

void OffsetTarget::picture(const QImage &image, const QRectF &rect) { m_inner.picture(image, rect.translated(m_offset)); }

// ---- recording target ----

RecordingTarget::Call &RecordingTarget::add(Kind kind)
{
    Call &c = m_calls.emplace_back();
    c.kind = kind;
    c.sheet = m_sheet;
    return c;
}

QList<RecordingTarget::Call> RecordingTarget::texts() const
{
    QList<Call> out;
    for (const Call &c : m_calls)
        if (c.kind == Kind::Text)
            out.append(c);
    return out;
}

void RecordingTarget::text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
                           const QColor &colour)
{
    Call &c = add(Kind::Text);
    c.pos = topLeft;
    c.baseline = baseline;
    c.text = text;
    c.font = font;
    c.colour = colour;
}

void RecordingTarget::line(QPointF from, QPointF to, double penMm, const QColor &colour)
{
    Call &c = add(Kind::Line);
    c.pos = from;
    c.end = to;
    c.penMm = penMm;
    c.colour = colour;
}

void RecordingTarget::fillRect(const QRectF &rect, const QColor &colour)
{
    Call &c = add(Kind::FillRect);
    c.rect = rect;
    c.colour = colour;
}

void RecordingTarget::ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill)
{
    Call &c = add(Kind::Ellipse);
    c.rect = rect;
    c.penMm = penMm;
    c.colour = pen;
    c.fill = fill;
}

void RecordingTarget::picture(const QImage &image, const QRectF &rect)
{
    Call &c = add(Kind::Picture);
    c.rect = rect;
    c.imageSize = image.size();
}

void RecordingTarget::newSheet()
{
    add(Kind::NewSheet);
    ++m_sheet;
}

void RecordingTarget::clear() { add(Kind::Clear); }

// ---- PDF ----

void setupPdfPage(QPdfWriter &writer, QSizeF pageMm, int dpi)
{
    const bool landscape = pageMm.width() > pageMm.height();
    const QSizeF portrait = landscape ? pageMm.transposed() : pageMm;
    setupPdfPage(writer,
                 QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                             QPageLayout::Millimeter),
                 dpi);
}

void setupPdfPage(QPdfWriter &writer, const QPageLayout &layout, int dpi)
{
    QPageLayout bare = layout;
    bare.setUnits(QPageLayout::Millimeter);
    bare.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    bare.setMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(dpi);
    writer.setPageLayout(bare);
}

} // namespace canvas
