/*
 * Builds the about box once, in its constructor, from the title in the application state and the
 * version constants. Positions are given in twips and converted by the twips helpers, and each
 * control is a child of the dialog, which deletes it.
 */
#include "shell/ui/about_form.h"

#include "common/app_state.h"
#include "common/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QString about::versionText(int major, int minor)
{
    // Both parts are written as they are, so 6 and 5 give "버전 6.5", and 6 and 10 give "버전 6.10".
    return QStringLiteral("버전 ") + QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

frmAboutBrv::frmAboutBrv(const AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAboutBrv"));
    setWindowTitle(state.gsTitle + QStringLiteral(" 정보"));
    // The size is fixed because the controls sit at absolute places and no layout would move them.
    setFixedSize(twips::px(5730), twips::px(3540));
    picIcon = new QLabel(QStringLiteral("동문"), this);
    picIcon->setGeometry(twips::rect(240, 240, 600, 600));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setStyleSheet(QStringLiteral("background:rgb(59,105,156);color:white;font-weight:bold;border-radius:6px;"));
    lblTitle = new QLabel(state.gsTitle, this);
    lblTitle->setGeometry(twips::rect(1050, 240, 3885, 480));
    lblTitle->setStyleSheet(QStringLiteral("font-size:14pt;font-weight:bold;"));
    lblVersion = new QLabel(about::versionText(about::kMajor, about::kMinor), this);
    // From under the title to the description, so that a large desktop font shows the line whole.
    lblVersion->setGeometry(twips::rect(1050, 780, 3885, 330));
    lblDescription = new QLabel(QStringLiteral("동문회와 동호회의 회원 명부, 회비, 인쇄물, 지로, 문자 발송을 "
                                               "한 곳에서 관리하는 프로그램입니다."),
                                this);
    lblDescription->setGeometry(twips::rect(1050, 1125, 4065, 1170));
    // The text is one long line without breaks of its own, so it needs wrapping to stay within the
    // label's width.
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A grey line with a white one directly beneath makes an engraved divider. The grey one starts
    // at 2445 and is 15 high, so the white one has to start at 2460.
    auto *grey = new QFrame(this);
    grey->setGeometry(twips::rect(100, 2445, 5530, 15));
    grey->setStyleSheet(QStringLiteral("background:rgb(128,128,128);"));
    auto *white = new QFrame(this);
    white->setGeometry(twips::rect(100, 2460, 5530, 30));
    white->setStyleSheet(QStringLiteral("background:white;"));
    lblDisclaimer = new QLabel(QStringLiteral("경고: 이 프로그램은 저작권법의 보호를 받습니다.\n"
                                              "무단 복제나 배포는 민사 및 형사상의\n"
                                              "처벌을 받을 수 있으며, 법이 허용하는\n"
                                              "최대 한도까지 책임을 묻게 됩니다."),
                               this);
    lblDisclaimer->setGeometry(twips::rect(255, 2625, 3600, 825));
    lblDisclaimer->setStyleSheet(QStringLiteral("font-size:8pt;"));
    cmdOK = new QPushButton(QStringLiteral("확인(&C)"), this);
    cmdOK->setGeometry(twips::rect(4050, 2640, 1620, 345));
    // Enter presses this button, and Alt+C does too through the "&C" in its caption.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
