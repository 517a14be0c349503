/*
 * Draws a page of slips in two stages: the members, layout rows and run are turned into lists of
 * placed texts and pictures, and these lists are then replayed on the canvas. For each member the
 * amount of the code line is worked out first, because the row handlers can read it from the slip
 * state; the rows follow in layout order, and OCR slips get their code line last. A row that fails
 * is dropped and collected as a failure, which is logged after the page is drawn. Photos and
 * members can be kept between pages by the caller's SlipPhotos and LiveMemberWindow.
 */
#include "giro/live_frame.h"

#include "common/text_helpers.h"
#include "giro/live_dispatch.h"
#include "giro/ocr_line.h"
#include "giro/prepared_run.h"
#include "giro/slip_items.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/picture_file.h"
#include "platform/vb.h"
#include "print/print_job.h"

#include <QHash>
#include <QImage>
#include <optional>

namespace giro {

namespace {

const QString kSource = QStringLiteral("Bomprn");
constexpr int kMemberCodePosition = 33;   // 참고14, the member code

// The two contents that make lineAmount work out a second offer from the work year alone.
bool yearArrearsItem(const QString &content)
{
    return content == u"미수포함금액년" || content == u"_미수포함금액년";
}

// A box read as its leading number; nothing when the number is too large to read (that step is then skipped).
std::optional<double> leading(const QString &text)
{
    try {
        return vb::Val(text);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// For boxes where an unreadable value may count as nothing, such as the margins. Use leading where
// the caller must tell an unreadable box from a 0.
double leadingOr0(const QString &text) { return leading(text).value_or(0); }

// A box that must hold a number as a whole (가로, txtLeftOcr): nothing for an empty or non-numeric text.
std::optional<double> strictly(const QString &text)
{
    // Val alone would accept a leading number, reading "12abc" as 12; this check turns such a text
    // away.
    if (!vb::IsNumeric(text))
        return std::nullopt;
    return leading(text);
}

// Where the slips of the page lie: slip 1 at the top, slip 2 one slip height lower, slip 3 and any later two;
// the whole sheet moved by the top margin and, when the box is shown, by whole slip heights.
struct Placing {
    double height = 0;
    double left = 0;
    double top = 0;
    double down = 0;

    Placing(const LiveRun &run, const print::GiroBoxes &boxes)
        : height(leadingOr0(run.options.paperHeight)), left(leadingOr0(boxes.left)), top(leadingOr0(boxes.top))
    {
        // With a height of 100 and a box of 2, all slips of the sheet move 200 lower. Without the
        // box, down stays 0.
        if (boxes.slipsDown)
            down = height * leadingOr0(Su(*boxes.slipsDown));
    }
    // The index counts from 1: with a height of 100 the offsets are 0, 100 and 200, and an index
    // of 4 gets 200 again.
    double slipOffset(int index) const { return index <= 1 ? 0 : index == 2 ? height : 2 * height; }
    // The y of a row whose 세로 reads `rowTop` (nothing when it does not read) on the slip.
    std::optional<double> y(const std::optional<double> &rowTop, int index) const
    {
        // An empty result tells the caller to leave its y as it was.
        if (!rowTop)
            return std::nullopt;
        // A row top of 10 on slip 2, with a height of 100, a top margin of 2 and no slips down,
        // gives 10 + 100 + 2 = 112.
        return *rowTop + slipOffset(index) + top + down;
    }
};

// 크기 in whole points, halves to the even one, below 1 the default 10; nothing when it does not read.
std::optional<double> rowSize(const QString &size)
{
    try {
        // "9.5" and "10.5" both give 10. An empty box reads as 0 and so falls to the default,
        // while a number too large for CInt gives nothing and the row keeps the size in force.
        const int points = vb::CInt(vb::Val(size));
        return points < 1 ? 10.0 : double(points);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

AppError codeLineRefusal(const LiveMember &member, const LiveRun &run, const LineAmount &amount)
{
    // After an overflow there is no amount to show, so the message says in words that it could not
    // be computed.
    const QString amountText = amount.overflow ? QStringLiteral("계산할 수 없는 금액") : QString::number(amount.amount);
    // The last three values go in through one arg call, so a percent sign with a digit in the giro
    // number is not taken for another placeholder.
    return AppError(AppError::InvalidArgument,
                    QStringLiteral("회원 %1의 OCR 줄을 인쇄하지 않았습니다: 지로번호(%2), 납부번호(%3) 또는 금액(%4)이 "
                                   "OCR 줄의 자리를 넘습니다.")
                        .arg(member.codeman)
                        .arg(run.options.giroNumber, codeLineNumber(member, run), amountText),
                    kSource);
}

// A layout row's boxes read once for the page.
struct RowBoxes {
    std::optional<double> left;   // 가로 when it is a number
    std::optional<double> top;    // 세로's leading number
    std::optional<double> size;   // the points the row is drawn in
    // Kept beside size because the pen takes both: a box of "10.5" is drawn in 10 points but has a
    // sizeValue of 10.5. An unreadable box gives 0.
    double sizeValue = 0;         // 크기's leading number
    Dispatched item;

    // None of these values depends on the member, so the boxes are parsed and the content
    // dispatched once for each row, not again for every slip.
    RowBoxes(const GiroRow &row, int itemCount)
        : left(strictly(row.left)), top(leading(row.top)), size(rowSize(row.size)), sizeValue(leadingOr0(row.size)),
          item(dispatch(row.content, itemCount))
    {
    }
};

void drawCodeLine(DrawnSlip &out, const QString &line, double x, double y)
{
    // The code line has its own font and size, whatever the rows before it used, and is written
    // straight into the slip.
    RowPen pen(out, x, y, kCodeLineSize, codeLineFont(), kCodeLineSize);
    pen.spaced(line, kCodeLinePitch);
}

} // namespace

LineAmount lineAmount(const QStringList &contents, const LiveMember &member, const LiveRun &run)
{
    // The run counts the output month from 1, the dues rows from 0: May is 5 in the run and 4
    // here.
    const OutputMonth at{run.workYear, run.outputMonth - 1};
    const AmountDue due = amountDue(contents, member.rows, at, run.amounts);
    // An overflow ends the calculation with no amount, so drawLiveSlips reports the code line
    // instead of printing a wrong sum.
    if (due.overflow)
        return {0, false, true};
    qint64 best = due.due;
    // One such row anywhere in the layout is enough to bring in the second offer, whatever its
    // position.
    if (std::any_of(contents.begin(), contents.end(), yearArrearsItem)) {
        // The work year's months only, each with the late fee, and the output month when it is unpaid.
        QList<members::DuesRow> year;
        for (const members::DuesRow &r : member.rows)
            if (r.year == run.workYear)
                year << r;
        const members::DuesRow *month = member.row(run.workYear, at.month);
        // The output month counts when it has a row with an amount and is not marked paid; a
        // missing row or a null amount adds 0.
        const qint64 added = month && month->amount && month->paid != 1 ? *month->amount : 0;
        AmountRules rules = run.amounts;
        rules.flatArrears = false;   // the flat amount replaces only the "미수금액" arrears
        const std::optional<qint64> offer = arrearsWithLateFee(year, at, rules, added);
        if (!offer)
            return {0, false, true};
        // The offers compete and are not summed: 30000 due and 45000 for the year give 45000.
        best = qMax(best, *offer);
    }
    // An amount of 0 or below is returned as not found, but it is no overflow, so an OCR slip
    // still tries to build its line.
    return {best, best > 0, false};
}

QString codeLineFont() { return print::kOcrFont; }

QString codeLineNumber(const LiveMember &member, const LiveRun &run)
{
    return liveCodeNumber(member.field(kMemberCodePosition), run.workYear, run.outputMonth);
}

QString codeLine(const LiveMember &member, const LiveRun &run, qint64 amount)
{
    return ocrLine(run.options.giroNumber, codeLineNumber(member, run), amount);
}

LivePage drawLiveSlips(const QList<LiveMember> &members, const QList<GiroRow> &rows, const LiveRun &run,
                       const print::GiroBoxes &boxes, const HandlerLookup &handlers)
{
    // lineAmount needs the contents of the whole layout, since the items present decide which
    // amounts compete.
    QStringList contents;
    for (const GiroRow &r : rows)
        contents << r.content;
    QList<RowBoxes> boxesOf;
    for (const GiroRow &r : rows)
        boxesOf << RowBoxes(r, run.itemCount);
    // Each family's handler is looked up once for the page. An empty handler is stored too, so it
    // is not asked for again.
    QHash<int, ItemHandler> handlerOf;
    const Placing place(run, boxes);
    const std::optional<double> ocrLeft = strictly(run.options.ocrLeft);
    const std::optional<double> ocrTop = leading(run.options.ocrTop);

    LivePage page;
    // x, y and size live outside both loops on purpose: a box that does not read leaves the value
    // of the row before it in force, also from the end of one slip to the start of the next.
    double x = 0;
    double y = 0;
    double size = 10;
    int index = 0;
    for (const LiveMember &member : members) {
        DrawnSlip out;
        // A fresh state for each member, so nothing that handlers keep in it passes to the next
        // slip.
        SlipState slip;
        slip.index = ++index;
        const LineAmount amount = lineAmount(contents, member, run);
        slip.lineAmount = amount.amount;
        slip.hasLineAmount = amount.found;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const GiroRow &row = rows[r];
            const RowBoxes &b = boxesOf[r];
            // The place is updated before the row is drawn, so a row that is skipped or fails
            // still sets the position that later rows may inherit.
            if (b.left)
                x = *b.left + place.left;
            if (const std::optional<double> top = place.y(b.top, slip.index))
                y = *top;
            if (b.size)
                size = *b.size;
            // Each row draws into its own buffer, joined to the slip after it succeeds. A handler
            // that throws halfway therefore leaves none of its texts behind.
            DrawnSlip drawn;
            RowPen pen(drawn, x, y, size, run.fontName, b.sizeValue);
            const Dispatched &d = b.item;
            if (!d.family) {
                if (!d.fixedText.isEmpty())
                    pen.text(d.fixedText);
            } else {
                const int key = int(*d.family);
                if (!handlerOf.contains(key))
                    handlerOf.insert(key, handlers(*d.family));
                const ItemHandler &handler = handlerOf[key];
                // A family without a handler draws nothing and is not recorded as a failure.
                if (!handler)
                    continue;
                // Handlers may change the slip state. On an error it is put back, so the following
                // rows see it as if the failed row had not run.
                const SlipState before = slip;
                try {
                    ItemCall call{row, member, run, slip, pen};
                    handler(call);
                } catch (const AppError &e) {
                    slip = before;
                    page.failures << LiveFailure{row.content, member.codeman, e, false};
                    continue;
                } catch (const std::exception &e) {
                    slip = before;
                    page.failures << LiveFailure{row.content, member.codeman, toAppError(e), false};
                    continue;
                }
            }
            out.texts << drawn.texts;
            out.pictures << drawn.pictures;
        }
        if (run.options.kind == GiroKind::Ocr) {
            // The line carries the pre-pass's amount: what the rows drew does not change it, so the band and the
            // bank file bill the same amount.
            const QString line = amount.overflow ? QString() : codeLine(member, run, amount.amount);
            // As with the rows, an unreadable OCR box leaves the line at the last position used.
            if (ocrLeft)
                x = *ocrLeft + place.left;
            if (const std::optional<double> top = place.y(ocrTop, slip.index))
                y = *top;
            // The line is empty after an overflow or when ocrLine cannot fit its parts; the slip
            // is then kept without a line and the reason recorded.
            if (line.isEmpty())
                page.failures << LiveFailure{QString(), member.codeman, codeLineRefusal(member, run, amount), true};
            else
                drawCodeLine(out, line, x, y);
        }
        // Added even when rows failed, so that the list keeps one slip for each member in order.
        page.slips << out;
    }
    return page;
}

void LiveFailureLog::log(const QList<LiveFailure> &failures)
{
    for (const LiveFailure &f : failures) {
        // Code lines are keyed by member and items by content. The leading line break keeps the
        // two apart, so member 12 ("\n12") does not collide with a row whose content is "12".
        const QString key = f.codeLine ? QStringLiteral("\n%1").arg(f.codeman) : f.content;
        if (logged_.contains(key))
            continue;
        logged_.insert(key);
        if (f.codeLine) {
            LogError(kSource, QStringLiteral("pfOCR"), f.error);
            continue;
        }
        AppError e = f.error;
        e.description = QStringLiteral("지로 항목 '%1'을(를) 그리지 못했습니다(회원 %2): %3")
                            .arg(f.content)
                            .arg(f.codeman)
                            .arg(f.error.description);
        LogError(kSource, QStringLiteral("PrintGiroLive"), e);
    }
}

QImage SlipPhotos::image(const QString &path)
{
    return image(path, [&path] { return pictures::readFile(path).image; });
}

QImage SlipPhotos::image(const QString &path, const std::function<QImage()> &read)
{
    // A file that gave a null image is found here as well, so it is not read again.
    if (const auto it = images_.constFind(path); it != images_.cend())
        return *it;
    const QImage kept = slipSized(read());
    // Nothing is ever evicted: an image that would pass the budget is returned without being kept,
    // while a smaller one may still fit later. A null image takes 0 bytes and is kept.
    if (bytes_ + kept.sizeInBytes() <= kBudgetBytes) {
        images_.insert(path, kept);
        bytes_ += kept.sizeInBytes();
    }
    return kept;
}

QImage SlipPhotos::slipSized(const QImage &image)
{
    constexpr double kDotsPerMm = 300 / 25.4;
    // The photo box in dots at 300 dpi, about 703 x 527.
    const QSize box(qRound(kPhotoWidthMm * kDotsPerMm), qRound(kPhotoHeightMm * kDotsPerMm));
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    // Each side is cut to the box by itself: 2000 x 400 becomes 703 x 400. Losing the proportions
    // here does not show, because the slip stretches the picture into the box anyway. The lower
    // bound of 1 keeps a side from becoming 0.
    return image.scaled(box.boundedTo(image.size()).expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

void replaySlips(print::Primitives &draw, const QList<DrawnSlip> &slips, const QString &fontName, SlipPhotos *photos)
{
    canvas::Canvas &canvas = draw.canvas();
    // Stands in when the caller keeps no photos, so a picture repeated within this call is still
    // read once if it fits the budget.
    SlipPhotos forThisCall;
    SlipPhotos &images = photos ? *photos : forThisCall;
    for (const DrawnSlip &slip : slips) {
        for (const SlipText &t : slip.texts) {
            if (canvas.fontName() != t.font)
                canvas.setFontName(t.font);
            double size = t.size;
            draw.psPrnFontSize(size);
            draw.psPrnBold(t.bold);
            // psPrnText takes y before x. Font, size and weight must be set before it, as they
            // apply to the text that follows.
            draw.psPrnText(t.y, t.x, t.text);
        }
        // The pictures of a slip come after all its texts, whatever the order of the rows. One
        // that does not read is skipped.
        for (const SlipPicture &p : slip.pictures)
            if (const QImage image = images.image(p.path); !image.isNull())
                canvas.picture(image, QRectF(p.x, p.y, p.width, p.height));
    }
    canvas.setFontName(fontName);
    draw.psPrnBold(false);
}

QList<LiveMember> readLiveMembers(db::Database &member, const QList<qint64> &keys, ZeroAmounts zeros)
{
    QList<LiveMember> members;
    // The inputs are temporary, so their fields and rows are moved into the members instead of
    // copied.
    for (PreparedInput &in : readMemberInputs(member, keys, zeros, DuesMonths::Calendar))
        members << LiveMember{in.member.codeman, std::move(in.member.fields), std::move(in.member.named),
                              std::move(in.rows)};
    return members;
}

QList<LiveMember> LiveMemberWindow::members(db::Database &member, const QList<qint64> &keys, qsizetype first,
                                            qsizetype count, ZeroAmounts zeros)
{
    // The range is cut to the key list: a start past the end leaves a count of 0 or less, which
    // returns no members and reads nothing.
    first = qMax<qsizetype>(first, 0);
    count = qMax<qsizetype>(qMin(count, keys.size() - first), 0);
    if (count == 0)
        return {};
    // The window serves the request if the zero rule is the same, the range lies inside it and the
    // keys there are equal. Comparing the keys notices a slip list that changed between calls.
    const bool held = zeros == zeros_ && first >= first_ && first + count <= first_ + keys_.size()
                      && std::equal(keys.begin() + first, keys.begin() + first + count, keys_.begin() + (first - first_));
    if (!held) {
        first_ = first;
        zeros_ = zeros;
        // The new window starts at the requested key, not at a multiple of 256. With 3 slips a
        // page, the window from key 0 serves pages up to key 254; the page at 255 needs 257 and
        // starts a new window at 255.
        keys_ = keys.mid(first, qMax(count, kWindowKeys));
        read_ = readLiveMembers(member, keys_, zeros);
        at_.clear();
        // Members are found by code, not by position, because a key that is not in the file leaves
        // read_ shorter than keys_.
        for (qsizetype i = 0; i < read_.size(); ++i)
            at_.insert(read_[i].codeman, i);
    }
    QList<LiveMember> out;
    out.reserve(count);
    // Follows the order of the keys; a key without a member is passed over, so fewer than count
    // may come back.
    for (qsizetype i = first; i < first + count; ++i)
        if (const auto m = at_.constFind(keys[i]); m != at_.cend())
            out << read_[*m];
    return out;
}

ZeroAmounts zeroAmountsOf(GiroKind kind) { return kind == GiroKind::Fixed ? ZeroAmounts::Kept : ZeroAmounts::Absent; }

void drawLivePage(print::PageContext &page, const print::GiroSetup &setup, const QList<GiroRow> &rows,
                  const LiveRun &run, db::Database &member, LiveFailureLog &failureLog, SlipPhotos *photos,
                  LiveMemberWindow *window)
{
    page.begin();
    // A page holds at least one record, even if recordsPerPage is 0.
    const qsizetype first = page.firstRecord(), count = qMax(1, page.recordsPerPage);
    const ZeroAmounts zeros = zeroAmountsOf(run.options.kind);
    const QList<LiveMember> members = window ? window->members(member, setup.slipKeys, first, count, zeros)
                                             : readLiveMembers(member, setup.slipKeys.mid(first, count), zeros);
    const LivePage drawn = drawLiveSlips(members, rows, run, page.giro);
    replaySlips(*page.draw, drawn.slips, run.fontName, photos);
    // Logged after the replay, so the slips that could be drawn are on the canvas first.
    failureLog.log(drawn.failures);
}

} // namespace giro
