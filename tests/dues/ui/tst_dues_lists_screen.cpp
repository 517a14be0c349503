// The payer lists and the dues sheets on the main screen offscreen: 미납자 through frmFindMon replaces the list
// with the month's non-payers, selects them and writes their sheet; the next refresh brings the filtered list
// back; 납입 lists without a sheet; a month without members is told and changes nothing; the close box changes
// nothing; 전체내역 writes the list's year sheet; the Excel button writes the period sheet of a payment-date result
// with that search's dates, and the export window once another list has replaced it.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"
#include "screen/ui/member_commands.h"

#include "common/app_state.h"
#include "dues/ui/dues_lists.h"
#include "dues/ui/frm_find_mon.h"
#include "members/member_filter.h"
#include "members/member_list.h"
#include "members/range_dialogs.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/area_windows.h"
#include "roster/ui/member_searches.h"
#include "support/xlsx_reader.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const int kYear = QDate::currentDate().year();
const QString kY = QString::number(kYear);

// 1 김하나: May unpaid 10,000; 2 김둘: May paid 20,000 on 03-05; 3 박셋: May unpaid 30,000; 4 최넷: no rows.
void members(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    db::Transaction t(*d);
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("김하나")}, {44, QStringLiteral("1")}});
    rosterfixture::addMember(*d, 2, {{1, QStringLiteral("김둘")}, {44, QStringLiteral("1")}});
    rosterfixture::addMember(*d, 3, {{1, QStringLiteral("박셋")}, {44, QStringLiteral("1")}});
    rosterfixture::addMember(*d, 4, {{1, QStringLiteral("최넷")}, {44, QStringLiteral("2")}});
    const auto due = [&](qint64 member, int month, qint64 amount, int paid, const QString &date) {
        d->insert(data::kDuesTable, {{"회원번호", member}, {"년도", kYear}, {"월", month}, {"납입여부", paid},
                                     {"금액", amount}, {"납입날짜", date}});
    };
    due(1, 4, 10000, 0, "");
    due(2, 4, 20000, 1, kY + "-03-05");
    due(2, 5, 7000, 1, kY + ".03.20");   // the older date form
    due(3, 4, 30000, 0, "");
    t.commit();
}

struct Screen : LoadedTop {
    QList<QString> sheets;   // the workbooks handed to the desktop
    QStringList exports;     // the export window's tags
    Screen() : LoadedTop(members)
    {
        top->parts().areaWindows->duesLists->openUrl = [this](const QUrl &u) {
            sheets << u.toLocalFile();
            return true;
        };
        top->seams.showExportWindow = [this](const QString &tag) { exports << tag; };
    }
    QList<qint64> keys() const
    {
        return QList<qint64>(top->screen().list().keys().begin(), top->screen().list().keys().end());
    }
};

void chooseMonth(int month, bool paid)
{
    whenOpen<frmFindMon>([month, paid](frmFindMon &w) {
        w.cboFind[0]->setCurrentIndex(month - 1);
        w.OptNap[paid ? 1 : 0]->setChecked(true);
        w.Command1[0]->click();
    });
}

} // namespace

class TestDuesListsScreen : public QObject {
    Q_OBJECT
private slots:
    void nonPayersListedSelectedAndWritten()
    {
        Screen s;
        QVERIFY(members::addCondition(s.g.p.state, members::wordCondition(QStringLiteral("성명"), members::FindMode::Contains,
                                                                        QStringLiteral("김"))));
        s.top->screen().RefreshJuso();
        QCOMPARE(s.top->screen().list().count(), 2);
        const QString listSql = s.top->screen().list().sql();

        chooseMonth(5, false);
        s.top->parts().areaWindows->duesLists->xCmdMi->click();
        QCOMPARE(s.top->parts().areaWindows->duesLists->listMode, QStringLiteral("0"));
        QCOMPARE(s.keys(), QList<qint64>{1});   // 박셋 is unpaid too, but outside the filter
        QCOMPARE(s.top->screen().list().selectedCount(), 1);
        QCOMPARE(s.g.p.state.gsRet, QStringLiteral("5"));
        QCOMPARE(s.sheets.size(), 1);
        const XlsxSheet sheet = readXlsx(s.sheets.first());
        QCOMPARE(sheet.text("B1"), kY + QStringLiteral("년5월 미납내역"));
        QCOMPARE(sheet.text("B4"), QStringLiteral("김하나"));
        QCOMPARE(sheet.text("D4"), QStringLiteral("10000"));   // a number, shown 10,000
        QCOMPARE(sheet.text("D6"), QStringLiteral("10000"));
        QVERIFY(sheet.cells.value("D4").isNumber && sheet.cells.value("D6").isNumber);
        QCOMPARE(sheet.cells.value("D4").numberFormat, QStringLiteral("#,##0"));
        QCOMPARE(s.g.answers.prompts, QStringList{});

        // Filter and statement stay: the next refresh brings the filtered list back.
        QCOMPARE(s.top->screen().list().sql(), listSql);
        s.top->screen().RefreshJuso();
        QCOMPARE(s.top->screen().list().count(), 2);
    }

