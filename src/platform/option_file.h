#pragma once
// The program's option files (옵션/<name>.brv and the few others like them): one value a line, code page 949,
// CR LF. A window describes its file as a list of values with their kind and default, reads typed values back
// and writes the file in the forms it has always had (a text unchanged, a number as " 12 " or "-1 ").
//
// Reading never aborts a start-up: a missing file is written with its defaults; a line past the end of a short
// file, or a number line that is not a number, gives that value's default and leaves the others alone.
// The file name is looked up case-insensitively; the spelling given here (the writer's) is the one written.
#include "platform/app_error.h"
#include "platform/safe_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <type_traits>

struct OptionValue {
    enum Kind {
        Line,     // a text read as the whole line, blanks included (honorifics, footers, free texts)
        Text,     // a text read as one value: surrounding blanks dropped, quotes removed
        Number,   // a number read as one value and written as " 12 "
    };
    Kind kind = Text;
    QString text;        // default of a Line or Text
    double number = 0;   // default of a Number

    static OptionValue line(const QString &def) { return {Line, def, 0}; }
    static OptionValue value(const QString &def) { return {Text, def, 0}; }
    // Any arithmetic default; a float keeps the 7 digits it shows (6.1f writes " 6.1 ").
    template <typename T>
    static OptionValue num(T def)
    {
        static_assert(std::is_arithmetic_v<T>);
        if constexpr (std::is_same_v<T, float>)
            return {Number, QString(), QString::number(double(def), 'g', 7).toDouble()};
        else
            return {Number, QString(), double(def)};
    }

    // The line this default writes.
    QString written() const;
};

class OptionFile {
public:
    // A file at a full path; `layout` gives the kinds and defaults of its lines (it may be empty or shorter than
    // the file: lines without a layout entry default to "" and 0).
    explicit OptionFile(QString path, QList<OptionValue> layout = {});

    // The path of 옵션/<name> under the program folder.
    static QString optionPath(const QString &programFolder, const QString &name);

    // Opens 옵션/<name> under the program folder (see open).
    static OptionFile options(const QString &programFolder, const QString &name, QList<OptionValue> layout = {});
    // Reads the file when it exists (found case-insensitively); otherwise takes the defaults and writes them.
    // A file that cannot be read or written is logged and the defaults are used: this never throws.
    static OptionFile open(const QString &path, QList<OptionValue> layout = {});

    // The lines as read (or as set); shorter than the layout when the file was short.
    QStringList lines;

    const QString &path() const { return path_; }
    const QList<OptionValue> &layout() const { return layout_; }
    // True when open() found no file and wrote the defaults.
    bool created() const { return created_; }
    // True when a file of this name exists in any spelling.
    bool exists() const;
    // Reads the file's lines; returns false (lines unchanged) when it is missing or unreadable.
    bool load();

    // Line i (from 0) read whole; a line past the end gives the default.
    QString lineAt(int i) const;
    QString lineAt(int i, const QString &def) const;
    // Line i read as one value (Input #): surrounding blanks dropped, a quoted value unquoted, up to a comma.
    QString textAt(int i) const;
    QString textAt(int i, const QString &def) const;
    // A line read as one value over the whole line: surrounding blanks dropped, a quoted value unquoted, commas
    // kept (a margin typed "1,5" comes back as typed).
    static QString wholeValue(const QString &line);
    // Line i read as a number: an empty line reads 0; a missing or non-numeric line gives the default.
    double numberAt(int i) const;
    double numberAt(int i, double def) const;
    // The number rounded half to even to a 16-bit integer; out of range gives the default too.
    int intAt(int i) const;
    int intAt(int i, int def) const;
    // The number rounded half to even to a 64-bit integer (money).
    qint64 longAt(int i) const;
    qint64 longAt(int i, qint64 def) const;

    // Set line i, filling any lines before it with their defaults.
    void setLine(int i, const QString &text);
    void setNumber(int i, double value);
    void setNumber(int i, float value);
    void setNumber(int i, qint64 value);
    void setNumber(int i, int value) { setNumber(i, qint64(value)); }

    // The lines save() writes: the lines, then the defaults of the layout entries past their end.
    QStringList linesToWrite() const;
    // Writes the file under its canonical spelling (folders made as needed) and removes copies of it spelled
    // differently, so that every reader finds this one. A failure keeps the old file and carries its Korean line.
    safefile::Result write() const;
    // As write(); throws AppError on failure.
    void save() const;

private:
    OptionValue slot(int i) const;
    void reach(int i);

    QString path_;
    QList<OptionValue> layout_;
    bool created_ = false;
};

struct OptionSaveFailure {
    QString path;
    AppError error;
};
// Saves every file even when one before it fails; returns the failures in the order of the files.
QList<OptionSaveFailure> saveEach(const QList<const OptionFile *> &files);
// As saveEach; the first failure is thrown afterwards.
void saveAll(const QList<const OptionFile *> &files);
