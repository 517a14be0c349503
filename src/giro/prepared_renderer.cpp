/*
 * Puts one page of already prepared giro slips on the preview's canvas. Print15 takes a page,
 * passes it to the live renderer when it carries no prepared slips, and otherwise hands the
 * SlipDrawing from the run's settings to drawPreparedSlips. That function works out which records
 * fall on the sheet and lets one SlipPainter draw them in order. The painter classifies the layout
 * rows once, then asks amountText about each row and goes on to its own switch when no value comes
 * back. The last left position carries over from row to row, so the order of the rows matters.
 */
#include "giro/prepared_renderer.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/rules.h"
#include "common/text_helpers.h"
#include "giro/live_frame.h"
#include "giro/live_totals.h"
#include "giro/ocr_line.h"
#include "giro/slip_items.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/picture_file.h"
#include "platform/vb.h"
#include "print/option_number.h"
#include "print/print_job.h"
#include "members/field_options.h"
#include "members/photos.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

namespace giro {

namespace {

const QString kSource = QStringLiteral("prepared_renderer");
const QString kGulim = QStringLiteral("굴림체");

// Amounts are padded on the left to this many characters. With character j drawn at x + j * pitch,
// the last digit lands at x + 9 * pitch for amounts of up to ten characters.
constexpr int kAmountWidth = 10;
constexpr double kSecondSlipLift = 1.5;    // the shifted second slip without an offset in Text1, mm up
constexpr qint64 kPhotoLimit = 32 * 1024 * 1024;


double number(const QString &text) { return print::optionNumber(text); }

// A whole number of won from the digits of a text: an amount too large for 64 bits reads 0.
qint64 digitsAmount(const QString &text)
{
    try {
        return vb::CLng(number(Su(text)));
    } catch (const AppError &) {
        return 0;
    }
}

QString formatted(const QString &text, const QString &mask) { return vb::Format(number(Su(text)), mask); }

QString rightAligned(const QString &text, int width) { return text.rightJustified(width); }

// How a row's text is drawn.
enum class Look { Text, Spaced };

struct Drawn {
    QString text;
    Look look = Look::Text;
    double pitch = 0;    // Spaced: mm between the characters
};

enum class Item {
    Field, Amount, Photo, ArrearsTotal, Arrears, AfterDue, Surcharge, Unpaid, Code, GiroNumber, Notices, Memo,
    PaymentItem, DateOfIssue, Other,
};

struct Kind {
    Item item = Item::Other;
    bool underscore = false;   // the "_" twin of a named amount item
    int field = -1;            // Field: the position
};

// The order of the tests decides the kind. Member fields are taken first, on the full content. The
// leading underscore is dropped for the named amount items, so "_금액" becomes Amount with
// `underscore` set; the window's items are looked up with the underscore still on and do not match
// when it is there. What matches nothing ends as Other and prints its prepared text.
Kind kindOf(const QString &content, const QStringList &items)
{
    const GiroContent parsed = parseContent(content, items);
    if (parsed.kind == GiroContent::Field)
        return {Item::Field, false, parsed.number};
    const bool underscore = content.startsWith(QLatin1Char('_'));
    const QString name = underscore ? content.mid(1) : content;
    static const QList<QPair<QStringList, Item>> named = {
        {{QStringLiteral("금액"), QStringLiteral("금액(공급가액)"), QStringLiteral("금액(세액)"),
          QStringLiteral("금액당월(공급가액)"), QStringLiteral("금액당월(세액)")},
         Item::Amount},
        {{QStringLiteral("미수포함금액"), QStringLiteral("미수포함금액년")}, Item::ArrearsTotal},
        {{QStringLiteral("미수금액"), QStringLiteral("미수금액원금")}, Item::Arrears},
        {{QStringLiteral("납기후 금액")}, Item::AfterDue},
        {{QStringLiteral("가산금")}, Item::Surcharge},
        {{QStringLiteral("전월까지미납액"), QStringLiteral("전월까지연체료")}, Item::Unpaid},
    };
    for (const auto &[names, item] : named)
        if (names.contains(name))
            return {item, underscore, -1};
    if (content == u"그림")
        return {Item::Photo};
    if (endsWithItem(content, QStringLiteral("고객코드")))
        return {Item::Code};
    static const QHash<QString, Item> window = {
        {QStringLiteral("지로번호"), Item::GiroNumber},  {QStringLiteral("전체알림마당"), Item::Notices},
        {QStringLiteral("메모"), Item::Memo},            {QStringLiteral("납부항목"), Item::PaymentItem},
        {QStringLiteral("납입내역"), Item::PaymentItem}, {QStringLiteral("작성일자"), Item::DateOfIssue},
    };
    return {window.value(content, Item::Other)};
}

// The text of the amount and field items, and how it is drawn; nothing for the others.
std::optional<Drawn> amountText(const Kind &kind, const QString &content, const QString &prepared, double pitch,
                                const SlipDrawing &d)
{
    const bool comma = d.options.comma;
    const Look look = kind.underscore ? Look::Text : Look::Spaced;
    switch (kind.item) {
    case Item::Field: {
        const int k = kind.field;
        if (k < int(d.numeric.size()) && d.numeric[size_t(k)])
            return Drawn{rightAligned(formatted(prepared, amountMask(true)), kAmountWidth)};
        // A field from position 13 on prints as a spaced amount when its content ends in an
        // underscore, unless its caption holds 대금구분. A position beyond the captions reads as an
        // empty caption, which does not stop it.
        const QString caption = k < int(d.captions.size()) ? d.captions[size_t(k)] : QString();
        if (k >= 13 && content.endsWith(QLatin1Char('_')) && !caption.contains(QStringLiteral("대금구분")))
            return Drawn{rightAligned(formatted(prepared, amountMask(comma)), kAmountWidth), Look::Spaced, pitch};
        return Drawn{prepared};
    }
    case Item::Amount: {
        QString text = Su(prepared);
        if (content == u"금액" || content == u"_금액")
            text = formatted(prepared, comma || kind.underscore ? "###,###,###" : "#########");
        // For 금액 with commas, 1234567 becomes "1,234,567", nine characters, and gets one blank in
        // front; without commas "1234567" gets three. Drawn spaced, the final 7 stands at x + 9 *
        // pitch both times.
        return Drawn{rightAligned(text, kAmountWidth), look, pitch};
    }
    case Item::ArrearsTotal:
        return Drawn{rightAligned(formatted(prepared, blankZeroMask(comma)), kAmountWidth), look, pitch};
    case Item::Arrears:
        return Drawn{rightAligned(Su(prepared), kAmountWidth), look, pitch};
    case Item::AfterDue:
    case Item::Surcharge:
    case Item::Unpaid: {
        const qint64 v = digitsAmount(prepared);
        // The empty Drawn still counts as an answer, so row() stops there and prints nothing. An
        // unpaid amount of 0 goes on instead and is formatted with amountMask.
        if (v == 0 && kind.item != Item::Unpaid)
            return Drawn{};
        const QString text =
            vb::Format(v, kind.item == Item::AfterDue ? blankZeroMask(comma) : amountMask(comma));
        return kind.underscore ? Drawn{text} : Drawn{rightAligned(text, kAmountWidth), Look::Spaced, pitch};
    }
    default:
        return std::nullopt;
    }
}

// A blank uses up its column without a draw call, which keeps padded amounts aligned on the right.
void spaced(print::Primitives &draw, double y, double x, const QString &text, double pitch)
{
    for (qsizetype j = 0; j < text.size(); ++j)
        if (text[j] != QLatin1Char(' '))
            draw.psPrnText(y, x + double(j) * pitch, text.mid(j, 1));
}

void drawn(print::Primitives &draw, double y, double x, const Drawn &d)
{
    if (d.look == Look::Spaced)
        spaced(draw, y, x, d.text, d.pitch);
    else if (!d.text.trimmed().isEmpty())   // blanks alone show nothing
        draw.psPrnText(y, x, d.text);
}

QImage photoAt(const QString &path)
{
    QFile f(path);
    // The size is checked before readAll, so a file over 32 MiB is not loaded. The exception
    // climbs through photo() and row() to slip(), which logs it and goes on with the next row.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kPhotoLimit)
        throw AppError(AppError::PermissionDenied, QStringLiteral("사진 파일을 읽을 수 없습니다: ") + path, kSource);
    // The format comes from the content: the name's extension may say another.
    const pictures::Picture read = pictures::readBytes(f.readAll());
    if (read.image.isNull())
        throw AppError(AppError::InvalidArgument,
                       (read.tooLarge ? QStringLiteral("사진 파일의 그림이 너무 큽니다: ")
                                      : QStringLiteral("사진 파일이 그림이 아닙니다: "))
                           + path,
                       kSource);
    return read.image;
}

// Draws the slips of one page. It keeps references to the page, the drawing and the outcome, so
// these must outlive it; `place` counts the slips on the sheet from 1. Margins, slip length and
// Text1 are turned from text into numbers once, in the constructor.
class SlipPainter {
public:
    SlipPainter(print::Primitives &draw, const SlipPage &page, const SlipDrawing &d, SlipPageOutcome &out)
        : draw_(draw), page_(page), d_(d), out_(out),
          height_(number(d.options.paperHeight)), left_(number(page.boxes.left)), top_(number(page.boxes.top)),
          text1_(number(page.boxes.text1))
    {
        // Each row's item worked out once a page, not once a slip.
        kinds_.reserve(d.rows.size());
        for (const GiroRow &r : d.rows)
            kinds_.push_back(kindOf(r.content, d.items));
    }

