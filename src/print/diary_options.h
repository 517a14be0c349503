#pragma once
// The settings of the diary address book (kind 5, frmPDiary) and of the personal sheet (kind 6, frmCustPrint).
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>

namespace print {

// 옵션/Diary.brv: the four distances as typed (mm) and the sides.
struct DiarySettings {
    std::array<QString, 4> txtPos{QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("18"),
                                  QStringLiteral("90")};   // top margin, row step, first column, column step
    bool twoSided = false;    // OptTwo(1) "양면"
    bool evenSides = false;   // OptOdd(1) "짝수면"

    bool operator==(const DiarySettings &) const = default;
};

// Reads the file, written with the defaults when missing; a short file gives the defaults of its missing lines;
// lines 5 and 6 read "1" for anything but "0".
DiarySettings loadDiarySettings(const QString &programFolder);
// Writes all six lines. Throws AppError.
void saveDiarySettings(const QString &programFolder, const DiarySettings &settings);

// The option window's drawing of a sheet, in mm on the A4 landscape page the labels print on: three columns of six
// label boxes at the distances typed, and the four distances as arrows marked ⓐ to ⓓ as the boxes' captions are.
// A distance that is no number (or no step at all) is drawn at its default.
struct DiarySketchArrow {
    QLineF line;     // from the edge it is measured from to where it ends
    QString mark;
    QPointF markAt;  // the mark's centre, beside the line's middle and off the boxes
};
struct DiaryPageSketch {
    static constexpr double kBoxWidth = 72;    // the widest line of a label: two phone numbers side by side
    static constexpr double kBoxHeight = 20;   // from the name line to the label's closing rule
    QSizeF page{297, 210};
    QList<QRectF> boxes;                       // column by column, top to bottom
    std::array<DiarySketchArrow, 4> arrows;    // ⓐ top margin, ⓑ row step, ⓒ first column, ⓓ column step
};
DiaryPageSketch diaryPageSketch(const DiarySettings &settings);

// frmCustPrint keeps no file: the general page always prints, the memo page when ticked.
struct PersonalSheetSettings {
    bool generalPage = true;   // chkCust(0), never cleared
    bool memoPage = false;     // chkCust(1)
};

} // namespace print
