#include "dues/giro_receipt_import.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "platform/error_log.h"
#include "platform/paths.h"
#include "platform/vb.h"
#include "print/giro_layout_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace dues {

namespace {

const QString kSource = QStringLiteral("Top");
const QString kProcedure = QStringLiteral("xCmdGetNap_Click");
const QString kRecycleBin = QStringLiteral("휴지통.mdb");
const QString kFolderFile = QStringLiteral("OtherPg.txt");
constexpr qint64 kMaxReceiptBytes = 64 * 1024 * 1024;

struct Member {
    qint64 codeman = 0;
    QString who;   // 성명, a blank, 전화5, a blank
};

// The member codes of the file's payments that no member file of the account knows, each number once, in the order
// of their first appearance.
class UnmatchedCodes {
public:
    void add(double value, const QString &text)
    {
        if (!seen_.contains(value)) {
            seen_.insert(value);
            order_ << qMakePair(value, text);
        }
    }
    void found(double value) { found_.insert(value); }
    QString line() const
    {
        QString codes;
        for (const auto &c : order_)
            if (!found_.contains(c.first))
                codes += c.second + QLatin1Char(' ');
        return codes.isEmpty() ? QString()
                               : QStringLiteral("오류알림 ") + codes + QStringLiteral(",(해당코드없음)");
    }

private:
    QSet<double> seen_;
    QSet<double> found_;
    QList<QPair<double, QString>> order_;
};

// A 참고14 that begins with a number (blanks skipped): an empty or wordy code is no code, not the code 0.
bool holdsNumber(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    return !t.isEmpty() && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
}

// Each member code of the file to the first member that carries it, in the member table's order.
QHash<double, Member> membersByCode(db::Database &d)
{
    QHash<double, Member> map;
    d.forEach(QStringLiteral("select 참고14, 성명, 전화5, codeman from [회원명부]"), {},
              [&](const QVariantList &row) {
                  const QString code = row[0].toString();
                  if (!holdsNumber(code))
                      return true;
                  double value = 0;
                  try {
                      value = vb::Val(code);
                  } catch (const AppError &) {
                      return true;   // no number a slip could carry
                  }
                  if (!map.contains(value))
                      map.insert(value, Member{row[3].toLongLong(), row[1].toString() + QLatin1Char(' ')
                                                                        + row[2].toString() + QLatin1Char(' ')});
                  return true;
              });
    return map;
}

bool belongsToAccount(db::Database &d, const QString &account)
{
    const db::Recordset rs = d.query(QStringLiteral("select RavoNo from [ravoAdd]"));
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("RavoNo")))
        return false;
    return rs.text(QStringLiteral("RavoNo")).trimmed() == account.trimmed();
}

// Marks the month paid only while its row still holds what the import read of it (unpaid, the same amount): a row
// another copy of the program ticked or changed in between keeps what that copy wrote. False when it was not taken.
bool markPaid(db::Database &d, const QVariant &serialKa, qint64 amount, const QString &date)
{
    return d.execute(QStringLiteral("update [금액] set 납입여부 = 1, 납입날짜 = ? where Serial_KA = ? "
                                    "and coalesce(납입여부, 0) = 0 and coalesce(금액, 0) = ?"),
                     {date, serialKa, amount})
           > 0;
}

QString monthText(int year, int month) { return QStringLiteral("%1년 %2월").arg(year).arg(month + 1); }

