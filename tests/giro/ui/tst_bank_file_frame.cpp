// The electronic-payment command bound to widgets made here, offscreen: the first press only shows the frame; the
// second runs the checks (the message through the seam, the focus on the box named), picks the members, asks for
// the file through the dialog seam and writes it; a cancelled dialog or a refused name leaves no file and no
// success message, a failed write shows its cause and no success, and the member file is not changed.
#include "giro/ui/bank_file_frame.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace giro;

namespace {

// The member order matters: window comes before the widgets that take it as parent, and frame
// comes after them all, so that it is destroyed first, while the widgets and the state it was
// bound to still exist.
struct Window {
    TempProgram p;
    QWidget window;
    QPushButton *xCmdCd = new QPushButton(QStringLiteral("전자납부 파일생성"), &window);
    QGroupBox *xFrameCd = new QGroupBox(&window);
    QLineEdit *xTxtCompany = new QLineEdit(QStringLiteral("한빛동문회"), xFrameCd);
    QDateEdit *xDtBalH = new QDateEdit(QDate(2024, 5, 20), xFrameCd);
    QLineEdit *txtOcr0 = new QLineEdit(&window);
    QComboBox *cboMonth = new QComboBox(&window);
    BankFileInputs values;
    QList<qint64> selected;
    QList<SaveDialogRequest> asked;
    QString answer;
    std::unique_ptr<BankFileFrame> frame;
    qint64 owes = 0;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : QList<QWidget *>{xCmdCd, xFrameCd, txtOcr0, cboMonth})
            layout->addWidget(w);
        auto *inner = new QVBoxLayout(xFrameCd);
        inner->addWidget(xTxtCompany);
        inner->addWidget(xDtBalH);
        // A child hidden explicitly stays hidden when its parent is shown. Without this
        // window.show() would bring the frame up, and the first press could not be told from the
        // second.
        xFrameCd->hide();

        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        owes = fixture::addMember(d, {{"참고14", "7315"}, {"성명", "김철수"}});
        // Months count from 0 here, as in the month box: 4 is May, which is why the messages below
        // say 2024년 05월. values.month has to name the same month or this member is not due.
        fixture::addDues(d, owes, 2024, 4, 30000, 0, "");
        selected = {owes};

        // A set of inputs that passes the checks. The refusal tests spoil one value each, so the
        // message they get can come only from that value.
        values.items = {QStringLiteral("금액")};
        values.giroNumber = QStringLiteral("1234567");
        values.lateFeeRate = QStringLiteral("5");
        values.afterDueRate = QStringLiteral("3");
        values.month = 4;
        values.dueDate = QStringLiteral("2024-05-25");
        values.workYear = 2024;

        BankFileControls c;
        c.xFrameCd = xFrameCd;
        c.xCmdCd = xCmdCd;
        c.xTxtCompany = xTxtCompany;
        c.xDtBalH = xDtBalH;
        c.focus = {{BankFocus::GiroNumber, txtOcr0}, {BankFocus::Month, cboMonth}};
        // Both callbacks read the struct at the moment of the call, so a test may change values or
        // selected after construction and the next press sees the change.
        frame = std::make_unique<BankFileFrame>(p.state, c, [this] { return values; }, [this] { return selected; },
                                                &window);
        // Takes the place of the save dialog: it notes the request and returns the prepared path.
        // A test that leaves answer unset returns a null string, which stands for a cancelled
        // dialog.
        frame->chooseFile = [this](const SaveDialogRequest &r) {
            asked << r;
            return answer;
        };
        window.show();
        // hasFocus() is true only inside the active window, so the focus checks need the window
        // activated first.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QString folder() const { return p.home() + QStringLiteral("CD_ATM/"); }
    // A second member 이영희 with 참고14 `code`, owing 20000 for May, selected after the first.
    void selectSecond(const QString &code)
    {
        db::Database &d = *p.state.gdbMember;
        const qint64 key = fixture::addMember(d, {{"참고14", code}, {"성명", "이영희"}});
        fixture::addDues(d, key, 2024, 4, 20000, 0, "");
        selected << key;
        // The save path is set here as well, so tests with two members need not set it themselves.
        answer = folder() + QStringLiteral("GR650520");
    }
    // Hidden files are listed too, so a leftover with a hidden name would also break the checks
    // that expect an empty folder. A missing folder gives an empty list.
    QStringList written() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    void press() { QTest::mouseClick(xCmdCd, Qt::LeftButton); }
    // The first press opens the frame and the second starts the run, so this is the shortest way
    // to the checks and the dialog.
    void pressTwice()
    {
        press();
        press();
    }
    // Amount and paid flag of the dues rows in one string: a single unpaid row of 30000 reads
    // "30000/0". Comparing it after a run shows that writing the file did not mark the member as
    // paid.
    QString duesRows() { return p.state.gdbMember->scalar("select group_concat(금액 || '/' || 납입여부) from [금액]").toString(); }
};

} // namespace

