#pragma once
// The slips of one page drawn live: for each member of the page the amount its code line carries, every layout
// row at its place through the item that claims it (or as fixed text), and the OCR code line last. The frame is
// pure: members, layout, run and the preview's boxes in, the texts of each slip out; the page renderer reads the
// members from the member file and replays the texts on the canvas.
#include "giro/live_slip.h"
#include "platform/app_error.h"
#include "print/renderer.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Database; }

namespace giro {

// --- the code line's amount ---

struct LineAmount {
    qint64 amount = 0;       // whole won; 0 when no amount row offers one
    bool found = false;      // an amount above 0 was found
    bool overflow = false;   // too large to compute: the slip gets no code line
};
// The amount due of the output month (amount_due.h) over the layout's items, with the "미수포함금액년" rows (and
// twins) offering the unpaid months of the work year before the output month, each with the late fee, plus the
// output month when it is unpaid. The largest offer wins, compared as whole won.
LineAmount lineAmount(const QStringList &contents, const LiveMember &member, const LiveRun &run);

// --- the code line ---

inline constexpr double kCodeLinePitch = 2.55;   // mm from one character of the line to the next
inline constexpr double kCodeLineSize = 12;
// The font of the code line: the OCR B face the reading machines expect, its Regular style (the same family also
// holds Outline, Sharp and Inverted faces, which the machines cannot read).
QString codeLineFont();
// The payment number of the line: the member code's digits (position 33), the work year and the month as "MM".
QString codeLineNumber(const LiveMember &member, const LiveRun &run);
// The line of the member's slip for that amount; empty when it cannot be built (a giro number over 7 characters,
// a payment number over 20 digits or an amount over 10).
QString codeLine(const LiveMember &member, const LiveRun &run, qint64 amount);

// --- the frame ---

// An item or a code line that could not be drawn: the row's 내용, the member, why.
struct LiveFailure {
    QString content;
    qint64 codeman = 0;
    AppError error;
    bool codeLine = false;
};

struct LivePage {
    QList<DrawnSlip> slips;          // one per member of the page, in order
    QList<LiveFailure> failures;
};

// The handler of a family; the frame asks itemHandler unless told otherwise.
using HandlerLookup = std::function<ItemHandler(ItemFamily)>;

// The slips of a page: the page's members in slip-list order (the first is slip 1 of the sheet), the layout rows
// in their order, the run, and the preview's giro boxes (margins, and the slips-down count when it is shown).
// A row whose 가로 is no number stays at the previous row's x (0 on the first); slip 2 lies one txtHeight below
// slip 1, slip 3 and any later slip two. An item that fails is left out of its slip and named in `failures`;
// the other rows and slips are drawn.
LivePage drawLiveSlips(const QList<LiveMember> &members, const QList<GiroRow> &rows, const LiveRun &run,
                       const print::GiroBoxes &boxes, const HandlerLookup &handlers = itemHandler);

// Writes each failure to the error log, once per run for the same item (or the same member's code line).
class LiveFailureLog {
public:
    void log(const QList<LiveFailure> &failures);

private:
    QSet<QString> logged_;
};

// --- the canvas ---

// The photos of a run's slips, each file read and decoded once a run, so that the preview's page turns and
// redraws read none again. Each is kept at most the size of the slip's photo box (3375 x 2531 twips) at 300 dpi,
// the paper's dot, since the slip stretches it into that box whatever its own size. Bounded by the bytes of the
// kept images: past the budget, a photo is read each time.
class SlipPhotos {
public:
    // The file's picture; a null image when it does not read.
    QImage image(const QString &path);
    // The same, read by `read` (which may throw: nothing is kept then) when the run has not read it yet.
    QImage image(const QString &path, const std::function<QImage()> &read);
    // The image shrunk to the photo box at 300 dpi when it is larger, in either direction.
    static QImage slipSized(const QImage &image);

    static constexpr qsizetype kBudgetBytes = 32 * 1024 * 1024;

private:
    QHash<QString, QImage> images_;
    qsizetype bytes_ = 0;
};

// Draws the texts and pictures of the slips in order, each text in its own font, size and weight; the canvas is
// left in the row font `fontName`, not bold. Pictures come from `photos` when given, else are read for the call.
void replaySlips(print::Primitives &draw, const QList<DrawnSlip> &slips, const QString &fontName,
                 SlipPhotos *photos = nullptr);

// --- the member file ---

// The members of the keys in their order (a key not in the file is left out), their records by position and by
// name and every dues row of months 0..11 (rows of amount 0 left out when they count as absent): two queries.
QList<LiveMember> readLiveMembers(db::Database &member, const QList<qint64> &keys, ZeroAmounts zeros);

// The members of a run's slip list read a window of keys at a time, so that a page reads the member file only when
// its members were not read with an earlier page's; one window is kept for the run.
class LiveMemberWindow {
public:
    // The members of keys[first .. first + count) as readLiveMembers reads them.
    QList<LiveMember> members(db::Database &member, const QList<qint64> &keys, qsizetype first, qsizetype count,
                              ZeroAmounts zeros);

    static constexpr qsizetype kWindowKeys = 256;

private:
    qsizetype first_ = 0;
    ZeroAmounts zeros_ = ZeroAmounts::Absent;
    QList<qint64> keys_;                // the window's keys as they were asked
    QList<LiveMember> read_;            // its members in their order
    QHash<qint64, qsizetype> at_;       // a key's member in read_
};

// Zero-amount dues rows count as absent in MICR and OCR runs, as the print run counted them.
ZeroAmounts zeroAmountsOf(GiroKind kind);

// One page of live slips: the members of the page (page.recordsPerPage of the setup's slip keys from the page's
// first record), read from the member file, drawn on the page's canvas after it is cleared; failures go to
// `failureLog`, which lives as long as the print run.
// `window`, when given, keeps the run's members between pages.
void drawLivePage(print::PageContext &page, const print::GiroSetup &setup, const QList<GiroRow> &rows,
                  const LiveRun &run, db::Database &member, LiveFailureLog &failureLog, SlipPhotos *photos = nullptr,
                  LiveMemberWindow *window = nullptr);

} // namespace giro
