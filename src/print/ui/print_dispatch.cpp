/*
 * Holds the table of option windows by print kind and the single preview opener, so callers reach
 * a window without knowing its class. Both are filled by registration, and kindsWithoutPieces
 * checks the result.
 */
#include "print/ui/print_dispatch.h"

#include "platform/error_log.h"
#include "print/print_chooser.h"
#include "print/renderer.h"

#include <QHash>

namespace print {

namespace {
QHash<int, KindWindow> &windows()
{
    // Made at the first call, so a registration works even while other static objects are still
    // being set up.
    static QHash<int, KindWindow> table;
    return table;
}
PreviewOpener &previewOpener()
{
    static PreviewOpener opener;
    return opener;
}
} // namespace

// Registering a kind again replaces its earlier window.
void registerKindWindow(int kind, KindWindow window) { windows().insert(kind, std::move(window)); }

KindWindow kindWindow(int kind) { return windows().value(kind); }

void setPreviewOpener(PreviewOpener opener) { previewOpener() = std::move(opener); }

void openPreview(PrintRun &run, QWidget *parent)
{
    if (previewOpener())
        previewOpener()(run, parent);
}

QList<int> kindsWithoutPieces()
{
    QList<int> missing;
    for (const PrintKindId kind : kAllPrintKinds) {
        QStringList lacks;
        if (!rendererFor(kind))
            lacks << QStringLiteral("그리는 루틴");
        // Kinds that go straight to the preview need no option window, so only their renderer is
        // checked.
        if (!opensPreviewDirectly(kind) && !kindWindow(kind))
            lacks << QStringLiteral("옵션 창");
        if (lacks.isEmpty())
            continue;
        missing << kind;
        LogLine(QStringLiteral("PrintKinds"), QStringLiteral("kindsWithoutPieces"),
                QStringLiteral("인쇄 종류 %1: %2이(가) 등록되어 있지 않습니다.").arg(kind).arg(lacks.join(QStringLiteral(", "))));
    }
    return missing;
}

} // namespace print
