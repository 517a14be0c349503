// The send-results window offscreen against the stand-in, boxes answered through the seam: the first load and
// its request, the kinds and the row limit, ticks (one click; the header's box), header sorts (a one-row list
// too), cancel and delete with their questions and outcomes, the export read back, a service that fails, and the
// layout on resize.
#include "sms/ui/frm_sms_end.h"
#include "../results_fixture.h"
#include "platform/spreadsheet_reader.h"
#include "sms/results_model.h"
#include "sms/sms_session.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace sms;
using resultsfixture::Sent;

namespace {

// Falls between the request time of message 202 (5 March, 09:00) and that of 201 (6 March, 08:00),
// so the seeded list holds a pending row on either side of the clock. It also fixes the export's
// file name.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0, 0));

// Each test builds its own Window, so ticks, balance and recorded requests start fresh. The form
// pointer comes after the program state, service, answers and session it works with; members are
// destroyed in reverse order, so the form goes while those still exist.
struct Window {
    TempProgram p;
    standin::Service s;
    DialogAnswers answers;
    SmsSession session;
    resultsfixture::CancelEndpoint cancel;
    std::unique_ptr<frmSMSEnd> w;
    // Holds the addresses the form asked to open. The stub in open() records them and returns
    // true, so no desktop program starts and the form takes the opening as successful.
    QList<QUrl> opened;
    // Counts calls of balanceChanged, which lets a test tell one notice per action from one per
    // request.
    int balanceShown = 0;

