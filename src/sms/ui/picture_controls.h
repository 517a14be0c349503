#pragma once
// The picture of a message, bound to the window's picture label and its attach button: the button picks a
// picture (the dialog starts in the folder of 사진/Default.brv), which is shrunk, encoded and uploaded; the label
// then shows it, and a click on it shows the chosen picture at full size. The window moves its message box and
// shows its picture panel on attachmentChanged().
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <functional>

class QAbstractButton;
class QLabel;
struct AppState;

namespace sms {

class PictureControls : public QObject {
    Q_OBJECT
public:
    PictureControls(AppState &state, QLabel *picture, QAbstractButton *attach);

    void xCmdPic_Click();
    // Removes the attachment (the "-" button); the uploaded file stays with the service.
    void cmdPDel_Click();
    void xImgPic_Click();

    // The uploaded name the send attaches; "" while no picture is attached.
    QString attachment() const { return attachment_; }
    bool attached() const { return !attachment_.isEmpty(); }
    // The file the user chose for the attached picture.
    QString source() const { return source_; }

    // Seams: the file dialog (first folder in, chosen path out, "" when cancelled), the clock of the upload name,
    // and the full-size view.
    std::function<QString(const QString &firstFolder)> chooseFile;
    std::function<QDateTime()> now;
    std::function<void(const QImage &picture)> showFullSize;

signals:
    void attachmentChanged(bool attached);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach(const QString &name, const QImage &shown, const QString &source);
    void placePicture(QSize picture);

    AppState &state_;
    QLabel *picture_;
    QString attachment_;
    QString source_;
};

} // namespace sms
