/*
 * Opens the zip-code file at start-up, converting an Access file or making a missing one on the
 * way, sees that its tables are there, and reads rows by zip code. The start-up steps return a
 * ZipStep instead of throwing: an error is logged where it is caught, and the caller learns from
 * the step what to show and whether to stop. OpenZipFile runs them in order and leaves the shared
 * connection in state.gdbZip. changeZipFile works on a connection of its own to the same file.
 */
#include "addresses/zip_file.h"

#include "addresses/delivery_codes.h"
#include "platform/app_error.h"
#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace addresses {
namespace {

const QString kStartupSource = QStringLiteral("Top");
const QString kStartupProcedure = QStringLiteral("Form_Load");

ZipStep logged(const QString &source, const QString &procedure, const AppError &e, ZipStep::Kind kind)
{
    LogError(source, procedure, e);
    return {kind, e.description};
}

// One step of the start-up's opening: an error it throws is logged under the screen's load and shown.
template <typename F> ZipStep startupStep(F &&step)
{
    // Both kinds of exception become a Failed step, so OpenZipFile can decide itself whether to go
    // on.
    try {
        step();
        return {};
    } catch (const AppError &e) {
        return logged(kStartupSource, kStartupProcedure, e, ZipStep::Kind::Failed);
    } catch (const std::exception &e) {
        return logged(kStartupSource, kStartupProcedure, toAppError(e), ZipStep::Kind::Failed);
    }
}

} // namespace

db::TableDef addrTable()
{
    db::TableDef t;
    t.name = kAddrTable;
    // The order matters: other code reads these fields by position, such as value(2) for ddd, and
    // the editor's boxes follow it. Seven characters hold a zip code with its hyphen, "123-456".
    t.fields = {db::FieldDef::text(QStringLiteral("zipcode"), 7), db::FieldDef::text(QStringLiteral("Address"), 80),
                db::FieldDef::text(QStringLiteral("ddd"), 3), db::FieldDef::text(QStringLiteral("Addressorgorg"), 40)};
    t.indexes = {db::IndexDef{QStringLiteral("zipcode"), {QStringLiteral("zipcode")}, false, false, false}};
    return t;
}

db::TableDef jbCodeTable()
{
    db::TableDef t;
    t.name = kJBCodeTable;
    // Six characters are enough here because codes are looked up without the hyphen; see
    // jbCodeKey.
    t.fields = {db::FieldDef::text(QStringLiteral("zipcode"), 6),    db::FieldDef::text(QStringLiteral("jjkuk_no"), 3),
                db::FieldDef::text(QStringLiteral("jjkuk_name"), 8), db::FieldDef::text(QStringLiteral("bdkuk_no"), 3),
                db::FieldDef::text(QStringLiteral("bdkuk_name"), 8), db::FieldDef::text(QStringLiteral("jbTeam_no"), 3),
                db::FieldDef::text(QStringLiteral("jbKu_no"), 5)};
    // Named like a key but not one: a zip code may have several rows, and empty values are accepted.
    t.indexes = {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("zipcode")}, false, false, false}};
    return t;
}

// The folder and name are simply joined, so gsAppPath must end with a separator. The file is found
// whatever the case of its name on disk.
QString zipFilePath(const AppState &state) { return paths::findCaseInsensitive(state.gsAppPath + kZipFileName); }

bool hasJBCodeTable(db::Database &zip) { return zip.hasTable(kJBCodeTable); }

// NoDatabase and ReadOnly show a fixed text; their description, which names the path, goes to the
// log.
QString ZipStep::message() const
{
    switch (kind) {
    case Kind::Done: return {};
    case Kind::NoDatabase:
        return QStringLiteral("데이타를 열려있거나 오류가 있습니다.\n재부팅하거나 프로그램을 다시 설치해 주세요");
    case Kind::ReadOnly:
        return QStringLiteral("공유된 폴더가 읽기전용입니다. 다른사용자가 \n쓰기 가능하도록 공유하신후 실행해 주세요");
    case Kind::Failed: return description;
    }
    return description;
}

int ZipStep::msgStyle() const { return endsProgram() ? vbOKOnly : vbInformation; }

