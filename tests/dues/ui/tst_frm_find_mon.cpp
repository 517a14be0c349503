// frmFindMon offscreen: the remembered month it opens on, the states each list button offers, the class box
// following the member-kind frame, and what confirm, cancel and the close box leave (the month is always saved).
#include "dues/ui/frm_find_mon.h"
#include "platform/codec.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
// A fixed day in May, so a fallback to the current month shows as 5 whenever the test runs.
const QDate kToday(2026, 5, 14);

// The whole file as text, with its spaces and line end, so the tests compare the exact layout that
// is written.
QString remembered(const TempProgram &p) { return codec::fromAnsi(p.readFile(QStringLiteral("wolNap.txt"))); }
} // namespace

class TestFrmFindMon : public QObject {
    Q_OBJECT
private slots:
    // The file keeps the list index, not the month: 2 opens on 3. Only 0 to 11 are usable, so 12,
    // -1 and a blank line fall back to today's month, as a missing file does.
    void opensOnTheRememberedMonth_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none yet") << QByteArray() << "5";
        QTest::newRow("March") << QByteArray(" 2 \r\n") << "3";
        QTest::newRow("12") << QByteArray(" 12 \r\n") << "5";
        QTest::newRow("-1") << QByteArray("-1 \r\n") << "5";
        QTest::newRow("empty") << QByteArray("\r\n") << "5";
    }
    void opensOnTheRememberedMonth()
    {
        QFETCH(QByteArray, file);
        TempProgram p;
        // Empty bytes stand for no file at all; the row named empty does write one, holding just a
        // line end.
        if (!file.isEmpty())
            p.writeFile(QStringLiteral("wolNap.txt"), file);
        frmFindMon w(p.state, QString(), false, kToday);
        QTEST(w.cboFind[0]->currentText(), "shown");
        QCOMPARE(w.cboFind[0]->count(), 12);
        QCOMPARE(w.windowTitle(), QStringLiteral("찾기"));
    }

    // Mode 0 offers unpaid alone and mode 1 paid alone, already chosen. An empty mode leaves both
    // open, with paid not chosen.
    void statesByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("unpaidEnabled");
        QTest::addColumn<bool>("paidEnabled");
        QTest::addColumn<bool>("paidChosen");
        QTest::newRow("미납자") << "0" << true << false << false;
        QTest::newRow("납입자") << "1" << false << true << true;
        QTest::newRow("납입") << "" << true << true << false;
    }
    void statesByMode()
    {
        QFETCH(QString, mode);
        TempProgram p;
        frmFindMon w(p.state, mode, true, kToday);
        QTEST(w.OptNap[0]->isEnabled(), "unpaidEnabled");
        QTEST(w.OptNap[1]->isEnabled(), "paidEnabled");
        QTEST(w.OptNap[1]->isChecked(), "paidChosen");
        QCOMPARE(w.xCboPyung->currentText(), QStringLiteral("전체"));
    }

    void classBoxFollowsTheMemberKindFrame()
    {
        TempProgram p;
        frmFindMon hidden(p.state, "0", false, kToday);
        // isHidden() tells whether the box itself was hidden, so it works although neither dialog
        // is ever shown; isVisible() would be false for both.
        QVERIFY(hidden.xCboPyung->isHidden());
        frmFindMon shown(p.state, "0", true, kToday);
        QVERIFY(!shown.xCboPyung->isHidden());
    }

    void confirmGivesTheChoiceAndSavesTheMonth()
    {
        TempProgram p;
        frmFindMon w(p.state, "1", true, kToday);
        w.show();
        // Index 2 is given out as month 3 but saved as 2, and the dialog opened afterwards shows 3
        // again.
        w.cboFind[0]->setCurrentIndex(2);
        w.xCboPyung->setCurrentIndex(1);
        w.Command1[0]->click();
        QVERIFY(w.choice().accepted);
        QCOMPARE(w.choice().month, 3);
        QCOMPARE(w.choice().paid, 1);
        QCOMPARE(w.choice().memberClass, 1);
        QCOMPARE(remembered(p), QStringLiteral(" 2 \r\n"));
        frmFindMon again(p.state, "1", true, kToday);
        QCOMPARE(again.cboFind[0]->currentText(), QStringLiteral("3"));
    }

    void cancelAndTheCloseBoxCancel_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel button") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndTheCloseBoxCancel()
    {
        QFETCH(bool, closeBox);
        TempProgram p;
        dues::MonthChoice choice;
        // Starts as true, so the false checked below must come from askMonth.
        choice.accepted = true;
        // askMonth does not return until the dialog is closed, so the steps are queued beforehand
        // and run inside its event loop, where the dialog is the active modal window.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmFindMon *>(QApplication::activeModalWidget());
            QVERIFY(w);
            w->cboFind[0]->setCurrentIndex(7);
            if (closeBox)
                w->close();
            else
                w->Command1[1]->click();
        });
        choice = askMonth(p.state, "0", false, nullptr);
        QVERIFY(!choice.accepted);
        QCOMPARE(choice.memberClass, 0);
        // The changed month is saved even though the choice was cancelled, both by the button and
        // by the close box.
        QCOMPARE(remembered(p), QStringLiteral(" 7 \r\n"));
    }
};

QTEST_MAIN(TestFrmFindMon)
#include "tst_frm_find_mon.moc"
