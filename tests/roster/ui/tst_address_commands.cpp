// The main screen's batch repairs on its menus, offscreen on a small member file: each item runs over the listed
// members, the file changes as the command does, the list shows it and the outcome's message is shown; the items
// stand in their menus in order.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "addresses/address_fitting.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/ui/address_commands.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/member_commands.h"
#include "screen/ui/screen_menus.h"
#include "roster/ui/record_view.h"
#include "support/xlsx_reader.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>
#include <algorithm>

namespace {

// The same number serves two readers: fieldOf uses it on a "select *" row of the file, and the
// list's text() uses it on a listed row. A position that drifted from the table's column order
// would make both read another field.
constexpr int kCompany1 = 3;
constexpr int kHome1 = 6;
constexpr int kHomeZip = 8;
constexpr int kBirthday = 22;
constexpr int kThisYear = 23;
constexpr int kLunar = 36;
constexpr int kPrintFlag = 42;   // 입력일시

// Long enough that fitting has to change it. If it already fitted, the address-lines row would
// stop at its check that the field differs beforehand.
const QString kLongLine = QStringLiteral("서울특별시 강남구 테헤란로 123 강남파이낸스센터 이십층 주식회사 예시상사");

// Two members: 1001 with a long company line, a padded name, a solar birthday, a home zip without its line and the
// print flag set; 1002 with the flag clear.
void twoMembers(TempProgram &p)
{
    // The handle is local, so this connection is dropped on return and the form then opens the
    // finished file by itself.
    auto d = rosterfixture::createMemberFile(p);
    // Each field here gives one command something to change on this member: the long line for
    // mnuJul, the padded name for mnuSpace, the birthday for mnuSang, the zip for mnuNewJuso and
    // the flag "1" for mnuReturn.
    rosterfixture::addMember(*d, 1001, {{data::member::Name, QStringLiteral(" 가회원 ")}, {kCompany1, kLongLine},
                                        {kHomeZip, QStringLiteral("06236")},
                                        {kBirthday, QStringLiteral("1980-03-15")}, {kLunar, QStringLiteral("0")},
                                        {kPrintFlag, QStringLiteral("1")}});
    // With no birthday this member is the one counted as skipped by mnuSang, and its flag "0" is
    // the only one mnuAllCheck has to change. That is why the expected messages count 1명 and not
    // 2명.
    rosterfixture::addMember(*d, 1002, {{data::member::Name, QStringLiteral("나회원")}, {kPrintFlag, QStringLiteral("0")}});
}

QString fieldOf(frmTop &top, qint64 key, int position)
{
    // Reads the file and not the list's text, so a command that changed only what is shown would
    // still fail the comparison.
    db::Recordset r = top.screen().list().database()->query(
        QStringLiteral("select * from [회원명부] where codeman = ?"), {key});
    // A missing or doubled member gives a marker text that matches no expected value. An empty
    // string would hide that case, since some rows expect an empty field.
    return r.recordCount() == 1 ? r.text(position) : QStringLiteral("<no row>");
}

QStringList captions(const QList<QAction *> &actions)
{
    // Separators are left out, so an index in the result counts captions only. Tests that check
    // separators therefore work on the action list itself.
    QStringList out;
    for (QAction *a : actions)
        if (!a->isSeparator())
            out << a->text();
    return out;
}

QMenu *menuNamed(frmTop &top, const QString &name)
{
    for (QMenu *m : top.parts().screenMenus->headings)
        if (m->objectName() == name)
            return m;
    // Null when no heading carries the object name.
    return nullptr;
}

// Notes, beside each prompt, whether a busy window still showed when it came.
class BusyWatch : public DialogAnswers {
public:
    // The look at the widgets comes before the base class answers, so entry i of busyAtPrompt
    // describes the screen at the moment prompt i was raised. allWidgets() also returns hidden
    // widgets, hence the isVisible() test beside the name.
    int msgBox(const QString &prompt, int style, const QString &title) override
    {
        const QWidgetList all = QApplication::allWidgets();
        busyAtPrompt << std::any_of(all.begin(), all.end(), [](QWidget *w) {
            return w->objectName() == QLatin1String("frmMsg") && w->isVisible();
        });
        return DialogAnswers::msgBox(prompt, style, title);
    }
    QList<bool> busyAtPrompt;
};

} // namespace

