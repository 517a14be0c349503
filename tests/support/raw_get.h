#pragma once
// One plain HTTP GET to a loopback port, for tests that play the user's browser from another thread (the
// stand-in and the program's loopback receiver run in the test's thread). The whole answer, headers included;
// empty when nothing could connect.
#include <QByteArray>
#include <QtGlobal>

QByteArray rawGet(quint16 port, const QByteArray &target);
