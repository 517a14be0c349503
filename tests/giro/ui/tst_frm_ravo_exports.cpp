// The giro window's three export parts working from the window's own values: the bill place and issuer, the bank
// file, the slips printed and prepared, clashing numbers, runs with nobody due and the tax frame.
#include "opened_ravo.h"

namespace {

// The first column of a statement's rows, as text.
QStringList column(db::Database &d, const QString &sql)
{
    // Rows come out in the order the statement gives them, so a caller comparing several rows
    // needs its own order by, as dues() has. A null first column still counts as a row and becomes
    // an empty string; no rows gives an empty list, which the tests read as "no giro number
    // stored".
    QStringList out;
    d.forEach(sql, {}, [&](const QVariantList &r) {
        out << r[0].toString();
        return true;
    });
    return out;
}

} // namespace

// Each test builds its own Opened, so members, options and prompts start afresh. What outlives a
// test is the preview opener, a setting outside any window; the tests that replace it put an empty
// one back as their last step, because their lambdas capture locals by reference.
class TestFrmRavoExports : public QObject {
    Q_OBJECT
private slots:
    void billPlaceForBillAccounts_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sorlenta") << "sorlenta" << true;
        QTest::newRow("brevold") << "brevold" << true;
        QTest::newRow("brevold2") << "brevold2" << true;
        // The capitalised row pins the comparison as case-sensitive: the same login in lower case
        // gets the bill place, this one does not.
        QTest::newRow("Sorlenta") << "Sorlenta" << false;
        QTest::newRow("other") << "hanbit" << false;
    }
    void billPlaceForBillAccounts()
    {
        QFETCH(QString, login);
        QFETCH(bool, shown);
        Opened o(0, login);
        FrmRavo &w = o.open();
        // isVisible() is true only when the parents are shown too, so these checks need the window
        // really opened, not merely constructed.
        QCOMPARE(w.billsPlace->isVisible(), shown);
        QCOMPARE(w.billControlsShown(), shown);
        QCOMPARE(w.xCmdMa->isVisible(), shown);
        QCOMPARE(w.xChkChungKu->isVisible(), shown);
        QCOMPARE(w.issuerFrame->isVisible(), shown);
        if (shown)
            QCOMPARE(w.xCmdMa->text(), QStringLiteral("청구서 인쇄"));
    }

    // A round trip through the close button: two issuer boxes are filled in one window and read
    // back from a second one opened on the same Opened. The inner block ends the first window's
    // reference, so that nothing after it can read the old boxes by mistake.
    void billIssuerKeptOnClosing()
    {
        Opened o(0, QStringLiteral("sorlenta"));
        {
            FrmRavo &w = o.open();
            w.issuer[0]->setText(QStringLiteral("한빛상사"));
            w.issuer[4]->setText(QStringLiteral("123-45-678"));
            click(w.Command1[0]);
        }
        QCOMPARE(o.answers.prompts, QStringList());
        FrmRavo &again = o.open();
        QCOMPARE(again.issuer[0]->text(), QStringLiteral("한빛상사"));
        QCOMPARE(again.issuer[4]->text(), QStringLiteral("123-45-678"));
    }

    // Closing saves the issuer and the other options separately. The issuer save is made to fail,
    // and the test asks for exactly one message and for the 7 typed in txtPersent to reach its own
    // options file all the same.
    void failedIssuerSaveIsToldAndTheOptionsWritten()
    {
        Opened o(0, QStringLiteral("sorlenta"));
        FrmRavo &w = o.open();
        // Any existing file has to go first, since mkpath cannot make a folder under a name a file
        // already holds. The result is not checked because there may be nothing to remove.
        QFile::remove(o.p.home() + QStringLiteral("옵션/청구서발행.brv"));
        QVERIFY(QDir(o.p.home()).mkpath(QStringLiteral("옵션/청구서발행.brv/x")));   // a folder where the file belongs
        w.txtPersent->setText("7");
        click(w.Command1[0]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].startsWith(QStringLiteral("지로 설정을 저장하지 못했습니다.")));
        QCOMPARE(o.lines("간격등two.brv"), QStringList({"7"}));
    }

    // The button works in two steps: the first click only opens the frame, with no dialog and no
    // prompt, and the second takes the values in the frame and writes the file. The test then
    // checks the bytes at fixed offsets.
    void bankFileFromTheWindow()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 owes = fixture::addMember(d, {{"참고14", "7315"}, {"성명", "김철수"}});
        // The month is stored counting from zero: 4 is May, the same as index 4 of cboMonth, and
        // comes out as 05 in the message below.
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        o.run.selectedKeys = {owes};
        FrmRavo &w = o.open();
        const QString path = o.p.home() + QStringLiteral("CD_ATM/GR650520");
        QList<SaveDialogRequest> asked;
        // Takes the place of the save dialog, which would otherwise wait for a user. It keeps each
        // request, so the test can tell both that the first click asks nothing and which name the
        // second proposes.
        w.bankFile->chooseFile = [&](const SaveDialogRequest &r) {
            asked << r;
            return path;
        };
        QCOMPARE(w.xTxtCompany->text(), QStringLiteral("한빛동문회"));
        QCOMPARE(w.xDtBalH->date(), QDate::currentDate());
        QVERIFY(!w.xFrameCd->isVisible());
        click(w.xCmdCd);
        QVERIFY(w.xFrameCd->isVisible());
        QVERIFY(asked.isEmpty());
        QCOMPARE(o.answers.prompts, QStringList());
        // The window's own values: the month, the due date and the institution name typed in the frame.
        w.cboMonth->setCurrentIndex(4);
        w.xTxtOn[5]->setText(QStringLiteral(" 2099-05-25 "));
        w.xTxtCompany->setText(QStringLiteral("한빛"));
        click(w.xCmdCd);
        QCOMPARE(w.xTxtOn[5]->text(), QStringLiteral("2099-05-25"));   // written back trimmed
        QCOMPARE(asked.size(), 1);
        // The proposed name ends in today's month and day, while the chosen path is fixed. Reading
        // the file back under the chosen path shows that the dialog's answer decides, not the
        // proposal.
        QCOMPARE(asked[0].defaultName, QStringLiteral("GR65") + QDate::currentDate().toString(QStringLiteral("MMdd")));
        QCOMPARE(o.answers.prompts,
                 QStringList{"2024년 05월분 파일이 생성되었습니다\r\n1명의 자료를 기록하였습니다\r\n파일경로 : " + path});
        const QByteArray bytes = o.p.readFile(QStringLiteral("CD_ATM/GR650520"));
        // 960 bytes are three stretches of 320, which is why the amounts below are read at 320 +
        // 35, offset 35 of the second stretch.
        QCOMPARE(bytes.size(), 960);
        // The name field is 16 bytes wide, counted after conversion: two Hangul syllables take 2
        // bytes each, so 4 bytes of name and 12 spaces.
        QCOMPARE(bytes.mid(17, 16), codec::toAnsi(QStringLiteral("한빛")) + QByteArray(12, ' '));
        // Two amount fields of 12 bytes, each right-aligned with spaces: 7 spaces and the 5 digits
        // of 30000, twice.
        QCOMPARE(bytes.mid(320 + 35, 24), QByteArray(7, ' ') + "30000" + QByteArray(7, ' ') + "30000");
        QCOMPARE(o.run.selectedKeys, QList<qint64>{owes});
        click(w.Command1[0]);
        QCOMPARE(o.lines("ATM회사명.brv"), QStringList({"한빛"}));
    }

    // The print button: a refusal names its box and changes nothing; a run hands the preview the members due in
    // selection order, keeps the trimmed giro number and leaves the selection and the dues rows as they were; the
    // close button writes no giro number.
    void printButtonRunsTheSlips()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"납입유무", "1"}});
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"납입유무", "1"}, {"참고14", "K02"}});
        const qint64 owesToo = fixture::addMember(d, {{"성명", "박민수"}, {"납입유무", "1"}, {"참고14", "B03"}});
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "20240510");
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        fixture::addDues(d, owesToo, 2024, 4, 20000, 0, "");
        // A month with nothing to pay. It adds a fourth dues row for the count below without
        // adding a second entry for this member.
        fixture::addDues(d, owesToo, 2024, 5, 0, 0, "");
        // Deliberately not the order the members were added in, with the paid member in the
        // middle. The preview must get {owesToo, owes}: the paid one dropped, the others not
        // re-sorted.
        o.run.selectedKeys = {owesToo, paid, owes};
        QList<QList<qint64>> previews;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            const auto *setup = run.settingsAs<print::GiroSetup>();
            // A run carrying no GiroSetup is recorded as -1, so it fails the comparison below
            // instead of crashing here.
            previews << (setup ? setup->slipKeys : QList<qint64>{-1});
        });
        const auto giroNumbers = [&] { return column(d, "select RavoNo from [ravoAdd]"); };
        const auto duesCount = [&] {
            qint64 n = 0;
            d.forEach("select count(*) from [금액]", {}, [&](const QVariantList &r) {
                n = r[0].toLongLong();
                return true;
            });
            return n;
        };
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        // Six digits are refused for an OCR kind; the seven of 7654321 pass further down, with the
        // spaces around them trimmed before the number is stored.
        w.txtOcr[0]->setText(QStringLiteral("123456"));
        w.cboMonth->setCurrentIndex(4);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{"지로번호를 정확하게 입력해 주세요"});
        // Focus may arrive only once events have been processed, so this waits for it rather than
        // checking once.
        QTRY_VERIFY(w.txtOcr[0]->hasFocus());
        QVERIFY(previews.isEmpty());
        QCOMPARE(giroNumbers(), QStringList());

        o.answers.prompts.clear();
        w.txtOcr[0]->setText(QStringLiteral(" 7654321 "));
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList());
        QCOMPARE(previews, (QList<QList<qint64>>{{owesToo, owes}}));
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.run.selectedKeys, (QList<qint64>{owesToo, paid, owes}));
        QCOMPARE(duesCount(), qint64(4));
        // A run that printed leaves the window open, unlike a run with nobody due, which closes
        // it.
        QVERIFY(w.isVisible());

        // The close button closes, with an OCR kind and no number too, and keeps the number it found.
        w.txtOcr[0]->setText(QString());
        click(w.Command1[0]);
        QVERIFY(!w.isVisible());
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.answers.prompts, QStringList());
        print::setPreviewOpener({});
    }

    // OCR slips whose payment numbers the reading machine cannot tell apart (members without 참고14; codes A12 and
    // B12, whose digits are the same) are named before anything prints, live and prepared: No, the default, opens
    // no preview and keeps no giro number; Yes prints.
    void clashingNumbersWarnBeforePrinting_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<QString>("listed");
        // With no code in front, both payment numbers shrink to the year and month alone, here
        // 202403 for both members.
        QTest::newRow("without 참고14, live") << "" << "" << false
                                            << "고유번호(참고14)가 없는 회원 2명 (납부번호가 년월만으로 같아집니다):\r\n"
                                               "  김철수 (고객코드 없음)\r\n  박민수 (고객코드 없음)";
        QTest::newRow("without 참고14, prepared") << "" << "" << true
                                                << "고유번호(참고14)가 없는 회원 2명 (납부번호가 년월만으로 같아집니다):\r\n"
                                                   "  김철수 (고객코드 없음)\r\n  박민수 (고객코드 없음)";
        QTest::newRow("A12 and B12, live") << "A12" << "B12" << false
                                           << "고유번호가 같은 회원 2명:\r\n  김철수 (고객코드 A12)\r\n  박민수 (고객코드 B12)";
        QTest::newRow("A12 and B12, prepared") << "A12" << "B12" << true
                                               << "고유번호가 같은 회원 2명:\r\n  김철수 (고객코드 A12)\r\n  박민수 (고객코드 B12)";
    }
    void clashingNumbersWarnBeforePrinting()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, prepared);
        QFETCH(QString, listed);
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", first}});
        const qint64 b = fixture::addMember(d, {{"성명", "박민수"}, {"참고14", second}});
        // The control member: the digits 13 clash with neither an empty code nor 12, so this name
        // must stay out of the warning although the member is due like the others.
        const qint64 c = fixture::addMember(d, {{"성명", "이영희"}, {"참고14", "C13"}});
        for (const qint64 k : {a, b, c})
            fixture::addDues(d, k, 2024, 2, 30000, 0, "");
        o.run.selectedKeys = {a, b, c};
        int previews = 0;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { ++previews; });
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        w.txtOcr[0]->setText(QStringLiteral("7654321"));
        w.cboMonth->setCurrentIndex(2);
        w.xChkOld->setChecked(prepared);

        // The answer is set before the click because the prompt comes up, and must be answered,
        // while the click is still being handled.
        o.answers.answer(vbNo);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY2(o.answers.prompts[0].contains(listed), qPrintable(o.answers.prompts[0]));
        QVERIFY(o.answers.prompts[0].endsWith(QStringLiteral("그래도 지로용지를 인쇄하시겠습니까?")));
        QVERIFY(!o.answers.prompts[0].contains(QStringLiteral("이영희")));
        QCOMPARE(previews, 0);
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList());

        o.answers.answer(vbYes);
        click(w.Command1[1]);
        // The prompts are not cleared between the runs, so 2 means the second run warned again:
        // the earlier No was not remembered as a decision.
        QCOMPARE(o.answers.prompts.size(), 2);
        QCOMPARE(previews, 1);
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList{"7654321"});
        QCOMPARE(o.answers.unanswered, 0);
        print::setPreviewOpener({});
    }

    // The prepared mode: the slips of the members due are worked out under a progress window and handed to the
    // preview with their member keys; a cancelled preparation or a refused reference opens no preview and writes
    // nothing; the close button writes no giro number.
    void printButtonPreparesTheSlips()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"참고14", "P01"}});
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", "K02"}});
        const qint64 owesToo = fixture::addMember(d, {{"성명", "박민수"}, {"참고14", "B03"}});
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "2024.05.10");
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        fixture::addDues(d, owes, 2024, 6, 30000, 0, "");
        fixture::addDues(d, owesToo, 2024, 4, 20000, 0, "");
        // Zero amount in stored month 5, so no slip numbered 202406 may appear for this member in
        // the expected list.
        fixture::addDues(d, owesToo, 2024, 5, 0, 0, "");
        o.run.selectedKeys = {owesToo, paid, owes};
        struct Seen {
            bool prepared = false;
            QList<qint64> slipKeys;
            QStringList slips;
            QStringList drawnRows;   // the layout the slip renderer receives
        };
        QList<Seen> previews;
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            const auto *setup = run.settingsAs<print::GiroSetup>();
            // Inside a lambda QVERIFY returns from the lambda only. The failure is recorded, and
            // the test goes on with nothing added to previews.
            QVERIFY(setup);
            Seen seen{setup->preparedSlips, setup->slipKeys, {}, {}};
            for (const print::PreparedSlip &s : setup->prepared.slips)
                seen.slips << QStringLiteral("%1 %2 %3").arg(s.codeman).arg(s.paymentNumber).arg(s.amount);
            // The pointer form of any_cast gives null for another type instead of throwing;
            // drawnRows then stays empty and the check for a non-empty layout fails.
            if (const auto *drawing = std::any_cast<giro::SlipDrawing>(&setup->drawing))
                for (const giro::GiroRow &row : drawing->rows)
                    seen.drawnRows << row.content;
            previews << seen;
        });
        const auto giroNumbers = [&] { return column(d, "select RavoNo from [ravoAdd]"); };
        const auto dues = [&] {
            // Flattens each dues row to one string so the whole table can be compared before and
            // after. The ifnull is needed because joining a null with || makes the entire string
            // null, which would hide changes in the other columns.
            return column(d, "select 회원번호 || ',' || 년도 || ',' || 월 || ',' || 금액 || ',' || 납입여부 || ',' || "
                             "ifnull(납입날짜, '') from [금액] order by rowid");
        };
        const QStringList duesBefore = dues();
        FrmRavo &w = o.open();
        w.xOptOcr[1]->setChecked(true);
        w.txtOcr[0]->setText(QStringLiteral(" 7654321 "));
        w.cboMonth->setCurrentIndex(4);
        w.xChkOld->setChecked(true);

        // Cancelled while the slips are worked out: no preview, nothing written.
        w.progressAfterMs = 0;
        int cancels = 0;
        QTimer canceller;
        // The click does not return until the run ends, so the cancelling has to come from a timer
        // firing while the run processes events. It polls until the progress window is visible,
        // cancels once and stops itself.
        connect(&canceller, &QTimer::timeout, &w, [&] {
            if (auto *progress = w.findChild<QProgressDialog *>(); progress && progress->isVisible()) {
                progress->cancel();
                ++cancels;
                canceller.stop();
            }
        });
        canceller.start(0);
        click(w.Command1[1]);
        // Stops the timer even if it never found a progress window, so that it cannot cancel the
        // next run.
        canceller.stop();
        QCOMPARE(cancels, 1);
        QVERIFY(previews.isEmpty());
        QCOMPARE(giroNumbers(), QStringList());
        QCOMPARE(o.answers.prompts, QStringList());
        QVERIFY(w.isVisible());

        // Run to the end: the prepared slips, members in selection order, each with its months.
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList());
        QCOMPARE(previews.size(), 1);
        QVERIFY(previews[0].prepared);
        QCOMPARE(previews[0].slipKeys, (QList<qint64>{owesToo, owes}));
        // Each payment number is the member's code followed by year and month, with the stored
        // month plus one: K02 with stored months 4 and 6 gives K02202405 and K02202407, two slips
        // for one entry in slipKeys.
        QCOMPARE(previews[0].slips, (QStringList{QStringLiteral("%1 B03202405 20000").arg(owesToo),
                                                 QStringLiteral("%1 K02202405 30000").arg(owes),
                                                 QStringLiteral("%1 K02202407 30000").arg(owes)}));
        QCOMPARE(previews[0].drawnRows, w.layoutItems());
        // Two empty lists would also compare equal above, so the layout must be shown to hold
        // something.
        QVERIFY(!previews[0].drawnRows.isEmpty());
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(o.run.selectedKeys, (QList<qint64>{owesToo, paid, owes}));
        QCOMPARE(dues(), duesBefore);

        // Unticked, the same button hands the preview the members due and no prepared slips.
        w.xChkOld->setChecked(false);
        click(w.Command1[1]);
        QCOMPARE(previews.size(), 2);
        QVERIFY(!previews[1].prepared);
        QCOMPARE(previews[1].slipKeys, (QList<qint64>{owesToo, owes}));
        QCOMPARE(previews[1].slips, QStringList());

        // A payment number the OCR line cannot carry is named and nothing is written.
        d.execute("update [회원명부] set 참고14 = ? where codeman = ?", {"123456789012345", owes});
        w.xChkOld->setChecked(true);
        // Differs from the number already stored, so a write by the refused run would show up in
        // the check below.
        w.txtOcr[0]->setText(QStringLiteral("1111111"));
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts.size(), 1);
        QVERIFY(o.answers.prompts[0].contains(QStringLiteral("김철수 (고객코드 123456789012345)")));
        QCOMPARE(previews.size(), 2);
        QCOMPARE(giroNumbers(), QStringList{"7654321"});

        // The close button closes and writes no number.
        click(w.Command1[0]);
        QVERIFY(!w.isVisible());
        QCOMPARE(giroNumbers(), QStringList{"7654321"});
        QCOMPARE(dues(), duesBefore);
        print::setPreviewOpener({});
    }

    // Due by last year's arrears alone, a member has no month from the output month on: nobody gets a prepared
    // slip, the message is shown, no preview opens and nothing is written.
    void preparedRunWithNoMonthLeftCloses()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 owes = fixture::addMember(d, {{"성명", "김철수"}, {"참고14", "K02"}});
        // Stored month 11 of 2023 is December, before the output month of May 2024 chosen below.
        // It makes the member due as arrears but leaves no month to prepare a slip for.
        fixture::addDues(d, owes, 2023, 11, 30000, 0, "");
        o.run.selectedKeys = {owes};
        bool previewed = false;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { previewed = true; });
        FrmRavo &w = o.open();
        w.txtTop->setText("90");
        w.txtLeft->setText("20");
        // findText gives -1 if the item is missing, which would select nothing; the rowOf check
        // after the click catches that.
        w.cboItem->setCurrentIndex(w.cboItem->findText(QStringLiteral("미수금액")));
        click(w.cmdButton[0]);
        QVERIFY(rowOf(w, QStringLiteral("미수금액")) >= 0);
        w.cboMonth->setCurrentIndex(4);
        // The member is due: drawn live, the slip prints.
        click(w.Command1[1]);
        QVERIFY(previewed);
        previewed = false;
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList{"1234567"});
        // Empties the table after the live run, so that any number found at the end could only
        // come from the prepared run.
        d.execute("delete from [ravoAdd]");
        w.xChkOld->setChecked(true);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{kNobodyDue});
        QVERIFY(!previewed);
        QVERIFY(!w.isVisible());
        QCOMPARE(column(d, "select RavoNo from [ravoAdd]"), QStringList());
        print::setPreviewOpener({});
    }

    void printButtonWithNobodyDueCloses()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        db::Database &d = *o.p.state.gdbMember;
        const qint64 paid = fixture::addMember(d, {{"성명", "이영희"}, {"납입유무", "1"}});
        fixture::addDues(d, paid, 2024, 4, 30000, 1, "20240510");
        o.run.selectedKeys = {paid};
        bool previewed = false;
        print::setPreviewOpener([&](print::PrintRun &, QWidget *) { previewed = true; });
        FrmRavo &w = o.open();
        w.cboMonth->setCurrentIndex(4);
        click(w.Command1[1]);
        QCOMPARE(o.answers.prompts, QStringList{kNobodyDue});
        QVERIFY(!previewed);
        QVERIFY(!w.isVisible());
        print::setPreviewOpener({});
    }

    void bankFileRefusalFocusesTheWindowsBox()
    {
        Opened o;
        fixture::startWithMemberFile(o.p.state);
        FrmRavo &w = o.open();
        bool asked = false;
        w.bankFile->chooseFile = [&](const SaveDialogRequest &) {
            asked = true;
            return QString();
        };
        click(w.xCmdCd);
        // A bare day is not a full date. The refusal must come before the save dialog, which the
        // asked flag shows, and must put the focus on the window's own date box.
        w.xTxtOn[5]->setText(QStringLiteral("25"));
        click(w.xCmdCd);
        QCOMPARE(o.answers.prompts, QStringList{"날짜형식이 잘못되었습니다."});
        QVERIFY(!asked);
        QTRY_VERIFY(w.xTxtOn[5]->hasFocus());
    }

    void taxFrameFollowsTheMonth()
    {
        Opened o;
        FrmRavo &w = o.open();
        QVERIFY(w.xCmdTax->isVisible());
        QVERIFY(!w.xFrameTax->isVisible());
        w.cboMonth->setCurrentIndex(2);
        click(w.xCmdTax);
        QVERIFY(w.xFrameTax->isVisible());
        // Index 2 is March, and the tax date falls on the 25th of that month. The button's caption
        // must also follow a month changed while the frame is already open.
        QCOMPARE(w.taxDate(), QDate(2024, 3, 25));
        QCOMPARE(w.xCmdTaxBal->text(), QStringLiteral("2024-03 세금계산서 발급"));
        w.cboMonth->setCurrentIndex(3);
        QCOMPARE(w.xCmdTaxBal->text(), QStringLiteral("2024-04 세금계산서 발급"));
        click(w.xCmdTax);
        QVERIFY(!w.xFrameTax->isVisible());
    }
};
QTEST_MAIN(TestFrmRavoExports)
#include "tst_frm_ravo_exports.moc"
