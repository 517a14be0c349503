/*
 * Runs the sign-in window from its first showing to the hand-over to the program. Form_Load must
 * succeed before the window is shown, since it reads the settings and sets the title; the first
 * showing then queues Form_activate, which fetches the notices and fills in the remembered
 * sign-in. A password sign-in and a social one take separate ways but meet in psPostLogin, which
 * emits signedIn and closes the window. closeEvent then stores the sign-in, unless ending_ says
 * that the program is being left. msProvider and msLoginId carry the account between these steps,
 * because the id field may show a placeholder instead.
 */
#include "shell/ui/login_form.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "common/online_service.h"
#include "common/ui/window_helpers.h"
#include "common/web_client.h"
#include "shell/account_login.h"
#include "shell/frame_placement.h"
#include "shell/social_round.h"
#include "shell/ui/browser_wait.h"
#include "shell/remembered_login.h"
#include "shell/sign_in_texts.h"
#include "shell/update_check.h"
#include "shell/user_settings.h"
#include "common/ui/twips.h"
#include "shell/ui/web_remote_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace {
const QString kSource = QStringLiteral("login_form.cpp");
const QColor kBack(182, 232, 221);
const QColor kBlink(255, 192, 192);

QFont uiFont(const char *family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel *transparentLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QPushButton *pictureButton(QWidget *parent, const QString &text, const QRect &place, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    // The button's height in pixels picks the font size. At 15 twips to the pixel, a height of 270
    // is 18 pixels and gets 8 points, while 360 is 24 pixels and gets 9.
    b->setFont(uiFont("NanumGothic", place.height() <= 20 ? 8 : 9, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#2b9983;color:white;border:1px solid #1d6b5b;"
                                    "border-radius:3px;padding:0px;} QPushButton:pressed{background:#1d6b5b;}"));
    return b;
}

// The strip of the three social sign-in buttons (google, kakao, naver from left to right).
QPixmap socialStrip(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(kBack);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    struct Zone { int left; QColor back; QColor text; const char *caption; };
    // The left edges repeat oauthLeft in build(), where the clickable labels are laid over this
    // picture. Change both together, or clicks will miss the drawn buttons.
    const Zone zones[] = {{60, QColor(255, 255, 255), QColor(60, 64, 67), "G  구글 로그인"},
                          {1770, QColor(254, 229, 0), QColor(25, 25, 25), "카카오 로그인"},
                          {3510, QColor(3, 199, 90), QColor(255, 255, 255), "N  네이버 로그인"}};
    p.setFont(uiFont("NanumGothic", 9, true));
    for (const Zone &z : zones) {
        const QRect r = twips::rect(z.left, 30, 1545, 345);
        p.setPen(QColor(160, 160, 160));
        p.setBrush(z.back);
        p.drawRoundedRect(r, 4, 4);
        p.setPen(z.text);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(z.caption));
    }
    return pm;
}
} // namespace

xFrmLoginAPI::xFrmLoginAPI(AppState &state, SecretStore &secrets, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), state_(state), secrets_(secrets),
      openUrl_(desktop::openUrl)
{
    // settings_ is read when the button is pressed, not here, so the page address is the one
    // Form_Load has loaded by then.
    runRemote_ = [this] {
        frmWebRemote remote(settings_.remotePage, openUrl_, this);
        remote.exec();
    };
    build();
}

xFrmLoginAPI::~xFrmLoginAPI() = default;

