// The sheet import's window over an .xls offscreen: with LibreOffice the grid shows the cells as the sheet shows
// them and no warning comes; without it (not on the search path) the stored values show and the warning that the
// formats were not read comes once, before the window.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"

#include "platform/xls_shown.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/area_windows.h"
#include "support/fixture_files.h"
#include "transfer/outside_db.h"
#include "transfer/ui/frm_get_excel.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void memberFile(TempProgram &p)
{
    rosterfixture::createMemberFile(p);
}

// The grid's cell at (row, column) once the window is open, and the window closed; empty when it never opened.
struct OpenedGrid {
    QString cell;
    bool opened = false;
    QTimer poll;
    OpenedGrid(int row, int column)
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this, row, column] {
            auto *w = qobject_cast<frmGetExcel *>(QApplication::activeModalWidget());
            if (!w)
                return;
            poll.stop();
            opened = true;
            cell = w->xGrdKyoY->model()->index(row, column).data().toString();
            w->close();
        });
        poll.start();
    }
};

} // namespace

class TestExcelImportWarning : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheSheetShows_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("LibreOffice") << true << QStringLiteral("06169") << QStringList();
        QTest::newRow("no LibreOffice") << false << QStringLiteral("6169")
                                        << QStringList{sheet::xlsValuesOnlyWarning(true)};
    }

    void showsWhatTheSheetShows()
    {
        QFETCH(bool, office);
        QFETCH(QString, zip);
        QFETCH(QStringList, warnings);
        LoadedTop s(memberFile);
        const QString xls = s.g.p.writeFile(QStringLiteral("명부.xls"), fixture::fixtureBytes(QStringLiteral("xls/shown-cells.xls")));
        s.g.answers.prompts.clear();
        QTemporaryDir emptyBin;
        const QByteArray oldPath = qgetenv("PATH");
        if (!office)
            qputenv("PATH", QFile::encodeName(emptyBin.path()));
        OpenedGrid grid(1, 1);
        s.top->parts().areaWindows->dbOpener->showExcelWindow(xls);
        qputenv("PATH", oldPath);
        QVERIFY(grid.opened);
        QCOMPARE(grid.cell, zip);
        QCOMPARE(s.g.answers.prompts, warnings);
    }
};

QTEST_MAIN(TestExcelImportWarning)
#include "tst_excel_import_warning.moc"
