// The diary, personal-sheet and free-form slip windows, and the kinds they register for.
#include "print/current_member.h"
#include "print/ui/diary_page_drawing.h"
#include "print/ui/frm_pdiary.h"
#include "print/ui/frm_tak.h"
#include "print/ui/print_dispatch.h"
#include "print/ui/sheet_windows.h"
#include "platform/db/database.h"
#include "print/giro_layout_schema.h"
#include "members/member_fixture.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Counts the preview's openings and keeps the last run it got.
struct FakePreview {
    FakePreview()
    {
        print::setPreviewOpener([this](print::PrintRun &run, QWidget *) {
            seen = run;
            ++opened;
        });
    }
    ~FakePreview() { print::setPreviewOpener({}); }
    print::PrintRun seen;
    int opened = 0;
};

QStringList gridContents(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << grid->item(r, c)->text();
        rows << cells.join(QLatin1Char('/'));
    }
    return rows;
}

int storedRows(const TempProgram &p)
{
    return db::Database::open(print::giroLayoutPath(p.home()))
        ->scalar(QStringLiteral("select count(*) from 택배1"))
        .toInt();
}

} // namespace

class TestFrmSheetWindows : public QObject {
    Q_OBJECT
private slots:
    void kindsRegistered()
    {
        TempProgram p;
        print::registerSheetWindows(p.state);
        for (int kind : {5, 6, 11, 14, 16, 17})
            QVERIFY2(print::kindWindow(kind), qPrintable(QString::number(kind)));
    }

    void memberOfTheRun()
    {
        TempProgram p;
        auto d = rosterfixture::createMemberFile(p);
        rosterfixture::addMember(*d, 7, {{1, QStringLiteral("홍길동")}, {3, QStringLiteral("서울")}});
        const members::RecordValues m = print::memberView(d.get(), 7);
        QCOMPARE(m.txtData[1], QStringLiteral("홍길동"));
        QCOMPARE(m.txtData[3], QStringLiteral("서울"));
        QVERIFY(print::memberView(d.get(), 8).txtData[1].isEmpty());
        QVERIFY(print::memberView(nullptr, 7).txtData[1].isEmpty());
    }

