// The main screen's load, activation, sort controls and unload, without its window.
#include "support/screen_program.h"
#include "../members/member_fixture.h"
#include "screen/top_screen.h"

#include "platform/app_error.h"
#include "data/member_file.h"
#include "platform/codec.h"
#include "support/standin_service.h"

#include <QtTest>

using namespace screen;
using namespace members;
using namespace rosterfixture;

namespace {
using Program = ScreenProgram;

// Collects the keys in row order, so one comparison checks both which members are shown and how
// they are sorted.
QList<qint64> keys(MemberListModel &m)
{
    QList<qint64> k;
    for (int i = 0; i < m.count(); ++i)
        k << m.keyAt(i);
    return k;
}
} // namespace

class TestTopScreen : public QObject {
    Q_OBJECT
private slots:
    // The Windows program's Access zip-code file is converted at the first start, which says so; later starts
    // say nothing.
    void accessZipFileIsToldOnce()
    {
        Program g;
        g.p.copyAccessSample(QStringLiteral("jet3-sample.mdb"), QStringLiteral("zipcode.mdb"));
        {
            // The inner block ends the first screen, after its shutdown, before the second is
            // built on the same state. That makes the second load a later start in the same home
            // folder.
            TopScreen top(g.p.state);
            top.load();
            QCOMPARE(top.problems().size(), 1);
            QVERIFY2(top.problems().first().contains(QStringLiteral("zipcode.jet.mdb")), qPrintable(top.problems().first()));
            // The message is a notice and not a failure: the zip-code file is open all the same.
            QVERIFY(g.p.state.gdbZip);
            top.shutdown({});
        }
        TopScreen again(g.p.state);
        again.load();
        QCOMPARE(again.problems(), QStringList());
    }

    void firstStart()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        QCOMPARE(top.problems(), QStringList());
        QVERIFY(QFile::exists(g.p.home() + QStringLiteral("데이타/Member.mdb")));
        QVERIFY(QFile::exists(g.p.home() + QStringLiteral("readme.txt")));
        QVERIFY(QFileInfo(g.p.home() + QStringLiteral("인쇄폼저장")).isDir());
        QCOMPARE(g.lines("Main65.brv").size(), 5);
        QCOMPARE(g.lines(QStringLiteral("정순.brv")), QStringList{"1"});
        QCOMPARE(g.lines("DefColWidth3.brv").size(), 20);
        QCOMPARE(g.lines("su3.brv").size(), 34);
        QCOMPARE(g.p.state.gsTmpTable, QStringLiteral(" tmp_tb_demo "));
        QVERIFY(g.p.state.gdbZip->scalar("select count(*) from jbcode").toInt() > 0);   // from the service
        // Follows from the default files: first item 1 is 성명, second item 10 is 전화1, and the "1"
        // in 정순.brv means descending. The direction word goes to the first key, and 일자 closes the
        // clause.
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 성명 Desc, 전화1, 일자"));
        QCOMPARE(top.windowCaption(),
                 QStringLiteral("동문회원관리(") + g.p.home() + QStringLiteral("데이타/Member.mdb) - 예시동문회"));
        // load opens the files and builds the clause but leaves the list empty; the rows come with
        // activate.
        QCOMPARE(top.list().count(), 0);
        QVERIFY(!top.activated());

