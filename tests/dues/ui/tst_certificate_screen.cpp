// The certificate button of the main screen: its second click hands the certificates the selected members in
// selection order and the period frame's months; a page's member puts the list and the record display on it.
#include "dues/ui/certificate_opener.h"
#include "dues/ui/dues_panel.h"

#include "members/member_fixture.h"
#include "members/member_list.h"
#include "support/screen_program.h"
#include "screen/ui/loaded_top.h"
#include "roster/ui/member_panel.h"
#include "screen/ui/list_panel.h"
#include "roster/ui/record_view.h"
#include "screen/ui/shown_top.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class TestCertificateScreen : public QObject {
    Q_OBJECT
private slots:
    void secondClickOpensTheSelection()
    {
        ScreenProgram g;
        auto d = rosterfixture::createMemberFile(g.p);
        rosterfixture::addMember(*d, 1001, {{1, QStringLiteral("가회원")}});
        rosterfixture::addMember(*d, 1002, {{1, QStringLiteral("나회원")}});
        rosterfixture::addMember(*d, 1003, {{1, QStringLiteral("다회원")}});
        frmTop top(g.p.state);
        QVERIFY(top.Form_Load());
        showActive(top);
        // Stays empty until the opener is called, which lets the test tell the first click from
        // the second.
        std::optional<dues::CertificateRequest> opened;
        // The recording opener replaces the real one and refers to the local `opened`, so it must
        // be taken out again before this function ends.
        dues::setCertificateOpener([&](dues::CertificateRequest r, QWidget *) { opened = std::move(r); });

        // Selected against the order of the keys, so that a request sorted by list row would be
        // noticed.
        top.screen().list().select(top.screen().list().rowOfKey(1003));
        top.screen().list().select(top.screen().list().rowOfKey(1001));
        // The work year sets the period's limits: the end expected below, December 2023, is never
        // entered by the test.
        top.parts().memberPanel->xDtJobYear->setDate(QDate(2023, 1, 1));
        QPushButton *xCmdMa = top.findChild<QPushButton *>(QStringLiteral("xCmdMa"));
        xCmdMa->click();
        // The first click may not hand over a request yet; it leaves time to change the months.
        QVERIFY(!opened);
        // Moves the start from January to March, which the request must carry in place of the
        // year's first month.
        top.parts().recordView->duesPanel->DTPicker1->setDate(QDate(2023, 3, 1));
        xCmdMa->click();
        dues::setCertificateOpener({});
        QVERIFY(opened);
        QCOMPARE(opened->selectedKeys, (QList<qint64>{1003, 1001}));
        QCOMPARE(opened->fromMonth, QDate(2023, 3, 1));
        QCOMPARE(opened->toMonth, QDate(2023, 12, 1));

        // The callback is used after the click has returned, as a certificate page would. It must
        // move both the record display and the grid, which are checked separately.
        opened->showMember(1003);
        QCOMPARE(top.parts().recordView->currentRow(), top.screen().list().rowOfKey(1003));
        QCOMPARE(top.parts().listPanel->DBGrid1->currentIndex().row(), top.screen().list().rowOfKey(1003));
        QVERIFY(opened->frameTag);
        QVERIFY(opened->setFrameTag);
    }
};

QTEST_MAIN(TestCertificateScreen)
#include "tst_certificate_screen.moc"
