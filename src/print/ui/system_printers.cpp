/*
 * Finds the system's printers by name through Qt, opens print jobs on them and reads their
 * margins. Each job owns its QPrinter, and the caller owns the job. A name Qt does not know gives
 * a null job or no margins, so callers must check for both.
 */
#include "print/ui/system_printers.h"

#include "print/printer_seam.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace print {

namespace {

class SystemPrinterJob : public PrinterJob {
public:
    SystemPrinterJob(const QPrinterInfo &info, const QPageLayout &layout) : printer_(info, QPrinter::HighResolution)
    {
        // Coordinates count from the paper's corner, not from the printable area.
        printer_.setFullPage(true);
        // A size or orientation the driver does not take is left as the driver has it; the run goes on.
        if (!printer_.setPageLayout(layout)) {
            // Set one by one, so that a refused part does not take the others with it.
            printer_.setPageSize(layout.pageSize());
            printer_.setPageOrientation(layout.orientation());
            printer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        }
    }
    QPagedPaintDevice &device() override { return printer_; }
    bool isValid() const override { return printer_.isValid(); }
    void abort() override { printer_.abort(); }

private:
    QPrinter printer_;
};

class SystemPrinters : public PrinterSeam {
public:
    std::unique_ptr<PrinterJob> open(const QString &printer, const QPageLayout &layout) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return nullptr;
        return std::make_unique<SystemPrinterJob>(info, layout);
    }

    std::optional<QMarginsF> unprintableMargins(const QString &printer) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return std::nullopt;
        QPrinter device(info, QPrinter::HighResolution);
        QPageLayout layout = device.pageLayout();
        // The margins come in the layout's own units, so these are set first: in points, 6 mm
        // would read as about 17.
        layout.setUnits(QPageLayout::Millimeter);
        return layout.minimumMargins();
    }
};

} // namespace

void installSystemPrinters()
{
    // Static, because the seam is given only a pointer to it.
    static SystemPrinters printers;
    setPrinterSeam(&printers);
}

} // namespace print