    // Run again at the start of each row, because the giro number row and the OCR line can leave a
    // font on the canvas that is not the one the rows need.
    void fontRule() const { draw_.canvas().setFontName(d_.gulimFont ? kGulim : page_.fontName); }

    // Errors are caught row by row, so a row that fails costs only itself. Texts are matched to
    // rows by index, and value(i) gives an empty text when the slip has fewer texts than the
    // layout has rows.
    void slip(const print::PreparedSlip &slip, int place)
    {
        for (int i = 0; i < d_.rows.size(); ++i) {
            try {
                row(d_.rows[i], kinds_[size_t(i)], slip.texts.value(i), slip.codeman, place);
            } catch (const AppError &e) {
                LogError(kSource, QStringLiteral("PrintGiroPrepared"), e);   // the row is left out; the slip goes on
            }
        }
        if (d_.options.kind != GiroKind::Ocr)
            return;
        try {
            ocr(slip, place);
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("PrintGiroPrepared"), e);   // the slip goes without its OCR line
        }
        draw_.canvas().setFontName(page_.fontName);
    }

private:
    // The slip's offset on the sheet: none for the first, one slip length for the second, two for the rest.
    double slipOffset(int place) const { return place == 1 ? 0 : place == 2 ? height_ : 2 * height_; }
    double shift() const { return page_.boxes.text1.isEmpty() ? -kSecondSlipLift : text1_; }

