/*
 * Turns the window's record and the account's state into the values a live slip reads, then has
 * drawLivePage draw the page with them. The run is built anew for each page, because its text
 * measuring and route codes depend on that page. If the record or the member file is absent, the
 * page is begun, an error is logged and no slip is drawn.
 */
#include "giro/live_renderer.h"

#include "common/app_state.h"
#include "giro/live_frame.h"
#include "giro/live_totals.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "print/route_code.h"

#include <algorithm>

namespace giro {

namespace {
const QString kSource = QStringLiteral("Bomprn");
}

LiveRun liveRunOf(const SlipDrawing &drawing, const QString &fontName, const AppState &state)
{
    LiveRun run;
    run.workYear = drawing.workYear;
    // The option counts months from 0 and the run from 1: a stored 4 becomes month 5 and the text
    // "5 월분".
    run.outputMonth = drawing.options.outputMonth + 1;
    run.monthText = QString::number(run.outputMonth) + QStringLiteral(" 월분");
    run.options = drawing.options;
    run.amounts = amountRulesOf(drawing.options, state.rules, state.gsLoginId);
    run.itemCount = int(drawing.items.size());
    run.numeric = drawing.numeric;
    run.captions = drawing.captions;
    run.fontName = fontName;
    run.loginId = state.gsLoginId;
    run.organisation = state.gsUser[0];
    run.userName = state.gsUser[1];
    run.paidTotals = drawing.paidTotals;
    for (const GiroRow &row : drawing.rows)
        run.layoutItems << row.content;
    run.rules = state.rules;
    run.printEnv = state.printEnv;
    std::copy_n(state.printEnv.gfZipGap.begin(), run.zipGap.size(), run.zipGap.begin());
    // Folder and file name are captured by copy, so the lookup does not depend on the drawing
    // record staying alive.
    run.photoFile = [folder = drawing.programFolder, file = drawing.memberFile](qint64 codeman) {
        return slipPhotoFile(folder, file, codeman);
    };
    return run;
}

print::Renderer liveSlipRenderer(const AppState &state)
{
    // The state is held by reference and must outlive the renderer.
    return [&state](print::PageContext &page) {
        const auto *setup = page.run ? page.run->settingsAs<print::GiroSetup>() : nullptr;
        const auto *drawing = setup ? std::any_cast<SlipDrawing>(&setup->drawing) : nullptr;
        if (!drawing || !state.gdbMember) {
            page.begin();
            LogError(kSource, QStringLiteral("Print15"),
                     AppError(AppError::InternalError,
                              QStringLiteral("지로 양식이나 회원 화일 없이 지로 미리보기가 열렸습니다"), kSource));
            return;
        }
        LiveRun run = liveRunOf(*drawing, page.fontName, state);
        // Fitted texts are measured as the paper prints them, whatever the target.
        const canvas::Canvas &canvas = page.draw->canvas();
        // The canvas is captured by reference, so this function is valid only while the page is
        // being drawn; the run is local to the call.
        run.textWidth = [&canvas](const QString &text, const QString &font, int points) {
            return canvas.textWidth(text, canvas.fontKey(font, points, false));
        };
        run.routeCode = [&page](const QString &zip) { return print::routeCodeText(*page.run, page.zipFile, zip); };
        // Takes the failures when the record brings no log of its own, and is dropped with the
        // page.
        LiveFailureLog pageOnly;
        drawLivePage(page, *setup, drawing->rows, run, *state.gdbMember,
                     drawing->failures ? *drawing->failures : pageOnly, drawing->photoCache.get(),
                     drawing->memberWindow.get());
    };
}

} // namespace giro
