#include "print/route_code.h"

#include "print/envelope_parts.h"

namespace print {
namespace {
constexpr int kRouteSizeBox = 4;
constexpr int kGiroKind = 15;
} // namespace

QString routeCodeText(const PrintRun &run, db::Database *zipFile, const QString &zip)
{
    if (!run.routeCodesMarked)
        return {};
    return addresses::routeCodeToPrint(zipFile, run.jbApi, zip);
}

std::optional<QRectF> psJBCodePrint(PageContext &page, double x, double y, int dy, const QString &zip)
{
    if (!page.run)
        return std::nullopt;
    const QString code = routeCodeText(*page.run, page.zipFile, zip);
    if (code.isEmpty())
        return std::nullopt;
    Primitives &p = *page.draw;
    p.psPrnBold(true);
    if (page.run->kind != kGiroKind)
        setRoundedSize(p, page.sizes[kRouteSizeBox]);   // a size too large keeps the one before
    p.psPrnText(y + dy, x, code);
    const QRectF drawn(x, y + dy, p.canvas().textWidth(code), p.canvas().textHeight());
    p.psPrnBold(false);
    return drawn;
}

} // namespace print
