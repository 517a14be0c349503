#pragma once
// The question asked before rows of another file are merged or imported: into the open member file ("0") or into
// a new file named after the source ("1"); "" when the user cancels. The window frmAddOk only binds to this.
#include <QString>

namespace data {

struct AddOkView {
    bool answerAtOnce = false;   // both names equal (also both empty): "0" without asking
    QString currentOption;       // caption of xOptFile(0)
    QString newOption;           // caption of xOptFile(1)
};

AddOkView addOkView(const QString &newFileName, const QString &openFileName);

// The answer of a button: confirmed with the open file's option "0", with the other "1"; cancel or close "".
QString addOkAnswer(bool confirmed, bool currentFileSelected);

} // namespace data
