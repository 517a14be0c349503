/*
 * Fills a new member file with random members and their dues, using two prepared statements inside
 * one transaction. All random choices come from one seeded generator, so an added, removed or
 * moved draw changes the data after it. The later functions each build on the one before: they
 * report the time, choose the path in the program folder, open the file in the application state,
 * and finally prepare a print selection.
 */
#include "member_generator.h"

#include "common/address_text.h"
#include "platform/app_error.h"
#include "standin_data.h"
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/print_table.h"
#include "data/temp_database.h"
#include "platform/db/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace fixture {
namespace {

// Family names roughly by frequency (the first ones repeat to weight them).
const QStringList kFamily = {
    QStringLiteral("김"), QStringLiteral("김"), QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("이"),
    QStringLiteral("박"), QStringLiteral("박"), QStringLiteral("최"), QStringLiteral("정"), QStringLiteral("강"),
    QStringLiteral("조"), QStringLiteral("윤"), QStringLiteral("장"), QStringLiteral("임"), QStringLiteral("한"),
    QStringLiteral("오"), QStringLiteral("서"), QStringLiteral("신"), QStringLiteral("권"), QStringLiteral("황"),
    QStringLiteral("안"), QStringLiteral("송"), QStringLiteral("류"), QStringLiteral("전"), QStringLiteral("홍"),
    QStringLiteral("남궁"), QStringLiteral("제갈"),
};
// Two of these 25 syllables make a given name. 똠 is not among the 2350 syllables of KS X 1001, so
// about one name in thirteen cannot be written in that character set.
const QStringList kGiven = {
    QStringLiteral("민"), QStringLiteral("서"), QStringLiteral("준"), QStringLiteral("지"), QStringLiteral("현"),
    QStringLiteral("우"), QStringLiteral("영"), QStringLiteral("수"), QStringLiteral("진"), QStringLiteral("은"),
    QStringLiteral("호"), QStringLiteral("희"), QStringLiteral("성"), QStringLiteral("경"), QStringLiteral("혜"),
    QStringLiteral("동"), QStringLiteral("재"), QStringLiteral("윤"), QStringLiteral("하"), QStringLiteral("연"),
    QStringLiteral("석"), QStringLiteral("철"), QStringLiteral("숙"), QStringLiteral("훈"), QStringLiteral("똠"),
};
// Province, area code and cities stay together so that an address made from a region and a phone
// number for it agree.
struct Region {
    const char *province;
    const char *area;   // telephone area code
    QStringList cities;
};
const QList<Region> kRegions = {
    {"서울특별시", "02", {QStringLiteral("종로구"), QStringLiteral("강남구"), QStringLiteral("마포구"), QStringLiteral("송파구"), QStringLiteral("노원구")}},
    {"부산광역시", "051", {QStringLiteral("해운대구"), QStringLiteral("동래구"), QStringLiteral("사하구")}},
    {"대구광역시", "053", {QStringLiteral("수성구"), QStringLiteral("달서구")}},
    {"인천광역시", "032", {QStringLiteral("남동구"), QStringLiteral("연수구")}},
    {"경기", "031", {QStringLiteral("수원시 팔달구"), QStringLiteral("성남시 분당구"), QStringLiteral("고양시 일산동구"), QStringLiteral("용인시 수지구")}},
    {"강원", "033", {QStringLiteral("춘천시"), QStringLiteral("원주시"), QStringLiteral("강릉시")}},
    {"충북", "043", {QStringLiteral("청주시 상당구"), QStringLiteral("충주시")}},
    {"충남", "041", {QStringLiteral("천안시 동남구"), QStringLiteral("공주시")}},
    {"전북", "063", {QStringLiteral("전주시 완산구"), QStringLiteral("군산시")}},
    {"전남", "061", {QStringLiteral("목포시"), QStringLiteral("여수시"), QStringLiteral("순천시")}},
    {"경북", "054", {QStringLiteral("포항시 북구"), QStringLiteral("경주시"), QStringLiteral("안동시")}},
    {"경남", "055", {QStringLiteral("창원시 의창구"), QStringLiteral("김해시"), QStringLiteral("진주시")}},
    {"제주특별자치도", "064", {QStringLiteral("제주시"), QStringLiteral("서귀포시")}},
};
const QStringList kStreets = {
    QStringLiteral("중앙로"), QStringLiteral("세종대로"), QStringLiteral("한강대로"), QStringLiteral("대학로"),
    QStringLiteral("시청로"), QStringLiteral("역전로"), QStringLiteral("문화로"), QStringLiteral("은행나무길"),
    QStringLiteral("새마을로"), QStringLiteral("번영로"),
};
const QStringList kCompanies = {
    QStringLiteral("한빛전자"), QStringLiteral("대한건설"), QStringLiteral("새롬상사"), QStringLiteral("누리통신"),
    QStringLiteral("미래은행 영업부"), QStringLiteral("국민병원 내과"), QStringLiteral("푸른학교"), QStringLiteral("동방무역"),
};
// 회원 stands three times among eight entries, so it is drawn three times in eight.
const QStringList kTitles = {QStringLiteral("회장"), QStringLiteral("부회장"), QStringLiteral("총무"), QStringLiteral("이사"),
                             QStringLiteral("회원"), QStringLiteral("회원"), QStringLiteral("회원"), QStringLiteral("감사")};

struct Random {
    QRandomGenerator g;
    explicit Random(quint32 seed) : g(seed) {}
    // Gives 0 to n - 1, so n must be positive; callers add their own lowest value, as in 1 +
    // below(12) for a month.
    int below(int n) { return int(g.bounded(n)); }
    const QString &pick(const QStringList &l) { return l.at(below(int(l.size()))); }
    // A string and not a number, so leading zeros are kept.
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }
};

