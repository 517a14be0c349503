// The sender list on a temporary sender file: the first opening, stepping, storing at the sorted place, removing,
// the position kept by key across a close, the close after "보내는 사람" was cleared, and an Access file refused.
#include "print/sender_list.h"

#include "platform/app_error.h"
#include "platform/db/database.h"
#include "print/sender_file_schema.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using print::SenderBoxes;
using print::SenderList;

namespace {

const QString kSource = QStringLiteral("PutSend");

// Starts from emptySender(), so boxes the test does not name keep their defaults. A null second
// line is turned into an empty string, so box 1 of the result is never null.
SenderBoxes senderOf(const QString &first, const QString &second = QString())
{
    SenderBoxes b = print::emptySender();
    b[0] = first;
    b[1] = second.isNull() ? QStringLiteral("") : second;
    return b;
}

QStringList firstLines(const SenderList &list)
{
    QStringList l;
    for (int i = 0; i < list.count(); ++i)
        l << list.at(i)[0];
    return l;
}

// Reads the file through its own connection, not through the list. The tests call it after the
// SenderList has gone out of scope, so it sees what reached the file rather than what the list
// holds in memory.
QString savedPosition(const TempProgram &p)
{
    auto file = db::Database::open(print::senderFilePath(p.home()));
    return file->scalar(QStringLiteral("select Pos from [Pos]")).toString();
}

// The table name is put into the SQL text because a name cannot be bound as a parameter; pass only
// fixed names such as "Send" or "Pos".
int rowsOf(const TempProgram &p, const QString &table)
{
    auto file = db::Database::open(print::senderFilePath(p.home()));
    return file->scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
}

} // namespace

// Checks SenderList against a real file: each slot makes its own TempProgram, so no sender or
// saved position passes from one test to another. Inner blocks end a list's life before the file
// is read directly or opened again, which separates what was stored from what was only held in
// memory. Positions are indexes in sorted order, counted from 0.
class TestSenderList : public QObject {
    Q_OBJECT
private slots:
    void emptyFileGetsOneSender()
    {
        TempProgram p;
        {
            const SenderList list = SenderList::open(p.home(), print::emptySender(), kSource);
            QCOMPARE(list.count(), 1);
            QCOMPARE(list.position(), 0);
            QCOMPARE(list.positionLabel(), QStringLiteral("1"));
            QCOMPARE(list.current(), print::emptySender());
            // An empty sender is not blank throughout: box 13 holds the text "10", so a check for
            // emptiness must compare with emptySender().
            QCOMPARE(list.current()[13], QStringLiteral("10"));
        }
        // close() is not called in the block above, yet the file already has its single position
        // row, holding 0.
        QCOMPARE(savedPosition(p), QStringLiteral("0"));
        QCOMPARE(rowsOf(p, "Pos"), 1);
    }

    void stepsStopAtTheEnds()
    {
        TempProgram p;
        // The sender handed to open() becomes the first record only because the file has none; the
        // tests that reopen a filled file pass an empty sender and get the stored ones back.
        SenderList list = SenderList::open(p.home(), senderOf("나동문회"), kSource);
        list.store(senderOf("가동문회"));
        QCOMPARE(list.position(), 0);
        list.movePrevious();
        QCOMPARE(list.position(), 0);
        list.moveNext();
        // With two senders the first step reaches index 1 and this one must stay there, neither
        // wrapping to 0 nor running past the end.
        list.moveNext();
        QCOMPARE(list.position(), 1);
        QCOMPARE(list.current()[0], QStringLiteral("나동문회"));
        // Two senders allow positions 0 and 1, so 2 is refused with false.
        QVERIFY(!list.setPosition(2));
        QVERIFY(list.setPosition(0));
        QCOMPARE(list.current()[0], QStringLiteral("가동문회"));
    }

