#pragma once
// The windows of a print run, found by table rather than by name: the option window of each kind (registered by
// the areas that own them: lists and labels, envelopes, wrappers, giro) and the one call that opens the preview.
#include "print/print_run.h"

#include <QList>
#include <functional>

class QWidget;

namespace print {

// Shows a kind's option window modally for the run (it fills run.settings and opens the preview from its buttons).
using KindWindow = std::function<void(PrintRun &run, QWidget *parent)>;
void registerKindWindow(int kind, KindWindow window);
// The window registered for a kind; empty when none is.
KindWindow kindWindow(int kind);

// Opens the preview modally on the run. Set once by the preview's module; tests set a fake. Nothing happens while
// unset.
using PreviewOpener = std::function<void(PrintRun &run, QWidget *parent)>;
void setPreviewOpener(PreviewOpener opener);
void openPreview(PrintRun &run, QWidget *parent);

// The kinds that lack a renderer, or lack an option window while not going straight to the preview; each such
// kind is written to the error log. Empty once every kind is registered.
QList<int> kindsWithoutPieces();

} // namespace print
