#pragma once
// The program's error: what a failing step throws. Each procedure that logs catches it, calls LogError with its
// own source file and name, and throws it on unchanged; the top of a window event shows it.
//
// `description` is what the user reads: one Korean line saying what failed and what to do. What only a person
// reading the error log needs (the database engine's own words, its result code, the statement) goes in `detail`,
// which LogError writes after the description and no message box shows.
#include <QString>
#include <exception>

struct AppError : std::exception {
    // Numbers the program uses for its own failures, in the ranges the original run-time used.
    enum Number : int {
        Overflow = 6,
        FileNotFound = 53,
        FileAlreadyOpen = 55,
        PermissionDenied = 70,
        PathFileAccess = 75,      // a file that could not be written or copied
        PathNotFound = 76,
        DiskFull = 61,
        DatabaseError = 3000,     // any failure the database layer reports
        ReadOnlyDatabase = 3027,  // a file (or its folder) that cannot be written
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

    AppError(int number, QString description, QString source = QString(), QString detail = QString())
        : number(number), description(std::move(description)), source(std::move(source)),
          detail(std::move(detail)), what_(this->description.toUtf8()) {}
    // The same error told in other words (a caller's fuller message): number, source and detail stay.
    AppError retold(QString newDescription) const { return AppError(number, std::move(newDescription), source, detail); }

    const char *what() const noexcept override { return what_.constData(); }

    int number;
    QString description;
    QString source;
    QString detail;   // for the error log only

private:
    QByteArray what_;
};
