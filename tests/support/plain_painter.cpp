/*
 * Wraps a QPainter so that callers place texts, lines and pictures in millimetres, which are
 * turned into device pixels at each call. The current font and pen are remembered to skip needless
 * changes, so whatever alters the QPainter directly must make that memory invalid.
 */
#include "support/plain_painter.h"

#include <QPagedPaintDevice>
#include <QPen>

namespace bench {

PlainPainter::PlainPainter(const QPaintDevice &device, double pxPerMm, double dotMm)
    : m_pxPerMm(pxPerMm), m_dotMm(dotMm), m_fonts(device)
{
}

PlainPainter::PlainPainter(QPaintDevice &device, QPointF originMm)
    : PlainPainter(device, device.logicalDpiX() / 25.4,
                   dynamic_cast<QPagedPaintDevice *>(&device) ? 25.4 / 300 : 25.4 / device.logicalDpiX())
{
    begin(device, originMm);
}

void PlainPainter::begin(QPaintDevice &device, QPointF originMm)
{
    m_painter.begin(&device);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_painter.translate(originMm * m_pxPerMm);
    // A newly begun QPainter has its default pen and font, so what was remembered from the last
    // device is dropped; otherwise setFont() could skip a font the painter does not have.
    m_pen = QColor();
    m_font = nullptr;
    setFont(QStringLiteral("NanumGothicCoding"), 10);
}

void PlainPainter::setFont(const QString &family, double points, bool bold)
{
    const KeptFonts::Font &f = m_fonts.get(family, points, bold);
    if (m_font != &f) {
        m_font = &f;
        m_painter.setFont(f.font);
    }
}

void PlainPainter::usePen(const QColor &colour)
{
    if (m_pen != colour) {
        m_pen = colour;
        m_painter.setPen(colour);
    }
}

void PlainPainter::text(double yMm, double xMm, const QString &text, const QColor &colour)
{
    if (text.isEmpty())
        return;
    usePen(colour);
    m_painter.drawText(QPointF(xMm * m_pxPerMm, yMm * m_pxPerMm + m_font->metrics.ascent()), text);
    ++m_texts;
}

// Blanks are not drawn but keep their place: "1 2" at a pitch of 5 puts the 2 at x + 10.
void PlainPainter::spaced(double yMm, double xMm, const QString &text, double pitchMm)
{
    const double baseline = yMm * m_pxPerMm + m_font->metrics.ascent();
    usePen(Qt::black);
    for (qsizetype j = 0; j < text.size(); ++j)
        if (text[j] != QLatin1Char(' ')) {
            m_painter.drawText(QPointF((xMm + double(j) * pitchMm) * m_pxPerMm, baseline), QString(text[j]));
            ++m_texts;
        }
}

void PlainPainter::picture(const QImage &image, const QRectF &mm)
{
    m_painter.drawImage(QRectF(mm.topLeft() * m_pxPerMm, mm.size() * m_pxPerMm), image);
}

void PlainPainter::line(QPointF fromMm, QPointF toMm, int dots)
{
    // Two dots on paper are 2 * 25.4 / 300, about 0.17 mm. The remembered colour is cleared so
    // that the next text sets its own pen again.
    m_painter.setPen(QPen(Qt::black, dots * m_dotMm * m_pxPerMm, Qt::SolidLine, Qt::RoundCap));
    m_pen = QColor();
    m_painter.drawLine(fromMm * m_pxPerMm, toMm * m_pxPerMm);
}

} // namespace bench
