#pragma once
// What the dues panel's boxes do while the user edits them, as text in and text out: the amount boxes show their
// digits while edited and the grouped amount otherwise, and the date boxes put in the separators of a date typed
// as digits. The window only applies these.
#include <QChar>
#include <QDate>
#include <QString>
#include <utility>

namespace dues {

// xtxtDon_GotFocus: the amount as plain digits (a leading minus kept) for editing: "12,000" gives "12000".
QString amountForEditing(const QString &shown);
// xtxtDon_LostFocus: the number of the box's digits grouped "###,###,##0"; an empty box shows "0".
QString amountForShowing(const QString &typed);

// xTxtDate_KeyPress: the date box's text once the key `key` has been pressed and before it goes in (typed at the
// end of the text): a "." after the year's four characters and after the month's two, unless the text is written
// with "-". Backspace, the clipboard keys Ctrl+C, Ctrl+V and Ctrl+X and a typed "." or "-" leave the text alone.
// Typing 20230512 into an empty box gives "2023.05.12", and so does typing 2023.05.12.
QString dateBeforeKey(const QString &text, QChar key);
// Whether dateBeforeKey runs for a typed character (Backspace and the clipboard keys pass untouched).
bool dateRuleTakes(QChar key);

// The certificate opener's first step: the period the period frame opens with, 1 January to 1 December of the
// work year (the pickers show year and month).
std::pair<QDate, QDate> certificatePeriod(int workYear);

} // namespace dues
