/*
 * Turns the two addresses of each member into text lines and brings converted lines back into the
 * rows they came from. On export the rows pass through exportAddress into three parallel lists, so
 * line n of both address files and of the key file belongs to the same member. On import
 * addressKeys and resultLines load the files, their counts are compared, and only then does
 * applyPass write, first for the company group and then for the home group. An AppError thrown on
 * the way reaches the caller of either entry point as a message.
 */
#include "print/address_conversion.h"

#include "common/address_text.h"
#include "common/app_state.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace print {

namespace {

const QString kSource = QStringLiteral("PrnOpt");
constexpr qint64 kMaxResultFile = 64 * 1024 * 1024;   // far beyond one line for each of a few 100,000 members

// The fields of one address group.
struct Group {
    // Only picks the wording of the memo; the columns read and written come from the names below.
    bool home;
    QString line1, line2, zip;
    QString file;
};
const Group kCompany{false, QStringLiteral("주소11"), QStringLiteral("주소12"), QStringLiteral("우편번호1"),
                     kCompanyAddressFile};
const Group kHome{true, QStringLiteral("주소21"), QStringLiteral("주소22"), QStringLiteral("우편번호2"),
                  kHomeAddressFile};

// One pass halves each run of blanks, rounding up: five become three. Callers repeat it where
// longer runs matter.
QString shortenBlanks(QString text) { return text.replace(QStringLiteral("  "), QStringLiteral(" ")); }

QString doneMessage(int members, int successes)
{
    return QStringLiteral("%1완료 되었습니다.성공-%2").arg(members).arg(successes);
}

QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The member lines of a result file (headings passed over, up to a ";;;" line).
QList<ResultLine> resultLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::FileNotFound,
                       QStringLiteral("%1 파일을 읽을 수 없습니다.").arg(QDir::toNativeSeparators(path)), kSource);
    if (f.size() > kMaxResultFile)
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("%1 파일이 너무 큽니다.").arg(QDir::toNativeSeparators(path)), kSource);
    QList<ResultLine> out;
    for (const QString &line : vb::readLines(f.readAll())) {
        const ResultLine r = readResultLine(line);
        if (r.kind == ResultLine::Kind::End)
            break;
        // A blank line is of kind Member too, so it counts towards the number that must equal the
        // keys.
        if (r.kind == ResultLine::Kind::Member)
            out << r;
    }
    return out;
}

QList<qint64> addressKeys(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::FileNotFound,
                       QStringLiteral("%1 파일이 없어 변환 결과를 회원과 맞출 수 없습니다.\n"
                                      "먼저 \"Txt 출력\"으로 주소 파일을 만드십시오.")
                           .arg(QDir::toNativeSeparators(path)),
                       kSource);
    if (f.size() > kMaxResultFile)
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("%1 파일이 너무 큽니다.").arg(QDir::toNativeSeparators(path)), kSource);
    QList<qint64> keys;
    const QStringList lines = vb::readLines(f.readAll());
    for (int i = 0; i < lines.size(); ++i) {
        bool ok = false;
        const qint64 key = lines[i].trimmed().toLongLong(&ok);
        // One bad line, a blank one included, rejects the whole file: leaving it out would shift
        // all later keys against the result lines.
        if (!ok)
            throw AppError(AppError::InvalidArgument,
                           QStringLiteral("%1 파일의 %2번째 줄이 회원 번호가 아닙니다.")
                               .arg(QDir::toNativeSeparators(path)).arg(i + 1),
                           kSource);
        keys << key;
    }
    return keys;
}

struct PassResult {
    int successes = 0;
    QList<qint64> deleted;
    QList<int> incomplete;   // line numbers (from 1) among the member lines
};

// Pairs keys[i] with lines[i] without a bounds test, so both lists must have the same length;
// importAddressText checks that first. The commit is reached only when no row has thrown, and the
// lists returned name the rows passed over.
PassResult applyPass(db::Database &member, const Group &g, const QList<qint64> &keys, const QList<ResultLine> &lines)
{
    PassResult out;
    const QString table = db::quoteId(data::kMemberTable);
    const QString read = QStringLiteral("select %1, %2, %3, 메모2 from %4 where codeman = ?")
                             .arg(g.line1, g.line2, g.zip, table);
    const QString memoOnly = QStringLiteral("update %1 set 메모2 = ? where codeman = ?").arg(table);
    const QString moved = QStringLiteral("update %1 set 메모2 = ?, %2 = ?, %3 = ?, %4 = ? where codeman = ?")
                              .arg(table, g.line1, g.line2, g.zip);
    db::Transaction t(member);
    for (int i = 0; i < keys.size(); ++i) {
        const ResultLine &r = lines[i];
        const db::Recordset rs = member.query(read, {keys[i]});
        // Tested before completeness, so a deleted member whose line is also incomplete is listed
        // as deleted only.
        if (rs.recordCount() == 0) {
            out.deleted << keys[i];
            continue;
        }
        if (!r.complete) {
            // Counts member lines, not file lines: below one heading, number 1 is the second line
            // of the file.
            out.incomplete << i + 1;
            continue;
        }
        const QVariantList &row = rs.row(0);
        // The memo is extended from the row as just read, before the update replaces the old
        // address. The home pass therefore keeps what the company pass added, and importing the
        // same files twice appends twice.
        const QString memo = textOf(row[3]) + previousAddressMemo(g.home, r.code, textOf(row[0]), textOf(row[1]),
                                                                  textOf(row[2]));
        if (r.converted()) {
            const ConvertedLines c = convertedAddress(r.address);
            member.execute(moved, {memo, c.line1, c.line2, r.zip, keys[i]});
            ++out.successes;
        } else {
            // With a code other than "00" the address and zip code stay, but the memo still
            // records the code.
            member.execute(memoOnly, {memo, keys[i]});
        }
    }
    t.commit();
    return out;
}