    // A left position as the layout stores it plus the margin; one that is no number leaves the place of the row
    // before it (0 before the first), which stored layouts rely on.
    double left(const QString &text)
    {
        if (vb::IsNumeric(text))
            x_ = left_ + vb::Val(text);
        return x_;
    }

    double rowTop(const GiroRow &row, int place)
    {
        // Example for the second slip with secondSlipRows set: row top 20, slip length 100, Text1
        // empty, top margin 2. The sum 20 + 100 - 1.5 = 118.5 goes into the tooltip; the margin is
        // added last, so the row is drawn at 120.5. When both flags are set, secondSlipRows wins.
        // Each row taking that branch overwrites the tooltip, so the last one's value remains.
        double top = number(row.top) + slipOffset(place);
        if (place == 2 && d_.secondSlipRows) {
            top += shift();
            out_.lastPageTip = vb::Str(float(top)).trimmed();
        } else if (place == 2 && d_.secondSlipOffset) {
            top += text1_;
        }
        return top + top_;
    }

    void row(const GiroRow &row, const Kind &kind, const QString &prepared, qint64 codeman, int place)
    {
        fontRule();
        // left() has to run for each row in layout order, even for a row that ends up drawing
        // nothing, because the next row may take over its position.
        const double x = left(row.left);
        const double y = rowTop(row, place);
        const double sizeNumber = number(row.size);
        int size = vb::CInt(sizeNumber);
        draw_.psPrnFontSize(size);
        // The pitch goes by the size as written, before CInt makes it whole: below 10 it is fixed
        // at 2 mm, from 10 on it is the window's amount gap.
        const double pitch = sizeNumber < 10 ? 2 : number(d_.options.amountGap);
        if (const std::optional<Drawn> amount = amountText(kind, row.content, prepared, pitch, d_)) {
            drawn(draw_, y, x, *amount);
            return;
        }
        switch (kind.item) {
        case Item::Photo:
            if (d_.photos)
                photo(codeman, y, x);
            return;
        case Item::Code:
            spaced(draw_, y, x, rightAligned(prepared, kAmountWidth), number(d_.options.codeGap));
            return;
        case Item::GiroNumber:
            draw_.psPrnBold(true);
            draw_.canvas().setFontName(kGiroNumberFace);
            spaced(draw_, y, x, rightAligned(d_.options.giroNumber, kGiroNumberWidth), kGiroNumberPitch);
            draw_.canvas().setFontName(page_.fontName);
            draw_.psPrnBold(false);
            return;
        case Item::Notices: {
            const double pitch = noticePitch(sizeNumber);
            for (size_t j = 0; j < d_.options.notices.size(); ++j)
                drawn(draw_, y + double(j) * pitch, x, Drawn{d_.options.notices[j]});
            return;
        }
        case Item::Memo:
            for (size_t j = 0; j < kWindowMemoLines; ++j)
                drawn(draw_, y + double(j) * kWindowMemoPitch, x, Drawn{d_.options.online[j]});
            return;
        case Item::PaymentItem:
            drawn(draw_, y, x, Drawn{d_.options.online[4]});
            return;
        case Item::DateOfIssue:
            // y already includes the slip offset and the margin, so the same row can be bold on
            // the first slip and plain on a lower one.
            draw_.psPrnBold(y < kBoldDateBelow);
            drawn(draw_, y, x, Drawn{d_.options.online[6]});
            draw_.psPrnBold(false);
            return;
        default:
            drawn(draw_, y, x, Drawn{prepared});
        }
    }

