#pragma once
// The parent's side of the reader process: starting it (found beside the program, no shell), waiting on it
// within the limits, and taking its frames. Everything it reads arrives as frames (platform/reader_frames.h).
#include "platform/app_error.h"
#include "platform/reader_control.h"
#include "platform/reader_frames.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace reader {

// The reader program: $DONGMUN_READER when set, else dongmun-reader beside the running program.
QString programPath();

// The message of a read that did not end as the reader meant: "파일을 읽는 중 오류가 났습니다: <file>" and why.
QString failedReadMessage(const QString &file, const QString &why);

// "파일 읽기를 취소하였습니다: <file's name>", what a read the user cancelled throws (AppError::Cancelled).
QString cancelledReadMessage(const QString &file);
// What an import says of a failure of any kind while it read `file`: an AppError as it is; std::bad_alloc (the
// program's memory ran out) and any other exception as failedReadMessage with a Korean reason, never the library's
// English.
AppError readFailure(const std::exception &e, const QString &file);

// Why a read that passed the budget of what it may build in the program ended (failedReadMessage's reason).
QString budgetMessage(qint64 budgetBytes);

// Counts what a read builds in the program against the control's budget.
class Budget {
public:
    Budget(const Control &control, const QString &file) : limit_(control.limits.budgetBytes), file_(file) {}
    // Adds a value of `chars` UTF-16 units; throws AppError (Overflow, failedReadMessage) once past the budget.
    void add(qint64 values, qint64 chars);

private:
    qint64 limit_;
    qint64 used_ = 0;
    QString file_;
};

// What a read whose frames do not hold together throws (DatabaseDamaged, failedReadMessage).
[[noreturn]] void failBadReply(const QString &file);

// The word that names a kind of file to the reader, and back (nothing for a word it does not know).
QString kindArgument(importsrc::SourceKind kind);
std::optional<importsrc::SourceKind> kindOfArgument(const QString &word);
// The same for the code page a dBASE or FoxPro table is read in ("auto", "cp949", "utf8").
QString pageArgument(importsrc::TextPage page);
std::optional<importsrc::TextPage> pageOfArgument(const QString &word);

// Runs the reader with the arguments on the file (which names it in messages) and hands each of its frames but
// the last to `take`, which returns false to stop early (the reader is then ended, and no error follows). Throws
// AppError: the reader's own failure as it sent it; a crash, a signal, a limit reached, a deadline passed or a
// frame that does not hold together as failedReadMessage (DatabaseDamaged); a cancel through the watch as
// Cancelled. Nothing the reader sent is handed on after the point of failure.
void run(const QStringList &arguments, const QString &file, const Control &control,
         const std::function<bool(Tag, const QByteArray &)> &take);

// A step of a read done in the program, not in the reader (LibreOffice converting the file first), shown by the
// control's watch as the read itself is: started when made, finished when it goes. going() is for the step's own
// waiting: it asks the watch (always true without one).
class WatchedStep {
public:
    WatchedStep(const Control &control, const QString &file);
    ~WatchedStep();
    WatchedStep(const WatchedStep &) = delete;
    WatchedStep &operator=(const WatchedStep &) = delete;
    std::function<bool()> going() const;

private:
    Watch *watch_;
};

// The arguments that set the reader's limits, before the command's own.
QStringList limitArguments(const Limits &limits);

} // namespace reader
