#include "support/ui/preview_pdf.h"

#include "print/preview_paging.h"
#include "print/ui/frm_bom_prn.h"
#include "support/pdf_pages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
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
    QFile pdf(path);
    printed.hasText = pdf.open(QIODevice::ReadOnly) && pdf.readAll().contains("/FontFile");
    return printed;
}

bool keepPdf(const QString &path, const QString &name)
{
    const QString keep = qEnvironmentVariable("DONGMUN_KEEP_PDF");
    if (keep.isEmpty())
        return true;
    QDir().mkpath(keep);
    QFile::remove(keep + QLatin1Char('/') + name);
    return QFile::copy(path, keep + QLatin1Char('/') + name);
}
