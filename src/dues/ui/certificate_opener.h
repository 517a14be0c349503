#pragma once
// How the main screen opens the payment certificates without knowing their window: the window's module sets the
// opener once (registerCertificateWindow), the screen hands it the selection and the period.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace dues {

// What the opener hands the window.
struct CertificateRequest {
    QList<qint64> selectedKeys;          // the members selected in the main list, in selection order
    QDate fromMonth, toMonth;            // the period frame's months (their days are ignored)
    // Puts the main list on a page's member (every page the window shows; a print run moves nothing).
    std::function<void(qint64 key)> showMember;
    // The main frame's tag: the window writes "frmPrintJun" into it while it is open and puts it back on closing.
    std::function<QString()> frameTag;
    std::function<void(const QString &tag)> setFrameTag;
};

// Opens the certificates modally over parent. Nothing happens while no opener is set.
using CertificateOpener = std::function<void(CertificateRequest request, QWidget *parent)>;
void setCertificateOpener(CertificateOpener opener);
void openCertificates(CertificateRequest request, QWidget *parent);

} // namespace dues
