/*
 * Drives the preview window's own controls to print to a PDF; the path callback is set before the
 * click, and the file is examined right after it.
 */
#include "support/ui/preview_pdf.h"

#include "print/preview_paging.h"
#include "print/ui/frm_bom_prn.h"
#include "support/pdf_pages.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

PrintedPdf printShownPage(print::FrmBomPrn &window, const QString &path)
{
    window.xCboPrinter->setCurrentText(print::kPdfPrinter);
    window.Option1[1]->click();   // the page on screen
    window.askPdfPath = [path] { return path; };
    window.CmdPrint->click();
    PrintedPdf printed;
    printed.pages = pdfPageSizesMm(path);
    printed.hasText = pdfHasText(path);
    return printed;
}
