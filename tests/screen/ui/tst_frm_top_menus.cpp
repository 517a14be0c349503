// The main member screen's menus and commands offscreen: the print's address group, the option menus, menu
// headings, code lists, the caption change, the link commands and the option clicks.
#include "top_fixture.h"

// Drives the member screen through its menus, option items and commands, then checks what reaches
// the widgets, the sort clause, the database and the stored files. Each test builds its own
// ScreenProgram first and the frmTop on that program's state second, so the screen is destroyed
// before the state it works on, and Form_Load must succeed before parts are used. Nothing leaves
// the test: scripted answers serve the password prompts, onModal handlers work the dialogs, and
// replaced hooks catch the URLs and the print run. Tests with a _data slot run once per row.
class TestFrmTopMenus : public QObject {
    Q_OBJECT
private slots:
    // The print takes the company address group while the panel shows it and the home group while it does not: the
    // panel's state, which its boxes follow, not whether a box happens to be hidden.
    void printTakesTheAddressGroupThePanelShows_data()
    {
        // The expected address choice travels as an int, and the test casts the run's choice the
        // same way before comparing.
        QTest::addColumn<bool>("companyShown");
        QTest::addColumn<int>("address");
        QTest::newRow("company") << true << int(print::AddressChoice::Company);
        QTest::newRow("home") << false << int(print::AddressChoice::Home);
    }
    void printTakesTheAddressGroupThePanelShows()
    {
        QFETCH(bool, companyShown);
        QFETCH(int, address);
        ScreenProgram g;
        threeMembers(g.p);
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        MemberPanel &panel = *top.parts().memberPanel;
        // The company group is showing after the load, so the "company" row sets a state that
        // already holds and the "home" row makes a real change.
        QVERIFY(panel.companyAddressShown());
        // A box hidden by other means changes nothing.
        panel.txtData[data::member::CompanyAddress1]->hide();
        QVERIFY(panel.companyAddressShown());
        panel.txtData[data::member::CompanyAddress1]->show();
        panel.showCompanyAddress(companyShown);
        QCOMPARE(panel.companyAddressShown(), companyShown);
        // The loop relies on the company positions being consecutive, from the first address to
        // the zip code. It asks isHidden() rather than isVisible(), because the screen is never
        // shown in this test and isVisible() would be false for every box whatever the panel's
        // state.
        for (int p = data::member::CompanyAddress1; p <= data::member::CompanyZip; ++p) {
            QCOMPARE(panel.txtData[p]->isHidden(), !companyShown);
            QCOMPARE(panel.Label1[p]->isHidden(), !companyShown);
        }
        // Holds in both rows: switching the company group must leave the home address box alone.
        QVERIFY(!panel.txtData[data::member::HomeAddress1]->isHidden());

        // The print needs a known selection, so the list's own selection is reduced to row 0
        // without going through the grid.
        top.screen().list().selection().clear();
        top.screen().list().selection().add(0);
        print::PrintRun seen;
        bool previewed = false;
        // The run is copied because it is examined only after the click has returned. The opener
        // is shared by the whole program and captures locals of this test, so it has to be taken
        // out again before the test ends. No check that could return early stands between setting
        // and resetting it.
        print::setPreviewOpener([&](print::PrintRun &run, QWidget *) {
            seen = run;
            previewed = true;
        });
        // The handler is registered before the click, since a modal window keeps the click from
        // returning until it closes.
        onModal<print::frmPrint>([](print::frmPrint &w) {
            w.optJong[1]->click();
            w.Command1[0]->click();
        });
        panel.xCmdPrint->click();
        print::setPreviewOpener({});
        QVERIFY(previewed);
        QCOMPARE(int(seen.address), address);
        // The print went through without a message or question to the user.
        QVERIFY(g.answers.prompts.isEmpty());
    }