// Creates the controls and their connections but reads no settings and contacts no service. Labels
// have no clicked signal, so those that react to the mouse get this window as event filter and are
// served in eventFilter.
void xFrmLoginAPI::build()
{
    setObjectName(QStringLiteral("xFrmLoginAPI"));
    setWindowTitle(QStringLiteral("Brevold 로그인"));
    // Kept as the full height, because showNotices shortens the window when there is no scrolling
    // notice and must be able to restore it.
    fullHeight_ = twips::px(6300);
    setFixedSize(twips::px(5175), fullHeight_);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);

    auto *shape1 = new QFrame(this);
    shape1->setGeometry(twips::rect(135, 180, 4950, 465));
    shape1->setStyleSheet(QStringLiteral("border:4px solid rgb(43,153,131);"));
    auto *picture1 = new QWidget(this);
    picture1->setGeometry(twips::rect(165, 210, 4815, 384));
    Label1 = transparentLabel(picture1, QString(), twips::rect(60, 60, 4755, 280));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(uiFont("NanumGothicCoding", 11.25, true));
    Label1->installEventFilter(this);

    auto *frame1 = new QWidget(this);
    frame1->setGeometry(twips::rect(72, 780, 5025, 1260));
    gLblid[0] = transparentLabel(frame1, QStringLiteral("아 이 디"), twips::rect(324, 312, 1164, 228));
    gLblid[1] = transparentLabel(frame1, QStringLiteral("패스워드"), twips::rect(330, 660, 1170, 225));
    for (QLabel *l : gLblid) {
        l->setFont(uiFont("NanumGothic", 10, true));
        l->installEventFilter(this);
    }
    txtId = new QLineEdit(frame1);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setGeometry(twips::rect(1215, 216, 2265, 300));
    txtId->setFont(uiFont("NanumGothic", 11.25));
    txtId->setMaxLength(50);
    txtId->installEventFilter(this);
    txtPassWd = new QLineEdit(frame1);
    txtPassWd->setObjectName(QStringLiteral("txtPassWd"));
    txtPassWd->setGeometry(twips::rect(1215, 564, 2265, 336));
    txtPassWd->setFont(uiFont("NanumGothic", 11.25));
    txtPassWd->setMaxLength(50);
    txtPassWd->setEchoMode(QLineEdit::Password);
    txtPassWd->installEventFilter(this);
    xcmdOk = pictureButton(frame1, QStringLiteral("로그인"), twips::rect(3720, 180, 1020, 360),
                           QStringLiteral("xcmdOk"));
    xcmdCancel = pictureButton(frame1, QStringLiteral("취  소"), twips::rect(3720, 570, 1020, 360),
                               QStringLiteral("xcmdCancel"));
    xChkRem = new QCheckBox(QStringLiteral("아이디/패스워드 저장"), frame1);
    xChkRem->setGeometry(twips::rect(330, 1000, 2600, 240));
    xChkRem->setFont(uiFont("NanumGothic", 8.25));

    Image1 = new QLabel(this);
    Image1->setGeometry(twips::rect(0, 2190, 5115, 390));
    Image1->setPixmap(socialStrip(Image1->size()));
    const int oauthLeft[] = {60, 1770, 3510};
    const int oauthTop[] = {2220, 2250, 2250};
    for (int i = 0; i < 3; ++i) {
        // These labels are created after Image1 and so lie above it and receive the clicks. Their
        // captions are the provider names until Form_activate clears them, which leaves the
        // picture visible underneath.
        gLblOAuth[i] = transparentLabel(this, QString::fromLatin1(oauth::kSocialProviders[i]),
                                        twips::rect(oauthLeft[i], oauthTop[i], 1545, 375));
        gLblOAuth[i]->setCursor(Qt::PointingHandCursor);
        gLblOAuth[i]->installEventFilter(this);
    }

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setGeometry(twips::rect(67, 2670, 5025, 2595));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setFont(uiFont("NanumGothic", 9.75));

    Frame2 = new QWidget(this);
    Frame2->setGeometry(twips::rect(0, 5280, 5175, 1005));   // the window's width: the strip's line runs across it
    Frame2->installEventFilter(this);
    xCmdFindiD = pictureButton(Frame2, QStringLiteral("아이디/비번 찾기"), twips::rect(60, 30, 1260, 300),
                               QStringLiteral("xCmdFindiD"));
    xCmdMember = pictureButton(Frame2, QStringLiteral("회원가입"), twips::rect(1380, 30, 780, 300),
                               QStringLiteral("xCmdMember"));
    xCmdRemote = pictureButton(Frame2, QStringLiteral("원격지원"), twips::rect(1380, 360, 780, 270),
                               QStringLiteral("xCmdRemote"));
    xCmdAutoUpdate = pictureButton(Frame2, QStringLiteral("자동 업데이트"), twips::rect(2220, 360, 1290, 270),
                                   QStringLiteral("xCmdAutoUpdate"));
    // Stays hidden until Form_activate has asked whether an update exists.
    xCmdAutoUpdate->hide();
    lblInfo = transparentLabel(Frame2, QStringLiteral("프로그램 로딩중입니다..."), twips::rect(60, 700, 5055, 240));
    lblInfo->setFont(uiFont("NanumGothic", 9, true));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color:rgb(64,64,64);"));
    lblInfo->setCursor(Qt::PointingHandCursor);
    lblInfo->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &xFrmLoginAPI::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &xFrmLoginAPI::Timer2_Timer);

    connect(xcmdOk, &QPushButton::clicked, this, &xFrmLoginAPI::xcmdOk_Click);
    connect(xcmdCancel, &QPushButton::clicked, this, &xFrmLoginAPI::xcmdCancel_Click);
    connect(xCmdAutoUpdate, &QPushButton::clicked, this, &xFrmLoginAPI::xCmdAutoUpdate_Click);
    connect(xCmdRemote, &QPushButton::clicked, this, &xFrmLoginAPI::xCmdRemote_Click);
    const auto memberPage = [this] { open(web::serviceAddress(state_.serviceBase, QStringLiteral("/Member/Agree2.asp"))); };
    connect(xCmdFindiD, &QPushButton::clicked, this, memberPage);
    connect(xCmdMember, &QPushButton::clicked, this, memberPage);
    // Enter in the id field moves on to the password; Enter in the password field signs in like
    // the button.
    connect(txtId, &QLineEdit::returnPressed, txtPassWd, [this] { txtPassWd->setFocus(); });
    connect(txtPassWd, &QLineEdit::returnPressed, this, &xFrmLoginAPI::xcmdOk_Click);
    setTabOrder(txtId, txtPassWd);
    setTabOrder(txtPassWd, xcmdOk);
}

