/*
 * Reads whole files below the compiled-in DONGMUN_FIXTURES; an existing empty file also gives
 * empty bytes, but no warning.
 */
#include "support/fixture_files.h"

#include <QFile>

namespace fixture {

QByteArray fixtureBytes(const QString &relative)
{
    QFile f(QStringLiteral(DONGMUN_FIXTURES "/") + relative);
    if (f.open(QIODevice::ReadOnly))
        return f.readAll();
    qWarning("the fixture %s is not in '%s'", qPrintable(relative), DONGMUN_FIXTURES);
    return {};
}

} // namespace fixture
