#pragma once
// Prepared answers for message and input boxes; every box shown is recorded. A box with no answer left gets the
// silent default (OK / Yes / the default text) and is counted as unanswered, so a test can fail on it.
#include "common/msgbox.h"

#include <QList>
#include <QStringList>

class DialogAnswers : public DialogSeam {
public:
    DialogAnswers() { setDialogSeam(this); }
    ~DialogAnswers() override { setDialogSeam(nullptr); }

    void answer(int result) { results_ << result; }
    void type(const QString &text) { texts_ << text; }

    int msgBox(const QString &prompt, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;

    QStringList prompts;   // every prompt shown, in order
    int unanswered = 0;

private:
    QList<int> results_;
    QStringList texts_;
};
