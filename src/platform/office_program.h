#pragma once
// LibreOffice run headless for what the program used to ask of an office program: printing workbooks and
// converting files of other kinds to workbooks it reads and fills. Callers
// hold a Program as a seam, so tests answer in place of LibreOffice.
#include <QString>
#include <QStringList>
#include <functional>

namespace office {

// The exit code of a run the caller cancelled.
inline constexpr int kCancelled = -2;

struct Program {
    // The full path of soffice; empty when LibreOffice is not installed.
    std::function<QString()> locate;
    // Runs the program with the arguments and waits for it; its exit code, -1 when it did not start or finish,
    // kCancelled when `going` (asked every few tenths of a second while it waits, when given) said to stop.
    std::function<int(const QString &program, const QStringList &arguments, const std::function<bool()> &going)> run;

    // soffice found on PATH, run as a process with a time-out.
    static Program system();
};

// The message shown when LibreOffice is missing.
QString missingMessage();

// Prints the files on the default printer: "soffice --headless -p <files>". Throws AppError with a Korean
// message: missingMessage() when LibreOffice is not installed, the exit code when it fails.
void printFiles(const Program &program, const QStringList &files);

// What a conversion made: the converted file, or why there is none.
struct Converted {
    QString path;          // empty when nothing was converted
    bool copied = false;   // the file was copied into the working folder (false: nothing was run)
    QString copyFailure;   // when the copy failed: the Korean line naming the file and the cause
    int code = 0;          // LibreOffice's exit code, -1 when it did not start or not finish in time, kCancelled
};

// Converts a copy of `file` to `format` ("xlsx") with the soffice at `soffice`, inside `work`, a folder the caller
// owns and removes: the copy, a profile of LibreOffice's own (so a running office is neither disturbed nor waited
// for) and the converted file all stay there, and the run is bounded by the program's deadline. `inFilter` names
// the import filter when the file's kind must be told ("Lotus:79"), empty to let LibreOffice tell it.
// `going`, when given, is asked while LibreOffice works; false ends it (code kCancelled).
Converted convertFile(const Program &program, const QString &soffice, const QString &file, const QString &format,
                      const QString &work, const QString &inFilter = {}, const std::function<bool()> &going = {});

} // namespace office
