// The main member screen's list offscreen: sort changes, the header click, the layout switch, the selection order
// and the range button.
#include "top_fixture.h"

class TestFrmTopList : public QObject {
    Q_OBJECT
private slots:
    void sortChangesRebuildTheClauseAndTheList()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        QVERIFY(top.screen().activated());

        top.parts().listPanel->xCboItem[1]->setCurrentIndex(20);
        // The company address; the second box goes back to the name.
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(3);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 1);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 주소11 Desc, 성명, 일자"));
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
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);

        // A zip code first sorts by its value, ascending whatever the direction.
        top.parts().listPanel->OptSort[1]->setChecked(true);
        top.parts().listPanel->xCboItem[0]->setCurrentIndex(8);
        QCOMPARE(p.state.sSort, QStringLiteral("Order By val(우편번호2), 성명, 일자"));

        top.parts().screenMenus->mnuListFirst->trigger();
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);
        QVERIFY(top.parts().listPanel->OptSort[1]->isChecked());
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 성명 Desc, 전화1, 일자"));
    }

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
        QVERIFY(top.parts().listPanel->Frame5->geometry().bottom() < top.parts().listPanel->cmdFirst->y());
        QVERIFY(top.parts().listPanel->xCmdHangSet->isVisible());
        QVERIFY(!top.parts().memberPanel->xChkNumber->isVisible());
        QVERIFY(!top.parts().memberPanel->xTxtCount->isVisible());
        // The switch stays within reach below the enlarged list.
        QVERIFY(top.parts().listPanel->xCmdSheet->y() > top.parts().listPanel->Frame5->geometry().bottom());
        QTest::mouseClick(top.parts().listPanel->xCmdSheet, Qt::LeftButton);
        QVERIFY(!top.parts().listPanel->enlarged());
        QCOMPARE(top.parts().listPanel->Frame5->geometry(), design);
        QVERIFY(!top.parts().listPanel->xCmdHangSet->isVisible());
        QVERIFY(top.parts().memberPanel->xChkNumber->isVisible());
        QVERIFY(top.parts().memberPanel->xTxtCount->isVisible());
    }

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
        auto rowPoint = [&](int row) {
            return top.parts().listPanel->DBGrid1->visualRect(top.screen().list().index(row, 0)).center();
        };
        QTest::mouseClick(grid, Qt::LeftButton, {}, rowPoint(2));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(1));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 0, 1}));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1}));
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1, 0}));

        // The message command walks the selection in that order and keeps the mobile numbers beginning "01".
        Recipients sent;
        QString shownWhileOpen;
        top.seams.showSmsWindow = [&](const Recipients &recipients) {
            sent = recipients;
            // The window's click on a line shows that member while the screen is busy with the window.
            top.moveToMember(recipients.memberKeys.value(1));
            shownWhileOpen = top.parts().memberPanel->txtData[data::member::Name]->text();
        };
        QTest::mouseClick(top.parts().memberPanel->xCmdSms, Qt::LeftButton);
        QCOMPARE(shownWhileOpen, QStringLiteral("다회원"));
        QCOMPARE(sent.lines,
                 QStringList({QStringLiteral("나회원     010-1111-2222"), QStringLiteral("다회원     01-9")}));
        // Each line carries its member, and the screen moves to a member by that key.
        QCOMPARE(sent.memberKeys, QList<qint64>({top.screen().list().keyAt(1), top.screen().list().keyAt(0)}));
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({2, 1, 0}));
        top.moveToMember(sent.memberKeys.at(1));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);
        QCOMPARE(top.parts().memberPanel->txtData[data::member::Name]->text(), QStringLiteral("다회원"));
        top.moveToMember(-7);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);

        // Unselect drops the selection and moves to the first member, which the record display then selects.
        QTest::mouseClick(top.parts().listPanel->xCmdUnSelect, Qt::LeftButton);
        QCOMPARE(top.screen().list().selectedRows(), QList<int>({0}));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 0);

        // A failure in the walk or the window is shown; the screen is not left busy and returns to its member.
        QTest::mouseClick(grid, Qt::LeftButton, {}, rowPoint(2));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 2);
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
        const QString fifth = top.screen().list().text(4, data::member::Name);
        top.parts().screenMenus->mnuSelectAllPrint->setChecked(allRegardless);
        QPushButton *CmdTerm = top.parts().listPanel->CmdTerm;
        QVERIFY(CmdTerm->isVisible() && CmdTerm->isEnabled());
        QVERIFY(QRect(QPoint(0, 0), top.size()).contains(QRect(CmdTerm->mapTo(&top, QPoint(0, 0)), CmdTerm->size())));
        QTest::mouseMove(CmdTerm);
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
        QCOMPARE(top.parts().listPanel->DBGrid1->selectionModel()->selectedRows().size(), selected.size());

        // The next time the window shows the range kept; a cancel leaves the selection as it is.
        shown.clear();
        onModal<frmSelectTm>([&](frmSelectTm &d) {
            shown << d.txtTerm[0]->text() << d.txtTerm[1]->text();
            d.Command1[1]->click();
        });
        QTest::mouseClick(CmdTerm, Qt::LeftButton);
        QCOMPARE(shown, QStringList({QStringLiteral("5"), QStringLiteral("9")}));
        QCOMPARE(top.screen().list().selectedRows(), selected);
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), 4);
    }
};

QTEST_MAIN(TestFrmTopList)
#include "tst_frm_top_list.moc"
