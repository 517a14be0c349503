/*
 * Keeps one program-wide opener in a function-local static, built on first use, which
 * setCertificateOpener replaces and openCertificates calls.
 */
#include "dues/ui/certificate_opener.h"

namespace dues {

namespace {

CertificateOpener &opener()
{
    static CertificateOpener o;
    return o;
}

} // namespace

void setCertificateOpener(CertificateOpener o)
{
    opener() = std::move(o);
}

void openCertificates(CertificateRequest request, QWidget *parent)
{
    if (opener())
        opener()(std::move(request), parent);
}

} // namespace dues
