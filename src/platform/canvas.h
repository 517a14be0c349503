#pragma once
// The millimetre canvas every print kind draws through: one page, positions in millimetres from the page's origin,
// the same on the preview image, a printer and a PDF. The targets count from the paper's top-left corner; the
// print run and the preview put an OffsetTarget in between that moves the origin to the printable area's corner
// (print::printableOrigin: the printer's reported corner, 4.23 mm in on a PDF), as the layouts were made for.
//
// Usage (a renderer):
//     canvas::Canvas &c = ...;                 // handed in by the preview or the print run
//     c.setFontName(QStringLiteral("굴림체"));   // a layout's Windows name; fonts.h picks the installed family
//     c.setPointSize(10.5);                     // points, fractional
//     c.setBold(true);
//     c.text(30, 20, QStringLiteral("성 명"));   // y first: the text's top-left corner at 30 mm down, 20 mm across;
//                                               // the baseline falls the font's ascent below y
//     c.text(40, 20, s, QColor(128, 0, 0));     // a colour for this text only; the next text is black again
//     double w = c.textWidth(s);                // millimetres, the same on every target
//     c.line({10, 50}, {200, 50}, 2);           // pen in dots (the target says how wide a dot is)
//     c.fillRect({10, 60, 0.53, 4.23});         // black unless told
//     c.ellipse({20, 70, 10, 10}, 1);  c.picture(img, {150, 20, 40, 20});
//     c.newSheet();                             // next sheet of paper (a fresh page on the preview)
// Targets: PainterTarget over a QImage (the preview: PainterTarget::preview / previewImage) or any printer or
// PDF (PainterTarget::paper, after fullPage / zero margins so the device's origin is the paper's corner);
// RecordingTarget keeps every call with its resolved family, size, bold, colour and place, for tests.
// Measurer: DesignMeasurer (unhinted design metrics, the same on every target), FixedMeasurer for tests.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QGlyphRun;
class QPageLayout;
class QPaintDevice;
class QPainter;
class QPdfWriter;

namespace canvas {

// A resolved font: the installed family, the size in points, the weight.
struct FontKey {
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool operator==(const FontKey &) const = default;
};

constexpr double kMmPerPoint = 25.4 / 72.0;

// Text widths and ascents in millimetres, the same whatever the target draws on.
class Measurer {
public:
    virtual ~Measurer() = default;
    virtual double ascent(const FontKey &font) const = 0;
    virtual double width(const FontKey &font, const QString &text) const = 0;
    // The height of a line of text in the font: ascent and descent.
    virtual double height(const FontKey &font) const = 0;
};

// The font's own design metrics, unhinted; made once per family and weight, scaled to the size.
class DesignMeasurer : public Measurer {
public:
    double ascent(const FontKey &font) const override;
    double width(const FontKey &font, const QString &text) const override;
    double height(const FontKey &font) const override;
    static const DesignMeasurer &instance();
};

// Fixed widths for tests: every character is `em` of the size wide (a wide one, Hangul or CJK, twice that),
// times boldScale when bold; the ascent is `ascentEm` of the size, a line's height the size itself.
class FixedMeasurer : public Measurer {
public:
    explicit FixedMeasurer(double em = 0.5, double ascentEm = 0.8, double boldScale = 1)
        : m_em(em), m_ascentEm(ascentEm), m_boldScale(boldScale) {}
    double ascent(const FontKey &font) const override;
    double width(const FontKey &font, const QString &text) const override;
    double height(const FontKey &font) const override;

private:
    double m_em, m_ascentEm, m_boldScale;
};

// Where the canvas draws. Geometry arrives in millimetres; text with its top-left corner and its baseline.
class Target {
public:
    virtual ~Target() = default;
    virtual void text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
                      const QColor &colour) = 0;
    virtual void line(QPointF from, QPointF to, double penMm, const QColor &colour) = 0;
    virtual void fillRect(const QRectF &rect, const QColor &colour) = 0;
    virtual void ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill) = 0;
    virtual void picture(const QImage &image, const QRectF &rect) = 0;
    virtual void newSheet() = 0;
    virtual void clear() = 0;
    // The width of one dot, the unit of pen widths: a screen pixel on the preview, 1/300 inch on paper.
    virtual double dotMm() const = 0;
};

