// The main member screen offscreen on a member file built here: start-up, first activation, sort changes, header
// click, caption change, selection order, code lists, commands and the files the shutdown writes.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "screen/screen_commands.h"
#include "members/message_recipients.h"
#include "roster/ui/field_box.h"
#include "roster/ui/frm_change_lbl.h"
#include "roster/ui/frm_select_tm.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/link_commands.h"
#include "screen/ui/member_commands.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"
#include "print/ui/frm_print.h"
#include "print/ui/print_dispatch.h"
#include "shell/ui/main_form.h"
#include "support/db_faults.h"
#include "support/dialog_answers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace screen;
using namespace members;

namespace {

// A program folder whose default member file holds three members.
void threeMembers(TempProgram &p)
{
    // Keys, names and company addresses are put in three different orders so that a sort by one
    // cannot pass for a sort by another. By key the names run 나, 가, 다; by name 가, 나, 다; by address
    // 가회원, 다회원, 나회원. Of the numbers at position 14, two begin with "01" and 가회원's does not, which
    // the message command test relies on.
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("나회원")}, {3, QStringLiteral("서울 다")},
                                        {10, QStringLiteral("02-2")}, {14, QStringLiteral("010-1111-2222")}});
    rosterfixture::addMember(*d, 1002, {{1, QStringLiteral("가회원")}, {3, QStringLiteral("서울 가")},
                                        {10, QStringLiteral("02-1")}, {14, QStringLiteral("02-333-4444")}});
    rosterfixture::addMember(*d, 1003, {{1, QStringLiteral("다회원")}, {3, QStringLiteral("서울 나")},
                                        {10, QStringLiteral("02-3")}, {14, QStringLiteral("01-9")}});
    // The same entry goes in twice on purpose: the code box of kind 3 must then count 2, which
    // would fail if the screen dropped duplicates.
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (3, ?)"), {QStringLiteral("형")});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (3, ?)"), {QStringLiteral("형")});
    // "10" goes in before "2". Both insertion order and text order would list "10" first, so a box
    // that starts with "2" shows that kind 10 is sorted by numeric value.
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (10, ?)"), {QStringLiteral("10")});
    d->execute(QStringLiteral("insert into Code_T (KuB, NaeY) values (10, ?)"), {QStringLiteral("2")});
}


// Replaces the whole content of the file at an absolute path with raw bytes, so the caller encodes
// the text first. The file is closed when f leaves scope, before the screen reads it. A failed
// open is recorded as a test failure but returns from this helper, not from the calling test.
void writeSetting(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Shows the screen and waits for its first activation.
void showActivated(frmTop &top)
{
    top.resize(top.minimumSize());
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The activation may come later than show(), so the event loop is run until the flag is set. A
    // failure here leaves this helper and not the test, which is why some callers check
    // activated() again.
    QTRY_VERIFY(top.screen().activated());
}

// Reads the names row by row from the list model, so the result is in the order of the current
// sort and can be compared with it directly.
QStringList names(const frmTop &top)
{
    QStringList out;
    for (int r = 0; r < top.screen().list().count(); ++r)
        out << top.screen().list().text(r, data::member::Name);
    return out;
}

// Decodes the code page text and splits it at CR LF. A file that ends with a line break gives one
// empty string at the end ("0\r\n" becomes "0" and ""), so callers compare single lines with
// value() or the front with mid().
QStringList fileLines(const TempProgram &p, const QString &relative)
{
    return codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"));
}

// The first index is the enum's value and the second the field's position, the same position that
// txtData and Label1 use. The position is not checked here and must lie within that menu.
QAction *optionItem(frmTop &top, FieldOption kind, int position)
{
    return top.parts().screenMenus->optionMenus[int(kind)][position];
}

// Runs `act` on the modal window that the next call opens, once it is shown.
template <class Window> void onModal(std::function<void(Window &)> act)
{
    // The zero timer fires when an event loop next runs, which is the modal window's own loop. It
    // therefore has to be set before the call that opens the window, because that call does not
    // return until the window closes. `act` must close the window itself, or the test waits on it.
    // The QVERIFY leaves just the lambda.
    QTimer::singleShot(0, [act] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(*w);
    });
}

} // namespace

