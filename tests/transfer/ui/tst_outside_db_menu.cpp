// The main screen's menu "데이타 결합(외부)" offscreen: its twenty entries, an outside table merged through the table
// window's seam, and a workbook imported through the sheet window's seam with the target-file question answered
// both ways, the list reloaded and the file switch offered after a new member file.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/area_windows.h"

#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/ui/frm_add_ok.h"
#include "platform/db/database.h"
#include "platform/spreadsheet_reader.h"
#include "members/member_list.h"
#include "transfer/import_runs.h"
#include "transfer/outside_db.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"
#include "transfer/ui/mapping_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <xlsxwriter.h>

namespace {

void oneMember(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("기존회원")}});
}

QAction *entry(frmTop &top, int index)
{
    return top.findChild<QAction *>(QStringLiteral("mnuDbType_%1").arg(index));
}

QString writeWorkbook(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    const char *names[] = {"가회원", "나회원", "다회원"};
    for (int r = 0; r < 3; ++r) {
        worksheet_write_string(ws, lxw_row_t(r), 0, names[r], nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 1, "20240301", nullptr);
    }
    workbook_close(wb);
    return path;
}

transfer::FieldMapping nameAndBirthday()
{
    transfer::FieldMapping m;
    m.choices = {2, 23};   // 성명, 참고4 (생일)
    return m;
}

} // namespace

class TestOutsideDbMenu : public QObject {
    Q_OBJECT
private slots:
    void twentyEntries();
    void outsideTableMerged();
    void workbookImported_data();
    void workbookImported();
};

void TestOutsideDbMenu::twentyEntries()
{
    LoadedTop t(oneMember);
    for (int i = 0; i < transfer::kDbTypeCount; ++i) {
        QAction *a = entry(*t.top, i);
        QVERIFY(a);
        QCOMPARE(a->text(), transfer::dbType(i).caption);
    }
    QCOMPARE(entry(*t.top, 13)->text(), QStringLiteral("FoxPro 3.0"));
    // The submenu follows the merge menus in the File menu.
    QStringList file;
    for (QAction *a : qobject_cast<QWidget *>(entry(*t.top, 0)->parent())->parentWidget()->actions())
        file << a->text();
    const qsizetype own = file.indexOf(QStringLiteral("데이타 결합(외부)"));
    QCOMPARE(file.mid(own - 3, 4),
             (QStringList{"zu인명", "데이타결합", "데이타 결합(Brevold)", "데이타 결합(외부)"}));
    // A cancelled file dialog: nothing shown, nothing asked.
    bool shown = false;
    t.top->parts().areaWindows->dbOpener->chooseFile = [](const QString &, const QString &, const QString &) {
        return QString();
    };
    t.top->parts().areaWindows->dbOpener->showDbfWindow = [&](importsrc::Source &, const QString &) { shown = true; };
    entry(*t.top, 2)->trigger();
    QVERIFY(!shown);
    QVERIFY(t.g.answers.prompts.isEmpty());
}

void TestOutsideDbMenu::outsideTableMerged()
{
    LoadedTop t(oneMember);
    AppState &state = t.g.p.state;
    // A member file of ours stands for the outside Access file: two members to merge.
    QDir().mkpath(t.g.p.home() + QStringLiteral("밖"));
    const QString outside = t.g.p.home() + QStringLiteral("밖/동창회.mdb");
    {
        auto d = data::createMemberFile(outside);
        rosterfixture::addMember(*d, 7, {{1, QStringLiteral("밖회원1")}});
        rosterfixture::addMember(*d, 8, {{1, QStringLiteral("밖회원2")}});
    }
    auto source = importsrc::openSource(outside, importsrc::SourceKind::Access);
    t.g.answers.type(QString::number(source->tables().indexOf(data::kMemberTable) + 1));
    source.reset();
    QCOMPARE(t.top->screen().list().rowCount(), 1);
    t.top->parts().areaWindows->dbOpener->chooseFile = [&](const QString &, const QString &, const QString &) {
        return outside;
    };
    // The program's own table window: column 1 (성명) to 성명, then the merge button.
    whenOpen<frmGetDbf>([&](frmGetDbf &w) {
        w.screen->cboField[1]->setCurrentIndex(2);
        QTest::mouseClick(w.cmdGet[0], Qt::LeftButton);
    });
    t.g.answers.answer(vbOK);
    entry(*t.top, 0)->trigger();
    QCOMPARE(t.g.answers.prompts.last(), QStringLiteral("2건의 데이타가 성공적으로 결합되었습니다"));
    QCOMPARE(t.top->screen().list().rowCount(), 3);   // the list was reloaded
    QCOMPARE(state.gsDbName, QStringLiteral("Member.mdb"));
}

