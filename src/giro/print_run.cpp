/*
 * Decides which members get a giro slip and whether a run may start. The check functions work on
 * values already read and return a refusal with its message, or nothing; the read functions fetch
 * members and dues from the database and keep the order of the keys. slipList joins the two:
 * readSlipMembers loads, getsSlip judges. readSlipReferences builds references in the form that
 * referenceRefusal and liveNumbers take, and slipNumberWarning looks for clashes among the
 * numbers. recordGiroNumber is the one function here that writes to the member file.
 */
#include "giro/print_run.h"

#include "common/rules.h"
#include "data/member_schema.h"
#include "giro/ocr_line.h"
#include "platform/db/database.h"

#include <QHash>
#include <QSet>

namespace giro {

namespace {

const QString kAddressRule = QStringLiteral("giro.slipAddressRequired");

// Lets an item and its underscore twin compare equal; a single leading underscore is dropped, no
// more.
QString plainItem(const QString &content)
{
    return content.startsWith(u'_') ? content.mid(1) : content;
}

int digitCount(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        if (c.isDigit())
            ++n;
    return n;
}

// No address line where the member's mail goes; a 배달장소 of any other value never counts as missing.
bool withoutAddress(const SlipMember &m)
{
    return (m.deliverTo == u"0" && m.company1.trimmed().isEmpty())
        || (m.deliverTo == u"1" && m.home1.trimmed().isEmpty());
}

BankRefusal namedRefusal(const QString &head, const QStringList &lines, BankFocus focus = BankFocus::None)
{
    return BankRefusal{head + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")), focus};
}

} // namespace

// The first test that fails gives the answer, so the order sets which message appears when several
// things are wrong. A late-fee rate of exactly 0 or 100 is accepted, and the month counts from 0,
// so 11 is December.
std::optional<BankRefusal> checkSlipRun(const SlipRunInputs &in)
{
    const bool ocr = in.kind == GiroKind::Ocr;
    if (ocr && in.giroNumber.trimmed().isEmpty())
        return BankRefusal{QStringLiteral("지로용지의 지로번호를 입력 해주세요"), BankFocus::GiroNumber};
    if (in.rows.isEmpty())
        return BankRefusal{QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다"), BankFocus::None};
    if (ocr && in.giroNumber.size() < 7)
        return BankRefusal{QStringLiteral("지로번호를 정확하게 입력해 주세요"), BankFocus::GiroNumber};
    const Percent lateFee = readPercent(in.lateFeeRate);
    if (lateFee.tooLarge || comparePercent(lateFee, 0) < 0 || comparePercent(lateFee, 100) > 0)
        return BankRefusal{QStringLiteral("연체료율이 잘못 되었습니다"), BankFocus::LateFee};
    if (in.month < 0 || in.month > 11)
        return BankRefusal{QStringLiteral("출력월을 선택해 주세요"), BankFocus::Month};
    return std::nullopt;
}

bool liveOnlyItem(const QString &content)
{
    static const QSet<QString> items = {
        QStringLiteral("인물메모"), QStringLiteral("기타메모"), QStringLiteral("집배코드"), QStringLiteral("집배코드(자택)"),
        QStringLiteral("집배코드(회사)"), QStringLiteral("후원금 납부내역"), QStringLiteral("가산금"),
        QStringLiteral("미수금액원금"), QStringLiteral("미수포함금액년"), QStringLiteral("금액(공급가액)"),
        QStringLiteral("금액(세액)"), QStringLiteral("금액당월(공급가액)"), QStringLiteral("금액당월(세액)"),
    };
    return items.contains(plainItem(content));
}

std::optional<BankRefusal> preparedItemsRefusal(const SlipRunInputs &in)
{
    if (!in.prepared)
        return std::nullopt;
    // All offending rows go into one message with their top and left positions, not just the first
    // one found.
    QStringList lines;
    for (const GiroRow &row : in.rows)
        if (liveOnlyItem(row.content))
            lines << QStringLiteral("세로 %1, 가로 %2: %3").arg(row.top, row.left, row.content);
    if (lines.isEmpty())
        return std::nullopt;
    return namedRefusal(QStringLiteral("'현재월이후 지로 포함 출력'으로는 다음 항목을 인쇄할 수 없습니다. "
                                       "체크를 풀거나 항목을 삭제해 주세요."),
                        lines);
}

std::optional<BankRefusal> referenceRefusal(const SlipRunInputs &in, const QList<SlipReference> &slips)
{
    const bool ocr = in.kind == GiroKind::Ocr;
    bool electronic = false;
    for (const GiroRow &row : in.rows)
        electronic = electronic || plainItem(row.content) == u"전자납부번호";
    // This width matters only when the layout holds an 전자납부번호 row. A customer code of nine
    // characters then passes in a prepared run and is refused in any other.
    const int codeWidth = in.prepared ? 10 : 8;
    QStringList lines;
    for (const SlipReference &s : slips) {
        QStringList faults;
        if (ocr && digitCount(s.paymentNumber) > 20)
            faults << QStringLiteral("납부번호가 20자리를 넘습니다");
        // Digits are counted without the sign: 9999999999 has ten and passes, 10000000000 has
        // eleven and is refused.
        if (ocr && QString::number(qAbs(s.amount)).size() > 10)
            faults << QStringLiteral("금액이 10자리를 넘습니다");
        if (electronic && s.code.size() > codeWidth)
            faults << QStringLiteral("고객코드가 %1자를 넘습니다").arg(codeWidth);
        if (!faults.isEmpty())
            lines << QStringLiteral("%1 (고객코드 %2): %3")
                         .arg(s.name.isEmpty() ? QStringLiteral("(이름 없음)") : s.name, s.code,
                              faults.join(QStringLiteral(", ")));
    }
    if (lines.isEmpty())
        return std::nullopt;
    return namedRefusal(QStringLiteral("다음 회원은 납부번호를 지로용지에 다 인쇄할 수 없습니다."), lines);
}

QList<SlipReference> readSlipReferences(db::Database &member, const QList<qint64> &keys, const QStringList &items,
                                        const OutputMonth &at, const AmountRules &rules)
{
    QHash<qint64, SlipReference> found;
    found.reserve(keys.size());
    forEachKeyBatch(keys, [&](const QVariantList &params, const QString &marks) {
        member.forEachRow(
            QStringLiteral("select codeman, 참고14, 성명, 회사명 from [회원명부] where codeman in (%1)").arg(marks),
            params, [&](const db::Database::RowView &r) {
                const QString name = r.text(2).trimmed();
                // The payment number stays empty here, so referenceRefusal finds no digits to
                // count in it. The amount is a placeholder 0 until the dues have been read below.
                found.insert(r.integer(0), SlipReference{name.isEmpty() ? r.text(3).trimmed() : name, r.text(1),
                                                         QString(), 0, r.integer(0)});
            });
    });
    const QHash<qint64, QList<members::DuesRow>> dues = readMembersDues(member, keys, ZeroAmounts::Absent);
    QList<SlipReference> out;
    out.reserve(found.size());
    for (const qint64 key : keys)
        if (const auto s = found.constFind(key); s != found.constEnd()) {
            out << *s;
            out.last().amount = amountDue(items, dues.value(key), at, rules).due;
        }
    return out;
}

std::optional<QString> slipNumberWarning(const SlipRunInputs &in, const std::vector<NumberedSlip> &slips)
{
    if (in.kind != GiroKind::Ocr)
        return std::nullopt;
    // A copy is changed, not the caller's list. The numbers are compared as ocrNumberDigits gives
    // them, so two that differ as stored can still clash.
    std::vector<NumberedSlip> written = slips;
    for (NumberedSlip &s : written)
        for (QString &number : s.numbers)
            number = ocrNumberDigits(number);
    return numberClashWarning(written, QStringLiteral("그래도 지로용지를 인쇄하시겠습니까?"));
}

std::vector<NumberedSlip> liveNumbers(const QList<SlipReference> &slips, const OutputMonth &at)
{
    std::vector<NumberedSlip> out;
    out.reserve(slips.size());
    // The output month counts from 0 and the code number takes it from 1: month 0 is passed as 1.
    for (const SlipReference &s : slips)
        out.push_back(NumberedSlip{s.name, s.code, {liveCodeNumber(s.code, at.year, at.month + 1)}});
    return out;
}

bool slipAddressRequired(const Rules &rules, const QString &organisation)
{
    if (!rules.on(kAddressRule))
        return false;
    // The rule's text is a list of names parted by blanks. One name found anywhere inside the
    // organisation, in the same case, is enough.
    const QStringList names = rules.match(kAddressRule).split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : names)
        if (organisation.contains(name, Qt::CaseSensitive))
            return true;
    return false;
}

// The fixed kind is settled first, because readSlipMembers loads no dues rows for it and isDue
// would have nothing to judge. For the other kinds the address can count in two ways:
// addressRequired also refuses payment kind "2" with empty dues, while removeWithoutAddress looks
// at the address alone.
bool getsSlip(const SlipMember &m, const SlipRules &rules)
{
    if (rules.kind == GiroKind::Fixed)
        return !passedOver(m.paymentKind, m.excluded);
    if (m.excluded == u"1")
        return false;
    if (rules.addressRequired) {
        if (m.paymentKind == u"2" && m.dues.trimmed().isEmpty())
            return false;
        if (withoutAddress(m))
            return false;
    }
    if (!isDue(m.rows, rules.at, rules.arrearsItem))
        return false;
    return !(rules.removeWithoutAddress && withoutAddress(m));
}

QList<SlipMember> readSlipMembers(db::Database &member, const QList<qint64> &keys, GiroKind kind)
{
    QHash<qint64, SlipMember> found;
    found.reserve(keys.size());
    forEachKeyBatch(keys, [&](const QVariantList &params, const QString &marks) {
        member.forEachRow(QStringLiteral("select codeman, 입력일시, 납입유무, 배달장소, 주소11, 주소21, 전화4 from [회원명부] "
                                         "where codeman in (%1)")
                              .arg(marks),
                          params, [&](const db::Database::RowView &r) {
                              // The columns are taken by position, so the select list and this
                              // initialiser have to change together.
                              found.insert(r.integer(0), SlipMember{r.integer(0), r.text(1), r.text(2), r.text(3),
                                                                    r.text(4), r.text(5), r.text(6), {}});
                          });
    });
    QHash<qint64, QList<members::DuesRow>> dues;
    if (kind != GiroKind::Fixed)
        dues = readMembersDues(member, keys, ZeroAmounts::Absent);
    QList<SlipMember> out;
    out.reserve(found.size());
    for (const qint64 key : keys)
        if (const auto m = found.constFind(key); m != found.constEnd()) {
            out << *m;
            out.last().rows = dues.value(key);
        }
    return out;
}

QList<qint64> slipList(db::Database &member, const QList<qint64> &keys, const SlipRules &rules)
{
    QList<qint64> out;
    // Reading and judging get the same kind; if they differed, isDue could be asked about rows
    // that were not loaded.
    for (const SlipMember &m : readSlipMembers(member, keys, rules.kind))
        if (getsSlip(m, rules))
            out << m.codeman;
    return out;
}

void recordGiroNumber(db::Database &member, const QString &giroNumber)
{
    const QString number = giroNumber.trimmed();
    if (number.isEmpty())
        return;
    // Creating the table and writing the number belong to one transaction, and the commit is
    // reached only when neither has thrown.
    db::Transaction t(member);
    QString table = member.findTable(data::kGiroAccountTable);
    if (table.isEmpty()) {
        member.createTable(data::giroAccountTable());
        table = data::kGiroAccountTable;
    }
    // Only the row with the lowest rowid is updated. In an empty table min(rowid) is null and
    // matches nothing, so no row changes and the number is inserted below as the first row.
    const int changed = member.execute(
        QStringLiteral("update [%1] set RavoNo = ? where rowid = (select min(rowid) from [%1])").arg(table), {number});
    if (changed == 0)
        member.insertRow(table, {number});
    t.commit();
}

} // namespace giro
