/*
 * Turns the select-all, range and mail commands into changes of the selection or a mailto link.
 * Both selecting commands gather the rows to pass over from the print flags, select the run
 * without them and answer with the row to make current. The mail command filters the addresses,
 * encodes them and hands the link to the caller's function.
 */
#include "roster/record_commands.h"

#include "platform/app_error.h"
#include "common/msgbox.h"
#include "platform/vb.h"

#include <cmath>

namespace roster {
namespace {

QList<int> leftOut(const QVariantList &printFlags, int first, int last, bool selectAllPrint)
{
    QList<int> out;
    if (selectAllPrint)
        return out;
    // Stops at the end of printFlags too, so a range reaching past the flags reads nothing out of
    // bounds.
    for (int r = first; r <= last && r < printFlags.size(); ++r)
        if (!selectableForPrint(printFlags.at(r), false))
            out.append(r);
    return out;
}

// Row 0 stands in when every row of the run was passed over.
int currentAfter(const members::Selection &selection) { return selection.isEmpty() ? 0 : selection.item(0); }

} // namespace

bool selectableForPrint(const QVariant &flag, bool selectAllPrint)
{
    // A Null reads as "" (never written, so not marked): the same members are selected as are printed.
    return selectAllPrint || flag.toString() != QLatin1String("1");
}

int selectRunExcept(members::Selection &selection, int first, int last, const QList<int> &leftOut)
{
    selection.selectRun(first, last, leftOut);
    return currentAfter(selection);
}

int selectAll(members::Selection &selection, const QVariantList &printFlags, bool selectAllPrint)
{
    const int n = int(printFlags.size());
    // Returns before the selection is touched, so an empty list keeps whatever was selected.
    if (n < 1)
        return -1;
    return selectRunExcept(selection, 0, n - 1, leftOut(printFlags, 0, n - 1, selectAllPrint));
}

int currentAfterSelectionChange(const members::Selection &selection, int current, int recordCount)
{
    if (recordCount >= 1 && selection.count() > 1)
        return selection.item(selection.count() - 1);
    return current;
}

std::optional<std::pair<int, int>> rangeToApply(const QString &gsRet, const QString &gsRet2, int recordCount)
{
    if (gsRet.isEmpty())
        return std::nullopt;
    double first = 0, last = 0;
    // A text that Val cannot read is treated like a cancelled dialog.
    try {
        first = vb::Val(gsRet);
        last = vb::Val(gsRet2);
    } catch (const AppError &) {
        return std::nullopt;
    }
    // Checked before the conversion to int, so a huge number never reaches the cast. Fractions are
    // cut afterwards: 2.7 becomes 2, but 10.5 in a list of 10 is refused.
    if (first < 1 || last < 1 || first > recordCount || last > recordCount)
        return std::nullopt;
    return std::make_pair(int(std::floor(first)), int(std::floor(last)));
}

std::pair<int, int> rangeRows(int first, int last)
{
    // Positions 3 to 5 give rows 2 to 4; the reversed 5 to 3 gives row 4 alone.
    return {first - 1, std::max(first, last) - 1};
}

int selectRange(members::Selection &selection, int first, int last, const QVariantList &printFlags, bool selectAllPrint)
{
    const auto [a, b] = rangeRows(first, last);
    return selectRunExcept(selection, a, b, leftOut(printFlags, a, b, selectAllPrint));
}

QStringList mailAddresses(const QStringList &emails)
{
    QStringList out;
    for (const QString &e : emails)
        if (!e.isEmpty() && e.contains(QLatin1Char('@')))
            out << e;
    return out;
}

QUrl mailtoUrl(const QStringList &addresses)
{
    QByteArray encoded;
    for (const QString &a : addresses) {
        if (!encoded.isEmpty())
            encoded += ',';
        // The comma is not among the characters kept, so one inside an address becomes %2C and
        // cannot be taken for the separator added above; likewise "?" becomes %3F and "&" becomes
        // %26.
        encoded += QUrl::toPercentEncoding(a, "@!$'*+-._~");
    }
    return QUrl::fromEncoded("mailto:" + encoded, QUrl::StrictMode);
}

QString noMailAddressMessage()
{
    return QStringLiteral("선택한 회원 중에 전자우편(E-Mail) 주소가 있는 회원이 없습니다.");
}

bool mailToSelected(const QStringList &emails, const std::function<bool(const QUrl &)> &open)
{
    const QStringList addresses = mailAddresses(emails);
    if (addresses.isEmpty()) {
        MsgBox(noMailAddressMessage(), vbInformation);
        return false;
    }
    // The result of open is not passed on: true means only that it was called.
    open(mailtoUrl(addresses));
    return true;
}

} // namespace roster
