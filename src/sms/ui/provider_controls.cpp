/*
 * Puts a choice between two sending services into a container, with a link label for connecting
 * Aligo and a line for its counts. The radio buttons hold the choice: CurrentProvider reads it
 * from them, and select sets them and copies it to the session. RefreshProvider restores a saved
 * choice without writing it back, while the click handlers refresh the balance and then save.
 * bAligoSetup collects the login details and links the account, and its result decides whether
 * Aligo may be selected.
 */
#include "sms/ui/provider_controls.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/sms_settings.h"
#include "sms/ui/aligo_key_dialog.h"

#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace sms {
namespace {

const QString kSource = QStringLiteral("frmSmsAPI");
const QString kTitle = QStringLiteral("알리고");

// The settings with the guide's address made whole, as the key box links to it.
SmsSettings linkSettings(const AppState &state)
{
    SmsSettings s = smssettings::load(state);
    s.aligoGuide = smssettings::pageAddress(state, s.aligoGuide);
    return s;
}

} // namespace

ProviderControls::ProviderControls(AppState &state, SmsSession &session, QWidget *container)
    : QObject(container), state_(state), session_(session), container_(container)
{
    const QFont font = fonts::font(QStringLiteral("굴림"), 9);

    optProvDS = twips::place(new QRadioButton(QStringLiteral("Dastrel")), container, "optProvDS", 150, 60, 1250, 285);
    optProvAL = twips::place(new QRadioButton(QStringLiteral("알리고")), container, "optProvAL", 1420, 60, 950, 285);
    for (QRadioButton *b : {optProvDS, optProvAL}) {
        b->setFont(font);
        b->setAutoFillBackground(false);   // the panel's own colour shows through
        // A child added to a container that is already visible stays hidden until it is shown
        // explicitly.
        b->show();
    }

    cmdAligo = twips::place(new QLabel(QStringLiteral("알리고 연동")), container, "cmdAligo", 2450, 90, 0, 0);
    cmdAligo->setFont(font);
    styleLinkLabel(cmdAligo, QStringLiteral("알리고 아이디와 API Key 를 연결합니다"));
    // The label is placed with zero size and gets its real one here, once text, font and style are
    // set.
    cmdAligo->adjustSize();
    cmdAligo->installEventFilter(this);
    cmdAligo->show();

    lblAligoCnt = twips::place(new QLabel, container, "lblAligoCnt", 300, 1530, 3400, 225);
    lblAligoCnt->setFont(font);
    lblAligoCnt->setAlignment(Qt::AlignCenter);
    lblAligoCnt->setStyleSheet(QStringLiteral("color: rgb(64,64,64); background: transparent;"));
    lblAligoCnt->hide();

    connect(optProvDS, &QRadioButton::clicked, this, [this] { RunEvent(kSource, QStringLiteral("optProvDS_Click"),
                                                                        state_.gsTitle, [this] { optProvDS_Click(); }); });
    connect(optProvAL, &QRadioButton::clicked, this, [this] { RunEvent(kSource, QStringLiteral("optProvAL_Click"),
                                                                        state_.gsTitle, [this] { optProvAL_Click(); }); });

    // The lambda reads openUrl when it is called, so the assignment further down, or a later
    // replacement, takes effect.
    askKey = [this](const QString &userId, const QString &mask) {
        return xFrmAligo::AskKey(userId, mask, linkSettings(state_), openUrl, container_->window());
    };
    askPassword = [this] {
        return QInputDialog::getText(container_->window(), QStringLiteral("알리고 연동"),
                                     QStringLiteral("확인을 위해 Dastrel 비밀번호를 입력하세요."), QLineEdit::Password);
    };
    openUrl = desktop::openUrl;

    select(false);
}

QString ProviderControls::CurrentProvider() const
{
    // An empty string stands for Dastrel, so callers test isEmpty() to tell the two apart.
    return optProvAL->isChecked() ? QStringLiteral("aligo") : QString();
}