// Returns false when the screen is too small, after telling the user; the title and the folders
// are then left undone. Without a primary screen the size test is skipped.
bool xFrmLoginAPI::Form_Load()
{
    // The folders are known already: main determined them before any file was read.
    settings_ = shellsettings::load(state_);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        // The pixels are turned into twips first, the unit of the limits: at 15 twips to the
        // pixel, 1024 x 768 gives 15360 x 11520 and passes.
        if (!signin::screenLargeEnough(int(twips::of(s.width())), int(twips::of(s.height())))) {
            MsgBox(signin::screenTooSmallText(), vbOKOnly);
            return false;
        }
    }
    CenterForm(this);
    Label1->setText(state_.gsTitle);
    // The folder name is joined straight to gsAppPath, so that path has to end with a separator.
    // mkpath also succeeds when the folder is already there.
    QDir().mkpath(state_.gsAppPath + QStringLiteral("Excel"));
    QDir().mkpath(state_.gsAppPath + QStringLiteral("옵션"));
    return true;
}

void xFrmLoginAPI::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown more than once, but the start-up work is queued for the first time
    // only. The zero timer runs it from the event loop, after this event has been handled.
    if (!activatedOnce_) {
        activatedOnce_ = true;
        QTimer::singleShot(0, this, &xFrmLoginAPI::Form_activate);
    }
}

