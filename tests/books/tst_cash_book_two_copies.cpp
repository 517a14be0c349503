// Two copies of the program on one member file: a cash-book entry that one copy loaded and the other changed or
// deleted meanwhile is neither overwritten nor deleted by the first; the first is told which entry and what changed.
#include "books/cash_book.h"
#include "data/member_schema.h"
#include "platform/db/database.h"

#include "support/temp_program.h"

#include <QTest>

using namespace books;

// Registers this std::function type with Qt's meta-type system, so that a change can sit in a
// QTest data column and come back out through QFETCH. Change below is an alias of the same type
// and needs no declaration of its own.
Q_DECLARE_METATYPE(std::function<void(db::Database &, qint64)>)

namespace {

using Change = std::function<void(db::Database &, qint64)>;

// One member file opened through two connections in the same process. A test changes the row
// through theirs, then acts through mine while still holding loaded, the reading taken before that
// change.
struct TwoCopies {
    TempProgram p;
    // Members are destroyed in reverse order, so both connections are released before p, under
    // whose home the file lies.
    std::shared_ptr<db::Database> mine, theirs;
    qint64 serial = 0;
    CashEntry loaded;   // what this copy's window read

    TwoCopies()
    {
        const QString path = p.home() + QStringLiteral("Member.mdb");
        mine = data::createMemberFile(path);
        theirs = db::Database::open(path);
        serial = mine->insert(data::kMoneyTable, {{QStringLiteral("수입지출"), kIncome},
                                                   {QStringLiteral("날짜"), QStringLiteral("2024-03-04")},
                                                   {QStringLiteral("명칭"), QStringLiteral("찬조금")},
                                                   {QStringLiteral("적요"), QStringLiteral("동문 찬조")},
                                                   {QStringLiteral("수입"), 30000},
                                                   {QStringLiteral("지출"), 0},
                                                   {QStringLiteral("내용"), QStringLiteral("현금")}});
        // Read before a test can touch the row, so it is the older state that later saves and
        // deletes are checked against. The month has to match the date inserted above: value(0) on
        // an empty list would quietly give a default CashEntry.
        loaded = openMonth(*mine, QStringLiteral("2024-03")).entries.value(0);
    }
    // Reads through the other connection, so a write made through mine counts only once theirs can
    // see it. A deleted row gives an empty list; otherwise the values follow the select order,
    // which puts 적요 at index 3.
    QVariantList row() const
    {
        const db::Recordset rs = theirs->query(
            QStringLiteral("select 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용 from [Money] where Serial_Money = ?"),
            {serial});
        return rs.recordCount() ? rs.row(0) : QVariantList{};
    }
    // Differs from the stored row in the summary alone. The amounts are given as typed: "30,000"
    // with its separator for 30000, and an empty box for the stored 0.
    EntryForm form() const
    {
        return {kIncome, QDate(2024, 3, 4), QStringLiteral("찬조금"), QStringLiteral("내가 고친 적요"),
                QStringLiteral("30,000"), QString(), QStringLiteral("현금")};
    }
};

// The column name is pasted into the statement because a placeholder can stand only for a value.
// The lambda captures copies, since it runs long after setColumn has returned.
Change setColumn(const QString &column, const QVariant &value)
{
    return [column, value](db::Database &d, qint64 serial) {
        d.execute(QStringLiteral("update [Money] set %1 = ? where Serial_Money = ?").arg(column), {value, serial});
    };
}

} // namespace

class TestCashBookTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void otherCopysChangeIsKept_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("named");   // what the message says changed
        QTest::newRow("summary") << setColumn(QStringLiteral("적요"), QStringLiteral("다른 사람이 고침"))
                                 << QStringLiteral("적요이(가) 바뀌었습니다");
        QTest::newRow("amount") << setColumn(QStringLiteral("수입"), 50000) << QStringLiteral("수입이(가) 바뀌었습니다");
        // The new date stays in the same month, yet the message must still name the entry by
        // 2024-03-04, the date this copy had loaded.
        QTest::newRow("date") << setColumn(QStringLiteral("날짜"), QStringLiteral("2024-03-09"))
                              << QStringLiteral("날짜이(가) 바뀌었습니다");
        QTest::newRow("content") << setColumn(QStringLiteral("내용"), QStringLiteral("통장"))
                                 << QStringLiteral("내용이(가) 바뀌었습니다");
        // Two columns change in one update, so the message has to list both, joined by a comma.
        // The column 수입지출 appears there under the label 구분.
        QTest::newRow("kind and name") << Change([](db::Database &d, qint64 serial) {
            d.execute(QStringLiteral("update [Money] set 수입지출 = 2, 명칭 = '보통예금' where Serial_Money = ?"), {serial});
        }) << QStringLiteral("구분, 명칭이(가) 바뀌었습니다");
        QTest::newRow("deleted") << Change([](db::Database &d, qint64 serial) {
            d.execute(QStringLiteral("delete from [Money] where Serial_Money = ?"), {serial});
        }) << QStringLiteral("다른 곳에서 이 자료가 지워졌습니다");
    }
    void otherCopysChangeIsKept()
    {
        QFETCH(Change, change);
        QFETCH(QString, named);
        // Saving and deleting must refuse alike. Each pass builds a new TwoCopies, so the second
        // does not start from what the first left.
        for (const bool deleting : {false, true}) {
            TwoCopies c;
            change(*c.theirs, c.serial);
            // Taken after the other copy's change and before this copy's attempt; comparing with
            // it afterwards shows that the refused call wrote nothing to these columns.
            const QVariantList theirs = c.row();
            QStringList codes;
            const EntryOutcome out = deleting ? deleteEntry(*c.mine, c.serial, c.loaded)
                                              : saveEntry(*c.mine, c.form(), c.serial, codes, c.loaded);
            QVERIFY(!out.done);
            QVERIFY(out.changedElsewhere);
            QVERIFY2(out.message.contains(named), qPrintable(out.message));
            // The entry is named as this copy showed it.
            QVERIFY(out.message.contains(QStringLiteral("[2024-03-04 찬조금 동문 찬조]")));
            QVERIFY(out.message.contains(QStringLiteral("아무것도 바꾸지 않았습니다")));
            QCOMPARE(c.row(), theirs);
            // row() looks at one serial only. The count also catches a save that answers a
            // vanished row by inserting a new one.
            QCOMPARE(c.theirs->scalar(QStringLiteral("select count(*) from [Money]")).toInt(), theirs.isEmpty() ? 0 : 1);
        }
    }

    // The counterpart of the refusals: with an up-to-date reading, both save and delete must
    // succeed.
    void withoutInterferenceTheChangeGoesThrough()
    {
        {
            TwoCopies c;
            QStringList codes;
            const EntryOutcome out = saveEntry(*c.mine, c.form(), c.serial, codes, c.loaded);
            QVERIFY2(out.done, qPrintable(out.message));
            QVERIFY(!out.changedElsewhere);
            QCOMPARE(c.row().value(3).toString(), QStringLiteral("내가 고친 적요"));
            // Saved once, the entry as now loaded is what the next save checks against.
            const CashEntry again = openMonth(*c.mine, QStringLiteral("2024-03")).entries.value(0);
            EntryForm f = c.form();
            f.summary = QStringLiteral("두 번째");
            QVERIFY(saveEntry(*c.mine, f, c.serial, codes, again).done);
            // The copy that still holds the first reading is refused.
            QVERIFY(!saveEntry(*c.theirs, c.form(), c.serial, codes, c.loaded).done);
            // The refused save carried the summary of form(), so finding the second text here
            // shows it did not get through.
            QCOMPARE(c.row().value(3).toString(), QStringLiteral("두 번째"));
        }
        {
            TwoCopies c;
            const EntryOutcome out = deleteEntry(*c.mine, c.serial, c.loaded);
            QVERIFY2(out.done, qPrintable(out.message));
            QVERIFY(c.row().isEmpty());
        }
    }

    // Serial_KA_ID is neither in the form nor among the columns row() reads, but the comparison
    // with loaded has to cover it. Otherwise an entry that had meanwhile become a dues posting
    // could be deleted from here.
    void anEntryThatBecameADuesPostingIsNamedAsChanged()
    {
        TwoCopies c;
        c.theirs->execute(QStringLiteral("update [Money] set Serial_KA_ID = 7 where Serial_Money = ?"), {c.serial});
        const EntryOutcome out = deleteEntry(*c.mine, c.serial, c.loaded);
        QVERIFY(!out.done);
        QVERIFY(out.message.contains(QStringLiteral("회비 입금이(가) 바뀌었습니다")));
        QVERIFY(!c.row().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCashBookTwoCopies)
#include "tst_cash_book_two_copies.moc"