// Tests of the main screen through its real widgets. Each test builds its own ScreenProgram first
// and the screen second, because the screen works on the program's state and must be destroyed
// before it. Form_Load opens the member file and reads the option files; the first activation, by
// Form_Activate or by showing the window, completes the start. Message boxes and password
// questions are answered by g.answers and recorded in its prompts, while `seams` replaces file
// dialogs, the browser and the message window.
class TestFrmTop : public QObject {
    Q_OBJECT
private slots:
    // The print takes the company address group while the panel shows it and the home group while it does not: the
    // panel's state, which its boxes follow, not whether a box happens to be hidden.
    void printTakesTheAddressGroupThePanelShows_data()
    {
        QTest::addColumn<bool>("companyShown");
        QTest::addColumn<int>("address");
        QTest::newRow("company") << true << int(print::AddressChoice::Company);
        QTest::newRow("home") << false << int(print::AddressChoice::Home);
    }
    // Switches the panel's address group, selects the first member and prints through the real
    // print window. The preview is replaced by a function that keeps the run, so the address
    // choice can be read from what the print would have used.
    void printTakesTheAddressGroupThePanelShows()
    {
        QFETCH(bool, companyShown);
        QFETCH(int, address);
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // The activation is called directly and the window is never shown in this test, which is
        // enough for the panel and the print command.
        top.Form_Activate();
        MemberPanel &panel = *top.parts().memberPanel;
        QVERIFY(panel.companyAddressShown());
        // A box hidden by other means changes nothing.
        panel.txtData[data::member::CompanyAddress1]->hide();
        QVERIFY(panel.companyAddressShown());
        panel.txtData[data::member::CompanyAddress1]->show();
        panel.showCompanyAddress(companyShown);
        QCOMPARE(panel.companyAddressShown(), companyShown);
        // The company fields occupy consecutive positions from the first address to the zip code,
        // so the loop covers the boxes of the group together with their labels.
        for (int p = data::member::CompanyAddress1; p <= data::member::CompanyZip; ++p) {
            // isHidden() tells whether the widget itself was hidden. isVisible() would be false
            // for the whole panel here, because the top window is not shown.
            QCOMPARE(panel.txtData[p]->isHidden(), !companyShown);
            QCOMPARE(panel.Label1[p]->isHidden(), !companyShown);
        }
        QVERIFY(!panel.txtData[data::member::HomeAddress1]->isHidden());

        // The selection is set in the list itself rather than by a mouse click, since the unshown
        // window offers no rows to click on.
        top.screen().list().selection().clear();
        top.screen().list().selection().add(0);
        print::PrintRun seen;
        bool previewed = false;
        // The run is copied because it is inspected after the print window has closed and the
        // opener has returned.
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            seen = run;
            previewed = true;
        });
        onModal<print::frmPrint>([](print::frmPrint &w) {
            w.optJong[1]->click();
            w.Command1[0]->click();
        });
        panel.xCmdPrint->click();
        // The opener is set through a free function and outlives this test, while it refers to the
        // local variables `seen` and `previewed`. It is taken back before the checks below, since
        // a failed check returns at once and would leave it pointing at variables that no longer
        // exist.
        print::setPreviewOpener({});
        QVERIFY(previewed);
        QCOMPARE(int(seen.address), address);
        QVERIFY(g.answers.prompts.isEmpty());
    }

    // Starts on a prepared member file with no option files written by the test, so the values
    // checked here are the program's defaults: the working year, the sort, the columns, the field
    // marks and the code boxes.
    void startUpOpensTheDefaultFileInItsOrder()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        // No message box may appear during an ordinary start; a question here would also have
        // taken an answer meant for later.
        QCOMPARE(answers.prompts, QStringList());

        QCOMPARE(p.state.gsTmpTable, QStringLiteral(" tmp_tb_demo "));
        QCOMPARE(p.state.gsDbDir, p.home() + QStringLiteral("데이타/"));
        // The working year is kept as four digits from the load on and follows its picker.
        QCOMPARE(top.parts().memberPanel->workYear(), QDate::currentDate().toString(QStringLiteral("yyyy")));
        // The day and month are arbitrary; the panel keeps the year of the picker, here 2024.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2024, 5, 1));
        QCOMPARE(top.parts().memberPanel->workYear(), QStringLiteral("2024"));
        QCOMPARE(top.windowTitle(),
                 QStringLiteral("동문회원관리(") + p.home() + QStringLiteral("데이타/Member.mdb) - 예시동문회"));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("readme.txt")));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("zipcode.mdb")));
        QVERIFY(p.state.gdbZip && p.state.gdbZip->hasTable(QStringLiteral("jbcode")));
        QVERIFY(p.state.gdbTemp && p.state.gdbTemp->isOpen());
        // The names are UTF-8 literals, some of them Korean, so they are converted explicitly. The
        // name is also given to QVERIFY2, so that a failure tells which file is lacking.
        for (const char *f : {"Env70.brv", "Main65.brv", "정순.brv", "자동증가4.brv", "su3.brv", "Tel.brv",
                                 "HanGul.brv", "sametxt.brv", "DefColWidth3.brv"})
            QVERIFY2(QFileInfo::exists(p.home() + QStringLiteral("옵션/") + QString::fromUtf8(f)), f);
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("인쇄폼저장")));
        QCOMPARE(top.parts().memberPanel->lblDefine->text(),
                 QStringLiteral("회비년도(%1년)").arg(QDate::currentDate().toString(QStringLiteral("yyyy"))));

        // A new program starts descending by name, then the first phone.
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 성명 Desc, 전화1, 일자"));
        // OptSort[1] is the descending direction and OptSort[0] the ascending one. The three names
        // therefore come back as 다, 나, 가.
        QVERIFY(top.parts().listPanel->OptSort[1]->isChecked());
        QCOMPARE(names(top), QStringList({"다회원", "나회원", "가회원"}));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);
        // The box offers 35 items, positions 0 to 34. The last one is the member's serial number,
        // which sorts by CodeMan.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->count(), 35);
        QCOMPARE(top.parts().memberCommands->xCboFindItem->currentIndex(), data::member::Name);

        // Columns: the two sort items, then the lowest positions that are not sort items; widths from the file.
        QCOMPARE(top.screen().list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("성명"));
        // With sort items 1 and 10 in front, the remaining columns start at position 0 (관리등급),
        // skip 1, which is already shown, and go on with 2 (직책). Column 3 thus shows field 2, a
        // shift the header click test depends on.
        QCOMPARE(top.screen().list().headerData(1, Qt::Horizontal).toString(), QStringLiteral("전화(회사)"));
        QCOMPARE(top.screen().list().headerData(2, Qt::Horizontal).toString(), QStringLiteral("관리등급"));
        QCOMPARE(top.screen().list().headerData(3, Qt::Horizontal).toString(), QStringLiteral("직책"));
        // The widths file counts 15 units to a pixel: 109 pixels here are the 1635 that the
        // shutdown test finds in the file, as 200 pixels are 3000.
        QCOMPARE(top.parts().listPanel->DBGrid1->horizontalHeader()->sectionSize(5), 109);

        // Per-field options from their new files: the menus' ticks, the boxes' input mode and Tab order.
        QVERIFY(optionItem(top, FieldOption::Numeric, 19)->isChecked());
        QVERIFY(!optionItem(top, FieldOption::Numeric, 18)->isChecked());
        QVERIFY(top.parts().memberPanel->txtData[0]->hangulMode());
        QVERIFY(!top.parts().memberPanel->txtData[15]->hangulMode());
        QCOMPARE(top.parts().memberPanel->txtData[0]->inputMethodQuery(Qt::ImPreferredLanguage).toString(),
                 QStringLiteral("ko_KR"));
        // Position 4 is the second line of the address at position 3, whose sort item ends in
        // "#2". It keeps its place in the option menu but is hidden, so indexes still equal field
        // positions.
        QVERIFY(!optionItem(top, FieldOption::Date, 4)->isVisible());
        QVERIFY(top.parts().screenMenus->mnuSameList[9]->isChecked());
        QVERIFY(!top.parts().screenMenus->mnuFindList[7]->isVisible());
        QCOMPARE(top.parts().screenMenus->mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경"));

        // Code boxes: every entry of a kind, duplicates kept, 기수 by numeric value; no text shown.
        QComboBox *kwanK = top.parts().memberPanel->codeBoxes[3];
        QCOMPARE(kwanK->count(), 2);
        // A QComboBox selects its first entry by itself once it is filled. The empty text shows
        // that the screen resets the choice, so a code is not shown for a member who has none.
        QCOMPARE(kwanK->currentText(), QString());
        QCOMPARE(top.parts().memberPanel->codeBoxes[10]->itemText(0), QStringLiteral("2"));
        QCOMPARE(top.parts().memberPanel->codeBoxes[10]->itemText(1), QStringLiteral("10"));
    }

    // The test creates no member file, so the start makes the default one, and the first
    // activation puts two sample members into it.
    void startUpShowsTheSamples()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        QVERIFY(top.screen().activated());
        QCOMPARE(top.windowTitle(),
                 QStringLiteral("동문회원관리(") + g.p.home() + QStringLiteral("데이타/Member.mdb) - 예시동문회"));
        QCOMPARE(top.parts().listPanel->DBGrid1->model()->rowCount(), 2);
        QCOMPARE(top.parts().listPanel->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("성명"));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);
        QCOMPARE(top.parts().listPanel->xCboItem[0]->count(), 35);
        QVERIFY(top.parts().listPanel->OptSort[1]->isChecked());   // a new direction file starts descending
        // Of the two samples the second stands first, because a new program sorts the names in
        // descending order. The record display shows that first row without a click.
        QCOMPARE(top.parts().memberPanel->txtData[1]->text(), QStringLiteral("예시회원2"));
        QCOMPARE(top.parts().memberPanel->Label1[14]->text(), QStringLiteral("휴대폰"));
        QVERIFY(!top.parts().memberPanel->xCmdMa->isVisible());
        // A box without the Hangul mark asks the input method for Latin letters, and one with the
        // mark gives no hint. The hints are how the per-field option reaches the keyboard.
        QCOMPARE(top.parts().memberPanel->txtData[15]->inputMethodHints(), Qt::ImhPreferLatin);
        QCOMPARE(top.parts().memberPanel->txtData[1]->inputMethodHints(), Qt::ImhNone);
        // StrongFocus means the box is reached by Tab and by click. The skip-Tab option changes it
        // to ClickFocus.
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(g.answers.prompts, QStringList());
        // Field boxes take what fits the field in code-page-949 bytes.
        top.parts().memberPanel->txtData[25]->clear();
        // The syllables are sent one by one as key events, so the box accepts or refuses each as
        // if typed. A syllable takes two bytes in code page 949: five fill 10 bytes, and the
        // sixth, which would make 12, is refused. Setting the whole text at once would not test
        // that.
        for (const QChar ch : QStringLiteral("가나다라마바")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(top.parts().memberPanel->txtData[25], &press);
        }
        QCOMPARE(top.parts().memberPanel->txtData[25]->text(), QStringLiteral("가나다라마"));
    }

    // Changes the first sort item and a column width, closes the screen, reads the files it wrote
    // and then starts a second screen on the same program folder.
    void savedWidthsAndSortComeBackAtTheNextStart()
    {
        ScreenProgram g;
        {
            // The inner block destroys the first screen before the second is made, so what the
            // second shows comes through the files and not from a live window.
            frmTop top(g.p.state);
            QVERIFY(top.Form_Load());
            top.show();
            top.parts().listPanel->xCboItem[0]->setCurrentIndex(34);
            top.parts().listPanel->DBGrid1->setColumnWidth(2, 200);
            top.close();
            // Closing the screen also releases the member file, so the next start opens it anew.
            QVERIFY(!g.p.state.gdbMember);
        }
        // Index 3, the fourth line of this file, holds the first sort item; index 1 holds the
        // second. Numbers are written with a space on either side, which the comparison includes.
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/Main65.brv"))).split(QStringLiteral("\r\n"))[3],
                 QStringLiteral(" 34 "));
        // Column 2 was set to 200 pixels, and 200 times 15 gives the stored 3000.
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/DefColWidth3.brv"))).split(QStringLiteral("\r\n"))[2],
                 QStringLiteral(" 3000 "));
        frmTop again(g.p.state);
        QVERIFY(again.Form_Load());
        QCOMPARE(again.parts().listPanel->xCboItem[0]->currentIndex(), 34);
        QCOMPARE(again.parts().listPanel->DBGrid1->columnWidth(2), 200);
        // The first sort item also becomes the first column, so item 34 brings the serial number
        // to the front.
        QCOMPARE(again.parts().listPanel->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("일련번호"));
    }

    void optionMenusAndCommands()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // The bar stands in for the main window's menu bar, to which the screen adds its menus. It
        // is declared after the screen and so is destroyed first.
        QMenuBar bar;
        top.parts().screenMenus->addTo(&bar);
        top.show();
        QList<QUrl> opened;
        // The replacement reports success and records the address, so no browser starts and the
        // order and number of openings can be checked.
        top.seams.openUrl = [&](const QUrl &u) {
            opened << u;
            return true;
        };
        auto item = [&](FieldOption k, int i) { return top.parts().screenMenus->optionMenus[int(k)][i]; };
        QVERIFY(item(FieldOption::AreaCode, 10)->isChecked());
        QVERIFY(!item(FieldOption::Phone, 4)->isVisible());
        QCOMPARE(item(FieldOption::Date, 22)->text(), QStringLiteral("생일"));
        QCOMPARE(top.parts().screenMenus->optionMenus[int(FieldOption::Phone)].size(), 20);
        item(FieldOption::Date, 10)->trigger();
        QVERIFY(item(FieldOption::Date, 10)->isChecked());
        // A date mark excludes the phone and Hangul marks on the same field. Ticking it at
        // position 10 clears both, and the box changes to Latin input with it.
        QVERIFY(!item(FieldOption::Phone, 10)->isChecked());
        QVERIFY(!item(FieldOption::Hangul, 10)->isChecked());
        QCOMPARE(top.parts().memberPanel->txtData[10]->inputMethodHints(), Qt::ImhPreferLatin);
        item(FieldOption::SkipTab, 3)->trigger();
        // ClickFocus takes the box out of the Tab order while a mouse click still reaches it.
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(top.parts().screenMenus->mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경"));

        top.parts().memberPanel->txtData[15]->setText(QStringLiteral("www.example.com"));
        top.parts().memberPanel->xCmdInternet->click();
        top.parts().memberPanel->txtData[15]->clear();
        top.parts().memberPanel->xCmdInternet->click();
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))});
    }

    // The menu bar's headings and the items that other windows' descriptions name them by.
    void menuHeadingsAndItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << "mnuFile" << QStringLiteral("파  일")
                              << QStringList{QStringLiteral("항목 이름 변경"), QStringLiteral("우편번호 검색/수정"),
                                             QStringLiteral("종 료")};
        QTest::newRow("options") << "mnuPrn" << QStringLiteral("옵  션")
                                 << QStringList{QStringLiteral("인쇄되는 줄수 변경"),
                                                QStringLiteral("리스트항목 처음상태로")};
        QTest::newRow("entry") << "mnuWrite" << QStringLiteral("등록")
                               << QStringList{QStringLiteral("사용자 설정"), QStringLiteral("코드등록")};
        QTest::newRow("help") << "mnuHelp" << QStringLiteral("도움말")
                              << QStringList{QStringLiteral("설 명 서"), QStringLiteral("프로그램 주문제작 안내"),
                                             QStringLiteral("본사 약도"), QStringLiteral("About")};
    }
    // Finds the menu by its object name and compares title and items as text. The spaces inside
    // titles such as "파  일" are part of what is compared.
    void menuHeadingsAndItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QMenuBar bar;
        top.parts().screenMenus->addTo(&bar);
        const QMenu *m = top.findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QStringList texts;
        for (const QAction *a : m->actions())
            texts << a->text();
        // The expected items need only be present, so a menu may hold further entries and
        // separators without failing this test.
        for (const QString &item : items)
            QVERIFY2(texts.contains(item), qPrintable(item));
        if (menu == QStringLiteral("mnuFile") || menu == QStringLiteral("mnuHelp"))
            QCOMPARE(texts.constLast(), items.constLast());   // 종 료 and About close their menus
    }

    // Double-clicking the count box asks for a code and, when it is right, fills the group boxes
    // from the values found in the member file. A wrong code must leave them as they were.
    void groupListsRebuiltBehindTheCode()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        QVERIFY(top.parts().memberPanel->xChkNumber->isChecked());
        QCOMPARE(top.parts().memberPanel->xTxtCount->text(), QStringLiteral("10"));
        // The update goes straight to the database after the samples were added, so the screen has
        // no notice of it. The group box stays empty until the rebuild reads the file again.
        g.p.state.gdbMember->execute(QStringLiteral("update [회원명부] set 비고1 = ?"), {QStringLiteral("A반")});
        QComboBox *group1 = top.findChild<QComboBox *>(QStringLiteral("xCboGroup1"));
        QCOMPARE(group1->count(), 0);
        // The answer has to be queued before the double click, because the password question is
        // asked inside it.
        g.answers.type(QStringLiteral("0000"));
        QTest::mouseDClick(top.parts().memberPanel->xTxtCount, Qt::LeftButton);
        QCOMPARE(group1->count(), 0);
        g.answers.type(QStringLiteral("8806"));
        QTest::mouseDClick(top.parts().memberPanel->xTxtCount, Qt::LeftButton);
        // Both sample members now carry "A반", yet the box gets one entry: the group list takes
        // distinct values, unlike the code boxes, which keep duplicates.
        QCOMPARE(group1->count(), 1);
        QCOMPARE(group1->itemText(0), QStringLiteral("A반"));
        QCOMPARE(g.answers.prompts, (QStringList{"password", "password"}));

        top.parts().memberPanel->xChkNumber->setChecked(false);
        top.parts().memberPanel->xTxtCount->setText(QStringLiteral("7"));
        top.close();
        // The lines are the number check box, the count text and the text of xTxtCount0. The check
        // box is stored as a number with spaces, the two texts as they stand in their boxes.
        QCOMPARE(g.lines(QStringLiteral("자동증가4.brv")), (QStringList{" 0 ", "7", "5"}));
    }

    void savedStartOptionsComeBack()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        // The option files must exist before Form_Load, which reads them. The fourth line makes 34
        // the first sort item and the second line makes 1 the second, giving CodeMan and then 성명.
        p.writeFile(QStringLiteral("옵션/Main65.brv"), " 0 \r\n 1 \r\n 0 \r\n 34 \r\n 1 \r\n");
        p.writeFile(QStringLiteral("옵션/정순.brv"), "0\r\n");
        // The count is kept as text, so a letter such as "A" has to come back unchanged rather
        // than turn into a number.
        p.writeFile(QStringLiteral("옵션/자동증가4.brv"), " 0 \r\nA\r\n3\r\n");
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(p.state.sSort, QStringLiteral("Order By CodeMan  Asc, 성명, 일자"));
        // Sorted by key, 1001, 1002 and 1003 give 나, 가, 다, an order that neither direction of a
        // name sort would produce.
        QCOMPARE(names(top), QStringList({"나회원", "가회원", "다회원"}));
        QCOMPARE(top.screen().list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("일련번호"));
        QVERIFY(!top.parts().memberPanel->xChkNumber->isChecked());
        QVERIFY(!top.parts().memberPanel->chkClear->isChecked());
        QCOMPARE(top.parts().memberPanel->xTxtCount->text(), QStringLiteral("A"));
        QCOMPARE(top.parts().memberPanel->xTxtCount0->text(), QStringLiteral("3"));
    }

    void memberFileThatCannotBeOpenedOffersAnother_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");   // in the question
        QTest::newRow("not ours, open another") << "foreign" << int(vbYes) << QStringLiteral("데이타 파일이 아닙니다");
        QTest::newRow("damaged, make a new one") << "damaged" << int(vbNo) << QStringLiteral("파일이 손상되어 열 수 없습니다");
        QTest::newRow("busy, go on without a file") << "busy" << int(vbCancel)
                                                    << QStringLiteral("파일이 단독 모드로 잠귀어 있습니다.");
    }
    // Makes the default member file unusable in one of three ways, starts the screen with a
    // prepared answer to its question and follows the answer: Yes opens another file, No makes a
    // new one, Cancel goes on without one. All three end with a usable file open.
    void memberFileThatCannotBeOpenedOffersAnother()
    {
        QFETCH(QString, fault);
        QFETCH(int, answer);
        QFETCH(QString, told);
        ScreenProgram g;
        TempProgram &p = g.p;
        const QString member = p.home() + QStringLiteral("데이타/Member.mdb");
        // Held for the whole test, so the default file stays busy until after the screen is gone.
        std::unique_ptr<dbfaults::WriteLock> lock;
        if (fault == QLatin1String("foreign")) {
            p.writeFile(QStringLiteral("데이타/Member.mdb"), "this is not a member file");
        } else {
            // The database handle is a temporary of this statement and is released at its end, so
            // the file is closed before it is damaged or locked below.
            rosterfixture::addMember(*rosterfixture::createMemberFile(p), 1, {{1, QStringLiteral("옛회원")}});
            if (fault == QLatin1String("damaged"))   // torn by a program killed with the file open
                QVERIFY(dbfaults::damagePage(member, 4) && dbfaults::leaveUnclosed(member));
            else
                lock = std::make_unique<dbfaults::WriteLock>(member);
        }
        // The content need not be a real backup: the test only looks for its path in the question,
        // and only for the damaged file.
        const QString backup = p.writeFile(QStringLiteral("백업/202601/데이타/Member.baz"), "the daily backup");
        const QString other = p.home() + QStringLiteral("데이타/Other.mdb");
        rosterfixture::addMember(*rosterfixture::createMemberFile(p, QStringLiteral("Other.mdb")), 7,
                                 {{1, QStringLiteral("다른회원")}});
        const QString made = p.home() + QStringLiteral("데이타/새회원.mdb");
        // Taken after the damage was done, so the later comparison shows that neither the failed
        // open nor the answer changed the faulty file.
        const QByteArray before = p.readFile(QStringLiteral("데이타/Member.mdb"));
        g.answers.answer(answer);
        frmTop top(p.state);
        QList<int> dialogs;
        // The index tells the two uses of the dialog apart, 0 to open and 1 to create. `made` does
        // not exist yet, so the create path has to produce it.
        top.seams.chooseMemberFile = [&](int index) {
            dialogs << index;
            return index == 0 ? other : made;
        };
        // The load succeeds in all three cases, even when no file is open afterwards. One question
        // is asked, not one per attempt.
        QVERIFY(top.Form_Load());
        QCOMPARE(g.answers.prompts.size(), 1);
        const QString question = g.answers.prompts[0];
        QVERIFY2(question.contains(QStringLiteral("Member.mdb")) && question.contains(told), qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("[예] 화일 열기")));
        if (fault == QLatin1String("damaged"))
            QVERIFY2(question.contains(QDir::toNativeSeparators(backup)), qPrintable(question));
        QCOMPARE(p.readFile(QStringLiteral("데이타/Member.mdb")), before);   // the faulty file is left as it was
        top.resize(top.minimumSize());
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QAction *find = top.parts().screenMenus->headings[1]->menuAction();
        if (answer == vbCancel) {
            // The program runs on no file: only what needs none is offered, and nothing breaks.
            QVERIFY(dialogs.isEmpty());
            // With no member file the pointer is null. The working area and the commands that need
            // a file are disabled, while opening, creating and leaving stay available.
            QVERIFY(!p.state.gdbMember);
            QVERIFY(!top.findChild<QFrame *>(QStringLiteral("xFrame"))->isEnabled());
            QVERIFY(!find->isEnabled());
            QVERIFY(top.parts().screenMenus->mnuOpen[0]->isEnabled() && top.parts().screenMenus->mnuOpen[1]->isEnabled()
                    && top.parts().screenMenus->mnuEnd->isEnabled());
            QVERIFY(!top.parts().screenMenus->mnuChangeItem->isEnabled());
            // An activation without a file must do nothing harmful, since the window can become
            // active at a time when there is nothing to list.
            top.Form_Activate();
            QCOMPARE(data::readPointerFile(data::pointerFilePath(p.state))->name, QStringLiteral("Member.mdb"));
            // The File menu's open works later on.
            top.parts().screenMenus->mnuOpen[0]->trigger();
            // Still one prompt: opening from the menu went through the file dialog alone. The seam
            // returned `other`, which is why the checks after this branch hold for Cancel too.
            QCOMPARE(g.answers.prompts.size(), 1);
        } else {
            QCOMPARE(dialogs, QList<int>{answer == vbYes ? 0 : 1});
        }
        const QString opened = answer == vbNo ? made : other;
        QVERIFY(p.state.gdbMember);
        QCOMPARE(p.state.gdbMember->path(), opened);
        // The newly made file lists nobody, because the samples go into an empty default file and
        // not into one of another name.
        QCOMPARE(names(top), answer == vbNo ? QStringList() : QStringList{QStringLiteral("다른회원")});
        QVERIFY(top.findChild<QFrame *>(QStringLiteral("xFrame"))->isEnabled() && find->isEnabled()
                && top.parts().screenMenus->mnuChangeItem->isEnabled());
        QVERIFY(top.screen().activated());
        QVERIFY(top.windowTitle().contains(QFileInfo(opened).fileName()));
        // The next start opens the file the user chose.
        QCOMPARE(data::readPointerFile(data::pointerFilePath(p.state))->name, QFileInfo(opened).fileName());
        top.close();
    }

    void firstActivationOnAnEmptyFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("default file gets the samples") << "Member.mdb" << QStringList({"예시회원2", "예시회원1"});
        QTest::newRow("another file stays empty") << "Other.mdb" << QStringList();
    }
    // Points the program at an empty member file and checks what the first activation adds, which
    // depends on the file's name alone: Member.mdb gets the two samples, Other.mdb stays empty.
    void firstActivationOnAnEmptyFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, expected);
        ScreenProgram g;
        TempProgram &p = g.p;
        rosterfixture::createMemberFile(p, fileName);
        // The pointer file holds the folder on its first line and the file name on its second, in
        // the code page. It is written before the load, which decides from it what to open.
        writeSetting(data::pointerFilePath(p.state),
                     codec::toAnsi(p.home() + QStringLiteral("데이타/\r\n") + fileName + QStringLiteral("\r\n")));
        // A short organisation file replaces the lines it has and leaves the others.
        writeSetting(p.config() + QStringLiteral("Ravo30.txt"), codec::toAnsi(QStringLiteral("새동문회\r\n")));
        // Set beforehand to show the merge: the one-line organisation file replaces entry 0, and
        // entry 1 keeps this value.
        p.state.gsUser[1] = QStringLiteral("사용자");
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(p.state.gsDbName, fileName);
        // The list is still empty after the load, so the samples seen below were added by the
        // activation.
        QCOMPARE(top.screen().list().count(), 0);
        // Text left in a box before the activation. With no member to show, the activation has to
        // clear it, or it would look like the data of a record.
        top.parts().memberPanel->txtData[1]->setText(QStringLiteral("남은글"));
        top.Form_Activate();
        QVERIFY(top.screen().activated());
        QCOMPARE(names(top), expected);
        QCOMPARE(p.state.gsUser[0], QStringLiteral("새동문회"));
        QCOMPARE(p.state.gsUser[1], QStringLiteral("사용자"));
        if (expected.isEmpty())
            QCOMPARE(top.parts().memberPanel->txtData[1]->text(), QString());
        // Field limits in code-page bytes: 성명 holds 30 bytes, fifteen syllables or thirty letters.
        const QValidator *v = top.parts().memberPanel->txtData[1]->validator();
        QVERIFY(v);
        // Sixteen syllables make 32 bytes and go over the limit of 30; fifteen make exactly 30, as
        // do thirty letters. The texts are named variables because validate() takes them by
        // non-const reference.
        QString sixteen(16, QChar(u'가'));
        int pos = 0;
        QCOMPARE(v->validate(sixteen, pos), QValidator::Invalid);
        QString fifteen(15, QChar(u'가'));
        QCOMPARE(v->validate(fifteen, pos), QValidator::Acceptable);
        QString letters(30, QLatin1Char('a'));
        QCOMPARE(v->validate(letters, pos), QValidator::Acceptable);
    }

    // Changes the two sort boxes, the direction and the reset command in turn, and checks after
    // each step that the clause, the boxes and the listed rows agree.
    void sortChangesRebuildTheClauseAndTheList()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        QVERIFY(top.screen().activated());

        // The second box is moved off the name first. Otherwise the reset to the name, which the
        // next choice in the first box causes, could not be told from a box left alone.
        top.parts().listPanel->xCboItem[1]->setCurrentIndex(20);
        // The company address; the second box goes back to the name.
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(3);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 1);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 주소11 Desc, 성명, 일자"));
        // The addresses end in 다, 나 and 가 for these three members, so the descending address order
        // differs from both name orders.
        QCOMPARE(names(top), QStringList({"나회원", "다회원", "가회원"}));
        QCOMPARE(top.screen().list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("주소(회사)"));
        QCOMPARE(top.screen().list().headerData(1, Qt::Horizontal).toString(), QStringLiteral("성명"));

        top.parts().listPanel->OptSort[0]->setChecked(true);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 주소11 Asc, 성명, 일자"));
        QCOMPARE(names(top), QStringList({"가회원", "다회원", "나회원"}));

        // The same item in both boxes is the user's to choose from the second box.
        top.parts().listPanel->xCboItem[1]->setCurrentIndex(3);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 주소11 Asc, 주소11, 일자"));
        // Picking the name first while the second shows it moves the second to the first phone.
        top.parts().listPanel->xCboItem[1]->setCurrentIndex(1);
        // The second box has just been set to the name. Choosing the name as first item would
        // repeat it, so the second moves to position 10, the first phone.
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);

        // A zip code first sorts by its value, ascending whatever the direction.
        top.parts().listPanel->OptSort[1]->setChecked(true);
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(8);
        // The descending button is checked at this point, yet the clause has no direction word
        // after val(...): the zip code sort ignores the button.
        QCOMPARE(p.state.sSort, QStringLiteral("Order By val(우편번호2), 성명, 일자"));

        // The reset has to restore the items and the direction together, which gives the same
        // clause as a new program's first start.
        top.parts().screenMenus->mnuListFirst->trigger();
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);
        QVERIFY(top.parts().listPanel->OptSort[1]->isChecked());
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 성명 Desc, 전화1, 일자"));
    }

    // Clicks the header at column 3 and expects the same outcome as choosing item 3 in the first
    // sort box, including the second box going back to the name.
    void headerClickSortsByTheItemOfThatNumber()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        showActivated(top);
        QVERIFY(top.screen().activated());

        QHeaderView *header = top.parts().listPanel->DBGrid1->horizontalHeader();
        top.parts().listPanel->DBGrid1->scrollTo(top.screen().list().index(0, 3));
        // The position is worked out after the scroll, as the section's place in the viewport
        // changes with it. Five pixels in from the left edge lies inside the section, and the
        // click goes to the viewport, which receives the header's mouse events.
        const QPoint at(header->sectionViewportPosition(3) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // Column 3 shows 직책, yet item 3 (the company address) becomes the first key.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 3);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 1);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 주소11 Desc, 성명, 일자"));
        QCOMPARE(names(top), QStringList({"나회원", "다회원", "가회원"}));
        // The re-sorted list stands on its first member, and the record display makes that row the selection.
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({0}));
    }

    // Clicks the same button twice: the first click enlarges the list over part of the member
    // panel, the second must restore the earlier layout exactly.
    void listLayoutSwitchesAndComesBack()
    {
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        showActivated(top);
        const QRect design = top.parts().listPanel->Frame5->geometry();
        QTest::mouseClick(top.parts().listPanel->xCmdSheet, Qt::LeftButton);
        QVERIFY(top.parts().listPanel->enlarged());
        QVERIFY(top.parts().listPanel->Frame5->height() > design.height());
        // The enlarged list has to end above the row of the cmdFirst button, or it would cover the
        // navigation.
        QVERIFY(top.parts().listPanel->Frame5->geometry().bottom() < top.parts().listPanel->cmdFirst->y());
        QVERIFY(top.parts().listPanel->xCmdHangSet->isVisible());
        QVERIFY(!top.parts().memberPanel->xChkNumber->isVisible());
        QVERIFY(!top.parts().memberPanel->xTxtCount->isVisible());
        // The switch stays within reach below the enlarged list.
        QVERIFY(top.parts().listPanel->xCmdSheet->y() > top.parts().listPanel->Frame5->geometry().bottom());
        QTest::mouseClick(top.parts().listPanel->xCmdSheet, Qt::LeftButton);
        QVERIFY(!top.parts().listPanel->enlarged());
        // The whole rectangle is compared, not just the height, so a drift in position from
        // switching back and forth would show up.
        QCOMPARE(top.parts().listPanel->Frame5->geometry(), design);
        QVERIFY(!top.parts().listPanel->xCmdHangSet->isVisible());
        QVERIFY(top.parts().memberPanel->xChkNumber->isVisible());
        QVERIFY(top.parts().memberPanel->xTxtCount->isVisible());
    }

    void openingAnotherMemberFileFollowsIt()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        const QString other = p.home() + QStringLiteral("데이타/Other.mdb");
        {
            // Prepared in its own block so that the second member file is closed again before the
            // screen opens it.
            auto d = rosterfixture::createMemberFile(p, QStringLiteral("Other.mdb"));
            rosterfixture::addMember(*d, 7, {{1, QStringLiteral("다른회원")}});
            data::ensureCaptionTable(*d);
            // Starts from the default captions and changes one, so the caption at position 3 tells
            // whether the screen took its captions from this file.
            Captions c = defaultCaptions();
            c[3] = QStringLiteral("근무처");
            QList<QPair<QString, QVariant>> row;
            // The caption table keeps the captions as one row with a column per field, 항목0
            // upwards. The insert needs them together, so the loop collects the pairs first.
            for (int i = 0; i < kScreenFields; ++i)
                row << qMakePair(QStringLiteral("항목%1").arg(i), QVariant(c[i]));
            row << qMakePair(QStringLiteral("항목34"), QVariant(QStringLiteral("가")));
            d->insert(QStringLiteral("항목이름"), row);
        }
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        // The path is passed in, so no file dialog is needed. An empty path stands for a cancelled
        // dialog.
        top.mnuOpen_Click(0, other);
        QCOMPARE(g.answers.prompts, QStringList());
        QCOMPARE(p.state.gsDbName, QStringLiteral("Other.mdb"));
        QVERIFY(top.windowTitle().contains(QStringLiteral("Other.mdb")));
        QCOMPARE(names(top), QStringList({"다른회원"}));
        QCOMPARE(top.parts().memberPanel->Label1[3]->text(), QStringLiteral("근무처"));
        // Item 4 has no caption of its own: it is built from the caption of item 3 with "#2", so
        // changing one caption changes both.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(4), QStringLiteral("근무처 #2"));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QVERIFY(top.screen().activated());
        QCOMPARE(data::readPointerFile(data::pointerFilePath(p.state))->name, QStringLiteral("Other.mdb"));
        // A cancelled dialog changes nothing.
        top.mnuOpen_Click(0, QString());
        QCOMPARE(p.state.gsDbName, QStringLiteral("Other.mdb"));
    }

    // The File menu's two first items answer F2 and F3 wherever the screen has the focus.
    void fileKeysOpenAndCreate_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("F2 opens") << int(Qt::Key_F2) << 0 << QStringLiteral("화일 열기");
        QTest::newRow("F3 creates") << int(Qt::Key_F3) << 1 << QStringLiteral("새화일 만들기");
    }
    void fileKeysOpenAndCreate()
    {
        QFETCH(int, key);
        QFETCH(int, index);
        QFETCH(QString, text);
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        const QMenu *file = top.findChild<QMenu *>(QStringLiteral("mnuFile"));
        QVERIFY(file);
        QCOMPARE(file->actions().value(index)->text(), text);
        QCOMPARE(file->actions().value(index)->shortcut(), QKeySequence(key));
        QList<int> asked;
        // The file does not exist beforehand in either case, so F2 as well as F3 ends with a new
        // file of this name.
        const QString chosen = g.p.home() + QStringLiteral("데이타/Key%1.mdb").arg(index);
        top.seams.chooseMemberFile = [&](int i) {
            asked << i;
            return chosen;
        };
        showActivated(top);
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        // Keyboard shortcuts need an active window, hence the wait above. The key goes to a text
        // box to show that the menu's shortcut still receives it while the user is typing.
        QTest::keyClick(top.parts().memberPanel->txtData[1], Qt::Key(key));
        QCOMPARE(asked, QList<int>{index});
        // Either command ends with the chosen (new) file open.
        QCOMPARE(g.p.state.gsDbName, QStringLiteral("Key%1.mdb").arg(index));
    }

    // Runs the caption window twice, once with valid captions and once with one that is too long,
    // and checks both the places that show captions and the stored row.
    void captionChangeIsStoredAndShown()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        const QString sortBefore = p.state.sSort;

        // The handler is set up first because trigger() stays inside the modal window until it
        // closes.
        onModal<frmChangeLbl>([](frmChangeLbl &w) {
            w.txtData[3]->setText(QStringLiteral("직장 주소"));
            w.txtData[2]->setText(QStringLiteral("직위"));
            QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        });
        top.parts().screenMenus->mnuChangeItem->trigger();
        QVERIFY(top.screen().activated());
        QCOMPARE(top.parts().memberPanel->Label1[3]->text(), QStringLiteral("직장 주소"));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(3), QStringLiteral("직장 주소"));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(4), QStringLiteral("직장 주소 #2"));
        // The menus show the caption without its spaces, "직장 주소" as "직장주소", while the label and
        // the sort boxes keep them.
        QCOMPARE(top.parts().screenMenus->mnuFindList[3]->text(), QStringLiteral("직장주소"));
        QCOMPARE(optionItem(top, FieldOption::Phone, 3)->text(), QStringLiteral("직장주소"));
        QCOMPARE(top.parts().screenMenus->mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직위 인쇄여부 변경"));
        QCOMPARE(top.parts().screenMenus->mnuSameList[3]->text(), QStringLiteral("성명+직장주소"));
        // The sort and its boxes stay as they were.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        // The sort clause names database columns and not captions, so renaming a field must leave
        // it untouched.
        QCOMPARE(p.state.sSort, sortBefore);
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 항목3 from 항목이름")).toString(),
                 QStringLiteral("직장 주소"));

        // A caption longer than its field is refused before anything changes; the window stays open.
        bool stillOpen = false;
        onModal<frmChangeLbl>([&stillOpen](frmChangeLbl &w) {
            w.txtData[1]->setText(QString(21, QChar(u'가')));
            // This caption is valid by itself. It is changed together with the long one to prove
            // that a refusal stores none of the changes.
            w.txtData[5]->setText(QStringLiteral("바뀐우편"));
            QTest::mouseClick(w.Command1[0], Qt::LeftButton);
            // Read while the window is still open, right after OK was refused. The click on the
            // second button then cancels it, so that trigger() can return.
            stillOpen = w.isVisible();
            QTest::mouseClick(w.Command1[1], Qt::LeftButton);
        });
        top.parts().screenMenus->mnuChangeItem->trigger();
        QVERIFY(stillOpen);
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].contains(QString(21, QChar(u'가'))));
        QCOMPARE(top.parts().memberPanel->Label1[1]->text(), QStringLiteral("성명"));
        QCOMPARE(top.parts().memberPanel->Label1[5]->text(), QStringLiteral("우편(회사)"));
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 항목5 from 항목이름")).toString(),
                 QStringLiteral("우편(회사)"));

        // The captions belong to the file: the next start shows them.
        top.close();
        frmTop next(p.state);
        QVERIFY(next.Form_Load());
        QCOMPARE(next.parts().memberPanel->Label1[3]->text(), QStringLiteral("직장 주소"));
        QCOMPARE(next.screen().list().headerData(3, Qt::Horizontal).toString(), QStringLiteral("직위"));
    }

    // Selects rows by mouse and follows the selection through the message command, moves by key,
    // the unselect button and a failing message window.
    void selectionKeepsTheOrderItWasMadeIn()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        showActivated(top);
        QVERIFY(top.screen().activated());
        // Rows: 다회원 (01-9), 나회원 (010-...), 가회원 (02-...).
        QWidget *grid = top.parts().listPanel->DBGrid1->viewport();
        // visualRect() gives coordinates of the grid's viewport, the same widget the clicks are
        // sent to. The row is looked up at each call, so a scroll in between does no harm.
        auto rowPoint = [&](int row) {
            return top.parts().listPanel->DBGrid1->visualRect(top.screen().list().index(row, 0)).center();
        };
        QTest::mouseClick(grid, Qt::LeftButton, {}, rowPoint(2));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(1));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 0, 1}));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        // A Ctrl click on a selected row takes it out and leaves the others in their order.
        // Clicking it again puts it at the end, so 2, 0, 1 becomes 2, 1 and then 2, 1, 0.
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1}));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1, 0}));

        // The message command walks the selection in that order and keeps the mobile numbers beginning "01".
        Recipients sent;
        QString shownWhileOpen;
        // Called in place of the message window while the command is still running. It moves to
        // the second recipient, as a click in the real window would, to show that the record
        // display works during that time.
        top.seams.showSmsWindow = [&](const Recipients &recipients) {
            sent = recipients;
            // The window's click on a line shows that member while the screen is busy with the window.
            top.moveToMember(recipients.memberKeys.value(1));
            shownWhileOpen = top.parts().memberPanel->txtData[data::member::Name]->text();
        };
        QTest::mouseClick(top.parts().memberPanel->xCmdSms, Qt::LeftButton);
        QCOMPARE(shownWhileOpen, QStringLiteral("다회원"));
        // The selection is walked as rows 2, 1, 0. Row 2 is 가회원 with a number beginning "02" and
        // is left out, so 나회원 comes before 다회원 although the list shows them the other way round.
        QCOMPARE(sent.lines,
                 QStringList({QStringLiteral("나회원     010-1111-2222"), QStringLiteral("다회원     01-9")}));
        // Each line carries its member, and the screen moves to a member by that key.
        QCOMPARE(sent.memberKeys, QList<qint64>({top.screen().list().keyAt(1), top.screen().list().keyAt(0)}));
        // The move made from inside the window did not disturb the selection, so a second use of
        // the command would reach the same members in the same order.
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1, 0}));
        top.moveToMember(sent.memberKeys.at(1));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), QStringLiteral("다회원"));
        // No member has this key. An unknown key leaves the current row where it is.
        top.moveToMember(-7);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);

        // Unselect drops the selection and moves to the first member, which the record display then selects.
        QTest::mouseClick(top.parts().listPanel->xCmdUnSelect, Qt::LeftButton);
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({0}));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);

        // A failure in the walk or the window is shown; the screen is not left busy and returns to its member.
        QTest::mouseClick(grid, Qt::LeftButton, {}, rowPoint(2));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 2);
        // The error is thrown from within the command. The screen has to catch it, show its text,
        // clear the busy flag and go back to row 2, where it stood; a flag left set would mark the
        // screen as still working.
        top.seams.showSmsWindow = [](const Recipients &) {
            throw AppError(AppError::DatabaseError, QStringLiteral("문자 창을 열 수 없습니다."));
        };
        QTest::mouseClick(top.parts().memberPanel->xCmdSms, Qt::LeftButton);
        QVERIFY(g.answers.prompts.contains(QStringLiteral("문자 창을 열 수 없습니다.")));
        QVERIFY(!p.state.gbBusy);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 2);
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), top.screen().list().text(2, data::member::Name));
    }

    // 범위선택 opens the range window and selects positions 5 to 9 of a 20-member list; a member left out of
    // printing (입력일시 "1") inside the range stays unselected unless the menu's "all regardless" item is ticked.
    // The first selected row becomes current, and the window keeps the range for the next time.
    void rangeButtonSelectsPositions_data()
    {
        QTest::addColumn<bool>("allRegardless");
        QTest::addColumn<QList<int>>("selected");
        // Positions count from 1 and rows from 0, so positions 5 to 9 are rows 4 to 8. The member
        // left out of printing stands at position 7, row 6, which is missing unless the menu item
        // is ticked.
        QTest::newRow("print rule") << false << QList<int>({4, 5, 7, 8});
        QTest::newRow("all regardless of printing") << true << QList<int>({4, 5, 6, 7, 8});
    }
    void rangeButtonSelectsPositions()
    {
        constexpr int kEntryMark = 42;   // 입력일시: "1" leaves the member out of printing
        QFETCH(bool, allRegardless);
        QFETCH(QList<int>, selected);
        ScreenProgram g;
        TempProgram &p = g.p;
        {
            auto d = rosterfixture::createMemberFile(p);
            // The numbers are padded to two digits so that sorting the names as text also sorts
            // them by number; without it 회원10 would stand beside 회원1.
            for (int i = 1; i <= 20; ++i)
                rosterfixture::addMember(*d, i, {{1, QStringLiteral("회원%1").arg(i, 2, 10, QLatin1Char('0'))},
                                                 {kEntryMark, QStringLiteral("0")}});
        }
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        showActivated(top);
        QCOMPARE(top.screen().list().count(), 20);
        // The member at position 7 of the list as sorted is left out of printing.
        p.state.gdbMember->execute(QStringLiteral("update [회원명부] set 입력일시 = '1' where codeman = ?"),
                                   {top.screen().list().keyAt(6)});
        // Read before the selection is made, so the later comparison shows that the record display
        // moved to the first row of the range.
        const QString fifth = top.screen().list().text(4, data::member::Name);
        top.parts().screenMenus->mnuSelectAllPrint->setChecked(allRegardless);
        QPushButton *CmdTerm = top.parts().listPanel->CmdTerm;
        QVERIFY(CmdTerm->isVisible() && CmdTerm->isEnabled());
        // The button's rectangle is converted to the screen's coordinates and must lie wholly
        // inside the window at its minimum size.
        QVERIFY(QRect(QPoint(0, 0), top.size()).contains(QRect(CmdTerm->mapTo(&top, QPoint(0, 0)), CmdTerm->size())));
        QTest::mouseMove(CmdTerm);
        // The help text follows the mouse through events, so the test waits for it instead of
        // reading it at once.
        QTRY_COMPARE(top.parts().memberPanel->lblHelp->text(),
                     QStringLiteral("프린트를 위해 범위를 선택하기 위한 버튼"));

        QStringList shown;
        onModal<frmSelectTm>([&](frmSelectTm &d) {
            shown << d.txtTerm[0]->text() << d.txtTerm[1]->text();
            d.txtTerm[0]->setText(QStringLiteral("5"));
            d.txtTerm[1]->setText(QStringLiteral("9"));
            d.Command1[0]->click();
        });
        QTest::mouseClick(CmdTerm, Qt::LeftButton);
        QCOMPARE(shown, QStringList({QStringLiteral("1"), QStringLiteral("20")}));   // first use: the whole list
        QCOMPARE(top.screen().list().selectedRows(), selected);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 4);
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), fifth);
        QCOMPARE(fileLines(p, QStringLiteral("옵션/STerm.brv")).mid(0, 2), QStringList({"5", "9"}));
        // The list keeps its own ordered selection beside the grid's selection model. The two must
        // agree, or the highlighted rows would differ from those printed.
        QCOMPARE(top.parts().listPanel->DBGrid1->selectionModel()->selectedRows().size(), selected.size());

        // The next time the window shows the range kept; a cancel leaves the selection as it is.
        shown.clear();
        // Nothing is typed this time: the handler records the kept range and cancels, which must
        // leave both the selection and the current row as they were.
        onModal<frmSelectTm>([&](frmSelectTm &d) {
            shown << d.txtTerm[0]->text() << d.txtTerm[1]->text();
            d.Command1[1]->click();
        });
        QTest::mouseClick(CmdTerm, Qt::LeftButton);
        QCOMPARE(shown, QStringList({QStringLiteral("5"), QStringLiteral("9")}));
        QCOMPARE(top.screen().list().selectedRows(), selected);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 4);
    }

    // Calls the double-click handler directly, once with a wrong and once with the right code, and
    // checks the code box that is filled from 비고1.
    void codeListRebuildAsksForTheAccessCode()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        {
            // Written before the screen starts. Member 1001 gets "B" and 1002 gets "A", so a box
            // reading A, B is sorted by value and not by key; the third member has no value and
            // adds no entry.
            auto d = db::Database::open(p.home() + QStringLiteral("데이타/Member.mdb"));
            d->execute(QStringLiteral("update 회원명부 set 비고1 = ? where codeman = 1001"), {QStringLiteral("B")});
            d->execute(QStringLiteral("update 회원명부 set 비고1 = ? where codeman = 1002"), {QStringLiteral("A")});
        }
        DialogAnswers &answers = g.answers;
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->count(), 0);
        answers.type(QStringLiteral("1234"));
        top.parts().screenCaptions->xTxtCount_DblClick();
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->count(), 0);
        answers.type(QStringLiteral("8806"));
        top.parts().screenCaptions->xTxtCount_DblClick();
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->count(), 2);
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->itemText(0), QStringLiteral("A"));
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->itemText(1), QStringLiteral("B"));
        QCOMPARE(answers.prompts, QStringList({"password", "password"}));
    }

    void commandsOpenOnlyWebAddressesAndLocalFiles_data()
    {
        QTest::addColumn<QString>("homepage");
        QTest::addColumn<QString>("opened");
        QTest::newRow("host") << "www.example.com" << "http://www.example.com";
        QTest::newRow("with scheme") << "https://example.com/a" << "https://example.com/a";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("host and port") << "localhost:8080/a" << "http://localhost:8080/a";
    }
    void commandsOpenOnlyWebAddressesAndLocalFiles()
    {
        QFETCH(QString, homepage);
        QFETCH(QString, opened);
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        QList<QUrl> urls;
        top.seams.openUrl = [&urls](const QUrl &u) {
            urls << u;
            return true;
        };
        top.parts().memberPanel->txtData[15]->setText(homepage);
        QTest::mouseClick(top.parts().memberPanel->xCmdInternet, Qt::LeftButton);
        // No opening is turned into an empty text, so the refused and the opened cases share one
        // comparison.
        QCOMPARE(urls.isEmpty() ? QString() : urls[0].toString(), opened);

        // The manual: online while no copy lies in 도움말, the local copy once there is one.
        urls.clear();
        top.parts().screenMenus->mnuHelp0->trigger();
        QCOMPARE(urls.value(0).toString(), onlineManualAddress(p.state.serviceBase));
        QCOMPARE(top.parts().linkCommands->gsWebUrl, urls.value(0).toString());
        // Once the file exists in the help folder, the same menu item must prefer it. It is opened
        // as a file URL, while gsWebUrl keeps the plain path.
        const QString local = p.writeFile(QStringLiteral("도움말/") + kManualFile, "ppt");
        top.parts().screenMenus->mnuHelp0->trigger();
        QCOMPARE(urls.value(1), QUrl::fromLocalFile(local));
        QCOMPARE(top.parts().linkCommands->gsWebUrl, local);
    }

    // Clicks option items and checks that the related marks, the box's input mode, its focus
    // policy and the sort clause follow.
    void optionClicksFollowTheirRules()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        // Area code on position 13 ticks the phone mark and clears the Hangul-only mark; the box follows.
        QVERIFY(top.parts().memberPanel->txtData[13]->hangulMode());
        QVERIFY(!optionItem(top, FieldOption::Phone, 13)->isChecked());
        optionItem(top, FieldOption::AreaCode, 13)->trigger();
        QVERIFY(optionItem(top, FieldOption::AreaCode, 13)->isChecked());
        QVERIFY(optionItem(top, FieldOption::Phone, 13)->isChecked());
        QVERIFY(!optionItem(top, FieldOption::Hangul, 13)->isChecked());
        QVERIFY(!top.parts().memberPanel->txtData[13]->hangulMode());
        // Clicking the phone item afterwards clears the phone mark and leaves the area-code mark on.
        optionItem(top, FieldOption::Phone, 13)->trigger();
        // The link works one way: ticking the area code brings the phone mark along, but clearing
        // the phone mark does not take the area code away.
        QVERIFY(!optionItem(top, FieldOption::Phone, 13)->isChecked());
        QVERIFY(optionItem(top, FieldOption::AreaCode, 13)->isChecked());
        // Tab twice brings the box back into the Tab order.
        optionItem(top, FieldOption::SkipTab, 3)->trigger();
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::ClickFocus);
        optionItem(top, FieldOption::SkipTab, 3)->trigger();
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::StrongFocus);
        // A numeric mark changes the sort clause at the next sort.
        optionItem(top, FieldOption::Numeric, 1)->trigger();
        // The numeric mark by itself does not sort again. Changing the direction causes the next
        // sort, and the clause then wraps the column in val(...).
        top.parts().listPanel->OptSort[0]->setChecked(true);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By val(성명)  Asc, 전화1, 일자"));
    }

    // Changes a setting for most option files, closes the screen and reads the files back line by
    // line.
    void shutdownWritesTheScreensFiles()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        MainForm frame(p.state);
        // The frame is the screen's parent, as in the running program. The explicit delete at the
        // end comes before the frame is destroyed, and it takes the screen off the frame's
        // children, so it is not deleted twice.
        auto *top = new frmTop(p.state, &frame);
        QVERIFY(top->Form_Load());
        top->Form_Activate();
        optionItem(*top, FieldOption::SkipTab, 3)->trigger();
        top->parts().listPanel->OptSort[0]->setChecked(true);
        top->parts().listPanel->xCboItem[0]->setCurrentIndex(34);
        // The second box is set after the first, because choosing a first item resets the second
        // to the name. In the other order 19 would be lost.
        top->parts().listPanel->xCboItem[1]->setCurrentIndex(19);
        top->parts().memberPanel->OptWhere[1]->click();   // as the user picks it: stored for the member at once
        top->parts().memberPanel->chkClear->setChecked(false);
        top->parts().memberPanel->xChkNumber->setChecked(false);
        top->parts().memberPanel->xTxtCount->setText(QStringLiteral("77"));
        top->parts().listPanel->DBGrid1->horizontalHeader()->resizeSection(0, 200);
        QVERIFY(top->close());
        QCOMPARE(answers.prompts, QStringList());

        QCOMPARE(fileLines(p, QStringLiteral("옵션/Tab.brv")).value(3), QStringLiteral("1"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/Main65.brv")).mid(0, 5),
                 QStringList({" 0 ", " 19 ", " 0 ", " 34 ", "1"}));
        // "0" stands for the ascending direction chosen above.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/정순.brv")).value(0), QStringLiteral("0"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/자동증가4.brv")).mid(0, 3), QStringList({" 0 ", "77", "5"}));
        // Column 0 was widened to 200 pixels, stored as 3000. Column 19 was not touched and keeps
        // 1635, which is 109 pixels.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/DefColWidth3.brv")).value(0).trimmed(), QStringLiteral("3000"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/DefColWidth3.brv")).value(19).trimmed(), QStringLiteral("1635"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/처음위치.brv")).size(), 6);
        QVERIFY(!p.state.gdbMember);
        delete top;
    }

    // Blocks three option files, closes the screen and checks that the remaining files are still
    // written and that the user gets one message for the failures together.
    void shutdownWritesEveryFileWhenOneFails()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        auto top = std::make_unique<frmTop>(p.state);
        QVERIFY(top->Form_Load());
        top->Form_Activate();
        top->parts().listPanel->OptSort[0]->setChecked(true);
        // Files that cannot be written: the numeric marks, the first start-option file and the column widths.
        for (const QString &name :
             {QStringLiteral("su3.brv"), QStringLiteral("Main65.brv"), QStringLiteral("DefColWidth3.brv")}) {
            QFile::remove(p.home() + QStringLiteral("옵션/") + name);
            // A folder takes the place of the file, so opening it for writing fails even for a
            // user whom file permissions would not stop. The folder inside keeps it from being
            // empty, so it cannot simply be removed either.
            QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/") + name + QStringLiteral("/x")));
        }
        optionItem(*top, FieldOption::Date, 5)->trigger();
        top->parts().memberPanel->xTxtCount->setText(QStringLiteral("55"));
        top->show();
        // The menu's 종 료 closes the screen as its close box does.
        top->parts().screenMenus->mnuEnd->trigger();
        QVERIFY(!top->isVisible());
        // Three files fail but one message appears, so the failures are collected until the
        // writing is done.
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("다음 설정을 저장하지 못했습니다.")));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/nal.brv")).value(5), QStringLiteral("1"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/정순.brv")).value(0), QStringLiteral("0"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/자동증가4.brv")).value(1), QStringLiteral("55"));
        // The member file is released in spite of the failures, so an option file that cannot be
        // written does not keep the database open.
        QVERIFY(!p.state.gdbMember);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates before it runs the slots. The moc output
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFrmTop)
#include "tst_frm_top.moc"
