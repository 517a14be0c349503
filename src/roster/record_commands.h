#pragma once
// The record screen's commands on the grid selection: select-all and range selection (members marked "left out
// of printing" are passed over unless the menu says otherwise) and mail to the selected members.
#include "members/selection.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

namespace roster {

// Whether a row is selected by select-all or a range: always when mnuSelectAllPrint is ticked, otherwise when its
// 입력일시 is not "1" (a Null, never written, reads as "" and is selected, as printing copies it).
bool selectableForPrint(const QVariant &입력일시, bool selectAllPrint);

// Select-all over the list: printFlags holds each row's 입력일시 in list order. Returns the row to make current
// (the first selected row, else row 0), or -1 for an empty list, which changes nothing.
int selectAll(members::Selection &selection, const QVariantList &printFlags, bool selectAllPrint);

// Selects the 0-based positions first..last except the rows given (any earlier selection dropped), without a
// per-row walk; returns the row to make current as selectAll does. Select-all and the range end here.
int selectRunExcept(members::Selection &selection, int first, int last, const QList<int> &leftOut);

// After the user changed the grid selection: with two or more rows the last item (the row added last) becomes the
// current row, otherwise the current row stays; the counter then reads "선택 : <count>".
int currentAfterSelectionChange(const members::Selection &selection, int current, int recordCount);

// The range handed back by the range window (1-based texts; both empty when cancelled), as 1-based first and
// last, when both lie within the list; nothing otherwise.
std::optional<std::pair<int, int>> rangeToApply(const QString &gsRet, const QString &gsRet2, int recordCount);
// The 0-based rows a range of 1-based positions selects: the walk starts at the first position and takes it even
// when the last lies before it.
std::pair<int, int> rangeRows(int first, int last);
// Selects the 1-based positions first..last by the rule of select-all; returns the row to make current as
// selectAll does.
int selectRange(members::Selection &selection, int first, int last, const QVariantList &printFlags, bool selectAllPrint);

// The addresses of the selected members that can take mail (an "@" in them), in selection order, as stored.
QStringList mailAddresses(const QStringList &emails);
// "mailto:" with the addresses separated by commas, as desktop mail programs read them; each address is
// percent-encoded, so that no address can add a subject, body or header of its own.
QUrl mailtoUrl(const QStringList &addresses);
QString noMailAddressMessage();
// The mail command: opens the mail program through `open` with the selected members' addresses, or tells the
// user when none of them has one and opens nothing. Returns whether the mail program was asked to open.
bool mailToSelected(const QStringList &emails, const std::function<bool(const QUrl &)> &open);

} // namespace roster
