/*
 * Gives the rows about to be printed their delivery-code texts and keeps the option that asks for
 * them. preparePrint removes rows without an address if told to, runs psJBCodeFill when the box is
 * visible and ticked, and then counts what is left. The fill reads the whole print table, takes a
 * text from the zip-code file or else through psJBApiFind, and writes it to the print table and
 * the member file in one transaction each. The caller's JBApi map outlives the fill:
 * routeCodeToPrint reads it for zips the table lacks, so both must be given the same map.
 */
#include "addresses/delivery_code_fill.h"

#include "addresses/delivery_codes.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/text_helpers.h"
#include "data/print_table.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/option_file.h"

#include <optional>

namespace addresses {
namespace {

const QString kSource = QStringLiteral("PrintBrv");
constexpr int kPrintCodeWidth = 55;   // 참고12 of the print table
constexpr int kEventsEvery = 20;

// One fill at a time: the fill lets window events run, and a second click of the print command must not start
// another walk over the same rows.
bool gFillRunning = false;

// Tied to scope, so the flag drops on every way out of the fill. Create it only after gFillRunning
// was tested, as a refused call would otherwise clear the flag of the running fill.
struct FillRunning {
    FillRunning() { gFillRunning = true; }
    ~FillRunning() { gFillRunning = false; }
};

// The print row's address group: 배달장소 "1" the home address, anything else the company address.
struct PrintRow {
    qint64 rowid = 0;
    qint64 codeman = 0;
    QString zip5;       // the group's zip, hyphens dropped, trimmed
    QString address;    // the group's two lines joined by one blank, trimmed
    QString cached;     // 참고12
};

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QList<PrintRow> printRows(AppState &state)
{
    QList<PrintRow> rows;
    const QString sql = QStringLiteral("select rowid, 배달장소, 우편번호1, 주소11, 주소12, 우편번호2, 주소21, 주소22, "
                                       "참고12, codeman from %1 order by rowid")
                            .arg(data::quotedPrintTable(state));
    state.gdbTemp->forEach(sql, {}, [&](const QVariantList &r) {
        const bool home = TrimSpaces(text(r[1])) == QLatin1String("1");
        // Index of the group's zip in the select list; the two address lines follow it. Home reads
        // columns 5, 6 and 7, company 2, 3 and 4.
        const int at = home ? 5 : 2;
        PrintRow row;
        row.rowid = r[0].toLongLong();
        row.zip5 = jbCodeKey(text(r[at]));
        row.address = TrimSpaces(text(r[at + 1]) + QLatin1Char(' ') + text(r[at + 2]));
        row.cached = text(r[8]);
        row.codeman = r[9].toLongLong();
        rows << row;
        return true;
    });
    return rows;
}

// The table's delivery-code text for a five-digit zip; empty when the table lacks it (or is not open).
QString tableText(db::Database *zipFile, const QString &zip5, QString *office = nullptr)
{
    if (!zipFile || zip5.size() != 5)
        return {};
    const std::optional<QVariantList> row = seekJBCode(*zipFile, zip5);
    if (!row)
        return {};
    // Set only when the table has the zip; otherwise the caller's variable keeps its value.
    if (office)
        *office = TrimSpaces(text(row->value(3)));
    return jbCodeText(*row);
}

bool blank(const QString &s) { return TrimSpaces(s).isEmpty(); }

} // namespace

bool readJBCodeBox(const QString &programFolder)
{
    const OptionFile f = OptionFile::options(programFolder, kJBCodeBoxFile, {OptionValue::value(QStringLiteral("0"))});
    return f.textAt(0) == QLatin1String("1");
}

QString writeJBCodeBox(const QString &programFolder, bool ticked)
{
    OptionFile f(OptionFile::optionPath(programFolder, kJBCodeBoxFile), {OptionValue::value(QStringLiteral("0"))});
    f.setLine(0, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    try {
        f.save();
        return {};
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Unload"), e);
        return e.description;
    }
}

bool jbCodeBoxVisible(int printKind) { return (printKind >= 7 && printKind <= 15) || printKind == 18 || printKind == 19; }

QString jbApiKey(const QString &zip) { return QLatin1Char('Z') + jbCodeKey(zip); }

QString routeCodeToPrint(db::Database *zipFile, const JBApi &api, const QString &zip)
{
    QString code = tableText(zipFile, jbCodeKey(zip));
    if (code.isEmpty())
        code = api.value(jbApiKey(zip));
    // "110|12 345" prints as "12 345"; the office before the bar is dropped.
    const int bar = code.indexOf(QLatin1Char('|'));
    return TrimSpaces(bar < 0 ? code : code.mid(bar + 1));
}

QString JBCodeFillResult::summary() const
{
    return QStringLiteral("집배코드 채움 대상 %1건, 넣음 %2건 (API %3건)").arg(target).arg(filled).arg(service);
}

QString psJBApiFind(AppState &state, JBApi &api, const QString &zip5, const QString &address, bool &serviceDown,
                    int *requests)
{
    const QString key = jbApiKey(zip5);
    // An empty entry counts as found, so a zip that failed once is not asked for again in this
    // run.
    const auto found = api.constFind(key);
    if (found != api.constEnd())
        return found.value();
    QString answer;
    if (!serviceDown && !state.jbCodeNone.contains(zip5)) {
        try {
            if (requests)
                ++*requests;
            const JBCodeAnswer a = lookUpJBCode(state, zip5, address);
            // A service that does not answer stops the later requests of this run, but the zip is
            // not put in jbCodeNone, so the next run can ask again. An AppError leaves serviceDown
            // as it was, and the next zip is still tried.
            serviceDown = !a.answered();
            answer = a.text;
            if (a.kind == JBCodeAnswer::Kind::NoCode)
                state.jbCodeNone.insert(zip5);
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("psJBApiFind"), e);
        }
    }
    api.insert(key, answer);
    return answer;
}

void psJBCodeLog(const QString &summary) { LogLine(kSource, QStringLiteral("psJBCodeFill"), summary); }

JBCodeFillResult psJBCodeFill(AppState &state, JBApi &api, const JBCodeFillHooks &hooks)
{
    JBCodeFillResult result;
    // Tested before api.clear(), so a refused call leaves the running fill's map intact.
    if (gFillRunning) {
        result.refused = true;
        return result;
    }
    FillRunning running;
    api.clear();
    const auto busy = [&](const QString &t) {
        if (hooks.busy)
            hooks.busy(t);
    };
    bool shown = false;
    try {
        if (!state.gdbTemp || !state.gdbTemp->isOpen())
            throw AppError(AppError::DatabaseError, QStringLiteral("임시 데이타베이스가 열려 있지 않습니다."), kSource);
        db::Database *zipFile = state.gdbZip.get();
        const QList<PrintRow> rows = printRows(state);

        // A row that printed with a code before keeps it for this print too: the renderers read only the table
        // and JBApi, so its cached text goes into JBApi when the table lacks its zip.
        QList<const PrintRow *> todo;
        for (const PrintRow &r : rows) {
            if (blank(r.cached))
                todo << &r;
            else if (r.zip5.size() == 5 && !api.contains(jbApiKey(r.zip5)) && tableText(zipFile, r.zip5).isEmpty())
                api.insert(jbApiKey(r.zip5), r.cached);
        }
        // Rows with a zip of another length are in the target too, so filled can stay below it
        // even when every look-up succeeds.
        result.target = int(todo.size());
        if (todo.isEmpty())
            return result;

        BusyGuard guard(state);
        busy(QStringLiteral("집배코드 찾는중... (%1건)").arg(result.target));
        shown = true;
        db::Database &temp = *state.gdbTemp;
        const QString printUpdate = QStringLiteral("update %1 set 참고12 = ? where rowid = ?")
                                        .arg(data::quotedPrintTable(state));
        // The condition keeps a code the member already has, also one written by an earlier row of
        // this walk.
        const QString memberUpdate = QStringLiteral("update 회원명부 set 참고12 = ? where codeman = ? "
                                                    "and trim(coalesce(참고12, '')) = ''");
        db::Database *member = state.gdbMember.get();
        // Optional because the member file may not be open; the print table is then filled alone.
        std::optional<db::Transaction> memberWrite;
        if (member)
            memberWrite.emplace(*member);
        db::Transaction printWrite(temp);
        for (const PrintRow *r : todo) {
            // Paced by rows filled, with a service text counting double: ten rows from the service
            // bring on the next call as twenty from the table do.
            if ((result.filled + result.service) % kEventsEvery == 0 && hooks.events)
                hooks.events();
            if (r->zip5.size() != 5)
                continue;   // six-digit zips of the old form have no code
            QString office;
            QString code = tableText(zipFile, r->zip5, &office);
            if (code.isEmpty()) {
                code = psJBApiFind(state, api, r->zip5, r->address, result.serviceDown, &result.requests);
                if (!code.isEmpty()) {
                    office = code.section(QLatin1Char('|'), 0, 0);
                    ++result.service;
                }
            }
            // The office decides whether a row is filled, though it is the whole text that gets
            // stored; without one the row stays blank and is picked up again at the next fill.
            if (office.isEmpty())
                continue;
            temp.execute(printUpdate, {code.left(kPrintCodeWidth), r->rowid});
            if (member && r->codeman > 0)
                member->execute(memberUpdate, {code, r->codeman});
            ++result.filled;
        }
        // The member file first: a print table left behind is rebuilt at the next selection.
        if (memberWrite)
            memberWrite->commit();
        printWrite.commit();
    } catch (const std::exception &e) {
        const AppError err = toAppError(e);
        LogError(kSource, QStringLiteral("psJBCodeFill"), err);
        result.failure = QStringLiteral("집배코드를 저장하지 못했습니다. 이번에 찾은 집배코드는 저장되지 않았습니다.\n")
            + err.description;
        // The counts go back to 0 to match the files; requests and serviceDown still tell what
        // happened.
        result.filled = result.service = 0;   // rolled back: nothing was filled
    }
    if (shown)
        busy(QString());
    if (result.failure.isEmpty() && result.target > 0)
        psJBCodeLog(result.summary());
    return result;
}

PrintPrepared preparePrint(AppState &state, const PrintCommand &command, JBApi &api, const JBCodeFillHooks &hooks)
{
    PrintPrepared p;
    // Each step goes on when the one before it failed, as the print command always has.
    if (command.removeEmpty) {
        try {
            data::removeRowsWithoutAddress(state);
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Command1_Click"), e);
            p.failures << QStringLiteral("주소가 없는 자료를 지우지 못했습니다.\n") + e.description;
        }
    }
    if (command.codeBoxVisible && command.codeBoxTicked) {
        // A failed fill does not take the tag back: its reason is in p.fill, while p.message,
        // which stops the printing, is left to the count below.
        p.jbCodeTag = QStringLiteral("OK");
        TableDefJBCode(state, kSource);
        p.fill = psJBCodeFill(state, api, hooks);
    }
    try {
        // Counted last, so rows removed above are not included.
        p.rows = data::printRowCount(state);
        if (p.rows < 1)
            p.message = QStringLiteral("선택된 데이타의 주소가 없습니다.");
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Command1_Click"), e);
        p.message = QStringLiteral("인쇄할 자료를 셀 수 없습니다.\n") + e.description;
    }
    return p;
}

} // namespace addresses