    // Starts the service before anything is seeded, then fills in the session by hand as a
    // signed-in one with a balance of 10000.
    Window()
    {
        s.startFor(p.state);
        resultsfixture::addAccount(s);
        cancel.install(s);
        session.accountId = resultsfixture::kAccount;
        session.password = resultsfixture::kPassword;
        session.signedIn = true;
        session.balance = 10000;
        using resultsfixture::addSent;
        // The second field splits short messages (0) from long and picture ones (5), and an empty
        // send time with an empty result marks a pending one. Kind 0 thus lists 101 to 103, kind 1
        // lists 201 and 202, kind 2 lists 401, and kind 3 lists 301 and 302. Tests count on these
        // numbers, so another row here shifts their expected counts.
        addSent(s, {101, 0, "2026-03-02 09:00:00", "2026-03-02 09:00:02", "4100", "나나", "01011110001", "하나"});
        addSent(s, {102, 0, "2026-03-03 09:00:00", "2026-03-03 09:00:02", "4410", "가가", "01011110002", "둘"});
        addSent(s, {103, 0, "2026-03-04 09:00:00", "2026-03-04 09:00:02", "6600", "다다", "01011110003", "셋"});
        addSent(s, {201, 0, "2026-03-06 08:00:00", "", "", "라라(예)", "01022220001", "예약"});
        addSent(s, {202, 0, "2026-03-05 09:00:00", "", "", "마마", "01022220002", "보내는 중"});
        addSent(s, {301, 5, "2026-03-07 08:00:00", "", "", "바바(예)", "01033330001", "장문 예약"});
        // The attached picture is what sets this row apart from 301: cancel() expects it at 130
        // where 301 costs 49.
        addSent(s, {302, 5, "2026-03-07 09:00:00", "", "", "사사(예)", "01033330002", "그림 예약", "p.jpg"});
        addSent(s, {401, 5, "2026-03-01 09:00:00", "2026-03-01 09:00:02", "4100", "아아", "01044440001", "장문"});
    }
    // The first date is the later one in the defaults too. The hooks are set before show(), so
    // they are in place when the first load runs. That load finishes only once events are
    // processed, so a caller must wait on loaded() before reading rows.
    frmSMSEnd &open(QDate first = QDate(2026, 3, 31), QDate last = QDate(2026, 3, 1))
    {
        w = std::make_unique<frmSMSEnd>(p.state, session, first, last);
        w->clock = [] { return kNow; };
        w->openUrl = [this](const QUrl &u) {
            opened << u;
            return true;
        };
        w->balanceChanged = [this] { ++balanceShown; };
        w->show();
        return *w;
    }
    // Keeps the event loop turning until the form reports its load finished, and gives false after
    // five seconds. A failed load also counts as finished, as serviceFails() relies on.
    bool loaded() { return QTest::qWaitFor([this] { return w->loaded(); }, 5000); }
    // Walks the recorded requests from the newest back, skipping other paths such as
    // cancellations. With no results request yet it returns an empty query, whose values all read
    // as empty strings.
    QUrlQuery lastQuery() const
    {
        for (auto it = s.requests().crbegin(); it != s.requests().crend(); ++it)
            if (it->path == QLatin1String("/api/admin/sms/results"))
                return it->query;
        return {};
    }
    // Reads through the proxy, so the row is the one on screen after sorting and not the position
    // in the service's reply.
    QString cell(int row, int column) const
    {
        return w->proxy()->index(row, column).data().toString();
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < w->proxy()->rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    // Takes a displayed row as well, so after a sort the same number can mean another message.
    bool ticked(int row) const
    {
        return w->proxy()->index(row, ColTick).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // visualRect() gives viewport coordinates, so the click must go to the viewport and not to the
    // view itself. The cell has to be scrolled into view for the click to land on it.
    void clickCell(int row, int column)
    {
        QTableView *v = w->xGrdSMS;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(w->proxy()->index(row, column)).center());
    }
    // Aims at the middle of the section, away from the edges where a press would start a column
    // resize. The viewport position allows for horizontal scrolling.
    void clickHeader(int section)
    {
        QHeaderView *h = w->xGrdSMS->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    }
    // Clicking the kind that is already chosen reloads as well; sort() and serviceFails() use that
    // as a refresh. The reload is done when the click returns, so callers check the result without
    // waiting.
    void chooseKind(int k) { QTest::mouseClick(w->xOptSmSKubun[k], Qt::LeftButton); }
};

} // namespace

class TestFrmSmsEnd : public QObject {
    Q_OBJECT
private slots:
    // The window shows its "fetching" caption, then loads once: kind 0, 100 rows, the filter not yet filled.
    void load()
    {
        Window t;
        frmSMSEnd &w = t.open(QDate(2026, 3, 20), QDate(2026, 3, 1));
        // Must be read before loaded() runs the event loop, since the finished load replaces this
        // caption with the result count.
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 전송결과를 가져오는중...."));
        QVERIFY(t.loaded());
        QCOMPARE(t.s.count(QStringLiteral("/api/admin/sms/results")), 1);
        const QUrlQuery q = t.lastQuery();
        QCOMPARE(q.queryItemValue("id"), resultsfixture::kAccount);
        // The dates go out just as given, the later one as startDate, without being put in order.
        QCOMPARE(q.queryItemValue("startDate"), QStringLiteral("2026-03-20"));
        QCOMPARE(q.queryItemValue("endDate"), QStringLiteral("2026-03-01"));
        QCOMPARE(q.queryItemValue("kubun"), QStringLiteral("0"));
        QCOMPARE(q.queryItemValue("fail"), QStringLiteral("-1"));
        QCOMPARE(q.queryItemValue("top"), QStringLiteral("100"));
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 3)"));
        QCOMPARE(t.column(ColKey), QStringList({"103", "102", "101"}));
        // The number counts rows in the reply's order, newest first, so 103 is 1 and 101 is 3. It
        // then belongs to the row and moves with it when sorted.
        QCOMPARE(t.column(ColNumber), QStringList({"1", "2", "3"}));
        QCOMPARE(t.column(ColResult), QStringList({"성공", "실패(4410)", "성공"}));
        QCOMPARE(t.cell(1, ColReason), QStringLiteral("잘못된 번호"));
        QCOMPARE(t.cell(0, ColPhone), QStringLiteral("01011110003"));
        QCOMPARE(t.cell(0, ColSendTime), QStringLiteral("2026-03-04 09:00:02"));
        QCOMPARE(t.cell(0, ColBody), QStringLiteral("셋"));
        QVERIFY(!t.ticked(0));
        QCOMPARE(w.xCmdDeleteYae->text(), QStringLiteral("완료된자료 삭제"));
        QVERIFY(w.xCboFail->isHidden());
        QCOMPARE(w.xCboFail->count(), 3);
        QCOMPARE(w.xCboKun->currentText(), QStringLiteral("100"));
        QCOMPARE(w.xCboKun->count(), 6);
        QCOMPARE(w.xGrdSMS->model()->headerData(ColRequestTime, Qt::Horizontal).toString(), QStringLiteral("의뢰시간"));
        QCOMPARE(w.xGrdSMS->columnWidth(ColBody), 500);
        QCOMPARE(t.answers.prompts, QStringList());
    }

