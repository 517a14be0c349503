#pragma once
// The preview's print button aimed at a PDF, as a user choosing "PDF 파일" and the page on screen does, and what
// the file then holds; a copy kept to be looked at when DONGMUN_KEEP_PDF names a folder.
#include <QList>
#include <QSizeF>
#include <QString>

namespace print { class FrmBomPrn; }

struct PrintedPdf {
    QList<QSizeF> pages;   // each page's size in millimetres
    bool hasText = false;  // a font is embedded: text was drawn
};

PrintedPdf printShownPage(print::FrmBomPrn &window, const QString &path);

// Copies the file as `name` into DONGMUN_KEEP_PDF's folder when that is set; false only when the copy failed.
bool keepPdf(const QString &path, const QString &name);