// Existence and write access are tested before opening, so that each gets its own kind of step
// instead of a general Failed. source and procedure name the caller in the log. If work throws,
// its connection goes out of scope before the step is returned.
ZipStep changeZipFile(const AppState &state, const QString &source, const QString &procedure,
                      const std::function<void(db::Database &zip)> &work)
{
    const QString path = zipFilePath(state);
    const QFileInfo file(path);
    if (!file.exists())
        return logged(source, procedure,
                      AppError(AppError::FileNotFound, QStringLiteral("'%1' 파일이 없습니다.").arg(path)),
                      ZipStep::Kind::NoDatabase);
    // The journal and the lock file go beside the file, so its folder must be writable too.
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return logged(source, procedure,
                      AppError(AppError::PermissionDenied, QStringLiteral("'%1' 파일에 쓸 수 없습니다.").arg(path)),
                      ZipStep::Kind::ReadOnly);
    try {
        auto zip = db::Database::open(path);
        work(*zip);
        zip->close();
        return {};
    } catch (const AppError &e) {
        return logged(source, procedure, e, ZipStep::Kind::Failed);
    } catch (const std::exception &e) {
        return logged(source, procedure, toAppError(e), ZipStep::Kind::Failed);
    }
}

ZipStep TableDefJBCode(const AppState &state, const QString &source)
{
    return changeZipFile(state, source, QStringLiteral("TableDefJBCode"), [](db::Database &zip) {
        // Created only when missing, so running this at every start leaves an existing table and
        // its rows alone.
        if (!hasJBCodeTable(zip))
            zip.createTable(jbCodeTable());
    });
}

QList<ZipStep> ZipOpening::failures() const
{
    QList<ZipStep> out;
    // Listed in the order OpenZipFile runs them, so the messages come out in that order.
    for (const ZipStep &s : {open, addr, tableDef, refresh, jbcode})
        if (!s.ok())
            out << s;
    return out;
}

bool ZipOpening::endsProgram() const
{
    for (const ZipStep &s : failures())
        if (s.endsProgram())
            return true;
    return false;
}

// Works in three stages: read addr from the Access file, build a new file beside it, then swap the
// names. Returns the notice for the user. An AppError from reading or building is thrown again
// with a text saying that the original was left as it was, so the original must not be touched
// before the new file is complete.
QString convertJetZipFile(const QString &path, const db::JetTools &tools)
{
    const QFileInfo jet(path);
    const QString dir = jet.absolutePath() + QLatin1Char('/');
    const auto failed = [&](const QString &why) {
        return AppError(AppError::DatabaseError,
                        QStringLiteral("우편번호 파일 '%1'은(는) Windows용 Access(Jet) 파일입니다. 이 프로그램의 형식으로 "
                                       "바꾸지 못했습니다: %2\n원래 파일은 그대로 두었습니다.")
                            .arg(jet.fileName(), why),
                        QStringLiteral("zip"));
    };
    // Stays without fields when the file has no addr table; the conversion then goes on and gives
    // empty tables.
    db::JetTable addr;
    try {
        for (const QString &name : db::jetTableNames(path, tools))
            if (name.trimmed().compare(kAddrTable, Qt::CaseInsensitive) == 0) {
                addr = db::exportJetTable(path, name, tools);
                break;
            }
    } catch (const AppError &e) {
        throw failed(e.description);
    }
    const QStringList fields = addrTable().fieldNames();
    // For each new field, its position in the Access table, or a negative number when it is
    // absent. A table with only zipcode, Address and ddd gives 0, 1, 2 and a negative last entry,
    // and that field is written as Null. The first two are required.
    QList<int> from;
    for (const QString &f : fields)
        from << addr.fieldIndex(f);
    if (!addr.fields.isEmpty() && (from[0] < 0 || from[1] < 0))
        throw failed(QStringLiteral("주소 자료(addr)에 zipcode, Address 항목이 없습니다."));

    // Built under a name of its own, so that a run stopped midway leaves the Access file in place.
    const QString building = dir + QStringLiteral("zipcode.converting.mdb");
    // Clears what a run stopped midway may have left under this name.
    QFile::remove(building);
    const auto discard = [&] { QFile::remove(building); };
    try {
        auto zip = db::Database::create(building, kZipKind, {addrTable(), jbCodeTable()});
        // One transaction for all rows: either the whole table is written or none of it, and the
        // file is not synced for each insert.
        db::Transaction t(*zip);
        const QString insert = db::Database::insertStatement(kAddrTable, fields);
        for (const QVariantList &row : addr.rows) {
            QVariantList values;
            for (const int i : from)
                values << (i >= 0 ? row.value(i) : QVariant());
            zip->execute(insert, values);
        }
        t.commit();
        // Closed before the renames below, since an open file may not be renamed on Windows.
        zip->close();
    } catch (const AppError &e) {
        // The connection was a local of the try block and is already gone, so the file can be
        // removed.
        discard();
        throw failed(e.description);
    }
    QString kept = dir + kJetZipFileName;
    // Looks for a free name, trying _2, _3 and so on, so an Access file kept earlier is not
    // replaced.
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = dir + QStringLiteral("zipcode.jet_%1.mdb").arg(n);
    // The original moves away first because QFile::rename does not overwrite an existing file.
    if (!QFile::rename(path, kept)) {
        discard();
        throw failed(QStringLiteral("원래 파일의 이름을 바꿀 수 없습니다."));
    }
    if (!QFile::rename(building, dir + kZipFileName)) {
        // Undoes the first rename, so the Access file is back under its own name for the next
        // start.
        QFile::rename(kept, path);
        discard();
        throw failed(QStringLiteral("새 파일의 이름을 바꿀 수 없습니다."));
    }
    const QString rows = addr.fields.isEmpty()
                             ? QStringLiteral("원래 파일에 주소 자료(addr)가 없어 새 파일은 비어 있습니다.")
                             : QStringLiteral("주소 자료 %1건을 옮겼습니다.").arg(addr.rows.size());
    return QStringLiteral("우편번호 파일 '%1'이(가) Windows용 Access(Jet) 파일이어서 이 프로그램의 형식으로 바꾸었습니다. "
                          "%2\n원래 파일은 '%3'(으)로 보관했습니다.")
        .arg(jet.fileName(), rows, QFileInfo(kept).fileName());
}

