/*
 * Checks the paths of the numbered layout files, and that the first ensure call makes a database
 * whose two tables have the same four columns, while a second call finds that file and keeps the
 * row added in between.
 */
#include "print/giro_layout_schema.h"

#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QtTest>

class TestGiroLayoutSchema : public QObject {
    Q_OBJECT
private slots:
    void madeOnceWithBothTables()
    {
        TempProgram p;
        QCOMPARE(print::giroLayoutPath(p.home(), 0), p.home() + QStringLiteral("지로/ravo.mdb"));
        QCOMPARE(print::giroLayoutPath(p.home(), 2), p.home() + QStringLiteral("지로/ravo2.mdb"));
        const QString path = print::ensureGiroLayoutFile(p.home());
        {
            // d is destroyed at the end of this block, so the later ensure call and count work on
            // what reached the file.
            auto d = db::Database::open(path);
            for (const QString &table : {print::kGiroTable, print::kFreeFormTable})
                QCOMPARE(d->tableDef(table).fieldNames(),
                         QStringList({QStringLiteral("세로"), QStringLiteral("가로"), QStringLiteral("내용"),
                                      QStringLiteral("크기")}));
            d->execute(QStringLiteral("insert into 택배1 values ('30', '20', '보내는 분', '10')"));
        }
        QCOMPARE(print::ensureGiroLayoutFile(p.home()), path);   // an existing file is left as it is
        QCOMPARE(db::Database::open(path)->scalar(QStringLiteral("select count(*) from 택배1")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGiroLayoutSchema)
#include "tst_giro_layout_schema.moc"
