/*
 * Creates the scratch files and opens the account's temporary database. gsTableDefX_Select settles
 * the table names and field list in AppState, has the file recreated unless it is in use, opens
 * it, adds the print table and its key table if absent, and only then hands the connection to
 * gdbTemp. Creation failures stay silent, so a file that could not be made shows up when it is
 * opened.
 */
#include "data/temp_database.h"

#include "platform/error_log.h"
#include "common/msgbox.h"
#include "data/member_schema.h"
#include "data/temp_schema.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"

#include <QFile>

namespace data {

void createScratchIn(const QString &folder, const QString &name, int lastField)
{
    const QString path = folder + name;
    if (db::inUse(path))
        return;   // another connection has it open: it keeps its contents
    try {
        if (QFile::exists(path) && !QFile::remove(path))
            return;   // held by another program: left as it was
        // A name without an extension is made as name.mdb (as the engine did); the checks above use it as given.
        const QString made = name.contains(QLatin1Char('.')) ? path : path + QStringLiteral(".mdb");
        // For a name such as "abc" the removal above looked at "abc" itself; "abc.mdb" is a
        // separate file and has to go as well.
        if (made != path)
            QFile::remove(made);
        db::Database::create(made, kScratchKind, {scratchTable(lastField)})->close();
    } catch (const AppError &) {
        // Never fails: the callers find the file as it is.
    }
}

void CreateScratchDatabase(const AppState &state, const QString &name, int lastField)
{
    createScratchIn(state.gsWinDir, name, lastField);
}

void CreateScratchDatabase2(const AppState &state, const QString &name, int lastField)
{
    createScratchIn(state.gsAppPath, name, lastField);
}

QString tempDatabasePath(const AppState &state) { return state.gsAppPath + tempDatabaseName(state.gsLoginId); }

void gsTableDefX_Select(AppState &state, const QList<db::FieldDef> &fieldSource)
{
    if (state.gsTmpTable.trimmed().isEmpty())
        state.gsTmpTable = QLatin1Char(' ') + printTableName(state.gsLoginId) + QLatin1Char(' ');
    if (state.gsTmpIndex.trimmed().isEmpty())
        state.gsTmpIndex = QLatin1Char(' ') + printIndexName(state.gsLoginId) + QLatin1Char(' ');
    // Filled only while empty, because BuildPrintSelection later puts "a." before each name and a
    // refill would undo that.
    if (state.gvFieldList.isEmpty()) {
        QStringList names;
        for (const db::FieldDef &f : fieldSource)
            names << f.name;
        state.gvFieldList = names.join(QLatin1Char(','));
    }
    const QString file = tempDatabaseName(state.gsLoginId);
    CreateScratchDatabase2(state, file, 1);
    auto local = db::Database::open(state.gsAppPath + file);   // a failure here goes to the caller
    try {
        // A freshly recreated file holds only 임시, so both tables are made here; a file that was in
        // use kept its contents and may already have them.
        if (local->findTable(state.gsTmpTable).isEmpty()) {
            db::Transaction t(*local);
            local->createTable(printTable(state.gsTmpTable.trimmed(), fieldSource));
            // A key table left without its print table would stand in the way of the new one.
            db::gSDropTable(*local, state.gsTmpIndex.trimmed());
            local->createTable(printIndexTable(state.gsTmpIndex.trimmed()));
            t.commit();
        }
        // Reached only when the tables stand; after a failure gdbTemp keeps its earlier value, so
        // callers must test it.
        state.gdbTemp = std::move(local);
    } catch (const AppError &e) {
        LogError(QStringLiteral("Hq2001"), QStringLiteral("gsTableDefX_Select"), e);
        MsgBox(e.description, vbInformation, state.gsTitle);
    }
}

void gsTableDefX_Select(AppState &state)
{
    // BuildPrintSelection reads the print table's columns from the member file by name, so the
    // open file's own fields are preferred to the schema's.
    const QList<db::FieldDef> fields = state.gdbMember && state.gdbMember->isOpen()
                                           ? state.gdbMember->tableDef(kMemberTable).fields
                                           : memberTable().fields;
    gsTableDefX_Select(state, fields);
}

} // namespace data
