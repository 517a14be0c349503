#pragma once
// The database layer's tests: a small table definition, the number and text of the error a call raises, and a
// file of two people.
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "platform/paths.h"
#include "support/db_faults.h"
#include "support/temp_program.h"
#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <QProcess>
#include <QtTest>
#include <thread>

using namespace db;

inline TableDef people()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {FieldDef::text(QStringLiteral("이름"), 20), FieldDef::memo(QStringLiteral("메모")),
                FieldDef::longInt(QStringLiteral("나이")), FieldDef::date(QStringLiteral("날짜")),
                FieldDef::text(QStringLiteral("필수"), 5, false), FieldDef::autoNumber(QStringLiteral("codeman"))};
    t.indexes = {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("이름"), QStringLiteral("나이")}, true, true},
                 IndexDef{QStringLiteral("codeman"), {QStringLiteral("codeman")}, true}};
    return t;
}

inline int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.number;
    }
    return 0;
}

inline QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.description;
    }
    return {};
}

// One of our files with two rows in People.
inline QString twoPeople(const TempProgram &p, const QString &name)
{
    const QString path = p.home() + name;
    auto d = Database::create(path, QStringLiteral("member"), {people()});
    for (const char *n : {"갑", "을"})
        d->insertRow(QStringLiteral("People"), {QString::fromUtf8(n), QString(), 1, QString(), QStringLiteral("x")});
    return path;
}
