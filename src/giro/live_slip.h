#pragma once
// The slips drawn live from the member file: every layout row's item is worked out from the member's record, its
// dues rows and the giro window's options while the slip is drawn. The items are pure: a row, the member and the
// run in, texts at millimetre positions out; the page renderer replays them on the canvas.
#include "common/print_environment.h"
#include "common/rules.h"
#include "giro/amount_due.h"
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/paid_totals.h"
#include "members/field_captions.h"
#include "members/field_positions.h"
#include "members/record_display.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>

namespace giro {

// One text drawn on the slip: its top-left corner in mm from the paper's corner, in the font, size and weight
// it was drawn with.
struct SlipText {
    QString text;
    double x = 0;
    double y = 0;
    QString font;
    double size = 10;
    bool bold = false;

    bool operator==(const SlipText &) const = default;
};

// A picture stretched into a box (mm).
struct SlipPicture {
    QString path;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const SlipPicture &) const = default;
};

struct DrawnSlip {
    QList<SlipText> texts;
    QList<SlipPicture> pictures;
};

// The member of one slip, read once per slip.
struct LiveMember {
    qint64 codeman = 0;
    QVector<QVariant> fields;            // the member record by position (0..52)
    QHash<QString, QVariant> named;      // the same by column name
    QList<members::DuesRow> rows;         // every dues row of the member; in MICR and OCR runs rows of amount 0 are
                                         // left out (they count as absent)

    QString field(int position) const;   // "" for Null or a position the record lacks
    QString text(const QString &name) const;
    // The member's row of (year, month 0..11); null when there is none.
    const members::DuesRow *row(int year, int month) const;
};

// The width in mm of a text in a font and a whole point size, measured at the printer's resolution.
using TextWidth = std::function<double(const QString &text, const QString &font, int points)>;

// What every slip of a run reads: the window's options and the main screen's settings, as plain values.
struct LiveRun {
    int workYear = 0;
    int outputMonth = 1;                 // 1 January .. 12; the dues rows of the output month have 월 outputMonth - 1
    QString monthText;                   // cboMonth's text, "5 월분"
    GiroOptions options;                 // chkComma, txtAmtGap, txtCodeGap, txtPersent, txtOcr(0), notices, memos ...
    AmountRules amounts;                 // the late fee and after-due rates read once, the flat-arrears accounts
    int itemCount = 0;                   // cboItem's entry count: member fields are numbered below it
    members::FieldFlags numeric{};        // the main screen's numeric-field marks, positions 0..33
    members::Captions captions{};         // the main screen's field captions
    QString fontName;                    // the preview's font box
    QString loginId;
    QString organisation;                // gsUser(0)
    QString userName;                    // gsUser(1)
    PaidTotals paidTotals;               // the association's paid dues by year and month, for the total items
    QStringList layoutItems;             // every layout row's 내용 in order: the after-due amount reads its amount rows
    Rules rules;                         // the rules table: the items' customer variants and built-in limits
    PrintEnvironment printEnv;           // 옵션/Env70.brv: the honorific and the title switch of the name items
    TextWidth textWidth;                 // the fitted address items measure their text with it
    std::function<QString(qint64 codeman)> photoFile;   // the member's photo for 그림 (slipPhotoFile); "" for none
    std::array<double, 3> zipGap{6, 6, 1};   // the print environment's gfZipGap(0..2): digit pitch, dash gap, dash flag
    // The route code of a trimmed zip as this run prints it: "" when the run prints none or knows none for the zip.
    std::function<QString(const QString &zip)> routeCode;
};

// What one slip carries from row to row.
struct SlipState {
    int index = 1;                       // the slip's place on the sheet, from 1
    qint64 lineAmount = 0;               // the code line's amount, whole won; 0 when none was found
    bool hasLineAmount = false;
};

// Where and how one layout row draws. The frame sets the place, the size (half to even, below 1 -> 10) and the
// font for every row; an item may move, change weight or font for its own texts.
class RowPen {
public:
    RowPen(DrawnSlip &out, double x, double y, double size, QString font, double sizeValue)
        : out_(out), x_(x), y_(y), size_(size), font_(std::move(font)), sizeValue_(sizeValue) {}

    double x() const { return x_; }
    double y() const { return y_; }
    double size() const { return size_; }
    const QString &font() const { return font_; }
    bool bold() const { return bold_; }
    // The leading number of 크기 as typed (0 for a text without one): the amount pitch compares it with 10.
    double sizeValue() const { return sizeValue_; }

    void setFont(const QString &font) { font_ = font; }
    void setSize(double size) { size_ = size < 1 ? 10 : size; }
    void setBold(bool bold) { bold_ = bold; }

    // The text at the row's place, or at (x, y).
    void text(const QString &text) { textAt(x_, y_, text); }
    void textAt(double x, double y, const QString &text);
    // Each character alone, the j-th (from 0) at x + j * pitch, on the row's line.
    void spaced(const QString &text, double pitch);
    // An amount right-aligned in 10 and spaced: 2 mm apart when 크기 is under 10, else txtAmtGap mm.
    void spacedAmount(const QString &text, const QString &amountGap);
    void picture(const SlipPicture &picture) { out_.pictures.append(picture); }

private:
    DrawnSlip &out_;
    double x_;
    double y_;
    double size_;
    QString font_;
    double sizeValue_;
    bool bold_ = false;
};

// What an item is handed for one layout row.
struct ItemCall {
    const GiroRow &row;
    const LiveMember &member;
    const LiveRun &run;
    SlipState &slip;
    RowPen &pen;
};
using ItemHandler = std::function<void(ItemCall &)>;

// The families of items, one handler each; the dispatch table names the family of every item text.
enum class ItemFamily {
    MemberField,       // three digits, a blank, a caption
    Amounts,           // 금액, 영수금액 and the supply and tax items, with their "_" twins
    Picture,           // 그림
    Instalments,       // 평생회비, 회차, 총금액, 총회차
    NameMarks,         // 성명 & 직책, 성명 & 직책2, 헬스, 골프, 동호수, 신문월간지
    Unpaid,            // 미수포함금액, 미수포함금액년, 미수금액
    ArrearsPrincipal,  // 미수금액원금, 납기후 금액, 가산금
    LastPayment,       // 최종입금일&입금액, 인출일자, 청구한달, 청구년도
    PreviousArrears,   // 전월까지미납액, 전월까지연체료
    Codes,             // 고객코드, (고객코드), 고객코드(년월포함), 전자납부번호, 지로번호
    Memos,             // 인물메모, 기타메모, 월분, 분기
    UnpaidMonths,      // 미납포함월분 .. 적요(월분)
    Periods,           // 년, 월, 기간
    Notices,           // 전체알림마당, 메모, 납부항목, 납입내역, 납부기한, 납입기한, 작성일자
    RecipientName,     // 성명 & 존칭, 성명>, 직책>, 존칭>, 회별, 분담금
    Addresses,         // 회사명(창봉투) .. 회사명
    ZipCodes,          // 우편번호, _우편번호, the three 집배코드 items
    Totals,            // 전월누계액, 년누계액, 후원금 납부내역, 초중고, 초중고15
    Placeholders,      // [항목1] .. [기타2]
};

// The handler of a family; empty for a family not drawn yet (its rows then draw nothing).
ItemHandler itemHandler(ItemFamily family);

} // namespace giro
