/*
 * Shows one member's photo, or a label for adding one, and carries out adding, deleting and
 * enlarging it. PhotoBox keeps the member's keys from showMember and passes them to the photos
 * functions on each action; the PhotoState these return goes through apply, which sets picture,
 * label and button together. Clicks on the two labels arrive through the event filter, while the
 * delete button uses its own signal. FrmPicture is the modal window opened by a click on the
 * picture.
 */
#include "roster/ui/photos_box.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/picture_file.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

QString pickPicture(QWidget *parent, const QString &startFolder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("파일 열기"), startFolder,
                                        QStringLiteral("그림 파일 (*.jpg *.jpeg *.gif *.bmp *.png);;모든 파일 (*)"));
}

// The picture of an extensionless photo file: the reader tells the format from the content.
QPixmap loadPhoto(const QString &path) { return QPixmap::fromImage(pictures::readFile(path).image); }

// The type is tested first, because the cast to QMouseEvent is valid for mouse events only.
bool isClick(QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

PhotoBox::PhotoBox(QWidget *parent) : QWidget(parent), picker_(&pickPicture)
{
    gLblPhoto = new QLabel(QStringLiteral("사진 입력"), this);
    gLblPhoto->setObjectName(QStringLiteral("gLblPhoto"));
    gLblPhoto->setToolTip(QStringLiteral("사진 입력하실때 누르세요."));
    gLblPhoto->setAlignment(Qt::AlignCenter);
    gimgPhoto = new QLabel(this);
    gimgPhoto->setObjectName(QStringLiteral("gimgPhoto"));
    gimgPhoto->setAlignment(Qt::AlignCenter);
    // The picture is shown at its own size, and the minimum size keeps the box from collapsing
    // while there is none.
    gimgPhoto->setScaledContents(false);
    gimgPhoto->setMinimumSize(90, 110);
    cmdPDel = new QPushButton(QStringLiteral("-"), this);
    cmdPDel->setObjectName(QStringLiteral("cmdPDel"));
    cmdPDel->setToolTip(QStringLiteral("사진을 바꾸거나 지우실때 누르세요"));
    cmdPDel->setFixedSize(20, 20);
    cmdPDel->hide();

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(gimgPhoto, 0, 0);
    grid->addWidget(gLblPhoto, 0, 0);
    grid->addWidget(cmdPDel, 0, 0, Qt::AlignRight | Qt::AlignTop);
    // The three share one cell: the add label and the delete button lie above the picture, so the one shown
    // takes the click (the empty picture would otherwise swallow the label's).
    gLblPhoto->raise();
    // Raised last, so the button lies above both labels in the shared cell.
    cmdPDel->raise();

    // A QLabel has no clicked signal, so both labels report their mouse events through
    // eventFilter.
    gLblPhoto->installEventFilter(this);
    gimgPhoto->installEventFilter(this);
    connect(cmdPDel, &QPushButton::clicked, this, &PhotoBox::cmdPDel_Click);
}

// A handled click returns true and goes no further; the hover events only change the colour and
// still reach the base class.
bool PhotoBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gLblPhoto) {
        // The label turns blue only when the list has a record, the same condition gLblPhoto_Click
        // sets for adding.
        if (event->type() == QEvent::Enter && recordCount_ >= 1) {
            QPalette p = gLblPhoto->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            gLblPhoto->setPalette(p);
        } else if (event->type() == QEvent::Leave) {
            gLblPhoto->setPalette(QPalette());
        } else if (isClick(event)) {
            gLblPhoto_Click();
            return true;
        }
    } else if (watched == gimgPhoto && isClick(event)) {
        gImgPhoto_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The keys are stored even for an empty list, since the click slots read them later. With
// recordCount 0 no photo is looked up.
void PhotoBox::showMember(const QString &appPath, const QString &dbName, qint64 codeman, const QString &name,
                          int recordCount)
{
    appPath_ = appPath;
    dbName_ = dbName;
    codeman_ = codeman;
    name_ = name;
    recordCount_ = recordCount;
    if (recordCount < 1) {
        clearPhoto();
        return;
    }
    apply(photos::photoState(appPath, dbName, codeman));
}

// Only the display is emptied: the member's keys stay as they were, and enteringNew_ or
// recordCount_ is what stops an add.
void PhotoBox::clearPhoto() { apply({}); }

// The label and the button follow hasPhoto, not the loaded image. A photo file that can't be read
// gives an empty picture but still shows the delete button.
void PhotoBox::apply(const photos::PhotoState &state)
{
    state_ = state;
    if (state.hasPhoto)
        gimgPhoto->setPixmap(loadPhoto(state.path));
    else
        gimgPhoto->clear();
    gLblPhoto->setVisible(!state.hasPhoto);
    cmdPDel->setVisible(state.hasPhoto);
}

void PhotoBox::gLblPhoto_Click()
{
    if (enteringNew_) {
        MsgBox(QStringLiteral("저장을 먼저하신 후 사진을 입력하세요"));
        return;
    }
    if (recordCount_ < 1)
        return;
    // An empty picker counts as a cancelled choice.
    const QString picked = picker_ ? picker_(this, photos::startFolder(appPath_)) : QString();
    if (picked.isEmpty())
        return;
    const photos::AddResult r = photos::addPhoto(appPath_, dbName_, codeman_, 0, picked);
    // The returned state is shown before the message, so the box is already up to date while the
    // message waits, also when the add failed.
    apply(r.state);
    if (!r.message.isEmpty())
        MsgBox(r.message, vbExclamation);
}

void PhotoBox::cmdPDel_Click()
{
    // The disk is asked again, because the file may have gone since the member was shown; then the
    // box is just redrawn, without a question.
    if (!photos::photoState(appPath_, dbName_, codeman_).hasPhoto) {
        apply(photos::photoState(appPath_, dbName_, codeman_));
        return;
    }
    if (MsgBox(QStringLiteral("사진을 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion, QStringLiteral("삭   제")) != vbYes)
        return;
    const photos::PhotoState after = photos::removePhoto(appPath_, dbName_, codeman_);
    apply(after);
    // A photo still present after the removal means the delete failed; apply has kept the picture
    // and the message gives the path.
    if (after.hasPhoto)
        MsgBox(QStringLiteral("사진 파일을 지우지 못했습니다.\r\n") + after.path, vbExclamation);
}

void PhotoBox::gImgPhoto_Click()
{
    // The path is looked up afresh for the same reason as in cmdPDel_Click; without a photo the
    // click does nothing.
    const photos::PhotoState now = photos::photoState(appPath_, dbName_, codeman_);
    if (!now.hasPhoto)
        return;
    FrmPicture picture(now.path, name_, window());
    picture.exec();
}

FrmPicture::FrmPicture(const QString &photoPath, const QString &memberName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(memberName + QStringLiteral("님의 사진"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap pm = loadPhoto(photoPath);
    Picture1->setPixmap(pm);
    // The label is in no layout, so it must be given the picture's size by hand. In a smaller
    // window its right and bottom parts are cut off.
    Picture1->resize(pm.size());
    Picture1->installEventFilter(this);

    // The picture is never scaled: a picture larger than the screen is cut at the screen's size. A narrow
    // picture leaves the window wide enough for its caption.
    QSize size(std::max(pm.width(), captionWidth(this)), pm.height());
    // The parent's screen is preferred, so the photo opens on the monitor the user is working on.
    // With 1366x728 available, a 1600x1200 picture gets a 1366x728 window; a picture 60 wide with
    // a caption needing 200 gets a width of 200.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        size = size.boundedTo(avail.size());
        setFixedSize(size);
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        setFixedSize(size);
    }
}

bool FrmPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && isClick(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmPicture::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad carries KeypadModifier, so it is let through beside the plain key.
    // The dialog has no default button for Enter to press, hence accept here; Esc is left to
    // QDialog, which rejects.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            accept();
            return;
        }
    QDialog::keyPressEvent(event);
}
