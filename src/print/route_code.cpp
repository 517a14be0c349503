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

void psJBCodePrint(PageContext &page, double x, double y, int dy, const QString &zip)
{
    if (!page.run)
        return;
    const QString code = routeCodeText(*page.run, page.zipFile, zip);
    if (code.isEmpty())
        return;
    Primitives &p = *page.draw;
    p.psPrnBold(true);
    if (page.run->kind != kGiroKind)
        setRoundedSize(p, page.sizes[kRouteSizeBox]);   // a size too large keeps the one before
    p.psPrnText(y + dy, x, code);
    p.psPrnBold(false);
}

} // namespace print
