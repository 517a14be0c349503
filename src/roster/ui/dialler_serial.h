#pragma once
// The modem's serial port on this system: 9600 baud, no parity, 8 data bits, 1 stop bit.
#include "roster/dialler.h"

#include <QStringList>

namespace dialler {

// Opens a serial device by name (ttyUSB0) or path (/dev/ttyUSB0) with the modem's settings.
std::unique_ptr<QIODevice> openSerialPort(const QString &device, QString *error);
// The system's serial ports by device name, in name order.
QStringList serialPortNames();

} // namespace dialler
