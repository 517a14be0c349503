/*
 * Message and input boxes take answers from separate queues, oldest first, while their prompts
 * share one list that keeps the overall order.
 */
#include "dialog_answers.h"

int DialogAnswers::msgBox(const QString &prompt, int style, const QString &)
{
    prompts << prompt;
    if (!results_.isEmpty())
        return results_.takeFirst();
    ++unanswered;
    return DefaultAnswer(style);
}

QString DialogAnswers::inputBox(const QString &prompt, const QString &, const QString &defaultText)
{
    prompts << prompt;
    if (!texts_.isEmpty())
        return texts_.takeFirst();
    ++unanswered;
    return defaultText;
}
