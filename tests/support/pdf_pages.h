#pragma once
// What a PDF file written here holds: its pages' sizes in millimetres, read from their media boxes.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

QList<QSizeF> pdfPageSizesMm(const QString &path);

// True when the sizes agree within what a PDF keeps (a page is a whole number of points).
bool samePdfPage(QSizeF pdfMm, QSizeF paperMm);

// A word of a page as pdftotext -bbox (poppler-utils) boxes it, in millimetres from the paper's top-left corner.
struct PdfWord {
    QString text;
    QRectF mm;
};

// The words of page `page` (from 1); none when pdftotext is missing or fails.
QList<PdfWord> pdfWords(const QString &path, int page = 1);

// Whether the file holds drawn text: a font is embedded.
bool pdfHasText(const QString &path);

// With DONGMUN_KEEP_PDF naming a folder, a copy of the file under `name` there, to be looked at. False only when
// that copy failed.
bool keepPdfToLook(const QString &path, const QString &name);
