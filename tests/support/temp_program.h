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
    // The lines of 옵션/<name> as written (code page 949, CR LF), without the last line end.
    QStringList optionLines(const QString &name) const;

private:
    QTemporaryDir dir_;
};
