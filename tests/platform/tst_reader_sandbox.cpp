// The reader's confinement, in a child process as the reader itself has it: once confined, opening a socket,
// opening or making a file for writing, writing through a descriptor opened for writing before, starting a program
// and removing a file are refused; reading a file and writing to its pipe still work. As root too: the filter
// needs no rights and root's rights do not pass it.
#include "platform/reader_sandbox.h"

#include "support/temp_program.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// What the confined child could and could not do: one letter each, '+' done, '-' refused with EPERM, '?' refused
// some other way.
QByteArray tryInChild(const QByteArray &readable, const QByteArray &dir)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const int earlier = ::open((dir + "/earlier.txt").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        char out[8] = "xxxxxxx";
        if (!reader::confineToReading({fds[1], STDERR_FILENO}))
            _exit(9);
        const auto mark = [](bool done) { return done ? '+' : errno == EPERM ? '-' : '?'; };
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        out[0] = mark(s >= 0);
        const int w = ::open((dir + "/new.txt").constData(), O_WRONLY | O_CREAT, 0600);
        out[1] = mark(w >= 0);
        const int rw = ::open(readable.constData(), O_RDWR);
        out[2] = mark(rw >= 0);
        out[3] = mark(::write(earlier, "x", 1) == 1);
        out[4] = mark(::unlink(readable.constData()) == 0);
        char *const argv[] = {const_cast<char *>("/bin/true"), nullptr};
        out[5] = mark(::execv("/bin/true", argv) == 0);
        const int r = ::open(readable.constData(), O_RDONLY);
        char byte = 0;
        out[6] = mark(r >= 0 && ::read(r, &byte, 1) == 1 && byte == 'A');
        _exit(::write(fds[1], out, 7) == 7 ? 0 : 8);
    }
    ::close(fds[1]);
    if (earlier >= 0)
        ::close(earlier);
    QByteArray got(16, '\0');
    const ssize_t n = ::read(fds[0], got.data(), got.size());
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "exit " + QByteArray::number(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return got.left(qMax<ssize_t>(n, 0));
}

} // namespace

class TestReaderSandbox : public QObject {
    Q_OBJECT
private slots:
    void confinedReaderCanOnlyRead()
    {
        TempProgram p;
        const QString readable = p.writeFile(QStringLiteral("명단.txt"), "ABC");
        const QByteArray got = tryInChild(QFile::encodeName(readable), QFile::encodeName(p.home()));
        // socket, new file, read-write open, earlier descriptor, unlink, exec refused; the read done.
        QCOMPARE(got, QByteArray("------+"));
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("new.txt")));
        QVERIFY(QFile::exists(readable));
        QFile earlier(p.home() + QStringLiteral("earlier.txt"));
        QCOMPARE(earlier.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReaderSandbox)
#include "tst_reader_sandbox.moc"