ZipOpening OpenZipFile(AppState &state, const db::JetTools &jetTools)
{
    ZipOpening z;
    // Lets go of the earlier connection before the file may be converted and renamed.
    state.gdbZip.reset();
    QString path = zipFilePath(state);

    z.open = startupStep([&] {
        if (db::Database::isJetFile(path)) {
            z.notice = convertJetZipFile(path, jetTools);
            // Looked up again because the converted file has the standard name, which may differ
            // in case from the old one.
            path = zipFilePath(state);
        }
        // A missing file is made with its tables, empty, rather than keeping the program from starting.
        if (!QFileInfo::exists(path)) {
            state.gdbZip = db::Database::create(path, kZipKind, {addrTable(), jbCodeTable()});
            z.createdEmpty = true;
        } else {
            state.gdbZip = db::Database::open(path);
        }
    });
    // Without a connection the later steps cannot run; z.open holds the actual error and addr is
    // marked NoDatabase.
    if (!state.gdbZip) {
        z.addr = {ZipStep::Kind::NoDatabase, {}};
        return z;
    }
    // The definition is not used; the read serves only to bring out an error about the table.
    z.addr = startupStep([&] { state.gdbZip->tableDef(kAddrTable); });

    z.tableDef = TableDefJBCode(state, kStartupSource);
    if (z.tableDef.endsProgram())
        return z;
    ZipStep refreshed;
    // gsTableDefJBCode2 can fail in two ways, by the step it returns or by throwing. A thrown
    // error takes precedence, since refreshed was then never assigned.
    const ZipStep thrown = startupStep([&] { refreshed = gsTableDefJBCode2(state); });
    z.refresh = thrown.ok() ? refreshed : thrown;
    if (z.refresh.endsProgram())
        return z;
    // Read through the shared connection, after the table may have been created over another one.
    z.jbcode = startupStep([&] { state.gdbZip->tableDef(kJBCodeTable); });
    return z;
}

// "123-456" becomes "123456", and a five-digit "12345" stays as it is.
QString jbCodeKey(const QString &zip) { return TrimSpaces(QString(zip).remove(QLatin1Char('-'))); }

std::optional<QVariantList> seekJBCode(db::Database &zip, const QString &zip5)
{
    const QString key = jbCodeKey(zip5);
    if (key.isEmpty())
        return std::nullopt;   // a member without a zip code has no delivery code
    return zip.seek(kJBCodeTable, QStringLiteral("PrimaryKey"), {key});
}

// The zip code must be written as addr stores it: unlike jbCodeKey, nothing is trimmed and no
// hyphen removed. Rows come in the order they were added.
QList<QVariantList> zipAddrRows(db::Database &zip, const QString &zipcode)
{
    const db::Recordset rs = zip.query(QStringLiteral("select * from [addr] where zipcode = ? order by rowid"), {zipcode});
    return QList<QVariantList>(rs.rows().begin(), rs.rows().end());
}

bool addrIsEmpty(db::Database &zip)
{
    // Stops at the first row instead of counting the table.
    return !zip.scalar(QStringLiteral("select 1 from [addr] limit 1")).isValid();
}

// One entry for each row of the zip code, repeats included; a Null ddd gives an empty text, and an
// unknown code an empty list.
QStringList zipAddrDdd(db::Database &zip, const QString &zipcode)
{
    QStringList out;
    for (const QVariantList &row : zipAddrRows(zip, zipcode))
        out << row.value(2).toString();
    return out;
}

} // namespace addresses
