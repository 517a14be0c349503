#pragma once
// A temporary program folder and settings folder for one test, with an AppState that points at them.
#include "common/app_state.h"

#include <QStringList>
#include <QTemporaryDir>

class TempProgram {
public:
    TempProgram();
    AppState state;
    QString home() const { return state.gsAppPath; }
    QString config() const { return state.gsWinDir; }
    // Writes bytes to a file below the program folder (folders made as needed); returns the full path.
    QString writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    // A small program standing in for an outside one: a /bin/sh script with this body, made executable, below the
    // settings folder (not the program folder, whose files the tests compare); returns its full path.
    QString writeScript(const QString &name, const QByteArray &body) const;
    // Copies one of the shared Access samples (jet3-sample.mdb, jet4-sample.mdb) into the program folder under
    // `relative`; returns the copy's full path.
    QString copyAccessSample(const QString &sample, const QString &relative) const;
    // The lines of 옵션/<name> as written (code page 949, CR LF), without the last line end.
    QStringList optionLines(const QString &name) const;

private:
    QTemporaryDir dir_;
};
