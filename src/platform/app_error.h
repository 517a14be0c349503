#pragma once
// The program's error: what a failing step throws. Each procedure that logs catches it, calls LogError with its
// own source file and name, and throws it on unchanged; the top of a window event shows it.
#include <QString>
#include <exception>

struct AppError : std::exception {
    // Numbers the program uses for its own failures, in the ranges the original run-time used.
    enum Number : int {
        Overflow = 6,
        FileNotFound = 53,
        FileAlreadyOpen = 55,
        PermissionDenied = 70,
        PathNotFound = 76,
        DatabaseError = 3000,     // any failure the database layer reports
        NotOurFile = 3343,        // unrecognised database format
        DatabaseInUse = 3045,     // busy with another writer past the wait
        DatabaseDamaged = 3049,   // one of our files that does not read whole
        NoSuchTable = 3078,
        NoCurrentRecord = 3021,
        WebError = 4000,
        InvalidArgument = 5,
        InternalError = 51,
        Cancelled = 18,           // the user stopped a long step
    };

    AppError(int number, QString description, QString source = QString())
        : number(number), description(std::move(description)), source(std::move(source)),
          what_(this->description.toUtf8()) {}

    const char *what() const noexcept override { return what_.constData(); }

    int number;
    QString description;
    QString source;

private:
    QByteArray what_;
};
