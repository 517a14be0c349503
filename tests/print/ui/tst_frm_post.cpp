// The mark editor: it shows the eight values it is given and gives them back as typed on 확인 (the mark text
// too, never the one it was opened with), nothing on 취소 or the close box; a size off its label's range or not
// a number is asked about through the message seam, and "아니요" keeps the window open on that box.
#include "print/ui/frm_post.h"

#include "print/post_mark.h"
#include "print/ui/mark_picture.h"
#include "support/dialog_answers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using print::MarkValues;
using print::frmPost;

namespace {

MarkValues kindSeven()
{
    return MarkValues{.top = "15", .left = "160", .width = "30", .height = "30",
                      .postOffice = QStringLiteral("광화문"), .inTop = "10", .inLeft = "2.6",
                      .text = QStringLiteral(" 요 금 별 납")};
}

// Opens the editor through editMark and lets `act` work on it once it is shown.
std::optional<MarkValues> edit(const MarkValues &current, const std::function<void(frmPost *)> &act)
{
    QWidget screen;
    QTimer::singleShot(0, &screen, [&] {
        if (auto *editor = screen.findChild<frmPost *>())
            act(editor);
        else if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();   // not the editor on this screen: the test fails on what comes back
    });
    return print::editMark(&screen, current);
}

} // namespace

class TestFrmPost : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheValues()
    {
        frmPost w(kindSeven());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("그림 편집"));
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("15"));
        QCOMPARE(w.Text1[1]->text(), QStringLiteral("160"));
        QCOMPARE(w.Text1[2]->text(), QStringLiteral("30"));
        QCOMPARE(w.Text1[3]->text(), QStringLiteral("30"));
        QCOMPARE(w.Text2[0]->text(), QStringLiteral("광화문"));
        QCOMPARE(w.Text2[1]->text(), QStringLiteral("10"));
        QCOMPARE(w.Text2[2]->text(), QStringLiteral("2.6"));
        QCOMPARE(w.txtBul->text(), QStringLiteral(" 요 금 별 납"));
        // The two names stand in the mark's picture.
        QCOMPARE(w.Text2[0]->parentWidget(), static_cast<QWidget *>(w.Picture1));
        QCOMPARE(w.txtBul->parentWidget(), static_cast<QWidget *>(w.Picture1));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Text1[3]));
        // Tab: height, width, left, top, top distance, left distance, mark text, post-office name.
        const QList<QWidget *> order{w.Text1[2], w.Text1[1], w.Text1[0], w.Text2[1],   w.Text2[2],
                                     w.txtBul,   w.Text2[0], w.Command1[0], w.Command1[1]};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Whatever stands in the boxes comes back exactly, blanks and all, when nothing asks for advice.
    void valuesRoundTrip()
    {
        DialogAnswers answers;
        MarkValues odd{.top = " 0", .left = "50 ", .width = "60", .height = "15.0", .postOffice = " 중앙, \"본점\"",
                       .inTop = "-3", .inLeft = "0", .text = QString()};
        QCOMPARE(edit(odd, [](frmPost *w) { w->Command1[0]->click(); }), std::optional(odd));
        QCOMPARE(edit(kindSeven(), [](frmPost *w) { w->Command1[0]->click(); }), std::optional(kindSeven()));
        QVERIFY(answers.prompts.isEmpty());
    }

    void okGivesTheEdits()
    {
        DialogAnswers answers;
        const auto result = edit(kindSeven(), [](frmPost *w) {
            w->Text1[2]->clear();
            QTest::keyClicks(w->Text1[2], "40");
            w->txtBul->setText(QStringLiteral("요금후납"));
            w->Text2[0]->setText(QStringLiteral("종로"));
            w->Command1[0]->click();
        });
        MarkValues expected = kindSeven();
        expected.width = QStringLiteral("40");
        expected.text = QStringLiteral("요금후납");
        expected.postOffice = QStringLiteral("종로");
        QCOMPARE(result, std::optional(expected));
        QVERIFY(answers.prompts.isEmpty());
    }

    void cancelAndTheCloseBoxGiveNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("취소") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndTheCloseBoxGiveNothing()
    {
        QFETCH(bool, closeBox);
        DialogAnswers answers;
        const auto result = edit(kindSeven(), [closeBox](frmPost *w) {
            w->Text1[2]->setText(QStringLiteral("40"));
            w->txtBul->setText(QStringLiteral("요금후납"));
            if (closeBox)
                w->close();
            else
                w->Command1[1]->click();
        });
        QVERIFY(!result);
        QVERIFY(answers.prompts.isEmpty());
    }

    // "아니요" leaves the window open on the first such box with all typed; "예" keeps the values as typed.
    void rangesAdvice()
    {
        DialogAnswers answers;
        answers.answer(vbNo);
        answers.answer(vbYes);
        QStringList shown;
        bool stayed = false;
        bool focused = false;
        bool kept = false;
        const auto result = edit(kindSeven(), [&](frmPost *w) {
            w->Text1[1]->setText(QStringLiteral("400"));
            w->Text1[2]->setText(QStringLiteral("abc"));
            w->Command1[0]->click();
            stayed = w->isVisible() && w->result() != QDialog::Accepted;
            focused = w->focusWidget() == w->Text1[1] && w->Text1[1]->selectedText() == QStringLiteral("400");
            kept = w->Text1[2]->text() == QStringLiteral("abc");
            w->Command1[0]->click();
        });
        QVERIFY(stayed);
        QVERIFY(focused);
        QVERIFY(kept);
        MarkValues expected = kindSeven();
        expected.left = QStringLiteral("400");
        expected.width = QStringLiteral("abc");
        QCOMPARE(result, std::optional(expected));
        const QString question = print::markAdviceQuestion(print::markAdvice(expected));
        QCOMPARE(answers.prompts, (QStringList{question, question}));
        QVERIFY(question.contains(QStringLiteral("가로 위치 400mm은(는) 권하는 범위(50-320mm)를 벗어났습니다.")));
        QVERIFY(question.contains(QStringLiteral("가로 길이 \"abc\"은(는) 숫자가 아니어서 0mm(으)로 인쇄됩니다.")));
        QCOMPARE(answers.unanswered, 0);
    }

    void enterKeepsTheWindowOpen()
    {
        DialogAnswers answers;
        frmPost w(kindSeven());
        w.show();
        QTest::keyClick(w.Text1[3], Qt::Key_Return);
        QVERIFY(w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestFrmPost)
#include "tst_frm_post.moc"
