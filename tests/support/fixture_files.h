#pragma once
// The small files kept under tests/fixtures/ (README.md there says what each is).
#include <QByteArray>
#include <QString>

namespace fixture {

// The bytes of tests/fixtures/<relative>; empty, with a warning, when it is not there.
QByteArray fixtureBytes(const QString &relative);

} // namespace fixture
