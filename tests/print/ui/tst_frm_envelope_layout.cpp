// The envelope screens' layout offscreen: the drawn pieces, the barcode box, the sample bars, the sender lines, the
// size box and block, the places from the tables, the strokes, the arrows, nothing covered or clipped and where the
// screen opens.
#include "envelope_window.h"

namespace {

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

class TestFrmEnvelopeLayout : public QObject {
    Q_OBJECT
private slots:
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
};
QTEST_MAIN(TestFrmEnvelopeLayout)
#include "tst_frm_envelope_layout.moc"