void ProviderControls::select(bool aligo)
{
    // Both radio handlers return at once while the lock is set, so a selection made by code cannot
    // start the setup or save the choice. The session's copy is then taken from the buttons
    // themselves.
    mbProvLock = true;
    (aligo ? optProvAL : optProvDS)->setChecked(true);
    mbProvLock = false;
    session_.providerChoice = CurrentProvider();
}

BalanceLine ProviderControls::balance() const { return balanceLine(session_, !CurrentProvider().isEmpty()); }

void ProviderControls::RefreshProvider()
{
    // Needs session_.link to be filled in already, because the saved choice is weighed against it.
    // The balance is shown before the warning, whose box holds up everything after it.
    select(restoresAligo(readProviderFile(state_.gsAppPath), session_.link));
    ShowProviderBalance();
    const QString warning = aligoBalanceWarning(session_.link, !CurrentProvider().isEmpty());
    if (!warning.isEmpty())
        MsgBox(warning, vbExclamation, kTitle);
}

void ProviderControls::ShowProviderBalance()
{
    // The session is brought into line first because balance() computes from it.
    session_.providerChoice = CurrentProvider();
    const BalanceLine line = balance();
    lblAligoCnt->setText(line.counts);
    lblAligoCnt->setVisible(line.countsShown);
    emit changed();
}

void ProviderControls::SaveProvider()
{
    const bool aligo = !CurrentProvider().isEmpty();
    writeProviderFile(state_.gsAppPath, aligo);   // a file that cannot be written only loses the choice next time
    // Runs whether or not the file was written, so the choice holds for this session. A click
    // handler emits changed() twice, here and in ShowProviderBalance, so slots must bear repeated
    // calls.
    setChoice(session_, aligo);
    emit changed();
}

// Asks for user id, key and password in turn. An empty answer to any of them returns false before
// linkAligo is called, so cancelling leaves the session's link untouched. An id of blanks only is
// trimmed to nothing and counts as cancelled.
bool ProviderControls::bAligoSetup()
{
    const SmsSettings settings = smssettings::load(state_);
    const QString userId =
        InputBox(userIdPrompt(state_, settings), QStringLiteral("알리고 연동 (1/2)"), session_.link.aligoUserId).trimmed();
    if (userId.isEmpty())
        return false;
    const QString key = askKey(userId, maskFor(userId, session_.link));
    if (key.isEmpty())
        return false;
    // The password is asked for only when the session holds none.
    QString password = session_.password;
    if (password.isEmpty())
        password = askPassword();
    if (password.isEmpty())
        return false;
    LinkOutcome outcome;
    {
        WaitPointer wait;
        outcome = linkAligo(state_, session_, userId, key, password);
    }
    MsgBox(outcome.message, outcome.ok ? vbInformation : vbExclamation, kTitle);
    return outcome.ok;
}

void ProviderControls::optProvDS_Click()
{
    if (mbProvLock)
        return;
    ShowProviderBalance();
    SaveProvider();
}

void ProviderControls::optProvAL_Click()
{
    if (mbProvLock)
        return;
    // Setup runs only while no account is linked. If it is cancelled or fails, Dastrel is selected
    // again and the steps below still run: CurrentProvider() is then empty, so Dastrel is what
    // gets shown and saved.
    if (!session_.link.linked() && !bAligoSetup())
        select(false);
    ShowProviderBalance();
    SaveProvider();
}

void ProviderControls::cmdAligo_Click()
{
    // Unlike the radio button, this starts setup even when an account is linked, so the link can
    // be changed. Cancelling or failing here leaves the selected service and the saved choice as
    // they were.
    if (!bAligoSetup())
        return;
    select(true);
    ShowProviderBalance();
    SaveProvider();
}

bool ProviderControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmdAligo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        RunEvent(kSource, QStringLiteral("cmdAligo_Click"), state_.gsTitle, [this] { cmdAligo_Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Each widget may be null and is then skipped, so a window can pass just the ones it has.
void showBalanceLine(const BalanceLine &line, QLabel *caption, QLabel *amount, QWidget *topUp)
{
    if (caption)
        caption->setText(line.caption);
    if (amount) {
        amount->setText(line.amount);
        amount->setToolTip(line.amountTip);
    }
    if (topUp)
        topUp->setToolTip(line.topUpTip);
}

} // namespace sms
