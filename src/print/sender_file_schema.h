#pragma once
// The sender file 보내는사람/Send.mdb of the envelope, card and wrapper screens: table Send, one row per sender with
// seven lines (send0..send6) and their seven font sizes (send7..send13), read by position; table Pos, one row with
// the position of the sender current when a screen last closed.
#include "platform/db/table_def.h"

#include <QString>

namespace print {

inline const QString kSenderFileKind = QStringLiteral("sender");
inline const QString kSenderTable = QStringLiteral("Send");
inline const QString kSenderPosTable = QStringLiteral("Pos");

db::TableDef senderTable();      // Send
db::TableDef senderPosTable();   // Pos

// 보내는사람/Send.mdb under the program folder.
QString senderFilePath(const QString &programFolder);

// Makes the sender file with both tables, empty, when it is missing (the folder too); an existing file is never
// touched. Returns the path. Throws AppError when the file cannot be made.
QString ensureSenderFile(const QString &programFolder);

} // namespace print
