// The main screen's delete button and duplicate search, offscreen on a small member file with boxes answered
// through the seam: a delete moves the member with its dues into the recycle bin and shows the right member
// afterwards; several selected members are asked about twice and the whole list comes back; the duplicate search
// opens the duplicates window, whose deletes also go into the bin.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/recycle_bin.h"
#include "roster/ui/bin_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/frm_double.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/screen_menus.h"
#include "roster/ui/record_view.h"
#include "shell/ui/msg_form.h"
#include "support/member_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Positions in the member table; the window's txtData boxes are indexed by the same numbers.
constexpr int kTitlePos = 2;
constexpr int kCompanyZip = 5;
constexpr int kHomeZip = 8;
// The question for a single member. Several selected members get two other texts, so comparing
// with this one also shows which path ran.
const QString kAsk = QStringLiteral("현재자료를 휴지통으로 이동시키겠습니까?");

// Members 1..n named by the list; each with two dues rows.
void addMembers(TempProgram &p, const QStringList &names)
{
    auto d = rosterfixture::createMemberFile(p);
    // Keys follow the order of the names, starting at 1: names[0] is member 1. An empty list
    // leaves a member file without members.
    for (int i = 0; i < names.size(); ++i) {
        rosterfixture::addMember(*d, i + 1, {{data::member::Name, names[i]}});
        // Months are stored from 0, so 0 and 1 are January and February. These two rows are what
        // the tests later expect to find in the bin with the member.
        fixture::addDues(*d, i + 1, 2024, 0, 10000, 1, QStringLiteral("2024-01-05"));
        fixture::addDues(*d, i + 1, 2024, 1, 10000, 1, QStringLiteral("2024-02-05"));
    }
}

int count(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    return d.scalar(sql, params).toInt();
}

int inBin(AppState &state, qint64 key, const QString &table = QStringLiteral("회원명부"))
{
    // A bin that was never made counts as 0 and is not opened.
    if (!QFileInfo::exists(roster::recycleBinPath(state)))
        return 0;
    auto bin = db::Database::open(roster::recycleBinPath(state));
    // The member table is keyed by codeman, the dues table by 회원번호, so the column has to follow
    // the table asked for.
    const QString field = table == QStringLiteral("회원명부") ? QStringLiteral("codeman") : QStringLiteral("회원번호");
    // Table and column names cannot be bound as parameters, so they go into the text; the key is
    // bound.
    return count(*bin, QStringLiteral("select count(*) from [%1] where %2 = ?").arg(table, field), {key});
}

// Reads the box on the panel and not the list, so it tells what the user sees after a delete.
QString shownName(frmTop &top) { return top.parts().memberPanel->txtData[data::member::Name]->text(); }

} // namespace