// The note of a month the import could not take because another copy changed it after it was read.
QString changedNote(const QStringList &months)
{
    return QStringLiteral("  (다른 곳에서 바뀌어 입금 처리하지 않은 달: ") + months.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

// What a walk over a member's earlier unpaid months did.
struct Arrears {
    qint64 left = 0;
    QStringList marked;    // "2024년 3월"
    QStringList changed;   // months another copy changed between the walk's read and its mark
    // The text the payment's line carries: the months marked and what was left over.
    QString note() const
    {
        QString n;
        if (!marked.isEmpty())
            n += QStringLiteral("  미수입금: ") + marked.join(QStringLiteral(", "));
        if (!changed.isEmpty())
            n += changedNote(changed);
        if (left > 0)
            n += QStringLiteral("  남은 금액: %1원").arg(vb::Format(left, QStringLiteral("#,##0")));
        return n;
    }
};

// Applies what is left of a payment to the member's unpaid months before the billed one (with it when
// throughBilled), newest first, over every earlier year. A month is marked only when what is left covers its whole
// amount; the first one it does not cover ends the walk, and the rest stays named on the payment's line.
Arrears walkArrears(db::Database &d, qint64 codeman, const GiroPayment &p, bool throughBilled, qint64 left,
                    const QString &date)
{
    Arrears out;
    out.left = left;
    const int lastMonth = throughBilled ? p.month : p.month - 1;
    const db::Recordset rs = d.query(
        QStringLiteral("select Serial_KA, 년도, 월, 금액 from [금액] where 회원번호 = ? and 납입여부 = 0 and 금액 <> 0 "
                       "and (년도 < ? or (년도 = ? and 월 <= ?)) order by 년도 desc, 월 desc"),
        {codeman, p.year, p.year, lastMonth});
    for (const QVariantList &row : rs.rows()) {
        const qint64 amount = row[3].toLongLong();
        if (out.left <= 0 || amount > out.left)
            break;
        if (!markPaid(d, row[0], amount, date)) {
            out.changed << monthText(row[1].toInt(), row[2].toInt());
            continue;   // what is left goes on to the months before it
        }
        out.left -= amount;
        out.marked << monthText(row[1].toInt(), row[2].toInt());
    }
    return out;
}

struct FileRun {
    int count = 0;
    int doubles = 0;          // payments for a month already paid, before or by an earlier record of the file
    QStringList lines;        // result lines of the file's payments
    QStringList monthErrors;  // payments whose month has no dues row, payments short of their month, doubles
};

QString won(qint64 amount) { return vb::Format(amount, QStringLiteral("#,##0")) + QStringLiteral("원"); }

// A second payment for a paid month is not applied: the treasurer sees both amounts to refund or place it.
QString doublePayment(const Member &m, const GiroPayment &p, const QString &paidBy, qint64 paidAmount)
{
    return QStringLiteral("오류알림 ") + m.who + p.code + QLatin1Char(',') + QString::number(p.year)
           + QStringLiteral("년") + QString::number(p.month + 1) + QStringLiteral("월분 이중 입금: ") + paidBy
           + QLatin1Char(' ') + won(paidAmount) + QStringLiteral(", 이번 입금액(%1번째 자료) ").arg(p.record)
           + won(p.amount) + QStringLiteral("(입금처리 안 함)");
}

// A payment below its month's amount still marks the month; the treasurer is shown both amounts to follow it up.
QString shortPayment(const Member &m, const GiroPayment &p, qint64 billedAmount)
{
    return QStringLiteral("오류알림 ") + m.who + p.code + QLatin1Char(',') + QString::number(p.year)
           + QStringLiteral("년") + QString::number(p.month + 1) + QStringLiteral("월분 입금액 ") + won(p.amount)
           + QStringLiteral("이 청구액 ") + won(billedAmount) + QStringLiteral("보다 적습니다");
}

// The payments applied to one member file of the account, inside the caller's transaction.
FileRun applyPayments(db::Database &d, const QString &fileName, const GiroReceiptFile &file, bool arrears,
                      UnmatchedCodes &unmatched, bool &anyMatched)
{
    FileRun run;
    const QHash<double, Member> members = membersByCode(d);
    // The months this run marked for a payment of the file, by member, year and month: the record and its amount.
    QHash<QString, const GiroPayment *> markedBy;
    const auto monthKey = [](qint64 codeman, const GiroPayment &p) {
        return QStringLiteral("%1:%2:%3").arg(codeman).arg(p.year).arg(p.month);
    };
    for (const GiroPayment &p : file.payments) {
        const auto it = members.constFind(p.codeValue);
        if (it == members.constEnd())
            continue;
        const Member &m = it.value();
        unmatched.found(p.codeValue);
        anyMatched = true;
        const QString date = db::normalDate(p.payDate);
        const QString line = m.who + fileName + QStringLiteral("  ") + p.code + QStringLiteral("  ") + p.billed;
        const db::Recordset row =
            d.query(QStringLiteral("select Serial_KA, 납입여부, 금액 from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"),
                    {m.codeman, p.year, p.month});
        if (row.recordCount() == 0) {
            QString error = QStringLiteral("오류알림 ") + m.who + p.code + QLatin1Char(',') + QString::number(p.year)
                            + QStringLiteral("년") + QString::number(p.month + 1)
                            + QStringLiteral("월분(해당월분코드없음)");
            if (arrears && p.amount > 0)
                error += walkArrears(d, m.codeman, p, false, p.amount, date).note();
            run.monthErrors << error;
            continue;
        }
        if (row.value(1).toInt() != 0) {
            const GiroPayment *first = markedBy.value(monthKey(m.codeman, p));
            run.monthErrors << (first ? doublePayment(m, p, QStringLiteral("%1번째 자료 입금액").arg(first->record),
                                                      first->amount)
                                      : doublePayment(m, p, QStringLiteral("이미 입금된 달의 금액"),
                                                      row.value(2).toLongLong()));
            ++run.doubles;
            continue;
        }
        if (!markPaid(d, row.value(0), row.value(2).toLongLong(), date)) {
            run.lines << line + changedNote({monthText(p.year, p.month)});
            continue;
        }
        markedBy.insert(monthKey(m.codeman, p), &p);
        const qint64 left = p.amount - row.value(2).toLongLong();
        if (left < 0)
            run.monthErrors << shortPayment(m, p, row.value(2).toLongLong());
        QString note;
        if (arrears && left > 0)
            note = walkArrears(d, m.codeman, p, true, left, date).note();
        run.lines << line + note;
        ++run.count;
    }
    return run;
}

// The member files of the data folder the import walks, in name order: every *.mdb but the recycle bin.
QStringList memberFileNames(const QString &dataFolder)
{
    QDir dir(dataFolder);
    dir.setNameFilters({QStringLiteral("*.mdb")});
    dir.setFilter(QDir::Files);   // without CaseSensitive: "*.MDB" too
    dir.setSorting(QDir::Name);
    QStringList names = dir.entryList();
    names.removeIf([](const QString &name) { return name.compare(kRecycleBin, Qt::CaseInsensitive) == 0; });
    return names;
}

// The connection for a member file: the main screen's for its own file, else one of its own kept in `own`.
db::Database &memberConnection(const QString &path, db::Database *openMember, std::shared_ptr<db::Database> &own)
{
    if (openMember && paths::sameFile(openMember->path(), path))
        return *openMember;
    // A file another copy has open is imported too: a month is marked paid only while it still holds what the
    // import read (in the statement, inside the file's write transaction), and that copy's screen save writes only
    // what its user changed, so the payment stays. A file that stays busy past the wait fails with the database's
    // own line and is named beside its total.
    own = db::Database::open(path);
    return *own;
}

// The refusal of a file whose last record is a whole payment of a member of the account: its trailer is missing,
// so the file ended at a record boundary and may have lost more records with it. Empty when no member carries it.
QString lostTrailer(const GiroReceiptFile &file, const QString &dataFolder, db::Database *openMember)
{
    if (!file.lastAsPayment || dataFolder.isEmpty())
        return {};
    const GiroPayment &p = *file.lastAsPayment;
    for (const QString &name : memberFileNames(dataFolder)) {
        try {
            std::shared_ptr<db::Database> own;
            db::Database &d = memberConnection(QDir(dataFolder).filePath(name), openMember, own);
            if (!belongsToAccount(d, file.account))
                continue;
            const QHash<double, Member> members = membersByCode(d);
            if (const auto it = members.constFind(p.codeValue); it != members.constEnd())
                return brokenReceiptFile(
                    QStringLiteral("%1의 마지막 자료(%2번째)가 끝 자료가 아니라 %3(고유번호 %4, %5)의 %6년 %7월분 %8 "
                                   "입금으로 읽힙니다: 화일의 끝 자료가 없어 화일이 자료 사이에서 잘린 것으로 보입니다.")
                        .arg(file.name)
                        .arg(p.record)
                        .arg(it->who.trimmed(), p.code, name)
                        .arg(p.year)
                        .arg(p.month + 1)
                        .arg(won(p.amount)));
        } catch (const AppError &e) {
            LogError(kSource, kProcedure, e);   // the walk names this file's failure
        }
    }
    return {};
}

void appendUnique(QStringList &list, QSet<QString> &seen, const QStringList &lines)
{
    for (const QString &l : lines)
        if (!seen.contains(l)) {
            seen.insert(l);
            list << l;
        }
}

} // namespace

