/*
 * Looks up the fixed captions, tool tips and help lines of the record display's controls by
 * control name.
 */
#include "roster/record_texts.h"

#include <QHash>

namespace roster {

ControlTexts recordControlTexts(const QString &control)
{
    // Built on the first call and kept for the program's life. Keys match exactly, case included,
    // and an option button's index is part of its key: "OptWhere(1)" is found, "OptWhere" is not.
    static const QHash<QString, ControlTexts> texts{
        {QStringLiteral("ChkAdd"), {QStringLiteral("상호인쇄"), QStringLiteral("주소 인쇄시 회사/부서 포함")}},
        {QStringLiteral("OptWhere(0)"), {QStringLiteral("회사"), QStringLiteral("인쇄시 회사 주소 인쇄")}},
        {QStringLiteral("OptWhere(1)"), {QStringLiteral("자택"), QStringLiteral("인쇄시 자택 주소 인쇄")}},
        // The exclusion box has always carried the company box's tool tip.
        {QStringLiteral("xChkPrint"), {QStringLiteral("제외"), QStringLiteral("주소 인쇄시 회사/부서 포함")}},
        {QStringLiteral("lblSelCount"), {QStringLiteral("선 택 : 1"), QStringLiteral("선택된 인원수")}},
    };
    // value() returns a default ControlTexts for an unknown key and, unlike operator[], adds no
    // entry to the table.
    return texts.value(control);
}

QString recordHelpText(const QString &control)
{
    static const QHash<QString, QString> help{
        {QStringLiteral("ChkAdd"), QStringLiteral("회사명이 주소두번째 줄에 인쇄됨")},
        {QStringLiteral("chkClear"), QStringLiteral("입력버튼을 눌렀을때 데이타 남겨두기")},
        {QStringLiteral("cmdAllSelect"), QStringLiteral("프린트를 위해 전체 선택을 하기 위한 버튼")},
        {QStringLiteral("DBGrid1"), QStringLiteral("< Ctrl + 마우스 클릭(회색부분) : 한개씩 선택 >")},
        {QStringLiteral("CmdTerm"), QStringLiteral("프린트를 위해 범위를 선택하기 위한 버튼")},
    };
    return help.value(control);
}

} // namespace roster
