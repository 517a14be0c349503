#pragma once
// The run-time semantics the program's numbers, dates and settings files have always had: how a text reads as a
// number, how a number rounds to an integer, how values are formatted through masks, how dates carry, and the
// sequential-file forms of the option files (code page 949, CR LF).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vb {

// --- numbers ---

// The leading numeric part of a text: blanks, tabs and line feeds are skipped anywhere ("1 2" reads 12), an
// optional sign, digits with one decimal point, an exponent with E or D ("1e3" reads 1000), or a "&H" (hex) or
// "&O" (octal) prefix; reading stops at the first character that does not fit. "" and "abc" read 0.
// Hex and octal values that fit 16 bits read as signed 16-bit ("&HFFFF" is -1), those that fit 32 bits as signed
// 32-bit. Throws AppError 6 when the number is too large for a double.
double Val(const QString &text);

// True when the whole text (surrounding blanks allowed) is one number in the forms Val reads; "" is not.
bool IsNumeric(const QString &text);

// Round half to even ("banker's rounding"): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2.
// CInt throws AppError 6 (overflow) outside -32768..32767. CLng is 64-bit here, since money is a 64-bit count of
// won; it throws AppError 6 outside that range or for a value that is not a number.
int CInt(double value);
qint64 CLng(double value);

// A number as text the way Str does: a blank in place of a plus sign, the shortest decimal form (15 significant
// digits at most): 12 -> " 12", -1 -> "-1", 0.5 -> " 0.5".
QString Str(double value);
// A single-precision value shows 7 significant digits, so 6.1f is " 6.1", not its double expansion.
QString Str(float value);
QString Str(qint64 value);
inline QString Str(int value) { return Str(qint64(value)); }

// --- Format ---

// Number masks: "0" is a digit always shown, "#" a digit shown when significant, "," between digit places turns
// on thousands grouping, "." the decimal point; other characters (and text in "..." or after "\") are literal.
// Up to three sections separated by ";" (positive;negative;zero). Shown digits round half away from zero.
// "#,##0": 1234567 -> "1,234,567", 0 -> "0"; "##,###,###": 0 -> ""; "000": 7 -> "007"; "0.0": 2.25 -> "2.3";
// "000-000": 12345 -> "012-345". An empty mask gives the number as Str does, without the leading blank.
QString Format(double value, const QString &mask);
QString Format(qint64 value, const QString &mask);
inline QString Format(int value, const QString &mask) { return Format(qint64(value), mask); }

// Date masks, letters in either case: yyyy, yy, m, mm (month; minutes when it follows an hour), mmm, mmmm ("5월"),
// d, dd, ddd ("일".."토"), dddd ("일요일"), h, hh, n, nn, s, ss, AM/PM; other characters are literal.
// "yyyy-mm-dd hh:nn:ss", "yyyy.mm.dd", "yyyymmdd", "yyyy년 m월 d일", "yyyy-MM-dd HH:mm:ss" all work.
QString Format(const QDateTime &value, const QString &mask);
QString Format(const QDate &value, const QString &mask);

// A text: formatted as a number when it is numeric, as a date when it is a date ("2024-05-01", "2024.05.01",
// "2024/05/01", with an optional time " hh:mm:ss"), and returned unchanged otherwise.
QString Format(const QString &value, const QString &mask);

// --- dates ---

// The date of year, month, day with carry: month 13 is January of the next year, month 0 December of the year
// before, day 0 the last day of the month before, day 32 of January is 1 February; negative values carry back.
// Years 0..29 mean 2000..2029 and 30..99 mean 1930..1999, as the two-digit forms always have.
// Throws AppError 5 when the result falls outside the years 100..9999.
QDate DateSerial(int year, int month, int day);

// --- sequential files (Print #, Input #, Line Input #) ---

// A number as Print # writes it: Str and one trailing blank: " 12 ", "-1 ", " 0 ".
QString PrintNumber(double value);
QString PrintNumber(float value);
QString PrintNumber(qint64 value);
inline QString PrintNumber(int value) { return PrintNumber(qint64(value)); }

// The fields of one line as Input # reads them: fields end at a comma or the line end; blanks around a field are
// dropped; a field that starts with a double quote runs to the next double quote and is taken without the quotes
// (anything between the closing quote and the next comma is dropped). "" gives one empty field.
QStringList InputFields(const QString &line);

// Reads a sequential text file (code page 949) value by value or line by line, as Input # and Line Input # do.
class SeqReader {
public:
    explicit SeqReader(const QByteArray &bytes);
    // Reads the whole file; throws AppError 53 when it cannot be opened.
    static SeqReader fromFile(const QString &path);

    bool atEnd() const;
    // Input #: the next field; a line end also ends a field. Throws AppError 62 at the end of the file.
    QString input();
    // Line Input #: the rest of the current line without its line end (CR LF, LF or CR). Throws AppError 62 at the end.
    QString lineInput();

private:
    QString text_;
    qsizetype pos_ = 0;
};

// Collects lines in the Print # forms and writes them as code page 949 with CR LF line ends.
class SeqWriter {
public:
    // Print # text: the text unchanged on its own line.
    void printText(const QString &text) { lines_ << text; }
    // Print # number: " 12 ", "-1 ".
    void printNumber(double value) { lines_ << PrintNumber(value); }
    void printNumber(float value) { lines_ << PrintNumber(value); }
    void printNumber(qint64 value) { lines_ << PrintNumber(value); }
    void printNumber(int value) { lines_ << PrintNumber(value); }
    const QStringList &lines() const { return lines_; }
    QByteArray bytes() const;
    // Replaces the file (folders made as needed); throws AppError 75 (path or file access error) on failure.
    void save(const QString &path) const;

private:
    QStringList lines_;
};

// The lines of a file as Line Input # gives them, for code that wants them all at once.
QStringList readLines(const QByteArray &bytes);
// Writes lines as code page 949 with CR LF after every line, replacing the file through a temporary one so that
// a failed write leaves the old file whole; throws AppError 75 with the Korean line of safefile on failure.
void writeLines(const QString &path, const QStringList &lines);

} // namespace vb
