// The schedule window on its own file: a new entry saved in the stored forms (and a bad date refused), a grid
// edit by the same rules, the search through a header (asked again when nothing is found), the period sheet, and
// a pointer to a missing file; the window's mode (browsing or typing a new entry) and the widgets that follow it.
#include "books/plan_schema.h"
#include "books/schedule.h"
#include "books/ui/frm_plan.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"

#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(9, 30, 0));

void prepare(frmPlan &w)
{
    w.now = [] { return kNow; };
    w.askPeriod = [] { return members::RangeResult{}; };
    w.askFind = [](int) { return PlanFindAnswer{}; };
    w.choosePlanFile = [] { return QString(); };
    w.openFile = [](const QUrl &) { return true; };
}

// A window opened on a new program folder, its seams answered.
struct Opened {
    TempProgram p;
    DialogAnswers answers;
    std::unique_ptr<frmPlan> w = std::make_unique<frmPlan>(p.state);
    bool loaded = (prepare(*w), w->Form_Load());
};

QStringList stored(db::Database &db, const QString &field)
{
    QStringList out;
    const db::Recordset rs = db.query(QStringLiteral("select ") + field + QStringLiteral(" from [plan] order by Serial_Plan"));
    for (const QVariantList &r : rs.rows())
        out << r.value(0).toString();
    return out;
}

void addEntry(frmPlan &w, const QString &date, const QString &content, const QString &time = QString(),
              const QString &remark = QString())
{
    w.cmdButton[1]->click();
    w.txtPlan[0]->setText(date);
    w.txtPlan[1]->setText(content);
    w.txtPlan[2]->setText(time);
    w.txtPlan[3]->setText(remark);
    w.cmdButton[0]->click();
}

} // namespace