    void storeShowsTheNewSenderAtItsSortedPlace()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("다"), kSource);
            list.store(senderOf("라"));
            QCOMPARE(list.current()[0], QStringLiteral("라"));
            // The label counts from 1 while position() counts from 0: "라" sorts after "다", so it
            // stands at index 1 and shows "2".
            QCOMPARE(list.positionLabel(), QStringLiteral("2"));
            // Sorts before both stored senders, so the new one takes index 0 and the others move
            // down by one.
            list.store(senderOf("가", "서울"));
            QCOMPARE(firstLines(list), (QStringList{"가", "다", "라"}));
            QCOMPARE(list.position(), 0);
            QCOMPARE(list.current()[1], QStringLiteral("서울"));
        }
        QCOMPARE(rowsOf(p, "Send"), 3);
    }

    void removeShowsItsNeighbour()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("가"), kSource);
            list.store(senderOf("나"));
            list.store(senderOf("다"));
            // Removing the middle of 가, 나, 다 lets "다" slide into index 1, so the position stays
            // and the sender shown changes.
            QVERIFY(list.setPosition(1));
            QCOMPARE(list.remove(), QString());
            QCOMPARE(firstLines(list), (QStringList{"가", "다"}));
            QCOMPARE(list.current()[0], QStringLiteral("다"));
            QCOMPARE(list.remove(), QString());   // the last one: its neighbour before it
            QCOMPARE(list.current()[0], QStringLiteral("가"));
            // An empty result means the sender was removed. The only sender left is kept, and the
            // message is returned instead.
            QCOMPARE(list.remove(), print::kLastSenderMessage);
            QCOMPARE(list.count(), 1);
        }
        QCOMPARE(rowsOf(p, "Send"), 1);
    }

    void closeKeepsTheCurrentSendersPlace()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("나"), kSource);
            list.store(senderOf("다"));
            list.store(senderOf("가"));   // stored last, sorted first
            QVERIFY(list.setPosition(2));
            // "다" was stored second but sorts third, so the 2 expected below is its sorted place,
            // not its place in storing order.
            list.close(list.current(), true);
        }
        QCOMPARE(savedPosition(p), QStringLiteral("2"));
        const SenderList again = SenderList::open(p.home(), print::emptySender(), kSource);
        QCOMPARE(again.current()[0], QStringLiteral("다"));
        QCOMPARE(again.position(), 2);
    }

    void storedSenderIsTheOneReopened()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("나"), kSource);
            list.store(senderOf("다"));
            list.store(senderOf("가"));   // stored last, current at the close
            // Here the two orders differ the other way: "가" was stored third but sorts first, so 0
            // is saved.
            list.close(list.current(), true);
        }
        QCOMPARE(savedPosition(p), QStringLiteral("0"));
        const SenderList again = SenderList::open(p.home(), print::emptySender(), kSource);
        QCOMPARE(again.current()[0], QStringLiteral("가"));
    }

    void closeWritesOnlyEditsOfTheShownSender()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("가", "서울 중구"), kSource);
            // The false flag keeps the blank boxes from overwriting the stored sender; the next
            // block finds both lines intact.
            list.close(print::emptySender(), false);   // "보내는 사람" cleared
        }
        {
            SenderList list = SenderList::open(p.home(), print::emptySender(), kSource);
            QCOMPARE(list.current(), senderOf("가", "서울 중구"));
            SenderBoxes edited = list.current();
            edited[1] = QStringLiteral("부산 동구");
            edited[8] = QStringLiteral("12");
            // With true the boxes are written into the shown sender's own record, so the count
            // below stays 1.
            list.close(edited, true);
        }
        const SenderList list = SenderList::open(p.home(), print::emptySender(), kSource);
        QCOMPARE(list.current()[1], QStringLiteral("부산 동구"));
        QCOMPARE(list.current()[8], QStringLiteral("12"));
        QCOMPARE(list.count(), 1);
    }

    void savedPlaceOutsideTheList()
    {
        TempProgram p;
        {
            SenderList list = SenderList::open(p.home(), senderOf("가"), kSource);
            list.store(senderOf("나"));
            list.store(senderOf("다"));
            QVERIFY(list.setPosition(2));
            list.close(list.current(), true);
        }
        {
            // Deletes the record behind the list's back: the saved position is still 2, but only
            // indexes 0 and 1 remain. The next open() must then fall back to the first sender.
            auto file = db::Database::open(print::senderFilePath(p.home()));
            file->execute(QStringLiteral("delete from [Send] where send0 = ?"), {QStringLiteral("다")});
        }
        const SenderList list = SenderList::open(p.home(), print::emptySender(), kSource);
        QCOMPARE(list.position(), 0);
        QCOMPARE(list.current()[0], QStringLiteral("가"));
    }

    void accessFileRefusedAndUntouched()
    {
        TempProgram p;
        const QString path = p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("보내는사람/Send.mdb"));
        const QByteArray before = p.readFile(QStringLiteral("보내는사람/Send.mdb"));
        try {
            SenderList::open(p.home(), print::emptySender(), kSource);
            // Reached only when open() did not throw; QFAIL records the failure and leaves the
            // test.
            QFAIL("an Access file was opened");
        } catch (const AppError &e) {
            QVERIFY2(e.description.contains(QStringLiteral("Send.mdb")), qPrintable(e.description));
        }
        QCOMPARE(p.readFile(QStringLiteral("보내는사람/Send.mdb")), before);
        // The refusal must leave nothing beside the file either, such as a converted copy.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"Send.mdb"});
    }
};

QTEST_GUILESS_MAIN(TestSenderList)
#include "tst_sender_list.moc"
