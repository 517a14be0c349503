#include "common/ui/fitted_combo.h"

#include "common/ui/window_helpers.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

constexpr double kLeastPoints = 6;

} // namespace

QRect FittedComboBox::labelRoom() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

QFont FittedComboBox::labelFont() const
{
    // The style draws the label a pixel or two in from the field's edges.
    const QRect room = labelRoom().adjusted(2, 0, -2, 0);
    return fontFittingWidth(font(), currentText(), room.width(), kLeastPoints);
}

// As QComboBox paints a closed, non-editable box, with the label in the fitted face.
void FittedComboBox::paintEvent(QPaintEvent *event)
{
    if (isEditable() || currentIndex() < 0) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.setFont(labelFont());
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
