#include "print/ui/frm_continuous_sheet.h"

#include "common/print_environment.h"
#include "platform/codec.h"
#include "print/envelope_parts.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using print::FrmContinuousSheet;

namespace {

QStringList fileLines(const TempProgram &p, const QString &relative)
{
    return codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

members::RecordValues member()
{
    members::RecordValues m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[2] = QStringLiteral("회장");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[4] = QStringLiteral("1번지");
    m.txtData[5] = QStringLiteral("03000");
    m.txtData[9] = QStringLiteral("동문상사");
    m.ChkAdd = true;
    return m;
}

struct Window {
    explicit Window(TempProgram &p, const print::ContinuousSheetKind &kind = print::postcardSheet())
        : w(p.state, run, kind, member())
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    print::PrintRun run;
    FrmContinuousSheet w;
};

// Five generated members with six-digit zips in codeman order, signed in as "look", the first left out of the print
// table; every member's key.
QList<qint64> printAllButTheFirst(TempProgram &p)
{
    p.state.gsLoginId = QStringLiteral("look");
    return fixture::printGeneratedTable(p.state, {.members = 5,
                                                  .oldZips = fixture::OldZips::Every,
                                                  .sort = QStringLiteral("Order By codeman"),
                                                  .leftOut = 1});
}

} // namespace

class TestFrmContinuousSheet : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheFilesAndTheMember()
    {
        TempProgram p;
        Window win(p);
        QCOMPARE(win.w.options[0]->text(), QStringLiteral("45"));
        QVERIFY(!win.w.FramePos->isVisible());
        QVERIFY(!win.w.options[6]->isVisibleTo(&win.w));   // the postcard's name size is never shown
        QTest::mouseClick(win.w.Command2, Qt::LeftButton);
        QVERIFY(win.w.FramePos->isVisible() && win.w.Picture2->isVisible());
        QCOMPARE(win.w.PicJul[0]->text(), QStringLiteral("서울 종로구"));
        QCOMPARE(win.w.PicJul[2]->text(), QStringLiteral("동문상사"));
        QVERIFY(!win.w.PicJul[3]->isVisible());   // two address lines and the company line by default
        QCOMPARE(win.w.PicJul[4]->text(), QStringLiteral("홍길동 회장"));
        QVERIFY(!win.w.PicJul[6]->isVisible());   // no barcode box on postcards
        QCOMPARE(FrmContinuousSheet::twips(win.w.Text1_4->pos()), QPoint(780 + 3435 + 30, 1140));
        QTest::mouseClick(win.w.Command2, Qt::LeftButton);
        QVERIFY(!win.w.FramePos->isVisible() && !win.w.Picture2->isVisible());
    }