    void photo(qint64 codeman, double y, double x)
    {
        const QString path = slipPhotoFile(d_.programFolder, d_.memberFile, codeman);
        if (path.isEmpty())
            return;
        const auto read = [&path] { return photoAt(path); };
        const QImage image = d_.photoCache ? d_.photoCache->image(path, read) : read();
        if (!image.isNull())
            draw_.canvas().picture(image, QRectF(x, y, kPhotoWidthMm, kPhotoHeightMm));
    }

    void ocr(const print::PreparedSlip &slip, int place)
    {
        draw_.canvas().setFontName(codeLineFont());
        const double x = left(d_.options.ocrLeft);
        double top = number(d_.options.ocrTop) + slipOffset(place);
        if (place == 2 && d_.secondSlipOffset) {
            top += shift();
            out_.lastPageTip = vb::Str(float(top)).trimmed();
        }
        const QString line = ocrLine(d_.options.giroNumber, slip.paymentNumber, slip.amount);
        if (line.isEmpty())
            throw AppError(AppError::InvalidArgument,
                           QStringLiteral("OCR 줄에 담을 수 없는 지로번호, 납부번호나 금액이라 OCR 줄을 그리지 않았습니다: ")
                               + slip.paymentNumber,
                           kSource);
        draw_.psPrnBold(false);
        int size = int(kCodeLineSize);
        draw_.psPrnFontSize(size);
        spaced(draw_, top + top_, x, line, kCodeLinePitch);
    }

    print::Primitives &draw_;
    const SlipPage &page_;
    const SlipDrawing &d_;
    SlipPageOutcome &out_;
    double height_, left_, top_, text1_;
    // Lasts across slips as well as rows. The OCR line sets it too, so a next slip whose first row
    // has no numeric left position starts from there.
    double x_ = 0;
    std::vector<Kind> kinds_;
};

} // namespace

SlipAccount slipAccount(const AppState &state)
{
    SlipAccount a;
    a.loginId = state.gsLoginId;
    a.organisation = state.gsUser[0];
    a.userName = state.gsUser[1];
    a.programFolder = state.gsAppPath;
    a.memberFile = state.gsDbName;
    a.numeric = members::FieldOptions::load(state.gsAppPath).flags(members::FieldOption::Numeric);
    return a;
}

