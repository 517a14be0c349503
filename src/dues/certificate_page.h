#pragma once
// The payment certificate (납입증명서): one A4 portrait page for one member, with the member's paid dues of a range
// of months, their total, fixed wording, the issue date and the chairman's name under an optional seal.
//
// The page is one fixed layout in twips (56.7 to the millimetre) from the page's origin (the printable area's
// corner, print::printableOrigin). msDataLoad turns the member, the paid rows of the range, the window's settings
// and the issue date into the page's texts; drawing the page (certificate_drawing.h) only places them.
#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace db { class Database; }

namespace dues {

inline constexpr int kCertificateCells = 35;     // gLblNae(0..34)
inline constexpr int kCertificateTexts = 21;     // the fixed texts 0..20
inline constexpr int kCertificateLines = 18;     // Line1(0..17)
inline constexpr int kCertificatePairs = 12;     // six grid rows of two payments
inline constexpr int kAsOfText = 9;              // the fixed text that carries the as-of date
inline constexpr int kTotalCell = 28;
inline constexpr int kYearCell = 29, kMonthCell = 30, kDayCell = 31;
inline constexpr int kNameCells[3] = {32, 33, 34};
inline constexpr double kCertificateWidthMm = 210, kCertificateHeightMm = 297;

// One text of the layout: its top-left corner in twips, font, size and weight; a data cell also has its box.
struct CertificateSlot {
    double left = 0, top = 0;             // twips
    double width = 0, height = 0;         // twips; 0 for a text sized to its content
    QString font;
    double size = 0;                      // points
    bool bold = false;
    QString text;                         // the fixed wording (fixed texts only)
};

struct CertificateLine {
    QPointF from, to;                     // twips
};

// The fixed texts 0..20 (text 9 is empty here: the as-of date is set per page).
const std::array<CertificateSlot, kCertificateTexts> &certificateTexts();
// The data cells 0..34, without content.
const std::array<CertificateSlot, kCertificateCells> &certificateCells();
const std::array<CertificateLine, kCertificateLines> &certificateLines();
// The seal picture's place and size, twips: 8070, 12810, 1860 x 1830.
QRectF certificateSealTwips();
// The cell of the date (amount: + 1) of payment pair i (0..11): row i / 2 + 1, left pair for even i.
int paymentDateCell(int pair);

// The member fields the page reads from 회원명부.
struct CertificateMember {
    qint64 codeman = 0;
    QString code;            // 참고14
    QString name;            // 성명
    QString position;        // 직책 (printed under "주 민 등 록 번 호")
    QString deliveryPlace;   // 배달장소: "0" company address first
    QString company1, company2, home1, home2;   // 주소11, 주소12, 주소21, 주소22
};

// One paid dues row of the range.
struct CertificatePayment {
    QString date;            // 납입날짜 as stored
    qint64 amount = 0;       // 금액, won
};

struct CertificateInputs {
    std::optional<CertificateMember> member;    // none: a page past the selection
    QList<CertificatePayment> payments;         // the member's paid rows of the range, in date order
    QDate issueDate;                            // the main frame's working date
    QString chairman;                           // the name box
    bool seal = true;                           // the seal box
};

struct CertificatePage {
    std::array<QString, kCertificateCells> cells;
    QString asOf;            // fixed text 9: "(2005년 04월 25일 현재)"
    bool sealShown = true;
};

// msDataLoad: the page's texts. The total counts every paid row given; past twelve rows the twelfth pair reads
// "외 <n>건" with the sum of the n rows it stands for, so that the grid adds up to the total.
CertificatePage msDataLoad(const CertificateInputs &in);

// The member's address line: for 배달장소 "0" the company address, the home address when that is blank; for any
// other value the home address first.
QString certificateAddress(const CertificateMember &m);
// The chairman's name over the three name cells: three characters one each, four as two, one, one; longer names
// keep their last two characters for cells 33 and 34; two characters go to cells 32 and 34, one to cell 32.
std::array<QString, 3> spreadChairman(const QString &name);
// An amount as the page writes it: "###,###,###" (nothing for 0), blanks before it to fifteen characters.
QString certificateAmount(qint64 won);
// "(yyyy년 MM월 dd일 현재)".
QString asOfText(const QDate &issueDate);

// The member of a page, read by key; none when the member is no longer in the file.
std::optional<CertificateMember> readCertificateMember(db::Database &member, qint64 codeman);
// The member's rows marked paid whose payment date, in its normal form, lies in the months from..to (both
// included; the day of the two dates is ignored), ordered by that date.
QList<CertificatePayment> readPaidInRange(db::Database &member, qint64 codeman, const QDate &fromMonth,
                                          const QDate &toMonth);

} // namespace dues
