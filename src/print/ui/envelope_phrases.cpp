/*
 * Runs two different sets of controls behind one interface: the wrapper screen's column choice and
 * two phrases, or the other screens' single envelope phrase. build, show and read each branch on
 * look_.wrapper and return early, so they do not touch the controls of the other set. show copies
 * settings into the controls and read copies them back, while the check boxes decide what is
 * visible. On the wrapper screen the phrases appear in PicJul boxes 6 and 7, which must exist
 * before show runs.
 */
#include "print/ui/envelope_phrases.h"

#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "print/ui/envelope_look.h"
#include "print/ui/frm_envelope.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace print {

using twips::rectTruncated;

EnvelopePhrases::EnvelopePhrases(FrmEnvelope &window, const EnvelopeLook &look, EnvelopeGuard guarded)
    : QObject(&window), w_(window), look_(look), guarded_(std::move(guarded))
{
}

void EnvelopePhrases::build(QWidget *inner, int below, int frameHeight)
{
    if (look_.wrapper) {
        // The two buttons exclude each other because they share a parent.
        w_.optDan[0] = new QRadioButton(QStringLiteral("2 단"), inner);
        w_.optDan[0]->setGeometry(rectTruncated(QRect(1800, 6900, 700, 255)));
        w_.optDan[1] = new QRadioButton(QStringLiteral("3 단"), inner);
        w_.optDan[1]->setGeometry(rectTruncated(QRect(1800, 7200, 700, 255)));
        for (QRadioButton *b : w_.optDan)
            widenToCaption(b);
        envelopeLabel(inner, QStringLiteral("가로칸수 :"), {780, 6930})->setObjectName(QStringLiteral("Label3"));
        for (int i = 0; i < 2; ++i) {
            const int top = 6900 + 300 * i;
            w_.xChkMun[i] = new QCheckBox(QStringLiteral("문구%1").arg(i + 1), inner);
            w_.xChkMun[i]->setGeometry(rectTruncated(QRect(2700, top, 900, 255)));
            w_.xTxtMun[i] = envelopeBox(inner, {3600, top, 2400, 270});
            envelopeLabel(inner, QStringLiteral("크기"), {6060, top + 30});
            w_.xTxtMunSize[i] = envelopeBox(inner, {6540, top, 435, 270}, 2);
            connect(w_.xChkMun[i], &QCheckBox::stateChanged, this,
                    [this, i] { guarded_(QStringLiteral("xChkMun_Click"), [&] { xChkMun_Click(i); }); });
        }
        return;
    }
    w_.ChkJung = new QCheckBox(QStringLiteral("봉투에 문구 넣기"), inner);
    w_.ChkJung->setGeometry(rectTruncated(QRect(780, 6840 + below, 2055, 255)));
    // Below the sender block, as on frmPutSend (its block ends at 900, 2805).
    const QPoint phrase = look_.frameSend + QPoint(0, frameHeight) - QPoint(900, 2805);
    // phrase is zero on frmPutSend with a block 2115 high; a block at (720, 780) and 2595 high
    // gives (-180, 570), which puts this box at (870, 4260).
    w_.txtJung[0] = envelopeBox(inner, QRect(QPoint(1050, 3690) + phrase, QSize(2535, 300)));
    fillColours(w_.txtJung[0], QColor(255, 255, 192));
    const std::array<QString, 3> phraseCaptions{QStringLiteral("좌"), QStringLiteral("상"), QStringLiteral("크기")};
    // The left edges of the boxes come to 1350, 2130 and 3150; the last stands 240 further on,
    // which leaves room for its longer caption.
    for (int i = 0; i < 3; ++i) {
        w_.txtJung[i + 1] =
            envelopeBox(inner, QRect(QPoint(1350 + 780 * i + (i == 2 ? 240 : 0), 3990) + phrase, QSize(435, 285)));
        w_.gLblJung[i] =
            envelopeLabel(inner, phraseCaptions[i], QPoint(1050 + 780 * i + (i == 2 ? 60 : 0), 4050) + phrase);
    }
    // stateChanged: a stored 2 (dimmed) hides the boxes as a cleared box does.
    connect(w_.ChkJung, &QCheckBox::stateChanged, this,
            [this] { guarded_(QStringLiteral("ChkJung_Click"), [&] { showPhraseBoxes(); }); });
}

void EnvelopePhrases::show(const EnvelopeSettings &s)
{
    if (look_.wrapper) {
        w_.optDan[s.threeAcross ? 1 : 0]->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            // The text is set before the tick, because xChkMun_Click copies it into the line box.
            w_.xTxtMun[i]->setText(s.xTxtMun[i]);
            w_.xTxtMunSize[i]->setText(s.xTxtMunSize[i]);
            setCheckValue(w_.xChkMun[i], s.xChkMun[i]);
            // Called directly too, since stateChanged is not sent when the state stays the same.
            xChkMun_Click(i);
        }
        return;
    }
    setCheckValue(w_.ChkJung, s.ChkJung);
    for (int i = 0; i < 4; ++i)
        w_.txtJung[i]->setText(s.txtJung[i]);
    // Needed for a stored value equal to the box's present state, which sends no signal.
    showPhraseBoxes();
}

// Writes the fields of this screen's set and leaves the rest of s alone.
void EnvelopePhrases::read(EnvelopeSettings &s) const
{
    if (look_.wrapper) {
        s.threeAcross = w_.optDan[1]->isChecked();
        for (int i = 0; i < 2; ++i) {
            s.xChkMun[i] = checkValue(w_.xChkMun[i]);
            s.xTxtMun[i] = w_.xTxtMun[i]->text();
            s.xTxtMunSize[i] = w_.xTxtMunSize[i]->text();
        }
        return;
    }
    s.ChkJung = checkValue(w_.ChkJung);
    for (int i = 0; i < 4; ++i)
        s.txtJung[i] = w_.txtJung[i]->text();
}

void EnvelopePhrases::xChkMun_Click(int index)
{
    // The box shows the phrase as it was when ticked, where it will print.
    QLabel *phrase = w_.PicJul[6 + index];
    // When the box is cleared or dimmed, the label keeps its old text and is merely hidden.
    if (w_.xChkMun[index]->checkState() == Qt::Checked)
        phrase->setText(w_.xTxtMun[index]->text());
    phrase->setVisible(w_.xChkMun[index]->checkState() == Qt::Checked);
}

void EnvelopePhrases::showPhraseBoxes()
{
    const bool shown = w_.ChkJung->checkState() == Qt::Checked;
    for (QLineEdit *b : w_.txtJung)
        b->setVisible(shown);
    for (QLabel *l : w_.gLblJung)
        l->setVisible(shown);
}

} // namespace print
