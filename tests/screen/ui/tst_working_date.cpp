// The working date as "today": the frame's date picker, set to a day other than the computer's, is the date that a
// payment tick and the batch amounts' first month, a new member's entry date, this year's birthdays, a cash-book
// entry, a payment certificate, the giro window and a sheet import take, each in its own format.
#include "../../members/member_fixture.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/screen_program.h"
#include "shown_top.h"

#include "books/ui/frm_mon.h"
#include "common/app_state.h"
#include "common/ui/button_keys.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "dues/ui/dues_panel.h"
#include "dues/ui/frm_print_jun.h"
#include "giro/giro_layout.h"
#include "giro/ui/frm_ravo.h"
#include "members/field_captions.h"
#include "members/field_options.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "print/print_run.h"
#include "roster/ui/field_box.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/record_view.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_captions.h"
#include "shell/ui/main_form.h"
#include "shell/working_date.h"
#include "transfer/import_runs.h"
#include "transfer/import_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Not the computer's date on any day the suite runs.
const QDate kWorkingDay(2019, 11, 5);

constexpr int kBirthday = 22;   // 생년월일
constexpr int kThisYear = 23;   // 금년생일
constexpr int kLunar = 36;      // 음력

// The main frame, whose picker is the one source of the working date, set to kWorkingDay.
struct Frame {
    explicit Frame(AppState &state) : frame(state) { frame.DTPicker1->setDate(kWorkingDay); }
    MainForm frame;
};

} // namespace

