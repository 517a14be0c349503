#pragma once
// Kind 5, the diary address book: an A4 sheet in landscape with three strips of six boxes, one member a box,
// single-sided or with the two sides of each cut strip carrying consecutive diary pages.
#include "print/renderer.h"

namespace print {

// The box numbers (from 1) of one strip of a page.
struct DiaryStrip {
    int first = 0;
    int last = 0;
    double x = 0;   // the strip's left edge, mm
};

// The three strips of page `page` (from 1) in strip order, for `perPage` boxes a side.
std::array<DiaryStrip, 3> diaryStrips(int page, int perPage, bool twoSided, bool evenSides, double left,
                                      double step);

// Draws one page; the settings are the run's DiarySettings (their defaults without one).
void drawDiaryPage(PageContext &page);

void registerDiaryRenderer();

} // namespace print