SlipDrawing slipDrawing(const GiroOptions &options, const QList<GiroRow> &rows, const QStringList &items,
                        const members::Captions &captions, const SlipAccount &account, const Rules &rules)
{
    SlipDrawing d;
    d.rows = rows;
    d.items = items;
    d.options = options;
    d.numeric = account.numeric;
    d.captions = captions;
    d.gulimFont = rules.equalsOneOf(QStringLiteral("giro.slipFontGulim"), account.loginId);
    d.photos = rules.containsCaseSensitive(QStringLiteral("giro.slipPhotos"), account.organisation);
    // Takes a match on all words and neither exception: one names an organisation, the other a
    // user, and either of them turns the shift off.
    d.secondSlipRows = rules.matchesAllWords(QStringLiteral("giro.secondSlipRows"), account.organisation)
                       && !rules.equals(QStringLiteral("giro.secondSlipRows.exceptOrganisation"), account.organisation)
                       && !rules.equals(QStringLiteral("giro.secondSlipRows.exceptUser"), account.userName);
    d.secondSlipOffset = rules.containsCaseSensitive(QStringLiteral("giro.secondSlipOffset"), account.organisation);
    d.programFolder = account.programFolder;
    d.memberFile = account.memberFile;
    // These are made anew on each call. Copies of the returned SlipDrawing share one log, photo
    // cache and member window; a second call starts with empty pointers' worth of nothing carried
    // over.
    d.failures = std::make_shared<LiveFailureLog>();
    d.photoCache = std::make_shared<SlipPhotos>();
    d.memberWindow = std::make_shared<LiveMemberWindow>();
    return d;
}

SlipPageOutcome drawPreparedSlips(print::Primitives &draw, const SlipPage &page, const print::PreparedSlips &slips,
                                  const SlipDrawing &drawing)
{
    SlipPageOutcome out;
    out.offsetBoxShown = drawing.secondSlipRows || drawing.secondSlipOffset;
    SlipPainter painter(draw, page, drawing, out);
    painter.fontRule();
    const int perPage = std::max(1, page.perPage);
    // Records count from 0. With 3 slips a sheet, page 2 and 5 slips in all, first is 3 and end is
    // min(6, 5) = 5, so records 3 and 4 are drawn at places 1 and 2 and the third place stays
    // blank. A page number below 1 gives an end of 0 or less and draws nothing.
    const qint64 first = qint64(perPage) * (page.page - 1);
    const qint64 end = std::min<qint64>(first + perPage, slips.count());
    for (qint64 r = std::max<qint64>(first, 0); r < end; ++r)
        painter.slip(slips.slips[r], int(r - first) + 1);
    return out;
}

void Print15::operator()(print::PageContext &page) const
{
    const auto *setup = page.run ? page.run->settingsAs<print::GiroSetup>() : nullptr;
    if (!page.preparedSlips) {
        if (live_)
            live_(page);
        return;
    }
    // begin() runs before the settings are checked, so a run without a SlipDrawing still gets a
    // begun page with no slips on it. The pointer form of any_cast gives null for another type
    // instead of throwing.
    page.begin();
    const auto *drawing = setup ? std::any_cast<SlipDrawing>(&setup->drawing) : nullptr;
    if (!drawing) {
        LogError(kSource, QStringLiteral("Print15"),
                 AppError(AppError::InternalError, QStringLiteral("지로 양식 없이 지로 미리보기가 열렸습니다"), kSource));
        return;
    }
    const SlipPageOutcome out =
        drawPreparedSlips(*page.draw, {page.page, page.recordsPerPage, page.fontName, page.giro}, *page.preparedSlips,
                          *drawing);
    page.offsetBoxShown = out.offsetBoxShown;
    if (!out.lastPageTip.isEmpty())
        page.lastPageTip = out.lastPageTip;
}

void registerGiroRenderer(print::Renderer live) { print::registerRenderer(print::kGiroSlip, Print15(std::move(live))); }

} // namespace giro
