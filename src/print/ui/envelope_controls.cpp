/*
 * Builds small controls at places in twips and converts check box states to the stored numbers and
 * back; it also runs event handlers through RunEvent and holds the one replaceable mark editor.
 */
#include "print/ui/envelope_controls.h"

#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "members/field_length.h"
#include "print/ui/frm_post.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace print {

void EnvelopeGuard::operator()(const QString &procedure, const std::function<void()> &handler) const
{
    RunEvent(source, procedure, *title, handler);
}

QLineEdit *envelopeBox(QWidget *parent, const QRect &twips, int limit)
{
    auto *b = new QLineEdit(parent);
    // The screen's controls have always had their places cut to whole pixels, not rounded.
    b->setGeometry(twips::rectTruncated(twips));
    // The box is the validator's parent, so the validator is deleted with it.
    if (limit > 0)
        b->setValidator(new members::ByteLengthValidator(limit, b));
    return b;
}

QLabel *envelopeLabel(QWidget *parent, const QString &text, QPoint twips)
{
    auto *l = new QLabel(text, parent);
    l->move(twips::px(twips));
    return l;
}

int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    // A box once given 2 stays tristate afterwards, even when a later call sets 0 or 1.
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

MarkEditor &markEditor()
{
    // An edit that returns nothing leaves mark as it was.
    static MarkEditor editor = [](MarkValues &mark, QWidget *parent) {
        if (const std::optional<MarkValues> edited = editMark(parent, mark))
            mark = *edited;
    };
    return editor;
}

// Assigns through the reference, so later calls of markEditor() give the new editor.
void setMarkEditor(MarkEditor editor) { markEditor() = std::move(editor); }

} // namespace print