class TestBinCommands : public QObject {
    Q_OBJECT
private slots:
    void deleteOneShowsTheFollowingMember_data()
    {
        QTest::addColumn<int>("row");
        // Of rows 0, 1 and 2, deleting 1 shows the old row 2, deleting 2 falls back to row 1, and
        // deleting 0 shows the old row 1.
        QTest::newRow("a middle row: the next member") << 1;
        QTest::newRow("the last row: the new last member") << 2;
        QTest::newRow("the first row") << 0;
    }
    void deleteOneShowsTheFollowingMember()
    {
        QFETCH(int, row);
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.parts().recordView->DataRefresh(row);
        // Lets events posted by the refresh run before the key and the name are read.
        QCoreApplication::processEvents();
        // Taken before the delete, because afterwards the rows move up and this row number belongs
        // to another member.
        const qint64 key = top.screen().list().keyAt(row);
        // Answers are queued ahead, since the question comes up inside the click and the click
        // does not return until it is answered.
        g.answers.answer(vbYes);

        // The member that followed in the list, or the one before the last row.
        const QString following = top.screen().list().text(row < 2 ? row + 1 : row - 1, data::member::Name);
        // Makes sure the member on the screen is the one about to be deleted.
        QCOMPARE(shownName(top), top.screen().list().text(row, data::member::Name));

        // A real click, so the button's connection is tested too; several other tests call the
        // handler directly.
        QTest::mouseClick(top.parts().memberPanel->xCmdDelete, Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(g.answers.prompts, QStringList{kAsk});
        QCOMPARE(inBin(g.p.state, key), 1);
        // Both dues rows of addMembers went along with the member.
        QCOMPARE(inBin(g.p.state, key, QStringLiteral("금액")), 2);
        db::Database &m = *g.p.state.gdbMember;
        QCOMPARE(count(m, QStringLiteral("select count(*) from [회원명부] where codeman = ?"), {key}), 0);
        QCOMPARE(count(m, QStringLiteral("select count(*) from [금액] where 회원번호 = ?"), {key}), 0);
        QCOMPARE(top.screen().list().count(), 2);
        QCOMPARE(top.screen().list().rowOfKey(key), -1);
        QCOMPARE(shownName(top), following);
        // Two members remain, so the row is capped at 1: rows 0, 1 and 2 end at 0, 1 and 1.
        QCOMPARE(top.parts().recordView->currentRow(), std::min(row, 1));
        QVERIFY(!g.p.state.gbBusy);
    }

    void deleteTheOnlyMemberClearsTheScreen()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("가")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(shownName(top), QStringLiteral("가"));
        g.answers.answer(vbYes);
        top.parts().memberCommands->binCommands->xCmdDelete_Click();
        QCOMPARE(top.screen().list().count(), 0);
        // With no member left to follow, the boxes must be emptied; otherwise the deleted name
        // would stay on the screen.
        QCOMPARE(shownName(top), QString());
    }

    void answeringNoKeepsEverything()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("가"), QStringLiteral("나")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        g.answers.answer(vbNo);
        top.parts().memberCommands->binCommands->xCmdDelete_Click();
        QCOMPARE(top.screen().list().count(), 2);
        // The bin file must not even be created before the user has agreed.
        QVERIFY(!QFileInfo::exists(roster::recycleBinPath(g.p.state)));

        // Several selected: a No to the second question copies and deletes nothing either.
        top.screen().list().select(0);
        // A second selected member switches the delete to the path with two questions, so two
        // answers are queued.
        top.screen().list().select(1);
        g.answers.answer(vbYes);
        g.answers.answer(vbNo);
        top.parts().memberCommands->binCommands->xCmdDelete_Click();
        // The prompts add up over the test: one from the single delete and two from this one.
        QCOMPARE(g.answers.prompts.size(), 3);
        QCOMPARE(top.screen().list().count(), 2);
        QVERIFY(!QFileInfo::exists(roster::recycleBinPath(g.p.state)));
        QCOMPARE(count(*g.p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 2);
    }

    void anEmptyListAsksNothing()
    {
        ScreenProgram g;
        addMembers(g.p, {});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // No answer is queued, as an empty list has nothing to ask about.
        top.parts().memberCommands->binCommands->xCmdDelete_Click();
        QCOMPARE(g.answers.prompts, QStringList());
    }

    void deleteSeveralSelectedShowsTheWholeList()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QStringLiteral("라")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // A filtered list: 라 is not listed.
        g.p.state.gsWhere[0] = QStringLiteral(" where 성명 <> ?");
        // The filter text has a placeholder, so text and parameter are set together before
        // RefreshJuso runs the query.
        g.p.state.gsWhereParams[0] = {QStringLiteral("라")};
        top.screen().RefreshJuso();
        QCOMPARE(top.screen().list().count(), 3);
        // Selected by key in the order made: 다, then 가.
        top.screen().list().select(top.screen().list().rowOfKey(3));
        top.screen().list().select(top.screen().list().rowOfKey(1));
        // Three answers for three boxes: the two questions and the closing notice with the count.
        g.answers.answer(vbYes);
        g.answers.answer(vbYes);
        g.answers.answer(vbOK);