bool arrearsIncluded(const QString &programFolder)
{
    const QString path = print::giroLayoutPath(programFolder);
    if (!QFileInfo::exists(path))
        return false;
    try {
        auto d = db::Database::open(path, db::Database::Mode::ReadOnly);
        return d->scalar(QStringLiteral("select count(*) from [지로] where 내용 = ?"), {QStringLiteral("미수포함금액")})
                   .toLongLong()
               > 0;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("arrearsIncluded"), e);
        return false;
    }
}

QStringList ReceiptImport::fileLines() const
{
    return resultLines + QStringList{QString()} + errorLines + QStringList{QString()};
}

ReceiptImport importGiroReceipts(const GiroReceiptFile &file, const QString &dataFolder, db::Database *openMember,
                                 bool arrears)
{
    ReceiptImport out;
    UnmatchedCodes unmatched;
    for (const GiroPayment &p : file.payments)
        unmatched.add(p.codeValue, p.code);
    QStringList monthErrors;
    QSet<QString> monthErrorsSeen;

    if (dataFolder.isEmpty()) {   // no member file open: no folder to walk
        out.errorLines << file.errors << unmatched.line();
        return out;
    }
    out.refusal = lostTrailer(file, dataFolder, openMember);
    if (!out.refusal.isEmpty())
        return out;
    for (const QString &name : memberFileNames(dataFolder)) {
        FileRun run;
        QString failure;
        try {
            std::shared_ptr<db::Database> own;
            db::Database &d = memberConnection(QDir(dataFolder).filePath(name), openMember, own);
            if (belongsToAccount(d, file.account)) {
                db::Transaction t(d);
                run = applyPayments(d, name, file, arrears, unmatched, out.anyMatched);
                t.commit();
            }
        } catch (const AppError &e) {
            LogError(kSource, kProcedure, e);
            failure = e.description;
            // The file's transaction was rolled back: nothing of it was written.
            run = FileRun{};
        }
        out.resultLines << run.lines;
        QString total = name + QStringLiteral("  총 : ") + QString::number(run.count);
        if (!failure.isEmpty()) {
            total += QStringLiteral("  (실패: ") + failure + QLatin1Char(')');
            out.failures << name + QStringLiteral(": ") + failure;
        }
        out.resultLines << total << QString();
        out.total += run.count;
        out.doubles += run.doubles;
        appendUnique(monthErrors, monthErrorsSeen, run.monthErrors);
    }
    out.errorLines << file.errors << monthErrors;
    const QString codes = unmatched.line();
    if (!codes.isEmpty())
        out.errorLines << codes;
    return out;
}

