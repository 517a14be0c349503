#include "print/ui/frm_envelope.h"

#include "print/envelope_layout.h"
#include "print/sender_block.h"
#include "print/zip_barcode.h"
#include "print/ui/print_dispatch.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QtTest>

using print::FrmEnvelope;

namespace {

members::RecordValues member(const QString &zip = QStringLiteral("03000"))
{
    members::RecordValues m;
    m.txtData[1] = QStringLiteral("홍길동");
    m.txtData[2] = QStringLiteral("회장");
    m.txtData[3] = QStringLiteral("서울 종로구");
    m.txtData[4] = QStringLiteral("1번지");
    m.txtData[5] = zip;
    return m;
}

struct Window {
    Window(TempProgram &p, int kind, bool barcode = false, int rows = 3, const QString &zip = QStringLiteral("03000"))
        : run(makeRun(kind, barcode)), w(p.state, run, member(zip), rows)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    static print::PrintRun makeRun(int kind, bool barcode)
    {
        print::PrintRun r;
        r.kind = kind;
        r.options.zipBarcode = barcode;
        return r;
    }
    print::PrintRun run;
    FrmEnvelope w;
};

void focusOut(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

// A left-button drag of a box by `by` pixels.
void drag(QWidget *box, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint grip(5, 5);
    QTest::mousePress(box, button, Qt::NoModifier, grip);
    QTest::mouseMove(box, grip + by);
    QTest::mouseRelease(box, button, Qt::NoModifier, grip);
}

// A control's place on the screen's inner area, in twips.
QRect twipsRect(const FrmEnvelope &w, const QWidget *control)
{
    return QRect(FrmEnvelope::twips(control->mapTo(w.inner, QPoint(0, 0))), control->size() * 15);
}

// A control as a failure names it: its name, else its text.
QString described(const QWidget *c)
{
    if (!c->objectName().isEmpty())
        return c->objectName();
    if (auto *l = qobject_cast<const QLabel *>(c))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(c))
        return b->text();
    return QString::fromLatin1(c->metaObject()->className());
}

// The gap between two rectangles in pixels, 0 when they touch or overlap.
int gap(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

} // namespace

class TestFrmEnvelope : public QObject {
    Q_OBJECT
private slots:
    // Each screen opens on an empty folder, writes its files with the defaults and shows them, with the controls
    // of its kind.
    void opensOnAnEmptyFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QString>("recipientLeft");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("senderShown");
        QTest::addColumn<bool>("lengthShown");
        QTest::addColumn<bool>("barcodeShown");
        QTest::addColumn<bool>("startNumber");
        QTest::newRow("7") << 7 << "send.brv" << "90" << "편지봉투 인쇄" << true << true << false << true;
        QTest::newRow("8") << 8 << "send8.brv" << "90" << "편지봉투 인쇄" << true << true << false << true;
        QTest::newRow("19") << 19 << "send19.brv" << "90" << "편지봉투 인쇄" << false << false << true << true;
        QTest::newRow("18") << 18 << "jung.brv" << "100" << "중봉투(연속용지)" << true << true << false << true;
        QTest::newRow("9") << 9 << "Card.brv" << "110" << "일반봉투,카드,엽서 인쇄" << true << true << false << false;
        QTest::newRow("10") << 10 << "big.brv" << "180" << "대봉투(연속용지)" << true << true << false << true;
    }

