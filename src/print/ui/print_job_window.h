#pragma once
// Printing pages from a window: the printer's offset from the settings folder (paper only), "PDF 파일" asks for the
// file, a long run shows its progress with 취소 while the window stays alive, a failure is shown, and the printer
// printed on becomes the program's current printer.
//
// Usage (a window with pages):
//     const PrintOutcome out = printFromWindow(this, state, printerBox->currentText(), paperFor(...),
//                                              canvasMm, pages, [&](canvas::Canvas &c, int page) { ... },
//                                              [this] { return askPdfPathDialog(this, state.gsAppPath); });
#include "print/print_job.h"

#include <functional>

struct AppState;
class QWidget;

namespace print {

// Where "PDF 파일" writes; empty: nothing is printed.
using PdfPathAsker = std::function<QString()>;

// The save dialog for a PDF file, starting in folder.
QString askPdfPathDialog(QWidget *parent, const QString &folder);

// Where the pages of a run on `printer` count from (printableOrigin with the printer's margins and the kept
// offsets): the print run and the preview both take it, so that the preview shows the paper.
QPointF runOrigin(const AppState &state, const QString &printer);

PrintOutcome printFromWindow(QWidget *parent, AppState &state, const QString &printer, const Paper &paper,
                             QSizeF canvasMm, const QList<int> &pages, const PageDrawer &draw,
                             const PdfPathAsker &askPdfPath);

} // namespace print