    void optionMenusAndCommands()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        // The menus are put on a bar of the test's own, as there is no main frame here to hold
        // them.
        QMenuBar bar;
        top.parts().screenMenus->addTo(&bar);
        top.show();
        QList<QUrl> opened;
        // Records the address instead of starting a browser; returning true reports that the
        // opening succeeded.
        top.seams.openUrl = [&](const QUrl &u) {
            opened << u;
            return true;
        };
        // The first index is the kind of option and the second is the item's position, which for
        // these marks is the number of the field box it governs: item 10 acts on txtData[10].
        auto item = [&](FieldOption k, int i) { return top.parts().screenMenus->optionMenus[int(k)][i]; };
        QVERIFY(item(FieldOption::AreaCode, 10)->isChecked());
        QVERIFY(!item(FieldOption::Phone, 4)->isVisible());
        QCOMPARE(item(FieldOption::Date, 22)->text(), QStringLiteral("생일"));
        // Phone item 4 is invisible but still counted, so the positions after it do not shift.
        QCOMPARE(top.parts().screenMenus->optionMenus[int(FieldOption::Phone)].size(), 20);
        // After the date mark is set on position 10, the phone and Hangul marks of that position
        // must be off, and the box asks the input method for Latin text.
        item(FieldOption::Date, 10)->trigger();
        QVERIFY(item(FieldOption::Date, 10)->isChecked());
        QVERIFY(!item(FieldOption::Phone, 10)->isChecked());
        QVERIFY(!item(FieldOption::Hangul, 10)->isChecked());
        QCOMPARE(top.parts().memberPanel->txtData[10]->inputMethodHints(), Qt::ImhPreferLatin);
        item(FieldOption::SkipTab, 3)->trigger();
        // ClickFocus means the box can still be entered with the mouse, but Tab passes over it.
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
        // The menus are found by object name beneath the screen, not beneath the bar, so they
        // remain the screen's children after addTo().
        const QMenu *m = top.findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QStringList texts;
        for (const QAction *a : m->actions())
            texts << a->text();
        // Only the named items are required; a menu may hold others, and their order is not
        // checked here.
        for (const QString &item : items)
            QVERIFY2(texts.contains(item), qPrintable(item));
        if (menu == QStringLiteral("mnuFile") || menu == QStringLiteral("mnuHelp"))
            QCOMPARE(texts.constLast(), items.constLast());   // 종 료 and About close their menus
    }

    void groupListsRebuiltBehindTheCode()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        QVERIFY(top.parts().memberPanel->xChkNumber->isChecked());
        QCOMPARE(top.parts().memberPanel->xTxtCount->text(), QStringLiteral("10"));
        // Writes the group straight into the table, behind the screen's back. Every record gets
        // the same text, so a rebuilt list of distinct values has one entry, while the list on
        // screen stays empty until the rebuild.
        g.p.state.gdbMember->execute(QStringLiteral("update [회원명부] set 비고1 = ?"), {QStringLiteral("A반")});
        QComboBox *group1 = top.findChild<QComboBox *>(QStringLiteral("xCboGroup1"));
        QCOMPARE(group1->count(), 0);
        // A wrong code is asked for and refused without a rebuild; the accepted one follows. Both
        // attempts prompt, hence two "password" entries at the end.
        g.answers.type(QStringLiteral("0000"));
        QTest::mouseDClick(top.parts().memberPanel->xTxtCount, Qt::LeftButton);
        QCOMPARE(group1->count(), 0);
        g.answers.type(QStringLiteral("8806"));
        QTest::mouseDClick(top.parts().memberPanel->xTxtCount, Qt::LeftButton);
        QCOMPARE(group1->count(), 1);
        QCOMPARE(group1->itemText(0), QStringLiteral("A반"));
        QCOMPARE(g.answers.prompts, (QStringList{"password", "password"}));

        top.parts().memberPanel->xChkNumber->setChecked(false);
        top.parts().memberPanel->xTxtCount->setText(QStringLiteral("7"));
        top.close();
        // Closing the screen writes the numbering settings: the unticked box as " 0 " with its
        // surrounding spaces, then the count of 7 typed above. The test does not touch the third
        // value.
        QCOMPARE(g.lines(QStringLiteral("자동증가4.brv")), (QStringList{" 0 ", "7", "5"}));
    }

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

        // Changes captions 3 and 2 in one go, so the checks below can follow each to the places
        // built from it.
        onModal<frmChangeLbl>([](frmChangeLbl &w) {
            w.txtData[3]->setText(QStringLiteral("직장 주소"));
            w.txtData[2]->setText(QStringLiteral("직위"));
            QTest::mouseClick(w.Command1[0], Qt::LeftButton);
        });
        top.parts().screenMenus->mnuChangeItem->trigger();
        QVERIFY(top.screen().activated());
        QCOMPARE(top.parts().memberPanel->Label1[3]->text(), QStringLiteral("직장 주소"));
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(3), QStringLiteral("직장 주소"));
        // Item 4 has no new caption of its own: its text is derived from caption 3 with " #2"
        // added.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(4), QStringLiteral("직장 주소 #2"));
        // Menu texts drop the spaces of a caption, so "직장 주소" appears as "직장주소" here and in the
        // option and same-value menus, while labels and sort boxes keep it as typed.
        QCOMPARE(top.parts().screenMenus->mnuFindList[3]->text(), QStringLiteral("직장주소"));
        QCOMPARE(optionItem(top, FieldOption::Phone, 3)->text(), QStringLiteral("직장주소"));
        // The text of this menu item is composed around caption 2, so it has to be rebuilt when
        // that caption changes.
        QCOMPARE(top.parts().screenMenus->mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직위 인쇄여부 변경"));
        QCOMPARE(top.parts().screenMenus->mnuSameList[3]->text(), QStringLiteral("성명+직장주소"));
        // The sort and its boxes stay as they were.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(p.state.sSort, sortBefore);
        QCOMPARE(p.state.gdbMember->scalar(QStringLiteral("select 항목3 from 항목이름")).toString(),
                 QStringLiteral("직장 주소"));

        // A caption longer than its field is refused before anything changes; the window stays open.
        bool stillOpen = false;
        // Caption 1 gets 21 characters, which is too long, while caption 5 gets an acceptable
        // text. Finding caption 5 unchanged afterwards proves that one refused caption holds back
        // the whole set. The visibility is noted inside the handler, before the second button ends
        // the window and lets the trigger return.
        onModal<frmChangeLbl>([&stillOpen](frmChangeLbl &w) {
            w.txtData[1]->setText(QString(21, QChar(u'가')));
            w.txtData[5]->setText(QStringLiteral("바뀐우편"));
            QTest::mouseClick(w.Command1[0], Qt::LeftButton);
            stillOpen = w.isVisible();
            QTest::mouseClick(w.Command1[1], Qt::LeftButton);
        });
        top.parts().screenMenus->mnuChangeItem->trigger();
        QVERIFY(stillOpen);
        QCOMPARE(answers.prompts.size(), 1);
        // The message quotes the refused text, so the user can tell which caption is meant.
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
        // List columns are not numbered like the captions: column 3 shows caption 2.
        QCOMPARE(next.screen().list().headerData(3, Qt::Horizontal).toString(), QStringLiteral("직위"));
    }

    void codeListRebuildAsksForTheAccessCode()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        {
            // This separate connection lives only in the inner block, so it is closed before the
            // screen loads.
            auto d = db::Database::open(p.home() + QStringLiteral("데이타/Member.mdb"));
            // The codes are given in reverse, B to 1001 and A to 1002, so that finding A first
            // below shows the list is sorted by value and not by member key.
            d->execute(QStringLiteral("update 회원명부 set 비고1 = ? where codeman = 1001"), {QStringLiteral("B")});
            d->execute(QStringLiteral("update 회원명부 set 비고1 = ? where codeman = 1002"), {QStringLiteral("A")});
        }
        DialogAnswers &answers = g.answers;
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        // Codes already in the file do not fill the box at load; only the rebuild does.
        QCOMPARE(top.parts().memberPanel->codeBoxes[2]->count(), 0);
        answers.type(QStringLiteral("1234"));
        // Calls the handler directly, so this test needs neither a shown window nor a real double
        // click.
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
        // An empty expected address means that nothing may be opened at all.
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
        QCOMPARE(urls.isEmpty() ? QString() : urls[0].toString(), opened);

        // The manual: online while no copy lies in 도움말, the local copy once there is one.
        urls.clear();
        top.parts().screenMenus->mnuHelp0->trigger();
        // value() yields an empty URL when nothing was opened, so a failure shows up as a mismatch
        // instead of an index out of range.
        QCOMPARE(urls.value(0).toString(), onlineManualAddress(p.state.serviceBase));
        QCOMPARE(top.parts().linkCommands->gsWebUrl, urls.value(0).toString());
        const QString local = p.writeFile(QStringLiteral("도움말/") + kManualFile, "ppt");
        top.parts().screenMenus->mnuHelp0->trigger();
        // The list was not cleared after the online opening, so the local copy is the second
        // entry.
        QCOMPARE(urls.value(1), QUrl::fromLocalFile(local));
        // For a local copy gsWebUrl holds the plain file path, while the opener receives it as a
        // file URL.
        QCOMPARE(top.parts().linkCommands->gsWebUrl, local);
    }

    void optionClicksFollowTheirRules()
    {
        // The clicks build on one another: each block starts from the marks the one before it
        // left.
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
        QVERIFY(!optionItem(top, FieldOption::Phone, 13)->isChecked());
        QVERIFY(optionItem(top, FieldOption::AreaCode, 13)->isChecked());
        // Tab twice brings the box back into the Tab order.
        optionItem(top, FieldOption::SkipTab, 3)->trigger();
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::ClickFocus);
        optionItem(top, FieldOption::SkipTab, 3)->trigger();
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::StrongFocus);
        // A numeric mark changes the sort clause at the next sort.
        optionItem(top, FieldOption::Numeric, 1)->trigger();
        top.parts().listPanel->OptSort[0]->setChecked(true);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By val(성명)  Asc, 전화1, 일자"));
    }
};

QTEST_MAIN(TestFrmTopMenus)
#include "tst_frm_top_menus.moc"
