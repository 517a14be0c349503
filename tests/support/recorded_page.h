#pragma once
// A renderer's page on a recording target with fixed widths: the canvas, its primitives (with the A4 guard of the
// canvas height), the run, the rows and a page context wired to them. A test sets what it needs, then draws.
#include "print/renderer.h"

struct RecordedPage {
    canvas::RecordingTarget target;
    canvas::FixedMeasurer measurer;
    canvas::Canvas canvas;
    print::Primitives draw;
    print::PrintRun run;
    print::RowsInMemory rows;
    print::PageContext page;

    RecordedPage(int kind, QSizeF canvasMm, QStringList fieldNames, QList<QVariantList> members)
        : canvas(target, canvasMm, measurer), draw(canvas, print::BottomGuard::standardPage(canvasMm.height())),
          rows(std::move(fieldNames), std::move(members))
    {
        run.kind = kind;
        page.draw = &draw;
        page.rows = &rows;
        page.run = &run;
        page.captions = members::defaultCaptions();
    }
    RecordedPage(const RecordedPage &) = delete;
    RecordedPage &operator=(const RecordedPage &) = delete;
};
