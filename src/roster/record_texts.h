#pragma once
// The fixed texts of the record display's controls: the flag controls' captions and tool tips, and the one-line
// help that moving the mouse over a control writes into the screen's help line (lblHelp).
#include <QString>

namespace roster {

struct ControlTexts {
    QString caption;
    QString toolTip;
};

// ChkAdd, OptWhere(0), OptWhere(1), xChkPrint, lblSelCount; an unknown name gives empty texts.
ControlTexts recordControlTexts(const QString &control);

// The help line for ChkAdd, chkClear, cmdAllSelect, DBGrid1 and CmdTerm; empty for any other control.
QString recordHelpText(const QString &control);

} // namespace roster
