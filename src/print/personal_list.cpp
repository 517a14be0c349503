/*
 * Turns one member's fields and memos into positioned text lines and draws them on the preview or
 * on paper. personalLines does the whole layout without drawing; personalSheets reads the sheet
 * count off its last line so that previewCanvasOf can size the canvas, and drawPersonalPage draws
 * the same lines. Both sides must use the same memo choice, read by memosOf from the run's
 * settings, or continuation sheets would fall outside the canvas.
 */
#include "print/personal_list.h"
#include "print/print_kind.h"

#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "print/diary_options.h"
#include "print/page_tables.h"

#include <cmath>

namespace print {

namespace {

// Millimetres. The first body line stands at kY0 + kFirstOffset = 30; captions start at 6, values
// at 39 and memo text at 42, just past the ": " drawn in the value column.
constexpr double kX0 = 6;
constexpr double kY0 = 17;
constexpr double kFirstOffset = 13;
constexpr double kValueX = kX0 + 33;
constexpr double kMemoX = kX0 + 36;
constexpr double kTitleX = kX0 + 66;
const QString kEndOfMemo = QStringLiteral("<--->");

QString fieldText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// Dropping line feeds first makes a CR LF pair one break: "a\r\nb" gives "a" and "b", while "a\nb"
// becomes the single line "ab".
QStringList memoLines(const QString &memo)
{
    QString cleaned = memo;
    cleaned.remove(QChar(10));
    return cleaned.split(QChar(13));
}

QString pfMemoSplit(qint64 n, const QStringList &lines)
{
    if (n <= 0)
        return QString();
    return n <= lines.size() ? lines.at(n - 1) : kEndOfMemo;
}

QString pfMemoSplit(qint64 n, const QString &memo) { return pfMemoSplit(n, memoLines(memo)); }

QList<PersonalLine> personalLines(const PrintRows &rows, int row, const members::Captions &captions, bool memos,
                                  double lineHeight)
{
    QList<PersonalLine> out;
    const QVariantList member = rows.row(row);
    int sheet = 0;
    int count = 0;
    double offset = kFirstOffset;
    // A further sheet starts only when a line is to go on it, so no empty sheet follows a full one.
    auto nextLine = [&] {
        // Tested before a line is placed: the 61st line finds count at 60 and opens the next sheet
        // at y 30 again. At a pitch of 4 mm the 60th line stands at 30 + 59 * 4 = 266.
        if (count >= kPersonalSheetLines) {
            ++sheet;
            count = 0;
            offset = kFirstOffset;
        }
        return kY0 + offset;
    };
    auto advance = [&] {
        offset += lineHeight;
        ++count;
    };

    for (int i = 0; i < members::kScreenFields; ++i) {
        const QString value = fieldText(member.value(i));
        // The first twenty fields (0 to 19) keep their line even when empty; a later empty field
        // takes no line, so what follows moves up.
        if (i > 19 && value.isEmpty())
            continue;
        const double y = nextLine();
        const QString &caption = captions[i];
        out.append({sheet, y, kX0, xTrim(caption)});
        // A field without a caption gets two blanks in place of the colon.
        out.append({sheet, y, kValueX, (caption.trimmed().isEmpty() ? QStringLiteral("  ") : QStringLiteral(": "))
                                           + value});
        advance();
    }
    if (!memos)
        return out;

    for (const QString &name : {QStringLiteral("메모1"), QStringLiteral("메모2")}) {
        const QString memo = rows.text(row, name);
        // memoLines gives one empty line for an empty memo, which would print a label with nothing
        // behind it.
        if (memo.isEmpty())
            continue;
        const QStringList lines = memoLines(memo);
        for (int k = 0; k < lines.size(); ++k) {
            const double y = nextLine();
            if (k == 0) {
                out.append({sheet, y, kX0, name});
                out.append({sheet, y, kValueX, QStringLiteral(": ")});
            }
            out.append({sheet, y, kMemoX, lines.at(k)});
            advance();
        }
    }
    return out;
}

int personalSheets(const PrintRows &rows, int row, bool memos)
{
    // Sheets break on the number of lines alone, so blank captions and a pitch of 1 give the same
    // count as the real drawing.
    const QList<PersonalLine> lines = personalLines(rows, row, members::Captions{}, memos, 1);
    return lines.isEmpty() ? 1 : lines.last().sheet + 1;
}

namespace {
bool memosOf(const PrintRun &run)
{
    const auto *settings = run.settingsAs<PersonalSheetSettings>();
    return settings && settings->memoPage;
}
} // namespace

CanvasSize previewCanvasOf(const PrintRun &run, const PageSetup &setup, const PrintRows &rows, int page)
{
    const CanvasSize sheet = canvasFor(run, setup);
    // Pages count from 1 and rows from 0; a page without a row keeps the single-sheet canvas.
    if (run.kind != 6 || page < 1 || page > rows.count())
        return sheet;
    // One member a page.
    return canvasOfSize(sheet.width, sheet.height * personalSheets(rows, page - 1, memosOf(run)));
}

void drawPersonalPage(PageContext &page)
{
    Primitives &draw = *page.draw;
    canvas::Canvas &canvas = draw.canvas();
    page.begin();

    // Whole points, as the size boxes have always been read here.
    int title = int(std::lrint(page.sizes[0]));
    int body = int(std::lrint(page.sizes[1]));
    draw.psPrnFontSize(title);
    draw.psPrnText(kY0, kTitleX, page.title);
    // The pitch follows the size before rounding: 10 points give 4 mm, and a size below 1 counts
    // as 10.
    const double lineHeight = (page.sizes[1] < 1 ? 10 : page.sizes[1]) * 0.4;
    page.lineHeightMm = lineHeight;
    draw.psPrnFontSize(body);

    const bool memos = page.run && memosOf(*page.run);
    // One sheet of paper: what each continuation sheet stands below on the preview.
    static const PrintRun noRun = [] {
        // A page without a run still needs a sheet height, so an empty run of this kind stands in
        // for it.
        PrintRun r;
        r.kind = 6;
        return r;
    }();
    const PrintRun &run = page.run ? *page.run : noRun;
    const double sheetHeight = canvasFor(run, pageSetupOf(run)).height;
    const BottomGuard sheetGuard = run.options.continuousPaper ? BottomGuard::none()
                                                                 : BottomGuard::standardPage(sheetHeight);

    for (int r = page.firstRecord(); r < page.endRecord(); ++r) {
        int sheet = 0;
        for (const PersonalLine &line : personalLines(*page.rows, r, page.captions, memos, lineHeight)) {
            if (page.preview) {
                // Each sheet drops what its paper drops, then stands below the sheet before it.
                if (sheetGuard.drops(line.y) || line.y >= sheetHeight)
                    continue;
                draw.psPrnText(line.sheet * sheetHeight + line.y, line.x, line.text);
                continue;
            }
            // The counter starts at 0 for each member and catches up with the line's sheet, so
            // paper advances just before the first line of a continuation sheet.
            for (; sheet < line.sheet; ++sheet)
                canvas.newSheet();
            draw.psPrnText(line.y, line.x, line.text);
        }
    }
}

void registerPersonalListRenderer() { registerRenderer(kPersonalList, drawPersonalPage); }

} // namespace print
