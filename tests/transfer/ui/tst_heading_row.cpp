// A sheet that starts with a row of headings, imported through its window offscreen: the import asks whether to
// leave the row out before it writes anything; 예 imports the members without it and the window's count follows,
// 아니요 imports the row as well. A sheet without headings is not asked about.
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"

#include "data/ui/frm_add_ok.h"
#include "platform/db/database.h"
#include "screen/ui/area_windows.h"
#include "screen/ui/frm_top.h"
#include "support/xlsx_builder.h"
#include "transfer/field_mapping.h"
#include "transfer/outside_db.h"
#include "transfer/sheet_extent.h"
#include "transfer/ui/frm_get_excel.h"
#include "transfer/ui/mapping_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

void memberFile(TempProgram &p) { rosterfixture::createMemberFile(p); }

QByteArray inline_(const char *ref, const QString &text)
{
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text.toUtf8() + "</t></is></c>";
}

// Rows of 이름 / 핸드폰 (or, without headings, members from row 1 on).
QByteArray sheetRows(bool headings)
{
    QByteArray out;
    int r = 1;
    if (headings)
        out += "<row r=\"1\">" + inline_("A1", QStringLiteral("이름")) + inline_("B1", QStringLiteral("핸드폰")) + "</row>";
    for (int i = 1; i <= 3; ++i, ++r) {
        const int row = headings ? r + 1 : r;
        const QByteArray a = "A" + QByteArray::number(row), b = "B" + QByteArray::number(row);
        out += "<row r=\"" + QByteArray::number(row) + "\">" + inline_(a.constData(), QStringLiteral("회원%1").arg(i)) +
               inline_(b.constData(), QStringLiteral("010-1234-000%1").arg(i)) + "</row>";
    }
    return out;
}

int memberCount(LoadedTop &s)
{
    return s.g.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt();
}

} // namespace

class TestHeadingRow : public QObject {
    Q_OBJECT
private slots:
    void headingRowIsAskedAbout_data()
    {
        QTest::addColumn<bool>("headings");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("count");
        QTest::newRow("headings, 예") << true << int(vbYes) << 3 << QStringLiteral("3건");
        QTest::newRow("headings, 아니요") << true << int(vbNo) << 4 << QStringLiteral("4건");
        QTest::newRow("no headings") << false << -1 << 3 << QStringLiteral("3건");
    }
    void headingRowIsAskedAbout()
    {
        QFETCH(bool, headings);
        QFETCH(int, answer);
        QFETCH(int, added);
        QFETCH(QString, count);
        LoadedTop s(memberFile);
        const int before = memberCount(s);
        const QString path = s.g.p.home() + QStringLiteral("Member.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(fixture::worksheetXml(sheetRows(headings)))));
        s.g.answers.prompts.clear();
        if (answer >= 0)
            s.g.answers.answer(answer);
        QString shownCount;
        whenOpen<frmGetExcel>([&](frmGetExcel &w) {
            w.screen->cboField[0]->setCurrentIndex(2);    // 성명
            w.screen->cboField[1]->setCurrentIndex(15);   // 휴대폰
            whenOpen<frmAddOk>([](frmAddOk &d) {
                d.xOptFile[0]->setChecked(true);   // into the open member file
                QTest::mouseClick(d.Command1[0], Qt::LeftButton);
            });
            QTest::mouseClick(w.cmdGet[0], Qt::LeftButton);
            shownCount = w.gLblCount->text();
            if (w.isVisible())
                w.close();
        });
        s.top->parts().areaWindows->dbOpener->showExcelWindow(path);
        QCOMPARE(memberCount(s) - before, added);
        QCOMPARE(shownCount, count);
        QVERIFY(!s.g.answers.prompts.isEmpty());
        QCOMPARE(s.g.answers.prompts.first() == transfer::headingQuestion(), headings);
        QCOMPARE(s.g.p.state.gdbMember
                     ->scalar(QStringLiteral("select count(*) from [회원명부] where 성명 = '이름'"))
                     .toInt(),
                 answer == vbNo ? 1 : 0);
        QCOMPARE(s.g.answers.unanswered, 1);   // only the closing message: no other box came
    }
};

QTEST_MAIN(TestHeadingRow)
#include "tst_heading_row.moc"
