// Member flags: written for the user's changes only, never for the display's, and to the member of the key.
#include "roster/record_flags.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace roster;

namespace {

// Member 7 starts with its flags at 0 and an old address. Member 8 has its print flag set and a
// Null delivery place, so a write that misses its key would show there. The file lies in the
// TempProgram's home folder, so the TempProgram must be declared first and outlive the database.
std::shared_ptr<db::Database> memberFile(const TempProgram &tp)
{
    auto dbm = data::createMemberFile(tp.home() + "Member.mdb");
    fixture::addMember(*dbm, {{"성명", "갑"}, {"주소11", "옛 주소"}, {"인쇄추가", "0"}, {"배달장소", "0"},
                              {"입력일시", "0"}, {"codeman", 7}});
    fixture::addMember(*dbm, {{"성명", "을"}, {"인쇄추가", "1"}, {"배달장소", QVariant()}, {"codeman", 8}});
    return dbm;
}

// The values are, in order, activated, clearing, number of records and entering: a state in which
// user changes are written.
const FlagContext kActive{true, false, 2, false};

} // namespace

// The work has two steps. changed() decides, without being given a database, whether a change is
// to be written, and returns the member's key with the field texts or nothing. applyFlagWrite()
// then stores that result. The first tests check the decision alone, the later ones also the
// stored row.
class TestRecordFlags : public QObject {
    Q_OBJECT
private slots:
    void displaySettingWritesNothing()
    {
        RecordFlags flags;
        {
            // Two scopes are open at once, and both end with this block. The state has to be free
            // again after the last one.
            RecordFlags::DisplayScope shown(flags);
            RecordFlags::DisplayScope nested(flags);
            QVERIFY(!flags.changed(FlagControl::xChkPrint, true, 7, kActive));
            QVERIFY(!flags.changed(FlagControl::ChkAdd, true, 7, kActive));
            QVERIFY(!flags.changed(FlagControl::OptWhere, true, 7, kActive));
        }
        QVERIFY(!flags.displaying());
        // The same call that gave nothing inside the scopes now gives a write, so the scope alone
        // held it back.
        const auto w = flags.changed(FlagControl::xChkPrint, true, 7, kActive);
        QVERIFY(w);
        QCOMPARE(w->codeman, qint64(7));
        QCOMPARE(w->fields, (QList<QPair<QString, QString>>{{"입력일시", "1"}}));
        QCOMPARE(flags.changed(FlagControl::ChkAdd, false, 7, kActive)->fields,
                 (QList<QPair<QString, QString>>{{"인쇄추가", "0"}}));
    }

