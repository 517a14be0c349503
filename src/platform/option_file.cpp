/*
 * Holds an option file as plain text lines and gives them a type only when a caller asks for one.
 * The getters parse `lines` afresh on each call and fall back to the layout's default for that
 * index; the setters change `lines` in memory alone, and nothing reaches the disk until write() or
 * save(). open() is the usual way in, since the constructor reads nothing.
 */
#include "platform/option_file.h"

#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/error_log.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSource = QStringLiteral("option_file.cpp");
}

QString OptionValue::written() const
{
    return kind == Number ? vb::PrintNumber(number) : text;
}

OptionFile::OptionFile(QString path, QList<OptionValue> layout)
    : path_(paths::withSlash(path).chopped(1)), layout_(std::move(layout))
{
}

QString OptionFile::optionPath(const QString &programFolder, const QString &name)
{
    return paths::withSlash(programFolder) + QStringLiteral("옵션/") + name;
}

OptionFile OptionFile::options(const QString &programFolder, const QString &name, QList<OptionValue> layout)
{
    return open(optionPath(programFolder, name), std::move(layout));
}

OptionFile OptionFile::open(const QString &path, QList<OptionValue> layout)
{
    OptionFile f(path, std::move(layout));
    if (f.exists()) {
        // A file that exists but cannot be read is not overwritten here: `lines` stays empty, so
        // the getters give defaults, and created() stays false.
        if (!f.load())
            LogError(kSource, QStringLiteral("OptionFile::open"),
                     AppError(AppError::PermissionDenied, QStringLiteral("설정 파일을 읽을 수 없습니다: ") + f.path_,
                              kSource));
        return f;
    }
    // `lines` is still empty, so this takes every default of the layout. created_ is set before
    // saving and stays true even if the save fails.
    f.lines = f.linesToWrite();
    f.created_ = true;
    try {
        f.save();
    } catch (const AppError &e) {
        // The defaults still serve this run; the next start tries again.
        LogError(kSource, QStringLiteral("OptionFile::open"), e);
    }
    return f;
}

bool OptionFile::exists() const
{
    return QFileInfo::exists(paths::findCaseInsensitive(path_));
}

bool OptionFile::load()
{
    QFile f(paths::findCaseInsensitive(path_));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = vb::readLines(f.readAll());
    return true;
}

OptionValue OptionFile::slot(int i) const
{
    // Past the layout this is an empty Text, which writes as "" and counts as 0.
    return i >= 0 && i < layout_.size() ? layout_[i] : OptionValue();
}

QString OptionFile::lineAt(int i) const { return lineAt(i, slot(i).written()); }

QString OptionFile::lineAt(int i, const QString &def) const
{
    return i >= 0 && i < lines.size() ? lines[i] : def;
}

QString OptionFile::textAt(int i) const
{
    const OptionValue v = slot(i);
    // A Number default is trimmed to match what a stored line reads back as: 12 gives "12", not
    // the " 12 " that written() makes.
    return textAt(i, v.kind == OptionValue::Number ? vb::Str(v.number).trimmed() : v.text);
}

QString OptionFile::textAt(int i, const QString &def) const
{
    if (i < 0 || i >= lines.size())
        return def;
    return vb::InputFields(lines[i]).value(0);
}

QString OptionFile::wholeValue(const QString &line)
{
    const QString v = line.trimmed();
    // The size check keeps a lone quote from counting as both ends. Blanks inside the quotes
    // survive, as trimming came first.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        return v.mid(1, v.size() - 2);
    return v;
}

namespace {
double defaultNumber(const OptionValue &v)
{
    return v.kind == OptionValue::Number ? v.number : vb::Val(v.text);
}

template <typename Int, typename Convert>
Int converted(double value, Int fallback, Convert convert)
{
    // The conversions throw AppError for a value out of range: 40000 does not fit 16 bits, so
    // intAt(i, 5) on such a line gives 5.
    try {
        return convert(value);
    } catch (const AppError &) {
        return fallback;
    }
}
} // namespace

double OptionFile::numberAt(int i) const { return numberAt(i, defaultNumber(slot(i))); }

double OptionFile::numberAt(int i, double def) const
{
    if (i < 0 || i >= lines.size())
        return def;
    const QString v = vb::InputFields(lines[i]).value(0);
    // An empty value is a stored zero, not a missing one: with default 7, "" gives 0 and "abc"
    // gives 7.
    if (v.isEmpty())
        return 0;
    return vb::IsNumeric(v) ? vb::Val(v) : def;
}

// The layout's default is converted too, and one that does not fit becomes 0.
int OptionFile::intAt(int i) const { return intAt(i, converted(defaultNumber(slot(i)), 0, vb::CInt)); }

int OptionFile::intAt(int i, int def) const { return converted(numberAt(i, def), def, vb::CInt); }

qint64 OptionFile::longAt(int i) const
{
    return longAt(i, converted(defaultNumber(slot(i)), qint64(0), vb::CLng));
}

qint64 OptionFile::longAt(int i, qint64 def) const { return converted(numberAt(i, double(def)), def, vb::CLng); }

void OptionFile::reach(int i)
{
    // Each pass appends the default for the next free index. With one line present, reach(3) adds
    // entries 1, 2 and 3, and setLine then replaces the last.
    while (lines.size() <= i)
        lines << slot(int(lines.size())).written();
}

void OptionFile::setLine(int i, const QString &text)
{
    if (i < 0)
        return;
    reach(i);
    lines[i] = text;
}

void OptionFile::setNumber(int i, double value) { setLine(i, vb::PrintNumber(value)); }
// Kept apart from the double overload because 6.1f widened to double is 6.0999999..., no longer
// the short number that was set.
void OptionFile::setNumber(int i, float value) { setLine(i, vb::PrintNumber(value)); }
void OptionFile::setNumber(int i, qint64 value) { setLine(i, vb::PrintNumber(value)); }

QStringList OptionFile::linesToWrite() const
{
    QStringList out = lines;
    // Starts after the existing lines, so a file longer than its layout keeps its extra lines.
    for (qsizetype i = out.size(); i < layout_.size(); ++i)
        out << layout_[i].written();
    return out;
}

safefile::Result OptionFile::write() const
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const safefile::Result written = safefile::write(path_, codec::joinLines(linesToWrite()));
    // Other spellings are removed only after a successful write; otherwise a failure could leave
    // no file at all.
    if (!written)
        return written;
    // Other spellings of the same name would shadow this file for a reader that spells it their way.
    const QFileInfo fi(path_);
    const QDir dir = fi.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e != fi.fileName() && e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(e));
    return written;
}

void OptionFile::save() const { safefile::throwIfFailed(write()); }

QList<OptionSaveFailure> saveEach(const QList<const OptionFile *> &files)
{
    QList<OptionSaveFailure> failures;
    for (const OptionFile *f : files) {
        // Only AppError is collected; another exception would end the loop. The pointers must not
        // be null.
        try {
            f->save();
        } catch (const AppError &e) {
            failures << OptionSaveFailure{f->path(), e};
        }
    }
    return failures;
}

void saveAll(const QList<const OptionFile *> &files)
{
    // All files are tried before anything is thrown, but later failures are dropped; saveEach
    // returns them all.
    const QList<OptionSaveFailure> failures = saveEach(files);
    if (!failures.isEmpty())
        throw failures.first().error;
}
