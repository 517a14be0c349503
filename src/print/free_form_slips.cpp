/*
 * Draws the free-form slips of one page. Print16 decides where the settings come from: the run's
 * own if it carries them, else the files under its folder. drawFreeFormPage then decodes the rows
 * once per page and draws all items for each record, shifted down by the record's slot. Both print
 * kinds are registered with the same callable.
 */
#include "print/free_form_slips.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "print/envelope_parts.h"
#include "print/option_number.h"

namespace print {

QList<SlipItem> slipItems(const QList<FreeFormRow> &rows)
{
    QList<SlipItem> items;
    items.reserve(rows.size());
    for (const FreeFormRow &r : rows)
        items << SlipItem{optionNumber(r.top), optionNumber(r.left), optionNumber(r.size), decodeContent(r.content)};
    return items;
}

void drawFreeFormPage(PageContext &page, const FreeFormSettings &settings)
{
    // Comes before the test for rows, so a page without records is still begun.
    page.begin();
    if (!page.rows)
        return;
    Primitives &p = *page.draw;
    const QList<SlipItem> items = slipItems(settings.rows);
    const double length = optionNumber(settings.height);
    const QStringList &names = page.rows->fieldNames();
    // The page's first member takes the upper slip, the second the lower one.
    for (int r = page.firstRecord(), slot = 0; r < page.endRecord(); ++r, ++slot) {
        const QVariantList row = page.rows->row(r);
        // With a height of "93", slot 0 is not shifted and slot 1 prints 93 mm lower.
        const double down = slot * length;
        for (const SlipItem &item : items) {
            setRoundedSize(p, item.size);
            p.psPrnText(item.top + down, item.left, contentText(item.content, names, row));
        }
    }
}

void Print16::operator()(PageContext &page) const
{
    if (page.run)
        if (const auto *given = page.run->settingsAs<FreeFormSettings>()) {
            drawFreeFormPage(page, *given);
            return;
        }
    // Without a folder, or after a failed read, this holds no rows: the page is begun and stays
    // empty.
    FreeFormSettings settings;
    if (!m_folder.isEmpty()) {
        try {
            settings = readFreeFormSettings(m_folder);
        } catch (const AppError &e) {
            LogError(QStringLiteral("Tak"), QStringLiteral("Print16"), e);   // the slips' pages stay empty
        }
    }
    drawFreeFormPage(page, settings);
}

void registerFreeFormRenderers(const AppState &state)
{
    // Holds a reference and reads gsAppPath on each page, so a later change of the folder takes
    // effect.
    const auto print16 = [&state](PageContext &page) { Print16(state.gsAppPath)(page); };
    registerRenderer(kFreeForm, print16);
    registerRenderer(kParcelSlip, print16);
}

} // namespace print