    // Each kind reloads with fail=0 and names its action; reservations show by their request time.
    void kinds()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.chooseKind(1);
        QCOMPARE(w.kind(), 1);
        QCOMPARE(t.lastQuery().queryItemValue("kubun"), QStringLiteral("1"));
        QCOMPARE(t.lastQuery().queryItemValue("fail"), QStringLiteral("0"));
        QCOMPARE(w.xCmdDeleteYae->text(), QStringLiteral("전송/예약취소"));
        // Neither row has a result code yet. 201 asks for a time after kNow and reads as reserved,
        // while 202 asks for one an hour before it and reads as being sent.
        QCOMPARE(t.column(ColKey), QStringList({"201", "202"}));
        QCOMPARE(t.column(ColReserved), QStringList({"예약", ""}));
        QCOMPARE(t.column(ColResult), QStringList({"예약", "전송중"}));
        t.chooseKind(3);
        QCOMPARE(t.column(ColKey), QStringList({"302", "301"}));
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 2)"));
        t.chooseKind(2);
        QCOMPARE(w.xCmdDeleteYae->text(), QStringLiteral("완료된자료 삭제"));
        QCOMPARE(t.column(ColKey), QStringList({"401"}));
        // The last of the six limits is the one for everything, sent as top=0. Changing the box
        // reloads at once and keeps the chosen kind.
        w.xCboKun->setCurrentIndex(5);
        QCOMPARE(t.lastQuery().queryItemValue("top"), QStringLiteral("0"));
        QCOMPARE(t.lastQuery().queryItemValue("kubun"), QStringLiteral("2"));
        // One first load, three kind changes and one limit change make five; a higher count would
        // mean that some action loads twice.
        QCOMPARE(t.s.count(QStringLiteral("/api/admin/sms/results")), 5);
    }

    // One click on a fresh row's box ticks it, a second unticks it; a click elsewhere highlights the row and
    // leaves the box; the header's box ticks every row, and once more unticks them; the space bar ticks too.
    void ticks()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.clickCell(1, ColTick);
        QVERIFY(t.ticked(1));
        QVERIFY(!t.ticked(0) && !t.ticked(2));
        QVERIFY(w.xGrdSMS->selectionModel()->isRowSelected(1, {}));
        t.clickCell(1, ColTick);
        QVERIFY(!t.ticked(1));
        t.clickCell(2, ColLabel);
        QVERIFY(!t.ticked(2));
        QVERIFY(w.xGrdSMS->selectionModel()->isRowSelected(2, {}));
        QVERIFY(!w.xGrdSMS->selectionModel()->isRowSelected(1, {}));
        t.clickHeader(ColTick);
        QVERIFY(t.ticked(0) && t.ticked(1) && t.ticked(2));
        QCOMPARE(w.model()->headerData(ColTick, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The tick column's header must not sort: -1 means the proxy still has no sort column.
        QCOMPARE(w.proxy()->sortColumn(), -1);
        t.clickHeader(ColTick);
        QVERIFY(!t.ticked(0) && !t.ticked(1) && !t.ticked(2));
        w.xGrdSMS->setFocus();
        // The space bar acts on the current row, still row 2 from the earlier click on its label,
        // because header clicks do not move it. The current cell is not the tick cell, yet the
        // row's box is the one that changes.
        QTest::keyClick(w.xGrdSMS, Qt::Key_Space);
        QVERIFY(t.ticked(2));
    }

    // Header clicks alternate the direction whatever the column; ticks go with their rows; a one-row list sorts
    // and highlights too.
    void sort()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.clickCell(1, ColTick);   // 102
        t.clickHeader(ColLabel);
        QCOMPARE(t.column(ColLabel), QStringList({"가가", "나나", "다다"}));
        // Message 102 was ticked in row 1 and its label sorts first, so the tick must now be in
        // row 0. A tick kept by screen position would have stayed in row 1.
        QVERIFY(t.ticked(0) && !t.ticked(1) && !t.ticked(2));
        t.clickHeader(ColNumber);
        // This is the first click on this column, yet it sorts descending because the click before
        // it, on another column, sorted ascending. The third click is ascending again.
        QCOMPARE(t.column(ColNumber), QStringList({"3", "2", "1"}));
        QCOMPARE(w.xGrdSMS->horizontalHeader()->sortIndicatorSection(), int(ColNumber));
        QCOMPARE(w.xGrdSMS->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        t.clickHeader(ColLabel);
        QCOMPARE(t.column(ColLabel), QStringList({"가가", "나나", "다다"}));
        // A reload shows the reply's order again.
        t.chooseKind(0);
        QCOMPARE(t.column(ColKey), QStringList({"103", "102", "101"}));
        QCOMPARE(w.xGrdSMS->horizontalHeader()->sortIndicatorSection(), -1);

        t.chooseKind(2);
        QCOMPARE(w.proxy()->rowCount(), 1);
        t.clickHeader(ColPhone);
        QCOMPARE(w.proxy()->sortColumn(), int(ColPhone));
        t.clickCell(0, ColLabel);
        QVERIFY(w.xGrdSMS->selectionModel()->isRowSelected(0, {}));
        t.clickCell(0, ColTick);
        QVERIFY(t.ticked(0));
    }

    // Reservations cancelled from the bottom up, each at its own price: picture messages at the picture price;
    // the balance and the list follow.
    void cancel()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.chooseKind(3);
        t.clickCell(0, ColTick);
        t.clickCell(1, ColTick);
        // Answers are queued before the click because the boxes come up while it is being handled:
        // Yes for the question, then OK for the outcome.
        t.answers.answer(vbYes);
        t.answers.answer(vbOK);
        QTest::mouseClick(w.xCmdDeleteYae, Qt::LeftButton);
        QCOMPARE(t.answers.prompts,
                 QStringList({"선택된 자료를 삭제하시겠습니까?", "취소/재충전 완료\r\n건수 : 2"}));
        // A request carries a single price for all its ids, so rows with different prices need
        // separate requests. The list shows 302 above 301; working from the bottom, 301 goes first
        // at 49 and 302 follows at 130.
        QCOMPARE(t.cancel.bodies.size(), 2);
        QCOMPARE(t.cancel.bodies.at(0).value("kubun").toInt(), 3);
        QCOMPARE(t.cancel.bodies.at(0).value("pricePerMsg").toInt(), 49);
        QCOMPARE(t.cancel.bodies.at(0).value("cmids").toArray(), QJsonArray({"301"}));
        QCOMPARE(t.cancel.bodies.at(1).value("pricePerMsg").toInt(), 130);
        QCOMPARE(t.cancel.bodies.at(1).value("cmids").toArray(), QJsonArray({"302"}));
        QCOMPARE(t.session.balance, 10000 + 49 + 130);
        // Two requests went out, but the balance display is told once, after the whole action.
        QCOMPARE(t.balanceShown, 1);
        QCOMPARE(w.proxy()->rowCount(), 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 0)"));
        QCOMPARE(t.answers.unanswered, 0);
    }

    // Completed messages deleted: kind 0 at the short price, the lower ticked row first.
    void deleteDone()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.clickCell(0, ColTick);
        t.clickCell(2, ColTick);
        t.answers.answer(vbYes);
        t.answers.answer(vbOK);
        QTest::mouseClick(w.xCmdDeleteYae, Qt::LeftButton);
        QCOMPARE(t.answers.prompts.last(), QStringLiteral("삭제 완료\r\n건수 : 2"));
        // Both rows share the price 19, so their ids travel in one request, and 101 leads because
        // it is the lower row on screen.
        QCOMPARE(t.cancel.bodies.size(), 1);
        QCOMPARE(t.cancel.bodies.at(0).value("kubun").toInt(), 0);
        QCOMPARE(t.cancel.bodies.at(0).value("pricePerMsg").toInt(), 19);
        QCOMPARE(t.cancel.bodies.at(0).value("cmids").toArray(), QJsonArray({"101", "103"}));
        QCOMPARE(t.column(ColKey), QStringList({"102"}));
        QVERIFY(!t.ticked(0));
    }

    // No to the question sends nothing and keeps the ticks; nothing ticked is told and sends nothing; a refusal
    // is shown with the service's message and changes nothing.
    void cancelRefusals()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        t.chooseKind(1);
        // The question comes up even with nothing ticked, so this click uses two answers: Yes to
        // the question and OK to the notice that follows.
        t.answers.answer(vbYes);
        t.answers.answer(vbOK);
        QTest::mouseClick(w.xCmdDeleteYae, Qt::LeftButton);
        QCOMPARE(t.answers.prompts.last(), QStringLiteral("좌측을 클릭하여 체크된 자료만 삭제됩니다."));
        QVERIFY(t.cancel.bodies.isEmpty());

        t.clickCell(0, ColTick);
        t.answers.answer(vbNo);
        QTest::mouseClick(w.xCmdDeleteYae, Qt::LeftButton);
        QVERIFY(t.cancel.bodies.isEmpty());
        QVERIFY(t.ticked(0));

        const int loads = t.s.count(QStringLiteral("/api/admin/sms/results"));
        t.cancel.refuse = QStringLiteral("이미 발송된 메시지입니다.");
        t.answers.answer(vbYes);
        t.answers.answer(vbOK);
        QTest::mouseClick(w.xCmdDeleteYae, Qt::LeftButton);
        // The endpoint records a request it refuses too. One body in all also shows that the two
        // earlier clicks sent nothing.
        QCOMPARE(t.cancel.bodies.size(), 1);
        QCOMPARE(t.answers.prompts.last(), QStringLiteral("이미 발송된 메시지입니다."));
        QVERIFY(t.ticked(0));
        QCOMPARE(t.session.balance, 10000);
        QCOMPARE(t.balanceShown, 0);
        // A refusal must not fetch the list again, as a reload would drop the ticks the user needs
        // for another try.
        QCOMPARE(t.s.count(QStringLiteral("/api/admin/sms/results")), loads);
        QCOMPARE(t.answers.unanswered, 0);
    }

    // 337 sends and the limit 100: the window says the limit was reached and offers the larger ones; declined, the
    // export says it holds the 100 rows shown; accepted, the list is fetched again with 1000 and holds all 337.
    void rowLimitReached_data()
    {
        QTest::addColumn<bool>("larger");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }
    void rowLimitReached()
    {
        QFETCH(bool, larger);
        Window t;
        // The minutes wrap at 60 to keep the times valid, so i = 67 gives 10:07 again; the ids
        // stay unique. With the three short messages seeded by Window, kind 0 holds 340 rows.
        for (int i = 0; i < 337; ++i)
            resultsfixture::addSent(t.s, {1000 + i, 0, QStringLiteral("2026-03-02 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                                          "2026-03-02 11:00:00", "4100", "회원", "01055550000", "안내"});
        // Queued before the window opens, because the question is raised during the first load.
        t.answers.answer(larger ? vbYes : vbNo);
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        QCOMPARE(t.answers.prompts.size(), 1);
        QCOMPARE(t.answers.prompts.first(), largerLimitQuestion(100, {"1000", "2000", "10000", "25000", "전체"}));
        if (larger) {
            // Setting the box to 1000 from code must not start a load of its own, or this would be
            // 3. The 340 rows stay under the new limit, so the question is not asked again.
            QCOMPARE(t.s.count(QStringLiteral("/api/admin/sms/results")), 2);
            QCOMPARE(t.lastQuery().queryItemValue("top"), QStringLiteral("1000"));
            QCOMPARE(w.xCboKun->currentText(), QStringLiteral("1000"));
            QCOMPARE(w.model()->rowCount(), 340);
            QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 340)"));
            QCOMPARE(t.answers.unanswered, 0);
            return;
        }
        QCOMPARE(t.s.count(QStringLiteral("/api/admin/sms/results")), 1);
        QCOMPARE(w.model()->rowCount(), 100);
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 100, 표시 한도 100건에 닿았습니다)"));
        QTest::mouseClick(w.xCmdExcel, Qt::LeftButton);
        QCOMPARE(w.lastExport().kind, ExportOutcome::Kind::Opened);
        // Two heading rows stand above the data, so 100 messages make 102 rows.
        QCOMPARE(sheet::readSheet(w.lastExport().path).rows, 2 + 100);
        QCOMPARE(t.answers.prompts.size(), 2);
        QVERIFY2(t.answers.prompts.last().contains(QStringLiteral("표시된 100건")), qPrintable(t.answers.prompts.last()));
        QVERIFY(t.answers.prompts.last().contains(QStringLiteral("표시 한도 100건에 닿았습니다")));
        QCOMPARE(t.answers.unanswered, 1);   // the export's notice needs no answer
    }

    // The whole list in its present order, ticked or not, saved under Excel/ and handed to the desktop.
    void exportList()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        // The first click sorts the labels ascending and the second descending, which puts 103
        // first, 101 next and 102 last. The file must follow this order and not the reply's.
        t.clickHeader(ColLabel);
        t.clickHeader(ColLabel);
        t.clickCell(1, ColTick);
        QTest::mouseClick(w.xCmdExcel, Qt::LeftButton);
        QCOMPARE(w.lastExport().kind, ExportOutcome::Kind::Opened);
        QCOMPARE(t.opened, QList<QUrl>{QUrl::fromLocalFile(w.lastExport().path)});
        QCOMPARE(QFileInfo(w.lastExport().path).fileName(), QStringLiteral("20260305100000.xlsx"));
        QCOMPARE(QFileInfo(w.lastExport().path).absolutePath(), QFileInfo(t.p.home() + "Excel").absoluteFilePath());
        const sheet::Sheet s = sheet::readSheet(w.lastExport().path);
        QCOMPARE(s.rows, 5);
        // Sheet rows and columns count from 0 and the first two rows are headings, so data starts
        // at row 2 and the third message is in row 4.
        QCOMPARE(s.text(2, 3), QStringLiteral("다다"));
        QCOMPARE(s.text(3, 3), QStringLiteral("나나"));
        QCOMPARE(s.text(4, 3), QStringLiteral("가가"));
        // Message 102 keeps the number 2 from the reply although it is now third, so the export
        // does not renumber.
        QCOMPARE(s.text(4, 0), QStringLiteral("2"));
        // The leading zero survives only if the phone number is written as text and not as a
        // number.
        QCOMPARE(s.text(4, 4), QStringLiteral("01011110002"));
        QCOMPARE(s.text(4, 9), QStringLiteral("102"));
        QCOMPARE(t.answers.prompts, QStringList{exportedText(3, 100, false)});
    }

    // A service that fails is told, not shown as an empty list.
    void serviceFails()
    {
        Window t;
        standin::Fault fault;
        fault.status = 503;
        // The fault has to be set before open(), since it is the first load that should meet it.
        t.s.setFault(QStringLiteral("/api/admin/sms/results"), fault);
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (전송결과를 가져오지 못했습니다)"));
        QCOMPARE(w.proxy()->rowCount(), 0);
        QCOMPARE(t.answers.prompts.size(), 1);
        QVERIFY(t.answers.prompts.first().contains(QStringLiteral("HTTP 503")));
        t.s.clearFaults();
        // Kind 0 is already chosen, so this click is a plain retry, and it shows that a failed
        // load leaves the window able to recover.
        t.chooseKind(0);
        QCOMPARE(w.windowTitle(), QStringLiteral("전송결과보기 (검색결과 : 3)"));
    }

    // The grid takes the width and height; the export button and the note follow its bottom.
    void layout()
    {
        Window t;
        frmSMSEnd &w = t.open();
        QVERIFY(t.loaded());
        // Puts the window in its normal state first, so that the sizes set below take effect.
        w.showNormal();
        // The design counts the window's outer size, its frame included.
        const QSize frame = w.frameGeometry().size() - w.size();
        w.resize(QSize(1000, 700) - frame);
        // A resize may reach the window only after events are handled, so the size is polled
        // before the geometry is checked.
        QTRY_COMPARE(w.frameGeometry().size(), QSize(1000, 700));
        // The grid is 20 narrower than the outer width (1000 gives 980) and 127 lower than the
        // outer height (700 gives 573).
        QCOMPARE(w.xGrdSMS->geometry(), QRect(2, 38, 980, 573));
        QCOMPARE(w.xCmdExcel->y(), 38 + 573 + 4);
        QCOMPARE(w.Label1->y(), 38 + 573 + 4 + 6);
        w.resize(QSize(100, 60) - frame);
        QTRY_COMPARE(w.frameGeometry().size(), QSize(100, 60));
        // The width still follows, 100 - 20 = 80, but 60 - 127 would be negative, so the grid
        // keeps its earlier height of 573.
        QCOMPARE(w.xGrdSMS->geometry(), QRect(2, 38, 80, 573));
    }
};

// Supplies a main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmSmsEnd)
#include "tst_frm_sms_end.moc"
