#pragma once
// The modem dialler: the dial string from a member's telephone box, the port settings in 옵션/ComPort.brv, and one
// call's conversation with the modem ("ATDT<number>;" CR, wait for "OK", "ATH" CR). The conversation runs on
// signals and a time-out, never a polling loop; the port itself is opened by the caller's opener (a serial port
// at 9600,N,8,1 in the program, a pseudo-terminal in tests).
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace dialler {

// The three lines of 옵션/ComPort.brv.
struct ComPortSettings {
    QString sPort = QStringLiteral("2");      // port: a device name (ttyUSB0, /dev/ttyACM0) or a COM number
    QString sOutLine = QStringLiteral("0");   // "1" when an outside line is dialled first
    QString sPrefix = QStringLiteral("9");    // the outside-line digits
    bool outsideLine() const;
};
QString comPortFile(const QString &appPath);
// Reads the settings, writing the file with the defaults first when it is missing; never throws.
ComPortSettings loadComPort(const QString &appPath);
// Rewrites the file whole; throws AppError when it cannot be written.
void saveComPort(const QString &appPath, const ComPortSettings &settings);

// The serial device for the port box: a COM number n (as older settings hold) is ttyS<n-1>; any other text is
// taken as the device name or path.
QString portDevice(const QString &port);

// The text that is dialled and shown, from a telephone box: an ending "~<digit>" dropped, the user's own area code
// dropped together with the separator after it (02-000-0000 becomes 000-0000; 031-... is left whole for code 03),
// the outside-line prefix and "," put in front when asked for, blanks trimmed and line breaks removed.
QString dialString(const QString &boxText, const QString &ownAreaCode, bool outsideLine, const QString &prefix);
// A dial string is dialled only when it holds more than five digits.
bool dialable(const QString &dial);

QByteArray dialCommand(const QString &dial);
QByteArray hangUpCommand();
// The message shown when the modem has dialled: lift the handset, then close the message to hang up the modem.
QString connectedMessage();

using PortOpener = std::function<std::unique_ptr<QIODevice>(const QString &device, QString *error)>;

// The first of the ports that opens (no command is sent to it); empty when none does.
QString findOpenablePort(const QStringList &devices, const PortOpener &open);

// One call. start() opens the port and sends the dial command; the modem's "OK" emits answered() with the port
// still open, and hangUp() then ends the call. cancel() and the time-out end it at once. finished() comes once per
// call, after the hang-up command was sent and the port closed.
class ModemCall : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Answered, Cancelled, TimedOut };
    Q_ENUM(Outcome)

    explicit ModemCall(PortOpener open, QObject *parent = nullptr);
    ~ModemCall() override;

    // How long to wait for "OK" before giving up (milliseconds).
    void setTimeout(int ms) { timeoutMs_ = ms; }
    int timeout() const { return timeoutMs_; }

    // False when the port cannot be opened (error() says why); no call is running then.
    bool start(const QString &device, const QString &dial);
    bool active() const { return port_ != nullptr; }
    QString error() const { return error_; }
    QByteArray reply() const { return reply_; }

    void cancel();
    void hangUp();

signals:
    void answered();
    void finished(dialler::ModemCall::Outcome outcome);

private:
    void onReadyRead();
    void end(Outcome outcome);

    PortOpener open_;
    std::unique_ptr<QIODevice> port_;
    QTimer timer_;
    QByteArray reply_;
    QString error_;
    int timeoutMs_ = 30000;
    bool answered_ = false;
};

} // namespace dialler
