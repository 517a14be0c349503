/*
 * Holds the program's one pointer to the installed printers, null until set.
 */
#include "print/printer_seam.h"

namespace print {

namespace {

PrinterSeam *installed = nullptr;

} // namespace

void setPrinterSeam(PrinterSeam *seam) { installed = seam; }

PrinterSeam *printerSeam() { return installed; }

} // namespace print