// The order matters: showNotices sets mainNotice_ before the notice box is filled from it, the
// user settings are loaded before fillRemembered asks about them, and fillRemembered sets
// msLoginId before the version step tests it. Also called again after the remote support window
// closes.
void xFrmLoginAPI::Form_activate()
{
    ++activations;
    // Each step is logged on failure and the sequence goes on.
    const auto step = [](auto &&f) {
        try {
            f();
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Form_activate"), e);
        } catch (const std::exception &e) {
            LogError(kSource, QStringLiteral("Form_activate"), toAppError(e));
        }
    };
    // Override cursors are stacked, so this needs exactly one restore. It is reached even after a
    // failed step, as step() catches the AppError or standard exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    step([this] {
        for (QLabel *l : gLblOAuth)
            l->clear();
    });
    step([this] { showNotices(); });
    step([this] {
        // Shown first and hidden again when the check returns true. If the check throws, the
        // button stays, so the user can still update by hand.
        xCmdAutoUpdate->show();
        if (update::AutoUpdLatest(state_, [](const QString &a) { return HttpGet(a); }))
            xCmdAutoUpdate->hide();
    });
    step([this] {
        RichTextBox1->setPlainText(signin::isNotice(mainNotice_) ? mainNotice_ : signin::defaultNotice());
    });
    step([this] { update::ensureStampFile(state_, QDate::currentDate()); });
    step([this] { usersettings::LoadUserSettings(state_); });
    step([this] { fillRemembered(); });
    step([this] {
        if (!msLoginId.isEmpty())
            update::GetVersion(state_, msLoginId, [](const QString &a) { return HttpGet(a); });
    });
    QApplication::restoreOverrideCursor();
}

void xFrmLoginAPI::showNotices()
{
    // This may be a repeated call, so the blinking stops here and starts again below only if the
    // new main notice is urgent.
    Timer1->stop();
    const QString folder = NoticeFolder(state_);
    const QString strip = GetPublicMessage(state_, folder, QStringLiteral("message2.txt"));
    infoLink.clear();
    if (signin::isNotice(strip)) {
        lblInfo->setText(signin::scrollingCaption(strip));
        // The strip turns its whole caption, leading blanks and all, through the line: that caption fits the line
        // (a long one in a smaller face, to 7 points), so the notice is never cut at the window's edge.
        lblInfo->setFont(fontFittingWidth(lblInfo->font(), lblInfo->text(), lblInfo->contentsRect().width(), 7));
        lblInfo->show();
        // An earlier call without a notice may have shortened the window by 280 twips, as the
        // other branch does, so the full height is set again.
        setFixedHeight(fullHeight_);
        Timer2->start(500);
        const QString link = GetPublicMessage(state_, folder, QStringLiteral("message3.txt"));
        // "not" is the failure text of a fetch. infoLink was cleared above, so a click on the
        // strip then does nothing.
        if (link != QLatin1String("not"))
            infoLink = link.trimmed();
    } else {
        // Without a scrolling notice the window loses the strip's line.
        setFixedHeight(fullHeight_ - twips::px(280));
        Timer2->stop();
        lblInfo->hide();
    }
    mainNotice_ = GetPublicMessage(state_, folder, QStringLiteral("message.txt"));
    if (signin::isUrgent(mainNotice_))
        Timer1->start(1000);
}

void xFrmLoginAPI::fillRemembered()
{
    const RememberedLogin r = remembered::read(state_, secrets_);
    txtId->setText(r.id);
    // The id is filled in any case, but the password is left out when the user settings refuse the
    // start.
    if (!usersettings::refusesStart(state_))
        txtPassWd->setText(r.password);
    xChkRem->setChecked(r.remember);
    msProvider = r.provider;
    // Taken before the placeholder below replaces the text, so msLoginId keeps the real id of a
    // social account.
    msLoginId = txtId->text();
    if (!msProvider.isEmpty()) {
        txtId->setText(login::socialPlaceholder(msProvider));
        txtPassWd->clear();
    }
}

void xFrmLoginAPI::Timer1_Timer()
{
    QPalette pal = RichTextBox1->palette();
    const QColor base = QApplication::palette().color(QPalette::Base);
    // Compares the box's present colour with the application's normal one and sets the other, so
    // each tick switches between the two without a flag of its own.
    pal.setColor(QPalette::Base, pal.color(QPalette::Base) == base ? kBlink : base);
    RichTextBox1->setPalette(pal);
}

