/*
 * Copies real files between folders of a temporary program directory through VBCopyFolder,
 * checking the returned file count, one copied file's content, and that a missing source throws
 * AppError.
 */
#include "platform/app_error.h"
#include "common/ui/folder_copy_window.h"
#include "support/temp_program.h"

#include <QtTest>

class TestFolderCopyWindow : public QObject {
    Q_OBJECT
private slots:
    void copiesWithItsProgressWindow()
    {
        TempProgram tp;
        for (int i = 0; i < 20; ++i)
            tp.writeFile(QStringLiteral("옵션/%1.brv").arg(i), QByteArray::number(i));
        // The source folder's own name is kept below the target, so 옵션/7.brv arrives as
        // usb/옵션/7.brv.
        QCOMPARE(VBCopyFolder(tp.home() + QStringLiteral("옵션/"), tp.home() + QStringLiteral("usb")), 20);
        QCOMPARE(tp.readFile(QStringLiteral("usb/옵션/7.brv")), QByteArray("7"));
    }

    void failureReachesTheCaller()
    {
        TempProgram tp;
        QVERIFY_THROWS_EXCEPTION(AppError, VBCopyFolder(tp.home() + QStringLiteral("없는폴더"), tp.home() + QStringLiteral("usb")));
    }
};

QTEST_MAIN(TestFolderCopyWindow)
#include "tst_folder_copy_window.moc"
