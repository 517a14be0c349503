// The search by caption on the main screen offscreen: a caption (or its find-menu entry, or the find bar) opening
// the quick find or a range dialog, the dialog opened again after a search without members, the quick find's
// scopes, 위치 from a field's and from a memo's caption, the member-kind caption, the payment-date mark, the hint.
// The real dialogs are answered while they are open, message boxes through the seam.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"

#include "common/app_state.h"
#include "common/ui/frm_small_find.h"
#include "members/member_filter.h"
#include "members/member_list.h"
#include "roster/ui/caption_search.h"
#include "roster/ui/field_box.h"
#include "roster/ui/find_bar.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/record_view.h"
#include "roster/ui/search_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace roster;
using namespace members;

namespace {

// Builds the four members from which the expected results are worked out. Field 1 is the name, 13
// holds three numbers and one text, 22 is a date that member 4 lacks, 44 is the member kind, and
// 47 and 48 are the memos behind lblMemo_0 and lblMemo_1. Members 1 and 3 share the end of their
// names and members 2 and 4 the end of memo 48, so changing one value can shift several tests.
void members(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    db::Transaction t(*d);
    rosterfixture::addMember(*d, 1, {{1, "김하나"}, {13, "5"}, {22, "1970-01-02"}, {44, "1"}, {47, "골프"}});
    rosterfixture::addMember(*d, 2, {{1, "박둘"}, {13, "15"}, {22, "1980-01-02"}, {44, "2"}, {48, "서울 지회"}});
    rosterfixture::addMember(*d, 3, {{1, "이하나"}, {13, "0"}, {22, "1990-01-02"}, {44, "1"}, {47, "등산"}});
    rosterfixture::addMember(*d, 4, {{1, "최셋"}, {13, "없음"}, {44, "2"}, {48, "부산 지회"}});
    // These two rows are the choices the group list of field 19 shows in groupListAndInputMode.
    d->insert(QStringLiteral("Code_T"), {{"KuB", 10}, {"NaeY", "35"}});
    d->insert(QStringLiteral("Code_T"), {{"KuB", 10}, {"NaeY", "36"}});
    t.commit();
}

// Answers the quick find: condition item, word, scope (0 전체 자료, 1 현재 검색된 자료).
void answer(frmSmallFind &d, int condition, const QString &word, int scope = 0)
{
    // The tests rely on the order of the combo box: 0 finds names containing the word, 1 leaves
    // them out, 2 wants the whole name and 3 is 위치. The click on Command1[0] has to come last
    // because it confirms the dialog with whatever is set by then; Command1[1] is the cancel
    // button.
    d.cboFind->setCurrentIndex(condition);
    d.txtFind->setText(word);
    d.optScope[scope]->setChecked(true);
    d.Command1[0]->click();
}

// The loaded main screen over the four members, with shortcuts for what the tests read and click.
// Each test makes its own, so conditions, field options and recorded prompts do not carry over.
struct Screen : LoadedTop {
    Screen() : LoadedTop(members) {}
    AppState &state() { return g.p.state; }
    void flag(FieldOption kind, int position, bool on = true)
    {
        // fieldOptionClicked switches the option over instead of setting it, so it is called only
        // when the present state differs. Without this check, asking for an option that is already
        // on would turn it off.
        if (top->screen().fieldOptions().on(kind, position) != on)
            top->parts().screenCaptions->fieldOptionClicked(kind, position);
    }
    void click(const QString &name) { QTest::mouseClick(label(name), Qt::LeftButton); }
    // Sorted, so a comparison says who is in the list and does not depend on the order of its
    // rows. Tests that need row numbers read the list itself.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < top->screen().list().count(); ++r)
            out << top->screen().list().text(r, data::member::Name);
        out.sort();
        return out;
    }
    // An empty string means that no row is current, which differs from every member's name.
    QString current() const
    {
        const QModelIndex i = top->parts().listPanel->DBGrid1->currentIndex();
        return i.isValid() ? top->screen().list().text(i.row(), data::member::Name) : QString();
    }
};

// Told when a quick find or a range leaves no member. A failed 위치 has a text of its own, checked
// in position().
const QString kNoRows = QStringLiteral("일치되는 데이타가 없습니다.");

} // namespace