    // The name box follows the mouse; the honorific box is placed after it; Close stores both.
    void dragOfTheNameBoxAndClose()
    {
        TempProgram p;
        p.state.printEnv.giLineField[2] = -1;
        Window win(p);
        QTest::mouseClick(win.w.Command2, Qt::LeftButton);
        QLabel *name = win.w.PicJul[4];
        const QPoint before = name->pos();
        QTest::mousePress(name, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(name, QPoint(25, 15));
        QTest::mouseMove(name, QPoint(5, 5));   // where the box was taken: it stays
        QTest::mouseRelease(name, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(name->pos(), before + QPoint(20, 10));
        const QPoint nameTwips = FrmContinuousSheet::twips(name->pos());
        QCOMPARE(FrmContinuousSheet::twips(win.w.Text1_4->pos()), QPoint(nameTwips.x() + 3435 + 30, nameTwips.y()));
        // A right-button drag moves nothing.
        QTest::mousePress(name, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(name, QPoint(45, 45));
        QTest::mouseRelease(name, Qt::RightButton, Qt::NoModifier, QPoint(45, 45));
        QCOMPARE(name->pos(), before + QPoint(20, 10));
        // A resize keeps the dragged place (the line editor is placed once).
        win.w.resize(win.w.size() + QSize(1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(name->pos(), before + QPoint(20, 10));

        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QVERIFY(!win.w.isVisible());
        const QStringList positions = fileLines(p, QStringLiteral("옵션/card4julpos.brv"));
        QCOMPARE(positions.size(), 12);
        QCOMPARE(positions[8], QStringLiteral(" %1 ").arg(780 + 300));
        QCOMPARE(positions[9], QStringLiteral(" %1 ").arg(1140 + 150));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/Env70.brv")).value(0), QStringLiteral(" 귀 하"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/Env70.brv")).value(15), QStringLiteral("-1 "));   // kept in the file
        QCOMPARE(p.state.printEnv.giLineField[2], 0);   // and 0 from now on
        QCOMPARE(fileLines(p, QStringLiteral("옵션/card4.brv")).value(0), QStringLiteral("45"));
    }

    // The box opens with the honorific in use and an untouched Close keeps it, leading blank and all.
    void honorificKeptThroughClose_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("untouched") << QString() << QStringLiteral(" 귀 하");
        QTest::newRow("typed") << QStringLiteral("님") << QStringLiteral("님");
    }

    void honorificKeptThroughClose()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TempProgram p;
        Window win(p);
        QCOMPARE(win.w.Text1_4->text(), QStringLiteral(" 귀 하"));
        if (!typed.isEmpty()) {
            QTest::mouseClick(win.w.Command2, Qt::LeftButton);
            win.w.Text1_4->selectAll();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);   // typed, as an input method gives it
            QApplication::sendEvent(win.w.Text1_4, &key);
        }
        QCOMPARE(p.state.printEnv.gsHonorific, stored);
        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QCOMPARE(fileLines(p, QStringLiteral("옵션/Env70.brv")).value(0), stored);
        QCOMPARE(loadPrintEnvironment(p.home()).gsHonorific, stored);
    }

    // Hidden boxes are read and stored like the others.
    void hiddenLineBoxesKeepTheirPlaces()
    {
        TempProgram p;
        p.state.printEnv.giLineCount = 0;
        auto moved = print::postcardSheet().designBoxes;
        moved[3] = QPoint(600, 1500);
        print::saveBoxPositions(print::postcardSheet(), p.home(), moved, QPoint());
        Window win(p);
        QTest::mouseClick(win.w.Command2, Qt::LeftButton);
        QVERIFY(!win.w.PicJul[2]->isVisible() && !win.w.PicJul[3]->isVisible());
        QCOMPARE(FrmContinuousSheet::twips(win.w.PicJul[3]->pos()), QPoint(600, 1500));
        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QCOMPARE(fileLines(p, QStringLiteral("옵션/card4julpos.brv")).mid(6, 2), QStringList({" 600 ", " 1500 "}));
    }

    // The title bar's close box stores the options, not the positions nor the honorific file.
    void closeBoxStoresTheOptionsOnly()
    {
        TempProgram p;
        Window win(p);
        const QByteArray positions = p.readFile(QStringLiteral("옵션/card4julpos.brv"));
        QTest::mouseClick(win.w.Command2, Qt::LeftButton);
        QTest::mousePress(win.w.PicJul[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(win.w.PicJul[0], QPoint(15, 5));
        QTest::mouseRelease(win.w.PicJul[0], Qt::LeftButton, Qt::NoModifier, QPoint(15, 5));
        win.w.options[0]->setText(QStringLiteral(" 47"));
        win.w.close();
        QCOMPARE(fileLines(p, QStringLiteral("옵션/card4.brv")).value(0), QStringLiteral(" 47"));
        QCOMPARE(p.readFile(QStringLiteral("옵션/card4julpos.brv")), positions);
        QVERIFY(p.readFile(QStringLiteral("옵션/Env70.brv")).isEmpty());
    }

    // Continue hands the run, with the settings as the boxes hold them, to the preview.
    void continueHandsTheRunToThePreview()
    {
        TempProgram p;
        const QList<qint64> keys = printAllButTheFirst(p);
        print::PrintRun seen;
        int opened = 0;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            seen = run;
            ++opened;
        });
        Window win(p, print::labelSheet());
        win.run.kind = 14;
        win.run.currentKey = keys.last();
        win.w.options[3]->setText(QStringLiteral("5"));
        win.w.ChkOne->setChecked(true);
        win.w.txtJang->setText(QStringLiteral("2"));
        QTest::mouseClick(win.w.Command1[1], Qt::LeftButton);
        print::setPreviewOpener({});
        QCOMPARE(opened, 1);
        QVERIFY(win.w.isVisible());
        QCOMPARE(seen.kind, 14);
        const auto *s = seen.settingsAs<print::ContinuousSettings>();
        QVERIFY(s);
        QCOMPARE(s->recordsPerPage(), 10);
        QCOMPARE(s->oneMemberLabels(), 20);
        QVERIFY(s->oneMember);
        QCOMPARE(s->boxes[0], QPoint(240, 240));
        QVERIFY(!s->barcode);   // the chooser's barcode box is not ticked
    }

    void labelStartRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        for (int r = 1; r <= 6; ++r)
            QTest::addRow("%d of 6", r) << QString::number(r) << QString::number(r) << QString();
        QTest::newRow("7") << "7" << "1" << "처음 시작 줄수가 전체 줄수보다 클 수 없습니다";
        QTest::newRow("0") << "0" << "1" << "처음 시작 줄수가 0보다 작을 수 없습니다.";
        QTest::newRow("empty") << "" << "1" << "처음 시작 줄수가 0보다 작을 수 없습니다.";
    }

    void labelStartRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        TempProgram p;
        DialogAnswers answers;
        Window win(p, print::labelSheet());
        QLineEdit *start = win.w.options[6];
        QVERIFY(start->isVisible());
        start->setFocus();
        start->setText(typed);
        win.w.options[0]->setFocus();
        QCOMPARE(start->text(), shown);
        QCOMPARE(answers.prompts, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // One member's labels are the current member's: one the print table lacks is told so, and no preview opens.
    void oneMemberMissingFromThePrintTable()
    {
        TempProgram p;
        DialogAnswers answers;
        const QList<qint64> keys = printAllButTheFirst(p);
        int opened = 0;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { ++opened; });
        Window win(p, print::labelSheet());
        win.run.kind = 14;
        win.run.currentKey = keys.first();   // the member left out of the selection
        win.w.ChkOne->setChecked(true);
        QTest::mouseClick(win.w.Command1[1], Qt::LeftButton);
        QCOMPARE(opened, 0);
        QCOMPARE(answers.prompts, QStringList{print::oneMemberMissingMessage()});
        // Unticked, the run prints the whole table.
        win.w.ChkOne->setChecked(false);
        QTest::mouseClick(win.w.Command1[1], Qt::LeftButton);
        print::setPreviewOpener({});
        QCOMPARE(opened, 1);
        QCOMPARE(answers.prompts.size(), 1);
    }

    // With the chooser's barcode box ticked, Continue hands the barcode box's place as dragged.
    void continueHandsTheBarcodeBox()
    {
        TempProgram p;
        print::PrintRun seen;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) { seen = run; });
        print::PrintRun run;
        run.kind = 14;
        run.options.zipBarcode = true;
        FrmContinuousSheet w(p.state, run, print::labelSheet(), member());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QTest::mousePress(w.PicJul[6], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(w.PicJul[6], QPoint(15, 9));
        QTest::mouseRelease(w.PicJul[6], Qt::LeftButton, Qt::NoModifier, QPoint(15, 9));
        QTest::mouseClick(w.Command1[1], Qt::LeftButton);
        print::setPreviewOpener({});
        const auto *s = seen.settingsAs<print::ContinuousSettings>();
        QVERIFY(s);
        QCOMPARE(s->barcode, std::optional<QPoint>(QPoint(240 + 150, 1920 + 60)));
    }

    // The label window's barcode box draws bars only for a member whose zip gets them on paper (ddd-ddd), a word
    // for a five-digit zip, and its tooltip says which zips get one.
    void labelBarcodeSampleFollowsTheZip_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("bars");
        QTest::newRow("five digits") << QStringLiteral("03000") << false;
        QTest::newRow("ddd-ddd") << QStringLiteral("135-792") << true;
    }
    void labelBarcodeSampleFollowsTheZip()
    {
        QFETCH(QString, zip);
        QFETCH(bool, bars);
        TempProgram p;
        print::PrintRun run;
        run.options.zipBarcode = true;
        members::RecordValues m = member();
        m.txtData[5] = zip;
        FrmContinuousSheet w(p.state, run, print::labelSheet(), m);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QLabel *box = w.PicJul[6];
        QVERIFY(box->isVisible());
        QCOMPARE(box->toolTip(), print::zipBarcodeNote());
        QVERIFY(box->toolTip().contains(QStringLiteral("ddd-ddd")));
        QCOMPARE(!box->pixmap().isNull(), bars);
        QCOMPARE(box->text(), bars ? QString() : QStringLiteral("바코드 없음(5자리 우편번호)"));
    }

    // The label window's barcode box shows while the chooser's barcode box is ticked and is stored with Close.
    void labelBarcodeBox()
    {
        TempProgram p;
        print::PrintRun run;
        run.options.zipBarcode = true;
        FrmContinuousSheet w(p.state, run, print::labelSheet(), member());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(w.PicJul[6]->isVisible());
        QCOMPARE(FrmContinuousSheet::twips(w.PicJul[6]->pos()), QPoint(240, 1920));
        QTest::mousePress(w.PicJul[6], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(w.PicJul[6], QPoint(25, 3));
        QTest::mouseRelease(w.PicJul[6], Qt::LeftButton, Qt::NoModifier, QPoint(25, 3));
        w.options[1]->setText(QStringLiteral(" 281 "));
        QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        QCOMPARE(fileLines(p, QStringLiteral("옵션/lbl80BarJulPos.brv")), QStringList({" 540 ", " 1890 "}));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/lbl80julpos.brv")).size(), 12);
        QCOMPARE(fileLines(p, QStringLiteral("옵션/lbl80.brv")).value(1), QStringLiteral("281"));   // trimmed by Close
    }
};

QTEST_MAIN(TestFrmContinuousSheet)
#include "tst_frm_continuous_sheet.moc"