class TestWorkingDate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ButtonEnterKey::install();
        QVERIFY(kWorkingDay != QDate::currentDate());
    }

    // The main screen: a month ticked, this year's birthdays and a new member's date field.
    void mainScreen()
    {
        ScreenProgram g;
        auto d = rosterfixture::createMemberFile(g.p);
        rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("가회원")}, {19, QStringLiteral("30")},
                                            {kBirthday, QStringLiteral("1980-03-15")}, {kLunar, QStringLiteral("0")}});
        d.reset();
        Frame f(g.p.state);
        QCOMPARE(WorkingDate(g.p.state), kWorkingDay);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        showActive(top);
        DuesPanel &panel = *top.parts().recordView->duesPanel;
        top.parts().recordView->showMember(1001);
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2019, 1, 1));

        // A payment tick: the date box, the dues row and the cash-book posting, as "yyyy-MM-dd".
        QCheckBox *march = panel.xCheckNap[2];
        QTest::mouseClick(march, Qt::LeftButton, {}, QPoint(8, march->height() / 2));
        QVERIFY(march->isChecked());
        QCOMPARE(panel.xTxtDate[2]->text(), QStringLiteral("2019-11-05"));
        db::Database &file = *top.screen().list().database();
        QCOMPARE(file.scalar(QStringLiteral("select 납입날짜 from [금액] where 회원번호 = 1001 and 년도 = 2019 and 월 = 2"))
                     .toString(),
                 QStringLiteral("2019-11-05"));
        QCOMPARE(file.scalar(QStringLiteral("select 날짜 from Money")).toString(), QStringLiteral("2019-11-05"));

        // The batch amounts start at the working date's month.
        QTest::mouseClick(top.findChild<QPushButton *>(QStringLiteral("xCmdNext")), Qt::LeftButton);
        auto *firstMonth = top.findChild<QDateEdit *>(QStringLiteral("xDtMiN1"));
        QVERIFY(firstMonth);
        QCOMPARE(firstMonth->date(), kWorkingDay);

        // This year's birthdays fall in the working date's year ("yyyy").
        QAction *birthdays = top.findChild<QAction *>(QStringLiteral("mnuSang"));
        QVERIFY(birthdays);
        birthdays->trigger();
        const QString thisYear = data::memberTable().fieldNames().at(kThisYear);
        QCOMPARE(file.scalar(QStringLiteral("select [%1] from [회원명부] where codeman = 1001").arg(thisYear)).toString(),
                 QStringLiteral("2019-03-15"));

        // A new member's field 0, marked as a date field, takes the working date.
        top.parts().screenCaptions->fieldOptionClicked(members::FieldOption::Date, 0);
        QTest::mouseClick(top.findChild<QPushButton *>(QStringLiteral("xCmdAddNew")), Qt::LeftButton);
        QCOMPARE(top.parts().memberPanel->txtData[0]->text(), QStringLiteral("2019-11-05"));
    }

    // The cash book's new entry is dated by the working date and saved as "yyyy-MM-dd".
    void cashBookEntry()
    {
        TempProgram p;
        DialogAnswers answers;
        p.state.gdbMember = data::createMemberFile(p.home() + QStringLiteral("Member.mdb"));
        Frame f(p.state);
        QDate lastSaved;
        frmMon w(p.state, lastSaved);
        w.xOptJong[0]->click();
        w.cmdButton[1]->click();
        QCOMPARE(w.xDTDate->date(), kWorkingDay);
        w.xCboSuM->setEditText(QStringLiteral("찬조금"));
        w.txtMoney[1]->setText(QStringLiteral("찬조"));
        w.txtMoney[2]->setText(QStringLiteral("1000"));
        w.cmdButton[0]->click();
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 날짜 from [Money]")).toString(),
                 QStringLiteral("2019-11-05"));
    }

    // The payment certificate is issued as of the working date.
    void certificate()
    {
        TempProgram p;
        DialogAnswers answers;
        fixture::startWithMemberFile(p.state);
        const qint64 key = fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("갑")}});
        fixture::addDues(*p.state.gdbMember, key, 2019, 0, 10000, 1, QStringLiteral("2019-01-10"));
        Frame f(p.state);
        QString tag = QStringLiteral("frmTop");
        dues::CertificateRequest r;
        r.selectedKeys = {key};
        r.fromMonth = QDate(2019, 1, 1);
        r.toMonth = QDate(2019, 12, 1);
        r.showMember = [](qint64) {};
        r.frameTag = [&tag] { return tag; };
        r.setFrameTag = [&tag](const QString &t) { tag = t; };
        dues::FrmPrintJun window(p.state, std::move(r));
        QCOMPARE(window.page().asOf, QStringLiteral("(2019년 11월 05일 현재)"));
    }

    // The giro window: the bank file's issue date, and the work year when the print run names none.
    void giroWindow()
    {
        TempProgram p;
        DialogAnswers answers;
        p.state.gsLoginId = QStringLiteral("hanbit");
        p.state.gsUser[0] = QStringLiteral("한빛동문회");
        Frame f(p.state);
        print::PrintRun run;
        run.kind = 15;
        giro::FrmRavo w(p.state, run, giro::openGiroLayoutStore(p.home(), 0), members::defaultCaptions());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.issueDate(), kWorkingDay);
        QCOMPARE(w.xDtBalH->date(), kWorkingDay);
        QCOMPARE(w.workYear(), 2019);
    }

    // A sheet import gives rows without a date of their own the working date as "yyyy.MM.dd".
    void importEntryDate()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        Frame f(p.state);
        const transfer::ImportSettings settings = transfer::importSettings(p.state, members::FieldOptions{}, {});
        QCOMPARE(settings.entryDate, kWorkingDay);
        sheet::Sheet s;
        s.set(0, 0, QStringLiteral("가회원"));
        s.rows = 1;
        s.columns = 1;
        transfer::FieldMapping m;
        m.choices = {2};   // the sheet's first column into 성명 (position 1)
        const transfer::ImportOutcome out = transfer::importSheetRows(*p.state.gdbMember, s, -1, m, settings);
        QCOMPARE(out.added, 1);
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 일자 from [회원명부]")).toString(),
                 QStringLiteral("2019.11.05"));
    }
};

QTEST_MAIN(TestWorkingDate)
#include "tst_working_date.moc"
