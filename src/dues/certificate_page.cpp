/*
 * Holds the certificate's fixed layout and turns a member's data into the texts that fill it. The
 * two read functions fetch the member and the paid rows from the database; msDataLoad, which does
 * no database work itself, spreads them over an array of cell texts. Layout and content meet only
 * through the cell index, so the positions in makeCells, the constants of the header and
 * paymentDateCell must change together. The layout tables are built on first use and shared by all
 * pages.
 */
#include "dues/certificate_page.h"

#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/vb.h"

namespace dues {

namespace {

const QString kGulim = QStringLiteral("굴림");
const QString kGulimChe = QStringLiteral("굴림체");
constexpr double kBodySize = 14.25;
constexpr double kPaymentWidth = 1740, kPaymentHeight = 255;
constexpr int kAmountWidth = 15;

// Width and height stay 0, which marks a text sized to its content.
CertificateSlot fixedText(double left, double top, const QString &text, double size = kBodySize, bool bold = true,
                          const QString &font = kGulim)
{
    return {left, top, 0, 0, font, size, bold, text};
}

CertificateSlot cell(double left, double top, double width, double height, double size = kBodySize,
                     bool bold = false, const QString &font = kGulim)
{
    return {left, top, width, height, font, size, bold, QString()};
}

std::array<CertificateSlot, kCertificateCells> makeCells()
{
    std::array<CertificateSlot, kCertificateCells> c;
    c[0] = cell(4140, 2460, 6090, 285);
    c[1] = cell(4140, 2970, 6090, 285);
    c[2] = cell(4140, 3450, 6090, 285);
    c[3] = cell(4140, 3960, 6090, 285, 11.25);
    const double columns[4] = {1590, 3840, 6120, 8370};
    const double rows[6] = {5730, 6120, 6525, 6930, 7320, 7725};
    // Grid cells run from 4 to 27, four to a row: columns 0 and 2 take dates, 1 and 3 the amounts
    // beside them. Row 5, column 3 gives 4 * 6 + 3 = 27.
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 4; ++k)
            c[size_t(4 * (r + 1) + k)] = cell(columns[k], rows[r], kPaymentWidth, kPaymentHeight);
    // Two amount cells sit slightly off their rows: 11 (row 1) at 6150 instead of 6120, and 25
    // (row 5) at 7710 instead of 7725. This has to follow the loop, which would overwrite it.
    c[11].top = 6150;
    c[25].top = 7710;
    c[kTotalCell] = cell(6750, 8280, 2340, 255, kBodySize, true);
    c[kYearCell] = cell(4530, 11880, 810, 255);
    c[kMonthCell] = cell(6000, 11880, 450, 255);
    c[kDayCell] = cell(7140, 11880, 450, 255);
    c[32] = cell(4650, 13860, 435, 405, 20.25, true, kGulimChe);
    c[33] = cell(6600, 13860, 435, 405, 20.25, true, kGulimChe);
    c[34] = cell(8580, 13860, 435, 405, 20.25, true, kGulimChe);
    return c;
}

QString joined(const QString &a, const QString &b)
{
    // The blank is added even when both parts are empty, so callers must trim before testing for a
    // blank address.
    return a + QLatin1Char(' ') + b;
}

} // namespace

const std::array<CertificateSlot, kCertificateTexts> &certificateTexts()
{
    // The position in this list is the text's index, so entry 9 must stay although it is empty.
    // The list does not follow the page from top to bottom: the closing sentence reads 12, 17, 16,
    // at tops 9180, 9690 and 10200.
    static const std::array<CertificateSlot, kCertificateTexts> texts = {
        fixedText(3210, 1590, QStringLiteral("Corvella 기부금 납입증명서"), 21.75, false),
        fixedText(1500, 2460, QStringLiteral("회   원    번   호")),
        fixedText(1500, 2940, QStringLiteral("성                명")),
        fixedText(1470, 3450, QStringLiteral("주 민 등 록 번 호")),
        fixedText(1470, 3930, QStringLiteral("주                소")),
        fixedText(1860, 5130, QStringLiteral("납부일자")),
        fixedText(4110, 5130, QStringLiteral("납부금액")),
        fixedText(6420, 5130, QStringLiteral("납부일자")),
        fixedText(8730, 5130, QStringLiteral("납부금액")),
        fixedText(7800, 4710, QString(), 12, false),
        fixedText(2640, 8250, QStringLiteral("납  부  총  액")),
        fixedText(9390, 8250, QStringLiteral("원")),
        fixedText(1740, 9180, QStringLiteral("상기인은 법인세법시행령 제36조 제 1항 및 소득세법 제 34조 ")),
        fixedText(6570, 11880, QStringLiteral("월")),
        fixedText(5400, 11880, QStringLiteral("년")),
        fixedText(7710, 11880, QStringLiteral("일")),
        fixedText(1350, 10200, QStringLiteral("Corvella기부금으로 납부하였음을 증명합니다.")),
        fixedText(1350, 9690, QStringLiteral("제1항과 동법시행령 제80조 제1호 규정에 의거하여 위의 금액을 ")),
        fixedText(3000, 13320, QStringLiteral("재단법인"), 15.75),
        fixedText(3000, 13890, QStringLiteral("이 사 장"), 15.75),
        fixedText(4650, 13320, QStringLiteral("한국Corvella운동본부"), 20.25, true, kGulimChe),
    };
    return texts;
}

