// 자동입금처리(OCR) offscreen: the main screen's menu item runs the dialog (starting in the remembered folder) and
// the import of the open member file; the count message comes through the seam, the result shows in the program's
// read-only text window and lies beside the chosen file, and the list is refreshed. A cancelled dialog does
// nothing; a file of another name, or one whose shape is broken, is refused with nothing posted, shown or refreshed.
#include "../receipt_fixture.h"
#include "../../members/member_fixture.h"
#include "../../screen/ui/loaded_top.h"

#include "common/ui/text_viewer.h"
#include "dues/ui/giro_receipt_command.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/area_windows.h"

#include "dues/ui/dues_panel.h"
#include "roster/ui/record_view.h"

#include <QPushButton>
#include <QPlainTextEdit>
#include <QtTest>

using namespace receiptfixture;

namespace {

// Prepares program p before the screen loads it: the number 1234567, which receiptFile repeats in
// its header record, and member 1 with code 23 in field 33. A receipt record finds its dues row
// through that code and its year and month.
void memberFile(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    d->insert(QStringLiteral("ravoAdd"), {{QStringLiteral("RavoNo"), QStringLiteral("1234567")}});
    rosterfixture::addMember(*d, 1, {{1, QStringLiteral("김하나")}, {33, QStringLiteral("23")}});
    // Months are stored as 0 to 11, so a receipt for 202305 belongs to the row with m = 4.
    for (int m = 0; m < 12; ++m)
        d->insert(QStringLiteral("금액"), {{QStringLiteral("회원번호"), 1}, {QStringLiteral("년도"), 2023},
                                          {QStringLiteral("월"), m}, {QStringLiteral("납입여부"), 0},
                                          {QStringLiteral("금액"), 10000}});
}

// The loaded main screen with the file dialog replaced and the list refresh counted. Both hooks
// capture this, so a Screen has to stay where it was built for as long as its window can call
// them.
struct Screen : LoadedTop {
    QStringList startFolders;
    QString answer;
    int refreshed = 0;
    Screen() : LoadedTop(memberFile)
    {
        // Set before any click, because the first dialog is expected to start in this folder while
        // no earlier choice is remembered.
        qputenv("HOME", g.p.config().toLocal8Bit());
        // Stands in for the file dialog: notes the folder it was asked to start in and returns
        // answer, where an empty string means the user cancelled.
        top->parts().areaWindows->giroReceipts->chooseFile = [this](const QString &start) {
            startFolders << start;
            return answer;
        };
        // The original refresh is copied out before the hook is overwritten, so the new one can
        // count and still reload the list.
        const std::function<void()> reload = top->parts().areaWindows->giroReceipts->refreshList;
        top->parts().areaWindows->giroReceipts->refreshList = [this, reload] {
            ++refreshed;
            reload();
        };
    }
    // Writes a well-formed receipt under the given name and returns its path. Code 23 has a member
    // and an unpaid May row; code 123 has no member, so one run covers both a posting and an error
    // line.
    QString receiptFile(const QString &name)
    {
        return g.p.writeFile(QStringLiteral("받은 화일/") + name,
                             fixedFile(header(QStringLiteral("1234567"), QStringLiteral("20230512")),
                                       {{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                                        {QStringLiteral("123"), QStringLiteral("202305"), 10000}}));
    }
    // Counts in the member database itself, so a test sees what was posted and not what the
    // messages claim.
    int paidMonths()
    {
        return g.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [금액] where 납입여부 = 1")).toInt();
    }
};

} // namespace

// Each test builds its own Screen, so no payment, prompt or remembered folder passes from one to
// the next.
class TestGiroReceiptCommand : public QObject {
    Q_OBJECT
private slots:
    void importFromThePanel();
    void cancelledDialog();
    void refusedFile();
    void brokenFileIsRefused();
};

void TestGiroReceiptCommand::importFromThePanel()
{
    Screen s;
    QVERIFY(s.top->parts().recordView->duesPanel->xCmdGetNap);
    QCOMPARE(s.top->parts().recordView->duesPanel->xCmdGetNap->text(), QStringLiteral("자동입금처리(OCR)"));
    QVERIFY(s.top->parts().recordView->duesPanel->xCmdGetNap->isEnabled());
    s.answer = s.receiptFile(QStringLiteral("GR15_0512.txt"));
    s.top->parts().recordView->duesPanel->xCmdGetNap->click();

    QCOMPARE(s.startFolders.size(), 1);
    // Canonical paths are compared so that a trailing slash or a symbolic link in the temporary
    // folder makes no difference.
    QCOMPARE(QDir(s.startFolders[0]).canonicalPath(), QDir(s.g.p.config()).canonicalPath());
    // Two records went in but the count is 1, since code 123 matched nobody.
    QCOMPARE(s.g.answers.prompts,
             QStringList{QStringLiteral("1건 입금체크 하였습니다(") + s.answer + QLatin1Char(')')});
    QCOMPARE(s.paidMonths(), 1);
    QCOMPARE(s.refreshed, 1);

    TextViewer *v = s.top->parts().areaWindows->giroReceipts->resultWindow();
    QVERIFY(v);
    QVERIFY(v->isVisible());
    // The date in the name comes from the receipt's header record, 20230512, not from today or
    // from the file's name.
    QCOMPARE(v->windowTitle(), QStringLiteral("2023.05.12입금결과파일.txt"));
    QVERIFY(v->txtView->isReadOnly());
    const QString shown = v->txtView->toPlainText();
    QVERIFY(shown.startsWith(QStringLiteral("김하나  Member.mdb  23  202305\nMember.mdb  총 : 1\n")));
    QVERIFY(shown.contains(QStringLiteral("오류알림 123 ,(해당코드없음)")));
    QVERIFY(QFile::exists(s.g.p.home() + QStringLiteral("받은 화일/2023.05.12입금결과파일.txt")));

    // The second run starts in the chosen file's folder, and replaces the window.
    s.top->parts().recordView->duesPanel->xCmdGetNap->click();
    QCOMPARE(s.startFolders.last(), s.g.p.home() + QStringLiteral("받은 화일/"));
    QVERIFY(s.top->parts().areaWindows->giroReceipts->resultWindow());
    QVERIFY(v != s.top->parts().areaWindows->giroReceipts->resultWindow());
    QVERIFY(s.top->parts().areaWindows->giroReceipts->resultWindow()->txtView->toPlainText().contains(
        QStringLiteral("이미 입금된 달")));
}

// The dialog is still asked once; its empty answer must end the run before the file is looked at.
void TestGiroReceiptCommand::cancelledDialog()
{
    Screen s;
    s.answer.clear();
    s.top->parts().recordView->duesPanel->xCmdGetNap->click();
    QCOMPARE(s.startFolders.size(), 1);
    QVERIFY(s.g.answers.prompts.isEmpty());
    QVERIFY(!s.top->parts().areaWindows->giroReceipts->resultWindow());
    QCOMPARE(s.refreshed, 0);
}

// The contents are the same as in the successful import, so the GR16 name alone causes the
// refusal.
void TestGiroReceiptCommand::refusedFile()
{
    Screen s;
    s.answer = s.receiptFile(QStringLiteral("GR16_0512.txt"));
    s.top->parts().recordView->duesPanel->xCmdGetNap->click();
    QCOMPARE(s.g.answers.prompts, QStringList{QStringLiteral("입금데이타가 아닙니다.")});
    QCOMPARE(s.paidMonths(), 0);
    QVERIFY(!s.top->parts().areaWindows->giroReceipts->resultWindow());
    QCOMPARE(s.refreshed, 0);
}

void TestGiroReceiptCommand::brokenFileIsRefused()
{
    Screen s;
    // Member 23's payment after a byte gained in front of it: every later field would move.
    QList<QByteArray> r = records(header(QStringLiteral("1234567")),
                                  {{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                                   {QStringLiteral("23"), QStringLiteral("202306"), 10000}});
    // r[0] is the header and r[1] the sound payment for 202305, so r[2] is the second data record,
    // the one the message must point to.
    r[2].prepend('0');
    s.answer = s.g.p.writeFile(QStringLiteral("받은 화일/GR15_0512.txt"), fixedOf(r));
    s.top->parts().recordView->duesPanel->xCmdGetNap->click();
    QCOMPARE(s.g.answers.prompts.size(), 1);
    QVERIFY2(s.g.answers.prompts[0].startsWith(QStringLiteral("입금 화일이 온전하지 않아 아무것도 입금처리하지 않았습니다.")),
             qPrintable(s.g.answers.prompts[0]));
    QVERIFY(s.g.answers.prompts[0].contains(QStringLiteral("2번째 자료")));
    // The first payment was intact, yet it is not posted either: one misshapen record stops the
    // whole file.
    QCOMPARE(s.paidMonths(), 0);
    QVERIFY(!s.top->parts().areaWindows->giroReceipts->resultWindow());
    QVERIFY(QDir(s.g.p.home() + QStringLiteral("받은 화일")).entryList({QStringLiteral("*입금결과파일.txt")}).isEmpty());
    QCOMPARE(s.refreshed, 0);
}

QTEST_MAIN(TestGiroReceiptCommand)
#include "tst_giro_receipt_command.moc"