// Owns one prepared statement for many rows: bind, run, bind again. It must be gone before its
// connection closes, which holds in generateMemberFile because the statements are declared after
// db and so are destroyed first.
struct Statement {
    sqlite3_stmt *st = nullptr;
    Statement(sqlite3 *h, const QString &sql)
    {
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw AppError(AppError::DatabaseError, QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("generator"));
    }
    ~Statement() { sqlite3_finalize(st); }
    // The length is in bytes, two for each UTF-16 unit: three Hangul syllables give 6.
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may be passed.
    void text(int i, const QString &v) { sqlite3_bind_text16(st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT); }
    void number(int i, qint64 v) { sqlite3_bind_int64(st, i, v); }
    void run(sqlite3 *h)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw AppError(AppError::DatabaseError, QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("generator"));
        // Makes the statement ready for the next row. Old bindings survive a reset, so every
        // parameter is bound anew before each run.
        sqlite3_reset(st);
    }
};

} // namespace

// With years = 3 and lastYear = 2024 each member gets dues for 2022 to 2024, 36 rows; years = 0
// gives none. SQL errors are thrown as AppError.
GeneratedFile generateMemberFile(const QString &path, int members, int years, int lastYear, quint32 seed,
                                 AddressSource addresses)
{
    // From here on an empty book means made-up addresses; the check below keeps a failed load from
    // passing for that choice.
    const QList<standin::Address> book =
        addresses == AddressSource::StandinBook ? standin::Data::load().addresses : QList<standin::Address>();
    if (addresses == AddressSource::StandinBook && book.isEmpty())
        throw AppError(AppError::InternalError, QStringLiteral("the stand-in's address book is empty"),
                       QStringLiteral("generator"));
    auto db = data::createMemberFile(path);
    sqlite3 *h = db->handle();
    const db::TableDef def = data::memberTable();
    QStringList cols, marks;
    // The last column is left out of the insert; the member's key is read back from SQLite after
    // each row.
    for (int i = 0; i < def.fieldCount() - 1; ++i) {
        cols << db::quoteId(def.field(i).name);
        marks << QStringLiteral("?");
    }
    Statement member(h, QStringLiteral("insert into [회원명부] (%1) values (%2)").arg(cols.join(','), marks.join(',')));
    Statement dues(h, QStringLiteral("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (?,?,?,?,?,?)"));
    Random r(seed);
    GeneratedFile out;
    // One transaction for all rows; otherwise SQLite would commit each insert by itself, which is
    // far slower.
    db->begin();
    for (int m = 0; m < members; ++m) {
        const Region &home = kRegions.at(r.below(int(kRegions.size())));
        const Region &work = kRegions.at(r.below(int(kRegions.size())));
        const auto address = [&](const Region &reg) {
            return QString::fromUtf8(reg.province) + QLatin1Char(' ') + r.pick(reg.cities) + QLatin1Char(' ')
                   + r.pick(kStreets) + QLatin1Char(' ') + QString::number(1 + r.below(300));
        };
        // One address group: line 1, line 2 (`line2` makes it), zip code, in this order of drawing.
        const auto group = [&](const Region &reg, QString *fields, const std::function<QString()> &line2) {
            // Made-up addresses take the region's province and cities; book addresses below ignore
            // the region.
            if (book.isEmpty()) {
                fields[0] = address(reg);
                fields[1] = line2();
                fields[2] = r.digits(5);
                return;
            }
            const standin::Address &a = book.at(r.below(int(book.size())));
            // One address in four is in the lot form, the others in the road form; half of either
            // then go through gfJusoConv2.
            const QString form = r.below(4) == 0 ? a.lotForm() : a.roadForm();
            fields[0] = r.below(2) ? gfJusoConv2(form) : form;
            fields[1] = line2();
            // Of ten zip codes about one is empty, one has the form 123-456, and eight are the
            // book's own.
            const int kind = r.below(10);
            fields[2] = kind == 0 ? QString("") : kind == 1 ? r.digits(3) + QLatin1Char('-') + r.digits(3) : a.zip;
        };
        const auto phone = [&](const Region &reg) {
            return QString::fromUtf8(reg.area) + QLatin1Char('-') + r.digits(3 + r.below(2)) + QLatin1Char('-') + r.digits(4);
        };
        // Positions are those of the table's columns, without the last. Positions not set below
        // stay empty and are bound as empty text, not Null.
        QVector<QString> f(def.fieldCount() - 1);
        // Drawn once and used three times, so the class field, the member code and the memo agree.
        const int classYear = 1 + r.below(40);
        f[0] = QStringLiteral("정회원");
        f[1] = r.pick(kFamily) + r.pick(kGiven) + r.pick(kGiven);
        f[2] = r.pick(kTitles);
        // group writes three neighbouring fields from the pointer on: 3 to 5 here for work, 6 to 8
        // for home.
        group(work, &f[3], [&] { return QStringLiteral("%1층").arg(1 + r.below(20)); });
        group(home, &f[6], [&] { return QStringLiteral("%1동 %2호").arg(101 + r.below(20)).arg(101 + r.below(1500)); });
        f[9] = r.pick(kCompanies);
        f[10] = phone(work);
        f[11] = phone(home);
        f[12] = r.below(3) == 0 ? phone(work) : QString("");
        f[13] = QString::number((1 + r.below(5)) * 10000);
        f[14] = QStringLiteral("010-") + r.digits(4) + QLatin1Char('-') + r.digits(4);
        // The member's index keeps the addresses distinct.
        f[16] = r.below(2) ? QStringLiteral("member%1@example.kr").arg(m) : QString("");
        f[19] = QString::number(classYear);
        // Days stop at 28, so each date exists in its month whatever the year.
        f[22] = QStringLiteral("%1-%2-%3").arg(1940 + r.below(60)).arg(1 + r.below(12), 2, 10, QLatin1Char('0')).arg(1 + r.below(28), 2, 10, QLatin1Char('0'));
        f[25] = QString::number(r.below(2));
        // Class in three digits, then the running number in at least four: class 7 and m = 41 give
        // 0070042. The running number keeps codes distinct; from 10000 on it just grows longer.
        f[data::member::MemberCode] = QStringLiteral("%1%2").arg(classYear, 3, 10, QLatin1Char('0')).arg(m + 1, 4, 10, QLatin1Char('0'));
        f[def.fieldIndex(QStringLiteral("배달장소"))] = QString::number(r.below(2));
        f[def.fieldIndex(QStringLiteral("입력일시"))] = r.below(20) == 0 ? QStringLiteral("1") : QStringLiteral("0");
        f[def.fieldIndex(QStringLiteral("납입유무"))] = r.below(10) == 0 ? QStringLiteral("2") : QStringLiteral("1");
        f[def.fieldIndex(QStringLiteral("메모1"))] = r.below(4) == 0 ? QStringLiteral("%1기 동기회 연락 담당").arg(classYear) : QString("");
        // SQLite counts parameters from 1, the vector from 0.
        for (int i = 0; i < f.size(); ++i)
            member.text(i + 1, f[i]);
        member.run(h);
        // Read before the dues are inserted, as each of those inserts changes the last row id.
        const qint64 key = sqlite3_last_insert_rowid(h);
        ++out.members;
        // Drawn once for each member, so all the months carry the same amount, 10000, 20000 or
        // 30000, unpaid ones too.
        const qint64 amount = (1 + r.below(3)) * 10000;
        for (int y = lastYear - years + 1; y <= lastYear; ++y)
            for (int month = 0; month < 12; ++month) {
                // About eight months in ten are paid.
                const bool paid = r.below(10) < 8;
                dues.number(1, key);
                dues.number(2, y);
                dues.number(3, month);
                dues.number(4, paid ? 1 : 0);
                dues.number(5, amount);
                // The month column counts from 0 but the date from 1: month 0 is stored with a
                // date in 01. An unpaid month has an empty date.
                dues.text(6, paid ? QStringLiteral("%1-%2-%3").arg(y).arg(month + 1, 2, 10, QLatin1Char('0')).arg(1 + r.below(28), 2, 10, QLatin1Char('0'))
                                  : QString(""));
                dues.run(h);
                ++out.duesRows;
            }
    }
    db->commit();
    return out;
}

