// The zip-code editor offscreen on a small zip-code file, boxes answered through the seam: the empty table's
// prompt and add mode, a row taken from the online address search and added, the hyphen rule while typing, save,
// the duplicate refused, deleting down to the last row, select-all, the field search through frmSmallFind, the
// look-up of an address fragment with its pick list, and the area-code pass.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"
#include "zip_editor_fixture.h"

#include "addresses/area_code_rules.h"
#include "addresses/ui/frm_zip_edit.h"
#include "addresses/zip_edit.h"
#include "addresses/zip_file.h"
#include "common/app_state.h"
#include "common/online_service.h"
#include "common/ui/frm_small_find.h"
#include "platform/db/database.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_menus.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

namespace {

// Runs `act` on the modal quick-find dialog the next call opens.
void onFind(std::function<void(frmSmallFind &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<frmSmallFind *>(QApplication::activeModalWidget());
        QVERIFY(d);
        act(*d);
    });
}

void answerFind(const QString &word, int condition)
{
    onFind([word, condition](frmSmallFind &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("찾기"));
        d.cboFind->setCurrentIndex(condition);
        d.txtFind->setText(word);
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
    });
}

} // namespace

class TestFrmZipEdit : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstRowInZipOrder()
    {
        Editor e;
        QCOMPARE(e.w->windowTitle(), QStringLiteral("우편번호수정"));
        QCOMPARE(e.listed(), (QStringList{"110-010 02 서울 종로구", "412-010  경기 광명시", "412-011 02 경기 광명시 철산동"}));
        QCOMPARE(e.boxes(), (QStringList{"110-010", "서울 종로구", "02", "종로구"}));
        QCOMPARE(e.w->lblCount->text(), QStringLiteral("1 / 3"));
        QVERIFY(!e.w->addMode());
        QVERIFY(e.answers.prompts.isEmpty());
        // Showing a row whose ddd is Null shows it empty and writes nothing.
        e.w->List1->setCurrentIndex(e.w->list->index(1));
        QCOMPARE(e.boxes(), (QStringList{"412-010", "경기 광명시", "", "광명시"}));
        QCOMPARE(e.w->lblCount->text(), QStringLiteral("2 / 3"));
        QVERIFY(e.zip->scalar("select ddd from addr where zipcode = '412-010'").isNull());
    }

    void emptyTableAsksForRowsAndTakesOneFromTheOnlineSearch()
    {
        Editor e(QList<QVariantList>{});
        QCOMPARE(e.answers.prompts, QStringList{"데이타가 없습니다. 입력해 주세요"});
        QVERIFY(e.w->addMode());
        QVERIFY(e.w->cmdButton[3]->isVisible());
        QVERIFY(!e.w->cmdButton[2]->isEnabled());
        QVERIFY(!e.w->List1->isEnabled());
        QVERIFY(e.w->txtData[0]->hasFocus());
        QVERIFY(e.w->txtData[1]->toolTip().contains(QStringLiteral("온라인 주소 검색")));
        // A second activation while a row is being typed does not ask again (nor clear the boxes).
        e.type(3, QStringLiteral("입력중"));
        e.w->Form_Activate();
        QCOMPARE(e.answers.prompts.size(), 1);
        QCOMPARE(e.w->txtData[3]->text(), QStringLiteral("입력중"));

        const standin::Address a = e.service.data().addresses.first();
        const QString query = a.road + QLatin1Char(' ') + QString::number(a.number);
        const QList<addresses::ZipPick> expected = addresses::zipOnlinePicks(SearchAddress(e.p.state, query).reply);
        QVERIFY(!expected.isEmpty());
        // In add mode leaving the address box asks nothing online.
        const qsizetype asked = e.service.requests().size();
        e.type(1, query);
        e.leave(1);
        QCOMPARE(e.service.requests().size(), asked);
        QCOMPARE(e.w->txtData[0]->text(), QString());
        // Out of add mode, on the empty file, the online search answers and the row taken starts a new row.
        QTest::mouseClick(e.w->cmdButton[3], Qt::LeftButton);
        QVERIFY(!e.w->addMode());
        e.type(1, query);
        e.leave(1);
        if (expected.size() > 1) {   // several hits: the first is highlighted, Enter takes it
            QVERIFY(e.w->ListZipCode->isVisible());
            QTest::keyClick(e.w->ListZipCode, Qt::Key_Return);
        }
        QVERIFY(!e.w->ListZipCode->isVisible());
        QVERIFY(e.w->addMode());
        const addresses::ZipBoxes &b = expected.first().boxes;
        QCOMPARE(e.boxes(), QStringList(b.begin(), b.end()));
        QCOMPARE(e.w->txtData[0]->text(), a.zip);
        QCOMPARE(e.w->txtData[2]->text(), addresses::areaCodeFor(e.w->txtData[1]->text()));
        QVERIFY(e.w->txtData[2]->hasFocus());

        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("1"));
        QCOMPARE(e.stored("select Address from addr where zipcode = ?", {a.zip}), b[1]);
        QCOMPARE(e.stored("select Addressorgorg from addr where zipcode = ?", {a.zip}), b[3]);
        QVERIFY(!e.w->addMode());
        QCOMPARE(e.w->list->rowCount(), 1);
        QCOMPARE(e.w->lblCount->text(), QStringLiteral("1 / 1"));
    }

    // The mode is the editor's own state and the buttons and the list follow it: 입력 enters add mode (취소 in its
    // place, 삭제, 종료 and the list disabled), 취소 and a saved row leave it. A button hidden or shown by other means
    // does not change the mode.
    void modeSwitchesAndTheButtonsFollow_data()
    {
        QTest::addColumn<bool>("saveRow");   // leave add mode by 저장 (else 취소)
        QTest::newRow("cancel") << false;
        QTest::newRow("save") << true;
    }
    void modeSwitchesAndTheButtonsFollow()
    {
        QFETCH(bool, saveRow);
        Editor e;
        const auto browsing = [&] {
            QVERIFY(!e.w->addMode());
            QVERIFY(e.w->cmdButton[1]->isVisible());
            QVERIFY(!e.w->cmdButton[3]->isVisible());
            QVERIFY(e.w->cmdButton[2]->isEnabled());
            QVERIFY(e.w->cmdButton[4]->isEnabled());
            QVERIFY(e.w->List1->isEnabled());
        };
        browsing();
        // Hiding the 입력 button is not add mode, and showing it again is not browse mode.
        e.w->cmdButton[1]->hide();
        QVERIFY(!e.w->addMode());
        e.w->cmdButton[1]->show();

        QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QVERIFY(e.w->addMode());
        QVERIFY(!e.w->cmdButton[1]->isVisible());
        QVERIFY(e.w->cmdButton[3]->isVisible());
        QVERIFY(!e.w->cmdButton[2]->isEnabled());
        QVERIFY(!e.w->cmdButton[4]->isEnabled());
        QVERIFY(!e.w->List1->isEnabled());
        e.w->cmdButton[1]->show();
        QVERIFY(e.w->addMode());
        e.w->cmdButton[1]->hide();

        if (saveRow) {
            e.type(0, QStringLiteral("999-999"));
            e.type(1, QStringLiteral("새 주소"));
            e.type(2, QStringLiteral("031"));
            e.type(3, QStringLiteral("새"));
            QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
            QCOMPARE(e.stored("select count(*) from addr where zipcode = '999-999'"), QStringLiteral("1"));
        } else {
            QTest::mouseClick(e.w->cmdButton[3], Qt::LeftButton);
        }
        browsing();
        QCOMPARE(e.w->list->rowCount(), kRows.size() + (saveRow ? 1 : 0));
    }

    // While a new row is typed, leaving the address box keeps what the user typed: the zip stays, nothing is looked
    // up in the file or online, no pick list opens; only the length warning remains.
    void addModeLeavingTheAddressLooksNothingUp_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("one row of the file") << QStringLiteral("종로") << false;
        QTest::newRow("several rows of the file") << QStringLiteral("광명") << false;
        QTest::newRow("only the online search knows it") << QString() << false;
        QTest::newRow("too long") << QString(101, QLatin1Char('a')) << true;
    }
    void addModeLeavingTheAddressLooksNothingUp()
    {
        QFETCH(QString, address);
        QFETCH(bool, tooLong);
        Editor e;
        if (address.isEmpty()) {
            const standin::Address a = e.service.data().addresses.first();
            address = a.road + QLatin1Char(' ') + QString::number(a.number);
        }
        QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QVERIFY(e.w->addMode());
        e.type(0, QStringLiteral("06002"));
        e.leave(0);
        e.type(1, address);
        const QStringList typed = e.boxes();
        const qsizetype asked = e.service.requests().size();
        e.leave(1);
        QCOMPARE(e.boxes(), typed);
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("06002"));
        QCOMPARE(e.service.requests().size(), asked);
        QVERIFY(!e.w->ListZipCode->isVisible());
        QVERIFY(e.w->addMode());
        QCOMPARE(e.w->shownRow(), 0);
        QCOMPARE(e.answers.prompts, tooLong ? QStringList{addresses::kZipBoxTooLongText} : QStringList{});
        QVERIFY(e.w->txtData[tooLong ? 1 : 2]->hasFocus());
        // What the user typed is what 저장 adds.
        if (!tooLong) {
            QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
            QCOMPARE(e.stored("select Address from addr where zipcode = '06002'"), address);
        }
    }

    // The field search (labels, 찾기, the three search items) opens the quick-find in browse mode and does nothing
    // in add mode.
    void fieldSearchOnlyOutOfAddMode_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("adding");
        for (bool adding : {false, true}) {
            const char *mode = adding ? "add mode" : "browse mode";
            for (const char *control : {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "Command1", "mnuFindList_0",
                                        "mnuFindList_1", "mnuFindList_2"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(control), QLatin1String(mode))))
                    << QString::fromLatin1(control) << adding;
        }
    }
    void fieldSearchOnlyOutOfAddMode()
    {
        QFETCH(QString, control);
        QFETCH(bool, adding);
        Editor e;
        if (adding)
            QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QCOMPARE(e.w->addMode(), adding);
        e.type(1, QStringLiteral("입력중"));
        bool opened = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<frmSmallFind *>(QApplication::activeModalWidget())) {
                opened = true;
                QTest::mouseClick(d->Command1[1], Qt::LeftButton);   // 취소
            }
        });
        watch.start(5);
        if (control.startsWith(QLatin1String("mnuFindList_")))
            e.w->mnuFindList[control.right(1).toInt()]->trigger();
        else if (control == QLatin1String("Command1"))
            QTest::mouseClick(e.w->Command1, Qt::LeftButton);
        else
            QTest::mouseClick(e.w->Label1[control.right(1).toInt()], Qt::LeftButton);
        QCoreApplication::processEvents();
        watch.stop();
        QCOMPARE(opened, !adding);
        QCOMPARE(e.w->list->rowCount(), 3);
        QCOMPARE(e.w->txtData[1]->text(), QStringLiteral("입력중"));
        QCOMPARE(e.w->addMode(), adding);
    }

    void onlineSearchDownSaysSo()
    {
        Editor e(QList<QVariantList>{});
        QTest::mouseClick(e.w->cmdButton[3], Qt::LeftButton);   // out of add mode: the empty file searches online
        e.service.close();
        e.type(1, QStringLiteral("테헤란로 152"));
        e.leave(1);
        // The empty file's prompt may come again as the window is active again after the message.
        QVERIFY2(e.answers.prompts.contains(AddressSearchFailedText()), qPrintable(e.answers.prompts.join(" | ")));
        QCOMPARE(e.w->txtData[0]->text(), QString());
    }

    void zipBoxTypesTheHyphen()
    {
        Editor e;
        e.type(0, QStringLiteral("6028"));
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("602-8"));
        e.type(0, QStringLiteral("602"));
        QTest::keyClick(e.w->txtData[0], Qt::Key_Backspace);
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("60"));
        e.type(0, QStringLiteral("602-1"));
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("602-1"));   // no second hyphen
        // A five-digit code typed under the rule loses the hyphen on leaving.
        e.type(0, QStringLiteral("06236"));
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("062-36"));
        e.leave(0, 3);
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("06236"));
        QVERIFY(e.answers.prompts.isEmpty());
        // Too long for the box: the warning, and the box keeps the focus.
        e.type(0, QStringLiteral("12345678"));
        e.leave(0, 3);
        QCOMPARE(e.answers.prompts, QStringList{addresses::kZipBoxTooLongText});
        QVERIFY(e.w->txtData[0]->hasFocus());
    }

    // The boxes and buttons move the focus themselves (no keys are sent): Enter and Down to the next box, Up back
    // except from box 0; Right and Left along the buttons, except Right on 삭제 and Left on 저장.
    void focusKeys()
    {
        Editor e;
        e.w->txtData[1]->setText(QStringLiteral("서"));   // too short to look up on leaving
        e.w->txtData[0]->setFocus();
        QTest::keyClick(e.w->txtData[0], Qt::Key_Return);
        QVERIFY(e.w->txtData[1]->hasFocus());
        // Entering box 1 puts the caret after its text; entering box 0, 2 or 3 selects the whole text.
        QCoreApplication::processEvents();
        QVERIFY(!e.w->txtData[1]->hasSelectedText());
        QCOMPARE(e.w->txtData[1]->cursorPosition(), 1);
        QTest::keyClick(e.w->txtData[1], Qt::Key_Down);
        QCoreApplication::processEvents();
        QVERIFY(e.w->txtData[2]->hasFocus());
        QCOMPARE(e.w->txtData[2]->selectedText(), QStringLiteral("02"));
        QTest::keyClick(e.w->txtData[2], Qt::Key_Up);
        QTest::keyClick(e.w->txtData[1], Qt::Key_Up);
        QVERIFY(e.w->txtData[0]->hasFocus());
        QTest::keyClick(e.w->txtData[0], Qt::Key_Up);
        QVERIFY(e.w->txtData[0]->hasFocus());
        e.w->cmdButton[0]->setFocus();
        e.settle();
        QTest::keyClick(e.w->cmdButton[0], Qt::Key_Left);
        QVERIFY(e.w->cmdButton[0]->hasFocus());
        QTest::keyClick(e.w->cmdButton[0], Qt::Key_Right);
        QVERIFY(e.w->cmdButton[1]->hasFocus());
        QTest::keyClick(e.w->cmdButton[1], Qt::Key_Right);
        QVERIFY(e.w->cmdButton[2]->hasFocus());
        QTest::keyClick(e.w->cmdButton[2], Qt::Key_Right);
        QVERIFY(e.w->cmdButton[2]->hasFocus());
        QTest::keyClick(e.w->cmdButton[2], Qt::Key_Left);
        QVERIFY(e.w->cmdButton[1]->hasFocus());
    }

    void saveWritesTheShownRowAndRefusesWhatDoesNotFit()
    {
        Editor e;
        e.w->List1->setCurrentIndex(e.w->list->index(1));   // 412-010, ddd Null
        e.type(3, QStringLiteral("광명"));
        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.stored("select Addressorgorg from addr where rowid = 3"), QStringLiteral("광명"));
        // The empty ddd box is saved as the empty text.
        QVERIFY(!e.zip->scalar("select ddd from addr where rowid = 3").isNull());
        QCOMPARE(e.listed().at(1), QStringLiteral("412-010  경기 광명시"));
        QVERIFY(e.answers.prompts.isEmpty());

        // Box 3 is checked too: 21 syllables are 42 bytes, over its field's 40.
        e.w->txtData[3]->setText(QString(21, QChar(0xAC00)));
        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.answers.prompts, QStringList{"데이타 길이를 초과하여 입력한 것이 \r\n있어서 저장이 안됩니다"});
        QCOMPARE(e.stored("select Addressorgorg from addr where rowid = 3"), QStringLiteral("광명"));
    }

    void newRowWithAZipTheFileHasIsRefused()
    {
        Editor e;
        QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QVERIFY(e.w->addMode());
        QCOMPARE(e.boxes(), (QStringList{"", "", "", ""}));
        e.w->txtData[0]->setText(QStringLiteral("110-010"));
        e.w->txtData[1]->setText(QStringLiteral("새 주소"));
        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.answers.prompts, QStringList{"이미 입력된 우편번호입니다."});
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("3"));
        QVERIFY(e.w->addMode());
        QVERIFY(e.w->txtData[0]->hasFocus());

        e.w->txtData[0]->setText(QStringLiteral("110-011"));
        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.stored("select Address from addr where zipcode = '110-011'"), QStringLiteral("새 주소"));
        QCOMPARE(e.w->list->rowCount(), 4);
        QCOMPARE(e.w->shownRow(), 3);
        QCOMPARE(e.w->lblCount->text(), QStringLiteral("4 / 4"));
        QVERIFY(!e.w->addMode());

        // 취소 leaves add mode and shows the row again.
        QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QTest::mouseClick(e.w->cmdButton[3], Qt::LeftButton);
        QVERIFY(!e.w->addMode());
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("110-011"));
    }

    void deletingTheLastRows()
    {
        Editor e;
        e.w->List1->setCurrentIndex(e.w->list->index(2));
        e.answers.answer(vbNo);
        QTest::mouseClick(e.w->cmdButton[2], Qt::LeftButton);
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("3"));
        // The last row: the row before it is shown.
        e.answers.answer(vbYes);
        QTest::mouseClick(e.w->cmdButton[2], Qt::LeftButton);
        QCOMPARE(e.answers.prompts.last(), addresses::kZipDeleteQuestion);
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("2"));
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("412-010"));
        QCOMPARE(e.w->lblCount->text(), QStringLiteral("2 / 2"));
        // The Delete key in the list deletes too.
        e.answers.answer(vbYes);
        e.w->List1->setFocus();
        QTest::keyClick(e.w->List1, Qt::Key_Delete);
        QCOMPARE(e.listed(), QStringList{"110-010 02 서울 종로구"});
        // The only row: the notice and add mode.
        e.answers.answer(vbYes);
        QTest::mouseClick(e.w->cmdButton[2], Qt::LeftButton);
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("0"));
        QCOMPARE(e.answers.prompts.last(), QStringLiteral("새로운 레코드를 추가하시오!"));
        QVERIFY(e.w->addMode());
        QCOMPARE(e.w->list->rowCount(), 0);
    }

    void selectAllToggles()
    {
        Editor e;
        QCOMPARE(e.w->cmdAllSelect->text(), QStringLiteral("모두선택(&A)"));
        QTest::mouseClick(e.w->cmdAllSelect, Qt::LeftButton);
        QCOMPARE(e.w->cmdAllSelect->text(), QStringLiteral("선택해제(&A)"));
        QCOMPARE(e.w->selectedKeys(), (QList<qint64>{2, 3, 1}));
        QCOMPARE(e.w->shownRow(), 0);   // the shown row stays
        QTest::mouseClick(e.w->cmdAllSelect, Qt::LeftButton);
        QCOMPARE(e.w->cmdAllSelect->text(), QStringLiteral("모두선택(&A)"));
        QVERIFY(e.w->selectedKeys().isEmpty());
        // A click shows its row; Ctrl adds the next click's row to the selection.
        const auto click = [&](int row, Qt::KeyboardModifiers mods) {
            QTest::mouseClick(e.w->List1->viewport(), Qt::LeftButton, mods,
                              e.w->List1->visualRect(e.w->list->index(row)).center());
        };
        click(0, {});
        click(2, Qt::ControlModifier);
        QCOMPARE(e.w->selectedKeys(), (QList<qint64>{2, 1}));
        QCOMPARE(e.w->shownRow(), 2);
        QCOMPARE(e.w->txtData[0]->text(), QStringLiteral("412-011"));
    }

    void fieldSearchThroughTheQuickFind_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QStringList>("zips");
        QTest::addColumn<QString>("message");
        QTest::newRow("비슷") << 1 << "광명" << 0 << QStringList{"412-010", "412-011"} << QString();
        QTest::newRow("아님") << 1 << "광명" << 1 << QStringList{"110-010"} << QString();
        QTest::newRow("같음 is equality") << 1 << "경기 광명시" << 2 << QStringList{"412-010"} << QString();
        QTest::newRow("zip with a star") << 0 << "412*" << 2 << QStringList{"412-010", "412-011"} << QString();
        QTest::newRow("-1 is searched, not a cancel") << 0 << "-1" << 0 << QStringList{"110-010", "412-010", "412-011"}
                                                      << addresses::kZipNoMatchText;
        QTest::newRow("no match keeps the list") << 1 << "부산" << 0
                                                 << QStringList{"110-010", "412-010", "412-011"}
                                                 << addresses::kZipNoMatchText;
    }
    void fieldSearchThroughTheQuickFind()
    {
        QFETCH(int, label);
        QFETCH(QString, word);
        QFETCH(int, condition);
        QFETCH(QStringList, zips);
        QFETCH(QString, message);
        Editor e;
        QString caption;
        onFind([&](frmSmallFind &d) {
            caption = d.lblFind->text();
            QVERIFY(!d.optScope[0]->isVisible());   // the member filter is not the editor's
            d.cboFind->setCurrentIndex(condition);
            d.txtFind->setText(word);
            QTest::keyClick(d.txtFind, Qt::Key_Return);
        });
        QTest::mouseClick(e.w->Label1[label], Qt::LeftButton);
        QCOMPARE(caption, addresses::zipBoxCaption(label));
        QStringList shown;
        for (int i = 0; i < e.w->list->rowCount(); ++i)
            shown << e.w->list->record(i).value(0).toString();
        QCOMPARE(shown, zips);
        QCOMPARE(e.answers.prompts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e.w->txtData[0]->text(), zips.first());
        QCOMPARE(e.p.state.gsWhere[0], QString());
        // "리스트 처음상태로" lists every row again.
        e.w->mnuFirst->trigger();
        QCOMPARE(e.w->list->rowCount(), 3);
        QCOMPARE(e.w->shownRow(), 0);
    }

    void quickFindCancelAndPosition()
    {
        Editor e;
        onFind([](frmSmallFind &d) {
            d.txtFind->setText(QStringLiteral("광명"));
            QTest::mouseClick(d.Command1[1], Qt::LeftButton);
        });
        QTest::mouseClick(e.w->Command1, Qt::LeftButton);
        QCOMPARE(e.w->list->rowCount(), 3);
        QVERIFY(e.answers.prompts.isEmpty());
        // 위치 moves to the next row whose field ends with the word, from the menu.
        answerFind(QStringLiteral("동"), 3);
        e.w->mnuFindList[1]->trigger();
        QCOMPARE(e.w->shownRow(), 2);
        QCOMPARE(e.w->list->rowCount(), 3);
        // A condition typed into the box is 위치 too.
        onFind([](frmSmallFind &d) {
            d.cboFind->setEditText(QStringLiteral("끝"));
            d.txtFind->setText(QStringLiteral("구"));
            QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        });
        e.w->mnuFindList[1]->trigger();
        QCOMPARE(e.w->shownRow(), 0);
        // In add mode the search does nothing.
        QTest::mouseClick(e.w->cmdButton[1], Qt::LeftButton);
        QTest::mouseClick(e.w->Label1[1], Qt::LeftButton);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void addressFragmentLooksUpAddr()
    {
        Editor e;
        // One hit: the four boxes from that row, box 1 from its Address; the list does not move.
        e.type(1, QStringLiteral("종로"));
        e.leave(1);
        QCOMPARE(e.boxes(), (QStringList{"110-010", "서울 종로구", "02", "종로구"}));
        QCOMPARE(e.w->shownRow(), 0);
        QVERIFY(e.w->txtData[2]->hasFocus());
        // Three words: no search.
        e.type(1, QStringLiteral("경기 광명시 철산동"));
        e.leave(1);
        QVERIFY(!e.w->ListZipCode->isVisible());
        QVERIFY(e.answers.prompts.isEmpty());
        // Several: the pick list; arrows move without picking, Enter picks.
        e.type(1, QStringLiteral("광명"));
        e.leave(1);
        QVERIFY(e.w->ListZipCode->isVisible());
        QCOMPARE(e.w->ListZipCode->count(), 3);
        QCOMPARE(e.w->ListZipCode->item(0)->text(), addresses::kZipPickHeader);
        QCOMPARE(e.w->ListZipCode->currentRow(), 1);
        QTest::keyClick(e.w->ListZipCode, Qt::Key_Down);
        QVERIFY(e.w->ListZipCode->isVisible());
        QCOMPARE(e.w->txtData[1]->text(), QStringLiteral("광명"));
        QTest::keyClick(e.w->ListZipCode, Qt::Key_Return);
        QVERIFY(!e.w->ListZipCode->isVisible());
        QCOMPARE(e.boxes(), (QStringList{"412-011", "경기 광명시 철산동", "02", "광명시 철산동"}));
        // Esc empties box 1.
        e.type(1, QStringLiteral("광명"));
        e.leave(1);
        QTest::keyClick(e.w->ListZipCode, Qt::Key_Escape);
        QVERIFY(!e.w->ListZipCode->isVisible());
        QCOMPARE(e.w->txtData[1]->text(), QString());
        QVERIFY(e.w->txtData[1]->hasFocus());
        // Neither the file nor the online search knows it.
        e.type(1, QStringLiteral("없는동네"));
        e.leave(1);
        QCOMPARE(e.answers.prompts, QStringList{addresses::kZipNotInFileText});
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("3"));
    }

    // An address the file does not know is looked up online; the row taken starts a new row, which 저장 adds.
    void addressNotInTheFileComesFromOnline()
    {
        Editor e;
        const standin::Address a = e.service.data().addresses.first();
        const QString query = a.road + QLatin1Char(' ') + QString::number(a.number);
        const QList<addresses::ZipPick> expected = addresses::zipOnlinePicks(SearchAddress(e.p.state, query).reply);
        QVERIFY(!expected.isEmpty());
        e.type(1, query);
        e.leave(1);
        if (expected.size() > 1)
            QTest::keyClick(e.w->ListZipCode, Qt::Key_Return);
        QVERIFY(e.w->addMode());
        const addresses::ZipBoxes &b = expected.first().boxes;
        QCOMPARE(e.boxes(), QStringList(b.begin(), b.end()));
        QTest::mouseClick(e.w->cmdButton[0], Qt::LeftButton);
        QCOMPARE(e.stored("select count(*) from addr"), QStringLiteral("4"));
        QCOMPARE(e.stored("select Address from addr where zipcode = ?", {a.zip}), b[1]);
        // The row shown before is unchanged.
        QCOMPARE(e.stored("select Address from addr where zipcode = '110-010'"), QStringLiteral("서울 종로구"));

        // The search down: said so, nothing changes.
        e.service.close();
        e.type(1, QStringLiteral("없는동네"));
        e.leave(1);
        QCOMPARE(e.answers.prompts, QStringList{AddressSearchFailedText()});
    }

    void areaCodePassAsksAndCounts()
    {
        Editor e;
        e.answers.answer(vbYes);
        QTest::mouseClick(e.w->CmdZipChange, Qt::LeftButton);
        QCOMPARE(e.answers.prompts.value(0), QStringLiteral("DDD: 바뀔 자료 1건\r\n정말로 변경하시겠습니까?"));
        QCOMPARE(e.answers.prompts.value(1), QStringLiteral("DDD 1건을 변경하였습니다."));
        QCOMPARE(e.stored("select ddd from addr where rowid = 3"), QStringLiteral("02"));
        QCOMPARE(e.listed().at(1), QStringLiteral("412-010 02 경기 광명시"));
        // A second run changes nothing.
        QTest::mouseClick(e.w->CmdZipChange, Qt::LeftButton);
        QCOMPARE(e.answers.prompts.value(2), QStringLiteral("DDD: 바뀔 자료가 없습니다."));
    }

    // The main screen's menu item opens the editor without waiting, and brings the open one forward.
    void mainScreenMenuOpensOneEditor()
    {
        ScreenProgram g;
        rosterfixture::createMemberFile(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        QAction *item = nullptr;
        for (QMenu *m : top.parts().screenMenus->headings)
            for (QAction *a : m->actions())
                if (a->text() == QStringLiteral("우편번호 검색/수정"))
                    item = a;
        QVERIFY(item);
        item->trigger();
        const QList<frmZipEdit *> open = top.findChildren<frmZipEdit *>();
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first()->isVisible());
        QVERIFY(!open.first()->isModal());
        // A fixed border without minimise or maximise button, centred on the screen.
        frmZipEdit &w = *open.first();
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.size(), w.minimumSize());
        const QRect screen = w.screen()->geometry();
        QVERIFY(screen.contains(w.frameGeometry()));
        QVERIFY((w.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        item->trigger();
        QCOMPARE(top.findChildren<frmZipEdit *>(), open);
        // The start-up made the missing zip-code file empty: the editor asks for rows.
        QVERIFY(QTest::qWaitForWindowActive(open.first()));
        QTRY_VERIFY(g.answers.prompts.contains(QStringLiteral("데이타가 없습니다. 입력해 주세요")));
        QVERIFY(open.first()->addMode());
    }
};

QTEST_MAIN(TestFrmZipEdit)
#include "tst_frm_zip_edit.moc"