    void eitherStateListsWithoutASheet()
    {
        Screen s;
        chooseMonth(5, true);
        s.top->parts().areaWindows->duesLists->xCmdNap->click();
        QCOMPARE(s.keys(), QList<qint64>{2});
        QVERIFY(s.sheets.isEmpty());
    }

    void nobodyIsTold()
    {
        Screen s;
        chooseMonth(8, true);
        s.top->parts().areaWindows->duesLists->xCmdNa->click();
        QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("일치되는 데이타가 없습니다.")});
        QCOMPARE(s.top->screen().list().count(), 4);
        QVERIFY(s.sheets.isEmpty());
    }

    void theCloseBoxChangesNothing()
    {
        Screen s;
        s.g.p.state.gsRet = QStringLiteral("5");   // a result left by an earlier window
        s.g.p.state.gsFindMode = QStringLiteral("0");
        whenOpen<frmFindMon>([](frmFindMon &w) { w.close(); });
        s.top->parts().areaWindows->duesLists->xCmdMi->click();
        QCOMPARE(s.g.p.state.gsRet, QStringLiteral("-1"));
        QCOMPARE(s.g.p.state.gsFindMode, QString());
        QCOMPARE(s.top->screen().list().count(), 4);
        QVERIFY(s.sheets.isEmpty());
    }

    void yearSheetOfTheList()
    {
        Screen s;
        s.top->parts().areaWindows->duesLists->xCmdAll->click();
        QCOMPARE(s.sheets.size(), 1);
        const XlsxSheet sheet = readXlsx(s.sheets.first());
        QCOMPARE(sheet.text("D1"), kY + QStringLiteral("년 납입내역"));
        QCOMPARE(sheet.lastRow(), 10);   // four members from row 4, a blank row, the two totals
        QCOMPARE(sheet.text("H9"), QStringLiteral("×40,000"));
        QCOMPARE(sheet.text("H10"), QStringLiteral("○20,000"));
        QCOMPARE(s.g.p.state.gbBusy, false);
    }

    void excelButtonPeriodThenExport()
    {
        Screen s;
        s.top->parts().memberCommands->searches->askDate = [] {
            return members::RangeResult{true, kY + "-03-01", kY + "-03-31", true};
        };
        s.top->parts().memberCommands->searches->gLblDate_MouseDown();
        QCOMPARE(s.top->screen().listSearch(), QStringLiteral("날짜로검색"));
        QCOMPARE(s.keys(), QList<qint64>{2});
        // Another list overwrites gsRet and gsRet2; the sheet keeps the search's period.
        s.g.p.state.gsRet = QStringLiteral("5");
        s.g.p.state.gsRet2 = QStringLiteral("0");
        s.top->findChild<QPushButton *>(QStringLiteral("xCmdExcel"))->click();
        QCOMPARE(s.sheets.size(), 1);
        const XlsxSheet sheet = readXlsx(s.sheets.first());
        QCOMPARE(sheet.text("B4"), QStringLiteral("김둘"));
        QCOMPARE(sheet.text("E4"), QStringLiteral("27000"));   // both date forms within March
        QCOMPARE(sheet.text("E6"), QStringLiteral("27000"));
        QVERIFY(sheet.cells.value("E4").isNumber && sheet.cells.value("E6").isNumber);
        QCOMPARE(sheet.cells.value("E6").numberFormat, QStringLiteral("#,##0"));
        QVERIFY(s.exports.isEmpty());

        // A payer list (within the filter) replaces the payment-date result: the button now exports the selection.
        chooseMonth(5, true);
        s.top->parts().areaWindows->duesLists->xCmdNap->click();
        QCOMPARE(s.keys(), QList<qint64>{2});
        QCOMPARE(s.top->screen().listSearch(), QString());
        s.top->findChild<QPushButton *>(QStringLiteral("xCmdExcel"))->click();
        QCOMPARE(s.sheets.size(), 1);
        QCOMPARE(s.exports, QStringList{QStringLiteral("Excel")});
        QCOMPARE(s.g.p.state.gbBusy, false);
    }
};

QTEST_MAIN(TestDuesListsScreen)
#include "tst_dues_lists_screen.moc"
