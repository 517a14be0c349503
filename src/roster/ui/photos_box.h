#pragma once
// The member photo on the record display: the add label "사진 입력" while the member has no photo, the picture
// and the delete button "-" while it has one; and frmPicture, the photo at full size.
#include "members/photos.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class PhotoBox : public QWidget {
    Q_OBJECT
public:
    // Asks the user for a picture file, starting in a folder; returns its path or "" when cancelled.
    using Picker = std::function<QString(QWidget *parent, const QString &startFolder)>;

    explicit PhotoBox(QWidget *parent = nullptr);
    void setPicker(Picker picker) { picker_ = std::move(picker); }

    // The member the box is for (the record display calls this on every record change). recordCount is the
    // list's; with an empty list the box stays in its empty state and adds nothing.
    void showMember(const QString &appPath, const QString &dbName, qint64 codeman, const QString &name,
                    int recordCount);
    // txtClear: no picture, the add label shown, the delete button hidden.
    void clearPhoto();
    // While a new, unsaved member is on the screen no photo can be added.
    void setEnteringNew(bool entering) { enteringNew_ = entering; }

    bool hasPhoto() const { return state_.hasPhoto; }

    QLabel *gLblPhoto;
    QLabel *gimgPhoto;
    QPushButton *cmdPDel;

public slots:
    void gLblPhoto_Click();
    void cmdPDel_Click();
    void gImgPhoto_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(const photos::PhotoState &state);

    Picker picker_;
    QString appPath_, dbName_, name_;
    qint64 codeman_ = 0;
    int recordCount_ = 0;
    bool enteringNew_ = false;
    photos::PhotoState state_;
};

// frmPicture: "<성명>님의 사진", the picture unscaled at the window's top left, the window no larger than the
// screen and no narrower than its caption needs; a click on the picture closes it, and so do Enter and Esc (the
// window has no button: looking is all it is for).
class FrmPicture : public QDialog {
    Q_OBJECT
public:
    FrmPicture(const QString &photoPath, const QString &memberName, QWidget *parent = nullptr);
    QLabel *Picture1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
