// Printing from a window: "PDF 파일" through the path seam writes the pages and makes it the current printer; no
// path prints nothing; a printer that refuses shows its message and leaves the current printer.
#include "print/ui/print_job_window.h"

#include "platform/canvas.h"
#include "print/preview_paging.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QPushButton>
#include <QtTest>

using namespace print;

class TestPrintJobWindow : public QObject {
    Q_OBJECT

private slots:
    void printsToPdfThroughTheSeam()
    {
        TempProgram p;
        DialogAnswers answers;
        // A name unlike the PDF entry, so both a change and a kept printer show up in the checks.
        p.state.currentPrinter = QStringLiteral("예전프린터");
        const QString path = p.home() + QStringLiteral("명단.pdf");
        QWidget window;
        QList<int> drawn;
        // Called once for each page with its number; drawn records which pages were asked for and
        // in what order.
        const auto draw = [&](canvas::Canvas &c, int page) {
            drawn << page;
            c.text(10, 10, QString::number(page));
        };
        const PrintOutcome out = printFromWindow(&window, p.state, kPdfPrinter, Paper{}, QSizeF(210, 297),
                                                 {1, 2, 3}, draw, [&] { return path; });
        QCOMPARE(out.printed, 3);
        QCOMPARE(drawn, (QList<int>{1, 2, 3}));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(p.state.currentPrinter, kPdfPrinter);
        QVERIFY(answers.prompts.isEmpty());

        // No file chosen: nothing is drawn, nothing said, the current printer stays.
        drawn.clear();
        // The first run made the PDF entry current, so the old name is put back to show that the
        // second run leaves it alone.
        p.state.currentPrinter = QStringLiteral("예전프린터");
        // An empty path stands for a file dialog closed without a choice.
        const PrintOutcome none = printFromWindow(&window, p.state, kPdfPrinter, Paper{}, QSizeF(210, 297), {1},
                                                  draw, [] { return QString(); });
        QCOMPARE(none.printed, 0);
        QVERIFY(drawn.isEmpty());
        QVERIFY(answers.prompts.isEmpty());
        QCOMPARE(p.state.currentPrinter, QStringLiteral("예전프린터"));
    }

    // 취소 in the progress window stops the run between pages: the PDF is removed, nothing is said.
    void cancelStopsTheRun()
    {
        TempProgram p;
        DialogAnswers answers;
        const QString path = p.home() + QStringLiteral("취소.pdf");
        QWidget window;
        QList<int> drawn;
        const auto draw = [&](canvas::Canvas &c, int page) {
            drawn << page;
            c.text(10, 10, QString::number(page));
            // Pressed from inside the drawing of page 2, while the progress window is up; the
            // button is found by its caption among the children of window. The draw call of page 2
            // still completes and the stop takes effect before page 3, so drawn ends as 1, 2 out
            // of four pages.
            if (page == 2)
                for (QPushButton *b : window.findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("취소"))
                        b->click();
        };
        const PrintOutcome out = printFromWindow(&window, p.state, kPdfPrinter, Paper{}, QSizeF(210, 297),
                                                 {1, 2, 3, 4}, draw, [&] { return path; });
        QVERIFY(out.cancelled);
        // A cancelled run is kept apart from a failed one, which would have a message to show.
        QVERIFY(!out.failed());
        QCOMPARE(drawn, (QList<int>{1, 2}));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(answers.prompts.isEmpty());
    }

    void aRefusingPrinterIsShown()
    {
        TempProgram p;
        DialogAnswers answers;
        p.state.currentPrinter = QStringLiteral("예전프린터");
        QWidget window;
        int drawn = 0;
        // The path seam has an answer ready, so a missing path cannot be why nothing is drawn.
        const PrintOutcome out = printFromWindow(&window, p.state, QStringLiteral("없는프린터"), Paper{},
                                                 QSizeF(210, 297), {1, 2}, [&](canvas::Canvas &, int) { ++drawn; },
                                                 [] { return QStringLiteral("/tmp/never.pdf"); });
        QVERIFY(out.failed());
        QCOMPARE(drawn, 0);
        // Comparing the whole list checks that the message shown is the one returned in failure,
        // and that it appears once.
        QCOMPARE(answers.prompts, QStringList{out.failure});
        QCOMPARE(p.state.currentPrinter, QStringLiteral("예전프린터"));
    }
};

QTEST_MAIN(TestPrintJobWindow)
#include "tst_print_job_window.moc"