class TestBankFileFrame : public QObject {
    Q_OBJECT
private slots:
    void firstPressOnlyShowsTheFrame()
    {
        Window w;
        DialogAnswers answers;
        // With the items emptied a run would be refused with a message, so the absence of prompts
        // proves that the first press does not reach the checks.
        w.values.items.clear();   // a check that would fail
        w.press();
        QVERIFY(w.xFrameCd->isVisible());
        QVERIFY(answers.prompts.isEmpty());
        QVERIFY(w.asked.isEmpty());
    }

    void secondPressWritesTheFile()
    {
        Window w;
        DialogAnswers answers;
        w.answer = w.folder() + QStringLiteral("GR650520");
        w.pressTwice();
        QCOMPARE(w.asked.size(), 1);
        QCOMPARE(w.asked[0].title, QStringLiteral("화일 저장"));
        QCOMPARE(w.asked[0].filter, QStringLiteral("(GR65*)|GR65*"));
        QCOMPARE(w.asked[0].folder, w.folder());
        // The offered name is GR65 followed by month and day of xDtBalH: 20 May gives GR650520.
        QCOMPARE(w.asked[0].defaultName, QStringLiteral("GR650520"));
        QCOMPARE(answers.prompts, QStringList{"2024년 05월분 파일이 생성되었습니다\r\n1명의 자료를 기록하였습니다\r\n"
                                              "파일경로 : " + w.answer});
        QCOMPARE(w.p.state.gsFilePath, w.answer);
        QFile file(w.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Records are 320 bytes. One member makes three, 3 * 320 = 960: one record before the
        // members, the member's own, and one after.
        QCOMPARE(bytes.size(), 960);
        // The member's record starts at byte 320. Its payment number sits right-aligned in 20
        // bytes: 9 blanks, code 7315 with 202405, and one more digit, 9 + 10 + 1 = 20.
        QCOMPARE(bytes.mid(320 + 15, 20), QByteArray(9, ' ') + "7315202405" + "2");
        // Two amounts of 12 bytes each, padded on the left: 7 blanks and the five digits of 30000,
        // twice.
        QCOMPARE(bytes.mid(320 + 35, 24), QByteArray(7, ' ') + "30000" + QByteArray(7, ' ') + "30000");
        QCOMPARE(w.duesRows(), QStringLiteral("30000/0"));
        QCOMPARE(w.selected, QList<qint64>{w.owes});
    }

    // A member without 고유번호 gets the bare year and month as payment number: the user is asked before the save
    // dialog, No ends the run with nothing asked or written, Yes writes every record.
    void recordsThatCannotBeToldApartAsk_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No writes nothing") << int(vbNo);
        QTest::newRow("Yes writes the file") << int(vbYes);
    }
    void recordsThatCannotBeToldApartAsk()
    {
        QFETCH(int, answer);
        Window w;
        // An empty 참고14 leaves this member with 202405 alone as payment number, which is what
        // brings up the question.
        w.selectSecond(QString());
        DialogAnswers answers;
        answers.answer(answer);
        // A second answer is queued for Yes only, because the closing message follows there; after
        // No the run ends without another prompt.
        if (answer == vbYes)
            answers.answer(vbOK);
        w.pressTwice();
        QCOMPARE(answers.unanswered, 0);
        QVERIFY(!answers.prompts.isEmpty());
        QVERIFY2(answers.prompts[0].contains(QStringLiteral("\r\n  이영희 (고객코드 없음)")), qPrintable(answers.prompts[0]));
        // The first member has code 7315, so the question must not list that name.
        QVERIFY(!answers.prompts[0].contains(QStringLiteral("김철수")));
        if (answer == vbNo) {
            QCOMPARE(answers.prompts.size(), 1);
            QVERIFY(w.asked.isEmpty());
            QVERIFY(w.written().isEmpty());
            QVERIFY(w.p.state.gsFilePath.isEmpty());
            return;
        }
        QCOMPARE(w.asked.size(), 1);
        QCOMPARE(answers.prompts.size(), 2);
        QCOMPARE(answers.prompts[1], "2024년 05월분 파일이 생성되었습니다\r\n2명의 자료를 기록하였습니다\r\n파일경로 : "
                                         + w.answer);
        QFile file(w.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Two members make four records, 4 * 320 = 1280.
        QCOMPARE(bytes.size(), 1280);
        // The second member's record starts at 2 * 320 = 640, after the leading record and the
        // first member's. Without a code the number is 13 blanks, 202405 and one digit, again 20
        // bytes.
        QCOMPARE(bytes.mid(2 * 320 + 15, 20), QByteArray(13, ' ') + "202405" + "7");
        QCOMPARE(bytes.mid(2 * 320 + 35, 12), QByteArray(7, ' ') + "20000");
    }

    void distinctRecordsAskNothing()
    {
        Window w;
        // 7316 differs from the first member's 7315, so no question comes up and the one queued
        // answer goes to the closing message.
        w.selectSecond(QStringLiteral("7316"));
        DialogAnswers answers;
        answers.answer(vbOK);
        w.pressTwice();
        QCOMPARE(answers.unanswered, 0);
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("2024년 05월분 파일이 생성되었습니다\r\n2명의")));
        QCOMPARE(QFile(w.answer).size(), 1280);
    }

    void refusalsFocusTheirBox_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("institution") << "company" << "이용기관명을 입력해 주세요";
        QTest::newRow("giro number") << "giro" << "지로 번호를 정확히 입력해 주십시요";
        QTest::newRow("nobody due") << "nobody" << "해달월에 대상자가 없습니다. 금액이 입력되었는지 또는\r\n"
                                                   "우측상단의 지로출력월이 맞는지 확인해 주시기 바랍니다";
    }
    void refusalsFocusTheirBox()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        Window w;
        DialogAnswers answers;
        w.answer = w.folder() + QStringLiteral("GR650520");
        QWidget *expected = nullptr;
        if (what == "company") {
            // Blanks alone have to count as no name.
            w.xTxtCompany->setText("  ");
            expected = w.xTxtCompany;
        } else if (what == "giro") {
            // Six digits where the valid input has seven.
            w.values.giroNumber = "123456";
            expected = w.txtOcr0;
        } else {
            // 3 is April, while the member's only dues row is for month 4, May, so nobody is due.
            w.values.month = 3;
            expected = w.cboMonth;
        }
        // The focus starts on the button, so finding it in the expected box shows that the refusal
        // moved it.
        w.xCmdCd->setFocus();
        w.pressTwice();
        QCOMPARE(answers.prompts, QStringList{message});
        QVERIFY(w.asked.isEmpty());
        // Polled, since the focus may arrive only after events have been processed.
        QTRY_VERIFY(expected->hasFocus());
        QVERIFY(w.written().isEmpty());
        QCOMPARE(w.duesRows(), QStringLiteral("30000/0"));
    }

    void cancelledOrRefusedNameWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("cancelled") << "" << QStringList{};
        QTest::newRow("test.txt") << "test.txt" << QStringList{"파일명은 GR65로 시작해야 합니다"};
    }
    void cancelledOrRefusedNameWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, prompts);
        Window w;
        DialogAnswers answers;
        // An empty name must stay an empty path; joined to the folder it would no longer look like
        // a cancelled dialog.
        w.answer = name.isEmpty() ? QString() : w.folder() + name;
        w.pressTwice();
        // The dialog was asked in both cases: the name can be judged only after the user has
        // chosen it.
        QCOMPARE(w.asked.size(), 1);
        QCOMPARE(answers.prompts, prompts);
        QVERIFY(w.written().isEmpty());
    }

    void failedWriteShowsItsCause()
    {
        Window w;
        DialogAnswers answers;
        // A plain file takes the place of the folder in the chosen path. The file name itself,
        // GR650520, keeps the naming rule, so the run passes that check and fails only when it
        // writes.
        w.p.writeFile(QStringLiteral("CD_ATM/GR65"), "a file where a folder is wanted");
        w.answer = w.folder() + QStringLiteral("GR65/GR650520");
        w.pressTwice();
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY2(answers.prompts[0].startsWith("전자납부 파일을 만들지 못했습니다.\r\n파일경로 : "),
                 qPrintable(answers.prompts[0]));
        QVERIFY(!answers.prompts[0].contains("생성되었습니다"));
        // The blocking file is still the only entry and keeps its content: the failure neither
        // replaced it nor left a partial file beside it.
        QCOMPARE(w.written(), QStringList{"GR65"});
        QCOMPARE(w.p.readFile("CD_ATM/GR65"), QByteArray("a file where a folder is wanted"));
    }

    void progressWindowForLargeRuns()
    {
        Window w;
        DialogAnswers answers;
        // Lowers the threshold so that a run of one member is already large enough for the
        // progress window.
        w.frame->progressFrom = 1;
        w.answer = w.folder() + QStringLiteral("GR650520");
        w.pressTwice();   // a progress window over a short run, not cancelled
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(QFile::exists(w.answer));
    }
};

QTEST_MAIN(TestBankFileFrame)
#include "tst_bank_file_frame.moc"
