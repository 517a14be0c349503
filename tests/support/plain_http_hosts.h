#pragma once
// The hosts a sign-in secret must not reach over plain http, as a `host` column of a data-driven test: every
// guarded call is tested against the same ones. A call the guard let through to either "any" address would
// arrive at a test server listening on every address of this computer.
#include <QtTest>

namespace plainhttp {

inline void addHosts()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("any address") << "0.0.0.0";
    QTest::newRow("any address, IPv6") << "[::]";
    QTest::newRow("LAN address") << "192.168.0.10";
}

} // namespace plainhttp
