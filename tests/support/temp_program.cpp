#include "temp_program.h"

#include "platform/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgram::TempProgram()
{
    const QString root = dir_.path();
    QDir(root).mkpath(QStringLiteral("home"));
    QDir(root).mkpath(QStringLiteral("config"));
    qputenv("DONGMUN_HOME", (root + QStringLiteral("/home/")).toLocal8Bit());
    qputenv("DONGMUN_CONFIG", (root + QStringLiteral("/config/")).toLocal8Bit());
    GetDir(state);
}

QString TempProgram::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = home() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray TempProgram::readFile(const QString &relative) const
{
    QFile f(home() + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TempProgram::optionLines(const QString &name) const
{
    QStringList l = codec::fromAnsi(readFile(QStringLiteral("옵션/") + name)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}
