#pragma once
// The phrase controls of the envelope screens: 봉투에 문구 넣기 with its text, left, top and size; on the wrapper
// screen (frmNews) 가로칸수 (2 단, 3 단) and the two wrapper phrases with their sizes, each shown in its line box
// (PicJul(6), PicJul(7)) while ticked.
#include "print/ui/envelope_controls.h"

#include <QObject>

class QWidget;

namespace print {

class FrmEnvelope;
struct EnvelopeLook;

class EnvelopePhrases : public QObject {
public:
    EnvelopePhrases(FrmEnvelope &window, const EnvelopeLook &look, EnvelopeGuard guarded);

    // The controls on `inner`; below: how far the controls under the envelope move down on this screen, from
    // frmPutSend's; frameHeight: the sender block's, which the phrase boxes stand under.
    void build(QWidget *inner, int below, int frameHeight);
    void show(const EnvelopeSettings &s);
    void read(EnvelopeSettings &s) const;

private:
    void showPhraseBoxes();
    void xChkMun_Click(int index);

    FrmEnvelope &w_;
    const EnvelopeLook &look_;
    EnvelopeGuard guarded_;
};

} // namespace print