// Starts in 굴림체, 10 points, not bold. Fonts and metrics are cached for the one UI thread.
class Canvas {
public:
    Canvas(Target &target, QSizeF pageMm, const Measurer &measurer = DesignMeasurer::instance());

    QSizeF pageMm() const { return m_page; }
    Target &target() const { return m_target; }

    void setFontName(const QString &windowsName);
    QString fontName() const { return m_fontName; }
    void setPointSize(double points) { m_font.pointSize = points; }
    double pointSize() const { return m_font.pointSize; }
    void setBold(bool bold) { m_font.bold = bold; }
    bool bold() const { return m_font.bold; }
    const FontKey &font() const { return m_font; }
    // The key of another font name, size and weight (the family resolved once per name).
    FontKey fontKey(const QString &windowsName, double points, bool bold) const;

    void text(double yMm, double xMm, const QString &text, const QColor &colour = Qt::black);
    double textWidth(const QString &text) const { return m_measurer.width(m_font, text); }
    double textWidth(const QString &text, const FontKey &font) const { return m_measurer.width(font, text); }
    double ascent() const { return m_measurer.ascent(m_font); }
    double textHeight() const { return m_measurer.height(m_font); }

    void line(QPointF fromMm, QPointF toMm, double penDots, const QColor &colour = Qt::black);
    void fillRect(const QRectF &rectMm, const QColor &colour = Qt::black);
    // An outline of penDots (0: none) around rectMm, filled with fill unless it is invalid (QColor()).
    void ellipse(const QRectF &rectMm, double penDots, const QColor &pen = Qt::black, const QColor &fill = QColor());
    void picture(const QImage &image, const QRectF &rectMm);
    void newSheet() { m_target.newSheet(); }
    void clear() { m_target.clear(); }

private:
    QString family(const QString &windowsName) const;

    Target &m_target;
    QSizeF m_page;
    const Measurer &m_measurer;
    QString m_fontName;
    FontKey m_font;
    mutable QHash<QString, QString> m_families;
};

// Draws through a QPainter on a QImage, a printer job's device (print/printer_seam.h) or a QPdfWriter. The
// device's (0, 0) is the paper's corner.
class PainterTarget : public Target {
public:
    PainterTarget(QPaintDevice &device, QSizeF pageMm, double pxPerMm, double dotMm);
    ~PainterTarget() override;

    // The preview: an image at the screen's resolution times the zoom (1 = paper size); a dot is a screen pixel.
    static QImage previewImage(QSizeF pageMm, double screenDpi, double zoom);
    static std::unique_ptr<PainterTarget> preview(QImage &image, QSizeF pageMm, double screenDpi, double zoom);
    // Paper or PDF at the device's resolution; a dot is 1/300 inch, the dot of the printers the layouts were made for.
    static std::unique_ptr<PainterTarget> paper(QPaintDevice &device, QSizeF pageMm);

    bool isActive() const;
    // The device is white as it stands (an image just filled): a clear before anything is drawn has nothing to do.
    void markBlank() { m_blank = true; }
    // True once the device refused a new sheet (a printer gone offline, a full disk): the job is spoilt.
    bool sheetRefused() const { return m_sheetRefused; }
    // Ends the painting; false when the device could not finish the job.
    bool end();
    void text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
              const QColor &colour) override;
    void line(QPointF from, QPointF to, double penMm, const QColor &colour) override;
    void fillRect(const QRectF &rect, const QColor &colour) override;
    void ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill) override;
    void picture(const QImage &image, const QRectF &rect) override;
    void newSheet() override;
    void clear() override;
    double dotMm() const override { return m_dotMm; }

