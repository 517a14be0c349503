// The quick-find dialog offscreen: what it shows for its opener (caption, input mode, scope, group list) and the
// answer it hands back for OK, Enter, a typed condition, a group pick, cancel and Esc.
#include "common/ui/frm_small_find.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The tests build the dialog directly, work its public widgets and read answer() afterwards,
// without running exec().
class TestFrmSmallFind : public QObject {
    Q_OBJECT
private slots:
    void modeByCondition_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("mode");
        // An empty mode is the proper answer for 비슷, so it must not be read as a cancel; the
        // cancelled flag tells that.
        QTest::newRow("비슷") << "비슷" << "";
        QTest::newRow("아님") << "아님" << " not ";
        QTest::newRow("같음") << "같음" << "Same";
        QTest::newRow("위치") << "위치" << "Position";
        // A condition typed by hand gets the same mode as 위치.
        QTest::newRow("typed") << "끝말" << "Position";
    }
    void modeByCondition()
    {
        QFETCH(QString, condition);
        QFETCH(QString, mode);
        // The mapping is checked alone first and then through the dialog, so a failure shows which
        // of the two is off.
        QCOMPARE(quickFindMode(condition), mode);
        frmSmallFind d({QStringLiteral("성명")});
        // The text is put in without picking a list entry, so the mode has to follow from the text
        // of the box.
        d.cboFind->setEditText(condition);
        d.txtFind->setText(QStringLiteral("  김  "));
        QTest::mouseClick(d.Command1[0], Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.answer().cancelled);
        QCOMPARE(d.answer().mode, mode);
        QCOMPARE(d.answer().word, QStringLiteral("  김  "));   // as typed
    }

    void showsWhatItsOpenerGives()
    {
        // The opener's values go in by position: caption, input method hints, whether the scope
        // buttons are offered, whether a filter is active, and the group names. Shorter lists
        // below leave the rest at their defaults.
        frmSmallFind d({QStringLiteral("주      소"), Qt::ImhPreferLatin, true, false, {}});
        QCOMPARE(d.windowTitle(), QStringLiteral("찾기"));
        QCOMPARE(d.lblFind->text(), QStringLiteral("주      소"));
        QCOMPARE(d.txtFind->inputMethodHints(), Qt::ImhPreferLatin);
        QCOMPARE(d.cboFind->currentText(), QStringLiteral("비슷"));
        QCOMPARE(d.cboFind->count(), 4);
        QVERIFY(d.optScope[0]->isChecked());
        QVERIFY(!d.optScope[1]->isEnabled());   // no filter active
        // The dialog is not shown in this test, so isVisible() would be false for every child;
        // isHidden() tells which ones were hidden on purpose.
        QVERIFY(d.xCmdGroup->isHidden());
        QVERIFY(d.listGroup->isHidden());

        frmSmallFind filtered({QStringLiteral("성명"), Qt::ImhNone, true, true, {}});
        QVERIFY(filtered.optScope[1]->isEnabled());
        // An active filter makes the second scope available but does not preselect it.
        QVERIFY(filtered.optScope[0]->isChecked());
        filtered.optScope[1]->setChecked(true);
        QTest::mouseClick(filtered.Command1[0], Qt::LeftButton);
        QVERIFY(!filtered.answer().wholeList);

        frmSmallFind noScope({QStringLiteral("우 편 번 호"), Qt::ImhNone, false});
        QVERIFY(noScope.optScope[0]->isHidden());
        QVERIFY(noScope.optScope[1]->isHidden());
    }

    void enterConfirmsAndCancelIsItsOwnResult()
    {
        frmSmallFind d({QStringLiteral("성명")});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.txtFind, QStringLiteral("-1"));
        QTest::keyClick(d.txtFind, Qt::Key_Return);
        QVERIFY(!d.answer().cancelled);
        QCOMPARE(d.answer().word, QStringLiteral("-1"));   // searchable, not a cancel

        frmSmallFind c({QStringLiteral("성명")});
        // A word is filled in before the cancel, so the empty answer below shows that it was
        // dropped and not merely never typed.
        c.txtFind->setText(QStringLiteral("김"));
        QTest::mouseClick(c.Command1[1], Qt::LeftButton);
        QCOMPARE(c.result(), int(QDialog::Rejected));
        QVERIFY(c.answer().cancelled);
        QCOMPARE(c.answer().word, QString());

        frmSmallFind esc({QStringLiteral("성명")});
        esc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&esc));
        esc.txtFind->setText(QStringLiteral("김"));
        // A line edit does not use Esc itself, so the key passes up to the dialog, which rejects.
        QTest::keyClick(esc.txtFind, Qt::Key_Escape);
        QVERIFY(esc.answer().cancelled);
    }

    void groupItemConfirmsAtOnce()
    {
        frmSmallFind d({QStringLiteral("그룹"), Qt::ImhNone, true, false, {QStringLiteral("가"), QStringLiteral("나")}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.xCmdGroup->isVisible());
        QTest::mouseClick(d.xCmdGroup, Qt::LeftButton);
        QVERIFY(d.listGroup->isVisible());
        // The condition is set before the group is clicked, because that click already confirms
        // the dialog; OK is not pressed in this test.
        d.cboFind->setCurrentIndex(2);
        QListWidgetItem *item = d.listGroup->item(1);
        // List items are not widgets, so the click goes to the viewport, at the centre of the
        // second group's rectangle, which is given in viewport coordinates.
        QTest::mouseClick(d.listGroup->viewport(), Qt::LeftButton, {}, d.listGroup->visualItemRect(item).center());
        QVERIFY(!d.answer().cancelled);
        QCOMPARE(d.answer().word, QStringLiteral("나"));
        QCOMPARE(d.answer().mode, QStringLiteral("Same"));
    }
};

QTEST_MAIN(TestFrmSmallFind)
#include "tst_frm_small_find.moc"
