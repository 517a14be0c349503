/*
 * Looks up print table fields by name and hands a page to its kind's renderer. Lookups go through
 * value and text to the subclass's row, and column positions, shared texts and found rows are
 * remembered without ever being dropped, so the table must not change during the object's life.
 * These const methods write to the caches, so one object must not be used from several threads at
 * once.
 */
#include "print/renderer.h"

#include "platform/error_log.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace print {

QVariant PrintRows::value(int index, const QString &name) const
{
    auto known = m_columns.constFind(name);
    // A missing name is remembered too, as -1, so the field list is searched once per name.
    if (known == m_columns.constEnd())
        known = m_columns.insert(name, int(fieldNames().indexOf(name)));
    const int column = *known;
    if (column < 0)
        return {};
    return row(index).value(column);
}

QString PrintRows::text(int index, const QString &name) const
{
    const QVariant v = value(index, name);
    return v.isNull() ? QString() : v.toString();
}

QString PrintRows::sharedText(const QString &name) const
{
    const auto known = m_shared.constFind(name);
    if (known != m_shared.constEnd())
        return known.value();
    const int n = count();
    QString shared = n > 0 ? text(0, name) : QString();
    // An empty text ends the walk, so a blank first row or the first difference saves reading the
    // rest.
    for (int i = 1; i < n && !shared.isEmpty(); ++i) {
        if (text(i, name) != shared)
            shared.clear();
    }
    m_shared.insert(name, shared);
    return shared;
}

int PrintRows::rowWhere(const QString &name, const QString &value) const
{
    // The separator keeps pairs apart that would otherwise join to the same key, such as "ab" with
    // "c" and "a" with "bc".
    const QString key = name + QChar(0x1f) + value;
    if (const auto known = m_found.constFind(key); known != m_found.constEnd())
        return *known;
    int found = -1;
    for (int i = 0, n = count(); i < n && found < 0; ++i)
        if (text(i, name) == value)
            found = i;
    m_found.insert(key, found);
    return found;
}

int PrintRows::rowOfMember(qint64 codeman) const
{
    return rowWhere(QStringLiteral("codeman"), QString::number(codeman));
}

int PageContext::endRecord() const
{
    const int all = rows ? rows->count() : 0;
    // With 10 records a page and 25 rows, page 3 ends at 25 instead of 30.
    return std::clamp(recordsPerPage * page, 0, all);
}

void PageContext::begin() const
{
    if (preview)
        draw->canvas().clear();
    if (!fontName.isEmpty())
        draw->canvas().setFontName(fontName);
    draw->psPrnBold(false);
}

namespace {
QHash<int, Renderer> &renderers()
{
    // Built on first use, so a registration during static initialisation finds the table ready.
    static QHash<int, Renderer> table;
    return table;
}
} // namespace

void registerRenderer(int kind, Renderer renderer) { renderers().insert(kind, std::move(renderer)); }

Renderer rendererFor(int kind) { return renderers().value(kind); }

void drawPage(int kind, PageContext &page)
{
    if (const Renderer renderer = rendererFor(kind)) {
        renderer(page);
        return;
    }
    static QSet<int> logged;
    if (!logged.contains(kind)) {
        logged.insert(kind);
        LogLine(QStringLiteral("frmBomPrn"), QStringLiteral("drawPage"),
                QStringLiteral("인쇄 종류 %1을(를) 그리는 루틴이 등록되어 있지 않습니다.").arg(kind));
    }
}

} // namespace print