    void whenTheScreenWritesNothing_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("activated");
        QTest::addColumn<bool>("clearing");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("entering");
        QTest::addColumn<bool>("writes");
        for (int c : {int(FlagControl::ChkAdd), int(FlagControl::xChkPrint), int(FlagControl::OptWhere)}) {
            const QByteArray n = QByteArray::number(c);
            QTest::newRow(n + " active") << c << true << false << 1 << false << true;
            QTest::newRow(n + " before activation") << c << false << false << 1 << false << false;
            QTest::newRow(n + " empty list") << c << true << false << 0 << false << false;
            QTest::newRow(n + " new member") << c << true << false << 5 << true << false;
            // Clearing the screen stops the two check boxes; the delivery place does not consult it.
            QTest::newRow(n + " clearing") << c << true << true << 5 << false << (c == int(FlagControl::OptWhere));
        }
    }
    void whenTheScreenWritesNothing()
    {
        QFETCH(int, control);
        QFETCH(bool, activated);
        QFETCH(bool, clearing);
        QFETCH(int, records);
        QFETCH(bool, entering);
        QFETCH(bool, writes);
        RecordFlags flags;
        QCOMPARE(bool(flags.changed(FlagControl(control), true, 7, {activated, clearing, records, entering})), writes);
    }

    void deliveryPlaceStoresTypedAddresses()
    {
        TempProgram tp;
        auto dbm = memberFile(tp);
        RecordFlags flags;
        // Box 0 goes to 주소11, box 2 to 우편번호1, box 3 to 주소21 and box 4 to 주소22.
        const std::array<QString, 6> boxes{"새 주소", "2층", "12345", "집 주소", "", "54321"};
        const auto w = flags.changed(FlagControl::OptWhere, true, 7, kActive, boxes);
        QVERIFY(w);
        // Without a loaded row as third argument there is nothing to compare with, so the write
        // goes ahead over the old address.
        QVERIFY(applyFlagWrite(*dbm, *w));
        db::Recordset rs = dbm->query("select * from [회원명부] where codeman = ?", {7});
        QCOMPARE(rs.text("주소11"), QString("새 주소"));
        QCOMPARE(rs.text("우편번호1"), QString("12345"));
        QCOMPARE(rs.text("주소21"), QString("집 주소"));
        QCOMPARE(rs.text("주소22"), QString(""));
        QCOMPARE(rs.text("배달장소"), QString("1"));
        // The other member is untouched.
        rs = dbm->query("select * from [회원명부] where codeman = ?", {8});
        QVERIFY(rs.isNull("배달장소"));
        QCOMPARE(rs.text("주소11"), QString(""));
    }

    void flagOfAMemberThatIsGone()
    {
        TempProgram tp;
        auto dbm = memberFile(tp);
        RecordFlags flags;
        // No member has key 99. The write reports failure and the count stays at 1, which is
        // member 8's own flag.
        QVERIFY(!applyFlagWrite(*dbm, *flags.changed(FlagControl::ChkAdd, true, 99, kActive)));
        QCOMPARE(dbm->scalar("select count(*) from [회원명부] where 인쇄추가 = '1'").toInt(), 1);
        QVERIFY(applyFlagWrite(*dbm, *flags.changed(FlagControl::ChkAdd, true, 7, kActive)));
        QCOMPARE(dbm->scalar("select 인쇄추가 from [회원명부] where codeman = 7").toString(), QString("1"));
    }

    // Two copies on one file: the flag write compares, inside its transaction, the stored values of the fields it
    // writes with the row this screen read. A field the other copy changed to something else is not overwritten:
    // nothing is written. A field it changed to what this write holds, or a field the write does not touch, lets
    // the write through.
    void anotherCopysChange_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("field");      // what the other copy changed
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("addressBox"); // the screen's 주소11 box
        QTest::addColumn<bool>("written");
        const int where = int(FlagControl::OptWhere), add = int(FlagControl::ChkAdd), out = int(FlagControl::xChkPrint);
        QTest::newRow("address changed elsewhere") << where << "주소11" << "다른 주소" << "옛 주소" << false;
        // The other copy already stored the text this write holds, so overwriting loses nothing.
        QTest::newRow("address typed the same") << where << "주소11" << "다른 주소" << "다른 주소" << true;
        QTest::newRow("delivery place changed elsewhere") << where << "배달장소" << "2" << "옛 주소" << false;
        // The second zip box is empty, so this write would replace 99999 with empty text.
        QTest::newRow("zip changed elsewhere") << where << "우편번호2" << "99999" << "옛 주소" << false;
        QTest::newRow("another field changed") << where << "전화1" << "02-1" << "옛 주소" << true;
        // Read as 0, stored as 2, to be written as 1: three different values, so the write is
        // refused.
        QTest::newRow("print flag changed elsewhere") << add << "인쇄추가" << "2" << "" << false;
        QTest::newRow("print flag changed to the same") << add << "인쇄추가" << "1" << "" << true;
        QTest::newRow("address beside the print flag") << add << "주소11" << "다른 주소" << "" << true;
        QTest::newRow("left out changed elsewhere") << out << "입력일시" << "2" << "" << false;
    }
    void anotherCopysChange()
    {
        QFETCH(int, control);
        QFETCH(QString, field);
        QFETCH(QString, theirs);
        QFETCH(QString, addressBox);
        QFETCH(bool, written);
        TempProgram tp;
        auto mine = memberFile(tp);
        // The row has to be read before the other copy writes. Read later, it would already hold
        // the new value and no conflict could be seen.
        const auto loaded = mine->seek(data::kMemberTable, "codeman", {7});
        QVERIFY(loaded);
        auto other = db::Database::open(mine->path());
        other->execute(QStringLiteral("update [회원명부] set %1 = ? where codeman = 7").arg(db::quoteId(field)), {theirs});
        // Taken after the other copy's update, so a refused write must leave the row equal to this
        // one, field by field.
        const auto before = other->seek(data::kMemberTable, "codeman", {7});

        RecordFlags flags;
        const std::array<QString, 6> boxes{addressBox, "", "", "", "", ""};
        const auto w = flags.changed(FlagControl(control), true, 7, kActive, boxes);
        QVERIFY(w);
        const FlagResult r = applyFlagWrite(*mine, *w, &*loaded);
        QCOMPARE(bool(r), written);
        const auto after = other->seek(data::kMemberTable, "codeman", {7});
        const int at = data::memberTable().fieldIndex(field);
        if (written) {
            QVERIFY(r.conflictPositions.isEmpty());
            for (const auto &[name, value] : w->fields)
                QCOMPARE(after->value(data::memberTable().fieldIndex(name)).toString(), value);
            // If the field is part of the write with the same text, the loop above has checked it.
            // Otherwise the write must not have touched it.
            if (!w->fields.contains(qMakePair(field, theirs)))
                QCOMPARE(after->value(at).toString(), theirs);   // kept as the other copy wrote it
        } else {
            QCOMPARE(r.kind, FlagResult::Kind::ChangedElsewhere);
            // Conflicts are reported as field positions in the member table, and the changed field
            // must be the only one.
            QCOMPARE(r.conflictPositions, QList<int>{at});
            QCOMPARE(*after, *before);   // nothing written
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordFlags)
#include "tst_record_flags.moc"
