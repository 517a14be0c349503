// The A4 label window offscreen: layouts, the first label, the line boxes, the honorific and the run it hands on.
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/print_dispatch.h"

#include "platform/codec.h"
#include "common/ui/twips.h"
#include "print/envelope_parts.h"
#include "support/dialog_answers.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace print;

namespace {

QString optionText(const TempProgram &p, const QString &name)
{
    return codec::fromAnsi(p.readFile(QStringLiteral("옵션/") + name));
}

QStringList optionLines(const TempProgram &p, const QString &name)
{
    return optionText(p, name).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A window of a run, shown as the chooser shows it.
struct Window {
    explicit Window(TempProgram &p, bool barcode = false) : run(runOf(barcode)), w(p.state, run, members::defaultCaptions())
    {
        w.show();
    }
    static PrintRun runOf(bool barcode)
    {
        PrintRun r;
        r.kind = 13;
        r.options.zipBarcode = barcode;
        return r;
    }
    PrintRun run;
    frmPLabelA4 w;

    void choose(int row)
    {
        w.xCboKindLabel->setCurrentIndex(row);
        emit w.xCboKindLabel->activated(row);
    }
    int visibleLabels() const
    {
        int n = 0;
        for (int k = 0; k < w.xShapeLabel.size(); ++k)
            n += w.xShapeLabel[k]->isVisible() && w.xOptLabel[k]->isVisible();
        return n;
    }
};

} // namespace

class TestFrmPLabelA4 : public QObject {
    Q_OBJECT
private slots:
    void firstUse()
    {
        TempProgram p;
        Window win(p);
        frmPLabelA4 &w = win.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("A4용지 라벨 인쇄"));
        QCOMPARE(w.xCboKindLabel->currentIndex(), 4);
        QCOMPARE(w.xCboKindLabel->count(), 12);
        QCOMPARE(w.xCboColor->count(), 16);
        // The missing measure file's defaults, drawn as loaded.
        QCOMPARE(w.xTxtA->text(), QStringLiteral("15.1"));
        QCOMPARE(w.xTxtB->text(), QStringLiteral("38"));
        QCOMPARE(w.xTxtD->text(), QStringLiteral("102"));
        QCOMPARE(win.visibleLabels(), 14);
        QVERIFY(w.xOptLabel[0]->isChecked());
        QCOMPARE(w.settings().firstLabel, 0);
        QVERIFY(!w.xChkJung->isChecked());
        QVERIFY(w.Frame2->isHidden());
        QCOMPARE(w.Frame2->title(), QStringLiteral("문구넣기"));
        QCOMPARE(w.txtJung[0]->text(), QStringLiteral("안내문구"));
        QCOMPARE(w.xOptLabel[3]->toolTip(), QStringLiteral("4번째 라벨부터 인쇄"));
        // The line boxes name what each line prints.
        const QStringList texts{"주소", "주소 #2", "회사부서", "그룹2", "성명 & 직책", "우편번호"};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(w.PicJul[k]->text(), texts[k]);
        QVERIFY(w.PicJul[3]->isHidden());
        QVERIFY(w.PicJul[6]->isHidden());   // the chooser's barcode switch is off
        QCOMPARE(w.xTxtJon->text(), QStringLiteral(" 귀 하"));
        QCOMPARE(w.PicJul[4]->font().pointSizeF(), 13.0);
        QCOMPARE(w.PicJul[5]->font().pointSizeF(), 14.0);
        // The label frame is the label at full scale, its right edge kept.
        QCOMPARE(w.FramePos->geometry(), twips::rect(9735 - 102 * 56.7, 4320, 102 * 56.7, 38 * 56.7));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/lblA4Pos4.brv")));
        // The barcode box has a place of its own on each sheet, kept beside the sheet's measures.
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션/A4BarJulPos.brv")));
        QCOMPARE(w.settings().boxes[kLabelBarcodeBox], labelA4BarcodeDefault(w.settings()));
    }

