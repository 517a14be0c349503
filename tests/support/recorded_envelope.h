#pragma once
// An envelope kind that prints one envelope a page, on a recording target in a temporary program folder: the
// kind's default settings with the start count at the rows' number, every size box at 10 points. A test changes
// what it needs, then draws.
#include "print/address_block.h"
#include "print/envelope_settings.h"
#include "support/recorded_calls.h"
#include "support/recorded_page.h"
#include "support/temp_program.h"

struct RecordedEnvelope {
    TempProgram program;
    PrintEnvironment env;
    print::EnvelopeSettings settings;
    RecordedPage rec;

    RecordedEnvelope(int kind, QSizeF canvasMm, QStringList fieldNames, QList<QVariantList> rows)
        : settings(print::envelopeDefaults(kind, env)), rec(kind, canvasMm, std::move(fieldNames), std::move(rows))
    {
        settings.txtMan = QString::number(rec.rows.count());
        rec.page.env = &env;
        rec.page.recordsPerPage = 1;
        rec.page.sizes = {10, 10, 10, 10, 10};
    }
    // The page's texts, previewing or printing.
    QList<canvas::RecordingTarget::Call> draw(int page = 1, bool preview = true)
    {
        rec.run.settings = settings;
        rec.target.reset();
        rec.page.page = page;
        rec.page.preview = preview;
        print::rendererFor(rec.run.kind)(rec.page);
        return rec.target.texts();
    }
    QList<canvas::RecordingTarget::Call> calls(canvas::RecordingTarget::Kind kind) const
    {
        return callsOf(rec.target, kind);
    }
    // The address block of a member row as the run's settings make it.
    print::AddressLines linesOf(const QVariantList &member) const
    {
        return print::psAddressBlock(rec.rows.fieldNames(), member,
                                     print::addressBlockSettings(env, {}, program.state.rules, {}));
    }
};
