#pragma once
// Small dBASE and FoxPro tables for tests, with their memo files: the header, the field list, the records (a
// deleted one marked as such) and the memo blocks in each form's own layout. The libraries at hand write no memos.
#include <QByteArray>
#include <QList>
#include <QString>

namespace fixture {

// Visual FoxPro keeps memo numbers as four bytes and has binary fields (I, Y, T, B) and a hidden null-flags field.
enum class DbfForm { DbaseIII, DbaseIV, FoxPro, VisualFoxPro };

struct DbfField {
    QByteArray name;   // in the table's code page, at most 10 bytes
    char type = 'C';   // C, N, D, L or M; for Visual FoxPro also I, Y, T, B and '0' (the null flags)
    int length = 10;
    int decimals = 0;
    unsigned char flags = 0;   // Visual FoxPro: 0x02 for a field that may be Null, 0x01 for a hidden one
};

struct DbfRecord {
    // One value per field, already in the file's form and code page: "19700102", "T", "12.50", the bytes of a
    // binary field; a memo's text for an M field (empty for none).
    QList<QByteArray> values;
    bool deleted = false;
};

struct DbfTable {
    DbfForm form = DbfForm::DbaseIII;
    unsigned char codePage = 0;   // the header's language-driver byte
    QList<DbfField> fields;
    QList<DbfRecord> records;
};

// A dBASE III table of `records` members (NAME "member0", "member1" ..., ADDR 180 bytes), large enough that a read
// of it goes on while a test interrupts it.
DbfTable manyMembers(int records);

// Writes `<base>.dbf` and, when a field is a memo, `<base>.dbt` (dBASE) or `<base>.fpt` (FoxPro). Returns the
// table's path.
QString writeDbf(const QString &base, const DbfTable &table);

} // namespace fixture