// Leaves last year, seed and address source at their defaults. The time printed covers making the
// file as well as filling it.
GeneratedFile generateReported(const QString &path, int members, int years)
{
    QElapsedTimer t;
    t.start();
    const GeneratedFile g = generateMemberFile(path, members, years);
    std::printf("generated %d members, %lld dues rows in %.1f s\n", g.members, static_cast<long long>(g.duesRows),
                t.elapsed() / 1000.0);
    return g;
}

// The folder name is joined on directly, so home must end with a separator.
QString generateProgramFile(const QString &home, int members, int years)
{
    QDir().mkpath(home + QStringLiteral("데이타"));
    const QString path = home + QStringLiteral("데이타/Member.mdb");
    generateReported(path, members, years);
    return path;
}

// The folder and file name set in the state match the path just generated and must be there before
// the open; gsTableDefX_Select runs on the opened file.
QString openGeneratedMemberFile(AppState &state, int members, int years)
{
    const QString path = generateProgramFile(state.gsAppPath, members, years);
    state.gsDbDir = state.gsAppPath + QStringLiteral("데이타/");
    state.gsDbName = QStringLiteral("Member.mdb");
    data::openMemberDatabase(state);
    data::gsTableDefX_Select(state);
    return path;
}

// Returns the keys of all members in the table's sort order, not just those selected for printing,
// so a caller can work out which ones were left out. An empty list means that the selection
// failed.
QList<qint64> printGeneratedTable(AppState &state, const GeneratedPrintTable &table)
{
    openGeneratedMemberFile(state, table.members, table.years);
    // Turns five digits into the older six-digit form: 12345 becomes 123-450. With EvenCodes half
    // the members keep five digits, giving a mixed file. This comes before the keys are read, so a
    // sort by zip code sees the changed values.
    if (table.oldZips != OldZips::None)
        state.gdbMember->execute(
            QStringLiteral("Update 회원명부 Set 우편번호1 = substr(우편번호1, 1, 3) || '-' || substr(우편번호1, 4, 2) || '0', "
                           "우편번호2 = substr(우편번호2, 1, 3) || '-' || substr(우편번호2, 4, 2) || '0'") +
            (table.oldZips == OldZips::EvenCodes ? QStringLiteral(" Where codeman % 2 = 0") : QString()));
    // The same sort goes into the state, the key query and the selection, so their orders agree.
    state.sSort = table.sort;
    const std::vector<qint64> all = state.gdbMember->loadKeys(QStringLiteral("Select codeman from 회원명부 ") + table.sort);
    const QList<qint64> keys(all.begin(), all.end());
    // Skips leftOut keys and takes up to most of the rest: with 2 and 3, the third to fifth
    // members in sort order.
    if (!data::BuildPrintSelection(state, {table.sort, keys.mid(table.leftOut, table.most), true}).ok)
        return {};
    return keys;
}

} // namespace fixture
