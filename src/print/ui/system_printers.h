#pragma once
// The printers of the system (CUPS, through QPrinter) behind the print run's printer seam (print/printer_seam.h).
namespace print {

// Installs them as the seam for the rest of the program's life; the program does it at start-up.
void installSystemPrinters();

} // namespace print