class TestFrmPlan : public QObject {
    Q_OBJECT

private slots:
    void addsAnEntryInItsStoredFormsAndRefusesABadDate()
    {
        Opened o;
        QVERIFY(o.loaded);
        TempProgram &p = o.p;
        DialogAnswers &answers = o.answers;
        frmPlan &w = *o.w;
        QCOMPARE(w.planPath(), p.home() + QStringLiteral("스케쥴/Plan60.mdb"));
        QCOMPARE(w.txtPlan[0]->text(), QStringLiteral("2024-03-10"));

        w.cmdButton[1]->click();
        QVERIFY(w.entering());
        QVERIFY(!p.state.gbBusy);   // the main screen goes on following its list
        QVERIFY(!w.List1->isEnabled());
        QCOMPARE(w.txtPlan[0]->text(), QStringLiteral("2024-03-10"));
        w.txtPlan[0]->setText(QStringLiteral("2024-02-30"));
        w.txtPlan[1]->setText(QStringLiteral("정기총회"));
        w.cmdButton[0]->click();
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("날짜표기가 잘못 되었습니다")));
        QVERIFY(w.entering());
        QCOMPARE(w.txtPlan[1]->text(), QStringLiteral("정기총회"));   // nothing typed is lost

        w.txtPlan[0]->setText(QStringLiteral("2024.03.15"));
        w.txtPlan[2]->setText(QStringLiteral("1830"));
        w.chkEnd->setChecked(true);
        w.cmdButton[0]->click();
        QVERIFY(!w.entering());
        QVERIFY(!p.state.gbBusy);
        auto db = db::Database::open(w.planPath(), db::Database::Mode::ReadOnly);
        QCOMPARE(stored(*db, QStringLiteral("plandate")), QStringList{QStringLiteral("2024-03-15")});
        QCOMPARE(stored(*db, QStringLiteral("plantime")), QStringList{QStringLiteral("18:30")});
        QCOMPARE(stored(*db, QStringLiteral("done")), QStringList{QStringLiteral("완결")});
        QCOMPARE(stored(*db, QStringLiteral("datetime")), QStringList{QStringLiteral("2024-03-10 09:30:00")});
        QCOMPARE(w.List1->count(), 1);
        QCOMPARE(w.List1->item(0)->text(), QStringLiteral("2024-03"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 2)->text(), QStringLiteral("18:30"));
        QCOMPARE(w.txtPlan[0]->text(), QStringLiteral("2024-03-15"));

        // A second entry in the month shown, then a change of the shown one in place.
        addEntry(w, QStringLiteral("2024-03-20"), QStringLiteral("산행"), QStringLiteral("7:00"));
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        QCOMPARE(w.currentRow(), 1);
        w.txtPlan[3]->setText(QStringLiteral("북한산"));
        w.cmdButton[0]->click();
        QCOMPARE(stored(*db, QStringLiteral("remark")), (QStringList{QString(), QStringLiteral("북한산")}));
        QCOMPARE(stored(*db, QStringLiteral("plantime")), (QStringList{QStringLiteral("18:30"), QStringLiteral("07:00")}));
        QCOMPARE(answers.unanswered, 1);   // only the refusal above
    }

    void gridEditsFollowTheBoxRules()
    {
        Opened o;
        QVERIFY(o.loaded);
        DialogAnswers &answers = o.answers;
        frmPlan &w = *o.w;
        addEntry(w, QStringLiteral("2024-03-15"), QStringLiteral("총회"), QStringLiteral("18:30"));
        auto db = db::Database::open(w.planPath(), db::Database::Mode::ReadOnly);

        w.DBGrid1->item(0, 2)->setText(QStringLiteral("25:00"));
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(answers.prompts[0], books::timeRefusal());
        QCOMPARE(w.DBGrid1->item(0, 2)->text(), QStringLiteral("18:30"));
        QCOMPARE(stored(*db, QStringLiteral("plantime")), QStringList{QStringLiteral("18:30")});

        w.DBGrid1->item(0, 2)->setText(QStringLiteral("1015"));
        QCOMPARE(stored(*db, QStringLiteral("plantime")), QStringList{QStringLiteral("10:15")});
        QCOMPARE(w.DBGrid1->item(0, 2)->text(), QStringLiteral("10:15"));
        QCOMPARE(w.txtPlan[2]->text(), QStringLiteral("10:15"));

        w.DBGrid1->item(0, 0)->setText(QStringLiteral("2024.03.16"));
        QCOMPARE(stored(*db, QStringLiteral("plandate")), QStringList{QStringLiteral("2024-03-16")});
        w.DBGrid1->item(0, 0)->setText(QStringLiteral("다음주"));
        QCOMPARE(stored(*db, QStringLiteral("plandate")), QStringList{QStringLiteral("2024-03-16")});
        QCOMPARE(answers.prompts.size(), 2);

        w.DBGrid1->item(0, 4)->setCheckState(Qt::Checked);
        QCOMPARE(stored(*db, QStringLiteral("done")), QStringList{QStringLiteral("완결")});
        QVERIFY(w.chkEnd->isChecked());
    }

    void searchesThroughTheHeadersAndAsksAgainWhenNothingIsFound()
    {
        Opened o;
        QVERIFY(o.loaded);
        DialogAnswers &answers = o.answers;
        frmPlan &w = *o.w;
        addEntry(w, QStringLiteral("2024-03-15"), QStringLiteral("정기총회"), QString(), QStringLiteral("강당"));
        addEntry(w, QStringLiteral("2024-03-16"), QStringLiteral("산행"), QString(), QStringLiteral("북한산"));
        addEntry(w, QStringLiteral("2024-03-17"), QStringLiteral("임원 총회"), QString(), QStringLiteral("식당"));
        QCOMPARE(w.DBGrid1->rowCount(), 3);

        QList<PlanFindAnswer> asked = {{true, true, QStringLiteral("총회"), books::FindMode::Like}};
        int calls = 0;
        w.askFind = [&](int column) {
            ++calls;
            return column == 1 && !asked.isEmpty() ? asked.takeFirst() : PlanFindAnswer{};
        };
        QTest::mouseClick(w.Label1[1], Qt::LeftButton);
        QCOMPARE(calls, 1);
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        QVERIFY(w.filter().any());

        // Within those found, a word found nowhere: told, asked again, cancelled; the view stays.
        answers.answer(vbOK);
        asked = {{true, false, QStringLiteral("없는말"), books::FindMode::Like}};
        w.mnuFindSql[1]->trigger();
        QCOMPARE(calls, 3);
        QCOMPARE(answers.prompts.last(), QStringLiteral("일치되는 데이타가 없습니다."));
        QCOMPARE(w.DBGrid1->rowCount(), 2);

        // While an entry is being typed a header does nothing.
        w.cmdButton[1]->click();
        QTest::mouseClick(w.Label1[1], Qt::LeftButton);
        QCOMPARE(calls, 3);
        w.cmdButton[3]->click();

        w.mnuFindSub3->trigger();
        QCOMPARE(w.DBGrid1->rowCount(), 3);
        QVERIFY(!w.filter().any());
    }

    void theSheetOfAPeriod()
    {
        Opened o;
        QVERIFY(o.loaded);
        TempProgram &p = o.p;
        DialogAnswers &answers = o.answers;
        frmPlan &w = *o.w;
        addEntry(w, QStringLiteral("2024-03-15"), QStringLiteral("정기총회"));
        addEntry(w, QStringLiteral("2024-04-01"), QStringLiteral("다음 달"));
        QList<QUrl> opened;
        w.openFile = [&](const QUrl &u) {
            opened << u;
            return true;
        };
        w.xCmdExcel->click();   // the period dialog cancelled: nothing made
        QVERIFY(opened.isEmpty());
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("Excel")));

        w.askPeriod = [] { return members::RangeResult{true, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}; };
        w.xCmdExcel->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toLocalFile(), w.lastSheet());
        QCOMPARE(w.lastSheet(), p.home() + QStringLiteral("Excel/20240310093000.xlsx"));
        const sheet::Sheet s = sheet::readSheet(w.lastSheet());
        QCOMPARE(s.text(0, 1), QStringLiteral("기간별 일정"));
        QCOMPARE(s.text(4, 1), QStringLiteral("정기총회"));
        QCOMPARE(s.text(5, 1), QString());
        QVERIFY(answers.prompts.isEmpty());
    }

    // 새로 puts the window in the entering mode and 저장 or 취소 takes it back; a refused 저장 keeps it. The
    // commands and the month list follow the mode, and coming back to the window leaves a typed entry alone.
    void theModeSwitchesAndTheWidgetsFollowIt_data()
    {
        QTest::addColumn<QString>("date");       // the date typed into the new entry
        QTest::addColumn<int>("end");            // the button that ends it: 0 저장, 3 취소
        QTest::addColumn<bool>("stillEntering");
        QTest::addColumn<int>("rows");           // the month's entries after it
        QTest::newRow("saved") << QStringLiteral("2024-03-15") << 0 << false << 2;
        QTest::newRow("cancelled") << QStringLiteral("2024-03-15") << 3 << false << 1;
        QTest::newRow("refused") << QStringLiteral("2024-02-30") << 0 << true << 1;
    }

    void theModeSwitchesAndTheWidgetsFollowIt()
    {
        QFETCH(QString, date);
        QFETCH(int, end);
        QFETCH(bool, stillEntering);
        QFETCH(int, rows);
        Opened o;
        QVERIFY(o.loaded);
        frmPlan &w = *o.w;
        addEntry(w, QStringLiteral("2024-03-10"), QStringLiteral("이사회"));
        w.show();
        const auto follows = [&w](bool entering) {
            QCOMPARE(w.mode(), entering ? frmPlan::Mode::Entering : frmPlan::Mode::Browsing);
            QCOMPARE(w.entering(), entering);
            QCOMPARE(w.cmdButton[1]->isVisible(), !entering);   // 새로
            QCOMPARE(w.cmdButton[3]->isVisible(), entering);    // 취소 in its place
            QCOMPARE(w.cmdButton[2]->isEnabled(), !entering);
            QCOMPARE(w.cmdButton[4]->isEnabled(), !entering);
            QCOMPARE(w.List1->isEnabled(), !entering);
        };
        follows(false);
        QVERIFY(!QTest::currentTestFailed());

        w.cmdButton[1]->click();
        follows(true);
        QVERIFY(!QTest::currentTestFailed());
        w.txtPlan[0]->setText(date);
        w.txtPlan[1]->setText(QStringLiteral("정기총회"));
        // Coming back to the window while typing: the typed entry stays as it is, the mode too.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        QCOMPARE(w.txtPlan[1]->text(), QStringLiteral("정기총회"));
        follows(true);
        QVERIFY(!QTest::currentTestFailed());

        w.cmdButton[end]->click();
        follows(stillEntering);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(w.DBGrid1->rowCount(), rows);
        QCOMPARE(w.txtPlan[1]->text(), stillEntering || end == 0 ? QStringLiteral("정기총회") : QStringLiteral("이사회"));
        // Browsing, coming back shows the grid's entry again.
        if (!stillEntering) {
            w.txtPlan[1]->setText(QStringLiteral("지운 글"));
            QApplication::sendEvent(&w, &activate);
            QVERIFY(w.txtPlan[1]->text() != QStringLiteral("지운 글"));
        }
    }

    void aMissingPointedFileIsTheUsersChoice()
    {
        TempProgram p;
        const books::PlanLocation gone{p.home() + QStringLiteral("usb/"), QStringLiteral("일정.mdb")};
        books::writePlanPointer(p.home(), gone);
        const QStringList pointer = p.optionLines(QStringLiteral("PlanFile.Brv"));
        DialogAnswers answers;
        {   // cancelled: no window, nothing made, the pointer as it was
            answers.answer(vbCancel);
            frmPlan w(p.state);
            prepare(w);
            QVERIFY(!w.Form_Load());
            QVERIFY(answers.prompts.last().startsWith(gone.path()));
            QVERIFY(!QFile::exists(gone.path()));
            QVERIFY(!QFile::exists(p.home() + QStringLiteral("스케쥴/Plan60.mdb")));
            QCOMPARE(p.optionLines(QStringLiteral("PlanFile.Brv")), pointer);
        }
        const QString other = p.home() + QStringLiteral("다른곳/Plan60.mdb");
        books::createPlanFile(other)->close();
        {   // another file picked: the pointer names it
            answers.answer(vbNo);
            frmPlan w(p.state);
            prepare(w);
            w.choosePlanFile = [&] { return other; };
            QVERIFY(w.Form_Load());
            QCOMPARE(w.planPath(), other);
            QCOMPARE(p.optionLines(QStringLiteral("PlanFile.Brv")),
                     (QStringList{p.home() + QStringLiteral("다른곳/"), QStringLiteral("Plan60.mdb")}));
        }
        books::writePlanPointer(p.home(), gone);
        {   // made where the pointer says
            answers.answer(vbYes);
            frmPlan w(p.state);
            prepare(w);
            QVERIFY(w.Form_Load());
            QCOMPARE(w.planPath(), gone.path());
            QVERIFY(QFile::exists(gone.path()));
        }
        QCOMPARE(answers.unanswered, 0);
    }
};

QTEST_MAIN(TestFrmPlan)
#include "tst_frm_plan.moc"
