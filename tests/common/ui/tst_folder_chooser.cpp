// The folder chooser, driven offscreen: the dialog is found once it is shown and answered like a user would.
#include "common/ui/folder_chooser.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Acts on the folder dialog as soon as it is the modal window.
void whenDialogShows(std::function<void(QFileDialog *)> act)
{
    // The callback has to be queued before the chooser is opened: that call blocks in the dialog's
    // own event loop, and this timer fires inside it. While no file dialog is modal, it queues
    // itself again every 10 ms without giving up.
    QTimer::singleShot(10, [act] {
        // The cast yields null both when nothing is modal and when the modal widget is of another
        // class, so either case leads to another try.
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            act(dialog);
        else
            whenDialogShows(act);
    });
}
} // namespace

class TestFolderChooser : public QObject {
    Q_OBJECT
private slots:
    void choosingAFolderAnswersItsPath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("Korean name") << QStringLiteral("백업/동문 자료 2026");
        QTest::newRow("plain name") << QStringLiteral("backup");
    }
    void choosingAFolderAnswersItsPath()
    {
        QFETCH(QString, relative);
        TempProgram p;
        const QString folder = p.home() + relative;
        QVERIFY(QDir().mkpath(folder));
        QString title;
        // Capturing locals by reference holds here because the chooser returns after the dialog
        // has closed, so they outlive the callback.
        whenDialogShows([&](QFileDialog *d) {
            title = d->windowTitle();
            d->setDirectory(folder);
            // QFileDialog makes accept() protected, while QDialog has it as a public slot. The
            // call is virtual, so QFileDialog's own handling still runs.
            static_cast<QDialog *>(d)->accept();   // as the Choose button does
        });
        QCOMPARE(BrowseForFolderRet(QStringLiteral("백업할 폴더를 선택하세요")), QDir::cleanPath(folder));
        QCOMPARE(title, QStringLiteral("백업할 폴더를 선택하세요"));
    }

    // The chooser opens in the folder it is given when that exists, else in the user's home folder.
    void startFolder_data()
    {
        QTest::addColumn<QString>("start");   // relative to the program folder; "-" none given
        QTest::addColumn<bool>("there");
        QTest::newRow("none given") << "-" << false;
        QTest::newRow("an existing folder") << "백업" << true;
        QTest::newRow("a folder gone since") << "없는 폴더" << false;
    }
    void startFolder()
    {
        QFETCH(QString, start);
        QFETCH(bool, there);
        TempProgram p;
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("백업")));
        // The "-" row passes a null string; the other rows pass a full path whether or not the
        // folder exists.
        const QString given = start == QLatin1String("-") ? QString() : p.home() + start;
        QString startedIn;
        whenDialogShows([&](QFileDialog *d) {
            startedIn = d->directory().absolutePath();
            d->reject();
        });
        // A rejected dialog answers an empty string whatever folder it opened in, so the start
        // folder has to be noted from inside the dialog.
        QCOMPARE(BrowseForFolder(nullptr, QStringLiteral("폴더"), given), QString());
        QCOMPARE(startedIn, there ? QDir(given).absolutePath() : QDir::home().absolutePath());
    }

    void rootKeepsItsSlash()
    {
        TempProgram p;
        whenDialogShows([](QFileDialog *d) {
            d->setDirectory(QStringLiteral("/"));
            static_cast<QDialog *>(d)->accept();   // as the Choose button does
        });
        // Dropping the trailing slash here would leave an empty string, which is the answer for a
        // cancelled dialog.
        QCOMPARE(BrowseForFolder(nullptr, QStringLiteral("폴더")), QStringLiteral("/"));
    }

    void cancellingAnswersEmpty()
    {
        TempProgram p;
        whenDialogShows([&](QFileDialog *d) {
            // The dialog is given a real folder before it is rejected, so an answer taken from its
            // current directory would fail the test.
            d->setDirectory(p.home());
            d->reject();
        });
        QCOMPARE(BrowseForFolderRet(QStringLiteral("폴더")), QString());
    }

    void chosenPathForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::newRow("trailing slash dropped") << QStringLiteral("/home/u/자료/") << QStringLiteral("/home/u/자료");
        QTest::newRow("root kept") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("doubled slashes") << QStringLiteral("/home//u/") << QStringLiteral("/home/u");
        // The NUL is appended as a QChar, so it is a real last character of the path.
        QTest::newRow("NUL removed") << QStringLiteral("/tmp/a") + QChar(0) << QStringLiteral("/tmp/a");
        QTest::newRow("empty") << QString() << QString();
    }
    void chosenPathForm()
    {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        QCOMPARE(ChosenFolderPath(path), answer);
    }
};

QTEST_MAIN(TestFolderChooser)
#include "tst_folder_chooser.moc"
