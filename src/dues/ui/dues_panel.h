#pragma once
// The dues panel of the main member screen: the tab control SSTab1 with its pages "금액(원)" (the month boxes, the
// amounts and the buttons of the batch, the payer lists and the giro receipt import) and "입금 날짜" (the payment
// dates, the month captions of the payment-date search, the all-months box and 찾기), and beside it the arrears,
// 장부작성 and the period frame of the payment certificates. Ticking a month or all months writes the months and
// their postings through dues::tickMonth / tickAllMonths; the record display fills the boxes.
//
// The host (the record display) tells the panel where it stands:
//     panel->database = [..] { return <the open member file or nullptr>; };
//     panel->tickContext = [..] { return dues::TickContext{<list count>, <entering new>, <codeman>, <work year>,
//                                                           <working date>, {<기수>, <참고14>, <성명>}}; };
//     panel->locked = [..] { return <the display is filling the boxes>; };
//     panel->monthsStored = [..](months, stored) { <these months are stored so now: the host's base for them> };
// and the screen sets the windows of other subsystems: openCashBook (frmMon), openCertificates (frmPrintJun), with
// listPosition / returnTo to bring the list back to its member afterwards.
#include "dues/dues_ticks.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db { class Database; }

class DuesPanel : public QWidget {
    Q_OBJECT
public:
    // title: the program's title, for the boxes that show a failure.
    explicit DuesPanel(const QString &title, QWidget *parent = nullptr);

    // --- what the host supplies (a tick stores nothing while database or tickContext is unset) ---
    std::function<db::Database *()> database;
    std::function<dues::TickContext()> tickContext;
    std::function<bool()> locked;                        // the host is setting the month boxes itself
    // After a click: the months it wrote, or, when another copy had changed them, the months shown again as the
    // file holds them; `stored` is the work year as stored now.
    std::function<void(const QList<int> &months, const members::StoredMonths &stored)> monthsStored;
    std::function<void()> openCashBook;                  // 장부작성: the cash book, modal
    std::function<void(const QDate &from, const QDate &to)> openCertificates;   // frmPrintJun over the period
    std::function<int()> listPosition;                   // the list's current row (-1 none)
    std::function<void(int row)> returnTo;               // the list back on a row

    // --- controls; index i of every array is the month index (0 January) ---
    QTabWidget *SSTab1 = nullptr;
    std::array<QCheckBox *, 12> xCheckNap{};   // "1월".."12월": paid
    std::array<QLineEdit *, 12> xtxtDon{};     // amounts
    std::array<QLineEdit *, 12> xTxtDate{};    // payment dates
    std::array<QLabel *, 12> gLblDate{};       // "1월".."12월": the payment-date search (bound by the screen)
    QCheckBox *xCheckJun = nullptr;            // 전체
    QPushButton *xCmdFindIp = nullptr;         // 찾기 (bound by the screen)
    QPushButton *xCmdNext = nullptr;           // 금액일괄입력(월단위)
    QPushButton *xCmdNap = nullptr;            // 납입
    QPushButton *xCmdMi = nullptr;             // 미납자
    QPushButton *xCmdNa = nullptr;             // 납입자
    QPushButton *xCmdAll = nullptr;            // 전체내역
    QPushButton *xCmdGetNap = nullptr;         // 자동입금처리(OCR)
    QLabel *gLblMisu = nullptr;
    QPushButton *xCmdJang = nullptr;           // 장부작성
    QGroupBox *xFrameNap = nullptr;            // 출력기간, hidden until the certificate button asks for it
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;

    bool mbNapBusy = false;   // the panel is setting the month boxes itself

    // The twelve months as the boxes stand.
    dues::MonthEntries months() const;

public slots:
    void xCheckNap_Click(int index);
    void xCheckJun_Click();
    void xCmdJang_Click();
    // 납입증명서인쇄: the first click shows the period frame with the work year, the second opens the certificates
    // and brings the list back to the member that was current.
    void xCmdMa_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    bool lockedNow() const;
    void setPaid(int month, bool paid);   // under the lock
    // A click found months another copy changed: tells the user and shows them (and `clicked`) as stored.
    void showChangedElsewhere(const QString &refusal, const dues::TickContext &context,
                              const members::StoredMonths &stored, const QList<int> &clicked);

    QString title_;
};
