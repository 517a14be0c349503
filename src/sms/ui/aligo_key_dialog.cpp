/*
 * Shows a modal box in which the user pastes an API key, below a painted sketch of the web page
 * the key is copied from. AskKey is the way through: it builds the box, calls prepare with the
 * mask, runs the box and reads back msResult. Saving gives the text and the mask to checkKey and
 * closes the box only when a result comes back, while cancelling clears the result. The
 * constructor installs eventFilter on the key box and the two link labels, which is how label
 * clicks and the key's selection are handled.
 */
#include "sms/ui/aligo_key_dialog.h"

#include "common/msgbox.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/provider_choice.h"
#include "sms/web_pages.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace sms {
// Changes only the look, tooltip and cursor; the caller must handle the click, here through
// eventFilter. The font is copied from the label, so its face and size stay and the underline is
// added.
void styleLinkLabel(QLabel *label, const QString &tip)
{
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    label->setToolTip(tip);
    label->setCursor(Qt::PointingHandCursor);
}

xFrmAligo::xFrmAligo(SmsSettings settings, desktop::UrlOpener openUrl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(std::move(settings)), openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("xFrmAligo"));
    setWindowTitle(QStringLiteral("알리고 화면"));
    // The design's 13230 twips of height run below a 768-pixel screen with nothing in the last 3300 of them: the
    // window ends below its last line (the guide link, 9700 + 225) instead.
    setFixedSize(twips::px(10470), twips::px(10380));
    // Set before the labels are styled, because styleLinkLabel copies the font a label has at that
    // moment.
    setFont(fonts::font(QStringLiteral("굴림"), 9));

    xTxtAligo = twips::place(new QLineEdit, this, "xTxtAligo", 4020, 8790, 6375, 375);
    xTxtAligo->setFont(fonts::font(QStringLiteral("굴림"), 11.25));
    xTxtAligo->setStyleSheet(QStringLiteral("background: rgb(255,255,192);"));
    xTxtAligo->installEventFilter(this);

    cmdOk = twips::place(new QPushButton(QStringLiteral("저장")), this, "cmdOk", 8400, 9300, 950, 360);
    cmdOk->setDefault(true);
    cmdCancel = twips::place(new QPushButton(QStringLiteral("닫기")), this, "cmdCancel", 9420, 9300, 950, 360);
    connect(cmdOk, &QPushButton::clicked, this, &xFrmAligo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &xFrmAligo::cmdCancel_Click);

    Label1 = twips::place(new QLabel(settings_.aligoKeyPage + QLatin1Char(' ')), this, "Label1", 4020, 9360, 4300, 225);
    styleLinkLabel(Label1, QStringLiteral("알리고 사이트를 엽니다"));
    Label1->installEventFilter(this);

    lblGuide = twips::place(new QLabel(QStringLiteral("연동 방법 자세히 보기")), this, "lblGuide", 4020, 9700, 4300,
                            225);
    styleLinkLabel(lblGuide, QStringLiteral("알리고 연동 방법 안내 페이지를 엽니다"));
    lblGuide->installEventFilter(this);
}

QString xFrmAligo::AskKey(const QString &aid, const QString &mask, const SmsSettings &settings,
                          const desktop::UrlOpener &openUrl, QWidget *parent)
{
    xFrmAligo box(settings, openUrl, parent);
    box.prepare(aid, mask);
    // The integer exec() returns is not needed: result() is this class's own, hides
    // QDialog::result() and reads msResult, which is empty after a cancel.
    box.exec();
    return box.result();
}

void xFrmAligo::prepare(const QString &aid, const QString &mask)
{
    // Kept apart from the box's text so that cmdOK_Click can give checkKey both, and an untouched
    // mask can be told from a pasted key.
    msMask = mask;
    msResult.clear();
    setWindowTitle(keyDialogCaption(aid, mask));
    xTxtAligo->setText(mask);
}

void xFrmAligo::cmdOK_Click()
{
    const KeyCheck check = checkKey(xTxtAligo->text(), msMask);
    // An empty result means the text was refused: the box stays open with its text and the focus
    // returns to it for another try.
    if (check.result.isEmpty()) {
        MsgBox(check.warning, vbExclamation, QStringLiteral("알리고"));
        xTxtAligo->setFocus();
        return;
    }
    msResult = check.result;
    xTxtAligo->clear();   // the key does not stay in a hidden box
    hide();
    // Ends through done and not through reject, whose override would wipe the result just stored.
    done(Accepted);
}

void xFrmAligo::cmdCancel_Click() { reject(); }

