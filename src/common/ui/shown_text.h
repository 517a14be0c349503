#pragma once
// Putting a record's texts into its boxes.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Shows a text in a box as setText (setPlainText) does: no edit left to undo or redo, not modified, nothing
// selected, the cursor at the end (a memo's at its start). A box already showing the text with no edit of its own
// is not set again, which spares the re-layout a record move would cost for every unchanged box.
void showText(QLineEdit *box, const QString &text);
void showText(QPlainTextEdit *box, const QString &text);
