#include "print/diary_options.h"

#include "platform/option_file.h"

namespace print {

namespace {

const QString kDiaryFile = QStringLiteral("Diary.brv");

QList<OptionValue> diaryLayout()
{
    const DiarySettings d;
    QList<OptionValue> layout;
    for (const QString &t : d.txtPos)
        layout << OptionValue::value(t);
    layout << OptionValue::value(QStringLiteral("0")) << OptionValue::value(QStringLiteral("0"));
    return layout;
}

} // namespace

DiarySettings loadDiarySettings(const QString &programFolder)
{
    const OptionFile file = OptionFile::options(programFolder, kDiaryFile, diaryLayout());
    DiarySettings s;
    for (int i = 0; i < 4; ++i)
        s.txtPos[i] = file.textAt(i);
    s.twoSided = file.textAt(4) != QLatin1String("0");
    s.evenSides = file.textAt(5) != QLatin1String("0");
    return s;
}

void saveDiarySettings(const QString &programFolder, const DiarySettings &s)
{
    OptionFile file(OptionFile::optionPath(programFolder, kDiaryFile), diaryLayout());
    for (int i = 0; i < 4; ++i)
        file.setLine(i, s.txtPos[i]);
    file.setLine(4, s.twoSided ? QStringLiteral("1") : QStringLiteral("0"));
    file.setLine(5, s.evenSides ? QStringLiteral("1") : QStringLiteral("0"));
    file.save();
}

} // namespace print
