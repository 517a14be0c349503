#pragma once
// Message and input boxes go through one seam: the program installs the window implementation, tests install
// prepared answers, and core code never sees a widget.
#include <QString>
#include <functional>

// Button sets, icons and defaults combine as the classic flags do; results are the classic button numbers.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual int msgBox(const QString &prompt, int style, const QString &title) = 0;
    // Returns the typed text, or an empty text when cancelled (as the classic input box does).
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
};

// Installs the seam (not owned); nullptr restores the silent default, which answers OK/Yes/default text.
void setDialogSeam(DialogSeam *seam);

// The answer a box gets when nobody is there to click: OK, Yes, Retry or Abort by its button set.
int DefaultAnswer(int style);

int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());

// Typed but unsaved work about to be left: "저장하지 않은 내용이 있습니다. 저장할까요?" with 예 (save it first),
// 아니오 (drop it) and 취소 (stay with it).
inline const QString kUnsavedQuestion = QStringLiteral("저장하지 않은 내용이 있습니다. 저장할까요?");
enum class LeaveAnswer { Save, Drop, Stay };
LeaveAnswer AskAboutUnsaved(const QString &title);

// The title every box of the program carries when the caller names none.
void setDefaultDialogTitle(const QString &title);
