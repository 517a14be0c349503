/*
 * Builds the dial string from a telephone box, keeps the port settings, and runs one modem call at
 * a time. ModemCall::start opens the port, sends the command and starts the timer; onReadyRead
 * then collects the reply until it holds "OK". Cancelling, hanging up and the time-out all go
 * through end, which sends the hang-up command, closes the port and reports the outcome. Holding
 * port_ is what marks a call as running, so no separate flag has to be kept in step.
 */
#include "roster/dialler.h"

#include "platform/app_error.h"
#include "common/byte_text.h"
#include "common/text_helpers.h"
#include "platform/option_file.h"
#include "platform/vb.h"

namespace dialler {
namespace {

// The order port, outside line, prefix is the file's line order; loadComPort and saveComPort both
// rely on it.
const QList<OptionValue> kComPortLayout = {OptionValue::value(QStringLiteral("2")), OptionValue::value(QStringLiteral("0")),
                                           OptionValue::value(QStringLiteral("9"))};

} // namespace

bool ComPortSettings::outsideLine() const
{
    try {
        return vb::Val(sOutLine) != 0;
    } catch (const AppError &) {
        return false;   // a number too large to read is no box state
    }
}

QString comPortFile(const QString &appPath) { return OptionFile::optionPath(appPath, QStringLiteral("ComPort.brv")); }

ComPortSettings loadComPort(const QString &appPath)
{
    const OptionFile f = OptionFile::open(comPortFile(appPath), kComPortLayout);
    return {f.textAt(0), f.textAt(1), f.textAt(2)};
}

void saveComPort(const QString &appPath, const ComPortSettings &s)
{
    OptionFile f(comPortFile(appPath), kComPortLayout);
    f.lines = QStringList{s.sPort, s.sOutLine, s.sPrefix};
    f.save();
}

QString portDevice(const QString &port)
{
    const QString p = port.trimmed();
    bool number = false;
    const int n = p.toInt(&number);
    // COM numbers count from 1 and ttyS from 0, so "2" gives ttyS1. "0" and negative numbers are
    // passed on as text.
    if (number && n >= 1)
        return QStringLiteral("ttyS%1").arg(n - 1);
    return p;
}

QString dialString(const QString &boxText, const QString &ownAreaCode, bool outsideLine, const QString &prefix)
{
    QString number = boxText;
    // Looks at the untrimmed text and checks only the "~" in the last place but one: "000-0000~2"
    // becomes "000-0000".
    if (number.size() >= 2 && number[number.size() - 2] == QLatin1Char('~'))
        number.chop(2);
    number = TrimSpaces(number);
    // The own area code goes only when a separator follows it, and the separator with it: a code that is merely
    // the start of a longer one (03 of 031) is no match.
    const QString code = ownAreaCode.trimmed();
    // The number must be longer than the code, or the index of the following character would lie
    // past the end.
    if (!code.isEmpty() && number.size() > code.size() && number.startsWith(code)) {
        const QChar next = number[code.size()];
        if (next == QLatin1Char('-') || next == QLatin1Char(')') || next == QLatin1Char(' '))
            number = number.mid(code.size() + 1);
    }
    // Line breaks are removed after joining, so one in the prefix goes too. With prefix 9 the
    // result looks like "9,000-0000"; the comma is the modem's dialling pause.
    return RemoveEnter(outsideLine ? prefix + QLatin1Char(',') + number : number);
}

bool dialable(const QString &dial) { return LenH(Su(dial)) > 5; }

// The closing semicolon returns the modem to command mode after dialling, so that it still accepts
// the later ATH.
QByteArray dialCommand(const QString &dial) { return "ATDT" + dial.toLatin1() + ";\r"; }

QByteArray hangUpCommand() { return "ATH\r"; }

QString connectedMessage()
{
    return QStringLiteral("연결되었습니다.\r\n\r\n① 전화기를 듭니다.\r\n② Enter키 또는 [확인] 단추를 누릅니다.\r\n③ 통화를 합니다");
}

QString findOpenablePort(const QStringList &devices, const PortOpener &open)
{
    for (const QString &d : devices) {
        QString why;
        if (std::unique_ptr<QIODevice> port = open(d, &why)) {
            // Closed at once, so the port is free again when the caller opens it for a call.
            port->close();
            return d;
        }
    }
    return QString();
}

ModemCall::ModemCall(PortOpener open, QObject *parent) : QObject(parent), open_(std::move(open))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
}

ModemCall::~ModemCall()
{
    if (port_) {
        // Disconnected first, so that the write and wait below cannot call back into an object
        // being destroyed. Unlike end, this path emits no finished().
        port_->disconnect(this);
        port_->write(hangUpCommand());
        port_->waitForBytesWritten(1000);
        port_->close();
    }
}

bool ModemCall::start(const QString &device, const QString &dial)
{
    // A second start during a call is refused and leaves the running call, its reply and its error
    // text untouched.
    if (port_)
        return false;
    error_.clear();
    reply_.clear();
    answered_ = false;
    port_ = open_(device, &error_);
    if (!port_)
        return false;
    // An "OK" left over from earlier would otherwise be taken as the answer to this call.
    port_->readAll();   // whatever the modem said before this call
    connect(port_.get(), &QIODevice::readyRead, this, &ModemCall::onReadyRead);
    port_->write(dialCommand(dial));
    timer_.start(timeoutMs_);
    return true;
}

void ModemCall::onReadyRead()
{
    if (!port_ || answered_)
        return;
    // The reply is gathered across reads, because "O" and "K" may arrive in separate pieces.
    reply_ += port_->readAll();
    if (reply_.contains("OK")) {
        answered_ = true;
        // From here the call lasts until hangUp or cancel; the time-out no longer applies.
        timer_.stop();
        // Queued, so that whoever shows a message box on it is not inside the port's own signal.
        QMetaObject::invokeMethod(this, &ModemCall::answered, Qt::QueuedConnection);
    }
}

void ModemCall::cancel()
{
    if (port_)
        end(Outcome::Cancelled);
}

void ModemCall::hangUp()
{
    if (port_)
        end(answered_ ? Outcome::Answered : Outcome::Cancelled);
}

void ModemCall::end(Outcome outcome)
{
    timer_.stop();
    // Taking the port out first makes active() false and lets any further end() return early, so
    // finished() is emitted once. A slot on finished() can already start the next call.
    std::unique_ptr<QIODevice> port = std::move(port_);
    if (!port)
        return;
    port->disconnect(this);
    // Failures of the hang-up are passed over: the port is closed whatever the modem does.
    port->write(hangUpCommand());
    port->waitForBytesWritten(1000);
    port->close();
    emit finished(outcome);
}

} // namespace dialler