QString receiptResultName(const GiroReceiptFile &file, bool anyMatched)
{
    return (anyMatched ? file.fileDate : QString()) + QStringLiteral("입금결과파일.txt");
}

QString receiptStartFolder(const QString &programFolder)
{
    const QString pointer = QDir(programFolder).filePath(kFolderFile);
    const QString home = QDir::homePath() + QLatin1Char('/');
    QString folder;
    try {
        if (!QFileInfo::exists(pointer))
            vb::writeLines(pointer, {home});
        vb::SeqReader r = vb::SeqReader::fromFile(pointer);
        folder = r.atEnd() ? QString() : r.lineInput().trimmed();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("receiptStartFolder"), e);
    }
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : home;
}

ReceiptRun runGiroReceiptImport(AppState &state, const QString &chosenPath)
{
    ReceiptRun run;
    state.gsFilePath = chosenPath;
    const QFileInfo chosen(chosenPath);
    const QString folder = chosen.absolutePath() + QLatin1Char('/');
    try {
        vb::writeLines(QDir(state.gsAppPath).filePath(kFolderFile), {folder});
    } catch (const AppError &e) {
        LogError(kSource, kProcedure, e);   // the dialog then starts where it did
    }

    QFile f(chosenPath);
    if (!f.open(QIODevice::ReadOnly)) {
        run.refused = true;
        run.message = QStringLiteral("화일을 열 수 없습니다: ") + chosenPath;
        return run;
    }
    if (f.size() > kMaxReceiptBytes) {
        run.refused = true;
        run.message = QStringLiteral("입금 화일이 너무 큽니다: ") + chosenPath;
        return run;
    }
    const GiroReceiptRead read = readGiroReceipts(chosen.fileName(), f.readAll());
    if (!read.ok) {
        run.refused = true;
        run.message = read.message;
        return run;
    }

    const ReceiptImport imported = importGiroReceipts(read.file, state.gsDbDir, state.gdbMember.get(),
                                                      arrearsIncluded(state.gsAppPath));
    if (!imported.refusal.isEmpty()) {
        run.refused = true;
        run.message = imported.refusal;
        return run;
    }
    run.message = QString::number(imported.total) + QStringLiteral("건 입금체크 하였습니다(") + chosenPath
                  + QLatin1Char(')');
    if (imported.doubles > 0)
        run.message += QStringLiteral("\n이중 입금 %1건은 확인이 필요합니다.").arg(imported.doubles);
    if (!imported.failures.isEmpty())
        run.message += QStringLiteral("\n\n처리하지 못한 화일:\n") + imported.failures.join(QLatin1Char('\n'));
    const QStringList lines = imported.fileLines();
    run.resultText = lines.join(QStringLiteral("\n"));
    run.resultPath = folder + receiptResultName(read.file, imported.anyMatched);
    try {
        vb::writeLines(run.resultPath, lines);
    } catch (const AppError &e) {
        LogError(kSource, kProcedure, e);
        run.writeFailure = e.description;
    }
    return run;
}

} // namespace dues