void xFrmLoginAPI::Timer2_Timer() { lblInfo->setText(signin::rotateLeft(lblInfo->text())); }

void xFrmLoginAPI::lblInfo_Click()
{
    // The untrimmed link can be tested because isOpenableLink trims it itself.
    if (!infoLink.isEmpty() && signin::isOpenableLink(infoLink))
        openUrl_(QUrl(infoLink.trimmed()));
}

void xFrmLoginAPI::open(const QString &address)
{
    if (signin::isOpenableLink(address))
        openUrl_(QUrl(address));
}

void xFrmLoginAPI::xcmdOk_Click()
{
    try {
        psApiLogin();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("xCmdOk_Click"), e);
        // An exception from the request skips psApiLogin's own restore, so the wait cursor is
        // removed here before the message is shown. With no override cursor set, the call does
        // nothing.
        QApplication::restoreOverrideCursor();
        MsgBox(login::errorText(e.number, e.description, e.source.isEmpty() ? kSource : e.source), vbExclamation,
               QStringLiteral("로그인"));
    } catch (const std::exception &ex) {
        const AppError e = toAppError(ex);
        LogError(kSource, QStringLiteral("xCmdOk_Click"), e);
        QApplication::restoreOverrideCursor();
        MsgBox(login::errorText(e.number, e.description, kSource), vbExclamation, QStringLiteral("로그인"));
    }
}

