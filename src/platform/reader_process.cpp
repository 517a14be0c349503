/*
 * Runs one read in a separate process and turns its output into callbacks or an AppError. run()
 * starts the program with the limits first and the caller's arguments after them, feeds its
 * standard output to a FrameReader and passes the frames to the caller, watching for silence, a
 * total deadline and a cancel in the same loop. Scope objects end the process and close the watch
 * however the loop is left. The word tables translate enum values to command-line words and back,
 * so both sides must agree on them. Budget and WatchedStep serve work done in the program itself,
 * with the same messages and the same watch.
 */
#include "platform/reader_process.h"

#include "platform/app_error.h"
#include "platform/error_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <csignal>

namespace reader {
namespace {

const QString kSource = QStringLiteral("reader_process");
const QString kProgramName = QStringLiteral("dongmun-reader");

// How often the watch hears of the read while the reader is busy.
constexpr int kWatchEveryMs = 150;

QString shortName(const QString &file) { return QFileInfo(file).fileName(); }

[[noreturn]] void failRead(const QString &file, const QString &why, int number = AppError::DatabaseDamaged)
{
    throw AppError(number, failedReadMessage(file, why), kSource);
}

// The reader, ended on every way out of a run.
class Child {
public:
    // Covers the exits that call no stop() themselves: the last frame, a caller that wants no
    // more, and any exception, including one thrown by the caller's own callback.
    ~Child() { stop(); }
    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            // Waits for the kill to take effect, so the exit state can be read afterwards; five
            // seconds bounds the wait.
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

struct WatchScope {
    Watch *watch;
    ~WatchScope()
    {
        if (watch)
            watch->finished();
    }
};

// Why a reader that ended without a last frame ended, for the user: its processor time used up (the kernel's
// signal for it), or anything else a damaged file can do to a library.
QString endingOf(const QProcess &p, int cpuSeconds)
{
    // For a process ended by a signal, Qt on Unix gives the signal's number as the exit code, so
    // it is compared only after CrashExit; a normal exit with the same number is not a time limit.
    if (p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGXCPU)
        return QStringLiteral("처리 시간 한도(%1초)를 넘겨 그만두었습니다.").arg(cpuSeconds);
    return QStringLiteral("파일이 손상되었거나 읽을 수 없는 형식입니다.");
}

} // namespace

QString programPath()
{
    // A variable set to an empty text counts as not set. The value is used as a path: run() tests
    // it as a file, so a bare name is not searched for in PATH.
    const QString set = qEnvironmentVariable("DONGMUN_READER");
    if (!set.isEmpty())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(kProgramName);
}

QString failedReadMessage(const QString &file, const QString &why)
{
    return QStringLiteral("파일을 읽는 중 오류가 났습니다: %1\n%2").arg(shortName(file), why);
}

QString cancelledReadMessage(const QString &file)
{
    return QStringLiteral("파일 읽기를 취소하였습니다: %1").arg(shortName(file));
}

WatchedStep::WatchedStep(const Control &control, const QString &file) : watch_(control.watch)
{
    // Zero stands where run() gives a process id, as this step has no reader process.
    if (watch_)
        watch_->started(file, 0);
}

WatchedStep::~WatchedStep()
{
    if (watch_)
        watch_->finished();
}

std::function<bool()> WatchedStep::going() const
{
    // Without a watch the function returned is empty, so it must be tested before it is called.
    // With one, the lambda holds its own copy of the pointer and may outlive this step, but not
    // the Watch.
    if (!watch_)
        return {};
    return [watch = watch_] { return watch->going(0); };
}

AppError readFailure(const std::exception &e, const QString &file)
{
    if (auto *a = dynamic_cast<const AppError *>(&e))
        return *a;
    // The library's own text goes to the log only; the user gets one of the two fixed messages
    // below.
    LogLine(kSource, QStringLiteral("readFailure"), QString::fromLocal8Bit(e.what()));
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return AppError(AppError::Overflow,
                        failedReadMessage(file, QStringLiteral("메모리가 모자라 화일을 읽지 못했습니다.")), kSource);
    return AppError(AppError::InternalError, failedReadMessage(file, QStringLiteral("화일을 읽지 못했습니다.")),
                    kSource);
}

QString budgetMessage(qint64 budgetBytes)
{
    // Whole megabytes, rounded down: a budget of 300,000,000 bytes is shown as 286MB.
    return QStringLiteral("읽은 자료가 이 프로그램이 한 번에 다룰 수 있는 크기(%1MB)를 넘어 그만두었습니다. "
                          "화일을 나누어 가져오십시요.")
        .arg(budgetBytes / (1024 * 1024));
}

void Budget::add(qint64 values, qint64 chars)
{
    // Each value costs a fixed kCellCost and each UTF-16 unit two bytes: 10 values with 1,000
    // units in all add 10 * kCellCost + 2,000. Reaching the limit exactly still passes. The total
    // only grows, so freeing what was read gives nothing back.
    used_ += values * kCellCost + chars * 2;
    if (used_ > limit_)
        throw AppError(AppError::Overflow, failedReadMessage(file_, budgetMessage(limit_)), kSource);
}

[[noreturn]] void failBadReply(const QString &file) { failRead(file, QStringLiteral("읽은 내용을 알아볼 수 없습니다.")); }

namespace {
const std::pair<importsrc::SourceKind, const char *> kKindWords[] = {
    {importsrc::SourceKind::Access, "access"},   {importsrc::SourceKind::Dbase, "dbase"},
    {importsrc::SourceKind::FoxPro, "foxpro"},   {importsrc::SourceKind::Lotus, "lotus"},
    {importsrc::SourceKind::Excel, "excel"},     {importsrc::SourceKind::Paradox, "paradox"},
    {importsrc::SourceKind::MemberFile, "member"},
};
} // namespace

QString kindArgument(importsrc::SourceKind kind)
{
    for (const auto &[k, word] : kKindWords)
        if (k == kind)
            return QString::fromLatin1(word);
    // A kind without an entry in kKindWords gives an empty word, so a new kind needs its entry
    // there.
    return QString();
}

std::optional<importsrc::SourceKind> kindOfArgument(const QString &word)
{
    // The comparison is exact, case included: "excel" is found, "Excel" is not.
    for (const auto &[k, w] : kKindWords)
        if (word == QLatin1String(w))
            return k;
    return std::nullopt;
}

QString pageArgument(importsrc::TextPage page)
{
    switch (page) {
    case importsrc::TextPage::Cp949: return QStringLiteral("cp949");
    case importsrc::TextPage::Utf8: return QStringLiteral("utf8");
    case importsrc::TextPage::Auto: break;
    }
    return QStringLiteral("auto");
}

std::optional<importsrc::TextPage> pageOfArgument(const QString &word)
{
    // Goes through pageArgument() so the words are spelled in one place; a new page must still be
    // added to this list to be recognised.
    for (const importsrc::TextPage page : {importsrc::TextPage::Auto, importsrc::TextPage::Cp949, importsrc::TextPage::Utf8})
        if (word == pageArgument(page))
            return page;
    return std::nullopt;
}

QStringList limitArguments(const Limits &limits)
{
    // Only these two limits go to the reader. The silence and deadline limits are kept by run(),
    // the budget by Budget.
    return {QStringLiteral("--memory"), QString::number(limits.memoryBytes), QStringLiteral("--cpu"),
            QString::number(limits.cpuSeconds)};
}

void run(const QStringList &arguments, const QString &file, const Control &control,
         const std::function<bool(Tag, const QByteArray &)> &take)
{
    const Limits &limits = control.limits;
    const QString program = programPath();
    if (!QFileInfo(program).isExecutable())
        failRead(file, QStringLiteral("파일을 읽는 프로그램(%1)을 찾을 수 없습니다. 프로그램을 다시 설치하여 주십시요.")
                           .arg(QDir::toNativeSeparators(program)),
                 AppError::FileNotFound);
    Child child;
    child.process.setProgram(program);
    child.process.setArguments(limitArguments(limits) + arguments);
    child.process.setStandardInputFile(QProcess::nullDevice());
    // What the libraries complain of on a damaged file can be endless; none of it is needed.
    child.process.setStandardErrorFile(QProcess::nullDevice());
    child.process.start(QIODevice::ReadOnly);
    if (!child.process.waitForStarted(10000))
        failRead(file, QStringLiteral("파일을 읽는 프로그램을 시작하지 못했습니다."), AppError::InternalError);
    // Made only once the process has started, so a failed start calls neither started() nor
    // finished(). Being declared after child, it is destroyed first: finished() is called before
    // the destructor of child ends a reader still running.
    WatchScope watching{control.watch};
    if (control.watch)
        control.watch->started(file, child.process.processId());

    FrameReader frames;
    QElapsedTimer sinceStart, sinceWord, sinceWatch;
    sinceStart.start();
    sinceWord.start();
    sinceWatch.start();
    qint64 items = 0;
    const auto logEnding = [&](const QString &why) {
        LogLine(kSource, QStringLiteral("run"),
                QStringLiteral("%1: %2 (%3, exit %4)")
                    .arg(shortName(file), why, arguments.value(0))
                    .arg(child.process.exitCode()));
    };
    for (;;) {
        // Every frame already here is handed on before the reader's state is looked at again. The reader's
        // silence is timed from here, so the time the caller takes over the rows is never held against it.
        bool handed = false;
        while (auto f = frames.next()) {
            handed = true;
            switch (f->first) {
            case Tag::Done:
                return;
            case Tag::Failure: {
                const std::optional<Failure> failure = decodeFailure(f->second);
                if (!failure)
                    failBadReply(file);
                throw AppError(failure->number, failure->description, kSource);
            }
            // The count is read here only for the watch's progress: batches of 500 and 300 rows
            // make it 800. A payload too short to hold one adds nothing but is still handed on,
            // and checking it is left to the decoder.
            default:
                // A batch of rows or cells begins with its count.
                if ((f->first == Tag::Rows || f->first == Tag::Cells) && f->second.size() >= 4)
                    items += qFromLittleEndian<quint32>(f->second.constData());
                if (!take(f->first, f->second))
                    return;
            }
        }
        // If the caller spent 40 seconds on a batch and quietMs were 30,000, the test below would
        // otherwise end a healthy reader. sinceStart is never restarted, so that time does count
        // toward deadlineMs.
        if (handed)
            sinceWord.restart();
        if (frames.bad()) {
            logEnding(QStringLiteral("bad frame"));
            failBadReply(file);
        }
        if (control.watch && sinceWatch.elapsed() >= kWatchEveryMs) {
            sinceWatch.restart();
            if (!control.watch->going(items)) {
                child.stop();
                throw AppError(AppError::Cancelled, cancelledReadMessage(file), kSource);
            }
        }
        if (sinceWord.elapsed() > limits.quietMs || sinceStart.elapsed() > limits.deadlineMs) {
            // Stopped before logging, so that the exit code in the log belongs to a process that
            // has ended.
            child.stop();
            logEnding(QStringLiteral("deadline"));
            failRead(file, QStringLiteral("%1초가 지나도록 읽기를 마치지 못해 그만두었습니다.")
                               .arg((sinceWord.elapsed() > limits.quietMs ? limits.quietMs : limits.deadlineMs) / 1000));
        }
        const bool running = child.process.state() != QProcess::NotRunning;
        // Returns early when output comes. The longest wait sets how soon a cancel or a deadline
        // is noticed: about 150 ms with a watch, a second without.
        if (running)
            child.process.waitForReadyRead(control.watch ? kWatchEveryMs : 1000);
        const QByteArray got = child.process.readAllStandardOutput();
        if (!got.isEmpty()) {
            frames.append(got);
            sinceWord.restart();
            // Back to the top so that whole frames are handed on before the end of the process is
            // considered; a last frame written just before exit still counts.
            continue;
        }
        // The state is asked again because the reader may have ended during the wait above.
        if (!running || child.process.state() == QProcess::NotRunning) {
            // The reader has ended and everything it wrote has been read: with no last frame it did not end
            // as it meant to.
            child.process.waitForFinished(5000);
            const QByteArray rest = child.process.readAllStandardOutput();
            if (!rest.isEmpty()) {
                frames.append(rest);
                continue;
            }
            const QString why = endingOf(child.process, limits.cpuSeconds);
            logEnding(child.process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                         : QStringLiteral("ended"));
            failRead(file, why);
        }
    }
}

} // namespace reader
