// The program's side of the outside files read by the reader process: a source whose tables and columns the
// reader told at opening and whose rows it reads again for each walk, and sheets read whole.
#include "platform/import_readers.h"
#include "platform/reader_process.h"
#include "platform/xls_shown.h"

#include <QFileInfo>

#include <limits>

namespace importsrc {
namespace {

// Keeps no reader between calls: the constructor runs one with "open" for the tables, and readRows
// runs another with "rows" on each walk, passing the same kind, path and page. The callbacks
// accept replies in a fixed order, and one that is out of place or does not decode ends in
// badReply.
class ProcessSource final : public Source {
public:
    ProcessSource(QString path, SourceKind kind, reader::Control control, TextPage page)
        : path_(std::move(path)), kind_(kind), control_(control), page_(reader::pageArgument(page))
    {
        // Set by the Tables reply. It makes a second Tables reply, or a Page reply that comes
        // before the tables, a bad reply.
        bool told = false;
        reader::run({QStringLiteral("open"), reader::kindArgument(kind_), path_, page_}, path_, control_,
                    [&](reader::Tag tag, const QByteArray &payload) {
                        // The tables once, then at most the code page.
                        if (tag == reader::Tag::Page && told) {
                            std::optional<PageUsed> used = reader::decodePage(payload);
                            if (!used)
                                badReply();
                            used_ = std::move(*used);
                            return true;
                        }
                        // Any tag but a first Tables leaves this empty without decoding, so wrong
                        // order and damaged payload share the one failure below.
                        std::optional<QList<reader::TableInfo>> tables =
                            tag == reader::Tag::Tables && !told ? reader::decodeTables(payload) : std::nullopt;
                        if (!tables)
                            badReply();
                        tables_ = std::move(*tables);
                        told = true;
                        return true;
                    });
    }

    PageUsed pageUsed() const override { return used_; }
    // Counts for the latest readRows, and is 0 before the first one or when that walk's reader
    // sent no Cuts reply.
    int valuesCut() const override { return cut_; }

    QStringList tables() const override
    {
        QStringList names;
        for (const reader::TableInfo &t : tables_)
            names << t.name;
        return names;
    }

    QList<Column> columns(const QString &table) override { return find(table).columns; }

    void readRows(const QString &table, const std::function<bool(const Row &)> &take) override
    {
        // The lookup ignores case, so the reader is sent info.name, the spelling it told at
        // opening, and not the caller's.
        const reader::TableInfo &info = find(table);
        // The count and the budget both start afresh, so that walking a table twice does not add
        // the first walk to the second.
        cut_ = 0;
        reader::Budget budget(control_, path_);
        reader::run({QStringLiteral("rows"), reader::kindArgument(kind_), path_, info.name, page_}, path_, control_,
                    [&](reader::Tag tag, const QByteArray &payload) {
                        if (tag == reader::Tag::Cuts) {
                            // The count arrives unsigned and is kept as an int, so anything above
                            // 2147483647 is refused before the cast could turn it negative.
                            const std::optional<quint32> cuts = reader::decodeCuts(payload);
                            if (!cuts || *cuts > quint32(std::numeric_limits<int>::max()))
                                badReply();
                            cut_ = int(*cuts);
                            return true;
                        }
                        // Holds take's answer apart from forEachRow's own result: false from
                        // forEachRow means a bad reply, while false from take goes back to run as
                        // the callback's answer.
                        bool going = true;
                        if (tag != reader::Tag::Rows || !reader::forEachRow(payload, [&](const Row &row) {
                                // The row is charged before take sees it. A row of "ab" and "cde"
                                // adds 2 values and 5 characters.
                                qint64 chars = 0;
                                for (const QString &t : row.texts)
                                    chars += t.size();
                                budget.add(row.texts.size(), chars);
                                going = take(row);
                                return going;
                            }))
                            badReply();
                        return going;
                    });
    }

private:
    // The first table whose name matches wins. The reference stays good because tables_ is not
    // changed after the constructor.
    const reader::TableInfo &find(const QString &table) const
    {
        for (const reader::TableInfo &t : tables_)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                return t;
        noSuchTable(path_, table);
    }

    [[noreturn]] void badReply() const { reader::failBadReply(path_); }

    const QString path_;
    const SourceKind kind_;
    const reader::Control control_;
    // Converted once from the TextPage, so that both commands carry the same argument.
    const QString page_;
    QList<reader::TableInfo> tables_;
    PageUsed used_;
    int cut_ = 0;
};

} // namespace

std::unique_ptr<Source> openInReader(const QString &path, SourceKind kind, const reader::Control &control,
                                     TextPage page)
{
    return std::make_unique<ProcessSource>(path, kind, control, page);
}

} // namespace importsrc

namespace sheet {

Sheet readSheet(const QString &path, int index, int maxRows, const reader::Control &control)
{
    // Only the sheet is kept from what readShownSheet returns.
    return readShownSheet(path, index, maxRows, control).sheet;
}

Sheet readStoredSheet(const QString &path, int index, int maxRows, const reader::Control &control)
{
    Sheet s;
    bool headed = false;
    reader::Budget budget(control, path);
    // The cells come while the reader reads; the head, with the size they are checked against, after them.
    reader::run({QStringLiteral("sheet"), path, QString::number(index), QString::number(maxRows)}, path, control,
                [&](reader::Tag tag, const QByteArray &payload) {
                    // Marks where this reply's cells begin. If 300 cells were held and 500 are
                    // held after decoding, the budget is charged for 200.
                    const qsizetype had = s.cells.size();
                    // Once the head has come nothing more is accepted, neither more cells nor a
                    // second head.
                    const bool ok = !headed && (tag == reader::Tag::SheetHead ? reader::decodeSheetHead(payload, s)
                                                : tag == reader::Tag::Cells   ? reader::decodeCells(payload, s)
                                                                              : false);
                    if (!ok)
                        reader::failBadReply(path);
                    qint64 chars = 0;
                    // Only text adds characters; a number counts as a cell alone.
                    for (qsizetype i = had; i < s.cells.size(); ++i)
                        if (s.cells.at(i).value.typeId() == QMetaType::QString)
                            chars += s.cells.at(i).value.toString().size();
                    budget.add(s.cells.size() - had, chars);
                    headed = tag == reader::Tag::SheetHead;
                    return true;
                });
    // A reader that ends without a head is refused too. settleCells must wait until here, since it
    // needs both the head and all the cells.
    if (!headed || !reader::settleCells(s))
        reader::failBadReply(path);
    return s;
}

} // namespace sheet
