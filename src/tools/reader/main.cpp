// dongmun-reader: reads one file that another program wrote (a workbook, a dBASE, FoxPro, Paradox or Access table)
// and sends what it holds to the program over its standard output, as frames (platform/reader_frames.h). It runs
// as a process of its own under limits it sets on itself before it reads, so that a library that crashes, loops
// or takes all memory on a damaged file ends this process only.
//
//   dongmun-reader --memory BYTES --cpu SECONDS open KIND PATH [PAGE]         the tables and their columns
//   dongmun-reader --memory BYTES --cpu SECONDS rows KIND PATH TABLE [PAGE]   the rows of a table
// PAGE (auto, cp949, utf8; auto when left out) is the code page a dBASE or FoxPro table's texts are read in.
//   dongmun-reader --memory BYTES --cpu SECONDS sheet PATH INDEX MAXROWS
#include "platform/app_error.h"
#include "platform/import_source.h"
#include "platform/reader_frames.h"
#include "platform/reader_process.h"
#include "platform/reader_sandbox.h"
#include "platform/spreadsheet_reader.h"

#include <QStringList>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace {

// Rows and cells go out in batches of about this many bytes.
constexpr qsizetype kBatchBytes = 256 * 1024;

int framesOut = -1;

// Writes a frame whole; a parent that has gone away ends the reader.
void send(reader::Tag tag, const QByteArray &payload)
{
    const QByteArray bytes = reader::frame(tag, payload);
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(framesOut, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        p += n;
        left -= n;
    }
}

void setLimit(int resource, rlim_t value)
{
    rlimit limit{value, value};
    if (resource == RLIMIT_CPU)
        limit.rlim_max = value + 5;   // the soft limit signals first; the hard one ends it for sure
    setrlimit(resource, &limit);
}

void sendOpen(importsrc::SourceKind kind, const QString &path, importsrc::TextPage page)
{
    const std::unique_ptr<importsrc::Source> source = importsrc::openSourceHere(path, kind, page);
    QList<reader::TableInfo> tables;
    for (const QString &name : source->tables())
        tables << reader::TableInfo{name, source->columns(name)};
    send(reader::Tag::Tables, reader::encodeTables(tables));
    if (const importsrc::PageUsed used = source->pageUsed(); !used.name.isEmpty())
        send(reader::Tag::Page, reader::encodePage(used));
}

void sendRows(importsrc::SourceKind kind, const QString &path, const QString &table, importsrc::TextPage page)
{
    const std::unique_ptr<importsrc::Source> source = importsrc::openSourceHere(path, kind, page);
    reader::RowsEncoder batch;
    quint32 cuts = 0;
    source->readRows(table, [&](const importsrc::Row &read) {
        cuts += quint32(batch.add(read));
        if (batch.bytes() >= kBatchBytes)
            send(reader::Tag::Rows, batch.take());
        return true;
    });
    if (!batch.isEmpty())
        send(reader::Tag::Rows, batch.take());
    send(reader::Tag::Cuts, reader::encodeCuts(cuts));
}

void sendCells(QList<sheet::Cell> &cells)
{
    qsizetype from = 0, bytes = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QVariant &v = cells.at(i).value;
        bytes += 24 + (v.typeId() == QMetaType::QString ? v.toString().size() * 2 : 0);
        if (bytes >= kBatchBytes) {
            send(reader::Tag::Cells, reader::encodeCells(cells, from, i + 1 - from));
            from = i + 1;
            bytes = 0;
        }
    }
    if (from < cells.size())
        send(reader::Tag::Cells, reader::encodeCells(cells, from));
    cells.clear();
}

// The cells go out while the sheet is read, its head (size, formats, name) once it is all read.
void sendSheet(const QString &path, int index, int maxRows)
{
    sheet::Sheet s = sheet::readSheetHere(path, index, maxRows, sendCells);
    sendCells(s.cells);
    send(reader::Tag::SheetHead, reader::encodeSheetHead(s));
}

int usage()
{
    send(reader::Tag::Failure, reader::encodeFailure({AppError::InvalidArgument,
                                                      QStringLiteral("파일을 읽는 프로그램에 잘못된 명령이 주어졌습니다.")}));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The frames go out on a descriptor of their own; whatever a library prints on the standard output goes
    // where its complaints go, so it can never be taken for a frame.
    framesOut = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    if (framesOut < 0)
        return 3;
    // A pipe that holds a whole batch or more: the reader goes on reading while the program takes the last one,
    // instead of waking it for every 64 KB. Where the system refuses, the pipe stays as it was.
    fcntl(framesOut, F_SETPIPE_SZ, int(4 * kBatchBytes));
    setLimit(RLIMIT_CORE, 0);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool ok = true;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        const QString name = args.takeFirst();
        const qlonglong value = args.takeFirst().toLongLong(&ok);
        if (!ok || value <= 0)
            return usage();
        if (name == QLatin1String("--memory")) {
#ifndef __SANITIZE_ADDRESS__   // AddressSanitizer reserves terabytes of address space for itself
            setLimit(RLIMIT_AS, rlim_t(value));
#endif
        }
        else if (name == QLatin1String("--cpu"))
            setLimit(RLIMIT_CPU, rlim_t(value));
        else
            return usage();
    }
    // From here on the reader can only read: whatever a file makes of a library cannot reach the network, start
    // a program or change a file. Its frames and its complaints are all it writes.
    if (!reader::confineToReading({STDOUT_FILENO, STDERR_FILENO, framesOut})) {
        send(reader::Tag::Failure,
             reader::encodeFailure({AppError::InternalError,
                                    QStringLiteral("파일을 읽는 프로그램을 읽기 전용으로 제한하지 못했습니다.")}));
        return 3;
    }
    const QString command = args.value(0);
    const QString path = command == QLatin1String("sheet") ? args.value(1) : args.value(2);
    // The code page comes last, after the path (and the table); left out it is "auto".
    const qsizetype pageAt = command == QLatin1String("open") ? 3 : 4;
    importsrc::TextPage page = importsrc::TextPage::Auto;
    bool pageOk = args.size() == pageAt;
    if (args.size() == pageAt + 1) {
        const std::optional<importsrc::TextPage> named = reader::pageOfArgument(args.at(pageAt));
        pageOk = named.has_value();
        page = named.value_or(importsrc::TextPage::Auto);
    }
    try {
        if (command == QLatin1String("open") && pageOk && reader::kindOfArgument(args.at(1)))
            sendOpen(*reader::kindOfArgument(args.at(1)), args.at(2), page);
        else if (command == QLatin1String("rows") && pageOk && reader::kindOfArgument(args.at(1)))
            sendRows(*reader::kindOfArgument(args.at(1)), args.at(2), args.at(3), page);
        else if (command == QLatin1String("sheet") && args.size() == 4)
            sendSheet(args.at(1), args.at(2).toInt(), args.at(3).toInt());
        else
            return usage();
    } catch (const AppError &e) {
        send(reader::Tag::Failure, reader::encodeFailure({e.number, e.description}));
        return 1;
    } catch (const std::bad_alloc &) {
        send(reader::Tag::Failure,
             reader::encodeFailure({AppError::Overflow,
                                    reader::failedReadMessage(path,
                                                              QStringLiteral("읽는 데 드는 메모리가 한도를 넘어 그만두었습니다."))}));
        return 1;
    }
    send(reader::Tag::Done, QByteArray());
    return 0;
}
