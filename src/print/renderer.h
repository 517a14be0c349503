#pragma once
// The renderer contract: what the preview hands the renderer of a print kind for one page, the same on the
// preview and on paper. A renderer draws the whole page through the primitives; it never sees a window.
//
// Records of a page: with n = recordsPerPage and p = page, records n*(p-1) .. n*p-1 (0-based) of `rows`, stopping
// at the last row of the print table (kind 5 orders its boxes by its own table).
#include "common/print_environment.h"
#include "print/page_tables.h"
#include "print/print_kind.h"
#include "print/preview_settings.h"
#include "print/primitives.h"
#include "print/print_run.h"
#include "members/field_captions.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

namespace db { class Database; }

namespace print {

struct AddressBlockSettings;   // print/address_block.h

// The print table in the list's order: rows by position (0-based), fields by name.
class PrintRows {
public:
    virtual ~PrintRows() = default;
    virtual int count() const = 0;
    virtual const QStringList &fieldNames() const = 0;
    virtual QVariantList row(int index) const = 0;
    // The field of row `index` by name; an invalid QVariant for a name the table lacks.
    QVariant value(int index, const QString &name) const;
    // The same as text, Null and a missing field as "".
    QString text(int index, const QString &name) const;
    // The text every row holds in field `name`; "" when two rows differ or there is none. Walked once per table
    // (a run's table does not change while it prints).
    QString sharedText(const QString &name) const;
    // The first row whose field `name` reads `value` as text; -1 when none. Walked once per name and value.
    int rowWhere(const QString &name, const QString &value) const;
    // The first row of the member `codeman`; -1 when none. By rowWhere here; a table on disk asks for it in one query.
    virtual int rowOfMember(qint64 codeman) const;

private:
    mutable QHash<QString, QString> m_shared;
    mutable QHash<QString, int> m_found;     // rowWhere's answers, by name and value
    mutable QHash<QString, int> m_columns;   // a field's position by name; the names do not change
};

// Rows held in memory (tests; small tables).
class RowsInMemory : public PrintRows {
public:
    RowsInMemory(QStringList fieldNames, QList<QVariantList> rows)
        : names_(std::move(fieldNames)), rows_(std::move(rows)) {}
    int count() const override { return int(rows_.size()); }
    const QStringList &fieldNames() const override { return names_; }
    QVariantList row(int index) const override { return rows_.value(index); }

private:
    QStringList names_;
    QList<QVariantList> rows_;
};

// Scroll bar positions a renderer asks for (in scroll steps); the preview applies them when a page is first
// shown, never while printing.
struct ScrollRequest {
    std::optional<int> vertical;
    std::optional<int> horizontal;
};

// The preview's logo box: its picture and its place on the canvas in twips. The envelope renderers paint it on
// paper (logo.h drawLogo); on the preview the box itself lies on the canvas.
struct LogoBox {
    QImage image;
    LogoPlace place;          // left, top (twips) and shown
    double widthTwips = 0;
    double heightTwips = 0;
};

// What the preview keeps for the giro slip renderers.
struct GiroBoxes {
    QString left = QStringLiteral("0");   // msGiroLeft: mm as typed
    QString top = QStringLiteral("0");    // msGiroTop
    QString text1 = QStringLiteral("0");  // Text1: a vertical offset of the slips, mm
    // xTxt2Dan when it is shown (one member on a sheet of several slips): the slip heights a single slip moves
    // down the sheet; none when hidden.
    std::optional<QString> slipsDown;
};

struct PageContext {
    int page = 1;                        // from 1
    Primitives *draw = nullptr;          // the target's primitives; draw->canvas() is the canvas
    bool preview = true;                 // false while printing
    const PrintRows *rows = nullptr;
    int recordsPerPage = 1;
    double lineHeightMm = 0;             // the list layouts' line pitch; a renderer may overwrite it
    std::array<double, 5> sizes{};       // the five size boxes as points (their roles per kind: the labels)
    QString fontName;                    // the font of the page's text
    // How far right of the page's origin the paper ends (the origin is the printable area's corner); 0: the
    // canvas's width.
    double paperRightMm = 0;
    QString title;                       // the list layouts' title
    QString footer;                      // kind 4's footer
    const PrintRun *run = nullptr;
    const PrintEnvironment *env = nullptr;
    db::Database *zipFile = nullptr;     // the zip-code file, for route codes; null when it is not open
    // The recipient lines' settings (env's, the telephone marks, the organisation's rule); null: env's alone.
    const AddressBlockSettings *addressBlock = nullptr;
    members::Captions captions{};
    LogoBox logo;                        // the logo box as the preview holds it
    GiroBoxes giro;
    const PreparedSlips *preparedSlips = nullptr;   // kind 15 printing the prepared slips: those slips
    ScrollRequest scroll;                // set by the renderer
    QString notice;                      // set by the renderer: what the preview tells the user when it shows the page
    // Set by the giro slips' renderer: the preview's offset box Text1 is to be shown, and the last-page button's
    // tooltip (empty: as it was).
    bool offsetBoxShown = false;
    QString lastPageTip;

    // The 0-based records of this page, as the contract above says.
    int firstRecord() const { return recordsPerPage * (page - 1); }
    int endRecord() const;               // one past the last record of the page
    // A page's start: the preview's canvas cleared, the page's font (when one is set), not bold.
    void begin() const;
};

// A renderer draws one page; a failure of one value spoils that value, not the page.
using Renderer = std::function<void(PageContext &page)>;
void registerRenderer(int kind, Renderer renderer);
// The renderer of a kind; empty when none is registered (the page stays blank).
Renderer rendererFor(int kind);
// Draws the page with the kind's renderer. A kind without one draws nothing, as a kind the program does not
// know always has, and is written to the error log (once per kind) so the missing entry is found.
void drawPage(int kind, PageContext &page);

} // namespace print