// A whenOpen handler is armed before the click that opens its dialog, because the click comes back
// only after the dialog has been answered. Where the search opens the dialog again, the second
// handler is armed inside the first, ahead of the confirming click.
class TestCaptionSearchScreen : public QObject {
    Q_OBJECT
private slots:
    void quickFindAndTheReopenLoop()
    {
        Screen s;
        // Nobody found: told, the same dialog again; the second word finds.
        QString caption;
        // Starts as true, the opposite of what is expected, so the check below cannot pass if the
        // dialog never opened.
        bool narrowOffered = true;
        whenOpen<frmSmallFind>([&](frmSmallFind &d) {
            caption = d.lblFind->text();
            narrowOffered = d.optScope[1]->isEnabled();
            whenOpen<frmSmallFind>([](frmSmallFind &again) { answer(again, 0, QStringLiteral("하나")); });
            answer(d, 0, QStringLiteral("없는이름"));
        });
        s.click(QStringLiteral("Label1_1"));
        QCOMPARE(caption, QStringLiteral("성명"));
        QVERIFY(!narrowOffered);
        QCOMPARE(s.g.answers.prompts, QStringList{kNoRows});
        QCOMPARE(s.names(), (QStringList{"김하나", "이하나"}));
        // One condition, not two: the word that found nobody left nothing behind.
        QCOMPARE(conditionCount(s.state()), 1);

        // Within the result, 같음: narrows to one; a search that then finds nobody puts back both conditions
        // and the cancelled second dialog ends it with the list as it was.
        whenOpen<frmSmallFind>([](frmSmallFind &d) {
            QVERIFY(d.optScope[1]->isEnabled());
            QVERIFY(d.optScope[0]->isChecked());
            answer(d, 2, QStringLiteral("이하나"), 1);
        });
        // The find menu's entry 1 opens the same dialog as the caption Label1_1. Both listed names
        // contain the word, but only member 3's name equals it, so one row stays and the second
        // condition is added to the first.
        s.top->parts().screenMenus->mnuFindList[1]->trigger();
        QCOMPARE(s.names(), QStringList{"이하나"});
        QCOMPARE(conditionCount(s.state()), 2);
        // The next search uses scope 0, which would replace both conditions with its own.
        // Comparing gsWhere as a whole shows that they come back unchanged, not just in the same
        // number.
        const auto before = s.state().gsWhere;
        whenOpen<frmSmallFind>([](frmSmallFind &d) {
            whenOpen<frmSmallFind>([](frmSmallFind &again) { again.Command1[1]->click(); });
            answer(d, 0, QStringLiteral("없다"), 0);
        });
        s.click(QStringLiteral("Label1_1"));
        QCOMPARE(s.g.answers.prompts.count(kNoRows), 2);
        QCOMPARE(s.state().gsWhere, before);
        // A gsFindWord of "-1" is the mark left by a cancelled search.
        QCOMPARE(s.state().gsFindWord, QStringLiteral("-1"));
        QCOMPARE(s.names(), QStringList{"이하나"});

        // 전체 자료 starts from the whole file; 아님 leaves out the word.
        whenOpen<frmSmallFind>([](frmSmallFind &d) { answer(d, 1, QStringLiteral("하나")); });
        s.click(QStringLiteral("Label1_1"));
        QCOMPARE(s.names(), (QStringList{"박둘", "최셋"}));
        // The two earlier conditions are gone, since scope 0 starts over with just the new one.
        QCOMPARE(conditionCount(s.state()), 1);

        // A typed "-1" is a word like any other, not a cancel.
        whenOpen<frmSmallFind>([](frmSmallFind &d) {
            whenOpen<frmSmallFind>([](frmSmallFind &again) { again.close(); });
            answer(d, 0, QStringLiteral("-1"));
        });
        s.click(QStringLiteral("Label1_1"));
        // The count going from 2 to 3 is the proof: a "-1" taken for a cancel would have ended the
        // search without telling that nobody was found.
        QCOMPARE(s.g.answers.prompts.count(kNoRows), 3);
    }