// Each test builds its own ScreenProgram, then the member file, then the form, and calls Form_Load
// before touching menus or list. No test depends on what another left in a file.
class TestAddressCommands : public QObject {
    Q_OBJECT
private slots:
    void itemsStandInTheirMenus()
    {
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        AddressCommands &c = *top.parts().memberCommands->addressCommands;

        // 주소줄 자동조정 comes right after Null 데이타 제거, which stands after a separator; a separator follows it.
        const QList<QAction *> fileItems = menuNamed(top, QStringLiteral("mnuFile"))->actions();
        const int null = fileItems.indexOf(c.mnuNull);
        // Above 0 and not merely found, because the separator check below reads the entry before
        // it.
        QVERIFY(null > 0);
        QCOMPARE(c.mnuNull->text(), QStringLiteral("Null 데이타 제거"));
        QVERIFY(fileItems[null - 1]->isSeparator());
        // value() gives a null pointer past the end of the menu, so a missing neighbour fails the
        // comparison where operator[] would be out of range.
        QCOMPARE(fileItems.value(null + 1), c.mnuJul);
        QCOMPARE(c.mnuJul->text(), QStringLiteral("주소줄 자동조정(한글20자기준)"));
        QVERIFY(fileItems.value(null + 2) && fileItems.value(null + 2)->isSeparator());
        // A submenu stands in its parent's action list as its menuAction(), so that is what is
        // looked for.
        QVERIFY(fileItems.contains(c.mnuJipK->menuAction()));
        QCOMPARE(c.mnuJipK->title(), QStringLiteral("집계"));
        // "&&" shows as one ampersand.
        QCOMPARE(captions(c.mnuJipK->actions()),
                 (QStringList{QStringLiteral("배달국 번호별 집계"), QStringLiteral("주소&&집배코드")}));

        const QList<QAction *> prn = menuNamed(top, QStringLiteral("mnuPrn"))->actions();
        const int space = prn.indexOf(c.mnuSpace);
        QVERIFY(space >= 0);
        QCOMPARE(c.mnuSpace->text(), QStringLiteral("모든 필드의 좌우스페이스 지우기"));
        // Only the order is fixed here: other items may stand between the two.
        QVERIFY(prn.indexOf(c.mnuManCheck->menuAction()) > space);
        QCOMPARE(c.mnuManCheck->title(), QStringLiteral("인쇄할 사람 체크"));
        QCOMPARE(captions(c.mnuManCheck->actions()),
                 (QStringList{QStringLiteral("인쇄 여부에 관계없이 모두 선택"), QStringLiteral("모두 인쇄함으로 변경"),
                              QStringLiteral("모두 인쇄안함으로 변경")}));
        QAction *selectAll = c.mnuManCheck->actions().first();
        QVERIFY(selectAll->isCheckable());
        QVERIFY(!selectAll->isChecked());

        const QStringList write = captions(menuNamed(top, QStringLiteral("mnuWrite"))->actions());
        const int sang = write.indexOf(QStringLiteral("금년생일 자동등록"));
        QVERIFY(sang >= 0);
        QCOMPARE(write.value(sang + 1), QStringLiteral("주소 자동입력(우편번호만 있을때)"));
        // Two captions counted from sang reach the end of the menu, so the zip item is the last
        // captioned one.
        QCOMPARE(write.size(), sang + 2);
    }

    void eachItemRunsOverTheList_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");

