#pragma once
// A read-only window that shows a text the program wrote (a result or report file), in place of the desktop's
// text editor, which would misread code page 949. Closing it deletes it.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TextViewer : public QWidget {
    Q_OBJECT
public:
    TextViewer(const QString &title, const QString &text, QWidget *parent = nullptr);
    // Makes, shows and raises a viewer of its own window.
    static TextViewer *showText(const QString &title, const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *txtView = nullptr;
    QPushButton *cmdClose = nullptr;
};