    void rangeCaptions()
    {
        Screen s;
        // The option of a field decides which dialog its caption opens: Numeric brings frmFindNo8
        // and Date brings frmFindDate, where a plain field brings the quick find.
        s.flag(FieldOption::Numeric, 13);
        s.flag(FieldOption::Date, 22);
        // A number range finds the real 0 but not the text.
        whenOpen<frmFindNo8>([](frmFindNo8 &d) {
            d.txtFirstNal->setText("0");
            d.txtLastNal->setText("10");
            d.Command1[0]->click();
        });
        s.click(QStringLiteral("Label1_13"));
        // Of the values 5, 15, 0 and a text, the range 0 to 10 takes 5 and 0, which are members 1
        // and 3.
        QCOMPARE(s.names(), (QStringList{"김하나", "이하나"}));
        // A range has no single word, so a confirmed one leaves "." here, distinct from the "-1"
        // of a cancel.
        QCOMPARE(s.state().gsFindWord, QStringLiteral("."));

        // The date range from the find bar's field box, within the result.
        s.top->parts().memberCommands->xCboFindItem->setCurrentIndex(22);
        // The typed word has no bearing on the result: item 22 is a date field, so the button
        // opens the date range all the same.
        s.top->findChild<QLineEdit *>(QStringLiteral("txtFind"))->setText(QStringLiteral("x"));
        whenOpen<frmFindDate>([](frmFindDate &d) {
            d.DTPicker1->setDate(QDate(1985, 1, 1));
            d.DTPicker2->setDate(QDate(1995, 1, 1));
            d.optScope[1]->setChecked(true);
            d.Command1[0]->click();
        });
        s.top->findChild<QPushButton *>(QStringLiteral("xCmdFind"))->click();
        // The number range left members 1 and 3, with the years 1970 and 1990; only 1990 lies
        // between 1985 and 1995.
        QCOMPARE(s.names(), QStringList{"이하나"});
        QCOMPARE(conditionCount(s.state()), 2);

        // A range without members: told, the same dialog again; its cancel ends the search as it was.
        whenOpen<frmFindNo8>([](frmFindNo8 &d) {
            whenOpen<frmFindNo8>([](frmFindNo8 &again) { again.Command1[1]->click(); });
            d.txtFirstNal->setText("100");
            d.txtLastNal->setText("200");
            d.Command1[0]->click();
        });
        s.click(QStringLiteral("Label1_13"));
        // The prompts are compared as a whole list, so this also shows that the searches before it
        // told nothing.
        QCOMPARE(s.g.answers.prompts, QStringList{kNoRows});
        QCOMPARE(s.names(), QStringList{"이하나"});
        QCOMPARE(conditionCount(s.state()), 2);

        // A cancelled range changes nothing.
        whenOpen<frmFindDate>([](frmFindDate &d) { d.Command1[1]->click(); });
        s.click(QStringLiteral("Label1_22"));
        QCOMPARE(s.state().gsFindWord, QStringLiteral("-1"));
        QCOMPARE(s.names(), QStringList{"이하나"});
        QCOMPARE(conditionCount(s.state()), 2);
    }

