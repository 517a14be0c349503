#pragma once
// LibreOffice run headless for what the program used to ask of an office program: printing workbooks. Callers
// hold a Program as a seam, so tests answer in place of LibreOffice.
#include <QString>
#include <QStringList>
#include <functional>

namespace office {

struct Program {
    // The full path of soffice; empty when LibreOffice is not installed.
    std::function<QString()> locate;
    // Runs the program with the arguments and waits for it; its exit code, -1 when it did not start or finish.
    std::function<int(const QString &program, const QStringList &arguments)> run;

    // soffice found on PATH, run as a process with a time-out.
    static Program system();
};

// The message shown when LibreOffice is missing.
QString missingMessage();

// Prints the files on the default printer: "soffice --headless -p <files>". Throws AppError with a Korean
// message: missingMessage() when LibreOffice is not installed, the exit code when it fails.
void printFiles(const Program &program, const QStringList &files);

} // namespace office
