/*
 * Works out the new-member step as a plan of plain values, which the caller carries out on the
 * screen. It also supplies the names of the controls to lock, the refusal texts and the rule and
 * name for copying a member.
 */
#include "roster/record_entry.h"

namespace roster {

const QStringList &entryLockedControls()
{
    static const QStringList names{
        QStringLiteral("xCmdDelete"), QStringLiteral("xCmdPrint"),    QStringLiteral("xCmdExit"),
        QStringLiteral("cmdAllSelect"), QStringLiteral("xCmdCopy"),   QStringLiteral("xCmdSheet"),
        QStringLiteral("xCmdEditZip"), QStringLiteral("xCmdEditZip2"), QStringLiteral("cmdFirst"),
        QStringLiteral("CmdTerm"),     QStringLiteral("FrameFind"),   QStringLiteral("OptSort_0"),
        QStringLiteral("OptSort_1"),   QStringLiteral("xCboItem_0"),  QStringLiteral("xCboItem_1"),
        QStringLiteral("DBGrid1"),     QStringLiteral("mnuFile"),     QStringLiteral("mnuFind"),
        QStringLiteral("mnuPrn"),      QStringLiteral("mnuWrite"),
    };
    return names;
}

QString dateSearchNewRefusal() { return QStringLiteral("날짜로 검색후에는 새로고침을 누른후 입력가능합니다"); }
QString dateSearchSaveRefusal() { return QStringLiteral("날짜로 검색후에는 새로고침을 누른후 저장됩니다."); }

NewMemberPlan planNewMember(const NewMemberInput &in)
{
    NewMemberPlan plan;
    // The refusal comes first and leaves the rest of the plan at its defaults, so a refused step
    // carries no instructions for the boxes.
    if (!in.dateSearchMark.isEmpty()) {
        plan.refusal = dateSearchNewRefusal();
        return plan;
    }
    // Exactly one of the two is set: the name is emptied separately only when the whole screen is
    // not cleared.
    plan.clearScreen = in.clearScreen;
    plan.emptyName = !in.clearScreen;
    if (in.clearScreen) {
        // Boxes 19 and 0 are filled only after a clear; otherwise their optionals stay unset and
        // the shown texts remain.
        if (!in.lastGroup.isEmpty())
            plan.box19 = in.lastGroup;
        if (in.field0IsDate)
            plan.box0 = in.workingDate.toString(QStringLiteral("yyyy-MM-dd"));
    }
    plan.proposeCode = in.autoNumber;
    // With automatic numbering the code is proposed already, so typing starts at the name.
    if (in.field0IsDate || in.addNewFocused)
        plan.focus = in.autoNumber ? EntryFocus::Name : EntryFocus::Code;
    return plan;
}

QString copyName(const QString &name) { return QStringLiteral("_사본_") + name; }

bool copyAllowed(int listCount, EntryMode mode) { return listCount > 0 && mode == EntryMode::Browsing; }

} // namespace roster
