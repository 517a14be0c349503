/*
 * Keeps the logo's place in twips and its picture, and derives the label's pixel geometry from
 * them. The picture, stored place, zoom and origin all lead to layOut, which turns twips into
 * canvas pixels; after a drag, dropped goes the other way and turns the label's position back into
 * twips. The renderers and the settings therefore get values that do not depend on the zoom.
 * Showing and hiding change only the flag and the widgets, so a hidden logo keeps its picture and
 * place.
 */
#include "print/ui/preview_logo.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "print/logo.h"

#include <QEvent>
#include <QFileDialog>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace print {

namespace {
const QString kFilters = QStringLiteral("(*.jpg);;(*.gif);;(*.bmp);;(*.png);;(*.wmf)");

// The style's icons, asked for once a sitting: the style makes a new one from its files at every request.
QIcon styleIcon(const QWidget *widget, QStyle::StandardPixmap which)
{
    // Kept to the end of the process, never destroyed after the application object.
    static auto *made = new QHash<int, QIcon>;
    // The key is the icon alone, so the style of the first widget that asks supplies it for later
    // ones.
    auto at = made->find(int(which));
    if (at == made->end())
        at = made->insert(int(which), widget->style()->standardIcon(which));
    return *at;
}
} // namespace

PreviewLogo::PreviewLogo(const QString &programFolder, int printKind, QWidget *canvas, QWidget *focusAfter)
    : QObject(canvas), folder_(programFolder), kind_(printKind), focusAfter_(focusAfter)
{
    xPicLogo = new QLabel(canvas);
    xPicLogo->setObjectName(QStringLiteral("xPicLogo"));
    xPicLogo->setScaledContents(true);
    xPicLogo->setCursor(Qt::SizeAllCursor);
    xPicLogo->setToolTip(QStringLiteral("마우스로 위치조정이 가능합니다."));
    xPicLogo->hide();
    xPicLogo->installEventFilter(this);
    ChildDrag::install(xPicLogo, [this](QWidget *) { dropped(); });

    xCmdPicFind = new QPushButton;
    xCmdPicFind->setIcon(styleIcon(xCmdPicFind, QStyle::SP_DirOpenIcon));
    xCmdPicFind->setToolTip(QStringLiteral("클릭하면 그림을 선택할 수 있습니다"));
    xCmdPicRemove = new QPushButton;
    xCmdPicRemove->setIcon(styleIcon(xCmdPicRemove, QStyle::SP_DialogDiscardButton));
    xCmdPicRemove->setToolTip(QStringLiteral("그림 감추기"));
    xCmdPicRemove->hide();
    connect(xCmdPicFind, &QPushButton::clicked, this, &PreviewLogo::xCmdPicFind_Click);
    connect(xCmdPicRemove, &QPushButton::clicked, this, &PreviewLogo::xCmdPicRemove_Click);

    askFile = [canvas](const QString &start) {
        return QFileDialog::getOpenFileName(canvas->window(), QStringLiteral("파일 열기"), start, kFilters);
    };
    // Gives the label a picture and a size before load is called; the label must already exist, as
    // setPicture lays it out.
    setPicture(builtInLogo());
}

void PreviewLogo::load(const LogoPlace &stored)
{
    if (!isLogoKind(kind_)) {
        at_ = {};
        show(false);
        return;
    }
    // When nothing is kept for the kind, the picture already set stays, which is the built-in one
    // on first loading.
    if (const QImage kept = loadLogo(folder_, kind_); !kept.isNull())
        setPicture(kept);
    at_ = {stored.left, stored.top};
    layOut();
    show(stored.shown);
}

void PreviewLogo::setScale(double pxPerMm)
{
    // A zero or negative scale is ignored and the last one stays, because dropped divides by it.
    if (pxPerMm > 0)
        pxPerMm_ = pxPerMm;
    layOut();
}

void PreviewLogo::setOrigin(QPointF originMm)
{
    origin_ = originMm;
    layOut();
}

LogoPlace PreviewLogo::place() const { return {at_.x(), at_.y(), shown_}; }

// The shown flag travels inside the place, so the picture and size are filled in for a hidden logo
// too.
LogoBox PreviewLogo::box() const { return {picture_, place(), twips_.width(), twips_.height()}; }

void PreviewLogo::xCmdPicFind_Click()
{
    // With the logo hidden the button only brings it back; choosing another picture takes a second
    // click.
    if (!shown_) {
        show(true);
        focusAfter_->setFocus();
        return;
    }
    const QString chosen = askFile ? askFile(logoStartFolder(folder_)) : QString();
    if (chosen.isEmpty())
        return;
    const LogoTaken taken = takeLogo(folder_, kind_, chosen);
    // When the file is not taken, the old picture stays on the canvas and the user is told why.
    if (taken.taken())
        setPicture(taken.image);
    else
        MsgBox(taken.message, vbExclamation);
    focusAfter_->setFocus();
}

void PreviewLogo::xCmdPicRemove_Click()
{
    show(false);
    focusAfter_->setFocus();
}

bool PreviewLogo::eventFilter(QObject *watched, QEvent *event)
{
    // A double click acts as the find button. As the label can only be clicked while shown, it
    // goes straight to the file dialog.
    if (watched == xPicLogo && event->type() == QEvent::MouseButtonDblClick) {
        xCmdPicFind_Click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PreviewLogo::show(bool shown)
{
    shown_ = shown;
    xPicLogo->setVisible(shown);
    xCmdPicRemove->setVisible(shown);
    if (shown)
        xPicLogo->raise();
}

void PreviewLogo::setPicture(const QImage &picture)
{
    picture_ = picture;
    // The size must follow the new picture before layOut reads it.
    twips_ = logoTwips(picture);
    xPicLogo->setPixmap(QPixmap::fromImage(picture));
    layOut();
}

void PreviewLogo::layOut()
{
    // Pixels to the twip. At 96 dpi and zoom 1, 1440 twips, one inch, come to 96 pixels.
    const double px = pxPerMm_ / kTwipsPerMm;
    const QPointF corner = origin_ * pxPerMm_;
    // The origin is added in pixels apart from the place, so moving it never alters the stored
    // twips. At least one pixel is kept each way, so a small zoom cannot shrink the label to
    // nothing.
    xPicLogo->setGeometry(qRound(corner.x() + at_.x() * px), qRound(corner.y() + at_.y() * px),
                          std::max(1, qRound(twips_.width() * px)), std::max(1, qRound(twips_.height() * px)));
}

void PreviewLogo::dropped()
{
    // Whole twips, as the place is stored.
    const double twipsPerPx = kTwipsPerMm / pxPerMm_;
    const QPointF corner = origin_ * pxPerMm_;
    // The reverse of layOut, with the origin taken off first. At 96 dpi and zoom 1 a pixel is 15
    // twips, so a label 10 pixels right of the origin is stored as 150.
    at_ = {double(qRound((xPicLogo->x() - corner.x()) * twipsPerPx)),
           double(qRound((xPicLogo->y() - corner.y()) * twipsPerPx))};
}

} // namespace print
