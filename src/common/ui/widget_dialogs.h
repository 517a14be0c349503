#pragma once
// The window implementation of the message-box seam.
#include "common/msgbox.h"

class WidgetDialogs : public DialogSeam {
public:
    int msgBox(const QString &prompt, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
};