    // Each sheet's drawing shows the label itself inside its step, with every box shown inside it; the barcode box
    // at the bars' own size where the labels are wide enough for them, and where they are not, no box but the
    // note that the sheet has no room for them.
    void everyBoxInsideTheLabel_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("bars");
        for (int sheet = 1; sheet <= kLabelA4Layouts; ++sheet)
            QTest::addRow("sheet %d", sheet) << sheet << (sheet == 1 || sheet == 2 || sheet == 4 || sheet == 5);
    }
    void everyBoxInsideTheLabel()
    {
        QFETCH(int, sheet);
        QFETCH(bool, bars);
        TempProgram p;
        Window win(p, true);
        frmPLabelA4 &w = win.w;
        win.choose(sheet);
        w.Command2->click();
        QCOMPARE(w.settings().labelSize().width(), labelA4Nominal(sheet).width());
        const QSizeF label = w.settings().labelSize() * kTwipsPerMm;
        QCOMPARE(w.xShapeOutline->geometry(), twips::rect(0, 0, label.width(), label.height()));
        QCOMPARE(w.PicJul[kLabelBarcodeBox]->isVisible(), bars);
        QCOMPARE(w.xLblNoBarcode->isVisible(), !bars);
        QCOMPARE(w.xLblNoBarcode->text(), labelNoBarcodeNote());
        QCOMPARE(w.PicJul[kLabelBarcodeBox]->size(), twips::rect(0, 0, 69.0 * kTwipsPerMm, 4.23 * kTwipsPerMm).size());
        const QRect outline = w.xShapeOutline->geometry().adjusted(0, 0, 1, 1);   // a pixel for the rounding
        QList<QWidget *> boxes(w.PicJul.begin(), w.PicJul.end());
        boxes << w.xTxtJon;
        for (QWidget *box : boxes)
            if (box->isVisible())
                QVERIFY2(outline.contains(box->geometry()), qPrintable(box->objectName()));
    }

    // The user's place of the barcode box stays with its sheet; another sheet keeps its own.
    void barcodePlaceKeptPerSheet()
    {
        TempProgram p;
        QPoint moved;
        {
            Window win(p, true);
            win.choose(4);
            win.w.Command2->click();
            QLabel *box = win.w.PicJul[kLabelBarcodeBox];
            QTest::mousePress(box, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseMove(box, QPoint(3, 3));
            QTest::mouseMove(box, QPoint(13, -17));
            QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(13, -17));
            moved = box->pos();
            QVERIFY(moved != QPoint());
            win.w.Command1[0]->click();
        }
        Window again(p, true);
        again.choose(5);
        QCOMPARE(again.w.settings().boxes[kLabelBarcodeBox], labelA4BarcodeDefault(again.w.settings()));
        again.choose(4);
        QCOMPARE(again.w.PicJul[kLabelBarcodeBox]->pos(), moved);
    }

    void barcodeBoxFollowsTheChooser()
    {
        TempProgram p;
        Window win(p, true);
        win.w.Command2->click();
        QVERIFY(win.w.FramePos->isVisible());
        QVERIFY(win.w.Picture2->isVisible());
        QVERIFY(win.w.PicJul[6]->isVisible());
        win.w.Command2->click();
        QVERIFY(win.w.FramePos->isHidden());
    }

    // The mock-up shows captions, no member's zip: its barcode box draws no bars and says that only ddd-ddd zips
    // get a barcode, in its caption and its tooltip.
    void barcodeBoxSaysWhichZipsGetOne()
    {
        TempProgram p;
        Window win(p, true);
        win.w.Command2->click();
        QLabel *box = win.w.PicJul[6];
        QVERIFY(box->isVisible());
        QCOMPARE(box->toolTip(), zipBarcodeNote());
        QVERIFY(box->toolTip().contains(QStringLiteral("ddd-ddd")));
        QVERIFY(box->pixmap().isNull());
        QCOMPARE(box->text(), QStringLiteral("우편번호 바코드(ddd-ddd만)"));
    }

    void layoutsReuseTheirLabels()
    {
        TempProgram p;
        Window win(p);
        win.choose(11);
        QCOMPARE(win.w.xShapeLabel.size(), 40);
        QCOMPARE(win.visibleLabels(), 40);
        QCOMPARE(win.w.xTxtA->text(), QStringLiteral("14"));
        win.choose(1);
        QCOMPARE(win.w.xShapeLabel.size(), 40);   // loaded and kept
        QCOMPARE(win.visibleLabels(), 8);
        QCOMPARE(win.w.xTxtA->text(), QStringLiteral("13.1"));
        QCOMPARE(win.w.xTxtB->text(), QStringLiteral("67.7"));
        QCOMPARE(win.w.xTxtD->text(), QStringLiteral("102"));
        QCOMPARE(win.w.PicJul[0]->font().pointSizeF(), 12.0);
        win.choose(11);
        QCOMPARE(win.w.xShapeLabel.size(), 40);
        QCOMPARE(win.w.PicJul[0]->font().pointSizeF(), 8.0);
    }

    void firstLabelGreysThoseBefore()
    {
        TempProgram p;
        Window win(p);
        win.choose(1);
        QTest::mouseClick(win.w.xOptLabel[5], Qt::LeftButton);
        QVERIFY(win.w.xOptLabel[5]->isChecked());
        for (int k = 0; k < 8; ++k)
            QCOMPARE(win.w.xShapeLabel[k]->border(), k < 5 ? QColor(224, 224, 224) : QColor(Qt::black));
        QCOMPARE(win.w.settings().firstLabel, 5);
        // The layout already shown changes nothing; another one starts again at label 0.
        win.w.xTxtA->setText(QStringLiteral("20"));
        win.choose(1);
        QCOMPARE(win.w.xTxtA->text(), QStringLiteral("20"));
        QCOMPARE(win.w.settings().firstLabel, 5);
        win.choose(2);
        QCOMPARE(win.w.settings().firstLabel, 0);
        QCOMPARE(win.w.xShapeLabel[4]->border(), QColor(Qt::black));
    }

    void headingRowIsLayoutOne()
    {
        TempProgram p;
        {
            Window win(p);
            win.choose(0);
            QCOMPARE(win.w.xCboKindLabel->currentIndex(), 1);
            QCOMPARE(win.w.layout(), 1);
            QCOMPARE(win.w.xTxtA->text(), QStringLiteral("13.1"));
            win.w.Command1[0]->click();
        }
        QCOMPARE(optionLines(p, QStringLiteral("lblKind.brv")), QStringList({"1"}));
        const QStringList measures = optionLines(p, QStringLiteral("lblA41.brv"));
        QCOMPARE(measures.mid(0, 4), QStringList({"13.1", "67.7", "6", "102"}));
        // The barcode box's place follows the measures: sheet 1's own, 3 mm in, at the bottom less the gap.
        LabelA4Settings one;
        one.layout = 1;
        one.measures = labelA4Defaults(1);
        const BoxPlace bars = labelA4BarcodeDefault(one);
        QCOMPARE(measures.mid(4), QStringList({QStringLiteral(" %1 ").arg(bars.left), QStringLiteral(" %1 ").arg(bars.top)}));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/lblA4Pos1.brv")));
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션/lblA40.brv")));
    }

    // Older versions kept the heading row as layout 0 with files of their own: they open as layout 1 with those
    // measures and line places, which are then stored as layout 1's.
    void storedHeadingRowOpensLayoutOne()
    {
        TempProgram p;
        const auto put = [&](const QString &name, const QString &text) {
            p.writeFile(QStringLiteral("옵션/") + name, codec::toAnsi(text));
        };
        put(QStringLiteral("lblKind.brv"), QStringLiteral("0\r\n"));
        put(QStringLiteral("lblA40.brv"), QStringLiteral("12\r\n67\r\n7\r\n101\r\n"));
        QStringList places;
        for (int i = 0; i < 12; ++i)
            places << QString::number(300 + 15 * i);
        put(QStringLiteral("lblA4Pos0.brv"), places.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        {
            Window win(p);
            QCOMPARE(win.w.xCboKindLabel->currentIndex(), 1);
            QCOMPARE(win.w.xTxtA->text(), QStringLiteral("12"));
            QCOMPARE(win.w.settings().boxes[0], (BoxPlace{300, 315}));
            QCOMPARE(win.w.PicJul[5]->pos(), QPoint(twips::px(450), twips::px(465)));
            win.w.close();
        }
        QCOMPARE(optionLines(p, QStringLiteral("lblKind.brv")), QStringList({"1"}));
        QCOMPARE(optionLines(p, QStringLiteral("lblA41.brv")).mid(0, 4), QStringList({"12", "67", "7", "101"}));
        QCOMPARE(optionLines(p, QStringLiteral("lblA4Pos1.brv")).first(), QStringLiteral(" 300 "));
    }

    void oneMemberSheets()
    {
        TempProgram p;
        Window win(p);
        QTest::mouseClick(win.w.ChkOne, Qt::LeftButton);
        QCOMPARE(win.w.ChkOne->text(), QStringLiteral("한사람만 채우기       장"));
        QVERIFY(win.w.txtJang->isVisible());
        win.w.txtJang->setText(QStringLiteral("3"));
        QCOMPARE(win.w.settings().sheetCount(), 3);
        QVERIFY(win.w.settings().oneMember);
        QTest::mouseClick(win.w.ChkOne, Qt::LeftButton);
        QCOMPARE(win.w.ChkOne->text(), QStringLiteral("한사람만 채우기"));
        QVERIFY(win.w.txtJang->isHidden());
        QCOMPARE(win.w.txtJang->text(), QStringLiteral("3"));
        QTest::mouseClick(win.w.xChkJung, Qt::LeftButton);
        QVERIFY(win.w.Frame2->isVisible());
    }

    // The user's honorific is the program's: typing it sets it, and closing stores it whatever was printed.
    void honorificKeptThroughClose()
    {
        TempProgram p;
        p.state.printEnv.gsHonorific = QStringLiteral(" 귀하");
        p.state.printEnv.giLineField[2] = -1;
        {
            Window win(p);
            QCOMPARE(win.w.xTxtJon->text(), QStringLiteral(" 귀하"));
            win.w.xTxtJon->selectAll();
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("님"));
            QApplication::sendEvent(win.w.xTxtJon, &typed);
            QCOMPARE(win.w.xTxtJon->text(), QStringLiteral("님"));
            QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral("님"));
            win.w.close();   // the title bar's close
        }
        const QStringList env = optionLines(p, QStringLiteral("Env70.brv"));
        QCOMPARE(env.first(), QStringLiteral("님"));
        QCOMPARE(env.at(15), QStringLiteral("-1 "));   // a field slot of -1 written unchanged
        QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral("님"));
    }

    void dragMovesTheNameLineAndTheHonorific()
    {
        TempProgram p;
        QStringList stored;
        {
            Window win(p);
            frmPLabelA4 &w = win.w;
            w.Command2->click();
            QLabel *name = w.PicJul[4];
            const QPoint start = name->pos(), jon = w.xTxtJon->pos();
            const QPoint line0 = w.PicJul[0]->pos();
            // The right button moves nothing.
            QTest::mousePress(name, Qt::RightButton, {}, QPoint(5, 5));
            QTest::mouseMove(name, QPoint(25, 15));
            QTest::mouseRelease(name, Qt::RightButton, {}, QPoint(25, 15));
            QCOMPARE(name->pos(), start);

            // The point taken follows the mouse.
            QTest::mousePress(name, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseMove(name, QPoint(25, 15));
            QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(name->pos(), start + QPoint(20, 10));
            QCOMPARE(w.xTxtJon->pos(), QPoint(name->geometry().right() + 1 + twips::px(30), name->y()));
            QVERIFY(w.xTxtJon->pos() != jon);
            QCOMPARE(w.PicJul[0]->pos(), line0);   // no other box follows
            QCOMPARE(w.settings().boxes[4], (BoxPlace{twips::of(name->x()), twips::of(name->y())}));
            stored = {QStringLiteral(" %1 ").arg(twips::of(name->x())), QStringLiteral(" %1 ").arg(twips::of(name->y()))};
            w.Command1[0]->click();
        }
        QCOMPARE(optionLines(p, QStringLiteral("lblA4Pos4.brv")).mid(8, 2), stored);
        // The next opening puts the box back there.
        Window again(p);
        QCOMPARE(again.w.settings().boxes[4].left, stored[0].trimmed().toDouble());
    }

    void moveUnderAnotherLayoutIsNotStored()
    {
        TempProgram p;
        {
            Window win(p);
            const QByteArray before = p.readFile(QStringLiteral("옵션/lblA4Pos4.brv"));
            QTest::mousePress(win.w.PicJul[0], Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseMove(win.w.PicJul[0], QPoint(3, 3));
            QTest::mouseMove(win.w.PicJul[0], QPoint(13, 3));
            QTest::mouseRelease(win.w.PicJul[0], Qt::LeftButton, {}, QPoint(13, 3));
            win.choose(2);
            win.w.close();
            QCOMPARE(p.readFile(QStringLiteral("옵션/lblA4Pos4.brv")), before);
        }
        QCOMPARE(optionLines(p, QStringLiteral("lblKind.brv")), QStringList({"2"}));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/lblA4Pos2.brv")));
    }

    // Continue stores the barcode box's place, then hands the filled run to the preview; the title bar's close
    // leaves that file alone.
    void continueHandsTheRunToThePreview()
    {
        TempProgram p;
        DialogAnswers answers;
        int previews = 0;
        LabelA4Settings seen;
        QStringList measuresThen, placesThen;
        setPreviewOpener([&](PrintRun &run, QWidget *) {
            ++previews;
            QCOMPARE(run.kind, 13);
            QVERIFY(run.settingsAs<LabelA4Settings>());
            seen = *run.settingsAs<LabelA4Settings>();
            measuresThen = optionLines(p, QStringLiteral("lblA45.brv"));
            placesThen = optionLines(p, QStringLiteral("lblA4Pos5.brv"));
        });
        {
            Window win(p, true);
            frmPLabelA4 &w = win.w;
            win.choose(5);
            w.Command2->click();
            QTest::mouseClick(w.xOptLabel[2], Qt::LeftButton);
            QTest::mousePress(w.PicJul[6], Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseMove(w.PicJul[6], QPoint(3, 3));
            QTest::mouseMove(w.PicJul[6], QPoint(3, -7));
            QTest::mouseRelease(w.PicJul[6], Qt::LeftButton, {}, QPoint(3, -7));
            QTest::mouseClick(w.xChkJung, Qt::LeftButton);
            w.txtJung[0]->setText(QStringLiteral("축 졸업"));
            w.xCboColor->setCurrentIndex(4);
            w.Command1[1]->click();
            QCOMPARE(previews, 1);
            QVERIFY(w.isVisible());   // the window stays for another preview
            QCOMPARE(seen.layout, 5);
            QCOMPARE(seen.measures.a, QStringLiteral("12.9"));
            QCOMPARE(seen.labelsPerSheet(), 16);
            QCOMPARE(seen.firstLabel, 2);
            QVERIFY(seen.barcode);
            QCOMPARE(seen.phrase.text, QStringLiteral("축 졸업"));
            QCOMPARE(seen.phrase.colour, 4);
            QCOMPARE(seen.boxes[6], (BoxPlace{twips::of(w.PicJul[6]->x()), twips::of(w.PicJul[6]->y())}));
            // The sheet's offsets are in their files when the preview opens: it reads them for every page.
            QCOMPARE(measuresThen, (QStringList{seen.measures.a, seen.measures.b, seen.measures.c, seen.measures.d,
                                                QStringLiteral(" %1 ").arg(seen.boxes[6].left),
                                                QStringLiteral(" %1 ").arg(seen.boxes[6].top)}));
            QCOMPARE(placesThen.value(8), QStringLiteral(" %1 ").arg(seen.boxes[4].left));

            // A later move is stored with the sheet's measures by any close, the title bar's too.
            QTest::mousePress(w.PicJul[6], Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseMove(w.PicJul[6], QPoint(3, 3));
            QTest::mouseMove(w.PicJul[6], QPoint(13, 3));
            QTest::mouseRelease(w.PicJul[6], Qt::LeftButton, {}, QPoint(13, 3));
            seen.boxes[6] = {twips::of(w.PicJul[6]->x()), twips::of(w.PicJul[6]->y())};
            w.close();
        }
        QCOMPARE(optionLines(p, QStringLiteral("lblA45.brv")).mid(4),
                 (QStringList{QStringLiteral(" %1 ").arg(seen.boxes[6].left), QStringLiteral(" %1 ").arg(seen.boxes[6].top)}));
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("옵션/A4BarJulPos.brv")));
        QCOMPARE(optionLines(p, QStringLiteral("AddA4Word.brv")).at(1), QStringLiteral("축 졸업"));
        QCOMPARE(answers.prompts, QStringList());
        setPreviewOpener({});
    }

    // One member's labels are the current member's: one the print table lacks is told so, and no preview opens.
    void oneMemberMissingFromThePrintTable()
    {
        TempProgram p;
        DialogAnswers answers;
        p.state.gsLoginId = QStringLiteral("look");
        const QList<qint64> keys = fixture::printGeneratedTable(
            p.state, {.members = 5, .sort = QStringLiteral("Order By codeman"), .leftOut = 1});
        QCOMPARE(keys.size(), 5);
        int previews = 0;
        setPreviewOpener([&](PrintRun &, QWidget *) { ++previews; });
        Window win(p);
        win.run.currentKey = keys.first();   // the member left out of the selection
        win.w.ChkOne->setChecked(true);
        win.w.Command1[1]->click();
        QCOMPARE(previews, 0);
        QCOMPARE(answers.prompts, QStringList{oneMemberMissingMessage()});
        win.run.currentKey = keys.last();
        win.w.Command1[1]->click();
        setPreviewOpener({});
        QCOMPARE(previews, 1);
        QCOMPARE(answers.prompts.size(), 1);
    }

    // A settings file that cannot be written is shown, not passed over; the others are still written.
    void aFailedSaveIsShown()
    {
        TempProgram p;
        DialogAnswers answers;
        {
            Window win(p);
            QVERIFY(QFile::remove(p.home() + QStringLiteral("옵션/lblA44.brv")));
            p.writeFile(QStringLiteral("옵션/lblA44.brv/blocker"), "x");   // a folder where the file goes
            win.w.close();
        }
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("옵션/Env70.brv")));
    }

    void registeredForKindThirteen()
    {
        TempProgram p;
        registerLabelA4Window(p.state);
        QVERIFY(kindWindow(13));
    }
};

QTEST_MAIN(TestFrmPLabelA4)
#include "tst_frm_plabel_a4.moc"
