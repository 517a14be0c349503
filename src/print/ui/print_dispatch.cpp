#include "print/ui/print_dispatch.h"

#include <QHash>

namespace print {

namespace {
QHash<int, KindWindow> &windows()
{
    static QHash<int, KindWindow> table;
    return table;
}
PreviewOpener &previewOpener()
{
    static PreviewOpener opener;
    return opener;
}
} // namespace

void registerKindWindow(int kind, KindWindow window) { windows().insert(kind, std::move(window)); }

KindWindow kindWindow(int kind) { return windows().value(kind); }

void setPreviewOpener(PreviewOpener opener) { previewOpener() = std::move(opener); }

void openPreview(PrintRun &run, QWidget *parent)
{
    if (previewOpener())
        previewOpener()(run, parent);
}

} // namespace print
