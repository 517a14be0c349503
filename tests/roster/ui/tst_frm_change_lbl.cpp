// The caption window on a main screen offscreen.
#include "support/screen_program.h"
#include "roster/ui/frm_change_lbl.h"
#include "screen/ui/frm_top.h"
#include "screen/ui/screen_captions.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"

#include "support/dialog_answers.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace members;

namespace {
using Program = ScreenProgram;

// Runs `drive` on the caption window once it is open.
void whenOpen(const std::function<void(frmChangeLbl &)> &drive)
{
    // A zero timer fires only when an event loop runs, so whenOpen has to be called before the
    // click that opens the window. The lambda copies `drive` because whenOpen has returned by the
    // time it runs.
    QTimer::singleShot(0, [drive] {
        // The window is looked up by type among the top-level widgets, as the click that opens it
        // hands back no pointer. If no frmChangeLbl is there, `drive` does not run.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmChangeLbl *>(w))
                drive(*d);
    });
}
} // namespace

// Each test loads a main screen, queues its steps with whenOpen and then calls
// mnuChangeItem_Click, which opens the caption window. The queued steps type into txtData and
// press Command1: 0 is OK, 1 cancel, 2 apply. The checks after the call compare what was left in
// the screen's captions, the member panel's labels and the sort lists. One index means the same
// caption in all of the arrays: txtData[3], Label1[3] and captions()[3] belong together.
class TestFrmChangeLbl : public QObject {
    Q_OBJECT
private slots:
    void okStoresAndShows()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        whenOpen([](frmChangeLbl &d) {
            QCOMPARE(d.txtData[3]->text(), QStringLiteral("주소(회사)"));
            QVERIFY(d.txtData[25]->isHidden());
            d.txtData[3]->setText(QStringLiteral("직장 주소"));
            d.Command1[0]->click();
        });
        top.parts().screenCaptions->mnuChangeItem_Click();
        QVERIFY(top.screen().activated());
        QCOMPARE(top.parts().memberPanel->Label1[3]->text(), QStringLiteral("직장 주소"));
        // Entry 4 is the second sort entry made from caption 3, so a new caption must also reach
        // the entries derived from it: "직장 주소" gives "직장 주소 #2".
        QCOMPARE(top.parts().listPanel->xCboItem[0]->itemText(4), QStringLiteral("직장 주소 #2"));
        // The saved sort items, the list not re-sorted.
        QCOMPARE(top.parts().listPanel->xCboItem[0]->currentIndex(), 1);
        QCOMPARE(top.screen().captions()[3], QStringLiteral("직장 주소"));
        QCOMPARE(g.answers.prompts, QStringList());
    }

    void tooLongIsRefusedAndKept()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        // 21 copies of the syllable 가, a length that is refused.
        const QString longCaption(21, QChar(0xAC00));
        whenOpen([&](frmChangeLbl &d) {
            // A valid change goes in beside the overlong one, to show that a refusal stores
            // neither: caption 2 is still 직책 at the end.
            d.txtData[2]->setText(QStringLiteral("직위"));
            d.txtData[9]->setText(longCaption);
            d.Command1[0]->click();          // refused: the window stays open with the texts
            QVERIFY(d.isVisible());
            QCOMPARE(d.txtData[9]->text(), longCaption);
            d.Command1[1]->click();
        });
        top.parts().screenCaptions->mnuChangeItem_Click();
        QCOMPARE(g.answers.prompts.size(), 1);
        QVERIFY(g.answers.prompts[0].contains(longCaption));
        QCOMPARE(top.screen().captions(), defaultCaptions());
        QCOMPARE(top.parts().memberPanel->Label1[2]->text(), QStringLiteral("직책"));
    }

    void applyThenCancelKeepsApplied()
    {
        Program g;
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        top.show();
        whenOpen([](frmChangeLbl &d) {
            d.txtData[19]->setText(QStringLiteral("졸업기수"));
            // Apply stores the text and leaves the window open, so the same window can be edited
            // again below.
            d.Command1[2]->click();
            QCOMPARE(d.Label1[19]->text(), QStringLiteral("졸업기수"));
            d.txtData[19]->setText(QStringLiteral("버릴값"));
            d.Command1[1]->click();
        });
        top.parts().screenCaptions->mnuChangeItem_Click();
        // Cancel drops only what was typed after the last apply: 졸업기수 stays and 버릴값 is lost.
        QCOMPARE(top.screen().captions()[19], QStringLiteral("졸업기수"));
        QCOMPARE(top.parts().memberPanel->Label1[19]->text(), QStringLiteral("졸업기수"));
    }
};

QTEST_MAIN(TestFrmChangeLbl)
#include "tst_frm_change_lbl.moc"
