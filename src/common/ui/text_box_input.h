#pragma once
// The text helpers applied to text boxes, for the input handlers of the windows.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Sets the box's text to itself without the spaces around it and returns that text without CR and LF.
QString RemoveEnter(QLineEdit &box);
QString RemoveEnter(QPlainTextEdit &box);

// Appends "-" to the box's text after a telephone prefix (see the text helper) and returns the box's text.
QString TelNoInput(QLineEdit &box);