    void diarySidesAndUnload()
    {
        TempProgram p;
        FakePreview preview;
        print::PrintRun run;
        {
            print::FrmPDiary w(p.state, run);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("20\r\n25\r\n18\r\n90\r\n0\r\n0\r\n"));
            QVERIFY(w.OptTwo[0]->isChecked() && !w.Frame2->isVisible());
            QTest::mouseClick(w.OptTwo[1], Qt::LeftButton);
            QVERIFY(w.Frame2->isVisible());
            QTest::mouseClick(w.OptOdd[1], Qt::LeftButton);
            QTest::mouseClick(w.OptTwo[0], Qt::LeftButton);
            QVERIFY(!w.Frame2->isVisible());
            w.txtPos[0]->setText(QStringLiteral("21"));
            QTest::mouseClick(w.Command1[1], Qt::LeftButton);
            QCOMPARE(preview.opened, 1);
            QVERIFY(w.isVisible());
            const auto *s = preview.seen.settingsAs<print::DiarySettings>();
            QVERIFY(s && s->txtPos[0] == QStringLiteral("21") && !s->twoSided && s->evenSides);
            w.close();   // the close box saves as the close button does
        }
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("21\r\n25\r\n18\r\n90\r\n0\r\n1\r\n"));
        p.writeFile(QStringLiteral("옵션/Diary.brv"), "20\r\n25\r\n18\r\n90\r\n1\r\n0\r\n");
        print::FrmPDiary again(p.state, run);
        again.show();
        QVERIFY(again.OptTwo[1]->isChecked() && again.Frame2->isVisible() && again.OptOdd[0]->isChecked());
    }

    // The window draws the sheet: the boxes where the typed distances put them, redrawn as they are typed.
    void diaryPageDrawing()
    {
        TempProgram p;
        print::PrintRun run;
        print::FrmPDiary w(p.state, run);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        print::DiaryPageDrawing *d = w.picPage;
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->sketch().boxes.size(), 18);
        // Left of the settings, with the note's arrow pointing at it.
        QVERIFY(d->geometry().right() < w.txtPos[0]->geometry().left());
        QCOMPARE(d->sketch().boxes[1].top(), 45.0);
        w.txtPos[1]->selectAll();
        QTest::keyClicks(w.txtPos[1], QStringLiteral("30"));
        QCOMPARE(d->sketch().boxes[1].top(), 50.0);
        // Painted: a box's middle in the box colour, the gap between two columns in the page's white.
        const QImage shot = d->grab().toImage();
        const print::DiaryPageSketch &k = d->sketch();
        QCOMPARE(shot.pixelColor(d->toWidget(k.boxes[7].center()).toPoint()), print::DiaryPageDrawing::kBox);
        const QPointF gap((k.boxes[0].right() + k.boxes[6].left()) / 2, k.boxes[0].center().y());
        QCOMPARE(shot.pixelColor(d->toWidget(gap).toPoint()), print::DiaryPageDrawing::kPage);
        // The settings saved are the ones typed.
        w.close();
        QCOMPARE(p.readFile(QStringLiteral("옵션/Diary.brv")), QByteArray("20\r\n30\r\n18\r\n90\r\n0\r\n0\r\n"));
    }

    void personalSheet()
    {
        TempProgram p;
        FakePreview preview;
        print::PrintRun run;
        print::FrmCustPrint w(p.state, run);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.chkCust[0], Qt::LeftButton);
        QVERIFY(w.chkCust[0]->isChecked());
        QTest::mouseClick(w.chkCust[1], Qt::LeftButton);
        QVERIFY(w.chkCust[0]->isChecked() && w.chkCust[1]->isChecked());
        QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        QCOMPARE(preview.opened, 1);
        QVERIFY(preview.seen.settingsAs<print::PersonalSheetSettings>()->memoPage);
        QVERIFY(!w.isVisible());   // printing closes it
        print::FrmCustPrint next(p.state, run);
        QVERIFY(!next.chkCust[1]->isChecked());
    }

    // First use makes the file and the twelve rows; add, delete, print and the height as the buttons go.
    void freeFormEditor()
    {
        TempProgram p;
        FakePreview preview;
        DialogAnswers answers;
        print::PrintRun run;
        {
            print::FrmTak w(p.state, run, members::defaultCaptions());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.DBGrid1->rowCount(), 12);
            QCOMPARE(w.rows().first().top + w.rows().first().left, QStringLiteral("3020"));
            QCOMPARE(w.rows().at(1).top + w.rows().at(1).left, QStringLiteral("3060"));
            QCOMPARE(storedRows(p), 12);
            QCOMPARE(w.txtHeight->text(), QStringLiteral("297"));
            QCOMPARE(w.cboItem->count(), 35);
            // The current row fills the editor: a text row shows the free-text box, a field row its entry.
            w.DBGrid1->setCurrentCell(0, 0);
            QVERIFY(w.txtInput->isVisible());
            QCOMPARE(w.txtInput->text(), QStringLiteral("성    명 :"));
            w.DBGrid1->setCurrentCell(1, 0);
            QVERIFY(!w.txtInput->isVisible());
            QCOMPARE(w.cboItem->currentIndex(), 1);
            QCOMPARE(w.cboFont->currentText(), QStringLiteral("17"));

            // A free text added behind four blanks goes last until the next reload.
            w.cboItem->setCurrentIndex(print::kFreeTextItem);
            emit w.cboItem->activated(print::kFreeTextItem);
            QVERIFY(w.txtInput->isVisible());
            w.txtTop->setText(QStringLiteral("100"));
            w.txtLeft->setText(QStringLiteral("5"));
            w.txtInput->setText(QStringLiteral("보내는 분"));
            QTest::mouseClick(w.cmdButton[0], Qt::LeftButton);
            QCOMPARE(w.DBGrid1->rowCount(), 13);
            QCOMPARE(gridContents(w.DBGrid1).last(), QStringLiteral("100/5/    보내는 분/17"));
            QCOMPARE(w.DBGrid1->currentRow(), 12);
            // A value too long for its field is refused, naming it, and nothing is stored.
            w.txtTop->setText(QStringLiteral("1000"));
            QTest::mouseClick(w.cmdButton[1], Qt::LeftButton);
            QVERIFY(answers.prompts.last().startsWith(QStringLiteral("세로")));
            QCOMPARE(gridContents(w.DBGrid1).last(), QStringLiteral("100/5/    보내는 분/17"));
            // Deleting the last row leaves the new last row current.
            QTest::mouseClick(w.cmdButton[2], Qt::LeftButton);
            QCOMPARE(w.DBGrid1->rowCount(), 12);
            QCOMPARE(w.DBGrid1->currentRow(), 11);
            QCOMPARE(storedRows(p), 12);

            // The run gets the layout in the file's order: a row just added, last in the grid, comes first.
            w.txtTop->setText(QStringLiteral("5"));
            w.txtLeft->setText(QStringLiteral("5"));
            QTest::mouseClick(w.cmdButton[0], Qt::LeftButton);
            QVERIFY(gridContents(w.DBGrid1).last().startsWith(QStringLiteral("5/5/")));
            w.txtHeight->setText(QStringLiteral("150"));
            QTest::mouseClick(w.Command1[1], Qt::LeftButton);
            QCOMPARE(preview.opened, 1);
            const auto *s = preview.seen.settingsAs<print::FreeFormSettings>();
            QVERIFY(s && s->rows.size() == 13 && s->slipsPerPage() == 1);
            QCOMPARE(s->rows.first().top + u'/' + s->rows.first().left, QStringLiteral("5/5"));
            QTest::mouseClick(w.cmdButton[2], Qt::LeftButton);   // the grid's last row: the one just added
            QCOMPARE(storedRows(p), 12);
            w.close();   // the close box forgets the height
        }
        QCOMPARE(p.readFile(QStringLiteral("옵션/기타.brv")), QByteArray("297\r\n"));
        db::Database::open(print::giroLayoutPath(p.home()))->execute(QStringLiteral("delete from 택배1"));
        {
            print::FrmTak w(p.state, run, members::defaultCaptions());
            w.show();
            QCOMPARE(w.DBGrid1->rowCount(), 12);   // an empty layout gets the defaults again
            while (w.DBGrid1->rowCount() > 0)
                QTest::mouseClick(w.cmdButton[2], Qt::LeftButton);
            const int before = preview.opened;
            QTest::mouseClick(w.Command1[1], Qt::LeftButton);
            QCOMPARE(preview.opened, before);
            QCOMPARE(answers.prompts.last(), QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다"));
            w.txtHeight->setText(QStringLiteral("120.5"));
            QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        }
        QCOMPARE(p.readFile(QStringLiteral("옵션/기타.brv")), QByteArray("120.5\r\n"));
    }

    // Cells are edited and rows deleted in the grid itself; a value too long for its field is refused there too.
    void gridEditsAndDeletes()
    {
        TempProgram p;
        DialogAnswers answers;
        print::PrintRun run;
        print::FrmTak w(p.state, run, members::defaultCaptions());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.DBGrid1->item(0, 3)->setText(QStringLiteral("15"));
        QCOMPARE(print::readLayout(*db::Database::open(print::giroLayoutPath(p.home()))).first().size,
                 QStringLiteral("15"));
        w.DBGrid1->item(0, 0)->setText(QStringLiteral("1000"));
        QVERIFY(!answers.prompts.isEmpty() && answers.prompts.last().startsWith(QStringLiteral("세로")));
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QStringLiteral("30"));
        QCOMPARE(print::readLayout(*db::Database::open(print::giroLayoutPath(p.home()))).first().top,
                 QStringLiteral("30"));
        w.DBGrid1->setFocus();
        w.DBGrid1->setCurrentCell(11, 0);
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete);
        QCOMPARE(w.DBGrid1->rowCount(), 11);
        QCOMPARE(w.DBGrid1->currentRow(), 10);
        QCOMPARE(storedRows(p), 11);
    }

    // Moving through rows with Null fields writes nothing.
    void movingWritesNothing()
    {
        TempProgram p;
        {
            auto d = db::Database::open(print::ensureGiroLayoutFile(p.home()));
            d->execute(QStringLiteral("insert into 택배1 (세로, 가로) values ('10', '10')"));
            d->execute(QStringLiteral("insert into 택배1 (세로, 가로) values ('20', '10')"));
        }
        print::PrintRun run;
        {
            print::FrmTak w(p.state, run, members::defaultCaptions());
            w.show();
            w.DBGrid1->setCurrentCell(1, 0);
            w.DBGrid1->setCurrentCell(0, 0);
        }
        QCOMPARE(db::Database::open(print::giroLayoutPath(p.home()))
                     ->scalar(QStringLiteral("select count(*) from 택배1 where 내용 is null and 크기 is null"))
                     .toInt(),
                 2);
    }
};

QTEST_MAIN(TestFrmSheetWindows)
#include "tst_frm_sheet_windows.moc"
