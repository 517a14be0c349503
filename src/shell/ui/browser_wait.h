#pragma once
// What a window shows when it hands a web address to the browser and then waits: the address as plain,
// selectable text (so that it can be copied into a browser by hand when none started), and, for the social
// sign-in, a box that stays up while the loopback receiver waits and lets the user give the wait up.
#include "shell/social_round.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

namespace browserwait {

// A label for an address the user may have to open by hand: plain text, selectable by mouse and keyboard.
QLabel *addressLabel(QWidget *parent);
// Said where no browser took the address; the address ends the text.
QString noBrowserText(const QString &address);
// Said while a social sign-in waits for the browser that did start.
QString signInWaitText(const QString &address);

} // namespace browserwait

// The box of a social sign-in's wait for the browser. 취소 (or closing the box) calls `cancel` once.
class SocialWaitBox : public QDialog {
    Q_OBJECT
public:
    SocialWaitBox(QWidget *parent, std::function<void()> cancel);
    // Shows the box for the address handed to the browser; `browserStarted` says whether a browser took it.
    void showFor(const QUrl &address, bool browserStarted);

    QLabel *lblInfo = nullptr;
    QPushButton *xCmdCancel = nullptr;

protected:
    void reject() override;

private:
    std::function<void()> cancel_;
};

// One sign-in round's box, kept in the window's slot: a later round's box replaces it, and it goes at end() (call
// it before anything else is shown) or when the round's scope ends. The box is a child of the window, so it also
// goes with the window.
class SocialWaitScope {
public:
    SocialWaitScope(QPointer<SocialWaitBox> &slot, QWidget *parent, std::function<void()> cancel);
    ~SocialWaitScope() { end(); }
    SocialWaitScope(const SocialWaitScope &) = delete;
    SocialWaitScope &operator=(const SocialWaitScope &) = delete;

    // For oauth::socialRound: shows this round's box.
    oauth::WaitShown shower();
    void end();

private:
    QPointer<SocialWaitBox> &slot_;
    QWidget *parent_;
    std::function<void()> cancel_;
    SocialWaitBox *mine_ = nullptr;
};
