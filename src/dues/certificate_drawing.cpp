/*
 * Paints a prepared certificate page onto a canvas that measures in millimetres. PrintRoutine
 * walks the fixed layout tables and pairs slots with the page's texts by index, converting twips
 * on the way. Later drawing lies over earlier, so the order is boxes, seal, lines, then texts.
 */
#include "dues/certificate_drawing.h"

#include "print/primitives.h"

namespace dues {

namespace {

// Texts start inside 200.0 x 275.5 mm of the page; every place of the layout does.
constexpr double kTextLeftLimit = 11340, kTextTopLimit = 15620;
constexpr double kLinePenDots = 2;

bool printable(const CertificateSlot &slot)
{
    // Only the starting corner is tested, not the width: a text starting at 11339 is drawn however
    // far it runs.
    return slot.left < kTextLeftLimit && slot.top < kTextTopLimit;
}

void place(canvas::Canvas &canvas, const CertificateSlot &slot, const QString &text, const QString &font)
{
    if (text.isEmpty() || !printable(slot))
        return;
    canvas.setFontName(font);
    canvas.setPointSize(slot.size);
    canvas.setBold(slot.bold);
    const QPointF at = twipsToMm({slot.left, slot.top});
    // The canvas takes the distance from the top first, then the one from the left.
    canvas.text(at.y(), at.x(), text);
}

} // namespace

QPointF twipsToMm(QPointF twips)
{
    return twips / print::kTwipsPerMm;
}

QRectF twipsToMm(const QRectF &twips)
{
    return {twipsToMm(twips.topLeft()), twips.size() / print::kTwipsPerMm};
}

void PrintRoutine(canvas::Canvas &canvas, const CertificatePage &page, const QImage &seal, const QString &printFont,
                  bool preview)
{
    const auto &cells = certificateCells();
    if (preview)
        for (int i = 0; i < kNameCells[0]; ++i) {   // the boxes 0..31; the name cells are transparent
            const CertificateSlot &c = cells[size_t(i)];
            canvas.fillRect(twipsToMm(QRectF(c.left, c.top, c.width, c.height)), kCellYellow);
        }
    if (page.sealShown && !seal.isNull())
        canvas.picture(seal, twipsToMm(certificateSealTwips()));
    for (const CertificateLine &l : certificateLines())
        canvas.line(twipsToMm(l.from), twipsToMm(l.to), kLinePenDots, kLineGrey);

    const auto &texts = certificateTexts();
    // Slot 9 holds only a place and a font size; its wording comes from the page, since it depends
    // on the issue date.
    for (int i = 0; i < kCertificateTexts; ++i)
        place(canvas, texts[size_t(i)], i == kAsOfText ? page.asOf : texts[size_t(i)].text, printFont);
    for (int i = 0; i < kCertificateCells; ++i)
        place(canvas, cells[size_t(i)], page.cells[size_t(i)], cells[size_t(i)].font);
}

} // namespace dues
