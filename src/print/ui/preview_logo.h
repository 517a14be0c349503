#pragma once
// The preview's logo: the picture box lying on the canvas at its place in twips (scaled to the zoom), dragged
// with the mouse, the button that shows it or chooses its picture, and the button that hides it. The picture
// files are logo.h's; the place and the shown flag are preview settings.
//
// Use (the preview window):
//     PreviewLogo logo(programFolder, kind, PicWorker, CmdPrint);   // buttons go into the top bar
//     logo.load(settings.logo);          // on opening
//     logo.setScale(pxPerMm);            // after each drawing of the canvas
//     page.logo = logo.box();            // for the renderers
//     settings.logo = logo.place();      // on closing
#include "print/renderer.h"

#include <QObject>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace print {

class PreviewLogo : public QObject {
    Q_OBJECT
public:
    PreviewLogo(const QString &programFolder, int printKind, QWidget *canvas, QWidget *focusAfter);

    QLabel *xPicLogo = nullptr;          // a child of the canvas
    QPushButton *xCmdPicFind = nullptr;
    QPushButton *xCmdPicRemove = nullptr;
    // The file dialog, started in the given folder; returns the chosen file, "" when cancelled. Tests set it.
    std::function<QString(const QString &startFolder)> askFile;

    // The kind's picture (the built-in one when the kind keeps none) and, for logo kinds, its place and shown
    // flag; every other kind starts hidden at the canvas's corner.
    void load(const LogoPlace &stored);
    // Canvas pixels a millimetre at the current zoom: the box is placed and sized to it.
    void setScale(double pxPerMm);
    // Where the page counts from on the canvas, mm (the run's origin): the picture stands where it prints.
    void setOrigin(QPointF originMm);

    LogoPlace place() const;
    LogoBox box() const;

    void xCmdPicFind_Click();
    void xCmdPicRemove_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(bool shown);
    void setPicture(const QImage &picture);
    void layOut();
    void dropped();

    QString folder_;
    int kind_;
    QWidget *focusAfter_;
    QImage picture_;
    QSizeF twips_;          // the box's width and height
    QPointF at_;            // its left and top, twips
    bool shown_ = false;
    double pxPerMm_ = 96 / 25.4;
    QPointF origin_;        // mm
};

} // namespace print
