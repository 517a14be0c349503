/*
 * Builds the texts and the box shown while a browser has the sign-in. SocialWaitScope ties a box
 * to one round: shower() hands out the callback that puts it into the window's slot, and end()
 * removes it. The slot is shared between rounds, so a round deletes it at its end only when the
 * box in it is its own.
 */
#include "shell/ui/browser_wait.h"

#include "common/ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

namespace browserwait {

QLabel *addressLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    // Keeps characters such as "&" and "<" in an address from being read as markup, so that the
    // copied text is exact.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QString noBrowserText(const QString &address)
{
    return QStringLiteral("인터넷 브라우저를 열지 못했습니다.\n"
                          "아래 주소를 복사하여 브라우저의 주소창에 입력해 주십시요.\n\n")
        + address.trimmed();
}

QString signInWaitText(const QString &address)
{
    return QStringLiteral("인터넷 브라우저에서 로그인을 마쳐 주십시요.\n"
                          "브라우저가 보이지 않으면 아래 주소를 복사하여 브라우저의 주소창에 입력해 주십시요.\n\n")
        + address.trimmed();
}

} // namespace browserwait

SocialWaitBox::SocialWaitBox(QWidget *parent, std::function<void()> cancel)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cancel_(std::move(cancel))
{
    setObjectName(QStringLiteral("SocialWaitBox"));
    setWindowTitle(QStringLiteral("소셜 로그인"));
    setFixedSize(twips::px(7200), twips::px(2700));
    lblInfo = browserwait::addressLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(twips::rect(240, 240, 6720, 1680));
    xCmdCancel = new QPushButton(QStringLiteral("취  소"), this);
    xCmdCancel->setObjectName(QStringLiteral("xCmdCancel"));
    xCmdCancel->setGeometry(twips::rect(5940, 2040, 1020, 420));
    xCmdCancel->setDefault(true);
    connect(xCmdCancel, &QPushButton::clicked, this, &SocialWaitBox::reject);
}

void SocialWaitBox::showFor(const QUrl &address, bool browserStarted)
{
    const QString text = address.toString(QUrl::FullyEncoded);
    lblInfo->setText(browserStarted ? browserwait::signInWaitText(text) : browserwait::noBrowserText(text));
    show();
}

void SocialWaitBox::reject()
{
    // The box is hidden before the callback runs. Closing it by its title bar or with Escape comes
    // through here as well.
    QDialog::reject();
    // The callback is taken out of the member first, so a second reject() finds it empty and does
    // nothing more.
    if (auto cancel = std::exchange(cancel_, nullptr))
        cancel();
}

SocialWaitScope::SocialWaitScope(QPointer<SocialWaitBox> &slot, QWidget *parent, std::function<void()> cancel)
    : slot_(slot), parent_(parent), cancel_(std::move(cancel))
{
}

oauth::WaitShown SocialWaitScope::shower()
{
    // The callback holds a pointer to this scope, so the scope must outlive the round that calls
    // it.
    return [this](const QUrl &address, bool started) {
        // Removes an earlier round's box; the QPointer turns null by itself.
        delete slot_.data();
        slot_ = new SocialWaitBox(parent_, cancel_);
        mine_ = slot_;
        mine_->showFor(address, started);
    };
}

void SocialWaitScope::end()
{
    // mine_ is a plain pointer and may outlive its box. It is only compared here, and the deletion
    // goes through the slot, which is null once the box is gone.
    if (mine_ && slot_ == mine_)
        delete slot_.data();
    mine_ = nullptr;
}