const std::array<CertificateSlot, kCertificateCells> &certificateCells()
{
    static const std::array<CertificateSlot, kCertificateCells> cells = makeCells();
    return cells;
}

const std::array<CertificateLine, kCertificateLines> &certificateLines()
{
    static const std::array<CertificateLine, kCertificateLines> lines = {{
        {{3090, 2040}, {8910, 2040}},   {{1320, 2340}, {10410, 2340}},  {{1320, 2835}, {10410, 2835}},
        {{1320, 2340}, {1320, 4340}},   {{3960, 2340}, {3960, 4340}},   {{10410, 2340}, {10410, 4340}},
        {{1320, 5535}, {10380, 5535}},  {{1320, 3345}, {10410, 3345}},  {{1320, 3840}, {10410, 3840}},
        {{1320, 4335}, {10410, 4335}},  {{1320, 5040}, {10380, 5040}},  {{1320, 8160}, {10380, 8160}},
        {{1320, 8655}, {10380, 8655}},  {{1320, 5040}, {1320, 8660}},   {{3570, 5040}, {3570, 8160}},
        {{5850, 5040}, {5850, 8660}},   {{8115, 5040}, {8115, 8160}},   {{10380, 5040}, {10380, 8660}},
    }};
    return lines;
}

QRectF certificateSealTwips()
{
    return {8070, 12810, 1860, 1830};
}

int paymentDateCell(int pair)
{
    // Pair 5 is the right pair of the third grid row: 4 * (2 + 1) + 2 = 14, with its amount in
    // cell 15. Pair 11 gives 26 and 27, the last grid cells.
    return 4 * (pair / 2 + 1) + 2 * (pair % 2);
}

QString certificateAddress(const CertificateMember &m)
{
    const QString company = joined(m.company1, m.company2);
    const QString home = joined(m.home1, m.home2);
    // A blank first choice falls back to the other address; when both are blank the result is
    // blanks, not an empty string.
    if (m.deliveryPlace == QLatin1String("0"))
        return company.trimmed().isEmpty() ? home : company;
    return home.trimmed().isEmpty() ? company : home;
}

std::array<QString, 3> spreadChairman(const QString &name)
{
    const qsizetype n = name.size();
    if (n == 0)
        return {};
    if (n == 1)
        return {name, QString(), QString()};
    // The middle cell stays empty, so a short name still spans the full width.
    if (n == 2)
        return {name.left(1), QString(), name.mid(1)};
    // Five characters ABCDE become ABC, D and E; with three, each part is one character.
    return {name.left(n - 2), name.mid(n - 2, 1), name.right(1)};
}

QString certificateAmount(qint64 won)
{
    // 1234567 becomes 1,234,567 with six blanks before it. The padding never cuts, so a longer
    // amount keeps all its digits.
    return vb::Format(won, QStringLiteral("###,###,###")).rightJustified(kAmountWidth, QLatin1Char(' '));
}

QString asOfText(const QDate &issueDate)
{
    return u'(' + vb::Format(issueDate, QStringLiteral("yyyy년 MM월 dd일")) + QStringLiteral(" 현재)");
}

