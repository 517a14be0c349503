/*
 * Turns the selected members who owe dues for one month into a bank file of 320-byte records.
 * planBankFile runs checkBankFile, reads members and dues in one transaction, and gives back a
 * refusal, a cancelled flag or the members to write. bankFileWarning then looks for payment fields
 * the bank could confuse, and saveBankFile builds the bytes and writes them. The record functions
 * check nothing themselves: their widths hold only for inputs and members that passed
 * planBankFile. The same inputs must go to each step, since year, month and due date are read
 * again for the records.
 */
#include "giro/bank_file.h"

#include "common/byte_text.h"
#include "common/rules.h"
#include "common/text_helpers.h"
#include "giro/check_digits.h"
#include "giro/export_members.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/safe_file.h"
#include "platform/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace giro {

namespace {

// Serves only to reserve memory. No finished record is measured against it, so the widths in each
// record function must add up to 320 by themselves.
constexpr int kRecordBytes = 320;
// 13 bytes of code, four of year and two of month fill the 19 bytes of the payment number. A
// longer code would push the later fields of the record to the right.
constexpr int kMaxCodeBytes = 13;
constexpr int kAmountWidth = 12;
// Two digits more than an amount: 100 members at 999999999999 still give a 14-digit sum, 101 do
// not.
constexpr int kSumWidth = 14;
// Both the number of keys read per step and the distance between two progress calls.
constexpr int kProgressStep = 256;

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QByteArray ansi(const QString &text) { return isAscii(text) ? text.toLatin1() : codec::toAnsi(text); }

// A record put together field by field, in bytes.
class Record {
public:
    Record() { bytes_.reserve(kRecordBytes); }
    Record &put(const char *literal) { bytes_ += literal; return *this; }
    Record &put(const QByteArray &field) { bytes_ += field; return *this; }
    Record &blanks(int n) { bytes_.append(n, ' '); return *this; }
    // Blanks in front up to the width (a longer field stands whole).
    Record &right(const QByteArray &field, int width)
    {
        // Nothing is cut here, because a lost digit would change an amount or a number. Callers
        // keep such fields within the width through fits and checkBankFile.
        if (field.size() < width)
            bytes_.append(width - field.size(), ' ');
        bytes_ += field;
        return *this;
    }
    // The field cut to the width without splitting a double-byte character, blanks behind up to it.
    Record &left(const QByteArray &field, int width)
    {
        // The cut may come out a byte short where a double-byte character would be halved; the
        // blanks below then make up the full width.
        const QByteArray cut = bytetext::left(field, width);
        bytes_ += cut;
        if (cut.size() < width)
            bytes_.append(width - cut.size(), ' ');
        return *this;
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

QString monthDigits(int monthIndex) { return QStringLiteral("%1").arg(monthIndex + 1, 2, 10, QLatin1Char('0')); }
QString yearText(int year) { return QString::number(year); }

QString paymentNumber(const BankFileInputs &in, const QString &code)
{
    // Code 123 in March 2024 (month index 2) gives 123202403.
    return code + yearText(in.workYear) + monthDigits(in.month);
}

// Positions 16-35 of a data record: the payment number right-aligned in 19, then its check digit. The bank tells
// the payments apart by this field alone.
QByteArray paymentField(const BankFileInputs &in, const QString &code)
{
    const QString payment = paymentNumber(in, code);
    QByteArray field = ansi(payment);
    if (field.size() < 19)
        field.prepend(QByteArray(19 - field.size(), ' '));
    // The check digit is taken from the number before padding. For 123202403 the field is ten
    // blanks, nine digits and the check digit, 20 bytes in all.
    return field + QByteArray::number(luhnDigit(payment));
}

QString customerCode(const BankFileInputs &in, const QString &code)
{
    // Two digits of the year, not four as in the payment number: code 123 in March 2024 gives
    // 1232403. dataRecord keeps at most 14 bytes, so a code of more than ten loses month digits
    // first.
    return code + yearText(in.workYear).right(2) + monthDigits(in.month);
}

// The format sets a least width, not a greatest: 35000 gives 00000000035000, while a 15-digit sum
// comes out 15 long, which is how planBankFile notices it.
QString sumText(qint64 sum) { return vb::Format(sum, QStringLiteral("00000000000000")); }

bool fits(const BankMember &m)
{
    // A minus sign counts as one of the twelve characters. Amounts that overflowed cannot be
    // judged by their length, hence the flag.
    return !m.overflow && LenH(m.code) <= kMaxCodeBytes && QString::number(m.due).size() <= kAmountWidth
        && QString::number(m.afterDue).size() <= kAmountWidth;
}

QString memberLine(const QString &name, const QString &code)
{
    return QStringLiteral("%1 (고객코드 %2)")
        .arg(name.isEmpty() ? QStringLiteral("(이름 없음)") : name,
             code.trimmed().isEmpty() ? QStringLiteral("없음") : code);
}

QString memberLine(const BankMember &m) { return memberLine(m.name, m.code); }

QString memberLine(const NumberedSlip &m) { return memberLine(m.name, m.code); }

// The members named one a line, the first `named` of them, then how many more there are.
template <typename Member>
QStringList namedMembers(const std::vector<const Member *> &members, int named)
{
    QStringList lines;
    for (const Member *m : members) {
        // Tested before a member is added, so the closing line appears only when somebody is left
        // out: with named at 10, ten members give ten lines, and twelve give ten and a line for
        // the other 2.
        if (lines.size() == named) {
            lines << QStringLiteral("  외 %1명").arg(qsizetype(members.size()) - named);
            break;
        }
        lines << QStringLiteral("  ") + memberLine(*m);
    }
    return lines;
}

} // namespace

void applyBankFileRules(BankFileInputs &in, const Rules &rules, const QString &loginId, const QString &dbName)
{
    // flatArrears goes into the amounts of planBankFile and customerCodeWidth into dataRecord, so
    // the rules have to be applied before the plan is made.
    in.flatArrears = flatArrearsAccount(rules, loginId);
    in.customerCodeWidth = rules.beginsWith(QStringLiteral("giro.shortCustomerCode"), dbName) ? 12 : 14;
}

std::optional<BankRefusal> checkBankFile(const BankFileInputs &in)
{
    if (in.items.isEmpty())
        return BankRefusal{QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다"), BankFocus::None};
    if (in.ocrKind && in.giroNumber.size() < 7)
        return BankRefusal{QStringLiteral("지로번호를 정확하게 입력해 주세요"), BankFocus::GiroNumber};
    const Percent lateFee = readPercent(in.lateFeeRate);
    if (comparePercent(lateFee, 0) < 0 || comparePercent(lateFee, 100) > 0)
        return BankRefusal{QStringLiteral("연체료율이 잘못 되었습니다"), BankFocus::LateFee};
    if (in.month < 0 || in.month > 11)
        return BankRefusal{QStringLiteral("출력월을 선택해 주세요"), BankFocus::Month};
    const QString digits = Su(in.dueDate);
    if (digits.size() != 8)
        return BankRefusal{QStringLiteral("날짜형식이 잘못되었습니다."), BankFocus::DueDate};
    // Both sides are eight characters in year, month, day order, so comparing the text compares
    // the dates. The issue date itself is refused as a due date.
    if (!(digits > in.issueDate.toString(QStringLiteral("yyyyMMdd"))))
        return BankRefusal{QStringLiteral("납입기한이 발행일보다 이후가 되어야 합니다"), BankFocus::DueDate};
    // Seven characters that are seven bytes: the field of the records is seven bytes wide.
    if (in.giroNumber.size() != 7 || LenH(in.giroNumber) != 7)
        return BankRefusal{QStringLiteral("지로 번호를 정확히 입력해 주십시요"), BankFocus::GiroNumber};
    if (in.company.trimmed().isEmpty())
        return BankRefusal{QStringLiteral("이용기관명을 입력해 주세요"), BankFocus::Company};
    return std::nullopt;
}

BankPlan planBankFile(db::Database &member, const QList<qint64> &keys, const BankFileInputs &in,
                      const BankProgress &progress)
{
    BankPlan plan;
    plan.refusal = checkBankFile(in);
    if (plan.refusal)
        return plan;

    const bool arrearsItem = hasArrearsItem(in.items);
    const OutputMonth at{in.workYear, in.month};
    const AmountRules rules{readPercent(in.lateFeeRate), readPercent(in.afterDueRate), in.flatArrears};
    const int total = int(keys.size());
    // The members and their dues a step of keys at a time, in one read transaction over them all: a statement per
    // member costs more than the reading itself.
    db::Transaction read(member);
    // 600 keys are read as 256, 256 and 88, with progress called at 0, 256 and 512 and once more
    // at 600 after the loop.
    for (int first = 0; first < total; first += kProgressStep) {
        // A cancel drops the members collected so far, so that a partial list is not taken for a
        // full one.
        if (progress && !progress(first, total)) {
            plan.cancelled = true;
            plan.members.clear();
            return plan;
        }
        const QList<qint64> step = keys.mid(first, kProgressStep);
        // The query asks for no order, so its rows are held by key here, and the loop over step
        // below puts them back in selection order.
        QHash<qint64, BankMember> found;
        found.reserve(step.size());
        forEachKeyBatch(step, [&](const QVariantList &params, const QString &marks) {
            member.forEachRow(QStringLiteral("select codeman, 참고14, 성명, 회사명, 납입유무, 입력일시 from [회원명부] "
                                             "where codeman in (%1)")
                                  .arg(marks),
                              params, [&](const db::Database::RowView &r) {
                                  // A member skipped here is missing from found, and the lookup
                                  // below drops it just like a key without a row.
                                  if (passedOver(r.text(4), r.text(5)))
                                      return;
                                  BankMember m;
                                  m.codeman = r.integer(0);
                                  m.code = r.text(1);
                                  m.name = r.text(2).trimmed();
                                  if (m.name.isEmpty())
                                      m.name = r.text(3).trimmed();
                                  found.insert(m.codeman, m);
                              });
        });
        const QHash<qint64, QList<members::DuesRow>> dues = readMembersDues(member, step, ZeroAmounts::Absent);
        for (const qint64 key : step) {
            const auto candidate = found.constFind(key);
            if (candidate == found.constEnd())
                continue;
            const QList<members::DuesRow> rows = dues.value(key);
            if (!isDue(rows, at, arrearsItem))
                continue;
            const AmountDue amount = amountDue(in.items, rows, at, rules);
            BankMember m = *candidate;
            m.due = amount.due;
            m.afterDue = amount.afterDue;
            // Carried along instead of refusing at once, so that the check after the loop can name
            // all unwritable members in one message.
            m.overflow = amount.overflow;
            plan.members.push_back(m);
        }
    }
    read.commit();
    if (progress && !progress(total, total)) {
        plan.cancelled = true;
        plan.members.clear();
        return plan;
    }

    if (plan.members.empty()) {
        plan.refusal = BankRefusal{kNobodyDue, BankFocus::Month};
        return plan;
    }
    QStringList unwritable;
    qint64 dueSum = 0, afterSum = 0;
    bool sumsFit = true;
    for (const BankMember &m : plan.members) {
        // Leaving such a member out of the sums does no harm, since a single one is enough to
        // refuse the whole plan below.
        if (!fits(m)) {
            unwritable << memberLine(m);
            continue;
        }
        // Once an addition overflows, sumsFit stays false and no further sums are formed.
        // bankFileBytes adds the same amounts without a check and relies on this one.
        sumsFit = sumsFit && !__builtin_add_overflow(dueSum, m.due, &dueSum)
            && !__builtin_add_overflow(afterSum, m.afterDue, &afterSum);
    }
    if (!unwritable.isEmpty()) {
        plan.refusal = BankRefusal{
            QStringLiteral("다음 회원의 자료는 전자납부 파일에 쓸 수 없습니다 (고객코드는 13자까지, 금액은 12자리까지).\r\n")
                + unwritable.join(QStringLiteral("\r\n")),
            BankFocus::None};
        plan.members.clear();
        return plan;
    }
    if (!sumsFit || sumText(dueSum).size() > kSumWidth || sumText(afterSum).size() > kSumWidth) {
        plan.refusal = BankRefusal{QStringLiteral("금액의 합계가 14자리를 넘어 전자납부 파일을 만들 수 없습니다."),
                                   BankFocus::None};
        plan.members.clear();
    }
    return plan;
}

std::optional<QString> numberClashWarning(const std::vector<NumberedSlip> &slips, const QString &question,
                                          int named)
{
    // These lists hold pointers into slips, so slips must stay unchanged while they are in use.
    // Comparing pointers also keeps two members with equal name and code apart.
    std::vector<const NumberedSlip *> blank;
    QHash<QString, std::vector<const NumberedSlip *>> byNumber;
    QList<QString> order;   // the numbers by their first member, in the members' order
    for (const NumberedSlip &s : slips) {
        if (s.code.trimmed().isEmpty()) {
            // Members without a code stay out of byNumber, so they are not named a second time as
            // sharing a number.
            blank.push_back(&s);
            continue;
        }
        for (const QString &number : s.numbers) {
            // The list is created at a number's first use, so an empty one marks a new number. The
            // order is kept separately because the hash has none to rely on.
            auto &same = byNumber[number];
            if (same.empty())
                order << number;
            // Slips are handled one after another, so a look at the last entry is enough to keep a
            // slip that lists a number twice from clashing with itself.
            if (same.empty() || same.back() != &s)
                same.push_back(&s);
        }
    }
    std::vector<const NumberedSlip *> shared;   // each group of one payment number together, a member once
    QSet<const NumberedSlip *> sharedSeen;
    // With A holding numbers 1 and 2, B holding 2 and C holding 3, only number 2 has two members,
    // and shared becomes A, B. sharedSeen keeps a member with several shared numbers from being
    // listed again.
    for (const QString &number : order)
        if (const auto same = byNumber.constFind(number); same->size() > 1)
            for (const NumberedSlip *s : *same)
                if (!sharedSeen.contains(s)) {
                    sharedSeen.insert(s);
                    shared.push_back(s);
                }
    if (blank.empty() && shared.empty())
        return std::nullopt;

    QStringList lines{QStringLiteral("다음 회원의 자료는 납부번호로 서로 구별되지 않아 은행이 누구의 납부인지 가려낼 수 "
                                     "없습니다.")};
    if (!blank.empty()) {
        lines << QStringLiteral("고유번호(참고14)가 없는 회원 %1명 (납부번호가 년월만으로 같아집니다):")
                     .arg(blank.size());
        lines << namedMembers(blank, named);
    }
    if (!shared.empty()) {
        lines << QStringLiteral("고유번호가 같은 회원 %1명:").arg(shared.size());
        lines << namedMembers(shared, named);
    }
    lines << QString() << question;
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<QString> bankFileWarning(const BankFileInputs &in, const std::vector<BankMember> &members, int named)
{
    // The fields are compared as the bytes the record will hold, one character per byte, so codes
    // that turn into the same bytes clash too.
    std::vector<NumberedSlip> slips;
    slips.reserve(members.size());
    for (const BankMember &m : members)
        slips.push_back(NumberedSlip{m.name, m.code, {QString::fromLatin1(paymentField(in, m.code))}});
    return numberClashWarning(slips, QStringLiteral("그래도 전자납부 파일을 만드시겠습니까?"), named);
}

QString secondDate(const QString &dueDigits)
{
    const int year = dueDigits.left(4).toInt();
    const int month = dueDigits.mid(4, 2).toInt();
    const int day = dueDigits.mid(6, 2).toInt();
    // 20240131 becomes 31 February and so 20240302; 20241231 becomes 20250131. For 20240230, which
    // is no date, day 0 of month 4 gives 20240331.
    const QDate date = QDate(year, month, day).isValid() ? vb::DateSerial(year, month + 1, day)
                                                          : vb::DateSerial(year, month + 2, 0);
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QByteArray headerRecord(const BankFileInputs &in)
{
    Record r;
    // The widths 6, 2, 2, 7, 16, 8 and 279 add up to 320. This needs a giro number of seven bytes
    // and a valid issue date, as an invalid one gives no text.
    r.put("GR6533").put("11").put("90").right(ansi(in.giroNumber), 7).left(ansi(in.company), 16)
        .put(in.issueDate.toString(QStringLiteral("yyyyMMdd")).toLatin1()).blanks(279);
    return r.bytes();
}

QByteArray dataRecord(const BankFileInputs &in, int sequence, const BankMember &m)
{
    const QString digits = Su(in.dueDate);
    const QString yyyyMM = yearText(in.workYear) + monthDigits(in.month);
    // The customer code is cut to customerCodeWidth and then padded to 14, so a width of 12 leaves
    // two blanks and the later fields stay in place.
    Record r;
    // The sequence number ends at byte 15, the payment field at 35, the amounts at 59, the dates
    // at 76, the giro number at 83 and the customer code at 97. Changing one width shifts
    // everything behind it.
    r.put("GR6533").put("22").put(QStringLiteral("%1").arg(sequence, 7, 10, QLatin1Char('0')).toLatin1())
        .put(paymentField(in, m.code))
        .right(QByteArray::number(m.due), kAmountWidth).right(QByteArray::number(m.afterDue), kAmountWidth)
        .put("A").put(digits.toLatin1()).put(secondDate(digits).toLatin1()).right(ansi(in.giroNumber), 7)
        .left(bytetext::left(ansi(customerCode(in, m.code)), in.customerCodeWidth), 14)
        .blanks(30).put("0").put("00").left(ansi(m.name), 16).blanks(13).put(yyyyMM.toLatin1()).blanks(82)
        .put("0").blanks(11).put("00").blanks(59);
    return r.bytes();
}

QByteArray trailerRecord(int count, qint64 dueSum, qint64 afterDueSum)
{
    Record r;
    // 6, 2, 7, 14, 14 and 277 bytes make 320, given sums of at most 14 characters and a count of
    // at most 7.
    r.put("GR6533").put("33").put(QStringLiteral("%1").arg(count, 7, 10, QLatin1Char('0')).toLatin1())
        .put(sumText(dueSum).toLatin1()).put(sumText(afterDueSum).toLatin1()).blanks(277);
    return r.bytes();
}

QByteArray bankFileBytes(const BankFileInputs &in, const std::vector<BankMember> &members)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(kRecordBytes) * qsizetype(members.size() + 2));
    bytes += headerRecord(in);
    qint64 dueSum = 0, afterSum = 0;
    int sequence = 0;
    for (const BankMember &m : members) {
        // Raised before use, so the first record is number 1 and the last value is also the
        // trailer's count.
        bytes += dataRecord(in, ++sequence, m);
        dueSum += m.due;
        afterSum += m.afterDue;
    }
    bytes += trailerRecord(sequence, dueSum, afterSum);
    return bytes;
}

SaveDialogRequest bankSaveRequest(const QString &appPath, const QDate &issueDate)
{
    // The folder is joined without a separator, so appPath has to end in one. An issue date of 5
    // March proposes GR650305.
    return SaveDialogRequest{QStringLiteral("화일 저장"), QStringLiteral("(GR65*)|GR65*"),
                             appPath + QStringLiteral("CD_ATM/"),
                             QStringLiteral("GR65") + issueDate.toString(QStringLiteral("MMdd"))};
}

BankWriteOutcome saveBankFile(const QString &path, const BankFileInputs &in, const std::vector<BankMember> &members)
{
    if (path.isEmpty())
        return {};
    // The name itself must carry the mark, not merely a folder on the way to it.
    if (!QFileInfo(path).fileName().toUpper().contains(QStringLiteral("GR65")))
        return {BankWriteOutcome::Kind::Refused, QStringLiteral("파일명은 GR65로 시작해야 합니다")};

    // Built whole in memory before the write. No amounts or widths are checked again here, so the
    // members must come from a plan that was neither refused nor cancelled.
    const QByteArray bytes = bankFileBytes(in, members);
    const safefile::Result written = safefile::write(path, bytes);
    if (!written)
        return {BankWriteOutcome::Kind::Failed,
                QStringLiteral("전자납부 파일을 만들지 못했습니다.\r\n파일경로 : ") + QDir::toNativeSeparators(path)
                    + QStringLiteral("\r\n원인 : ") + safefile::causeText(written.error)};
    return {BankWriteOutcome::Kind::Written,
            yearText(in.workYear) + QStringLiteral("년 ") + monthDigits(in.month)
                + QStringLiteral("월분 파일이 생성되었습니다\r\n")
                + QStringLiteral("%1명의 자료를 기록하였습니다\r\n").arg(members.size())
                + QStringLiteral("파일경로 : ") + path};
}

} // namespace giro