    void opensOnAnEmptyFolder()
    {
        QFETCH(int, kind);
        QFETCH(QString, settingsFile);
        QFETCH(QString, recipientLeft);
        QFETCH(QString, caption);
        QFETCH(bool, senderShown);
        QFETCH(bool, lengthShown);
        QFETCH(bool, barcodeShown);
        QFETCH(bool, startNumber);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, kind);
        const QStringList lines = p.optionLines(settingsFile);
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines.value(2), recipientLeft);
        QCOMPARE(win.w.Text1[6]->text(), lines.value(2));
        QCOMPARE(win.w.Text1[4]->text(), p.state.printEnv.gsHonorific);
        QCOMPARE(win.w.Text2[1]->text(), QStringLiteral(" 요 금 별 납"));
        QCOMPARE(win.w.windowTitle(), caption);
        QCOMPARE(win.w.FrameSend->isVisible(), senderShown);
        QCOMPARE(win.w.Picture1->isVisible(), win.w.FrameSend->isVisible());   // kind 19 has no mark either
        QCOMPARE(win.w.Text1[8]->isVisible(), lengthShown);
        QCOMPARE(win.w.PicJul[6]->isVisible(), barcodeShown);
        QCOMPARE(win.w.txtSu != nullptr, startNumber);
        QCOMPARE(win.w.txtMan->text(), QStringLiteral("3"));   // the print table's rows
        QCOMPARE(win.w.PicJul[0]->text(), QStringLiteral("서울 종로구"));
        QCOMPARE(win.w.PicJul[4]->text(), QStringLiteral("홍길동 회장"));
        QCOMPARE(win.w.settings().PicJul, print::envelopeDefaults(kind, p.state.printEnv).PicJul);
        QVERIFY(!p.optionLines(print::envelopeVariant(kind).lineBoxFile).isEmpty());
    }

    // The wrapper screen: its 18-line record with "3 단", the wrapper phrases drawn into their boxes when ticked,
    // no count and no layout menu; a dragged phrase box is stored in Mun.brv.
    void wrapperScreen()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 12);
        const QStringList record = p.optionLines(QStringLiteral("News3.brv"));
        QCOMPARE(record.size(), 18);
        QCOMPARE(record.value(5), QStringLiteral("12"));
        QVERIFY(win.w.optDan[1]->isChecked());
        QCOMPARE(win.w.windowTitle(), QStringLiteral("신문띠지 인쇄 셋팅"));
        QVERIFY(!win.w.txtMan && !win.w.txtSu && !win.w.ChkJung && !win.w.mnuFileOpen[0]);
        QVERIFY(!win.w.PicJul[6]->isVisible());
        win.w.xChkMun[0]->setChecked(true);
        QVERIFY(win.w.PicJul[6]->isVisible());
        QCOMPARE(win.w.PicJul[6]->text(), QStringLiteral("정기간행물"));
        win.w.xTxtMun[0]->setText(QStringLiteral("안내문"));
        QCOMPARE(win.w.PicJul[6]->text(), QStringLiteral("정기간행물"));   // drawn when ticked
        win.w.xChkMun[0]->setChecked(false);
        QVERIFY(!win.w.PicJul[6]->isVisible());
        win.w.xChkMun[1]->setChecked(true);
        drag(win.w.PicJul[7], {10, -10});
        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QVERIFY(!win.w.isVisible());
        const QStringList phrases = p.optionLines(QStringLiteral("Mun.brv"));
        QCOMPARE(phrases.value(1), QStringLiteral("안내문"));
        QCOMPARE(phrases.value(3).trimmed(), QStringLiteral("1"));
        QCOMPARE(phrases.value(8), QStringLiteral(" %1 ").arg(960 + 150));
        QCOMPARE(phrases.value(9), QStringLiteral(" %1 ").arg(6120 - 150));
    }

    // The chooser's barcode option shows the barcode box; frmCard has none.
    void barcodeOption()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window putSend(p, 8, true);
        QVERIFY(putSend.w.PicJul[6]->isVisible());
        Window card(p, 9, true);
        QVERIFY(!card.w.PicJul[6]->isVisible());
    }

    // A drag moves the box and its follower; an untouched box keeps the number it was read with; a drop outside
    // the envelope comes back to its edge; a right-button drag moves nothing; the save stores the places.
    void dragAndSave()
    {
        TempProgram p;
        QStringList boxes{"5040", "3720", "5041", "4020", "5040", "4320", "5040", "4980", "5700", "4620",
                          "8040", "5070"};
        p.writeFile(QStringLiteral("옵션/NorJulPos.brv"), boxes.join("\r\n").toLatin1() + "\r\n");
        Window win(p, 7);
        QLabel *name = win.w.PicJul[4];
        const QPoint before = name->pos();
        drag(name, {20, 10});
        QCOMPARE(name->pos(), before + QPoint(20, 10));
        QCOMPARE(FrmEnvelope::twips(win.w.Text1[4]->pos()), QPoint(5700 + 300 + 3435 + 30, 4620 + 150));
        drag(win.w.PicJul[0], {0, -4});
        QCOMPARE(FrmEnvelope::twips(win.w.ChkSendMan[1]->pos()), QPoint(5040, 3720 - 60 - 285 - 30));
        drag(win.w.PicJul[5], {2000, 0});   // far past the right edge
        const QRect envelope = win.w.Shape1->geometry();
        QCOMPARE(win.w.PicJul[5]->geometry().right(), envelope.right());
        const QPoint zip = win.w.PicJul[5]->pos();
        drag(win.w.PicJul[5], {-30, 0}, Qt::RightButton);
        QCOMPARE(win.w.PicJul[5]->pos(), zip);
        // A resize runs no second opening: the drags and an edited count stay.
        win.w.txtMan->setText(QStringLiteral("2"));
        win.w.resize(win.w.size() + QSize(20, 20));
        QCoreApplication::processEvents();
        QCOMPARE(name->pos(), before + QPoint(20, 10));
        QCOMPARE(win.w.txtMan->text(), QStringLiteral("2"));

        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QVERIFY(!win.w.isVisible());
        const QStringList saved = p.optionLines(QStringLiteral("NorJulPos.brv"));
        QCOMPARE(saved.value(2), QStringLiteral(" 5041 "));   // untouched: as read, not rounded to a pixel
        QCOMPARE(saved.value(8), QStringLiteral(" 6000 "));
        QCOMPARE(saved.value(9), QStringLiteral(" 4770 "));
        QCOMPARE(saved.value(1), QStringLiteral(" 3660 "));
        QCOMPARE(saved.value(10), QStringLiteral(" %1 ").arg(FrmEnvelope::twips(zip).x()));
        QVERIFY(FrmEnvelope::twips(zip).x() + 2295 <= 420 + 11055);
    }

    // The drawing's pieces per screen: the dimension arrows, the sender bracket, the paper-length arrow with the
    // length box, the wrapper screen's sample recipient, the barcode box's sample bars; the line boxes show their
    // text whole.
    void drawingPieces_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("senderArrows");
        QTest::addColumn<bool>("sampleRecipient");
        QTest::addColumn<bool>("barcodePicture");
        QTest::newRow("7") << 7 << true << false << true;
        QTest::newRow("19") << 19 << false << false << true;
        QTest::newRow("18") << 18 << true << false << true;
        QTest::newRow("9") << 9 << true << false << false;
        QTest::newRow("10") << 10 << true << false << true;
        QTest::newRow("12") << 12 << true << true << false;
    }

    void drawingPieces()
    {
        QFETCH(int, kind);
        QFETCH(bool, senderArrows);
        QFETCH(bool, sampleRecipient);
        QFETCH(bool, barcodePicture);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, kind, true, 3, QStringLiteral("135-792"));   // a zip that gets bars
        const auto shown = [&](const char *name) {
            auto *w = win.w.findChild<QWidget *>(QLatin1String(name));
            return w && w->isVisible();
        };
        for (const char *name : {"Line1_0", "Line1_2", "Line1_4", "Line3_0", "Line3_1"})
            QVERIFY2(shown(name), name);
        for (int head : {0, 1, 2, 3, 8, 9, 10, 11})
            QVERIFY2(shown(qPrintable(QStringLiteral("Line2_%1").arg(head))), qPrintable(QString::number(head)));
        // The sender's margins and rule go with the sender block (kind 19 has none).
        for (const char *name : {"Line1_1", "Line1_3", "Line1_5", "Line1_6", "Line6", "Line4", "Line5", "Line7"})
            QVERIFY2(shown(name) == senderArrows, name);
        for (int head : {4, 5, 6, 7, 12, 13, 14, 15})
            QVERIFY2(shown(qPrintable(QStringLiteral("Line2_%1").arg(head))) == senderArrows,
                     qPrintable(QString::number(head)));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(shown(qPrintable(QStringLiteral("linPaper_%1").arg(i))), win.w.Text1[8]->isVisible());
        QCOMPARE(shown("Picture2"), !sampleRecipient);   // the balloon on the four envelope screens
        QCOMPARE(shown("PicFeed"), kind == 9);            // the feed positions' drawing under their options
        for (const char *name : {"Label2_7", "Label1_4", "Label1_5", "Label1_6", "Label1_7"})
            QVERIFY2(shown(name) == sampleRecipient, name);
        if (sampleRecipient)
            QCOMPARE(win.w.findChild<QLabel *>(QStringLiteral("Label2_7"))->text(), QStringLiteral("받는 사람"));
        QCOMPARE(!win.w.PicJul[6]->pixmap().isNull(), barcodePicture);
        for (int i = 0; i < 6; ++i)
            QVERIFY(win.w.PicJul[i]->fontMetrics().height() <= win.w.PicJul[i]->contentsRect().height());
    }

    // The barcode box tells which zips get bars, and shows bars only when the zip box's zip is one of them: the
    // bars of that zip, or a word for a five-digit zip.
    void barcodeBoxFollowsTheZip_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("bars");
        QTest::newRow("five digits") << QStringLiteral("03000") << false;
        QTest::newRow("ddd-ddd") << QStringLiteral("135-792") << true;
        QTest::newRow("ddd-ddd with blanks") << QStringLiteral(" 135-080 ") << true;
        QTest::newRow("six digits, no dash") << QStringLiteral("135792") << false;
    }

    void barcodeBoxFollowsTheZip()
    {
        QFETCH(QString, zip);
        QFETCH(bool, bars);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 7, true, 3, zip);
        QLabel *box = win.w.PicJul[6];
        QVERIFY(box->isVisible());
        QCOMPARE(box->toolTip(),
                 QStringLiteral("우편번호가 6자리(ddd-ddd)일 때만 바코드가 인쇄됩니다. 5자리 우편번호에는 인쇄되지 않습니다."));
        QCOMPARE(!box->pixmap().isNull(), bars);
        QCOMPARE(box->text().isEmpty(), bars);
        if (bars) {
            // The picture is that zip's code: its bars' columns hold black, the gaps between them do not.
            const QImage picture = box->pixmap().toImage();
            const QString digits = zip.trimmed().remove(u'-');
            const QList<QRectF> want = print::sampleBarcodeBars(picture.size(), digits);
            QCOMPARE(want.size(), print::zipBarcodeBars(0, digits).size());
            QVERIFY(want != print::sampleBarcodeBars(picture.size(), QStringLiteral("000000")));
            const int mid = picture.height() / 2;
            for (const QRectF &bar : want)
                QCOMPARE(picture.pixelColor(int(bar.center().x()), mid), QColor(Qt::black));
        } else {
            QVERIFY(box->text().contains(QStringLiteral("5자리")));
        }
    }

    // The sample barcode: the sample zip's 28 bars, left to right across the whole box and inside it.
    void sampleBarcodeBars()
    {
        const QSize box(271, 20);
        const QList<QRectF> bars = print::sampleBarcodeBars(box);
        QCOMPARE(bars.size(), 28);
        QCOMPARE(bars.first().left(), 0.0);
        QCOMPARE(bars.last().right(), 271.0);
        for (int k = 1; k < bars.size(); ++k)
            QVERIFY(bars[k].left() > bars[k - 1].right());
        for (const QRectF &bar : bars)
            QVERIFY(QRectF(QPointF(0, 0), QSizeF(box)).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(bar));
        QVERIFY(print::sampleBarcodeBars(QSize()).isEmpty());
    }

    // The sender lines show their text on their own white, apart from the block around them.
    void senderLinesStandOut()
    {
        TempProgram p;
        Window win(p, 7);
        QLineEdit *line = win.w.txtSend[0];
        const QPalette colours = line->palette();
        QVERIFY(colours.color(QPalette::Text) != colours.color(QPalette::Base));
        QVERIFY(win.w.FrameSend->palette().color(QPalette::Window) != colours.color(QPalette::Base));
    }

    // While the button is still held, a box pulled past the envelope's corner stays inside the drawing.
    void dragKeptInsideDuringTheMove()
    {
        TempProgram p;
        Window win(p, 7);
        QLabel *line = win.w.PicJul[1];
        const QRect envelope = win.w.Shape1->geometry();
        const QPoint grip(5, 5);
        QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(line, grip + QPoint(-2000, -2000));
        QCOMPARE(line->pos(), envelope.topLeft());
        QTest::mouseMove(line, grip + QPoint(4000, 4000));
        QCOMPARE(line->geometry().bottomRight(), envelope.bottomRight());
        QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, grip);
        QCOMPARE(win.w.settings().PicJul[1], FrmEnvelope::twips(line->pos()));
    }

    // "보내는 사람" cleared empties the lines and sets the sizes to 10; ticked again it shows the stored sender;
    // the close then leaves the stored sender alone.
    void senderCheck()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        {
            Window win(p, 7);
            win.w.txtSend[0]->setText(QStringLiteral("동문회 사무국"));
            win.w.txtSend[7]->setText(QStringLiteral("12"));
            QTest::mouseClick(win.w.cmdAddName[0], Qt::LeftButton);
            QCOMPARE(win.w.txtSend[0]->text(), QStringLiteral("동문회 사무국"));
            win.w.ChkSendMan[0]->setChecked(false);
            QCOMPARE(win.w.txtSend[0]->text(), QString());
            QCOMPARE(win.w.txtSend[7]->text(), QStringLiteral("10"));
            win.w.ChkSendMan[0]->setChecked(true);
            QCOMPARE(win.w.txtSend[0]->text(), QStringLiteral("동문회 사무국"));
            QCOMPARE(win.w.txtSend[7]->text(), QStringLiteral("12"));
            win.w.ChkSendMan[0]->setChecked(false);
            win.w.reject();
        }
        Window again(p, 7);
        QVERIFY(again.w.ChkSendMan[0]->isChecked());   // nothing saved: the file's value
        QCOMPARE(again.w.txtSend[0]->text(), QStringLiteral("동문회 사무국"));
    }

    // An Access file where the sender file goes is refused with a message naming it and left as it was; the
    // block still takes lines, and storing or closing touches nothing.
    void accessSenderFileRefused()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        p.copyAccessSample(QStringLiteral("jet4-sample.mdb"), QStringLiteral("보내는사람/Send.mdb"));
        const QByteArray before = p.readFile(QStringLiteral("보내는사람/Send.mdb"));
        DialogAnswers answers;
        {
            Window win(p, 7);
            QCOMPARE(answers.prompts.size(), 1);
            QVERIFY(answers.prompts[0].contains(QStringLiteral("Send.mdb")));
            win.w.txtSend[0]->setText(QStringLiteral("동문회"));
            QTest::mouseClick(win.w.cmdAddName[0], Qt::LeftButton);
            QCOMPARE(win.w.txtSend[0]->text(), QStringLiteral("동문회"));
            win.w.reject();
        }
        QCOMPARE(p.readFile(QStringLiteral("보내는사람/Send.mdb")), before);
        QCOMPARE(answers.prompts.size(), 1);
    }

    // The phrase boxes show for a stored 1 only: a stored 2 (dimmed) hides them as 0 does.
    void phraseBoxesByTheStoredValue_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("2") << QByteArray("2") << false;
    }

    void phraseBoxesByTheStoredValue()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, shown);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/putsendJung.brv"), stored + "\r\nphrase\r\n10\r\n80\r\n10\r\n");
        Window win(p, 7);
        QCOMPARE(win.w.txtJung[0]->isVisible(), shown);
        QCOMPARE(win.w.txtJung[0]->text(), QStringLiteral("phrase"));
        QCOMPARE(win.w.settings().ChkJung, stored.toInt());
        win.w.ChkJung->setCheckState(Qt::Checked);
        QVERIFY(win.w.txtJung[3]->isVisible());
    }

    // An edited sender is written back on closing; Enter and Down go through the lines in order, line 7 included.
    void senderEditedAndKeys()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        {
            Window win(p, 18);
            win.w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&win.w));
            win.w.txtSend[5]->setFocus();
            QTest::keyClick(win.w.txtSend[5], Qt::Key_Down);
            QVERIFY(win.w.txtSend[6]->hasFocus());
            QTest::keyClick(win.w.txtSend[6], Qt::Key_Up);
            QVERIFY(win.w.txtSend[5]->hasFocus());
            QTest::keyClick(win.w.txtSend[5], Qt::Key_Return);
            QVERIFY(win.w.txtSend[6]->hasFocus());
            win.w.txtSend[6]->setText(QStringLiteral("전화 02-123-4567"));
            win.w.reject();
        }
        Window again(p, 18);
        QCOMPARE(again.w.txtSend[6]->text(), QStringLiteral("전화 02-123-4567"));
    }

    // Leaving a size box: 2..30 lays the block out, another value gives the message once and "10", 0 is taken.
    void sizeBoxLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("message");
        QTest::newRow("9p") << "9p" << "9" << false;
        QTest::newRow("31") << "31" << "10" << true;
        QTest::newRow("1") << "1" << "10" << true;
        QTest::newRow("empty") << "" << "0" << false;
    }

    void sizeBoxLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, message);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 7);
        DialogAnswers answers;
        win.w.txtSend[8]->setText(typed);
        focusOut(win.w.txtSend[8]);
        QCOMPARE(win.w.txtSend[8]->text(), shown);
        QCOMPARE(answers.prompts, message ? QStringList{print::kSenderSizeMessage} : QStringList());
    }

    // A size lays the block out with the screen's factor: line 1 starts where line 0 ends.
    void sizeLaysTheBlockOut()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 18);
        win.w.txtSend[7]->setText(QStringLiteral("20"));
        focusOut(win.w.txtSend[7]);
        // frmJung prints 0.5 mm a point: 20 points are 567 twips, line 1 at 360 + 567.
        QCOMPARE(win.w.txtSend[1]->y(), (360 + 567) / 15);
        win.w.txtSend[9]->setText(QStringLiteral("0"));
        focusOut(win.w.txtSend[9]);
        win.w.txtSend[8]->setText(QStringLiteral("10"));
        focusOut(win.w.txtSend[8]);
        QVERIFY(!win.w.txtSend[2]->isVisibleTo(win.w.FrameSend));   // a size of 0 hides its line
    }

    // The save names each file it could not write and keeps the screen open; the others are written.
    void saveFailureKeepsTheScreen()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 7);
        QVERIFY(QFile::remove(p.home() + QStringLiteral("옵션/send.brv")));
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/send.brv")));   // a folder where the file goes
        QVERIFY(QFile::remove(p.home() + QStringLiteral("옵션/NorJulPos.brv")));
        win.w.Text1[6]->setText(QStringLiteral("95"));
        DialogAnswers answers;
        QTest::mouseClick(win.w.Command1[0], Qt::LeftButton);
        QVERIFY(win.w.isVisible());
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains(QStringLiteral("send.brv")));
        QCOMPARE(win.w.Text1[6]->text(), QStringLiteral("95"));
        QCOMPARE(p.optionLines(QStringLiteral("NorJulPos.brv")).size(), 12);
        QVERIFY(p.optionLines(QStringLiteral("putsendJung.brv")).size() == 5);
    }

    // Continue hands the settings as the screen holds them to the preview; nothing is saved.
    void previewGetsTheSettings()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 8);
        win.w.Text1[6]->setText(QStringLiteral("1,5"));
        win.w.Text1[4]->setText(QStringLiteral("님"));
        drag(win.w.PicJul[1], {10, 0});
        print::EnvelopeSettings seen;
        int calls = 0;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            ++calls;
            QVERIFY(run.settingsAs<print::EnvelopeSettings>());
            seen = *run.settingsAs<print::EnvelopeSettings>();
        });
        QTest::mouseClick(win.w.Command1[1], Qt::LeftButton);
        print::setPreviewOpener({});
        QCOMPARE(calls, 1);
        QCOMPARE(seen.kind, 8);
        QCOMPARE(seen.recipientLeft, QStringLiteral("1,5"));
        QCOMPARE(seen.PicJul[1], QPoint(5040 + 150, 4020));
        QCOMPARE(seen.txtMan, QStringLiteral("3"));
        QCOMPARE(p.state.printEnv.gsHonorific, QStringLiteral("님"));
        QCOMPARE(p.optionLines(QStringLiteral("send8.brv")).value(2), QStringLiteral("90"));
        QVERIFY(win.w.isVisible());
    }

    // The mark editor hook edits the screen's mark values; without one the button does nothing.
    void markEditorHook()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 7);
        win.w.Text2[0]->setText(QStringLiteral("종로"));
        QString postOfficeSeen;
        print::setMarkEditor([&](print::MarkValues &mark, QWidget *) {
            postOfficeSeen = mark.postOffice;
            mark.top = QStringLiteral("22");
            mark.text = QStringLiteral("요금후납");
        });
        QTest::mouseClick(win.w.cmdSuPost, Qt::LeftButton);
        print::setMarkEditor({});
        QCOMPARE(postOfficeSeen, QStringLiteral("종로"));
        QCOMPARE(win.w.Text2[1]->text(), QStringLiteral("요금후납"));
        QCOMPARE(win.w.settings().mark.top, QStringLiteral("22"));
    }

    // The start number left becomes gsStartNo by its leading number; the box keeps what was typed.
    void startNumber()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 10);
        win.w.txtSu->setText(QStringLiteral("0012abc"));
        focusOut(win.w.txtSu);
        QCOMPARE(p.state.printEnv.gsStartNo, QStringLiteral("12"));
        QCOMPARE(win.w.txtSu->text(), QStringLiteral("0012abc"));
    }

    // A layout saved and opened again through the path handler; an existing file is asked about.
    void layoutSavedAndOpened()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        const QString folder = print::layoutFolder(p.home(), 7);
        QVERIFY(QDir().mkpath(folder));
        Window win(p, 7);
        win.w.Text1[6]->setText(QStringLiteral("77"));
        drag(win.w.PicJul[2], {6, 4});
        const QPoint moved = win.w.settings().PicJul[2];
        win.w.saveLayout(folder + QStringLiteral("봉투1"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("봉투1.txt")));
        QVERIFY(win.w.windowTitle().endsWith(QStringLiteral("봉투1.txt")));

        win.w.Text1[6]->setText(QStringLiteral("60"));
        drag(win.w.PicJul[2], {-20, 0});
        win.w.openLayout(folder + QStringLiteral("봉투1.txt"));
        QCOMPARE(win.w.Text1[6]->text(), QStringLiteral("77"));
        QCOMPARE(win.w.settings().PicJul[2], moved);
        QCOMPARE(FrmEnvelope::twips(win.w.PicJul[2]->pos()), moved);

        DialogAnswers answers;
        answers.answer(vbNo);
        win.w.Text1[6]->setText(QStringLiteral("50"));
        win.w.saveLayout(folder + QStringLiteral("봉투1"));
        QCOMPARE(answers.prompts, QStringList{print::kLayoutExistsText});
        win.w.openLayout(folder + QStringLiteral("봉투1.txt"));
        QCOMPARE(win.w.Text1[6]->text(), QStringLiteral("77"));   // the refused save left the file

        // An unreadable file changes nothing and says so.
        win.w.Text1[6]->setText(QStringLiteral("66"));
        win.w.openLayout(folder + QStringLiteral("없는파일.txt"));
        QCOMPARE(win.w.Text1[6]->text(), QStringLiteral("66"));
        QCOMPARE(answers.prompts.size(), 2);
    }

    // The 파일 menu's entries ask through their own dialogs, which start in the screen's layout folder, made when
    // missing; a cancelled dialog changes nothing.
    void layoutMenuDialogs()
    {
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, 18);
        QList<print::LayoutDialog> asked;
        QList<bool> folderThere;
        QString answer;
        win.w.askLayoutPath = [&](const print::LayoutDialog &d) {
            asked << d;
            folderThere << QFileInfo(d.folder).isDir();
            return answer;
        };
        const QString folder = p.home() + QStringLiteral("인쇄폼저장/중봉투/");
        const QString title = win.w.windowTitle();
        win.w.mnuFileOpen[1]->trigger();   // cancelled
        QCOMPARE(win.w.windowTitle(), title);
        answer = folder + QStringLiteral("봉투2");
        win.w.Text1[6]->setText(QStringLiteral("55"));
        win.w.mnuFileOpen[1]->trigger();
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("봉투2.txt")));
        win.w.Text1[6]->setText(QStringLiteral("44"));
        answer = folder + QStringLiteral("봉투2.txt");
        win.w.mnuFileOpen[0]->trigger();
        QCOMPARE(win.w.Text1[6]->text(), QStringLiteral("55"));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].title, QStringLiteral("새화일 만들기"));
        QCOMPARE(asked[2].title, QStringLiteral("화일 열기"));
        for (const print::LayoutDialog &d : asked)
            QCOMPARE(d.folder, folder);
        QCOMPARE(folderThere, QList<bool>({true, true, true}));
    }

    // The places the tables give, in twips: frmPutSend's layout (kind 8, which shows the length), each screen's
    // envelope, sender block, mark and button, and its line boxes' design places; within a pixel (15 twips).
    void placesFromTheTables_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");   // an empty size: the place alone; a top of -1: in the row only
        const auto row = [](int kind, const char *name, QRect place) {
            QTest::addRow("%d %s", kind, name) << kind << QString::fromLatin1(name) << place;
        };
        const std::initializer_list<std::pair<const char *, QRect>> putSend{
            {"Shape1", {420, 300, 11055, 6015}},      {"FrameSend", {900, 690, 5415, 2115}},
            {"cmdMove_0", {2520, 690, 0, 0}},         {"cmdMove_1", {2850, 690, 0, 0}},
            {"lblPos", {3240, -1, 0, 0}},             {"cmdAddName_2", {4020, 690, 615, 0}},
            {"cmdAddName_1", {4680, 690, 615, 0}},    {"cmdAddName_0", {5340, 690, 615, 0}},
            {"Text1_9", {2640, 300, 435, 315}},       {"Label2_0", {3120, 360, 0, 0}},
            {"Text1_5", {1020, 3000, 435, 375}},      {"Label2_3", {1530, 3060, 0, 0}},
            {"ChkSendMan_1", {5040, 3405, 1395, 255}}, {"Text1_4", {9165, 4620, 1455, 285}},
            {"Text1_6", {1620, 5460, 465, 375}},      {"Label2_4", {2100, 5520, 0, 0}},
            {"Text1_7", {6600, 2280, 465, 375}},      {"Label2_5", {7080, 2340, 0, 0}},
            {"Text1_8", {0, 6480, 675, 375}},         {"Label2_6", {780, 6540, 0, 0}},
            {"Picture1", {9660, 420, 1695, 1695}},    {"Text2_0", {9795, 1020, 1395, 240}},
            {"Text2_1", {9780, 1320, 1395, 240}},     {"ChkSendMan_2", {7380, 420, 2235, 255}},
            {"cmdSuPost_0", {8940, 720, 675, 345}},   {"Picture2", {9600, 2280, 1635, 1335}},
            {"txtJung_0", {1050, 3690, 2535, 300}},   {"txtJung_1", {1350, 3990, 435, 285}},
            {"txtJung_2", {2130, 3990, 435, 285}},    {"txtJung_3", {3150, 3990, 435, 285}},
            {"gLblJung_0", {1050, 4050, 0, 0}},       {"gLblJung_1", {1830, 4050, 0, 0}},
            {"gLblJung_2", {2670, 4050, 0, 0}},       {"ChkJung", {780, 6840, 2055, 255}},
            {"Label1", {6240, 6480, 0, 0}},           {"txtSu", {7200, 6420, 615, 270}},
            {"Label3_1", {6240, 6780, 0, 0}},         {"txtMan", {7200, 6720, 615, 270}},
            {"Command1_1", {8310, 6540, 1575, 435}},  {"Command1_0", {9990, 6540, 1575, 435}},
            {"PicJul_0", {5040, 3720, 6075, 285}},    {"PicJul_4", {5700, 4620, 3435, 285}},
            {"PicJul_5", {8040, 5070, 2295, 285}},    {"PicJul_6", {5430, 5400, 4065, 285}},
        };
        for (const auto &[name, place] : putSend)
            row(8, name, place);
        // kind, envelope, sender block, mark, mark button, line 1, name line
        struct Screen {
            int kind;
            QRect envelope, frame;
            QPoint mark, button, first, name;
        };
        for (const Screen &screen : {Screen{18, {300, 240, 11115, 6975}, {720, 780, 5415, 2595}, {9720, 300},
                                            {9000, 780}, {5220, 4560}, {5820, 5640}},
                                     // The card and wrapper blocks grown to show line 7 whole.
                                     Screen{9, {360, 300, 11055, 6015}, {840, 720, 5415, 2390}, {9600, 420},
                                            {8880, 720}, {4980, 3660}, {5640, 4560}},
                                     Screen{10, {300, 240, 11115, 6975}, {900, 780, 5415, 2595}, {9660, 300},
                                            {9000, 780}, {5220, 4560}, {5820, 5640}},
                                     Screen{12, {420, 300, 11055, 6015}, {900, 660, 5415, 2390}, {9600, 420},
                                            {8880, 720}, {960, 3660}, {1560, 4440}}}) {
            row(screen.kind, "Shape1", screen.envelope);
            row(screen.kind, "FrameSend", screen.frame);
            row(screen.kind, "Picture1", QRect(screen.mark, QSize(1695, 1695)));
            row(screen.kind, "cmdSuPost_0", QRect(screen.button, QSize(675, 345)));
            row(screen.kind, "PicJul_0", QRect(screen.first, QSize()));
            row(screen.kind, "PicJul_4", QRect(screen.name, QSize()));
        }
    }

    void placesFromTheTables()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QRect, place);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, kind, true);
        auto *control = win.w.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        const QRect at = twipsRect(win.w, control);
        QVERIFY2(std::abs(at.x() - place.x()) <= 15 && (place.y() < 0 || std::abs(at.y() - place.y()) <= 15),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        if (place.width() > 0)
            QVERIFY2(std::abs(at.width() - place.width()) <= 15, qPrintable(QString::number(at.width())));
        if (place.height() > 0)
            QVERIFY2(std::abs(at.height() - place.height()) <= 15, qPrintable(QString::number(at.height())));
    }

    // frmPutSend's strokes where its table puts them: the shadow under the envelope at 6360 and right of it at
    // 11520, the rule from 960 to 5940 at 2820, the paper-length arrow between 300 and 6300.
    void putSendStrokes()
    {
        TempProgram p;
        Window win(p, 8);
        const auto stroke = [&](const char *name) {
            auto *w = win.w.findChild<QWidget *>(QLatin1String(name));
            return w ? twipsRect(win.w, w) : QRect();
        };
        const auto near = [](int a, int b) { return std::abs(a - b) <= 30; };
        QVERIFY(near(stroke("Line3_0").center().y(), 6360));
        QVERIFY(near(stroke("Line3_1").center().x(), 11520));
        const QRect rule = stroke("Line6");
        QVERIFY(near(rule.left(), 960) && near(rule.right(), 5940) && near(rule.top(), 2820));
        const QRect paper = stroke("linPaper_0");
        QVERIFY(near(paper.top(), 300) && near(paper.bottom(), 6300));
        QVERIFY(paper.right() < 420);   // left of the envelope
    }

    // On every screen the shadow lies along the envelope's lower and right edges, and each dimension arrow runs
    // from the envelope's edge to the block it measures, its margin box beside it.
    void arrowsMeetTheirBlocks_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {7, 19, 18, 9, 10, 12})
            QTest::addRow("%d", kind) << kind;
    }

    void arrowsMeetTheirBlocks()
    {
        QFETCH(int, kind);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, kind);
        const auto geometry = [&](const char *name) {
            auto *w = win.w.findChild<QWidget *>(QLatin1String(name));
            return w ? w->geometry() : QRect();
        };
        const QRect envelope = win.w.Shape1->geometry();
        const QRect under = geometry("Line3_0"), right = geometry("Line3_1");
        QVERIFY(under.top() > envelope.bottom() && under.top() <= envelope.bottom() + 4);
        QVERIFY(under.left() <= envelope.left() + 5 && under.right() >= envelope.right());
        QVERIFY(right.left() > envelope.right() && right.left() <= envelope.right() + 4);
        QVERIFY(right.top() <= envelope.top() + 5 && right.bottom() >= envelope.bottom());

        const QRect frame = win.w.FrameSend->geometry();
        const QRect first = win.w.PicJul[0]->geometry();
        const int slack = 2;   // the arrow heads' pen
        const QRect recipientLeft = geometry("Line1_0"), recipientTop = geometry("Line1_2");
        QVERIFY(std::abs(recipientLeft.left() - envelope.left()) <= slack);
        QVERIFY(std::abs(recipientLeft.right() - first.left()) <= slack);
        QVERIFY(std::abs(recipientTop.top() - envelope.top()) <= slack);
        QVERIFY(recipientTop.bottom() <= first.top() && recipientTop.bottom() >= win.w.ChkSendMan[1]->geometry().top());
        QVERIFY(gap(win.w.Text1[6]->geometry(), recipientLeft) <= 8);
        QVERIFY(gap(win.w.Text1[7]->geometry(), recipientTop) <= 8);
        if (kind == 19)
            return;
        const QRect senderTop = geometry("Line1_1"), senderLeft = geometry("Line1_3");
        QVERIFY(std::abs(senderTop.top() - envelope.top()) <= slack);
        QVERIFY(std::abs(senderTop.bottom() - frame.top()) <= slack);
        QVERIFY(std::abs(senderLeft.left() - envelope.left()) <= slack);
        QVERIFY(std::abs(senderLeft.right() - frame.left()) <= slack);
        QVERIFY(gap(win.w.Text1[9]->geometry(), senderTop) <= 8);
        QVERIFY(gap(win.w.Text1[5]->geometry(), senderLeft) <= 12);
    }

    // Nothing the user reads or types into is covered by another control or cut off by the window, on any screen
    // and kind, with the barcode box, the phrase boxes and the wrapper phrases shown. The line boxes may lie over
    // each other (their design places do), as the user drags them.
    void nothingCoveredOrClipped_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {7, 8, 19, 18, 9, 10, 12})
            QTest::addRow("%d", kind) << kind;
    }

    void nothingCoveredOrClipped()
    {
        QFETCH(int, kind);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션")));
        Window win(p, kind, true);
        if (win.w.ChkJung)
            win.w.ChkJung->setChecked(true);
        for (QCheckBox *phrase : win.w.xChkMun)
            if (phrase)
                phrase->setChecked(true);
        const QRect area = win.w.inner->rect();
        QList<QWidget *> controls;
        for (QWidget *c : win.w.inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisible() || c == win.w.Shape1 || c->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            QVERIFY2(area.contains(c->geometry()), qPrintable(described(c) + QStringLiteral(" cut off")));
            controls.append(c);
        }
        for (const char *picture : {"Picture2", "PicFeed"})   // pictures the mouse goes through, over nothing
            if (auto *drawn = win.w.findChild<QWidget *>(QLatin1String(picture)))
                controls.append(drawn);
        const auto isLineBox = [&](QWidget *c) {
            return std::find(win.w.PicJul.begin(), win.w.PicJul.end(), c) != win.w.PicJul.end();
        };
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget *a = controls[i], *b = controls[j];
                if (isLineBox(a) && isLineBox(b))
                    continue;
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(described(a) + QStringLiteral(" / ") + described(b)));
            }
        // The sender block's controls stay inside it (its lower lines may run past it, as the sizes say).
        for (QWidget *c : win.w.FrameSend->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && !c->objectName().startsWith(QStringLiteral("txtSend_")) &&
                !c->objectName().startsWith(QStringLiteral("Line")))
                QVERIFY2(win.w.FrameSend->rect().contains(c->geometry()), qPrintable(c->objectName()));
    }

    // Every screen ends its opening at the middle of the screen, frmCard and frmBig too (they start there), even
    // when the chooser that opens it stands elsewhere.
    void openedAtTheScreensMiddle_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {7, 18, 9, 10, 12})
            QTest::addRow("%d", kind) << kind;
    }

    void openedAtTheScreensMiddle()
    {
        QFETCH(int, kind);
        TempProgram p;
        QWidget chooser;
        chooser.setGeometry(500, 400, 200, 100);
        chooser.show();
        print::PrintRun run = Window::makeRun(kind, false);
        FrmEnvelope w(p.state, run, member(), 1, &chooser);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->geometry();
        const QSize size = w.frameGeometry().size();
        QCOMPARE(w.pos(), QPoint(screen.left() + screen.width() / 2 - size.width() / 2,
                                 screen.top() + screen.height() / 2 - size.height() / 2));
    }

    // Each envelope kind has its window in the dispatch table.
    void registered()
    {
        TempProgram p;
        print::registerEnvelopeWindows(p.state);
        for (int kind : {7, 8, 19, 18, 9, 10, 12})
            QVERIFY(print::kindWindow(kind));
    }
};

QTEST_MAIN(TestFrmEnvelope)
#include "tst_frm_envelope.moc"
