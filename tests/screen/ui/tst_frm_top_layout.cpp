// The main member screen's geometry as a user sees it in the frame: the record display's controls within reach
// at the frame sizes people use, boxes wide enough for what they show, the row numbers of the list, and the
// enlarged list covering the fields.
#include "../../members/member_fixture.h"
#include "support/screen_program.h"

#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/field_typing.h"
#include "roster/record_texts.h"
#include "roster/ui/field_box.h"
#include "screen/ui/frm_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "roster/ui/photos_box.h"
#include "dues/ui/dues_panel.h"
#include "roster/ui/record_view.h"
#include "shell/ui/main_form.h"
#include "support/offscreen_screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QtTest>
#include <QTabWidget>

namespace {

void members(TempProgram &p, int count)
{
    auto d = rosterfixture::createMemberFile(p);
    for (int i = 1; i <= count; ++i)
        rosterfixture::addMember(*d, i, {{1, QStringLiteral("회원%1").arg(i, 3, 10, QLatin1Char('0'))}});
}

// The screen hosted by the frame at a given size, as after the sign-in.
struct Hosted {
    ScreenProgram g;
    MainForm frame{g.p.state};
    frmTop *top = nullptr;

    Hosted(QSize frameSize, int memberCount = 3)
    {
        members(g.p, memberCount);
        top = new frmTop(g.p.state, &frame);
        if (!top->Form_Load())
            return;
        frame.setMemberScreen(top);
        // The frame's client area as large as a maximised frame's on such a display.
        frame.setWindowState(Qt::WindowNoState);
        frame.resize(frameSize);
        frame.show();
        if (QTest::qWaitForWindowExposed(&frame))
            QTest::qWait(50);
    }
    ~Hosted() { delete top; }
};

// The record display's controls that a user reads on every member.
QList<QWidget *> recordControls(RecordView &v)
{
    QList<QWidget *> out;
    for (int m = 0; m < 12; ++m)
        out << v.xtxtDon[m] << v.xTxtDate[m] << v.xCheckNap[m];
    out << v.gLblMisu << v.lblCount << v.lblSelCount << v.photo << v.RtxtData[0] << v.RtxtData[1] << v.ChkAdd
        << v.xChkPrint;
    return out;
}

QRect inAncestor(QWidget *w, QWidget *ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// The width a line edit has for its text: its contents less the edit's own margin on each side.
int textRoom(QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - 2 * 2;
}

// The width the row-number column needs for a number: its text and the header's margins.
int numberWidth(QHeaderView *rows, int number)
{
    QStyleOptionHeader opt;
    opt.initFrom(rows);
    const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, rows);
    return rows->fontMetrics().horizontalAdvance(QString::number(number)) + 2 * margin;
}

} // namespace

