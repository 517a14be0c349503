#pragma once
// frmSMSEnd, the send-results window: the messages the signed-in messaging account sent or reserved in a date
// range, by kind and row limit, with their results. Rows are ticked in column 0 (the header's box ticks or
// unticks them all), sorted by a header click, cancelled or deleted, and the list is exported to a workbook.
// The request, the rows, the cancel and the export are sms core (send_results.h, results_model.h); this window
// binds them. It works on the message window's session (account, password, prices, balance).
//
// Open it modally: frmSMSEnd w(state, session, firstDay, lastDay, parent); w.exec();
#include "platform/desktop.h"
#include "sms/send_results.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
struct AppState;

namespace sms {
class ResultsModel;
class ResultsSortProxy;
struct SmsSession;
} // namespace sms

class frmSMSEnd : public QDialog {
    Q_OBJECT
public:
    frmSMSEnd(AppState &state, sms::SmsSession &session, const QDate &firstDay, const QDate &lastDay,
              QWidget *parent = nullptr);

    QComboBox *xCboKun = nullptr;                  // row limit
    std::array<QRadioButton *, 4> xOptSmSKubun{};  // kind 0..3
    QPushButton *xCmdDeleteYae = nullptr;          // cancel or delete the ticked rows
    QComboBox *xCboFail = nullptr;                 // result filter (hidden)
    QPushButton *xCmdExit = nullptr;
    QTableView *xGrdSMS = nullptr;
    QPushButton *xCmdExcel = nullptr;
    QLabel *Label1 = nullptr;

    // Seams: the desktop's program for the saved workbook, the clock, and what the message window does when the
    // balance changed (its balance label).
    desktop::UrlOpener openUrl = desktop::openUrl;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    std::function<void()> balanceChanged;

    sms::ResultsModel *model() const { return model_; }
    sms::ResultsSortProxy *proxy() const { return proxy_; }
    int kind() const;
    // True once the first load has ended.
    bool loaded() const { return loaded_; }
    // The outcome of the last export.
    const sms::ExportOutcome &lastExport() const { return lastExport_; }

    void sCount();
    void xOptSmSKubun_Click(int index);
    void xCmdDeleteYae_Click();
    void xCmdExcel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Form_Load();
    void layOut();
    // After a load that met its row limit: offers the next larger limit and reloads with it.
    void offerLargerLimit();
    void headerClicked(int section);
    void cellClicked(const QModelIndex &index);
    // The rows in the list's present order; ticked ones only when asked.
    QVector<const sms::ResultRow *> rowsInOrder(bool tickedOnly) const;
    void run(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    sms::SmsSession &session_;
    QDate firstDay_;
    QDate lastDay_;
    sms::ResultsModel *model_ = nullptr;
    sms::ResultsSortProxy *proxy_ = nullptr;
    bool nextAscending_ = true;   // the direction of the next header sort, whichever column
    bool loaded_ = false;
    bool loadQueued_ = false;
    int shownTop_ = 0;            // the row limit of the list shown (0: none)
    bool limitReached_ = false;   // the list shown met its row limit
    sms::ExportOutcome lastExport_;
};
