// The zip-code window offscreen against the stand-in service, boxes answered through the seam: one hit goes into
// the group's zip box, several are listed (arrows move, Enter and a click pick, the header closes), Esc closes, a
// service that does not answer is told apart from an unknown address, an edited search text survives a resize,
// the count-only box follows the rule, and the batch runs, stops and reports from the same window.
#include "addresses/ui/frm_change_zip.h"
#include "../batch_fixture.h"
#include "../standin_addresses.h"
#include "support/screen_program.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/field_box.h"
#include "common/online_service.h"
#include "support/dialog_answers.h"
#include "support/standin_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace data::member;

namespace {

using zipfixture::address;

using zipfixture::kSearchPath;
const QString kNoAddress = QStringLiteral("우편번호 명부에 없는 주소입니다.");

// The main screen's boxes, the stand-in with 시험로 10 (one hit) and 공유로 7 (three cities), a member file for
// the batch, and the window opened for a group.
struct Window {
    batchfixture::MemberFile file;
    standin::Service service;
    DialogAnswers answers;
    // Indexed by member field number. A group takes three boxes in a row, first line, second line
    // and zip: 3, 4, 5 for the company and 6, 7, 8 for home.
    std::array<QString, 34> boxes;
    // Declared last so that it is destroyed first: the window's two functions reach into boxes
    // through this struct.
    std::unique_ptr<frmChangeZip> w;

    // Each prepend goes to the front, so the book starts in the reverse of this order: 시험로 10 at
    // 0, then 공유로 7 in 울산, 춘천 and 고양 at 1 to 3. The listed hits follow that order, and
    // secondSearchReplacesTheList relies on index 1 being 울산.
    Window()
    {
        service.startFor(file.state);
        file.state.gsLoginId = QStringLiteral("demo");
        QList<standin::Address> &book = service.data().addresses;
        book.prepend(address("12700", "경기도", "고양시 일산동구", "공유로", 7, "장항동"));
        book.prepend(address("24300", "강원특별자치도", "춘천시", "공유로", 7, "옥천동"));
        book.prepend(address("44700", "울산광역시", "남구", "공유로", 7, "신정동"));
        book.prepend(address("06100", "서울특별시", "강남구", "시험로", 10, "역삼동"));
    }
    // Tag 1 means home and anything else the company, as in the window itself. Only the two
    // address lines are overwritten; the zip box keeps its value, so a test may fill it before or
    // after opening. A second call destroys the earlier window, and references to that one must
    // not be used any more.
    frmChangeZip &open(const QString &tag, const QString &line1, const QString &line2 = QString())
    {
        const int group = tag == QLatin1String("1") ? HomeAddress1 : CompanyAddress1;
        boxes[group] = line1;
        boxes[group + 1] = line2;
        w = std::make_unique<frmChangeZip>(file.state, tag, frmChangeZip::Screen{
            [this](int p) { return boxes[p]; }, [this](int p, const QString &t) { boxes[p] = t; }});
        w->show();
        // The window is made active and its pending events are run here, because the tests look at
        // focus and selection right after opening.
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        return *w;
    }
    QStringList queries() const { return zipfixture::searchQueries(service); }
    void search(const QString &text)
    {
        w->xTxtDong->setText(text);
        QTest::keyClick(w->xTxtDong, Qt::Key_Return);
    }
    // Row 0 is the header and the hits start at 1. The events go to the viewport, since that is
    // where an item view takes its mouse input and what visualItemRect measures against.
    void clickRow(int row)
    {
        QListWidget *list = w->listZipCode;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

class TestFrmChangeZip : public QObject {
    Q_OBJECT
private slots:
    void oneHitGoesIntoTheGroupsZipBox_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("group");
        QTest::newRow("company") << "0" << 3;
        QTest::newRow("home") << "1" << 6;
        QTest::newRow("empty tag reads company") << "" << 3;
    }
    // The zip is expected two boxes after the group's first: 5 for the company, 8 for home. The
    // other group's zip box has to stay empty, which catches a pick written to the wrong group.
    void oneHitGoesIntoTheGroupsZipBox()
    {
        QFETCH(QString, tag);
        QFETCH(int, group);
        Window t;
        frmChangeZip &w = t.open(tag, QStringLiteral("서울특별시 강남구 시험로 10"), QStringLiteral("5층"));
        QCOMPARE(w.windowTitle(), QStringLiteral("우편번호 바꾸기"));
        QVERIFY(w.isModal());
        QCOMPARE(w.miAddrGroup, group);
        // The split put the search text into the box, selected whole.
        QCOMPARE(w.xTxtDong->text(), QStringLiteral("시험로 10"));
        QCOMPARE(w.xTxtDong->selectedText(), QStringLiteral("시험로 10"));
        QCOMPARE(w.Text2->text(), QStringLiteral("서울특별시 강남구 시험로 10 5층"));
        QCOMPARE(w.xTxtJuso[0]->text(), QStringLiteral("서울특별시"));

        QTest::keyClick(w.xTxtDong, Qt::Key_Return);
        // One query in all, so opening the window and splitting the address ask the service
        // nothing; only Enter does.
        QCOMPARE(t.queries(), QStringList{"시험로 10"});
        QCOMPARE(t.boxes[group + 2], QStringLiteral("06100"));
        QCOMPARE(t.boxes[group], QStringLiteral("서울특별시 강남구 시험로 10"));
        QCOMPARE(t.boxes[group + 1], QStringLiteral("5층"));
        const int other = group == 3 ? 8 : 5;
        QVERIFY(t.boxes[other].isEmpty());
        QVERIFY(!w.isVisible());
        QVERIFY(t.answers.prompts.isEmpty());
    }

    void severalHitsAreListedAndPicked()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("1"), QString());
        t.search(QStringLiteral("공유로 7"));
        QVERIFY(w.isVisible());
        QListWidget *list = w.listZipCode;
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QStringLiteral("우편번호      주    소       총3건 -선택하세요-"));
        QCOMPARE(list->item(1)->text(), QStringLiteral(" 44700 울산광역시 남구 공유로 7 (신정동)"));
        QCOMPARE(list->item(2)->text(), QStringLiteral(" 24300 강원특별자치도 춘천시 공유로 7 (옥천동)"));
        // The selection starts on the first hit, not on the header. From there two Downs lead to 3
        // and one Up back to 2, the 춘천 row, so Enter must deliver 24300.
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(QApplication::focusWidget(), list);

