/*
 * Passes each box to the installed seam, or answers at once when there is none; an empty title is
 * first replaced by the shared default.
 */
#include "common/msgbox.h"

namespace {
DialogSeam *&seamRef()
{
    static DialogSeam *seam = nullptr;
    return seam;
}
QString &titleRef()
{
    static QString title = QStringLiteral("동문회원관리");
    return title;
}
} // namespace

void setDialogSeam(DialogSeam *seam) { seamRef() = seam; }
void setDefaultDialogTitle(const QString &title) { titleRef() = title; }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QString t = title.isEmpty() ? titleRef() : title;
    if (DialogSeam *s = seamRef())
        return s->msgBox(prompt, style, t);
    return DefaultAnswer(style);
}

int DefaultAnswer(int style)
{
    // The low three bits hold the button set, so icon and default-button flags drop out:
    // vbYesNoCancel | vbQuestion is 35, and 35 & 7 = 3 gives vbYes.
    switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: return vbYes;
    case vbRetryCancel: return vbRetry;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const QString t = title.isEmpty() ? titleRef() : title;
    if (DialogSeam *s = seamRef())
        return s->inputBox(prompt, t, defaultText);
    return defaultText;
}

LeaveAnswer AskAboutUnsaved(const QString &title)
{
    // Without a seam the answer is vbYes, hence Save; a result other than Yes or No counts as
    // Stay.
    const int answer = MsgBox(kUnsavedQuestion, vbYesNoCancel | vbQuestion, title);
    return answer == vbYes ? LeaveAnswer::Save : answer == vbNo ? LeaveAnswer::Drop : LeaveAnswer::Stay;
}