// Checks everything that needs no service first, and sends the password only after the address and
// the id have passed. Each refusal shows its message and leaves the window open for another try.
void xFrmLoginAPI::psApiLogin()
{
    // An untouched placeholder means that the remembered account belongs to a provider and has no
    // password to send. Once the user types another id, the texts differ and the ordinary way is
    // taken.
    if (!msProvider.isEmpty() && txtId->text() == login::socialPlaceholder(msProvider)) {
        MsgBox(login::socialPlaceholderText(msProvider), vbInformation);
        return;
    }
    if (txtPassWd->text().isEmpty()) {
        MsgBox(QStringLiteral("비밀번호를 입력하여주십시요"), vbOKOnly);
        txtPassWd->setFocus();
        return;
    }
    if (!login::mayCarryPassword(state_.serviceBase)) {
        MsgBox(login::insecureServiceText(), vbExclamation, QStringLiteral("로그인"));
        return;
    }
    if (refuseId(txtId->text()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    lastStatus = login::TryLoginStatus(state_, txtId->text(), txtPassWd->text(), &failure);
    QApplication::restoreOverrideCursor();
    if (lastStatus == 200) {
        // A password sign-in replaces a remembered social one. Without clearing the provider,
        // closeEvent would store this id together with the old provider.
        msProvider.clear();
        state_.gsLoginProvider.clear();
        msLoginId = txtId->text();
        psPostLogin(msLoginId);
        return;
    }
    // The user settings take part in the choice of message, so the status alone does not decide
    // whether the password is called wrong.
    if (login::isWrongPassword(lastStatus, usersettings::refusesStart(state_)))
        MsgBox(login::wrongPasswordText(), vbExclamation, QStringLiteral("암호오류"));
    else
        MsgBox(login::noAnswerText(lastStatus, failure), vbExclamation, QStringLiteral("로그인"));
    txtPassWd->clear();
    txtPassWd->setFocus();
}

bool xFrmLoginAPI::refuseId(const QString &id)
{
    if (login::acceptableAccountId(id))
        return false;
    MsgBox(login::badAccountIdText(), vbExclamation, QStringLiteral("로그인"));
    return true;
}

void xFrmLoginAPI::psPostLogin(const QString &id)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool taken = login::GetUserInfo(state_, id);
    QApplication::restoreOverrideCursor();
    if (!taken)
        return;   // the callers refused such an id already
    // Emitted before close(), so the signal goes out ahead of the saving in closeEvent and of any
    // message shown there.
    emit signedIn(id);
    close();
}

void xFrmLoginAPI::gLblOAuth_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    const QString provider = QString::fromLatin1(oauth::kSocialProviders[index]);
    // Each round keeps its own number. If the first click gets 1 and a second click during the
    // wait raises the counter to 2, the first round finds 1 != 2 when its wait ends and returns
    // silently.
    const int attempt = ++socialAttempt_;
    // Another sign-in started while this one waited (it replaced the listener) or the window closed: that one
    // has the last word.
    // 취소 in the wait box makes this round one that no longer speaks.
    SocialWaitScope wait(socialWait, this, [this] {
        // Raised before the listener stops, so that the round already counts as superseded when
        // its wait returns and no message about a cancelled sign-in follows.
        ++socialAttempt_;
        listener_.stop();
    });
    const oauth::SocialRound round = oauth::socialRound(listener_, state_.serviceBase, provider, openUrl_, socialTimeout_,
                                                        [&] { return attempt != socialAttempt_ || ending_; },
                                                        wait.shower(), withWaitPointer);
    // Takes the wait box away before a message box can appear. The scope's destructor would do so
    // only at the end of this method, after the messages.
    wait.end();
    switch (round.status) {
    case oauth::SocialRound::Insecure:
        MsgBox(login::insecureSocialText(), vbExclamation, QStringLiteral("로그인"));
        return;
    case oauth::SocialRound::NoPort:
        MsgBox(QStringLiteral("소셜 로그인 준비에 실패했습니다. (로컬 포트 열기 실패)"), vbExclamation);
        return;
    case oauth::SocialRound::Superseded: return;
    case oauth::SocialRound::Cancelled:
        MsgBox(QStringLiteral("소셜 로그인이 취소되었거나 시간이 초과되었습니다."), vbInformation);
        return;
    case oauth::SocialRound::NoAnswer:
        MsgBox(web::failureText(QStringLiteral("인증 서버 응답이 없습니다. 잠시 후 다시 시도해주세요."), round.failure),
               vbExclamation);
        return;
    case oauth::SocialRound::Answered: break;
    }
    const QString &reply = round.reply;
    const QString id = login::exchangedId(reply);
    // The exchange was answered but named no member, so the user is told to register and the
    // service's home page is opened.
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("소셜 계정에 연결된 회원 정보가 없습니다.\n"
                              "홈페이지에서 회원가입과 소셜 계정 연결을 먼저 완료해 주십시요."),
               vbInformation);
        open(state_.serviceBase);
        return;
    }
    if (refuseId(id))
        return;
    // The provider is recorded only after the id has been accepted; a failed or refused round
    // leaves the earlier account data as it was.
    state_.gsLoginProvider = provider;
    msProvider = provider;
    msLoginId = id;
    // Replaces any placeholder in the field with the account's real id.
    txtId->setText(id);
    psPostLogin(id);
}

void xFrmLoginAPI::xCmdAutoUpdate_Click()
{
    if (MsgBox(update::confirmText(), vbYesNo | vbQuestion, QStringLiteral("업데이트")) != vbYes)
        return;
    const update::Launch started = update::startUpdater(state_, settings_);
    // Only a started updater ends the program. In the other cases the message names the path that
    // was tried, and the window stays usable.
    if (started != update::Launch::Started) {
        MsgBox(update::missingText(shellsettings::updaterPath(state_, settings_)), vbExclamation,
               QStringLiteral("업데이트"));
        return;
    }
    // close() runs closeEvent first, so the sign-in data is stored before programEnd is emitted.
    close();
    emit programEnd();
}

void xFrmLoginAPI::xCmdRemote_Click()
{
    runRemote_();
    // Runs the start-up steps again, so the notices are fetched anew and the id and password
    // fields are refilled from the remembered sign-in.
    Form_activate();
}

void xFrmLoginAPI::xcmdCancel_Click()
{
    // Cancelling ends the program at once: the remembered sign-in stays as it was.
    ending_ = true;
    hide();
    emit programEnd();
}