void xFrmAligo::reject()
{
    // The close box and Esc end the box like "닫기": nothing is handed back.
    msResult.clear();
    xTxtAligo->clear();
    QDialog::reject();
}

void xFrmAligo::Label1_Click() { openPage(openUrl_, settings_.aligoKeyPage); }

void xFrmAligo::lblGuide_Click()
{
    openPage(openUrl_, settings_.aligoGuide);
}

bool xFrmAligo::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for a zero timer because this filter runs before the line edit handles
    // the event, and the mouse press that brought the focus would still place the cursor and drop
    // the selection. With the line edit as the timer's context, nothing runs once it is destroyed.
    if (watched == xTxtAligo && event->type() == QEvent::FocusIn) {
        // A paste replaces the mask whole.
        QTimer::singleShot(0, xTxtAligo, [box = xTxtAligo] { box->selectAll(); });
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label1) {
            Label1_Click();
            return true;
        }
        if (watched == lblGuide) {
            lblGuide_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void xFrmAligo::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A sketch of the provider's key page: where the sending server is registered and where the existing key is
    // copied, pointing down at the key box.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(246, 248, 252));
    const QRect page = twips::rect(600, 600, 9270, 7200);
    p.setPen(QColor(160, 170, 190));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 8, 8);
    p.fillRect(QRect(page.left(), page.top(), page.width(), twips::px(600)), QColor(40, 90, 170));
    p.setPen(Qt::white);
    p.setFont(fonts::font(QStringLiteral("굴림"), 11, true));
    p.drawText(QRect(page.left() + 12, page.top(), page.width() - 24, twips::px(600)), Qt::AlignVCenter,
               QStringLiteral("알리고  ›  문자API  ›  신청/인증"));

    p.setFont(fonts::font(QStringLiteral("굴림"), 10, true));
    // Draws one titled field with a button at its right end. The title takes the 24 pixels above
    // r, so r needs that room. The value stops 90 pixels short of the right edge and the button
    // starts at 80, which leaves a gap of 10.
    const auto box = [&p](const QRect &r, const QString &title, const QString &value, const QString &button) {
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(r.left(), r.top() - 24, r.width(), 20), Qt::AlignLeft | Qt::AlignBottom, title);
        p.setPen(QColor(170, 170, 170));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(r);
        p.setPen(QColor(30, 30, 30));
        p.drawText(r.adjusted(10, 0, -90, 0), Qt::AlignVCenter | Qt::AlignLeft, value);
        const QRect b(r.right() - 80, r.top() + 4, 74, r.height() - 8);
        p.setBrush(QColor(230, 236, 248));
        p.setPen(QColor(120, 140, 180));
        p.drawRoundedRect(b, 4, 4);
        p.drawText(b, Qt::AlignCenter, button);
    };
    const QRect ipBox(page.left() + 30, page.top() + twips::px(1500), page.width() - 60, twips::px(480));
    box(ipBox, QStringLiteral("① 발송 서버 IP 에 아래 주소를 등록합니다"), settings_.sendingServer,
        QStringLiteral("등록"));
    const QRect keyBox(page.left() + 30, page.top() + twips::px(3300), page.width() - 60, twips::px(480));
    box(keyBox, QStringLiteral("② [기존 API Key] 의 [복사] 버튼으로 키를 복사합니다"),
        QStringLiteral("••••••••••••••••••••••••"), QStringLiteral("복사"));

    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(page.left() + 30, page.top() + twips::px(4700), page.width() - 60, twips::px(1200)),
               Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("③ 복사한 API Key 를 아래 노란 칸에 붙여 넣고 [저장] 을 누르세요.\n"
                              "키는 이 컴퓨터에 저장되지 않고 Dastrel 서버에만 보관됩니다."));

    // The pointer from the copy button down to the key box.
    const QPoint from(keyBox.right() - 43, keyBox.bottom() + 6);
    const QPoint to(xTxtAligo->geometry().center().x(), xTxtAligo->geometry().top() - 8);
    QPen pen(QColor(220, 60, 60), 3);
    p.setPen(pen);
    // The shaft drops straight from the button and stops 8 pixels above the key box. In twips the
    // key box runs from 4020 to 10395 and the page ends at 9870, so the arrow comes down over the
    // box.
    p.drawLine(from, QPoint(from.x(), to.y()));
    p.drawLine(QPoint(from.x(), to.y()), QPoint(from.x() - 8, to.y() - 10));
    p.drawLine(QPoint(from.x(), to.y()), QPoint(from.x() + 8, to.y() - 10));
}

} // namespace sms
