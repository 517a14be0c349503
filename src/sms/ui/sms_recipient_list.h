#pragma once
// The message window's recipient list List1: one ticked line per member the main screen handed over (each with
// its member key) or number added by hand, the tick-all box, the box and button that add a number, and the note
// of the repeated numbers left out.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class SmsRecipientList : public QObject {
    Q_OBJECT
public:
    explicit SmsRecipientList(QWidget *window);

    // Replaces the lines, each ticked, the repeats of a number left out (and counted in lblDup).
    void fill(const QStringList &lines, const QList<qint64> &memberKeys);

    void List1_Click(int row);
    void xChkAll_Click();
    void xCmdListAdd_Click();

    QStringList lines() const;
    QList<bool> ticks() const;
    QList<qint64> memberKeys() const;
    QList<qint64> tickedMemberKeys() const;
    int tickedCount() const;
    void setTicked(int row, bool ticked);
    void untickAll();

    // The main screen's move to a member (lines added by hand move nothing).
    std::function<void(qint64 memberKey)> moveToMember;
    // The window caption with the count of ticked lines.
    std::function<void(const QString &caption)> setCaption;

    QCheckBox *xChkAll = nullptr;
    QLabel *lblDup = nullptr;
    QListWidget *List1 = nullptr;
    QLineEdit *xTxtRecevNo = nullptr;
    QPushButton *xCmdListAdd = nullptr;

private:
    void append(const QString &line, qint64 memberKey);
};
