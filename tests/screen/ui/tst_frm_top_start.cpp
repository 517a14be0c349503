// The main member screen offscreen on a member file built here: start-up, the settings it takes back, a member file
// that cannot be opened, the first activation, opening another file and the files the shutdown writes.
#include "top_fixture.h"

namespace {

// Creates or truncates the file and writes the bytes as they are, so callers encode Korean text
// with codec::toAnsi first. QVERIFY returns only from this helper: a failed open marks the test as
// failed, but the calling slot runs on. The file is flushed and closed when f leaves scope, so a
// form loaded afterwards reads the full content.
void writeSetting(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each slot builds its own ScreenProgram with its own home folder and state, so no slot depends on
// what another left behind. Whatever a start should find, such as members, option files or queued
// answers, has to be in place before Form_Load, because that call reads it.
class TestFrmTopStart : public QObject {
    Q_OBJECT
private slots:
    // Checks what Form_Load alone sets up: the window is not shown and Form_Activate is not
    // called, so nothing here may rely on the first activation.
    void startUpOpensTheDefaultFileInItsOrder()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        // An empty prompt list means the load finished without asking the user anything.
        QCOMPARE(answers.prompts, QStringList());

        QCOMPARE(p.state.gsTmpTable, QStringLiteral(" tmp_tb_demo "));
        QCOMPARE(p.state.gsDbDir, p.home() + QStringLiteral("데이타/"));
        // The working year is kept as four digits from the load on and follows its picker.
        QCOMPARE(top.parts().memberPanel->workYear(), QDate::currentDate().toString(QStringLiteral("yyyy")));
        // Moving the picker to 1 May 2024 must change the kept year to 2024; only the year part of
        // the date counts.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2024, 5, 1));
        QCOMPARE(top.parts().memberPanel->workYear(), QStringLiteral("2024"));
        QCOMPARE(top.windowTitle(),
                 QStringLiteral("동문회원관리(") + p.home() + QStringLiteral("데이타/Member.mdb) - 예시동문회"));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("readme.txt")));
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("zipcode.mdb")));
        QVERIFY(p.state.gdbZip && p.state.gdbZip->hasTable(QStringLiteral("jbcode")));
        QVERIFY(p.state.gdbTemp && p.state.gdbTemp->isOpen());
        // The file name doubles as the failure message, so a failing run tells which option file
        // was not created.
        for (const char *f : {"Env70.brv", "Main65.brv", "정순.brv", "자동증가4.brv", "su3.brv", "Tel.brv",
                                 "HanGul.brv", "sametxt.brv", "DefColWidth3.brv"})
            QVERIFY2(QFileInfo::exists(p.home() + QStringLiteral("옵션/") + QString::fromUtf8(f)), f);
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("인쇄폼저장")));
        // The picker already stands at 2024 here, yet the label is expected to name the current
        // year: its text comes from the load and does not follow the picker.
        QCOMPARE(top.parts().memberPanel->lblDefine->text(),
                 QStringLiteral("회비년도(%1년)").arg(QDate::currentDate().toString(QStringLiteral("yyyy"))));

        // A new program starts descending by name, then the first phone.
        QCOMPARE(p.state.sSort, QStringLiteral("Order By 성명 Desc, 전화1, 일자"));
        QVERIFY(top.parts().listPanel->OptSort[1]->isChecked());
        // Descending by 성명 puts 다 before 나 before 가, so the list order confirms that the sort text
        // was applied and not merely stored.
        QCOMPARE(names(top), QStringList({"다회원", "나회원", "가회원"}));
        // Entry 1 is 성명 and entry 10 is 전화1, the two fields named in the sort text above.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.parts().listPanel->xCboItem[1]->currentIndex(), 10);
        QCOMPARE(top.parts().listPanel->xCboItem[0]->count(), 35);
        QCOMPARE(top.parts().memberCommands->xCboFindItem->currentIndex(), data::member::Name);

        // Columns: the two sort items, then the lowest positions that are not sort items; widths from the file.
        QCOMPARE(top.screen().list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("성명"));
        // The heading shows the caption 전화(회사), while the sort text uses the column name 전화1 for
        // the same field.
        QCOMPARE(top.screen().list().headerData(1, Qt::Horizontal).toString(), QStringLiteral("전화(회사)"));
        QCOMPARE(top.screen().list().headerData(2, Qt::Horizontal).toString(), QStringLiteral("관리등급"));
        QCOMPARE(top.screen().list().headerData(3, Qt::Horizontal).toString(), QStringLiteral("직책"));
        QCOMPARE(top.parts().listPanel->DBGrid1->horizontalHeader()->sectionSize(5), 109);

        // Per-field options from their new files: the menus' ticks, the boxes' input mode and Tab order.
        QVERIFY(optionItem(top, FieldOption::Numeric, 19)->isChecked());
        QVERIFY(!optionItem(top, FieldOption::Numeric, 18)->isChecked());
        QVERIFY(top.parts().memberPanel->txtData[0]->hangulMode());
        QVERIFY(!top.parts().memberPanel->txtData[15]->hangulMode());
        // Asks the box the way an input method does, which shows that the Hangul mode reaches the
        // platform and is not just a flag on the widget.
        QCOMPARE(top.parts().memberPanel->txtData[0]->inputMethodQuery(Qt::ImPreferredLanguage).toString(),
                 QStringLiteral("ko_KR"));
        QVERIFY(!optionItem(top, FieldOption::Date, 4)->isVisible());
        QVERIFY(top.parts().screenMenus->mnuSameList[9]->isChecked());
        QVERIFY(!top.parts().screenMenus->mnuFindList[7]->isVisible());
        QCOMPARE(top.parts().screenMenus->mnuEnv->text(), QStringLiteral("존칭/인쇄크기/직책 인쇄여부 변경"));

        // Code boxes: every entry of a kind, duplicates kept, 기수 by numeric value; no text shown.
        QComboBox *kwanK = top.parts().memberPanel->codeBoxes[3];
        // The count of 2 includes a repeated entry. The current text must be empty because filling
        // a combo box would otherwise select its first entry, and that would look like member
        // data.
        QCOMPARE(kwanK->count(), 2);
        QCOMPARE(kwanK->currentText(), QString());
        // Compared as text, "10" would come before "2"; the numeric order puts 2 first.
        QCOMPARE(top.parts().memberPanel->codeBoxes[10]->itemText(0), QStringLiteral("2"));
        QCOMPARE(top.parts().memberPanel->codeBoxes[10]->itemText(1), QStringLiteral("10"));
    }

    // Starts on a home without added members. The samples arrive with the first activation, which
    // show() brings about by itself, so Form_Activate is not called here.
    void startUpShowsTheSamples()
    {
        ScreenProgram g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        // No event loop runs between show() and this check, so the first activation has to be
        // complete by the time show() returns.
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
        // The box shows the first row of the list: descending by name, 예시회원2 comes before 예시회원1.
        QCOMPARE(top.parts().memberPanel->txtData[1]->text(), QStringLiteral("예시회원2"));
        QCOMPARE(top.parts().memberPanel->Label1[14]->text(), QStringLiteral("휴대폰"));
        QVERIFY(!top.parts().memberPanel->xCmdMa->isVisible());
        // Field 15 is one with Hangul mode off after a fresh start, which appears here as a
        // preference for Latin input; field 1 carries no hint.
        QCOMPARE(top.parts().memberPanel->txtData[15]->inputMethodHints(), Qt::ImhPreferLatin);
        QCOMPARE(top.parts().memberPanel->txtData[1]->inputMethodHints(), Qt::ImhNone);
        QCOMPARE(top.parts().memberPanel->txtData[3]->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(g.answers.prompts, QStringList());
        // Field boxes take what fits the field in code-page-949 bytes.
        top.parts().memberPanel->txtData[25]->clear();
        // Sends one key event per syllable so that each passes the box's own input check, which
        // setText would skip. A syllable takes two bytes in code page 949: five make 10 bytes and
        // fit, the sixth would make 12 and is dropped.
        for (const QChar ch : QStringLiteral("가나다라마바")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(top.parts().memberPanel->txtData[25], &press);
        }
        QCOMPARE(top.parts().memberPanel->txtData[25]->text(), QStringLiteral("가나다라마"));
    }

    // Runs two forms one after the other on the same program state. Whatever the second one shows
    // must have travelled through the files that closing the first one wrote.
    void savedWidthsAndSortComeBackAtTheNextStart()
    {
        ScreenProgram g;
        {
            // The inner block destroys the first form before the second is built, so the two never
            // hold the member file at the same time.
            frmTop top(g.p.state);
            QVERIFY(top.Form_Load());
            top.show();
            top.parts().listPanel->xCboItem[0]->setCurrentIndex(34);
            top.parts().listPanel->DBGrid1->setColumnWidth(2, 200);
            top.close();
            // Closing must release the member file, not only hide the window; the second load then
            // has to open it afresh.
            QVERIFY(!g.p.state.gdbMember);
        }
        // The fourth line of Main65.brv holds the index of the first sort box, written with a
        // space on either side.
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/Main65.brv"))).split(QStringLiteral("\r\n"))[3],
                 QStringLiteral(" 34 "));
        // Line n holds the width of grid column n in units of 15 to the pixel: column 2 was set to
        // 200 pixels, and 200 * 15 = 3000.
        QCOMPARE(codec::fromAnsi(g.p.readFile(QStringLiteral("옵션/DefColWidth3.brv"))).split(QStringLiteral("\r\n"))[2],
                 QStringLiteral(" 3000 "));
        frmTop again(g.p.state);
        QVERIFY(again.Form_Load());
        QCOMPARE(again.parts().listPanel->xCboItem[0]->currentIndex(), 34);
        QCOMPARE(again.parts().listPanel->DBGrid1->columnWidth(2), 200);
        // Entry 34 is 일련번호, and the first sort item takes the first column, so the heading proves
        // that the restored index also reached the list.
        QCOMPARE(again.parts().listPanel->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("일련번호"));
    }

    void savedStartOptionsComeBack()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        // The fourth line, 34, selects the first sort item and the second line, 1, selects the
        // second. Together with the 0 in 정순.brv, which means ascending, they give CodeMan Asc,
        // then 성명.
        p.writeFile(QStringLiteral("옵션/Main65.brv"), " 0 \r\n 1 \r\n 0 \r\n 34 \r\n 1 \r\n");
        p.writeFile(QStringLiteral("옵션/정순.brv"), "0\r\n");
        p.writeFile(QStringLiteral("옵션/자동증가4.brv"), " 0 \r\nA\r\n3\r\n");
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        // The whole string is compared, so the two spaces before Asc count; the descending form
        // has a single space before Desc.
        QCOMPARE(p.state.sSort, QStringLiteral("Order By CodeMan  Asc, 성명, 일자"));
        // This order is neither ascending nor descending by name, so it can only come from the
        // saved sort on CodeMan.
        QCOMPARE(names(top), QStringList({"나회원", "가회원", "다회원"}));
        QCOMPARE(top.screen().list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("일련번호"));
        QVERIFY(!top.parts().memberPanel->xChkNumber->isChecked());
        QVERIFY(!top.parts().memberPanel->chkClear->isChecked());
        // The counter is restored as text, so a value that is not a number, like A, survives. The
        // third line of the same file goes to xTxtCount0.
        QCOMPARE(top.parts().memberPanel->xTxtCount->text(), QStringLiteral("A"));
        QCOMPARE(top.parts().memberPanel->xTxtCount0->text(), QStringLiteral("3"));
    }

    // Each row pairs a fault with one of the three possible answers, so the three faults and the
    // three answers are each covered once, not in every combination.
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
    // Form_Load meets the faulty Member.mdb and asks one question. Yes leads to the file dialog
    // with index 0 (open), No to the dialog with index 1 (create), and Cancel to a program without
    // a member file, which then opens one from the menu.
    void memberFileThatCannotBeOpenedOffersAnother()
    {
        QFETCH(QString, fault);
        QFETCH(int, answer);
        QFETCH(QString, told);
        ScreenProgram g;
        TempProgram &p = g.p;
        const QString member = p.home() + QStringLiteral("데이타/Member.mdb");
        // Declared outside the branches so that the lock lives until the end of the test; inside
        // the else it would be released before Form_Load ran, and the file would open normally.
        std::unique_ptr<dbfaults::WriteLock> lock;
        if (fault == QLatin1String("foreign")) {
            p.writeFile(QStringLiteral("데이타/Member.mdb"), "this is not a member file");
        } else {
            rosterfixture::addMember(*rosterfixture::createMemberFile(p), 1, {{1, QStringLiteral("옛회원")}});
            if (fault == QLatin1String("damaged"))   // torn by a program killed with the file open
                QVERIFY(dbfaults::damagePage(member, 4) && dbfaults::leaveUnclosed(member));
            else
                lock = std::make_unique<dbfaults::WriteLock>(member);
        }
        // Written for every row, but only the damaged row expects the question to name this path,
        // in native separators.
        const QString backup = p.writeFile(QStringLiteral("백업/202601/데이타/Member.baz"), "the daily backup");
        const QString other = p.home() + QStringLiteral("데이타/Other.mdb");
        // Holds a single member with a name of its own, so the list alone tells which file ended
        // up open.
        rosterfixture::addMember(*rosterfixture::createMemberFile(p, QStringLiteral("Other.mdb")), 7,
                                 {{1, QStringLiteral("다른회원")}});
        const QString made = p.home() + QStringLiteral("데이타/새회원.mdb");
        // Read after the fault has been made and before the load, so the later comparison shows
        // whether the program touched the refused file.
        const QByteArray before = p.readFile(QStringLiteral("데이타/Member.mdb"));
        // The answer has to be queued before Form_Load, since the question comes up inside that
        // call.
        g.answers.answer(answer);
        frmTop top(p.state);
        QList<int> dialogs;
        // Takes the place of the file dialog and records the index it is asked with. It must be
        // set before Form_Load, which may already call it.
        top.seams.chooseMemberFile = [&](int index) {
            dialogs << index;
            return index == 0 ? other : made;
        };
        // The load succeeds in every row, including the one where the user goes on without a file.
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
            QVERIFY(!p.state.gdbMember);
            QVERIFY(!top.findChild<QFrame *>(QStringLiteral("xFrame"))->isEnabled());
            QVERIFY(!find->isEnabled());
            QVERIFY(top.parts().screenMenus->mnuOpen[0]->isEnabled() && top.parts().screenMenus->mnuOpen[1]->isEnabled()
                    && top.parts().screenMenus->mnuEnd->isEnabled());
            QVERIFY(!top.parts().screenMenus->mnuChangeItem->isEnabled());
            top.Form_Activate();
            // Cancelling does not change the remembered file: the pointer still names Member.mdb,
            // so the next start tries it again.
            QCOMPARE(data::readPointerFile(data::pointerFilePath(p.state))->name, QStringLiteral("Member.mdb"));
            // The File menu's open works later on.
            top.parts().screenMenus->mnuOpen[0]->trigger();
            // Still the one question from the load: opening from the menu raised no further one.
            QCOMPARE(g.answers.prompts.size(), 1);
        } else {
            QCOMPARE(dialogs, QList<int>{answer == vbYes ? 0 : 1});
        }
        // Yes and Cancel both end on Other.mdb, because the menu command triggered after Cancel
        // also asks with index 0. Only No reaches the new file.
        const QString opened = answer == vbNo ? made : other;
        QVERIFY(p.state.gdbMember);
        QCOMPARE(p.state.gdbMember->path(), opened);
        // A newly made file under another name stays empty; the sample members do not go into it.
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
    // Both rows start with an empty member file and differ only in its name, so the name alone
    // decides whether the first activation adds the samples.
    void firstActivationOnAnEmptyFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, expected);
        ScreenProgram g;
        TempProgram &p = g.p;
        rosterfixture::createMemberFile(p, fileName);
        // The pointer file has two lines, the folder with its closing slash and then the file
        // name. Form_Load takes the member file to open from it.
        writeSetting(data::pointerFilePath(p.state),
                     codec::toAnsi(p.home() + QStringLiteral("데이타/\r\n") + fileName + QStringLiteral("\r\n")));
        // A short organisation file replaces the lines it has and leaves the others.
        writeSetting(p.config() + QStringLiteral("Ravo30.txt"), codec::toAnsi(QStringLiteral("새동문회\r\n")));
        // Set beforehand because the organisation file has only one line: after the activation
        // this entry must be unchanged, while entry 0 comes from the file.
        p.state.gsUser[1] = QStringLiteral("사용자");
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        QCOMPARE(p.state.gsDbName, fileName);
        // Even the default file is still empty after the load; the samples are added by the
        // activation.
        QCOMPARE(top.screen().list().count(), 0);
        // Leftover text in the name box: on a file that stays empty, the activation has to clear
        // it.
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
        // Sixteen syllables are 32 bytes, two over the limit. Invalid, unlike Intermediate, makes
        // a line edit refuse the input outright.
        QString sixteen(16, QChar(u'가'));
        int pos = 0;
        QCOMPARE(v->validate(sixteen, pos), QValidator::Invalid);
        QString fifteen(15, QChar(u'가'));
        QCOMPARE(v->validate(fifteen, pos), QValidator::Acceptable);
        QString letters(30, QLatin1Char('a'));
        QCOMPARE(v->validate(letters, pos), QValidator::Acceptable);
    }

    // Switching files has to replace everything tied to the old one: members, title, captions,
    // sort list and the remembered file name.
    void openingAnotherMemberFileFollowsIt()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        const QString other = p.home() + QStringLiteral("데이타/Other.mdb");
        {
            // The block ends the life of this handle before the form is built, so the test no
            // longer holds Other.mdb when the form opens it.
            auto d = rosterfixture::createMemberFile(p, QStringLiteral("Other.mdb"));
            rosterfixture::addMember(*d, 7, {{1, QStringLiteral("다른회원")}});
            data::ensureCaptionTable(*d);
            Captions c = defaultCaptions();
            c[3] = QStringLiteral("근무처");
            // Builds one caption row with a column 항목0, 항목1 and so on for each screen field,
            // followed by 항목34, which the loop does not supply.
            QList<QPair<QString, QVariant>> row;
            for (int i = 0; i < kScreenFields; ++i)
                row << qMakePair(QStringLiteral("항목%1").arg(i), QVariant(c[i]));
            row << qMakePair(QStringLiteral("항목34"), QVariant(QStringLiteral("가")));
            d->insert(QStringLiteral("항목이름"), row);
        }
        frmTop top(p.state);
        QVERIFY(top.Form_Load());
        top.Form_Activate();
        // A path passed in is opened directly, without a file dialog.
        top.mnuOpen_Click(0, other);
        QCOMPARE(g.answers.prompts, QStringList());
        QCOMPARE(p.state.gsDbName, QStringLiteral("Other.mdb"));
        QVERIFY(top.windowTitle().contains(QStringLiteral("Other.mdb")));
        QCOMPARE(names(top), QStringList({"다른회원"}));
        QCOMPARE(top.parts().memberPanel->Label1[3]->text(), QStringLiteral("근무처"));
        // Only caption 3 was replaced, yet entry 4 of the sort list must show it too, with #2
        // added. The list therefore has to be rebuilt from the new captions, and the selected
        // entry must still be 1 afterwards.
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
        // The position in the menu is also the index the command passes on: 0 opens, 1 creates.
        QCOMPARE(file->actions().value(index)->text(), text);
        QCOMPARE(file->actions().value(index)->shortcut(), QKeySequence(key));
        QList<int> asked;
        const QString chosen = g.p.home() + QStringLiteral("데이타/Key%1.mdb").arg(index);
        top.seams.chooseMemberFile = [&](int i) {
            asked << i;
            return chosen;
        };
        showActivated(top);
        // Qt delivers shortcuts only in an active window, so the key press has to wait until
        // activation has really happened.
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        // The key goes to an edit box rather than to the window, which shows that the box does not
        // swallow F2 or F3.
        QTest::keyClick(top.parts().memberPanel->txtData[1], Qt::Key(key));
        QCOMPARE(asked, QList<int>{index});
        // Either command ends with the chosen (new) file open.
        QCOMPARE(g.p.state.gsDbName, QStringLiteral("Key%1.mdb").arg(index));
    }

    // Changes one setting of each kind, closes the form and reads the option files back, so it
    // fixes which line of which file holds which value.
    void shutdownWritesTheScreensFiles()
    {
        ScreenProgram g;
        TempProgram &p = g.p;
        threeMembers(p);
        DialogAnswers &answers = g.answers;
        MainForm frame(p.state);
        auto *top = new frmTop(p.state, &frame);
        QVERIFY(top->Form_Load());
        top->Form_Activate();
        // Switches the option on for field 3; Tab.brv keeps one line per field, so the mark is
        // expected on the line with index 3.
        optionItem(*top, FieldOption::SkipTab, 3)->trigger();
        top->parts().listPanel->OptSort[0]->setChecked(true);
        top->parts().listPanel->xCboItem[0]->setCurrentIndex(34);
        top->parts().listPanel->xCboItem[1]->setCurrentIndex(19);
        top->parts().memberPanel->OptWhere[1]->click();   // as the user picks it: stored for the member at once
        top->parts().memberPanel->chkClear->setChecked(false);
        top->parts().memberPanel->xChkNumber->setChecked(false);
        top->parts().memberPanel->xTxtCount->setText(QStringLiteral("77"));
        top->parts().listPanel->DBGrid1->horizontalHeader()->resizeSection(0, 200);
        QVERIFY(top->close());
        QCOMPARE(answers.prompts, QStringList());

        QCOMPARE(fileLines(p, QStringLiteral("옵션/Tab.brv")).value(3), QStringLiteral("1"));
        // The second line is the second sort box (19) and the fourth is the first sort box (34),
        // the same places the load reads them from.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/Main65.brv")).mid(0, 5),
                 QStringList({" 0 ", " 19 ", " 0 ", " 34 ", "1"}));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/정순.brv")).value(0), QStringLiteral("0"));
        // The lines are the numbering tick, the counter just typed and the value of xTxtCount0,
        // which this test leaves at its starting 5.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/자동증가4.brv")).mid(0, 3), QStringList({" 0 ", "77", "5"}));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/DefColWidth3.brv")).value(0).trimmed(), QStringLiteral("3000"));
        // A column that was not resized keeps its width: 1635 / 15 = 109 pixels, the size the
        // start-up test sees in column 5.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/DefColWidth3.brv")).value(19).trimmed(), QStringLiteral("1635"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/처음위치.brv")).size(), 6);
        QVERIFY(!p.state.gdbMember);
        delete top;
    }

    // One failed write must not stop the others. Three files are blocked, settings stored in other
    // files are changed, and those must still arrive.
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
            // A folder now stands where the file should be, so it cannot be opened for writing
            // whatever the user's rights. The inner folder x keeps it from being empty, so a plain
            // remove cannot clear it away either.
            QFile::remove(p.home() + QStringLiteral("옵션/") + name);
            QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/") + name + QStringLiteral("/x")));
        }
        optionItem(*top, FieldOption::Date, 5)->trigger();
        top->parts().memberPanel->xTxtCount->setText(QStringLiteral("55"));
        top->show();
        // The menu's 종 료 closes the screen as its close box does.
        top->parts().screenMenus->mnuEnd->trigger();
        QVERIFY(!top->isVisible());
        // Three files fail but the user gets a single message, and the screen closes all the same.
        QCOMPARE(answers.prompts.size(), 1);
        QVERIFY(answers.prompts[0].startsWith(QStringLiteral("다음 설정을 저장하지 못했습니다.")));
        // These three files are intact and must hold the new values: the date mark of field 5, the
        // ascending order and the counter.
        QCOMPARE(fileLines(p, QStringLiteral("옵션/nal.brv")).value(5), QStringLiteral("1"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/정순.brv")).value(0), QStringLiteral("0"));
        QCOMPARE(fileLines(p, QStringLiteral("옵션/자동증가4.brv")).value(1), QStringLiteral("55"));
        // The member file has to be released even when saving the settings partly failed.
        QVERIFY(!p.state.gdbMember);
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestFrmTopStart)
#include "tst_frm_top_start.moc"