private:
    QPointF px(QPointF mm) const { return mm * m_pxPerMm; }
    QRectF px(const QRectF &mm) const { return {mm.topLeft() * m_pxPerMm, mm.size() * m_pxPerMm}; }
    // A run of glyphs at reference-pixel positions, drawn in `sized` with its origin at `at` (device pixels).
    void drawScaled(QGlyphRun run, const QRawFont &sized, QPointF at);

    QPaintDevice &m_device;
    std::unique_ptr<QPainter> m_painter;
    QSizeF m_page;
    double m_pxPerMm, m_dotMm;
    bool m_paged;   // paper or PDF: a new sheet is a new page and starts blank (the preview clears its image)
    bool m_sheetRefused = false;
    // What the painter holds for text, so that it changes only when a text needs other.
    bool m_fontSet = false;
    FontKey m_textFont;
    double m_textScale = 1;
    QRawFont m_refRaw;      // the text font's reference face, for its glyphs and advances
    QFont m_refFont;        // the same as a font, for the full layout of a text the face cannot draw alone
    QRawFont m_sizedFont;   // the text font's face at its size on the device
    QColor m_textColour;
    bool m_penIsText = false;
    bool m_blank = false;
};

// Passes every call on to another target moved by an offset in millimetres: the printable area's corner and a
// printer's own offset.
class OffsetTarget : public Target {
public:
    OffsetTarget(Target &inner, QPointF offsetMm) : m_inner(inner), m_offset(offsetMm) {}

    void text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
              const QColor &colour) override;
    void line(QPointF from, QPointF to, double penMm, const QColor &colour) override;
    void fillRect(const QRectF &rect, const QColor &colour) override;
    void ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill) override;
    void picture(const QImage &image, const QRectF &rect) override;
    void newSheet() override { m_inner.newSheet(); }
    void clear() override { m_inner.clear(); }
    double dotMm() const override { return m_inner.dotMm(); }

private:
    Target &m_inner;
    QPointF m_offset;
};

// Keeps every call, for tests.
class RecordingTarget : public Target {
public:
    enum class Kind { Text, Line, FillRect, Ellipse, Picture, NewSheet, Clear };
    struct Call {
        Kind kind;
        int sheet = 0;            // 0 for the first sheet, one more after each newSheet
        QString text;
        FontKey font;
        QColor colour;            // text, line and outline colour; the fill of fillRect
        QColor fill;              // ellipse
        QPointF pos;              // text: top-left corner; line: start
        QPointF baseline;         // text
        QPointF end;              // line
        QRectF rect;              // fillRect, ellipse, picture
        double penMm = 0;
        QSize imageSize;          // picture
    };

    explicit RecordingTarget(double dotMm = 25.4 / 300.0) : m_dotMm(dotMm) {}

    const QList<Call> &calls() const { return m_calls; }
    QList<Call> texts() const;     // the text calls only, in order
    void reset() { m_calls.clear(); m_sheet = 0; }

    void text(QPointF topLeft, QPointF baseline, const QString &text, const FontKey &font,
              const QColor &colour) override;
    void line(QPointF from, QPointF to, double penMm, const QColor &colour) override;
    void fillRect(const QRectF &rect, const QColor &colour) override;
    void ellipse(const QRectF &rect, double penMm, const QColor &pen, const QColor &fill) override;
    void picture(const QImage &image, const QRectF &rect) override;
    void newSheet() override;
    void clear() override;
    double dotMm() const override { return m_dotMm; }

private:
    Call &add(Kind kind);

    QList<Call> m_calls;
    int m_sheet = 0;
    double m_dotMm;
};

// A PDF writer set to one page of pageMm with no margins, so its origin is the paper's corner. A PDF page is a
// whole number of points: an own size lands within half a point (0.18 mm) of pageMm.
void setupPdfPage(QPdfWriter &writer, QSizeF pageMm, int dpi = 1200);
// The same for a layout of its own (a paper size and its orientation); the margins are set to none.
void setupPdfPage(QPdfWriter &writer, const QPageLayout &layout, int dpi = 1200);

} // namespace canvas
