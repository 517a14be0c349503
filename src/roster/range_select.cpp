#include "roster/range_select.h"

#include "platform/option_file.h"

namespace roster {

namespace {

const QString kFile = QStringLiteral("STerm.brv");

// The boxes take digits only; an empty box has no number.
std::optional<qint64> numberOf(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

RangeTexts loadRange(const QString &programFolder, int recordCount)
{
    OptionFile f(OptionFile::optionPath(programFolder, kFile),
                 {OptionValue::value(QStringLiteral("1")), OptionValue::value(QString::number(recordCount))});
    if (!f.exists()) {
        try {
            f.save();
        } catch (...) {
            // The defaults still fill the boxes; the file is written again on the next OK.
        }
        return {QStringLiteral("1"), QString::number(recordCount)};
    }
    if (!f.load())
        return {};
    // Pairs are read to the end of the file: the last one counts.
    const int pairs = int(f.lines.size()) / 2;
    if (pairs == 0)
        return {f.textAt(0, QString()), QString()};
    return {f.textAt(2 * pairs - 2), f.textAt(2 * pairs - 1)};
}

void saveRange(const QString &programFolder, const RangeTexts &boxes)
{
    OptionFile f(OptionFile::optionPath(programFolder, kFile));
    f.lines = {boxes.start, boxes.end};
    f.save();
}

RangeTexts clampRange(const RangeTexts &boxes, int recordCount)
{
    RangeTexts r = boxes;
    const std::optional<qint64> start = numberOf(r.start);
    if (!start || *start < 1)
        r.start = QStringLiteral("1");
    const std::optional<qint64> end = numberOf(r.end);
    if (!end || *end > recordCount)
        r.end = QString::number(recordCount);
    return r;
}

RangeAnswer acceptRange(const RangeTexts &boxes, int recordCount)
{
    RangeAnswer a;
    a.boxes = clampRange(boxes, recordCount);
    const qint64 start = *numberOf(a.boxes.start);
    const qint64 end = *numberOf(a.boxes.end);
    if (end < start) {
        a.message = QStringLiteral("시작번호가 끝번호보다 높을 수 없습니다");
        return a;
    }
    a.start = QString::number(start);
    a.end = QString::number(end);
    return a;
}

} // namespace roster
