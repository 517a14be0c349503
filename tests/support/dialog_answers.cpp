#include "dialog_answers.h"

int DialogAnswers::msgBox(const QString &prompt, int style, const QString &)
{
    prompts << prompt;
    if (!results_.isEmpty())
        return results_.takeFirst();
    ++unanswered;
    switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: return vbYes;
    case vbRetryCancel: return vbRetry;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

QString DialogAnswers::inputBox(const QString &prompt, const QString &, const QString &defaultText)
{
    prompts << prompt;
    if (!texts_.isEmpty())
        return texts_.takeFirst();
    ++unanswered;
    return defaultText;
}
