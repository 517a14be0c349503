/*
 * Describes the two tables of the sender file and passes them, with the path and the file kind, to
 * ensureDatabaseFile.
 */
#include "print/sender_file_schema.h"

#include "print/print_files.h"

#include <QDir>

namespace print {

namespace {
constexpr int kSenderLines = 7;
constexpr int kLineSize = 50;   // the line boxes take 49 characters
constexpr int kSizeSize = 2;
} // namespace

db::TableDef senderTable()
{
    db::TableDef t;
    t.name = kSenderTable;
    // Fields 0 to 6 are lines and 7 to 13 sizes, so send6 holds 50 characters and send7 holds 2.
    // SenderList reads them by position, so their order must stay.
    for (int i = 0; i < 2 * kSenderLines; ++i)
        t.fields << db::FieldDef::text(QStringLiteral("send%1").arg(i), i < kSenderLines ? kLineSize : kSizeSize);
    return t;
}

db::TableDef senderPosTable()
{
    db::TableDef t;
    t.name = kSenderPosTable;
    t.fields << db::FieldDef::text(QStringLiteral("Pos"), 10);
    return t;
}

QString senderFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("보내는사람/Send.mdb"));
}

QString ensureSenderFile(const QString &programFolder)
{
    return ensureDatabaseFile(senderFilePath(programFolder), kSenderFileKind, {senderTable(), senderPosTable()});
}

} // namespace print
