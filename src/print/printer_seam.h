#pragma once
// The system's printers behind a seam, so that core never sees QPrinter: the print run paints its pages on the
// QPagedPaintDevice a printer job hands it, and asks the seam for a printer's unprintable margins (where the
// page's origin lies, printableOrigin). The program installs the CUPS printers of the ui library
// (print/ui/system_printers.h); with none installed only "PDF 파일" prints, and any other printer is not there.
//
// Usage (a test that prints onto a printer of its own):
//     FakePrinters printers;              // a PrinterSeam whose jobs paint on a QPdfWriter
//     setPrinterSeam(&printers);          // not owned; nullptr takes it away again
//     printPages(job, draw);              // job.printer names one of its printers
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace print {

// One job on a printer. Its device counts from the paper's corner (a full page); the pages are painted on it, and
// ending the painter hands the job on.
class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    virtual QPagedPaintDevice &device() = 0;
    // False when the driver will not take a job.
    virtual bool isValid() const = 0;
    // Drops the job, so that nothing half printed stays in the queue.
    virtual void abort() = 0;
};

class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // A job on the named printer with the page layout (the paper's size and orientation, no margins; a layout the
    // driver does not take is left as the driver has it); null when no such printer is installed.
    virtual std::unique_ptr<PrinterJob> open(const QString &printer, const QPageLayout &layout) = 0;
    // The margins the printer cannot print in, in millimetres; none for a printer that is not installed.
    virtual std::optional<QMarginsF> unprintableMargins(const QString &printer) = 0;
};

// Installs the seam (not owned); nullptr: no printers but "PDF 파일".
void setPrinterSeam(PrinterSeam *seam);
PrinterSeam *printerSeam();

} // namespace print
