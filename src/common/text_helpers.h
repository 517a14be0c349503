#pragma once
// Small cleaners for what users type and what older files hold: spaces, line breaks, the digits of amounts and
// numbers, dotted dates, the dash after a telephone prefix and the resident-number check. Every function takes its
// text by value and returns a new text; the adapters in common/ui apply them to text boxes.
#include <QString>

// An ASCII digit 0..9 (not the other Unicode digits QChar::isDigit takes).
bool isAsciiDigit(QChar c);
// A text made only of ASCII digits; "" is not.
bool isAsciiDigits(const QString &text);

// The text with leading and trailing spaces (U+0020 only) removed; tabs and line breaks stay.
QString TrimSpaces(const QString &text);

// The text without any space character (U+0020). Tabs, line breaks and full-width spaces remain.
QString xTrim(const QString &text);

// The text with leading and trailing spaces removed, then without CR and LF; spaces inside stay.
QString RemoveEnter(const QString &text);

// The ASCII digits of the text, with "-" in front when the trimmed text begins with "-". Line breaks and the
// spaces around the text are ignored; a "-" elsewhere is dropped. The argument is not changed: a caller that
// wants the cleaned text itself uses RemoveEnter.
QString Su(const QString &text);
// The digits and every "-" of the text, in order (zip codes, house numbers like 123-45).
QString SuJuso(const QString &text);
// The digits and "." characters of the text, "-" in front when the text holds "-" anywhere.
QString SuPoint(const QString &text);

// Every character that is not an ASCII digit becomes ".": 2003/01/05 gives 2003.01.05.
QString PointDate(const QString &text);

// The text of a telephone box while it is typed: a "-" is appended when the trimmed text is "02", a mobile
// prefix "01x" or a three-digit area code. Otherwise the text comes back unchanged.
QString TelNoInput(const QString &text);

// The check of a resident registration number. Numbers issued since October 2020 no longer end in a check digit,
// so a mismatch is a warning for the user, not a refusal.
struct JIdCheck {
    enum Outcome {
        Valid,               // 13 digits and the check digit agrees
        CheckDigitMismatch,  // 13 digits, the last one is not the check digit: may be a number issued since 2020-10
        NotAResidentNumber,  // not 13 digits (a dash after the sixth digit is allowed)
    };
    Outcome outcome = NotAResidentNumber;

    // True when the number may be kept (valid, or a mismatch that may be a newer number).
    bool accepted() const { return outcome != NotAResidentNumber; }
    bool checkDigitMatches() const { return outcome == Valid; }
    // The text to show the user for a mismatch; empty otherwise.
    QString warning() const;
};
JIdCheck JIdChk(const QString &text);
