// The print table as the preview reads it: its rows in the list's sort order, each read by its key, fields by name.
#include "print/print_table_rows.h"
#include "data/print_table.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

namespace {
// The print table of members of these names, built by the print button's code in that sort order.
QList<qint64> printTableOf(TempProgram &p, const QStringList &names, const QString &sort)
{
    fixture::startWithMemberFile(p.state);
    QList<qint64> keys;
    {
        db::Transaction t(*p.state.gdbMember);
        for (const QString &name : names)
            keys << fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), name}});
        t.commit();
    }
    if (!data::BuildPrintSelection(p.state, {sort, keys, false}).ok)
        qFatal("print table not built");
    p.state.sSort = sort;
    return keys;
}
} // namespace

class TestPrintTableRows : public QObject {
    Q_OBJECT
private slots:
    void rowsInSortOrder()
    {
        TempProgram p;
        DialogAnswers answers;
        const QList<qint64> keys = printTableOf(p, {QStringLiteral("다"), QStringLiteral("가"), QStringLiteral("나")},
                                                QStringLiteral("Order By 성명"));

        const print::PrintTableRows rows(p.state);
        QCOMPARE(rows.count(), 3);
        QVERIFY(rows.fieldNames().contains(QStringLiteral("성명")));
        QCOMPARE(rows.text(0, QStringLiteral("성명")), QStringLiteral("가"));
        QCOMPARE(rows.text(1, QStringLiteral("성명")), QStringLiteral("나"));
        QCOMPARE(rows.text(2, QStringLiteral("성명")), QStringLiteral("다"));
        QCOMPARE(rows.value(1, QStringLiteral("codeman")).toLongLong(), keys[2]);
        QVERIFY(rows.row(3).isEmpty());
        QVERIFY(rows.row(-1).isEmpty());

        // The keys are loaded once: a row deleted afterwards reads as empty, the others keep their places.
        p.state.gdbTemp->execute(QStringLiteral("delete from %1 where codeman = ?").arg(data::quotedPrintTable(p.state)),
                                 {keys[2]});
        const print::PrintTableRows fresh(p.state);
        QCOMPARE(fresh.count(), 2);
        QCOMPARE(rows.count(), 3);
        QVERIFY(rows.row(2).size() > 0);   // read before the delete: kept
    }

    // Rows are read a block at a time; in any order, past a block and past what is kept, each is its own.
    void manyRowsInAnyOrder()
    {
        TempProgram p;
        DialogAnswers answers;
        QStringList names;
        for (int i = 0; i < 600; ++i)
            names << QStringLiteral("회원%1").arg(i, 4, 10, QLatin1Char('0'));
        printTableOf(p, names, QStringLiteral("Order By 성명"));
        const print::PrintTableRows rows(p.state);
        QCOMPARE(rows.count(), 600);
        QList<int> order;
        for (int i = 599; i >= 0; i -= 7)
            order << i;
        for (int i = 0; i < 600; i += 3)
            order << i;
        order << 63 << 64 << 65 << 599 << 0;
        for (int i : order)
            QCOMPARE(rows.text(i, QStringLiteral("성명")), names[i]);
    }

    void numericSortOrder()
    {
        TempProgram p;
        DialogAnswers answers;
        printTableOf(p, {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")},
                     QStringLiteral("Order By val(성명)"));
        const print::PrintTableRows rows(p.state);
        QCOMPARE((QStringList{rows.text(0, QStringLiteral("성명")), rows.text(1, QStringLiteral("성명")),
                              rows.text(2, QStringLiteral("성명"))}),
                 (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    }
};

QTEST_GUILESS_MAIN(TestPrintTableRows)
#include "tst_print_table_rows.moc"