    void position()
    {
        Screen s;
        // Leaves out member 4, so three rows remain. addCondition changes only the state;
        // RefreshJuso is needed to bring the list into line with it.
        addCondition(s.state(), wordCondition(QStringLiteral("성명"), FindMode::NotContains, QStringLiteral("셋")));
        s.top->screen().RefreshJuso();
        const auto before = s.state().gsWhere;
        const auto locate = [&](const QString &name, const QString &word) {
            // Condition 3 is 위치, which moves the current row and does not filter. The scope stays
            // at 0 to show that it has no effect here.
            whenOpen<frmSmallFind>([word](frmSmallFind &d) { answer(d, 3, word); });
            s.click(name);
        };
        QStringList order;
        for (int r = 0; r < s.top->screen().list().count(); ++r)
            order << s.top->screen().list().text(r, data::member::Name);
        // The two matching rows are looked up, not assumed, so the test holds for any sort order
        // of the list.
        const int first = std::min(order.indexOf("김하나"), order.indexOf("이하나"));
        const int second = std::max(order.indexOf("김하나"), order.indexOf("이하나"));
        locate(QStringLiteral("Label1_1"), QStringLiteral("하나"));
        QCOMPARE(s.top->parts().listPanel->DBGrid1->currentIndex().row(), first);
        // The same word again goes on below the current row. The third time nothing is left below,
        // and the search says so instead of starting again from the top.
        locate(QStringLiteral("Label1_1"), QStringLiteral("하나"));
        QCOMPARE(s.top->parts().listPanel->DBGrid1->currentIndex().row(), second);
        locate(QStringLiteral("Label1_1"), QStringLiteral("하나"));
        QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("일치되는 자료가 없습니다")});
        locate(QStringLiteral("Label1_1"), QStringLiteral("둘"));
        QCOMPARE(s.current(), QStringLiteral("박둘"));
        // The list and its conditions stay, although "전체 자료" was chosen.
        QCOMPARE(s.state().gsWhere, before);
        QCOMPARE(s.top->screen().list().count(), 3);

        // From a memo caption: the memo's end.
        locate(QStringLiteral("lblMemo_1"), QStringLiteral("지회"));
        QCOMPARE(s.current(), QStringLiteral("박둘"));
        locate(QStringLiteral("lblMemo_0"), QStringLiteral("산"));
        QCOMPARE(s.current(), QStringLiteral("이하나"));
        QCOMPARE(s.state().gsWhere, before);
    }

    void eleventhConditionRefused()
    {
        Screen s;
        // Fills every slot with the same condition. Equal conditions are not merged, and each
        // takes a slot, so the list still shows three members while there is no room for another.
        for (int i = 0; i < kFilterSlots; ++i)
            addCondition(s.state(), wordCondition(QStringLiteral("성명"), FindMode::NotContains, QStringLiteral("셋")));
        s.top->screen().RefreshJuso();
        const auto before = s.state().gsWhere;
        // Scope 1 matters, because it adds to the present conditions; scope 0 would start over and
        // have room.
        whenOpen<frmSmallFind>([](frmSmallFind &d) { answer(d, 0, QStringLiteral("하나"), 1); });
        s.click(QStringLiteral("Label1_1"));
        // Told once, no dialog again, nothing changed.
        QCOMPARE(s.g.answers.prompts, QStringList{tooManyConditionsText()});
        QCOMPARE(s.state().gsWhere, before);
        QCOMPARE(s.top->screen().list().count(), 3);
    }

    void typedConditionLocates()
    {
        Screen s;
        whenOpen<frmSmallFind>([](frmSmallFind &d) {
            // The typed text is not an entry of the combo box, and the search then works as 위치
            // does: the row is found, but no condition is added and all four members stay listed.
            d.cboFind->setEditText(QStringLiteral("끝"));
            d.txtFind->setText(QStringLiteral("셋"));
            d.Command1[0]->click();
        });
        s.click(QStringLiteral("Label1_1"));
        QCOMPARE(s.current(), QStringLiteral("최셋"));
        QCOMPARE(conditionCount(s.state()), 0);
        QCOMPARE(s.top->screen().list().count(), 4);
    }

    void memoSearchKeepsTheDateMark()
    {
        Screen s;
        QString caption;
        // Any text would do as the mark; what matters is which search leaves it and which clears
        // it.
        s.top->screen().setListSearch(QStringLiteral("날짜로검색"));
        whenOpen<frmSmallFind>([&](frmSmallFind &d) {
            caption = d.lblFind->text();
            answer(d, 0, QStringLiteral("지회"));
        });
        s.click(QStringLiteral("lblMemo_1"));
        QCOMPARE(caption, QStringLiteral("메모2"));
        QCOMPARE(s.names(), (QStringList{"박둘", "최셋"}));
        QCOMPARE(s.top->screen().listSearch(), QStringLiteral("날짜로검색"));

        // Scope 1 narrows the two members found by the memo to the one whose name has the word.
        // Unlike the memo search, this search by a field's caption clears the mark.
        whenOpen<frmSmallFind>([](frmSmallFind &d) { answer(d, 0, QStringLiteral("박"), 1); });
        s.click(QStringLiteral("Label1_1"));
        QCOMPARE(s.names(), QStringList{"박둘"});
        QCOMPARE(s.top->screen().listSearch(), QString());
    }

    void memberKindCaption()
    {
        Screen s;
        QString caption;
        whenOpen<frmSmallFind>([&](frmSmallFind &d) {
            caption = d.lblFind->text();
            // Read as a real exclusion, this answer would list members 1 and 3, whose kind is "1".
            // Members 2 and 4 show that the word is matched as equal.
            answer(d, 1, QStringLiteral("2"));   // 아님 still means 납입유무 = "2"
        });
        // Called directly with the caption's own number instead of through a click on a label.
        s.top->parts().memberCommands->captionSearch->Label1_MouseDown(kMemberKindCaption);
        QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("일반은 1   평생회원은 2을 입력하세요.")});
        QCOMPARE(caption, QStringLiteral("구분"));
        QCOMPARE(s.names(), (QStringList{"박둘", "최셋"}));
    }

    void groupListAndInputMode()
    {
        Screen s;
        s.flag(FieldOption::Hangul, 19);
        s.flag(FieldOption::Numeric, 19, false);   // 기수 sorts as a number by default
        QStringList items;
        Qt::InputMethodHints hints{};
        whenOpen<frmSmallFind>([&](frmSmallFind &d) {
            // isHidden tells whether the button itself was hidden, whatever the state of the
            // dialog around it.
            QVERIFY(!d.xCmdGroup->isHidden());
            for (int i = 0; i < d.listGroup->count(); ++i)
                items << d.listGroup->item(i)->text();
            // The hints are copied out while the dialog exists and compared afterwards with those
            // of the entry box for field 19, so the word is typed in the same input mode as the
            // field.
            hints = d.txtFind->inputMethodHints();
            d.Command1[1]->click();
        });
        s.click(QStringLiteral("Label1_19"));
        QCOMPARE(items, (QStringList{"35", "36"}));
        QCOMPARE(hints, s.top->parts().memberPanel->txtData[19]->inputMethodHints());
        // Field 2 has no group list, so the button must be gone.
        whenOpen<frmSmallFind>([&](frmSmallFind &d) {
            QVERIFY(d.xCmdGroup->isHidden());
            d.Command1[1]->click();
        });
        s.click(QStringLiteral("Label1_2"));
    }

    void hintAndNothingWhileEntering()
    {
        Screen s;
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s.label(QStringLiteral("Label1_1")), &move);
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QStringLiteral("성명(으)로 찾기  -- 지금 클릭하세요(비슷한 단어 가능)"));

        int asked = 0;
        // From here on the three questions are replaced by counters. No dialog opens, and a count
        // of 0 shows that a caption did not even ask.
        s.top->parts().memberCommands->captionSearch->askQuickFind = [&](const QuickFindSetup &) {
            ++asked;
            return QuickFindAnswer{};
        };
        s.top->parts().memberCommands->captionSearch->askNumber = [&] { ++asked; return RangeResult{}; };
        s.top->parts().memberCommands->captionSearch->askDate = [&] { ++asked; return RangeResult{}; };
        // Number 35 is a caption that starts no search, even while searching is allowed.
        s.top->parts().memberCommands->captionSearch->Label1_MouseDown(35);
        QCOMPARE(asked, 0);
        s.top->parts().memberPanel->lblHelp->setText(QStringLiteral("입력 중"));
        // This is the state while a member is being entered. The hint must then leave the help
        // line alone, and neither field, memo nor member-kind caption may ask or tell anything.
        s.top->parts().recordView->screen().addNewVisible = false;
        QApplication::sendEvent(s.label(QStringLiteral("Label1_2")), &move);
        QCOMPARE(s.top->parts().memberPanel->lblHelp->text(), QStringLiteral("입력 중"));
        s.click(QStringLiteral("Label1_1"));
        s.click(QStringLiteral("lblMemo_0"));
        s.top->parts().memberCommands->captionSearch->Label1_MouseDown(kMemberKindCaption);
        QCOMPARE(asked, 0);
        QVERIFY(s.g.answers.prompts.isEmpty());

        // Without a member file the captions search nothing.
        s.top->parts().recordView->screen().addNewVisible = true;
        // Searching is allowed again first; otherwise the entering state would stop the captions
        // and the missing file would prove nothing.
        const auto file = std::exchange(s.state().gdbMember, nullptr);
        s.click(QStringLiteral("Label1_1"));
        s.click(QStringLiteral("lblMemo_0"));
        QCOMPARE(asked, 0);
        // The file goes back before the screen is taken down, so that the rest of the state is as
        // it was loaded.
        s.state().gdbMember = file;
    }
};

QTEST_MAIN(TestCaptionSearchScreen)
#include "tst_caption_search_screen.moc"