        top.parts().memberCommands->binCommands->xCmdDelete_Click();

        QCOMPARE(g.answers.prompts,
                 (QStringList{QStringLiteral("선택된 모든 데이타를 휴지통으로 이동시키겠습니까?"),
                              QStringLiteral("현재 선택된 모든 데이타를 휴지통으로 이동합니다"),
                              QStringLiteral("2 개의 데이타가 삭제 되었습니다")}));
        QCOMPARE(inBin(g.p.state, 1), 1);
        QCOMPARE(inBin(g.p.state, 3), 1);
        // 나 was listed but not selected, so it must stay out of the bin.
        QCOMPARE(inBin(g.p.state, 2), 0);
        // The filter is gone: 나 and 라 are listed.
        QCOMPARE(top.screen().list().count(), 2);
        QVERIFY(top.screen().list().rowOfKey(4) >= 0);
        QCOMPARE(g.p.state.gsWhere[0], QString());
        QVERIFY(!g.p.state.gbBusy);
    }

    void duplicateSearchOpensTheWindowAndRebuildsTheList()
    {
        ScreenProgram g;
        // Members 1, 2 and 4 share the name; member 3 is the one the search must leave out.
        addMembers(g.p, {QStringLiteral("김"), QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("김")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QStringList listed;
        QString caption, header0, header1;
        // Stands in for the opening of the window: the test builds the window itself, reads it and
        // clicks in it, all while the command waits for this call to return.
        top.parts().memberCommands->binCommands->showDuplicates = [&](int sameField) {
            frmDouble w(g.p.state, sameField, &top);
            // Copied out here because the window is destroyed at the end of the lambda, and its
            // first row is deleted before that.
            for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r)
                listed << w.DBGrid1->model()->index(r, 0).data().toString();
            caption = w.Data1->text();
            header0 = w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString();
            header1 = w.DBGrid1->model()->headerData(1, Qt::Horizontal).toString();
            g.answers.answer(vbYes);
            QTest::mouseClick(w.cmdGet[0], Qt::LeftButton);   // the current row, the first
        };

        // The menu index is the field position to compare. The command hands it on as sameField
        // and keeps it in giSameField.
        top.parts().screenMenus->mnuSameList[1]->trigger();

        QVERIFY(top.parts().screenMenus->mnuSameList[1]->isChecked());
        // The check mark goes to the chosen field only, here tested against item 9.
        QVERIFY(!top.parts().screenMenus->mnuSameList[9]->isChecked());
        QCOMPARE(top.parts().memberCommands->binCommands->giSameField, 1);
        QCOMPARE(listed, (QStringList{"김", "김", "김"}));
        // Read before the delete, so it still counts three rows.
        QCOMPARE(caption, QStringLiteral("현/전 : 1/3"));
        QCOMPARE(header0, QStringLiteral("성명"));
        // A search by name puts 전화1 in the second column; a search by another field shows that
        // field there, as the title search in windowDeleteAllMovesTheRepeatsIntoTheBin does.
        QCOMPARE(header1, QStringLiteral("전화1"));
        QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("정말로 삭제 하시겠습니까?")});
        // The first row written was member 2; it is in the bin and the rebuilt list no longer shows it.
        QCOMPARE(inBin(g.p.state, 2), 1);
        QCOMPARE(top.screen().list().count(), 3);
        QCOMPARE(top.screen().list().rowOfKey(2), -1);
        QVERIFY(!g.p.state.gbBusy);
    }

    void noDuplicatesSaysSo()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("김"), QStringLiteral("이")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        bool opened = false;
        top.parts().memberCommands->binCommands->showDuplicates = [&](int) { opened = true; };
        top.parts().screenMenus->mnuSameList[1]->trigger();
        QVERIFY(!opened);
        QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("중복된 데이타가 없습니다")});
    }

    void aFailedSearchRestoresTheScreen()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("김"), QStringLiteral("김")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // The trigger makes the search fail at its first insert, after the command has started.
        // Its text is what the test looks for in the message.
        g.p.state.gdbMember->execute(QStringLiteral("create trigger fault before insert on [중복테이블] begin "
                                                    "select raise(abort, 'injected fault'); end"));
        bool opened = false;
        top.parts().memberCommands->binCommands->showDuplicates = [&](int) { opened = true; };
        top.parts().screenMenus->mnuSameList[1]->trigger();
        QVERIFY(!opened);
        QCOMPARE(g.answers.prompts.size(), 1);
        // Only contained, not equal, as the message may add words around the database's own text.
        QVERIFY(g.answers.prompts[0].contains(QStringLiteral("injected fault")));
        // Busy flag, pointer and busy window are back whatever happened.
        QVERIFY(!g.p.state.gbBusy);
        // overrideCursor() is null once each override has been taken back, so one restore too few
        // would show here.
        QVERIFY(!QApplication::overrideCursor());
        // The busy window must be gone from the form's children, not merely hidden.
        QVERIFY(top.findChildren<frmMsg *>().isEmpty());
    }

    void windowOnAnEmptyListAndOnAMemberGoneMeanwhile()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("김"), QStringLiteral("김")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // No search has run in this test yet, so the table the window reads is made sure of first;
        // it has no rows.
        data::ensureDuplicateTable(*g.p.state.gdbMember);
        {
            frmDouble empty(g.p.state, data::member::Name);
            // Without a current row the delete returns before asking, so no answer is queued.
            empty.cmdGet_Click(0);
            QCOMPARE(g.answers.prompts, QStringList());
            QCOMPARE(empty.Data1->text(), QStringLiteral("현/전 : 0/0"));
        }
        // The search fills the table and the window reads it when built, so the order is search
        // first, then window.
        QVERIFY(roster::searchDuplicates(g.p.state, data::member::Name).ok);
        // The first row's member (2) is deleted elsewhere meanwhile; its dues stay behind until the window's delete.
        g.p.state.gdbMember->execute(QStringLiteral("delete from [회원명부] where codeman = 2"));
        frmDouble w(g.p.state, data::member::Name);
        // Confirms that the row the delete will act on is the member just removed.
        QCOMPARE(w.list().rows.front().codeman, qint64(2));
        g.answers.answer(vbYes);
        w.cmdGet_Click(0);
        // The row leaves the window even though its member no longer exists, so the user is not
        // left with an entry that cannot be deleted.
        QCOMPARE(w.list().rows.size(), size_t(1));
        QCOMPARE(count(*g.p.state.gdbMember, QStringLiteral("select count(*) from [금액] where 회원번호 = 2")), 0);
        QCOMPARE(count(*g.p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 1);
        // There was no member row to copy, so nothing reaches the bin. For the same reason
        // membersMoved() stays 0 although the list became shorter.
        QCOMPARE(inBin(g.p.state, 2), 0);
        QCOMPARE(w.membersMoved(), 0);
    }

    void windowRefusesAMemberAnotherCopyChangedMeanwhile()
    {
        ScreenProgram g;
        addMembers(g.p, {QStringLiteral("김"), QStringLiteral("김")});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QVERIFY(roster::searchDuplicates(g.p.state, data::member::Name).ok);
        frmDouble w(g.p.state, data::member::Name);
        QCOMPARE(w.list().rows.front().codeman, qint64(2));
        // Another copy of the program gives the shown member a phone number after the window read it.
        auto theirs = db::Database::open(g.p.state.gdbMember->path());
        theirs->execute(QStringLiteral("update [회원명부] set 전화1 = '02-555-0101' where codeman = 2"));
        // Yes to the question, OK to the refusal that follows it.
        g.answers.answer(vbYes);
        g.answers.answer(vbOK);
        w.cmdGet_Click(0);
        QCOMPARE(g.answers.prompts.size(), 2);
        QVERIFY2(g.answers.prompts[1].contains(QStringLiteral("고치거나 지워 삭제하지 않았습니다")),
                 qPrintable(g.answers.prompts[1]));
        // The refusal ends with the member's name, so the user knows which one was kept.
        QVERIFY(g.answers.prompts[1].endsWith(QStringLiteral(": 김")));
        // A refused delete leaves the row in the window, unlike a member that is already gone.
        QCOMPARE(w.list().rows.size(), size_t(2));
        // The phone number is part of the condition, so this proves both that the member is there
        // and that the other copy's change was not overwritten.
        QCOMPARE(count(*theirs, QStringLiteral("select count(*) from [회원명부] where codeman = 2 and 전화1 = "
                                               "'02-555-0101'")),
                 1);
        QCOMPARE(count(*theirs, QStringLiteral("select count(*) from [금액] where 회원번호 = 2")), 2);
        QCOMPARE(inBin(g.p.state, 2), 0);
        QCOMPARE(w.membersMoved(), 0);
        // Both boxes used a queued answer and no further box came up.
        QCOMPARE(g.answers.unanswered, 0);
    }

    void windowDeleteAllMovesTheRepeatsIntoTheBin()
    {
        ScreenProgram g;
        {
            auto d = rosterfixture::createMemberFile(g.p);
            // A and A' equal in fields 0..19, B between them in list order by title; C equal to B.
            rosterfixture::addMember(*d, 1, {{data::member::Name, QStringLiteral("김")}, {kTitlePos, QStringLiteral("가")}});
            rosterfixture::addMember(*d, 2, {{data::member::Name, QStringLiteral("김")}, {kTitlePos, QStringLiteral("나")}});
            rosterfixture::addMember(*d, 3, {{data::member::Name, QStringLiteral("김")}, {kTitlePos, QStringLiteral("나")}});
            rosterfixture::addMember(*d, 4, {{data::member::Name, QStringLiteral("김")}, {kTitlePos, QStringLiteral("가")}});
            // Only member 2 has dues, a single row, which is the 1 expected in the bin's dues
            // table at the end.
            fixture::addDues(*d, 2, 2024, 0, 10000, 1, QStringLiteral("2024-01-05"));
        }
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QVERIFY(roster::searchDuplicates(g.p.state, data::member::Name).ok);
        // List order (name, then as written): 2, 1, 3, 4 — titles 나, 가, 나, 가: no row repeats the one kept
        // just before it.
        {
            frmDouble w(g.p.state, data::member::Name);
            // Each row is compared with the last one kept. 나, 가, 나, 가 changes at each step, so
            // none goes, and the notice comes without a question before it.
            w.cmdAllSelect_Click();
            QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("중복된0개를 삭제했습니다.")});
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Paired with the title (position 2) the list runs 4, 1 (가) and 3, 2 (나), each pair written second-first:
        // members 1 and 2 go.
        QVERIFY(roster::searchDuplicates(g.p.state, kTitlePos).ok);
        frmDouble w(g.p.state, kTitlePos);
        QCOMPARE(w.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("직책"));
        // The No comes first, to show that the same window can ask again afterwards with its list
        // unchanged.
        g.answers.answer(vbNo);
        w.cmdAllSelect_Click();
        // The question is still the last prompt, so no message follows a No.
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("중복된 2명을 휴지통으로 옮깁니다. 계속하시겠습니까?"));
        QCOMPARE(inBin(g.p.state, 1), 0);
        g.answers.answer(vbYes);
        w.cmdAllSelect_Click();
        QCOMPARE(g.answers.prompts.last(), QStringLiteral("중복된2개를 삭제했습니다."));
        QCOMPARE(inBin(g.p.state, 1), 1);
        QCOMPARE(inBin(g.p.state, 2), 1);
        QCOMPARE(inBin(g.p.state, 2, QStringLiteral("금액")), 1);
        QCOMPARE(inBin(g.p.state, 3), 0);
        QCOMPARE(count(*g.p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 2);
        // Counts the members of this window only. The earlier window had its own count and moved
        // none.
        QCOMPARE(w.membersMoved(), 2);
    }

    void windowShowsTheRow()
    {
        ScreenProgram g;
        {
            // The two members have their zips swapped. Each has one zip that the address table
            // knows (100-011) and one it does not (04524), so both groups can be seen with and
            // without an area code.
            auto d = rosterfixture::createMemberFile(g.p);
            rosterfixture::addMember(*d, 1, {{data::member::Name, QStringLiteral("김")}, {kCompanyZip, QStringLiteral("100-011")},
                                             {kHomeZip, QStringLiteral("04524")}});
            rosterfixture::addMember(*d, 2, {{data::member::Name, QStringLiteral("김")}, {kCompanyZip, QStringLiteral("04524")},
                                             {kHomeZip, QStringLiteral("100-011")}});
            // Member 2 gets '1' in both columns, which must show as ChkAdd ticked and OptWhere[1]
            // chosen.
            d->execute(QStringLiteral("update [회원명부] set 인쇄추가 = '1', 배달장소 = '1' where codeman = 2"));
            // A null delivery place must select OptWhere[0], so one of the two buttons is chosen
            // even without a value.
            d->execute(QStringLiteral("update [회원명부] set 인쇄추가 = '0', 배달장소 = null where codeman = 1"));
        }
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // Only 100-011 is inserted, which leaves 04524 without an area code in this test.
        g.p.state.gdbZip->insertRow(addresses::kAddrTable, {QStringLiteral("100-011"), QStringLiteral("서울 중구 충무로1가"),
                                                            QStringLiteral("02"), QStringLiteral("충무로1가")});
        QVERIFY(roster::searchDuplicates(g.p.state, data::member::Name).ok);
        frmDouble w(g.p.state, data::member::Name);
        // isVisible() is false for a child until its window is shown, so the visibility checks
        // below need this.
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("중복데이타 리스트"));
        // Written second-first: member 2 stands first.
        QCOMPARE(w.txtData[kCompanyZip]->text(), QStringLiteral("04524"));
        // The company group is shown first, and member 2's company zip is 04524, so the label
        // stays empty.
        QCOMPARE(w.lblDDD->text(), QString());
        QVERIFY(w.ChkAdd->isChecked());
        QVERIFY(w.OptWhere[1]->isChecked());
        QVERIFY(w.txtData[3]->isVisible());
        QVERIFY(!w.txtData[6]->isVisible());
        // The home group with its zip's area code, and back.
        QTest::mouseClick(w.cmdJuso, Qt::LeftButton);
        QVERIFY(w.homeShown());
        QVERIFY(w.txtData[6]->isVisible());
        QVERIFY(!w.txtData[3]->isVisible());
        // The label follows the group shown: member 2's home zip is 100-011, whose row has 02.
        QCOMPARE(w.lblDDD->text(), QStringLiteral("DDD(02)"));
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
        QCOMPARE(w.Data1->text(), QStringLiteral("현/전 : 2/2"));
        // Moving to member 1 keeps the home group, and its home zip is 04524, so the area code
        // must be cleared and not left over from member 2.
        QCOMPARE(w.lblDDD->text(), QString());
        QVERIFY(!w.ChkAdd->isChecked());
        QVERIFY(w.OptWhere[0]->isChecked());
        QTest::mouseClick(w.cmdJuso, Qt::LeftButton);
        // Back in the company group, member 1's zip is 100-011, so the code shows again.
        QCOMPARE(w.lblDDD->text(), QStringLiteral("DDD(02)"));
        // No to the question deletes nothing.
        g.answers.answer(vbNo);
        w.cmdGet_Click(0);
        QCOMPARE(w.list().rows.size(), size_t(2));
        QCOMPARE(count(*g.p.state.gdbMember, QStringLiteral("select count(*) from [회원명부]")), 2);
    }
};

QTEST_MAIN(TestBinCommands)
#include "tst_bin_commands.moc"
