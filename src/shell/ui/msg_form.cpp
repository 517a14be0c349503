#include "shell/ui/msg_form.h"

#include "common/ui/window_helpers.h"
#include "shell/ui/twips.h"

#include <QCoreApplication>
#include <QLabel>

frmMsg::frmMsg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMsg"));
    setFixedSize(twips::px(4920), twips::px(870));
    setStyleSheet(QStringLiteral("frmMsg{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                 "stop:0 rgb(250,250,235),stop:1 rgb(214,226,196));border:1px solid rgb(120,140,100);}"));
    setAttribute(Qt::WA_StyledBackground);
    lblMessage = new QLabel(this);
    lblMessage->setGeometry(twips::rect(60, 220, 4815, 435));
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("NanumGothicCoding"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    lblMessage->setFont(f);
    lblMessage->setStyleSheet(QStringLiteral("color:black;background:transparent;border:none;"));
}

void frmMsg::DisplayWithDoEvents(const QString &text)
{
    lblMessage->setText(text);
    if (!placed_) {
        placed_ = true;
        CenterForm(this);
    }
    show();
    QCoreApplication::processEvents();
}
