// The envelope screens offscreen: opening on an empty folder, the wrapper screen, the barcode option, dragging and
// saving, the sender lines and their checks, the phrase boxes, saving, the preview, the mark editor, the start number,
// the saved layouts and the dispatch table.
#include "envelope_window.h"

namespace {

// A left-button drag of a box by `by` pixels.
void drag(QWidget *box, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint grip(5, 5);
    QTest::mousePress(box, button, Qt::NoModifier, grip);
    QTest::mouseMove(box, grip + by);
    QTest::mouseRelease(box, button, Qt::NoModifier, grip);
}

} // namespace

class TestFrmEnvelopeScreens : public QObject {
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

    // Each envelope kind has its window in the dispatch table.
    void registered()
    {
        TempProgram p;
        print::registerEnvelopeWindows(p.state);
        for (int kind : {7, 8, 19, 18, 9, 10, 12})
            QVERIFY(print::kindWindow(kind));
    }
};
QTEST_MAIN(TestFrmEnvelopeScreens)
#include "tst_frm_envelope_screens.moc"
