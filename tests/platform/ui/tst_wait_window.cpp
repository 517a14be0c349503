// The wait window of a long step: it shows once the step has lasted a moment, its 취소 makes going() false, and
// it goes when the wait is over.
#include "platform/ui/wait_window.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QtTest>

class TestWaitWindow : public QObject {
    Q_OBJECT
private slots:
    void cancelEndsTheWait()
    {
        QWidget top;
        top.show();
        WaitWindow wait(&top, QStringLiteral("문자발송"));
        wait.start(QStringLiteral("문자를 보내는 중입니다..."));
        QVERIFY(wait.going());
        auto *dialog = top.findChild<QProgressDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("문자발송"));
        QTRY_VERIFY(wait.going() && dialog->isVisible());
        QCOMPARE(dialog->labelText(), QStringLiteral("문자를 보내는 중입니다..."));
        wait.setText(QStringLiteral("100건을 보내고 있습니다."));
        QCOMPARE(dialog->labelText(), QStringLiteral("100건을 보내고 있습니다."));
        auto *cancel = dialog->findChild<QAbstractButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("취소"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!wait.going());
        wait.finish();
        QVERIFY(!dialog->isVisible());
        // A new wait starts afresh.
        wait.start(QStringLiteral("다시"));
        QVERIFY(wait.going());
    }
};

QTEST_MAIN(TestWaitWindow)
#include "tst_wait_window.moc"