QString joinKeys(const QList<qint64> &keys)
{
    QStringList parts;
    for (qint64 k : keys)
        parts << QString::number(k);
    return parts.join(QStringLiteral(", "));
}

QString joinLines(const QList<int> &lines)
{
    QStringList parts;
    for (int l : lines)
        parts << QString::number(l);
    return parts.join(QStringLiteral(", "));
}

} // namespace

ExportAddress exportAddress(const QString &joinedLines)
{
    QString s = TrimSpaces(joinedLines);
    // Five passes bring a run of up to 32 blanks down to one: 32, 16, 8, 4, 2, 1.
    for (int pass = 0; pass < 5; ++pass)
        s = shortenBlanks(s);
    s.replace(QLatin1Char('@'), QStringLiteral("아파트"));
    // An address ending in 번지 loses every 번지 in it. Otherwise only one followed by a blank goes,
    // and the blank stays as separator: "정동 1번지 3층" becomes "정동 1 3층".
    if (s.endsWith(QStringLiteral("번지")))
        s.remove(QStringLiteral("번지"));
    else
        s.replace(QStringLiteral("번지 "), QStringLiteral(" "));
    // A break left inside an address would add a line to the file and put the later addresses
    // beside the wrong keys.
    s.remove(QStringLiteral("\r\n"));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    // Two empty address lines arrive joined as a single blank, which trims to nothing and is not
    // counted; the caller still writes the empty line to keep the files in step.
    return {gfJusoConv(s), !TrimSpaces(s).isEmpty()};
}

ResultLine readResultLine(const QString &text)
{
    ResultLine r;
    if (text.startsWith(QStringLiteral("결과코드"))) {
        r.kind = ResultLine::Kind::Heading;
        return r;
    }
    // Has to come before the ";;" replacement below, which would break up the end mark.
    if (text.startsWith(QStringLiteral(";;;"))) {
        r.kind = ResultLine::Kind::End;
        return r;
    }
    QString line = text;
    line.replace(QStringLiteral(";;"), QStringLiteral("; ;"));   // an empty field holds one blank
    r.code = line.left(2);
    // The code takes places 0 and 1 and the zip code starts at 3, so the search starts at 4.
    // "01;;x;서울" has become "01; ;x;서울" by now and gives the zip code " "; without the added blank
    // it would be ";x".
    const qsizetype zipEnd = line.indexOf(QLatin1Char(';'), 4);
    if (zipEnd < 0)
        return r;
    r.zip = line.mid(3, zipEnd - 3);
    const qsizetype thirdEnd = line.indexOf(QLatin1Char(';'), zipEnd + 1);
    if (thirdEnd < 0)
        return r;
    const qsizetype addressEnd = line.indexOf(QLatin1Char(';'), thirdEnd + 1);
    // Without a closing ";" the length is -1, which takes the rest of the line.
    QString address = line.mid(thirdEnd + 1, addressEnd < 0 ? -1 : addressEnd - thirdEnd - 1);
    r.address = TrimSpaces(address.remove(QStringLiteral("()")));
    r.complete = true;
    return r;
}

ConvertedLines convertedAddress(const QString &address)
{
    QString s = shortenBlanks(address);
    s.remove(QStringLiteral("- "));
    // Drops a zero second house number, as in "110-0 태평로", which becomes "110 태평로". The blank in
    // the pattern keeps a number such as "110-05" whole.
    s.replace(QStringLiteral("-0 "), QStringLiteral(" "));
    s = TrimSpaces(gfJusoConv2(shortenBlanks(s)));
    const AddressLines l = splitAddressLines(s);
    // The boxes hold two lines; words past the second are kept on it rather than dropped.
    return {l.line1, l.line3.isEmpty() ? l.line2 : TrimSpaces(l.line2 + QLatin1Char(' ') + l.line3)};
}

