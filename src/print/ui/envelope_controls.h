#pragma once
// What the envelope screen's binders share beside the event runner (EnvelopeGuard, in frm_envelope.h): the boxes
// and captions placed in twips, the check boxes' 0/1/2 values and the mark editor.
#include "print/envelope_settings.h"
#include "print/ui/frm_envelope.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace print {

// A text box at a place in twips, cut to whole pixels; limit > 0: at most that many bytes.
QLineEdit *envelopeBox(QWidget *parent, const QRect &twips, int limit = 0);
// A caption whose corner stands at a place in twips.
QLabel *envelopeLabel(QWidget *parent, const QString &text, QPoint twips);

// A check box as its files keep it: 1 ticked, 2 dimmed (a box that can show it), 0 cleared.
int checkValue(const QCheckBox *box);
void setCheckValue(QCheckBox *box, int value);

MarkEditor &markEditor();

} // namespace print