void TestOutsideDbMenu::workbookImported_data()
{
    QTest::addColumn<int>("option");   // frmAddOk's choice
    QTest::newRow("into the open file") << 0;
    QTest::newRow("into a new file, then the switch") << 1;
}

void TestOutsideDbMenu::workbookImported()
{
    QFETCH(int, option);
    LoadedTop t(oneMember);
    AppState &state = t.g.p.state;
    const QString workbook = writeWorkbook(t.g.p.home() + QStringLiteral("문서/명단.xlsx"));
    const QString newFile = state.gsDbDir + QStringLiteral("명단.mdb");
    // The screen's settings reach the run: the birthday field marked as a date, the automatic member code on.
    t.top->screen().fieldOptions().set(members::FieldOption::Date, 22, true);
    t.top->parts().memberPanel->xChkNumber->setChecked(true);
    t.top->parts().memberPanel->xTxtCount->setText(QStringLiteral("7"));
    t.top->parts().memberPanel->xTxtCount0->setText(QStringLiteral("3"));

    t.top->parts().areaWindows->dbOpener->chooseFile = [&](const QString &, const QString &, const QString &) {
        return workbook;
    };
    QString offered;
    bool waitOverQuestion = true;
    // The program's own sheet window with the mapping set on its boxes, then the target-file question.
    whenOpen<frmGetExcel>([&](frmGetExcel &w) {
        const QList<int> choices = nameAndBirthday().choices;
        for (int i = 0; i < choices.size() && i < w.screen->cboField.size(); ++i)
            w.screen->cboField[i]->setCurrentIndex(choices[i]);
        // What the question offers is checked after the run: a failed check in here would leave it open.
        whenOpen<frmAddOk>([&](frmAddOk &d) {
            offered = d.xOptFile[1]->text();
            waitOverQuestion = QGuiApplication::overrideCursor() != nullptr;
            d.xOptFile[option]->setChecked(true);
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGet[0], Qt::LeftButton);
    });
    t.g.answers.answer(vbOK);
    QStringList switchOffered;
    t.top->seams.chooseMemberFile = [&](int index) {
        switchOffered << QString::number(index);
        return newFile;
    };
    entry(*t.top, 8)->trigger();

    QCOMPARE(offered, QStringLiteral("명단.mdb를 만들고 추가"));
    // The wait pointer shows while the workbook is read and the rows are written, never over the question, and
    // it is gone once the run is over.
    QVERIFY(!waitOverQuestion);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(t.g.answers.prompts.contains(QStringLiteral("3건의 엑셀자료가 성공적으로 결합되었습니다")));
    QVERIFY(QFile::exists(t.g.p.home() + QStringLiteral("Excel/중복자료명단.txt")));
    auto read = [](db::Database &d) {
        QStringList rows;
        const db::Recordset rs =
            d.query(QStringLiteral("select 성명, 참고4, 참고14 from [회원명부] where 성명 <> '기존회원' order by codeman"));
        for (const QVariantList &r : rs.rows())
            rows << r.at(0).toString() + QLatin1Char('|') + r.at(1).toString() + QLatin1Char('|') + r.at(2).toString();
        return rows;
    };
    const QStringList expected{"가회원|2024.03.01|7001", "나회원|2024.03.01|7002", "다회원|2024.03.01|7003"};
    if (option == 0) {
        QVERIFY(switchOffered.isEmpty());
        QCOMPARE(state.gsDbName, QStringLiteral("Member.mdb"));
        QCOMPARE(read(*state.gdbMember), expected);
        QCOMPARE(t.top->screen().list().rowCount(), 4);
        QVERIFY(!QFile::exists(newFile));
    } else {
        QCOMPARE(switchOffered, QStringList{"0"});
        QCOMPARE(state.gsDbName, QStringLiteral("명단.mdb"));
        QCOMPARE(read(*state.gdbMember), expected);
        QCOMPARE(t.top->screen().list().rowCount(), 3);
    }
}

QTEST_MAIN(TestOutsideDbMenu)
#include "tst_outside_db_menu.moc"
