#pragma once
// What a PDF file written here holds: its pages' sizes in millimetres, read from their media boxes.
#include <QList>
#include <QSizeF>
#include <QString>

QList<QSizeF> pdfPageSizesMm(const QString &path);

// True when the sizes agree within what a PDF keeps (a page is a whole number of points).
bool samePdfPage(QSizeF pdfMm, QSizeF paperMm);
