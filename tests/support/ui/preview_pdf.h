#pragma once
// The preview's print button aimed at a PDF, as a user choosing "PDF 파일" and the page on screen does, and what
// the file then holds (support/pdf_pages.h keeps a copy to be looked at).
#include <QList>
#include <QSizeF>
#include <QString>

namespace print { class FrmBomPrn; }

struct PrintedPdf {
    QList<QSizeF> pages;   // each page's size in millimetres
    bool hasText = false;  // a font is embedded: text was drawn
};

PrintedPdf printShownPage(print::FrmBomPrn &window, const QString &path);
