/*
 * Sets up a scratch program folder and settings folder and gives tests helpers to fill and read
 * them. The constructor makes both folders and names them in the environment before it calls
 * GetDir() on state; the helpers build their paths from home() and config(). The environment
 * belongs to the whole process, so a second object's folders replace the first one's there.
 */
#include "temp_program.h"

#include "platform/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

TempProgram::TempProgram()
{
    const QString root = dir_.path();
    QDir(root).mkpath(QStringLiteral("home"));
    QDir(root).mkpath(QStringLiteral("config"));
    // A reader already named in the environment wins over the built one.
    if (qEnvironmentVariableIsEmpty("DONGMUN_READER"))
        qputenv("DONGMUN_READER", DONGMUN_READER_BUILT);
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
    // A file that cannot be opened gives the same result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TempProgram::writeScript(const QString &name, const QByteArray &body) const
{
    const QString path = config() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return path;
}

QString TempProgram::copyAccessSample(const QString &sample, const QString &relative) const
{
    const QString path = home() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy() does not overwrite, so a target that already exists keeps its contents and the
    // warning appears.
    if (!QFile::copy(QStringLiteral(DONGMUN_ACCESS_SAMPLES "/") + sample, path))
        qWarning("the Access sample %s is not in '%s'", qPrintable(sample), DONGMUN_ACCESS_SAMPLES);
    // The copy is the test's own, writable whatever the sample's mode.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

QStringList TempProgram::optionLines(const QString &name) const
{
    // Two ended lines split into three parts, the last one empty, which is dropped; an empty file
    // gives no lines.
    QStringList l = codec::fromAnsi(readFile(QStringLiteral("옵션/") + name)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}