class TestFrmTopLayout : public QObject {
    Q_OBJECT
private slots:
    void recordDisplayWithinReach_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("scrollAllowed");
        QTest::newRow("maximised at 1600x1000") << QSize(1600, 1000) << false;
        QTest::newRow("maximised at 1024x768") << QSize(1024, 768) << true;
    }
    void recordDisplayWithinReach()
    {
        QFETCH(QSize, frameSize);
        QFETCH(bool, scrollAllowed);
        Hosted h(frameSize);
        QVERIFY(h.top->loaded());
        auto *area = h.top->findChild<QScrollArea *>(QStringLiteral("xFrameRecord"));
        QVERIFY(area);
        QWidget *panel = area->widget();

        // The whole screen and the display's area lie inside the frame.
        auto *screenPanel = h.top->findChild<QFrame *>(QStringLiteral("xFrame"));
        QVERIFY2(h.frame.rect().contains(inAncestor(screenPanel, &h.frame)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(screenPanel->x())
                                .arg(screenPanel->y())
                                .arg(screenPanel->width())
                                .arg(screenPanel->height())));
        QVERIFY(h.frame.rect().contains(inAncestor(area, &h.frame)));
        // The dues boxes stand on the pages of their tab control: each is checked while its page is shown.
        QTabWidget *tabs = h.top->parts().recordView->duesPanel->SSTab1;
        QSet<QWidget *> seen;
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget *w : recordControls(*h.top->parts().recordView)) {
                if (!w->isVisibleTo(panel))
                    continue;
                seen << w;
                const QRect r = inAncestor(w, panel);
                // Never squeezed out of its panel: a scroll reaches it.
                QVERIFY2(panel->rect().contains(r), qPrintable(w->objectName()));
                if (!scrollAllowed)
                    QVERIFY2(area->viewport()->rect().contains(inAncestor(w, area->viewport())),
                             qPrintable(w->objectName()));
            }
        }
        QCOMPARE(seen.size(), recordControls(*h.top->parts().recordView).size());
        if (!scrollAllowed) {
            QCOMPARE(area->verticalScrollBar()->maximum(), 0);
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        }
    }

    void commandsWithinThePanel_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("smallest frame (the screen at its design size)") << QSize(1, 1);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void commandsWithinThePanel()
    {
        QFETCH(QSize, frameSize);
        Hosted h(frameSize);
        QVERIFY(h.top->loaded());
        auto *screenPanel = h.top->findChild<QFrame *>(QStringLiteral("xFrame"));
        auto *area = h.top->findChild<QScrollArea *>(QStringLiteral("xFrameRecord"));
        // Every button and check box of the panel outside the scrolled record display can be clicked where it is.
        int checked = 0;
        for (QAbstractButton *b : screenPanel->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(h.top) || area->isAncestorOf(b))
                continue;
            ++checked;
            QVERIFY2(screenPanel->rect().contains(inAncestor(b, screenPanel)), qPrintable(b->objectName()));
        }
        QVERIFY(checked > 20);
    }

    // The help line at the bottom right shows its longest hints whole within the panel, also on the smallest frame.
    void helpLineShowsWhole_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QString>("hint");
        for (const QSize size : {QSize(1, 1), QSize(1366 - 8, 768 - 34)}) {
            const QString at = size.width() == 1 ? QStringLiteral("smallest frame") : QStringLiteral("1366x768");
            QTest::addRow("%s, address", qPrintable(at))
                << size << QStringLiteral("동명/구명등 일부만 입력시키면 나머지 주소와 우편번호가 나옵니다");
            QTest::addRow("%s, address box 3", qPrintable(at)) << size << roster::boxHelp(3);
            QTest::addRow("%s, range button", qPrintable(at))
                << size << roster::recordHelpText(QStringLiteral("CmdTerm"));
        }
    }
    void helpLineShowsWhole()
    {
        QFETCH(QSize, frameSize);
        QFETCH(QString, hint);
        Hosted h(frameSize);
        QVERIFY(h.top->loaded());
        auto *screenPanel = h.top->findChild<QFrame *>(QStringLiteral("xFrame"));
        QLabel *help = h.top->parts().memberPanel->lblHelp;
        help->setText(hint);
        QVERIFY(help->isVisibleTo(h.top));
        // Not cut by the panel nor by the screen the frame shows.
        QVERIFY(screenPanel->rect().contains(inAncestor(help, screenPanel)));
        QVERIFY(h.top->rect().contains(inAncestor(help, h.top)));
        QVERIFY2(help->heightForWidth(help->width()) <= help->height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(help->heightForWidth(help->width())).arg(help->height())));
        // No word runs past the label's right edge.
        for (const QString &word : hint.split(QLatin1Char(' ')))
            QVERIFY(help->fontMetrics().horizontalAdvance(word) <= help->contentsRect().width());
    }

    // The phone sign that stands on the panel while a phone box has the focus covers none of the panel's commands.
    void phoneSignCoversNoCommand()
    {
        Hosted h(QSize(1, 1));
        QVERIFY(h.top->loaded());
        auto *screenPanel = h.top->findChild<QFrame *>(QStringLiteral("xFrame"));
        auto *area = h.top->findChild<QScrollArea *>(QStringLiteral("xFrameRecord"));
        auto *sign = h.top->findChild<QPushButton *>(QStringLiteral("xCmdSendTel"));
        QVERIFY(sign);
        h.top->parts().memberPanel->txtData[10]->setFocus();   // 전화(회사)
        QTRY_VERIFY(sign->isVisible());
        int checked = 0;
        for (QAbstractButton *b : screenPanel->findChildren<QAbstractButton *>()) {
            if (b == sign || !b->isVisibleTo(h.top) || area->isAncestorOf(b))
                continue;
            ++checked;
            QVERIFY2(!inAncestor(b, screenPanel).intersects(inAncestor(sign, screenPanel)), qPrintable(b->objectName()));
        }
        QVERIFY(checked > 20);
    }

    void duesBoxesShowTheirWholeText_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("smallest frame (the screen at its design size)") << QSize(1, 1);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }
    void duesBoxesShowTheirWholeText()
    {
        QFETCH(QSize, frameSize);
        Hosted h(frameSize);
        QVERIFY(h.top->loaded());
        RecordView &v = *h.top->parts().recordView;
        for (int m = 0; m < 12; ++m) {
            for (const auto &[box, text] : {std::pair{v.xtxtDon[m], QStringLiteral("10,000")},
                                            std::pair{v.xTxtDate[m], QStringLiteral("2026-01-15")}}) {
                QTabWidget *tabs = v.duesPanel->SSTab1;   // the box measured on its page
                for (int page = 0; page < tabs->count(); ++page)
                    if (tabs->widget(page)->isAncestorOf(box))
                        tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                const int needed = box->fontMetrics().horizontalAdvance(text);
                QVERIFY2(textRoom(box) >= needed, qPrintable(QStringLiteral("%1: %2 < %3").arg(box->objectName())
                                                                 .arg(textRoom(box)).arg(needed)));
            }
        }
    }

    void rowNumbersShowEveryDigit_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("9 members") << 9;
        QTest::newRow("12 members") << 12;
        QTest::newRow("99 members") << 99;
        QTest::newRow("120 members") << 120;
    }
    void rowNumbersShowEveryDigit()
    {
        QFETCH(int, count);
        Hosted h(QSize(1024, 768), count);
        QVERIFY(h.top->loaded());
        QHeaderView *rows = h.top->parts().listPanel->DBGrid1->verticalHeader();
        QCOMPARE(h.top->screen().list().count(), count);
        QVERIFY2(rows->width() >= numberWidth(rows, count),
                 qPrintable(QStringLiteral("%1 < %2").arg(rows->width()).arg(numberWidth(rows, count))));
    }

    // A reload that brings more members widens the column with the list.
    void rowNumbersFollowTheList()
    {
        Hosted h(QSize(1024, 768), 9);
        QVERIFY(h.top->loaded());
        {
            auto d = db::Database::open(h.g.p.home() + QStringLiteral("데이타/Member.mdb"));
            for (int i = 10; i <= 120; ++i)
                rosterfixture::addMember(*d, i, {{1, QStringLiteral("회원%1").arg(i)}});
        }
        h.top->parts().listPanel->cmdFirst->click();
        QCOMPARE(h.top->screen().list().count(), 120);
        QTRY_VERIFY(h.top->parts().listPanel->DBGrid1->verticalHeader()->width()
                    >= numberWidth(h.top->parts().listPanel->DBGrid1->verticalHeader(), 120));
    }

    void enlargedListCoversTheFields()
    {
        Hosted h(QSize(1600, 1000));
        QVERIFY(h.top->loaded());
        frmTop &top = *h.top;
        QTest::mouseClick(top.parts().listPanel->xCmdSheet, Qt::LeftButton);
        QVERIFY(top.parts().listPanel->Frame5->height() > 300);
        // What the enlarged list and its sort controls take: nothing of the member panel shows through there.
        auto *screenPanel = top.findChild<QFrame *>(QStringLiteral("xFrame"));
        const QRect list(0, 0, screenPanel->width(), top.parts().listPanel->Frame5->geometry().bottom());
        QList<QWidget *> panel;
        for (int i = 0; i < members::kScreenFields; ++i)
            panel << top.parts().memberPanel->Label1[i] << top.parts().memberPanel->txtData[i];
        for (QComboBox *box : top.parts().memberPanel->codeBoxes)
            panel << box;
        panel << top.parts().memberPanel->lblDefine << top.parts().memberPanel->xDtJobYear
              << top.findChild<QScrollArea *>(QStringLiteral("xFrameRecord"));
        for (QWidget *w : panel) {
            if (!w->isVisible() || !w->geometry().intersects(list))
                continue;
            QVERIFY2(w->visibleRegion().isEmpty(), qPrintable(w->objectName()));
        }
        // The sort controls and the list stay usable.
        for (QWidget *w : {static_cast<QWidget *>(top.parts().listPanel->xCboItem[0]),
                           static_cast<QWidget *>(top.parts().listPanel->DBGrid1)}) {
            const QPoint centre = w->mapTo(screenPanel, w->rect().center());
            QVERIFY2(screenPanel->childAt(centre) == w || w->isAncestorOf(screenPanel->childAt(centre)),
                     qPrintable(w->objectName()));
        }
        // Back to the normal layout: the fields show again.
        QTest::mouseClick(top.parts().listPanel->xCmdSheet, Qt::LeftButton);
        QVERIFY(!top.parts().memberPanel->txtData[1]->visibleRegion().isEmpty());
        QVERIFY(!top.parts().memberPanel->Label1[0]->visibleRegion().isEmpty());
    }
};

// The frame keeps itself on its screen: the test screen is as large as the largest frame tried.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useOffscreenScreens(dir, {{QStringLiteral("desk"), QRect(0, 0, 1600, 1000)}}))
        return 1;
    QApplication app(argc, argv);
    TestFrmTopLayout test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_frm_top_layout.moc"