        top.activate();
        QVERIFY(top.activated());
        QCOMPARE(keys(top.list()), (QList<qint64>{1000001, 1000000}));
        QCOMPARE(top.fieldLimits()[1], 30);
        QCOMPARE(top.columns()[0].caption, QStringLiteral("성명"));
        QCOMPARE(top.columns()[1].caption, QStringLiteral("전화(회사)"));
        // A second activation adds nothing.
        top.activate();
        QCOMPARE(top.list().count(), 2);
        QVERIFY(!top.certificateButtonShown());
    }

    // The sample members belong to the default file of a first start. A member file of another
    // name stays empty even though it has no rows either.
    void otherEmptyFileGetsNoSamples()
    {
        Program g;
        QDir().mkpath(g.p.home() + "데이타");
        // Closed at once, so that the screen's load is what opens the file.
        data::createMemberFile(g.p.home() + QStringLiteral("데이타/Other.mdb"))->close();
        g.p.state.gsDbDir = g.p.home() + QStringLiteral("데이타/");
        g.p.state.gsDbName = QStringLiteral("Other.mdb");
        g.p.state.msIniFile = data::pointerFilePath(g.p.state);
        // The folder, the name and the pointer path have to be in the state before this call. It
        // comes before load, so that the screen starts on Other.mdb and not on the default file.
        data::DirNameSave(g.p.state);
        TopScreen top(g.p.state);
        top.load();
        top.activate();
        QVERIFY(top.activated());
        QCOMPARE(top.list().count(), 0);
        QCOMPARE(g.p.state.gsDbName, QStringLiteral("Other.mdb"));
    }

    // A chosen file that is no database must not make load throw. The screen stays usable without
    // a member file, keeps the reason in memberFileFailure and leaves the bytes of the file as
    // they were.
    void unreadableMemberFileLeavesTheScreenOnNoFile()
    {
        Program g;
        g.p.writeFile(QStringLiteral("데이타/Broken.mdb"), "not a database");
        g.p.state.gsDbDir = g.p.home() + QStringLiteral("데이타/");
        g.p.state.gsDbName = QStringLiteral("Broken.mdb");
        g.p.state.msIniFile = data::pointerFilePath(g.p.state);
        data::DirNameSave(g.p.state);
        TopScreen top(g.p.state);
        top.load();
        QVERIFY(!g.p.state.gdbMember);
        QVERIFY2(top.memberFileFailure().contains(QStringLiteral("Broken.mdb' 파일은 이 프로그램의 데이타 파일이 아닙니다")),
                 qPrintable(top.memberFileFailure()));
        QCOMPARE(top.list().count(), 0);
        QVERIFY(!g.p.state.sSort.isEmpty());   // built from the schema's fields, ready for the next file
        // Activating and closing a screen without a file is harmless.
        top.activate();
        QVERIFY(!top.activated());
        top.shutdown({});
        QCOMPARE(g.p.readFile(QStringLiteral("데이타/Broken.mdb")), QByteArray("not a database"));
        // The question put to the user opens with the failure text itself, so the reason is not
        // lost.
        QVERIFY(memberFileQuestion(top.memberFileFailure()).startsWith(top.memberFileFailure()));
    }

    void sortControls()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        // Before the first activation the controls do nothing.
        top.pickSortItem(0, 3);
        QCOMPARE(top.sortChoice().first, 1);
        top.activate();
        auto &d = *g.p.state.gdbMember;
        addMember(d, 1, {{1, "다"}, {3, "가"}});
        addMember(d, 2, {{1, "가"}, {3, "나"}});

        top.pickSortItem(0, 3);
        // A new first key sets the second back to 1 (성명), which drops the earlier 10. It is not
        // the old first key moving down: the header click further on starts from 3 and 3 and also
        // ends with 1.
        QCOMPARE(top.sortChoice().second, 1);
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 주소11 Desc, 성명, 일자"));
        // The two sort fields are also moved to the front of the list's columns, in the order of
        // the keys.
        QCOMPARE(top.list().columns()[0].position, 3);
        QCOMPARE(top.list().columns()[1].position, 1);

        top.setAscending(true);
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 주소11 Asc, 성명, 일자"));
        // Members 1 and 2 were put straight into the file and show up because a re-sort reads the
        // list again. By 주소11, 가 (member 1) comes before 나 (member 2); by name the two would stand
        // the other way round.
        QCOMPARE(keys(top.list()), (QList<qint64>{1, 2, 1000000, 1000001}));

        top.pickSortItem(1, 3);   // the second box may repeat the first
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By 주소11 Asc, 주소11, 일자"));

        top.headerClicked(8);
        QCOMPARE(top.sortChoice().first, 8);
        QCOMPARE(top.sortChoice().second, 1);
        // A zip code is sorted by its numeric value through val(), and here the clause carries no
        // direction word although ascending is set.
        QCOMPARE(g.p.state.sSort, QStringLiteral("Order By val(우편번호2), 성명, 일자"));

        top.resetListOrder();
        QCOMPARE(top.sortChoice().first, 1);
        QCOMPARE(top.sortChoice().second, 10);
        QVERIFY(top.sortChoice().ascending);
        // Back on 성명 ascending, member 2 (가) leads. Just the first row is compared.
        QCOMPARE(keys(top.list()).mid(0, 1), QList<qint64>{2});
    }

    // A re-sort that the file refuses leaves the list, the boxes, the clause and what the unload saves as they
    // were, for every sort control.
    void refusedSortKeepsTheShownOrder_data()
    {
        // The number selects the call in the switch below; 4, the F5 row, is its default branch
        // and runs resetListOrder.
        QTest::addColumn<int>("control");
        QTest::newRow("first box") << 0;
        QTest::newRow("second box") << 1;
        QTest::newRow("direction") << 2;
        QTest::newRow("header") << 3;
        QTest::newRow("F5") << 4;
    }
    void refusedSortKeepsTheShownOrder()
    {
        QFETCH(int, control);
        Program g;
        TopScreen top(g.p.state);
        top.load();
        top.activate();
        top.pickSortItem(0, 3);   // 주소11, then 성명, descending
        // The snapshot is taken while the list still loads. The order picked above differs from
        // the one of a first start, so a control that fell back to the defaults would be noticed
        // as well.
        const SortChoice shown = top.sortChoice();
        const QString clause = g.p.state.sSort;
        const QList<qint64> rows = keys(top.list());
        // The unknown field makes the query itself fail, so each control gets as far as reading
        // the list and must then undo what it had changed. Item 9 below is neither of the current
        // keys, so a choice left behind would show.
        g.p.state.gsWhere[0] = QStringLiteral(" where [없는필드] = 1");
        switch (control) {
        case 0: QVERIFY_THROWS_EXCEPTION(AppError, top.pickSortItem(0, 9)); break;
        case 1: QVERIFY_THROWS_EXCEPTION(AppError, top.pickSortItem(1, 9)); break;
        case 2: QVERIFY_THROWS_EXCEPTION(AppError, top.setAscending(true)); break;
        case 3: QVERIFY_THROWS_EXCEPTION(AppError, top.headerClicked(9)); break;
        default: QVERIFY_THROWS_EXCEPTION(AppError, top.resetListOrder()); break;
        }
        QCOMPARE(top.sortChoice(), shown);
        QCOMPARE(g.p.state.sSort, clause);
        QCOMPARE(keys(top.list()), rows);
        QCOMPARE(top.list().columns()[0].position, 3);
        // The broken filter is taken out again before the unload, whose saved files are checked
        // next.
        g.p.state.gsWhere[0].clear();
        QCOMPARE(top.shutdown(top.columnWidths()), QStringList());
        QCOMPARE(g.lines("Main65.brv").value(1).trimmed(), QStringLiteral("1"));
        QCOMPARE(g.lines("Main65.brv").value(3).trimmed(), QStringLiteral("3"));
        QCOMPARE(g.lines(QStringLiteral("정순.brv")), QStringList{"1"});
    }

    void filterSurvivesRefreshUntilShowAll()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        top.activate();
        g.p.state.gsWhere[0] = QStringLiteral(" where 성명 = ?");
        // The value is bound to the question mark in gsWhere[0], so text and parameters of the
        // same index have to be set together.
        g.p.state.gsWhereParams[0] = {QStringLiteral("예시회원2")};
        top.RefreshJuso();
        QCOMPARE(keys(top.list()), QList<qint64>{1000001});
        top.list().selectAll();
        const Recipients none = top.messageRecipients();
        QCOMPARE(none.lines.size(), 0);   // the samples have no mobile number
        // Shows all members again: it empties the filter in the state and reloads the list, where
        // RefreshJuso above kept the filter.
        top.cmdFirst();
        QCOMPARE(top.list().count(), 2);
        QCOMPARE(g.p.state.gsWhere[0], QString());
    }

    void captionsRefusedWhole()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        Captions c = top.captions();
        c[2] = QStringLiteral("직위");
        // 21 characters are too many for a caption. The valid change to c[2] is in the same set,
        // so the comparison with the defaults shows that nothing of a refused set is kept.
        c[3] = QString(21, QLatin1Char('x'));
        QVERIFY_THROWS_EXCEPTION(AppError, top.changeCaptions(c));
        QCOMPARE(top.captions(), defaultCaptions());
        c[3] = QStringLiteral("직장주소");
        top.changeCaptions(c);
        // One caption serves both lines of an address: caption 3 also names sort item 4, with "#2"
        // added.
        QCOMPARE(top.sortItems()[4], QStringLiteral("직장주소 #2"));
    }

    void groupListsBehindTheCode()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        addMember(*g.p.state.gdbMember, 5, {{17, "A반"}, {18, "가나"}});
        // The wrong code is tried first, while the lists are still empty, so the check after it
        // shows that a refused call builds nothing.
        QVERIFY(!top.rebuildGroupLists(QStringLiteral("1234")));
        QVERIFY(top.codeLists()[2].isEmpty());
        QVERIFY(top.rebuildGroupLists(QStringLiteral("8806")));
        // Field 17 feeds list 2 and field 18 feeds list 11. The lists are filled from the values
        // found in the member file, here those of the member added above.
        QCOMPARE(top.codeLists()[2], QStringList{"A반"});
        QCOMPARE(top.codeLists()[11], QStringList{"가나"});
    }

    void shutdownWritesEveryFile()
    {
        Program g;
        TopScreen top(g.p.state);
        top.load();
        top.activate();
        top.pickSortItem(0, 34);
        top.setAscending(true);
        top.fieldOptions().toggle(FieldOption::SkipTab, 3);
        top.startOptions().addressChoice = 1;
        // The numeric-sort file cannot be written: the other files are written all the same.
        QFile::remove(g.p.home() + QStringLiteral("옵션/su3.brv"));
        // A folder at the file's path makes the write fail. The file has to be removed first,
        // since mkpath cannot create a folder where a file stands.
        QDir().mkpath(g.p.home() + QStringLiteral("옵션/su3.brv"));
        std::array<double, kGridColumns> widths = top.columnWidths();
        widths[0] = 2000;
        // The widths come from the caller and not from the screen, which is why the changed 2000
        // is passed in and then expected in DefColWidth3.brv.
        const QStringList failures = top.shutdown(widths);
        QCOMPARE(failures.size(), 1);
        // In file order: no zip look-up, second item 1 (set by the pick of 34), clear on entry,
        // first item 34, address choice 1.
        QCOMPARE(g.lines("Main65.brv"), (QStringList{" 0 ", " 1 ", " 1 ", " 34 ", "1"}));
        QCOMPARE(g.lines(QStringLiteral("정순.brv")),
                 QStringList{"0"});
        QCOMPARE(g.lines("Tab.brv")[3], QStringLiteral("1"));
        QCOMPARE(g.lines("DefColWidth3.brv")[0], QStringLiteral(" 2000 "));
        // Both databases are closed even though one option file failed.
        QVERIFY(!g.p.state.gdbMember);
        QVERIFY(!g.p.state.gdbZip);

        // The next start brings the sort order back.
        TopScreen next(g.p.state);
        // Built on the same state, but the order, the widths and the field options checked below
        // must come from the files the shutdown wrote.
        next.load();
        QCOMPARE(next.sortChoice().first, 34);
        QCOMPARE(next.sortChoice().second, 1);
        QVERIFY(next.sortChoice().ascending);
        QCOMPARE(next.columnWidths()[0], 2000.0);
        QVERIFY(next.fieldOptions().on(FieldOption::SkipTab, 3));
    }

    void orgDataAndRules()
    {
        Program g;
        QList<Rule> rules = Rules::defaults();
        for (Rule &r : rules)
            r.on = true;
        // The rules are switched on before the screen is built. In firstStart, without this set-up
        // and the organisation file, the certificate button stays hidden.
        g.p.state.rules = Rules::fromList(rules);
        QFile f(g.p.config() + "Ravo30.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One line only, in the ANSI code page; it becomes gsUser[0] without its line end.
        f.write(codec::toAnsi(QStringLiteral("서울 Corvella 동문회\r\n")));
        f.close();
        TopScreen top(g.p.state);
        top.load();
        top.activate();
        QVERIFY(top.activated());   // a short organisation file does not stop the activation
        QCOMPARE(g.p.state.gsUser[0], QStringLiteral("서울 Corvella 동문회"));
        QVERIFY(top.certificateButtonShown());
        // With the file gone, the next activation cannot read the old name back over the one set
        // below.
        QFile::remove(f.fileName());
        g.p.state.gsUser[0] = QStringLiteral("다른 동문회");
        top.activate();
        QVERIFY(top.certificateButtonShown());   // never hidden again once shown
    }
};

QTEST_GUILESS_MAIN(TestTopScreen)
#include "tst_top_screen.moc"
