#include "common/address_text.h"
#include "common/app_state.h"
#include "common/ui/text_box_input.h"
#include "common/ui/window_helpers.h"

#include <QGuiApplication>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

class TestTextBoxInput : public QObject {
    Q_OBJECT
private slots:
    void telNoInputTyped()
    {
        // Typing 0, 4, 4 into a box whose change handler runs the helper leaves "044-" and the cursor after it.
        QLineEdit box;
        connect(&box, &QLineEdit::textChanged, &box, [&box] { TelNoInput(box); });
        QTest::keyClicks(&box, QStringLiteral("04412"));
        QCOMPARE(box.text(), QStringLiteral("044-12"));
        QCOMPARE(box.cursorPosition(), 6);
    }

    void telNoInputLeavesOtherTextAlone()
    {
        QLineEdit box(QStringLiteral("0312"));
        QSignalSpy changed(&box, &QLineEdit::textChanged);
        QCOMPARE(TelNoInput(box), QStringLiteral("0312"));
        QCOMPARE(box.text(), QStringLiteral("0312"));
        QCOMPARE(changed.count(), 0);
    }

    void removeEnterTrimsTheBox()
    {
        QLineEdit line(QStringLiteral("  가 나  "));
        QCOMPARE(RemoveEnter(line), QStringLiteral("가 나"));
        QCOMPARE(line.text(), QStringLiteral("가 나"));

        // The box keeps its line breaks; only the returned text loses them.
        QPlainTextEdit memo(QStringLiteral(" 첫 줄\n둘째 줄 "));
        QCOMPARE(RemoveEnter(memo), QStringLiteral("첫 줄둘째 줄"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    }

    void splitAddressEndsTheBusyPointer()
    {
        // The address boxes are split with the hourglass shown (sometimes set twice); the arrow comes back.
        AppState state;
        state.gbBusy = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QString l1 = QStringLiteral("서울 중구"), l2, l3;
        SplitAddressLine(l1, l2, l3);
        // The splitter only splits: the screen's part is the caller's.
        QVERIFY(state.gbBusy);
        QVERIFY(QGuiApplication::overrideCursor());
        EndBusyPointer(state);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(!state.gbBusy);
        QCOMPARE(l1, QStringLiteral("서울 중구"));
    }
};

QTEST_MAIN(TestTextBoxInput)
#include "tst_text_box_input.moc"
