/*
 * Shows a fixed-size dialog that hands a page address to the desktop's browser and reports the
 * result beside bank transfer and price lines. The first show event opens the page and cmdOpen
 * repeats it; both run openPaymentPage, where each outcome ends as a text in lblInfo.
 * xCmdMoney_Click loads the settings and either opens a plain page or runs the dialog modally. The
 * dialog keeps its own address and opener, but reads session and settings only while it is being
 * built.
 */
#include "sms/ui/frm_web.h"

#include "common/app_state.h"
#include "platform/fonts.h"
#include "common/ui/window_helpers.h"
#include "common/ui/twips.h"
#include "sms/web_pages.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QShowEvent>

namespace sms {
namespace {

// The width and height passed here are provisional: adjustSize shrinks the label to its text, and
// has to come after the font and style it measures with.
QLabel *detailLabel(QWidget *parent, const char *name, const QString &text, double top)
{
    QLabel *label = twips::place(new QLabel(text), parent, name, 300, top, 7000, 225);
    label->setFont(fonts::font(QStringLiteral("굴림"), 9, true));
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,128); background: transparent;"));
    label->adjustSize();
    return label;
}

} // namespace

frmWeb::frmWeb(QString address, const SmsSession &session, const SmsSettings &settings, desktop::UrlOpener openUrl,
               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      address_(std::move(address)), openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowTitle(QStringLiteral("결재 화면"));
    setFixedSize(twips::px(7515), twips::px(4695));
    setStyleSheet(QStringLiteral("QDialog{background: white;}"));

    lblInfo = twips::place(new QLabel, this, "lblInfo", 300, 240, 6900, 2900);
    lblInfo->setWordWrap(true);
    // Plain text shows the address literally; the label's default mode could take characters in it
    // for markup.
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = detailLabel(this, "Label1", transferAccountLine(settings), 3210);
    Label2 = detailLabel(this, "Label2", transferHolderLine(settings), 3450);
    gLblOneMoney = detailLabel(this, "gLblOneMoney", priceLine(session), 3690);

    cmdOpen = twips::place(new QPushButton(QStringLiteral("결재 페이지 열기")), this, "cmdOpen", 4500, 4110, 1620,
                           420);
    // A larger font widens it to the left, away from 닫  기, with the style's margin kept around its caption.
    const int designWidth = cmdOpen->width(), right = cmdOpen->geometry().right();
    widenToCaption(cmdOpen);
    if (cmdOpen->width() > designWidth) {
        cmdOpen->resize(cmdOpen->width() + style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, cmdOpen),
                        cmdOpen->height());
        // QRect::right() is x + width - 1, hence the + 1. With x 300 and width 108, right is 407;
        // widened to 130 the button moves to 278, and its right edge is still 407.
        cmdOpen->move(right - cmdOpen->width() + 1, cmdOpen->y());
    }
    connect(cmdOpen, &QPushButton::clicked, this, &frmWeb::openPaymentPage);
    xCmdExit = twips::place(new QPushButton(QStringLiteral("닫  기")), this, "xCmdExit", 6240, 4110, 1020, 420);
    xCmdExit->setToolTip(QStringLiteral("End"));
    xCmdExit->setStyleSheet(QStringLiteral("background: rgb(192,192,255);"));
    connect(xCmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmWeb::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events, so the flag limits the automatic opening to the first.
    // It is set before the call and stays set when opening fails; after that only the button tries
    // again.
    if (!opened_) {
        opened_ = true;
        openPaymentPage();
    }
}

void frmWeb::openPaymentPage()
{
    // A refused address disables the button for good, since address_ does not change during the
    // window's life. A browser that fails to start leaves it enabled for another try. An empty
    // opener is tested before the call and ends in that last branch too.
    if (!isOpenablePage(address_)) {
        lblInfo->setText(QStringLiteral("충전 페이지 주소가 안전한 연결(https)이 아니어서 열지 않았습니다.\n"
                                        "설정의 충전 페이지 주소를 확인해 주십시요.\n\n")
                         + address_);
        cmdOpen->setEnabled(false);
    } else if (openUrl_ && openUrl_(QUrl(address_.trimmed()))) {
        lblInfo->setText(QStringLiteral("문자 충전 페이지를 인터넷 브라우저에서 열었습니다.\n"
                                        "결재를 마치신 뒤 이 창을 닫아 주십시요. 새 잔액은 다시 로그인하면 "
                                        "보입니다.\n\n무통장 입금도 아래 계좌로 하실 수 있습니다.\n\n")
                         + address_);
    } else {
        lblInfo->setText(QStringLiteral("인터넷 브라우저를 열지 못했습니다.\n"
                                        "아래 주소를 복사하여 브라우저의 주소창에 입력해 주십시요.\n\n")
                         + address_.trimmed());
    }
}

bool xCmdMoney_Click(const AppState &state, const SmsSession &session, bool aligo, const desktop::UrlOpener &openUrl,
                     QWidget *parent)
{
    const SmsSettings settings = smssettings::load(state);
    if (aligo) {
        openPage(openUrl, settings.aligoHome);
        return false;
    }
    // The window lives on the stack and exec() blocks until it closes. True therefore means only
    // that the window was shown, not that the page opened or that anything was paid.
    frmWeb window(creditPageAddress(state, settings, session), session, settings, openUrl, parent);
    window.exec();
    return true;
}

} // namespace sms
