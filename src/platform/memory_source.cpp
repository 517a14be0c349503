/*
 * Serves tables already held in memory through the same interface as the file readers. The source
 * owns its list and never changes it, so the reference find() returns stays good while rows are
 * handed out.
 */
#include "platform/import_source.h"

#include "platform/app_error.h"

namespace importsrc {
namespace {

class MemorySource final : public Source {
public:
    explicit MemorySource(QList<MemoryTable> tables) : tables_(std::move(tables)) {}

    QStringList tables() const override
    {
        QStringList names;
        for (const MemoryTable &t : tables_)
            names << t.name;
        return names;
    }
    QList<Column> columns(const QString &table) override { return find(table).columns; }
    void readRows(const QString &table, const std::function<bool(const Row &)> &take) override
    {
        // Stops at the first row for which take returns false.
        for (const Row &row : find(table).rows)
            if (!take(row))
                return;
    }

private:
    const MemoryTable &find(const QString &table) const
    {
        // Case is ignored, and of two tables with the same name the first wins.
        for (const MemoryTable &t : tables_)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                return t;
        throw AppError(3078, QStringLiteral("'%1' 테이블을 찾을 수 없습니다.").arg(table), QStringLiteral("importsrc"));
    }

    QList<MemoryTable> tables_;
};

} // namespace

std::unique_ptr<Source> memorySource(QList<MemoryTable> tables) { return std::make_unique<MemorySource>(std::move(tables)); }

Row textRow(const QStringList &texts)
{
    Row row;
    row.texts = texts;
    // One flag for each text, all false: an empty text here is not a Null.
    row.nulls = QList<bool>(texts.size(), false);
    return row;
}

} // namespace importsrc