void xFrmLoginAPI::txtId_DblClick()
{
    const auto pasted = signin::parsePaste(QGuiApplication::clipboard()->text());
    if (!pasted)
        return;
    if (MsgBox(signin::pasteQuestion(*pasted), vbYesNo | vbQuestion, QStringLiteral("붙여넣기")) != vbYes)
        return;
    // The pasted id belongs to a password sign-in, so a remembered provider must not be stored
    // with it.
    msProvider.clear();
    txtId->setText(pasted->id);
    txtPassWd->setText(pasted->password);
    // A complete pair puts the focus on the sign-in button, so the user can confirm at once. A
    // bare id, or "hong/" without a password, leads to the password field instead.
    if (pasted->hasSlash && !pasted->password.isEmpty())
        xcmdOk->setFocus();
    else
        txtPassWd->setFocus();
}

// A click on either caption, id or password, resets the stored window position; success passes
// without a message.
void xFrmLoginAPI::gLblid_Click()
{
    if (const safefile::Result written = placement::resetPosition(state_); !written)
        MsgBox(written.message, vbExclamation);
}

void xFrmLoginAPI::closeEvent(QCloseEvent *e)
{
    // False on a close that was not a cancel. It is set below once the data is stored, so a second
    // close event neither writes nor asks again.
    if (!ending_) {
        // Unloading after a sign-in: remember it, then reload the user settings.
        const QString id = msLoginId.isEmpty() ? txtId->text() : msLoginId;
        QString failure;
        // msLoginId goes before the field's text because the field may hold a social placeholder,
        // which must not be stored as an id.
        const auto written = remembered::write(state_, secrets_, id, txtPassWd->text(), xChkRem->isChecked(),
                                               msProvider, &failure);
        if (written == remembered::WriteResult::NotWritten)
            MsgBox(failure, vbExclamation);
        // The id was stored but the password was not. keyringNoticeDue decides whether this id
        // still needs the notice, and the notice is recorded as given before the box opens.
        if (written == remembered::WriteResult::WrittenWithoutPassword
            && remembered::keyringNoticeDue(state_, id)) {
            remembered::keyringNoticeGiven(state_, id);
            MsgBox(QStringLiteral("비밀번호를 보관할 키링(암호 보관함)을 사용할 수 없어 아이디만 저장했습니다.\n"
                                  "다음 로그인 때 비밀번호를 다시 입력해 주십시요."),
                   vbInformation);
        }
        ending_ = true;
        usersettings::LoadUserSettings(state_);
    }
    Timer1->stop();
    Timer2->stop();
    // Ends the wait of a social round that is still open; with ending_ set, that round returns
    // without a message.
    listener_.stop();
    e->accept();
}

// Gives the labels, the lower panel and the text fields their mouse and focus behaviour. Returning
// true keeps the event from the watched control; the other cases go on to it as usual.
bool xFrmLoginAPI::eventFilter(QObject *watched, QEvent *event)
{
    // The event is a mouse event only in the mouse cases.
    const auto button = [event] { return static_cast<QMouseEvent *>(event)->button(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if ((watched == Label1 || watched == Frame2) && button() == Qt::LeftButton) {
            // Only the title and the lower panel drag the window, which has no title bar of its
            // own to hold.
            FormDrag(this);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (button() != Qt::LeftButton)
            break;
        for (int i = 0; i < 3; ++i)
            if (watched == gLblOAuth[i]) {
                // The click can last as long as the whole browser round, since the handler returns
                // only when that round is over.
                gLblOAuth_Click(i);
                return true;
            }
        if (watched == gLblid[0] || watched == gLblid[1])
            gLblid_Click();
        else if (watched == lblInfo)
            lblInfo_Click();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == txtId) {
            txtId_DblClick();
            return true;
        }
        break;
    // The selection is put off until the focus event is finished. A mouse click that brought the
    // focus sets the text cursor afterwards and would undo a selection made here.
    case QEvent::FocusIn:
        if (watched == txtPassWd)
            QTimer::singleShot(0, txtPassWd, [this] { txtPassWd->selectAll(); });
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
