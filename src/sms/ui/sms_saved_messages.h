#pragma once
// The saved-message list xListSaveNae and its show/hide button: a double-click applies an entry to the message
// box, Delete removes one. The window reads and writes the entries through its files.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;
class QWidget;

class SmsSavedMessages : public QObject {
    Q_OBJECT
public:
    explicit SmsSavedMessages(QWidget *window);

    void setEntries(const QStringList &entries);
    QStringList entries() const { return entries_; }

    void xCmdMsg_Click();
    void xListSaveNae_DblClick();
    void xListSaveNae_KeyDown(int key);

    // Applies an entry to the message box; `longMessage` tells the box's long-message flag.
    std::function<void(const QString &entry, bool longMessage)> apply;
    // The long-message price quoted when a long entry is applied.
    std::function<int()> longPrice;

    QListWidget *xListSaveNae = nullptr;
    QPushButton *xCmdMsg = nullptr;
    int deletedIndex = -1;   // the list's tag: the entry deleted last

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList entries_;
};
