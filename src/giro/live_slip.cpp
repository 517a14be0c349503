/*
 * Holds the lookups on a member's record, the pen that turns text into placed slip entries, and
 * the table from item family to drawing function. A handler reads the member and the run, and
 * writes through the pen, which appends to the slip it was built on.
 */
#include "giro/live_slip.h"

#include "common/byte_text.h"
#include "giro/live_amounts.h"
#include "giro/live_arrears.h"
#include "giro/live_codes.h"
#include "giro/live_history.h"
#include "giro/live_names.h"
#include "giro/live_notices.h"
#include "giro/live_totals.h"
#include "platform/vb.h"

namespace giro {

QString LiveMember::field(int position) const
{
    return position >= 0 && position < fields.size() ? fields.at(position).toString() : QString();
}

QString LiveMember::text(const QString &name) const { return named.value(name).toString(); }

// The first match wins. The pointer leads into rows, so it is valid only while that list is
// unchanged.
const members::DuesRow *LiveMember::row(int year, int month) const
{
    for (const members::DuesRow &r : rows)
        if (r.year == year && r.month == month)
            return &r;
    return nullptr;
}

// Font, size and weight are copied at this moment, so a handler must set them before it draws;
// later changes leave earlier texts alone.
void RowPen::textAt(double x, double y, const QString &text)
{
    out_.texts.append({text, x, y, font_, size_, bold_});
}

void RowPen::spaced(const QString &text, double pitch)
{
    for (qsizetype j = 0; j < text.size(); ++j)
        textAt(x_ + double(j) * pitch, y_, text.at(j));
}

// "12,000" gets four leading blanks, so at 2 mm its first digit stands 8 mm and its last 18 mm
// from x. Text over ten characters is not cut and runs further right.
void RowPen::spacedAmount(const QString &text, const QString &amountGap)
{
    constexpr int kAmountWidth = 10;
    spaced(text.rightJustified(kAmountWidth), sizeValue_ < 10 ? 2.0 : vb::Val(amountGap));
}

ItemHandler itemHandler(ItemFamily family)
{
    switch (family) {
    case ItemFamily::MemberField: return drawMemberField;
    case ItemFamily::Amounts: return drawAmount;
    case ItemFamily::Picture: return drawPicture;
    case ItemFamily::Instalments: return drawInstalment;
    case ItemFamily::NameMarks: return drawNameMark;
    case ItemFamily::Unpaid: return drawUnpaid;
    case ItemFamily::ArrearsPrincipal: return drawArrearsPrincipal;
    case ItemFamily::PreviousArrears: return drawPreviousArrears;
    case ItemFamily::LastPayment: return drawLastPayment;
    case ItemFamily::Codes: return drawCode;
    case ItemFamily::Memos: return drawMemo;
    case ItemFamily::UnpaidMonths: return drawUnpaidMonths;
    case ItemFamily::Periods: return drawPeriod;
    case ItemFamily::Notices: return drawNotice;
    case ItemFamily::RecipientName: return drawRecipientName;
    case ItemFamily::Addresses: return drawAddress;
    case ItemFamily::ZipCodes: return drawZip;
    case ItemFamily::Totals: return drawTotal;
    case ItemFamily::Placeholders: return drawPlaceholder;
    }
    // Calling an empty std::function throws, so test the result first.
    return {};
}

} // namespace giro
