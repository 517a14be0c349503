/*
 * Works out the captions of the question and whether it is needed at all, then turns the closing
 * button and the chosen option into the answer code.
 */
#include "data/target_file.h"

namespace data {

AddOkView addOkView(const QString &newFileName, const QString &openFileName)
{
    AddOkView v;
    v.answerAtOnce = newFileName == openFileName;
    v.currentOption = QStringLiteral("현재 파일(") + openFileName + QStringLiteral(")에 추가");
    v.newOption = newFileName + QStringLiteral("를 만들고 추가");
    return v;
}

QString addOkAnswer(bool confirmed, bool currentFileSelected)
{
    if (!confirmed)
        return QString();
    return currentFileSelected ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace data
