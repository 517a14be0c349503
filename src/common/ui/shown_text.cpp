/*
 * Shows a text in an edit box, setting it only when the text differs or there is undo or redo
 * history; otherwise just the modified mark, selection and cursor are reset.
 */
#include "common/ui/shown_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

void showText(QLineEdit *box, const QString &text)
{
    if (box->text() != text || box->isUndoAvailable() || box->isRedoAvailable()) {
        box->setText(text);
        return;
    }
    box->setModified(false);
    box->deselect();
    box->setCursorPosition(int(text.size()));
}

void showText(QPlainTextEdit *box, const QString &text)
{
    QTextDocument *doc = box->document();
    if (doc->isUndoAvailable() || doc->isRedoAvailable() || box->toPlainText() != text) {
        box->setPlainText(text);
        return;
    }
    doc->setModified(false);
    // Moves the anchor too, which drops any selection.
    box->moveCursor(QTextCursor::Start);
}