CertificatePage msDataLoad(const CertificateInputs &in)
{
    CertificatePage page;
    // Seal and as-of date are set before the member is checked: a page without a member still
    // carries them, while all its cells stay empty.
    page.sealShown = in.seal;
    page.asOf = asOfText(in.issueDate);
    if (!in.member)
        return page;

    const CertificateMember &m = *in.member;
    page.cells[0] = m.code;
    page.cells[1] = m.name;
    page.cells[2] = m.position;
    page.cells[3] = certificateAddress(m);

    // The total is summed from the full list, apart from the grid, so it does not depend on how
    // many rows fit.
    qint64 total = 0;
    for (const CertificatePayment &p : in.payments)
        total += p.amount;
    // Up to twelve payments each get a pair. Beyond that the last pair is kept for the remainder:
    // with 15 payments, 11 are listed and the twelfth pair stands for the other 4.
    const qsizetype shown = in.payments.size() > kCertificatePairs ? kCertificatePairs - 1 : in.payments.size();
    for (int i = 0; i < shown; ++i) {
        const int at = paymentDateCell(i);
        page.cells[size_t(at)] = in.payments[i].date;
        page.cells[size_t(at + 1)] = certificateAmount(in.payments[i].amount);
    }
    if (shown < in.payments.size()) {
        qint64 rest = 0;
        for (qsizetype i = shown; i < in.payments.size(); ++i)
            rest += in.payments[i].amount;
        const int at = paymentDateCell(kCertificatePairs - 1);
        page.cells[size_t(at)] = QStringLiteral("외 %1건").arg(in.payments.size() - shown);
        page.cells[size_t(at + 1)] = certificateAmount(rest);
    }
    page.cells[kTotalCell] = certificateAmount(total);

    page.cells[kYearCell] = vb::Format(in.issueDate, QStringLiteral("yyyy"));
    page.cells[kMonthCell] = vb::Format(in.issueDate, QStringLiteral("mm"));
    page.cells[kDayCell] = vb::Format(in.issueDate, QStringLiteral("dd"));
    // Trimmed first, because a stray blank would count as a character and push the name into the
    // wrong cells.
    const std::array<QString, 3> name = spreadChairman(in.chairman.trimmed());
    for (int i = 0; i < 3; ++i)
        page.cells[size_t(kNameCells[i])] = name[size_t(i)];
    return page;
}

std::optional<CertificateMember> readCertificateMember(db::Database &member, qint64 codeman)
{
    const db::Recordset rs = member.query(
        QStringLiteral("select 참고14, 성명, 직책, 배달장소, 주소11, 주소12, 주소21, 주소22 from ")
            + db::quoteId(data::kMemberTable) + QStringLiteral(" where codeman = ?"),
        {codeman});
    // The empty result can go straight into CertificateInputs, where msDataLoad answers it with a
    // page of empty cells.
    if (rs.recordCount() == 0)
        return std::nullopt;
    const QVariantList &row = rs.row(0);
    const auto text = [&row](int i) { return row.at(i).isNull() ? QString() : row.at(i).toString(); };
    // The order of the selected columns must match the order of the struct's fields after codeman;
    // both are plain texts, so a swap would compile and print wrong data.
    return CertificateMember{codeman, text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7)};
}

QList<CertificatePayment> readPaidInRange(db::Database &member, qint64 codeman, const QDate &fromMonth,
                                          const QDate &toMonth)
{
    // Cuts the normalised date to its year and month, so 2005-04-25 compares as 2005-04. In that
    // form text order is date order, and both end months are included whole.
    const QString month = QStringLiteral("substr(normdate(납입날짜), 1, 7)");
    // The range applies to the date of payment, not to the dues month. The sort decides which
    // payments msDataLoad lists singly and which fall into the remainder; year and month settle
    // the order of equal dates.
    const db::Recordset rs = member.query(
        QStringLiteral("select 납입날짜, 금액 from ") + db::quoteId(data::kDuesTable)
            + QStringLiteral(" where 회원번호 = ? and 납입여부 = 1 and ") + month + QStringLiteral(" >= ? and ") + month
            + QStringLiteral(" <= ? order by normdate(납입날짜), 년도, 월"),
        {codeman, fromMonth.toString(QStringLiteral("yyyy-MM")), toMonth.toString(QStringLiteral("yyyy-MM"))});
    QList<CertificatePayment> payments;
    for (const QVariantList &row : rs.rows())
        payments.append({row.at(0).toString(), row.at(1).toLongLong()});
    return payments;
}

} // namespace dues