        // The expected line comes from fitAddressLines itself, with an empty second line. This row
        // therefore checks that the command stores that result, not where the line is cut.
        const QString fitted = addresses::fitAddressLines(kLongLine, QString()).line1;
        QTest::newRow("address lines") << "mnuJul" << qint64(1001) << kCompany1 << fitted
                                       << "주소줄을 모두 맞추었습니다\n주소줄을 맞춘 회원 1명, 필드 길이를 넘어 그대로 둔 주소 0건";
        // The working date is set to 2024-06-01, so the solar birthday 1980-03-15 becomes
        // 2024-03-15. Member 1002, without a birthday, is the one skipped.
        QTest::newRow("birthdays of the working year")
            << "mnuSang" << qint64(1001) << kThisYear << "2024-03-15"
            << "금년생일을 1명 등록했습니다.\n생일이 날짜가 아니어서 건너뛴 회원: 1명";
        // Zip 06236 is found in the address row the test inserts, so one line is filled and no zip
        // is reported as unknown.
        QTest::newRow("address from zip") << "mnuNewJuso" << qint64(1001) << kHome1 << "서울 강남구 역삼동"
                                          << "주소 1건을 우편번호로 채웠습니다.\n우편번호 파일에 없는 우편번호: 0건";
        QTest::newRow("blanks") << "mnuSpace" << qint64(1001) << int(data::member::Name) << "가회원"
                                << "좌우 스페이스를 지운 회원: 1명";
        // Flag "1" means left out of printing, so this item writes "0". Member 1002 already has
        // "0" and is not counted; the next row is the mirror case, where only 1002 changes.
        QTest::newRow("all printed") << "mnuReturn" << qint64(1001) << kPrintFlag << "0"
                                     << "인쇄함으로 바꾼 회원: 1명";
        QTest::newRow("none printed") << "mnuAllCheck" << qint64(1002) << kPrintFlag << "1"
                                      << "인쇄하지 않음으로 바꾼 회원: 1명";
    }
    void eachItemRunsOverTheList()
    {
        QFETCH(QString, item);
        QFETCH(qint64, key);
        QFETCH(int, position);
        QFETCH(QString, value);
        QFETCH(QString, message);

        ScreenProgram g;
        twoMembers(g.p);
        // A fixed working date keeps the birthday row at 2024 whatever day the test runs.
        g.p.state.workingDateSource = [] { return QDate(2024, 6, 1); };
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // Needed by the address-from-zip row only; it is inserted for the other rows too, so that
        // they all share one setup.
        g.p.state.gdbZip->insertRow(addresses::kAddrTable, {QStringLiteral("06236"), QStringLiteral("서울 강남구 역삼동"),
                                                            QStringLiteral("02"), QStringLiteral("강남구 역삼동")});
        QAction *action = top.findChild<QAction *>(item);
        // A renamed or missing item stops here with its name, before the null pointer would be
        // used.
        QVERIFY2(action, qPrintable(item));
        const QString before = fieldOf(top, key, position);
        // Without this a command that did nothing would pass whenever the field already held the
        // expected value.
        QVERIFY(before != value);

        action->trigger();

        // Comparing the whole list also proves that the command raised exactly one message.
        QCOMPARE(g.answers.prompts, QStringList{message});
        QCOMPARE(fieldOf(top, key, position), value);
        // The list shows the member as the file now holds it, and the display is live again.
        const int row = top.screen().list().rowOfKey(key);
        QVERIFY(row >= 0);
        QCOMPARE(top.screen().list().text(row, position), value);
        QVERIFY(!g.p.state.gbBusy);
    }

    // Null 데이타 제거 runs over the listed members and the list shows them repaired.
    void nullRepairRunsOverTheList()
    {
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        db::Database &members = *top.screen().list().database();
        const QString nullHomeLines = QStringLiteral("select count(*) from [회원명부] where 주소21 is null");
        // The nulls are written straight into the file, for both members. The count of 2 on the
        // next line proves there is something to repair before the command runs.
        members.execute(QStringLiteral("update [회원명부] set 주소21 = null"));
        QCOMPARE(members.scalar(nullHomeLines).toInt(), 2);

        // From here on the prompts arrive at this object and not at g.answers, so the checks below
        // read watch.prompts.
        BusyWatch watch;
        top.parts().memberCommands->addressCommands->mnuNull->trigger();

        QCOMPARE(members.scalar(nullHomeLines).toInt(), 0);
        // Checked before first() is called, which needs a non-empty list.
        QCOMPARE(watch.prompts.size(), 1);
        QVERIFY2(watch.prompts.first().startsWith(QStringLiteral("Null 데이타 제거: 회원 2명")),
                 qPrintable(watch.prompts.first()));
        // The busy window was closed before the outcome was told.
        QCOMPARE(watch.busyAtPrompt, QList<bool>{false});
        QVERIFY(top.screen().list().rowOfKey(1002) >= 0);
        QVERIFY(!g.p.state.gbBusy);
    }

    void bulkMailWorkbooksOfTheSelection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("deliveryText");   // 참고12 of the selected member afterwards
        // The delivery text is put together from the code row inserted in the test: 101, then
        // 10(서울집중), 101(강남), 01 and 02. The address list writes no such text, so its row expects
        // 참고12 empty.
        QTest::newRow("office summary") << "mnuJipK0" << "B5" << "101" << "101|10(서울집중) 101(강남) 01 02";
        QTest::newRow("address list") << "mnuJipK01" << "B2" << "06300" << "";
    }
    void bulkMailWorkbooksOfTheSelection()
    {
        QFETCH(QString, item);
        QFETCH(QString, cell);
        QFETCH(QString, value);
        QFETCH(QString, deliveryText);
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // twoMembers gives 1002 no zip, so it gets 06300 here, the zip of the code row inserted
        // next.
        top.screen().list().database()->execute(
            QStringLiteral("update [회원명부] set 배달장소 = '0', 우편번호1 = '06300' where codeman = 1002"));
        g.p.state.gdbZip->insertRow(addresses::kJBCodeTable, {"06300", "10", "서울집중", "101", "강남", "01", "02"});
        QList<QUrl> opened;
        // Replaces the opening of the workbook: the address is kept for reading the file back, and
        // true reports the opening as done.
        top.seams.openUrl = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        // 1002 is the member whose print flag is clear, so the summary takes it without the
        // select-all mark.
        top.screen().list().select(top.screen().list().rowOfKey(1002));

        top.findChild<QAction *>(item)->trigger();

        QCOMPARE(g.answers.prompts, QStringList());
        QCOMPARE(opened.size(), 1);
        // The sheet is read from the path the command asked to open, so a file saved elsewhere
        // would be caught.
        const XlsxSheet sheet = readXlsx(opened.first().toLocalFile());
        QVERIFY2(sheet.ok, qPrintable(sheet.error));
        QCOMPARE(sheet.text(cell), value);
        QCOMPARE(fieldOf(top, 1002, top.screen().list().fieldNames().indexOf(QStringLiteral("참고12"))), deliveryText);
        QVERIFY(!g.p.state.gbBusy);
    }

    // Only member 1001 selected, whose flag leaves it out of printing: no workbook, unless the mark takes it anyway.
    void bulkMailOfMembersLeftOutOfPrinting()
    {
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        int opened = 0;
        // The comma expression counts the call and then returns true.
        top.seams.openUrl = [&](const QUrl &) { return ++opened, true; };
        top.screen().list().selection().clear();
        top.screen().list().select(top.screen().list().rowOfKey(1001));
        QAction *summary = top.findChild<QAction *>(QStringLiteral("mnuJipK0"));

        // The selection holds only a member with flag "1", so nothing is left to write and the
        // command stops with a message before opening anything.
        summary->trigger();
        QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("자료가 없습니다")});
        QCOMPARE(opened, 0);

        top.findChild<QAction *>(QStringLiteral("mnuSelectAllPrint"))->setChecked(true);
        summary->trigger();
        // Still 1: the prompt of the first run. The second run, with the mark set, raises none and
        // opens one workbook.
        QCOMPARE(g.answers.prompts.size(), 1);
        QCOMPARE(opened, 1);
    }

    void printFlagsRefusedWhileEnteringANewMember_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("all printed") << "mnuReturn";
        QTest::newRow("none printed") << "mnuAllCheck";
    }
    void printFlagsRefusedWhileEnteringANewMember()
    {
        QFETCH(QString, item);
        ScreenProgram g;
        twoMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // This call alone puts the screen into the state the commands refuse; nothing has to be
        // typed.
        top.parts().recordView->setAddNewVisible(false);
        top.findChild<QAction *>(item)->trigger();
        QCOMPARE(g.answers.prompts, QStringList{QStringLiteral("현재 입력작업 중입니다. <취소> 후 작업해 주세요")});
        // Both flags are checked because each command would change a different member: mnuReturn
        // would turn 1001 to "0", and mnuAllCheck would turn 1002 to "1".
        QCOMPARE(fieldOf(top, 1001, kPrintFlag), QStringLiteral("1"));
        QCOMPARE(fieldOf(top, 1002, kPrintFlag), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestAddressCommands)
#include "tst_address_commands.moc"
