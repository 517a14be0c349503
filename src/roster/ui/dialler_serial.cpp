/*
 * Opens the modem's serial port with fixed settings and lists the ports present. A port is handed
 * over only when it is open and fully set up; otherwise the result is null.
 */
#include "roster/ui/dialler_serial.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace dialler {

std::unique_ptr<QIODevice> openSerialPort(const QString &device, QString *error)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite)) {
        if (error)
            *error = port->errorString();
        return nullptr;
    }
    const bool set = port->setBaudRate(QSerialPort::Baud9600) && port->setParity(QSerialPort::NoParity)
        && port->setDataBits(QSerialPort::Data8) && port->setStopBits(QSerialPort::OneStop)
        && port->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        if (error)
            *error = port->errorString();
        // The error text is copied before this, because closing a QIODevice resets it.
        port->close();
        return nullptr;
    }
    return port;
}

QStringList serialPortNames()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    // Plain text order: COM10 comes before COM2.
    names.sort();
    return names;
}

} // namespace dialler
