/*
 * Takes a picture file from choice to upload and shows the result on a label, remembering the
 * uploaded name and the local path as a pair. The attach button runs xCmdPic_Click, which,
 * depending on what attachPicture reports, stores the new pair, clears it through cmdPDel_Click or
 * leaves the former one alone. A click on the label arrives through the event filter and reads the
 * local file again. Setting and clearing both end with attachmentChanged.
 */
#include "sms/ui/picture_controls.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "members/photos.h"
#include "sms/picture_attachment.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sms {
namespace {

const QString kSource = QStringLiteral("frmSmsAPI");

void showPicture(const QImage &picture, QWidget *parent)
{
    QDialog view(parent);
    view.setObjectName(QStringLiteral("frmPictureView"));
    view.setWindowTitle(QStringLiteral("사진 보기"));
    auto *area = new QScrollArea(&view);
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(picture));
    area->setWidget(label);
    area->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    const QSize room = view.screen() ? view.screen()->availableSize() * 9 / 10 : QSize(1000, 800);
    // Width and height are limited separately, and the scroll area reaches what does not fit. On a
    // free area of 1920 by 1040 the limit is 1728 by 936, so a 4000 by 3000 picture opens at 1732
    // by 940 and an 800 by 600 one at 804 by 604.
    view.resize(picture.size().boundedTo(room) + QSize(4, 4));
    view.exec();
}

} // namespace

// The label is the QObject parent, so this object is destroyed with it and must not be deleted
// separately while owned.
PictureControls::PictureControls(AppState &state, QLabel *picture, QAbstractButton *attach)
    : QObject(picture), state_(state), picture_(picture)
{
    picture_->setScaledContents(true);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->setToolTip(QStringLiteral("누르면 사진을 원래 크기로 봅니다"));
    // QLabel has no clicked signal, so clicks are picked up in eventFilter.
    picture_->installEventFilter(this);
    connect(attach, &QAbstractButton::clicked, this, [this] {
        RunEvent(kSource, QStringLiteral("xCmdPic_Click"), state_.gsTitle, [this] { xCmdPic_Click(); });
    });
    chooseFile = [this](const QString &firstFolder) {
        return QFileDialog::getOpenFileName(
            picture_->window(), QStringLiteral("파일 열기"), firstFolder,
            QStringLiteral("이미지 파일 (*.jpg *.jpeg *.png *.gif *.bmp *.JPG *.JPEG *.PNG *.GIF *.BMP);;"
                           "(*.jpg) (*.jpg *.jpeg *.JPG *.JPEG);;(*.png) (*.png *.PNG);;(*.gif) (*.gif *.GIF);;"
                           "(*.bmp) (*.bmp *.BMP)"));
    };
    now = [] { return QDateTime::currentDateTime(); };
    showFullSize = [this](const QImage &image) { showPicture(image, picture_->window()); };
}

void PictureControls::xCmdPic_Click()
{
    QDir().mkpath(photos::photoFolder(state_.gsAppPath));
    const QString chosen = chooseFile(photos::startFolder(state_.gsAppPath));
    if (chosen.isEmpty())
        return;
    AttachOutcome outcome;
    {
        // The inner block ends the wait pointer's life before a message box can open.
        WaitPointer wait;
        outcome = attachPicture(state_, chosen, now());
    }
    for (const QString &message : outcome.messages)
        MsgBox(message, vbExclamation, state_.gsTitle);
    // Any other kind, such as a failed attempt, keeps the previous attachment and sends no signal.
    if (outcome.kind == AttachOutcome::Removed)
        cmdPDel_Click();
    else if (outcome.kind == AttachOutcome::Attached)
        attach(outcome.uploadedName, outcome.shown, chosen);
}

void PictureControls::attach(const QString &name, const QImage &shown, const QString &source)
{
    attachment_ = name;
    source_ = source;
    picture_->setPixmap(QPixmap::fromImage(shown));
    placePicture(shown.size());
    picture_->show();
    // Sent last, so that a slot already finds the new name, path and pixmap. Replacing one picture
    // with another sends true again, without a false between.
    emit attachmentChanged(true);
}

void PictureControls::placePicture(QSize picture)
{
    // Scaled contents stretch the pixmap to the label, so this rectangle alone decides the
    // proportions shown. It is worked out from the panel's size at the moment of attaching.
    if (QWidget *panel = picture_->parentWidget())
        picture_->setGeometry(pictureShownRect(panel->size(), picture));
}

void PictureControls::cmdPDel_Click()
{
    attachment_.clear();
    source_.clear();
    picture_->clear();
    emit attachmentChanged(false);
}

void PictureControls::xImgPic_Click()
{
    if (!attached())
        return;
    // Reads the chosen file, not the reduced picture on the label. If it has since been moved or
    // cannot be read, the error is shown and the attachment stays as it is.
    const PictureRead read = readPicture(source_);
    if (!read.error.isEmpty()) {
        MsgBox(read.error, vbExclamation, state_.gsTitle);
        return;
    }
    showFullSize(read.image);
}

bool PictureControls::eventFilter(QObject *watched, QEvent *event)
{
    // The left button's release counts as the click and is consumed here; other events go on to
    // the label.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        RunEvent(kSource, QStringLiteral("xImgPic_Click"), state_.gsTitle, [this] { xImgPic_Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sms
