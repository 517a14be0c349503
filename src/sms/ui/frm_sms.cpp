/*
 * Builds a text-message window and runs it from start-up to close. The constructor lays out and
 * connects the widgets; Form_Load then reads the files, prices and remembered sign-in, and
 * Form_QueryUnload writes the files back once, whichever way the window closes. Button clicks go
 * through run to their handlers. Sending and showing results are function objects set by the
 * opener: a send goes from sendValues to sendCommand, and its outcome comes back to the ticks and
 * the balance. Sign-in, sending and results are all given the same session member.
 */
#include "sms/ui/frm_sms.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/web_client.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "platform/error_log.h"
#include "platform/secret_store.h"
#include "shell/loopback_receiver.h"
#include "shell/remembered_login.h"
#include "common/ui/twips.h"
#include "sms/ad_consent.h"
#include "sms/message_editing.h"
#include "sms/message_files.h"
#include "sms/send_choice.h"
#include "sms/sms_settings.h"
#include "sms/site_address.h"
#include "sms/ui/sms_message_box.h"
#include "sms/ui/sms_recipient_list.h"
#include "sms/ui/sms_saved_messages.h"
#include "sms/ui/sms_sign_in_panels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

using twips::place;

namespace {

const QString kSource = QStringLiteral("frmSmsAPI");
// These two tooltips are also the state of the results button: xCmdSendEnd_Click compares the
// tooltip with kRangeHidden to decide whether a press opens the date range or runs the query.
// Setting another text on the button would change what it does.
const QString kRangeHidden = QStringLiteral("날짜를 지정해 주신 후 다시 눌러주세요");
const QString kRangeShown = QStringLiteral("누르시면 조회 됩니다.");

// A step of the load or the close that may fail on its own: the others still run.
template <typename F> void step(const QString &procedure, F &&body)
{
    // Catches AppError alone; an exception of another type would leave the step and cut the load
    // or the close short.
    try {
        body();
    } catch (const AppError &e) {
        LogError(kSource, procedure, e);
    }
}

QString connectionProblemText(const QString &supportPhone)
{
    return QStringLiteral("인터넷 연결에 문제가 있습니다. 전화번호를 더블클릭하신 후 다음화면에서 아이피를 새로 입력해 "
                          "주세요.\n문의 : ")
        + supportPhone + QLatin1Char('.');
}

QDateEdit *dateBox(QWidget *parent, const char *name, double left, double top)
{
    auto *d = place(new QDateEdit, parent, name, left, top, 1500, 360);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

frmSms::frmSms(AppState &state, SecretStore &secrets, QWidget *parent)
    : QDialog(parent), state_(state), secrets_(secrets)
{
    build();
}

frmSms::~frmSms() = default;

void frmSms::build()
{
    setObjectName(QStringLiteral("frmSms"));
    setWindowTitle(QStringLiteral("단문-90자, 장문-2000자 문자메시지 보내기"));
    setFixedSize(twips::px(7560), twips::px(7740));

    // Built first because eventFilter reads signIn->xTxtSendNo whenever it is called, and the
    // filter is installed on lblYaeY further down.
    signIn = new SmsSignInPanels(this, state_, session);
    recipients = new SmsRecipientList(this);
    recipients->setCaption = [this](const QString &caption) { setWindowTitle(caption); };
    recipients->moveToMember = [this](qint64 key) {
        // Looked up when the list calls, because the opener can bind moveToMember only after this
        // constructor has run; unbound, nothing happens.
        if (moveToMember)
            moveToMember(key);
    };

    message = new SmsMessageBox(this);
    xChkMess = place(new QCheckBox(QStringLiteral("내용저장")), this, "xChkMess", 5850, 120, 1575, 285);

    xPicAdd = place(new QFrame, this, "xPicAdd", 4140, 450, 3285, 2450);
    xPicAdd->setFrameShape(QFrame::Box);
    xPicture = place(new QLabel, xPicAdd, "xPicture", 15, 15, 3255, 2420);
    xPicture->setScaledContents(true);
    cmdPDel = place(new QPushButton(QStringLiteral("-")), xPicAdd, "cmdPDel", 2970, 2130, 285, 285);
    cmdPDel->setToolTip(QStringLiteral("사진을 바꾸거나 지우실때 누르세요"));
    xPicAdd->hide();
    xCmdPic = place(new QPushButton(QStringLiteral("사진")), this, "xCmdPic", 4140, 5880, 1050, 375);

    xChkYaeY = place(new QCheckBox, this, "xChkYaeY", 5280, 5925, 255, 285);
    lblYaeY = place(new QLabel(QStringLiteral("예약")), this, "lblYaeY", 5550, 5925, 600, 285);
    lblYaeY->installEventFilter(this);
    DTPicker3 = dateBox(this, "DTPicker3", 4140, 6330);
    DTPicker4 = place(new QTimeEdit, this, "DTPicker4", 5700, 6330, 1725, 360);
    DTPicker4->setDisplayFormat(QStringLiteral("hh:mm"));
    DTPicker3->hide();
    DTPicker4->hide();

    XBtSend = place(new QPushButton(QStringLiteral("보내기")), this, "XBtSend", 4140, 6810, 1590, 420);
    xCmdSendEnd = place(new QPushButton(QStringLiteral("전송결과")), this, "xCmdSendEnd", 5835, 6810, 1590, 420);
    xCmdSendEnd->setToolTip(kRangeHidden);
    DTPicker1 = dateBox(this, "DTPicker1", 4140, 7290);
    gLblDash = place(new QLabel(QStringLiteral("~")), this, "gLblDash", 5700, 7320, 180, 285);
    DTPicker2 = dateBox(this, "DTPicker2", 5925, 7290);
    for (QWidget *w : std::initializer_list<QWidget *>{DTPicker1, gLblDash, DTPicker2})
        w->hide();
    xCmdAdd = place(new QPushButton(QStringLiteral("전체 광고수신날짜 기록")), this, "xCmdAdd", 60, 7290, 3870, 360);
    xCmdAdd->hide();

    saved = new SmsSavedMessages(this);
    // Reads the price when asked, since Form_Load sets session.longPrice only after build has run.
    saved->longPrice = [this] { return session.longPrice; };
    saved->apply = [this](const QString &entry, bool longMessage) {
        message->setLongFlag(longMessage);
        message->setText(entry);
    };

    signIn->xTxtSendNo->installEventFilter(this);
    connect(xChkYaeY, &QCheckBox::toggled, this, [this] { xChkYaeY_Click(); });
    // Connects a button to a member function by way of run, so that RunEvent gets the procedure's
    // name along with the window's source name and title.
    const auto bind = [this](QPushButton *button, const char *procedure, void (frmSms::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, procedure, handler] {
            run(QString::fromLatin1(procedure), [this, handler] { (this->*handler)(); });
        });
    };
    bind(XBtSend, "XBtSend_Click", &frmSms::XBtSend_Click);
    bind(xCmdSendEnd, "xCmdSendEnd_Click", &frmSms::xCmdSendEnd_Click);
    bind(xCmdAdd, "xCmdAdd_Click", &frmSms::xCmdAdd_Click);
    // No default button: Enter in a box never sends nor edits the message; the number box's Enter adds its
    // number.
    withoutDefaultButton(this);
}

void frmSms::run(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void frmSms::Form_Load()
{
    const QString folder = state_.gsAppPath;
    DTPicker3->setDate(QDate::currentDate());
    DTPicker4->setTime(QTime::currentTime());
    step(QStringLiteral("Form_Load"), [&] { QDir().mkpath(folder + QStringLiteral("옵션")); });
    step(QStringLiteral("Form_Load"), [&] { saved->setEntries(smsfiles::readSavedMessages(folder)); });
    session.shortPrice = sms::kShortPrice;
    session.longPrice = sms::kLongPrice;
    message->setText(QString());

    step(QStringLiteral("Form_Load"), [&] {
        const RememberedLogin remembered = remembered::read(state_, secrets_);
        // Kept as found at load, before the boxes can be overwritten: at close, rememberSignIn
        // compares the session with them to see whether the password of this id has changed.
        rememberedId_ = remembered.id;
        rememberedPassword_ = remembered.password;
        signIn->xTxtId->setText(remembered.id);
        signIn->xTxtPass->setText(remembered.password);
        signIn->xChkRem->setChecked(remembered.remember);
        // A sign-in through a provider comes first: the id box then shows the provider's name in
        // place of an id, the password box is emptied and no automatic sign-in is tried. Otherwise
        // one is tried only when both id and password were remembered.
        if (!state_.gsLoginProvider.isEmpty()) {
            signIn->xTxtId->setText(oauth::OAuthProvKo(state_.gsLoginProvider) + QStringLiteral(" 로그인"));
            signIn->xTxtPass->clear();
        } else if (!remembered.id.isEmpty() && !remembered.password.isEmpty()) {
            signIn->XbtLogin_Click(true);
            if (signIn->lastUnanswered) {
                // No connection to the service: the user may correct its address.
                MsgBox(web::failureText(connectionProblemText(smssettings::load(state_).supportPhone),
                                        signIn->lastReason));
                xTxtSendNo_DblClick();
            }
        }
    });

    step(QStringLiteral("Form_Load"), [&] {
        const QString last = smsfiles::readLastMessage(folder);
        if (smsedit::isLong(last.trimmed()))
            message->setLongFlag(true);
        message->setText(last);
    });
    step(QStringLiteral("Form_Load"), [&] { xChkMess->setChecked(smsfiles::readKeepContent(folder)); });
    // Both ends start at today, which already meets the same-month rule of xCmdSendEnd_Click.
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    // Comes after the last message is restored, because it looks at that text.
    showConsentButtonIfAsked();
}

void frmSms::setRecipients(const members::Recipients &list)
{
    recipients->fill(list.lines, list.memberKeys);
    recipients->List1->show();
}

void frmSms::showConsentButtonIfAsked()
{
    // Shows the button but does not hide it again, so once a text has asked for it, it stays when
    // the text changes.
    if (sms::recordsAdConsent(message->text()))
        xCmdAdd->show();
}

void frmSms::rememberSignIn()
{
    // Unticked, the remembered sign-in is forgotten, for the program's sign-in window too: the user's choice on a
    // shared computer.
    if (!signIn->xChkRem->isChecked()) {
        QString failure;
        // Thrown for the step in Form_QueryUnload to catch and log, so that the remaining files
        // are still written.
        if (remembered::forget(state_, secrets_, &failure) == remembered::WriteResult::NotWritten)
            throw AppError(AppError::PathFileAccess, failure, kSource);
        return;
    }
    // Ticked, the sign-in window's file stays as it left it; only the keyring learns a changed password of the id
    // it remembers, after that password signed in.
    if (session.socialSignIn || !session.signedIn)
        return;
    // With id A and password p1 remembered, signing in as A with p2 writes p2 to the keyring;
    // signing in as A with p1, or as B, writes nothing.
    if (rememberedId_.isEmpty() || session.accountId != rememberedId_ || session.password.isEmpty()
        || session.password == rememberedPassword_)
        return;
    secrets_.write(remembered::keyringKey(state_, rememberedId_), session.password);
}

void frmSms::Form_QueryUnload()
{
    // One closing can come here twice: QDialog::closeEvent calls reject, which ends in done, and
    // both overrides run this method. The flag is set before the work and not reset, so one window
    // object saves once.
    if (unloaded_)
        return;
    unloaded_ = true;
    signIn->endSocialWait();
    const QString folder = state_.gsAppPath;
    const bool keep = xChkMess->isChecked();
    step(QStringLiteral("Form_QueryUnload"), [&] { rememberSignIn(); });
    step(QStringLiteral("Form_QueryUnload"), [&] { smsfiles::writeLastMessage(folder, message->text(), keep); });
    if (signIn->everSignedIn)
        step(QStringLiteral("Form_QueryUnload"),
             [&] { smsfiles::writeSenderNumber(folder, signIn->xTxtSendNo->text()); });
    // Unticked, the stored list of saved messages is left as it was; the last message and the tick
    // itself go to their writers either way.
    if (keep)
        step(QStringLiteral("Form_QueryUnload"),
             [&] { smsfiles::writeSavedMessages(folder, message->text(), saved->entries()); });
    step(QStringLiteral("Form_QueryUnload"), [&] { smsfiles::writeKeepContent(folder, keep); });
}

void frmSms::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

// Also reached by Esc and by code that ends the dialog, neither of which sends a close event.
void frmSms::done(int result)
{
    Form_QueryUnload();
    QDialog::done(result);
}

void frmSms::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    message->xTxtMessage->setFocus();
}

// Takes a copy of what the widgets hold now. lines, ticked and memberKeys are parallel lists, so
// one index means the same recipient in the three of them.
SmsSendValues frmSms::sendValues() const
{
    SmsSendValues v;
    v.lines = recipients->lines();
    v.ticked = recipients->ticks();
    v.memberKeys = recipients->memberKeys();
    v.text = message->text();
    v.longFlag = message->longFlag();
    v.reserved = xChkYaeY->isChecked();
    const QTime at = DTPicker4->time();
    // The picker shows hours and minutes but was loaded with the current time, seconds included.
    // Rebuilding the time drops them: 14:05:37 becomes 14:05:00.
    v.reservation = QDateTime(DTPicker3->date(), QTime(at.hour(), at.minute()));
    // The name counts only while the picture panel is on. isHidden gives the panel's own state,
    // whereas isVisible would also be false while the window itself is not shown.
    v.pictureName = xPicAdd->isHidden() ? QString() : pictureName;
    return v;
}

void frmSms::XBtSend_Click()
{
    if (!sendCommand) {
        MsgBox(QStringLiteral("문자 보내기를 준비하지 못했습니다."), vbExclamation);
        return;
    }
    const SmsSendValues values = sendValues();
    // The session goes in by reference, so the command can change it; the balance is shown again
    // below whether or not the send was accepted.
    const SmsSendOutcome outcome = sendCommand(session, values);
    if (outcome.accepted) {
        // Taken before untickAll, which clears the ticks this list is read from; xCmdAdd_Click
        // falls back on it afterwards.
        lastSentKeys_ = recipients->tickedMemberKeys();
        recipients->untickAll();
    }
    signIn->showBalance();
    showConsentButtonIfAsked();
}

void frmSms::xCmdSendEnd_Click()
{
    if (!signIn->signedIn()) {
        MsgBox(QStringLiteral("로그인을 먼저 해주십시요!!"));
        return;
    }
    // The first press opens the range and returns, the second runs the query. A refused range
    // leaves the tooltip and the pickers as they are, so the user can correct the dates and press
    // again.
    if (xCmdSendEnd->toolTip() == kRangeHidden) {
        xCmdSendEnd->setToolTip(kRangeShown);
        for (QWidget *w : std::initializer_list<QWidget *>{DTPicker1, gLblDash, DTPicker2})
            w->show();
        return;
    }
    const QString yyyyMM = QStringLiteral("yyyyMM");
    // Year and month are compared together: 1 and 31 January of one year pass, 31 January and 1
    // February do not, nor does January of two different years.
    if (DTPicker1->date().toString(yyyyMM) != DTPicker2->date().toString(yyyyMM)) {
        MsgBox(QStringLiteral("같은 월만 검색됩니다."));
        return;
    }
    xCmdSendEnd->setToolTip(kRangeHidden);
    for (QWidget *w : std::initializer_list<QWidget *>{DTPicker1, gLblDash, DTPicker2})
        w->hide();
    if (showResults)
        showResults(session, DTPicker1->date(), DTPicker2->date());
}

void frmSms::xCmdAdd_Click()
{
    // The members the message goes to: those ticked now, or those of the send just made (whose ticks it cleared).
    QList<qint64> keys = recipients->tickedMemberKeys();
    if (keys.isEmpty())
        keys = lastSentKeys_;
    if (keys.isEmpty()) {
        MsgBox(QStringLiteral("수신동의 일자를 기록할 회원이 선택되지 않았습니다."));
        return;
    }
    if (!state_.gdbMember) {
        MsgBox(QStringLiteral("열린 회원 화일이 없습니다."), vbExclamation);
        return;
    }
    QList<qint64> members;
    // A member found on several lines counts once: keys 5, 5, 9 become 5, 9, and the question
    // speaks of 2.
    for (qint64 key : keys)
        if (!members.contains(key))
            members << key;
    if (MsgBox(smsconsent::questionText(int(members.size())), vbYesNo | vbQuestion) != vbYes)
        return;
    // Read once, after the confirmation, so that the date written and the date reported agree even
    // across midnight.
    const QDate today = QDate::currentDate();
    const int written = smsconsent::writeConsent(*state_.gdbMember, members, today);
    MsgBox(smsconsent::doneText(today, written));
}

void frmSms::xTxtSendNo_DblClick()
{
    // Handles its errors here because it is called from eventFilter and Form_Load and not through
    // run; Qt does not support an exception passing out of an event handler.
    try {
        const QString current = smssite::read(state_.gsWinDir, state_.serviceBase);
        const QString answer = InputBox(smssite::questionText(), smssite::titleText(), current).trimmed();
        if (answer.isEmpty())
            return;
        if (const std::optional<QString> refusal = smssite::refusal(answer)) {
            MsgBox(*refusal, vbExclamation, smssite::titleText());
            return;
        }
        if (MsgBox(smssite::confirmText(answer), vbYesNo | vbQuestion, smssite::titleText()) != vbYes)
            return;
        smssite::write(state_.gsWinDir, answer);
        MsgBox(smssite::changedText(answer));
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xTxtSendNo_DblClick"), e);
        MsgBox(e.description, vbExclamation, smssite::titleText());
    }
}

// Changing the box emits toggled, which runs xChkYaeY_Click, so the pickers follow without a call
// here.
void frmSms::lblYaeY_Click() { xChkYaeY->setChecked(!xChkYaeY->isChecked()); }

void frmSms::xChkYaeY_Click()
{
    const bool on = xChkYaeY->isChecked();
    DTPicker3->setVisible(on);
    DTPicker4->setVisible(on);
}

bool frmSms::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == signIn->xTxtSendNo && event->type() == QEvent::MouseButtonDblClick) {
        xTxtSendNo_DblClick();
        // Taking the event keeps the line edit from selecting the word under the pointer.
        return true;
    }
    if (watched == lblYaeY && event->type() == QEvent::MouseButtonRelease) {
        lblYaeY_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
