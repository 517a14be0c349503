/*
 * Sends one HTTP GET over a blocking socket and gathers the answer until the server closes the
 * connection or stays silent for three seconds.
 */
#include "raw_get.h"

#include <QHostAddress>
#include <QTcpSocket>

QByteArray rawGet(quint16 port, const QByteArray &target)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(3000))
        return {};
    s.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    s.waitForBytesWritten(1000);
    QByteArray answer;
    while (s.waitForReadyRead(3000))
        answer += s.readAll();
    return answer;
}
