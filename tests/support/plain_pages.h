#pragma once
// The list layouts as a plain program lays them out, for the baselines of the print and preview benchmarks: kinds
// 0, 1, 2, 4 and 6 drawn one page at a time by one QPainter (fonts made once each and kept) on any device, a PDF
// page or the preview's image, from rows the caller reads its own way. They use the program's pure text helpers
// (the ruled form's lines, the item list's columns and values) but none of its canvas, primitives or renderers.
#include "support/plain_painter.h"
#include "support/paper_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace bench {

// The rows a plain layout draws: row n (from 0, in the print's order) by field name or by position.
class PlainRows {
public:
    virtual ~PlainRows() = default;
    virtual int count() const = 0;
    virtual QString text(int n, const QString &name) const = 0;
    // Every field of row n in the table's order.
    virtual QVariantList row(int n) const = 0;
};

// Over the print path's own reader of the print table (the PDF baselines).
class PrintTableFields : public PlainRows {
public:
    explicit PrintTableFields(const print::PrintRows &rows) : m_rows(rows) {}
    int count() const override { return m_rows.count(); }
    QString text(int n, const QString &name) const override { return m_rows.text(n, name); }
    QVariantList row(int n) const override { return m_rows.row(n); }

private:
    const print::PrintRows &m_rows;
};

// The print table read by a plain sqlite3 loop: the keys in the list's order once, then a page's rows by key in one
// statement, every column kept as text.
class BarePrintTable : public PlainRows {
public:
    BarePrintTable(const QString &path, const QString &table, const QString &sort);
    ~BarePrintTable() override;
    BarePrintTable(const BarePrintTable &) = delete;
    BarePrintTable &operator=(const BarePrintTable &) = delete;

    // The keys in the list's order; kept for read().
    size_t readKeys();
    // Rows first .. first + n - 1 (from 0) read by their keys; the others are dropped.
    void read(int first, int n);
    int count() const override { return int(m_keys.size()); }
    QString text(int n, const QString &name) const override;
    QVariantList row(int n) const override;

private:
    const QStringList &at(int n) const;
    sqlite3 *m_h = nullptr;
    QByteArray m_keysSql;
    QString m_table;
    std::vector<sqlite3_int64> m_keys;
    QHash<QString, int> m_columns;
    int m_first = 0;
    std::vector<QStringList> m_rows;
};

// What a plain page needs of the run: the laid-out pages (sizes, title, paging, settings) and the canvas width.
struct PlainLayout {
    const PaperPages &pages;
    double canvasWidthMm = 0;
    double sheetHeightMm = 0;   // kind 6: one sheet; its continuation sheets stand below it, as on the preview
};

// Page `page` (from 1) of the kind, drawn from `rows`; the caller begins the page (a new PDF page, the image cleared).
void plainPage(const PlainLayout &layout, PlainPainter &p, const PlainRows &rows, int page);

// Sheets member `row` (from 0) of kind 6 takes, from its lines: the preview's canvas is that many sheets tall.
int plainPersonalSheets(const PlainLayout &layout, const PlainRows &rows, int row);

} // namespace bench
