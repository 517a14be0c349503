#pragma once
// The range dialog "범위 선택": a start and an end position (1-based rows of the member list, in its filter and
// order), remembered in 옵션/STerm.brv as typed.
#include <QString>
#include <optional>

namespace roster {

struct RangeTexts {
    QString start;
    QString end;
};

// 옵션/STerm.brv's two lines; a missing file is written with "1" and the list's count. A file that cannot be read
// leaves both boxes empty.
RangeTexts loadRange(const QString &programFolder, int recordCount);
// Writes the two boxes as typed. Throws AppError when the file cannot be written.
void saveRange(const QString &programFolder, const RangeTexts &boxes);

// Leaving a box: a start below 1 (or no number) becomes "1", an end above the count (or no number) the count.
RangeTexts clampRange(const RangeTexts &boxes, int recordCount);

struct RangeAnswer {
    RangeTexts boxes;        // the boxes after the clamps
    QString message;         // set when the range is refused: the dialog stays open
    QString start, end;      // the values handed back (gsRet, gsRet2): "007" gives "7"
};
// OK: the clamps, then the check that the end is not before the start.
RangeAnswer acceptRange(const RangeTexts &boxes, int recordCount);

} // namespace roster
