#include "common/ui/text_box_input.h"

#include "common/text_helpers.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QString RemoveEnter(QLineEdit &box)
{
    const QString trimmed = TrimSpaces(box.text());
    if (trimmed != box.text())
        box.setText(trimmed);
    return RemoveEnter(trimmed);
}

QString RemoveEnter(QPlainTextEdit &box)
{
    const QString text = box.toPlainText();
    const QString trimmed = TrimSpaces(text);
    if (trimmed != text)
        box.setPlainText(trimmed);
    return RemoveEnter(trimmed);
}

QString TelNoInput(QLineEdit &box)
{
    const QString text = TelNoInput(box.text());
    // Only a changed text is written back, so the box's change handler is not run again for nothing.
    if (text != box.text())
        box.setText(text);
    return text;
}