QString previousAddressMemo(bool home, const QString &code, const QString &line1, const QString &line2,
                            const QString &zip)
{
    // The leading break starts a new memo line for each previous address, for example ", 회사이전주소 :
    // 00 서울 중구 정동 1 우:04524".
    return QStringLiteral("\r\n") + (home ? QStringLiteral(", 자택이전주소 : ") : QStringLiteral(", 회사이전주소 : ")) +
           TrimSpaces(code) + QLatin1Char(' ') + line1 + QLatin1Char(' ') + line2 + QStringLiteral(" 우:") + zip;
}

AddressTextOutcome exportAddressText(AppState &state)
{
    AddressTextOutcome out;
    if (!state.gdbMember)
        return {{QStringLiteral("회원 자료가 열려 있지 않습니다.")}};
    QStringList company, home, keys;
    int companyCount = 0, homeCount = 0;
    try {
        state.gdbMember->forEach(
            QStringLiteral("select codeman, 주소11, 주소12, 주소21, 주소22 from %1 order by codeman")
                .arg(db::quoteId(data::kMemberTable)),
            {}, [&](const QVariantList &row) {
                const ExportAddress c = exportAddress(textOf(row[1]) + QLatin1Char(' ') + textOf(row[2]));
                const ExportAddress h = exportAddress(textOf(row[3]) + QLatin1Char(' ') + textOf(row[4]));
                company << c.text;
                home << h.text;
                keys << textOf(row[0]);
                companyCount += c.counted;
                homeCount += h.counted;
                return true;
            });
        // Writing starts after the whole table has been read, so a failed query leaves the files
        // of an earlier export as they were.
        if (!keys.isEmpty()) {
            const QString folder = paths::withSlash(state.gsAppPath);
            vb::writeLines(folder + kCompanyAddressFile, company);
            vb::writeLines(folder + kHomeAddressFile, home);
            vb::writeLines(folder + kAddressKeyFile, keys);
        }
    } catch (const AppError &e) {
        return {{e.description}};
    }
    out.messages << QStringLiteral("%1완료 되었습니다").arg(keys.size())
                 << QStringLiteral("회사 : %1").arg(companyCount) << QStringLiteral("자택 : %1").arg(homeCount);
    return out;
}

AddressTextOutcome importAddressText(AppState &state)
{
    if (!state.gdbMember)
        return {{QStringLiteral("회원 자료가 열려 있지 않습니다.")}};
    AddressTextOutcome out;
    try {
        db::Database &member = *state.gdbMember;
        const int members = member.scalar(QStringLiteral("select count(*) from %1").arg(db::quoteId(data::kMemberTable)))
                                .toInt();
        if (members == 0)
            return {{doneMessage(0, 0)}};
        const QString folder = paths::withSlash(state.gsAppPath);
        const QList<qint64> keys = addressKeys(folder + kAddressKeyFile);

        // Every file is checked before anything is written.
        std::optional<QList<ResultLine>> lines[2];
        const Group *groups[2] = {&kCompany, &kHome};
        for (int g = 0; g < 2; ++g) {
            const QString path = folder + groups[g]->file;
            // Either result file may be absent: its slot stays empty and its pass is skipped
            // below, though its completion message still appears with 0 successes.
            if (!QFileInfo::exists(path))
                continue;
            lines[g] = resultLines(path);
            if (lines[g]->size() != keys.size())
                return {{QStringLiteral("매칭 에러\n%1의 회원 줄 %2개가 %3의 회원 %4명과 맞지 않아 아무것도 바꾸지 "
                                        "않았습니다.")
                             .arg(groups[g]->file)
                             .arg(lines[g]->size())
                             .arg(kAddressKeyFile)
                             .arg(keys.size())}};
        }
        // Each group commits on its own. If the home pass throws, the company changes remain,
        // their messages are already in the list and the error text is added after them.
        for (int g = 0; g < 2; ++g) {
            PassResult r;
            if (lines[g])
                r = applyPass(member, *groups[g], keys, *lines[g]);
            // The first number is the table's present row count, not the number of keys or of
            // lines applied: 3 members with 2 converted give "3완료 되었습니다.성공-2".
            out.messages << doneMessage(members, r.successes);
            if (!r.deleted.isEmpty())
                out.messages << QStringLiteral("%1: 출력 후 삭제된 회원(일련번호 %2)은 건너뛰었습니다.")
                                    .arg(groups[g]->file, joinKeys(r.deleted));
            if (!r.incomplete.isEmpty())
                out.messages << QStringLiteral("%1: 항목이 모자라는 줄(%2번째)의 회원은 바꾸지 않았습니다.")
                                    .arg(groups[g]->file, joinLines(r.incomplete));
        }
    } catch (const AppError &e) {
        out.messages << e.description;
    }
    return out;
}

} // namespace print
