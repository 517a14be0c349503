/*
 * Draws the fixed decoration of an envelope screen as child widgets of inner. drawEnvelope works
 * out the shadow and the paper-length arrow from the look's envelope rectangle and takes the
 * dimension arrows from its table; each arrow becomes a shaft and two pairs of head strokes. The
 * pieces are owned by inner through Qt's parenting, and the returned struct holds plain pointers
 * to those of the sender margins and the paper length. Object names matter here, since the final
 * restacking finds the pieces by name.
 */
#include "print/ui/envelope_drawing.h"

#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "print/ui/drawn_stroke.h"
#include "print/ui/envelope_look.h"

#include <QRegularExpression>
#include <utility>

namespace print {

namespace {

// A dimension arrow: shaft Line1(shaft) and heads Line2(heads) .. Line2(heads + 3), both ends pointed.
QList<QWidget *> dimensionArrow(QWidget *parent, int shaft, int heads, const QLine &line, const QColor &colour)
{
    QList<QWidget *> pieces{
        new DrawnStroke(parent, QStringLiteral("Line1_%1").arg(shaft), line.p1(), line.p2(), colour)};
    // Numbers run on from one end to the other: with heads 4, p1 gets Line2_4 and Line2_5, p2 gets
    // Line2_6 and Line2_7.
    int head = heads;
    for (const auto &[tip, other] : {std::pair{line.p1(), line.p2()}, std::pair{line.p2(), line.p1()}})
        for (const QLine &stroke : arrowHead(tip, other))
            pieces.append(new DrawnStroke(parent, QStringLiteral("Line2_%1").arg(head++), stroke.p1(), stroke.p2(),
                                          colour));
    return pieces;
}

// The extension line across an arrow's end where it meets the block it measures.
QWidget *extensionLine(QWidget *parent, int index, const QLine &arrow, const QColor &colour)
{
    // Half the length: an arrow from (420, 5380) to (5040, 5380) gets an upright line from (5040,
    // 5260) to (5040, 5500).
    constexpr int kHalf = 120;
    const QPoint end = arrow.p2();
    const QPoint across = arrow.dx() == 0 ? QPoint(kHalf, 0) : QPoint(0, kHalf);
    return new DrawnStroke(parent, QStringLiteral("Line1_%1").arg(index), end - across, end + across, colour);
}

} // namespace

QFrame *drawnLine(QWidget *parent, const QString &name, const QRect &twips, const QColor &colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(twips::rectTruncated(twips));
    fillColours(line, colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// above must be a direct child of inner, because stackUnder works among siblings. A new piece is
// put under it only if its object name matches the pattern at the end.
EnvelopeDrawing drawEnvelope(QWidget *inner, const EnvelopeLook &look, int frameHeight, QWidget *above)
{
    EnvelopeDrawing drawing;
    const QRect envelope = look.envelope;
    // Added up by hand because QRect::right() and bottom() give one less than position plus size.
    const int right = envelope.x() + envelope.width(), bottom = envelope.y() + envelope.height();
    new DrawnStroke(inner, QStringLiteral("Line3_0"), {envelope.x() + 60, bottom + 45}, {right + 45, bottom + 45},
                    Qt::black, 3);
    new DrawnStroke(inner, QStringLiteral("Line3_1"), {right + 45, envelope.y() + 60}, {right + 45, bottom + 45},
                    Qt::black, 3);
    const QColor arrowGrey(128, 128, 128);
    QList<QWidget *> arrows[4];
    for (int a = 0; a < 4; ++a)
        arrows[a] = dimensionArrow(inner, a, 4 * a, look.arrows[a], arrowGrey);
    // Recipient left (its extension line Line1(4)) and top stay for every kind; the sender's go with the block.
    extensionLine(inner, 4, look.arrows[0], arrowGrey);
    drawing.sender = arrows[1] + arrows[3];
    drawing.sender.append(extensionLine(inner, 5, look.arrows[1], arrowGrey));
    drawing.sender.append(extensionLine(inner, 6, look.arrows[3], arrowGrey));
    drawing.sender.append(drawnLine(inner, QStringLiteral("Line6"),
                                    QRect(look.frameSend.x() + 60, look.frameSend.y() + frameHeight + 15, 4980, 45),
                                    Qt::black));
    // The paper length: a white arrow down the envelope's left side, with a bar at each end.
    const int paperX = envelope.x() - 210, paperTop = envelope.y(), paperBottom = bottom - 15;
    // For an envelope at (420, 300) sized 11055 by 6015 the shaft runs from (210, 300) to (210,
    // 6300).
    const QLine paper(paperX, paperTop, paperX, paperBottom);
    auto &linPaper = drawing.paperLength;
    linPaper[0] = new DrawnStroke(inner, QStringLiteral("linPaper_0"), paper.p1(), paper.p2(), Qt::white);
    linPaper[1] = new DrawnStroke(inner, QStringLiteral("linPaper_1"), {paperX - 90, paperTop}, {paperX + 90, paperTop},
                                  Qt::white);
    linPaper[2] = new DrawnStroke(inner, QStringLiteral("linPaper_2"), {paperX - 90, paperBottom},
                                  {paperX + 90, paperBottom}, Qt::white);
    // Places 0 to 2 are taken; two ends with two strokes each fill 3 to 6, the end of the array.
    int stroke = 3;
    for (const auto &[tip, other] : {std::pair{paper.p1(), paper.p2()}, std::pair{paper.p2(), paper.p1()}})
        for (const QLine &line : arrowHead(tip, other)) {
            linPaper[stroke] = new DrawnStroke(inner, QStringLiteral("linPaper_%1").arg(stroke), line.p1(), line.p2(),
                                               Qt::white);
            ++stroke;
        }
    // The drawing lies under the boxes and controls, just above the envelope.
    for (QWidget *drawn : inner->findChildren<QWidget *>(
             QRegularExpression(QStringLiteral("^(Line1_|Line2_|Line3_|Line6|linPaper)")), Qt::FindDirectChildrenOnly))
        drawn->stackUnder(above);
    return drawing;
}

} // namespace print
