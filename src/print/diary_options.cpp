/*
 * Loads and saves the diary's four distances and two side flags, and turns the distances into the
 * option window's sketch of a sheet. The distances remain text in DiarySettings and are parsed
 * only for drawing, so what was typed is saved unchanged. The default values come from
 * DiarySettings itself, for the file and the sketch alike.
 */
#include "print/diary_options.h"

#include "platform/option_file.h"
#include "platform/vb.h"

namespace print {

namespace {

const QString kDiaryFile = QStringLiteral("Diary.brv");

// Four distances, then twoSided and evenSides; loading and saving use these line numbers directly,
// so a change of order must be made in all three places.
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

DiaryPageSketch diaryPageSketch(const DiarySettings &settings)
{
    const DiarySettings defaults;
    // The margins may be 0; the steps must move on.
    const auto distance = [&](int i, bool step) {
        // A margin of 0 is kept, but a step of 0 would stack the boxes on each other and is drawn
        // at its default, as is a negative distance.
        const double v = vb::Val(settings.txtPos[i]);
        return (step ? v > 0 : v >= 0) ? v : vb::Val(defaults.txtPos[i]);
    };
    // At the defaults the last box starts at 18 + 2 x 90 = 198 mm across and 20 + 5 x 25 = 145 mm
    // down, and the lower arrows lie at 145 + 20 + 8 = 173 mm.
    const double top = distance(0, false), pitch = distance(1, true);
    const double left = distance(2, false), step = distance(3, true);
    DiaryPageSketch sketch;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 6; ++row)
            sketch.boxes << QRectF(left + column * step, top + row * pitch, DiaryPageSketch::kBoxWidth,
                                   DiaryPageSketch::kBoxHeight);
    // ⓐ over the first box, ⓑ beside the first column, ⓒ and ⓓ on one line under the last row.
    const double under = top + 5 * pitch + DiaryPageSketch::kBoxHeight + 8;
    sketch.arrows = {
        DiarySketchArrow{QLineF(left + 12, 0, left + 12, top), QStringLiteral("ⓐ"), QPointF(left + 19, top / 2)},
        DiarySketchArrow{QLineF(left - 4, top, left - 4, top + pitch), QStringLiteral("ⓑ"),
                         QPointF(left - 10, top + pitch / 2)},
        DiarySketchArrow{QLineF(0, under, left, under), QStringLiteral("ⓒ"), QPointF(left / 2, under + 6)},
        DiarySketchArrow{QLineF(left, under, left + step, under), QStringLiteral("ⓓ"),
                         QPointF(left + step / 2, under + 6)}};
    return sketch;
}

} // namespace print
