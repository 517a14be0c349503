#pragma once
// One QPainter as a plain program uses it, in millimetres from an origin: fonts made at their point sizes and kept
// (page after page, for as long as the painter lives), texts by their top-left corner with the baseline an ascent
// below, widths from the font's own metrics, the pen changed only when a text needs another colour.
#include "support/kept_fonts.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace bench {

class PlainPainter {
public:
    // The fonts' metrics at `device`'s resolution; painting starts with begin(). pxPerMm: the device's pixels a
    // millimetre; dotMm: a line width's dot (1/300 inch on paper, a pixel on screen).
    PlainPainter(const QPaintDevice &device, double pxPerMm, double dotMm);
    // Painting at once on `device` at its own resolution, from originMm.
    PlainPainter(QPaintDevice &device, QPointF originMm);
    // Painting on `device` (of the resolution given) from the origin, until end().
    void begin(QPaintDevice &device, QPointF originMm = {});
    void end() { m_painter.end(); }
    void setFont(const QString &family, double points, bool bold = false);
    double widthMm(const QString &text) const { return m_font->metrics.horizontalAdvance(text) / m_pxPerMm; }
    double heightMm() const { return m_font->metrics.height() / m_pxPerMm; }
    // An empty text draws nothing.
    void text(double yMm, double xMm, const QString &text, const QColor &colour = Qt::black);
    // Each character but blanks alone, the j-th at x + j * pitch.
    void spaced(double yMm, double xMm, const QString &text, double pitchMm);
    void picture(const QImage &image, const QRectF &mm);
    // A black line across, `dots` dots wide.
    void line(QPointF fromMm, QPointF toMm, int dots);
    double dotMm() const { return m_dotMm; }
    double pxPerMm() const { return m_pxPerMm; }
    QPainter &painter() { return m_painter; }
    // Drawn with a pen other than the texts'.
    void penChanged() { m_pen = QColor(); }
    qlonglong texts() const { return m_texts; }

private:
    void usePen(const QColor &colour);

    QPainter m_painter;
    double m_pxPerMm, m_dotMm;
    KeptFonts m_fonts;
    const KeptFonts::Font *m_font = nullptr;
    QColor m_pen;
    qlonglong m_texts = 0;
};

} // namespace bench