        // The arrows move without picking.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 3);
        QTest::keyClick(list, Qt::Key_Up);
        QVERIFY(w.isVisible());
        QVERIFY(t.boxes[8].isEmpty());
        // Enter picks the row the selection stands on.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(t.boxes[8], QStringLiteral("24300"));
        QVERIFY(!w.isVisible());
    }

    void clickPicksAndHeaderCloses()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        t.search(QStringLiteral("공유로 7"));
        t.clickRow(3);
        QCOMPARE(t.boxes[5], QStringLiteral("12700"));
        QVERIFY(!w.isVisible());

        frmChangeZip &again = t.open(QStringLiteral("0"), QString());
        // A mark that none of the hits carries: if it is still there after the header click, the
        // window closed without writing a zip.
        t.boxes[5] = QStringLiteral("99999");
        t.search(QStringLiteral("공유로 7"));
        t.clickRow(0);
        QVERIFY(!again.isVisible());
        QCOMPARE(t.boxes[5], QStringLiteral("99999"));
    }

    // Three hits become two, so the second list must hold three rows with its header. Rows left
    // over from the first search would make it longer, and the count in the header would not fit.
    void secondSearchReplacesTheList()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        t.search(QStringLiteral("공유로 7"));
        t.service.data().addresses.removeAt(1);   // 울산 gone
        t.search(QStringLiteral("공유로 7"));
        QCOMPARE(w.listZipCode->count(), 3);
        QCOMPARE(w.listZipCode->item(0)->text(), QStringLiteral("우편번호      주    소       총2건 -선택하세요-"));
        QCOMPARE(w.listZipCode->currentRow(), 1);
    }

    void escapeCloses_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::newRow("search box") << false;
        QTest::newRow("list") << true;
    }
    // The zip box is filled before opening, so an unchanged 11111 shows that Esc writes nothing,
    // even with a hit already highlighted in the list.
    void escapeCloses()
    {
        QFETCH(bool, inList);
        Window t;
        t.boxes[5] = QStringLiteral("11111");
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        if (inList)
            t.search(QStringLiteral("공유로 7"));
        // The cast gives both branches of the conditional one pointer type; the list and the text
        // box have none in common by themselves.
        QTest::keyClick(inList ? static_cast<QWidget *>(w.listZipCode) : w.xTxtDong, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(t.boxes[5], QStringLiteral("11111"));
    }

    void failedSearchIsNotAnUnknownAddress()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        t.search(QStringLiteral("없는로 99"));
        QCOMPARE(t.answers.prompts, QStringList{kNoAddress});
        QVERIFY(w.isVisible());

        // The failing reply carries a line that looks like a hit for 06100. Box 5 must stay empty
        // all the same, so the failure has to be noticed before the body is used.
        t.service.setFault(kSearchPath, {0, 500, "06100\tx\ty\n", false, false});
        t.search(QStringLiteral("시험로 10"));
        QCOMPARE(t.answers.prompts, (QStringList{kNoAddress, AddressSearchFailedText()}));
        QVERIFY(w.isVisible());
        QVERIFY(t.boxes[5].isEmpty());
        QVERIFY(!w.Picture1->isVisible());

        t.service.clearFaults();
        t.search(QStringLiteral("시험로 10"));   // another try works
        QCOMPARE(t.boxes[5], QStringLiteral("06100"));
    }

    void searchText()
    {
        Window t;
        t.open(QStringLiteral("0"), QString());
        t.search(QStringLiteral(" 길 "));   // one character: nothing at all
        QVERIFY(t.queries().isEmpty());
        QVERIFY(t.answers.prompts.isEmpty());
        t.answers.answer(vbOK);
        t.search(QStringLiteral("언주로 30길"));
        // The blank between the road name and the numbered 길 is taken out before the query is
        // sent, so 언주로 30길 goes out as one word.
        QCOMPARE(t.queries(), QStringList{"언주로30길"});
    }

    // Resizing and showing again must not repeat the split of the group's address, which would
    // bring back 시험로 10 over the user's text.
    void editedTextKeptOnResize()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QStringLiteral("서울 강남구 시험로 10"));
        QCOMPARE(w.xTxtDong->text(), QStringLiteral("시험로 10"));
        w.xTxtDong->setText(QStringLiteral("공유로 7"));
        w.resize(w.width() + 40, w.height() + 60);
        QCoreApplication::processEvents();
        w.hide();
        w.show();
        QCoreApplication::processEvents();
        QCOMPARE(w.xTxtDong->text(), QStringLiteral("공유로 7"));
    }

    // The mark decides whether a change is shortened. While it reads Changed, 부산광역시 중구 stays as
    // typed; once a word box loses the focus the mark is empty, and the next change turns 부산광역시 동구
    // into 부산 동구. That uses the mark up again, so 대구광역시 중구 stays long.
    void provinceBoxShortensOnItsFirstChange()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QStringLiteral("서울특별시 강남구 시험로 10"));
        // The split's province keeps its long form and uses up the mark.
        QCOMPARE(w.provinceMark(), QStringLiteral("Changed"));
        w.xTxtJuso[0]->setText(QStringLiteral("부산광역시 중구"));
        QCOMPARE(w.xTxtJuso[0]->text(), QStringLiteral("부산광역시 중구"));
        // Once a word box has lost the focus, the next change shortens.
        w.xTxtJuso[1]->setFocus();
        // Moving on to the search box is what makes xTxtJuso[1] lose the focus and clears the
        // mark. It needs the active window that open() provides.
        w.xTxtDong->setFocus();
        QCOMPARE(w.provinceMark(), QString());
        w.xTxtJuso[0]->setText(QStringLiteral("부산광역시 동구"));
        QCOMPARE(w.xTxtJuso[0]->text(), QStringLiteral("부산 동구"));
        w.xTxtJuso[0]->setText(QStringLiteral("대구광역시 중구"));   // only the first change
        QCOMPARE(w.xTxtJuso[0]->text(), QStringLiteral("대구광역시 중구"));
    }

    // The last row is the beginning of the first row's login, so a comparison by prefix or part
    // would wrongly show the box.
    void countOnlyBoxFollowsTheRule_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the rule's account") << "brevold2" << true;
        QTest::newRow("another account") << "demo" << false;
        QTest::newRow("only a part of it") << "brevold" << false;
    }
    void countOnlyBoxFollowsTheRule()
    {
        QFETCH(QString, login);
        QFETCH(bool, shown);
        Window t;
        // Set before open(), since the window is already shown when open() returns.
        t.file.state.gsLoginId = login;
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        QCOMPARE(w.xChkSuMan->isVisible(), shown);
    }

    // One member with two addresses lacking a zip gives 1 record but 2 conversions. 공유로 7 exists
    // in three cities, so the home address gets 24300 only because its 춘천시 is weighed too, though
    // the file writes 강원 and the book 강원특별자치도.
    void batchRunsFromTheWindow()
    {
        Window t;
        t.file.add(1001, {{CompanyAddress1, "서울 강남구 시험로 10"}, {HomeAddress1, "강원 춘천시 공유로 7"}});
        frmChangeZip &w = t.open(QStringLiteral("0"), QStringLiteral("서울 강남구 시험로 10"));
        const int normal = w.height();
        // The answer is queued ahead because the closing report comes up inside click(), which
        // returns only when the batch is over.
        t.answers.answer(vbOK);
        w.xCmdJunC2->click();
        QVERIFY(w.enlarged());
        QVERIFY(w.height() > normal);
        QCOMPARE(t.answers.prompts, QStringList{"전체 자료 1건중 우편번호가 없는 2건을 변환 하였습니다.\n"
                                                "검색했으나 주소와 맞는 우편번호가 없어 비워 둔 주소: 0건"});
        QCOMPARE(t.file.text(1001, CompanyZip), QStringLiteral("06100"));
        QCOMPARE(t.file.text(1001, HomeZip), QStringLiteral("24300"));
        QCOMPARE(w.xTxtCount->text(), QStringLiteral("성공2  1/1"));
        QVERIFY(!w.ProgressBar1->isVisible());
        QVERIFY(!w.running());
        QVERIFY(!t.file.state.gbBusy);
        QVERIFY(w.isVisible());
        // The busy label keeps the batch's text; the window still serves its own group.
        QCOMPARE(w.lblMessage->text(), QStringLiteral("우편번호 자동변환중.."));
        t.search(QStringLiteral("시험로 10"));
        QCOMPARE(t.boxes[5], QStringLiteral("06100"));
    }

    // The first click enlarges the window and would start the batch, but the member file has no
    // addresses to work on. The second click only shrinks it, and the split it repeats replaces
    // the edited text, unlike a plain resize.
    void batchToggleShrinksOnTheSecondClick()
    {
        Window t;
        frmChangeZip &w = t.open(QStringLiteral("0"), QStringLiteral("서울 강남구 시험로 10"));
        const int normal = w.height();
        w.xCmdJunC2->click();   // no member with an address: no run, no message
        QVERIFY(w.enlarged());
        QVERIFY(t.answers.prompts.isEmpty());
        w.xTxtDong->setText(QStringLiteral("edited"));
        w.xCmdJunC2->click();
        QVERIFY(!w.enlarged());
        QCOMPARE(w.height(), normal);
        QCOMPARE(w.xTxtDong->text(), QStringLiteral("시험로 10"));   // the toggle splits again
        QVERIFY(t.queries().isEmpty());
    }

    void escapeDuringTheBatchStopsIt()
    {
        Window t;
        t.file.add(1001, {{CompanyAddress1, "서울 강남구 시험로 10"}});
        t.file.add(1002, {{CompanyAddress1, "서울 강남구 시험로 10"}});
        frmChangeZip &w = t.open(QStringLiteral("0"), QString());
        bool stopShown = false;
        // The timer can fire only when the batch lets events run, as click() does not return
        // before the end. Esc therefore arrives while the run is under way: 1001 already has its
        // zip, 1002 is not reached, and the report says 1 of 2.
        QTimer::singleShot(0, &w, [&] {
            stopShown = w.xCmdStop->isVisible() && !w.xCmdJunC2->isEnabled();
            QTest::keyClick(w.xTxtJuso[0], Qt::Key_Escape);
        });
        t.answers.answer(vbOK);
        w.xCmdJunC2->click();
        QVERIFY(stopShown);
        QVERIFY(w.isVisible());   // Esc stopped the run, not the window
        QCOMPARE(t.file.text(1001, CompanyZip), QStringLiteral("06100"));
        QCOMPARE(t.file.text(1002, CompanyZip), QString());
        QCOMPARE(t.answers.prompts.size(), 1);
        QVERIFY(t.answers.prompts.first().startsWith(QStringLiteral("작업을 멈추었습니다. 전체 2명 중 1명까지 했습니다.")));
        QVERIFY(!w.xCmdStop->isVisible());
        QVERIFY(w.xCmdJunC2->isEnabled());
    }

    // The main screen's zip buttons open the window modally for their group; the zip reaches the screen's box only.
    void zipButtonsOfTheMainScreen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("zipBox");
        QTest::newRow("company") << "xCmdEditZip" << 5;
        QTest::newRow("home") << "xCmdEditZip2" << 8;
    }
    void zipButtonsOfTheMainScreen()
    {
        QFETCH(QString, button);
        QFETCH(int, zipBox);
        ScreenProgram g;
        g.service.data().addresses.prepend(address("06100", "서울특별시", "강남구", "시험로", 10, "역삼동"));
        // The two groups have different house numbers and zips, so a button that opened the window
        // for the wrong group would deliver the wrong code.
        g.service.data().addresses.prepend(address("24300", "강원특별자치도", "춘천시", "시험로", 20, "옥천동"));
        auto d = rosterfixture::createMemberFile(g.p);
        rosterfixture::addMember(*d, 1001, {{CompanyAddress1, "서울 강남구 시험로 10"}, {HomeAddress1, "강원 춘천시 시험로 20"}});
        // Lets go of the member file before the main screen opens the same one.
        d.reset();
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(top.parts().memberPanel->txtData[CompanyAddress1]->text(), QStringLiteral("서울 강남구 시험로 10"));

        bool modal = false;
        // Queued before the click, because the modal window holds up click() until it closes; the
        // timer runs inside that wait. If no window is found, modal stays false and the check
        // after the click fails.
        QTimer::singleShot(0, &top, [&] {
            if (auto *w = top.findChild<frmChangeZip *>()) {
                modal = w->isModal() && w->isVisible();
                QTest::keyClick(w->xTxtDong, Qt::Key_Return);
                w->close();   // in case the search did not close it
            }
        });
        QPushButton *b = top.findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        QVERIFY(modal);
        QCOMPARE(top.parts().memberPanel->txtData[zipBox]->text(),
                 zipBox == 5 ? QStringLiteral("06100") : QStringLiteral("24300"));
        // Reads the stored zip past the screen, from the member's row in the file; the column name
        // comes from the member table's field description.
        const QString stored = top.screen().list().database()
                                   ->scalar(QStringLiteral("select %1 from [회원명부] where codeman = 1001")
                                                .arg(db::quoteId(data::memberTable().field(zipBox).name)))
                                   .toString();
        QVERIFY(stored.isEmpty());   // saved only by the screen's own save
        QVERIFY(g.answers.prompts.isEmpty());
    }
};

QTEST_MAIN(TestFrmChangeZip)
#include "tst_frm_change_zip.moc"
