#pragma once
// frmJido "Dastrel 약도": the way to the publisher's office, with address, telephone and fax; prints an image of
// itself (without its buttons) on the default printer.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
struct AppState;

class frmJido : public QDialog {
    Q_OBJECT
public:
    explicit frmJido(const AppState &state, QWidget *parent = nullptr);

    // Hides the buttons, prints the window's image, shows them again; a failure is logged and told.
    void CmdPrint_Click();
    // The image that is printed: the window without its buttons.
    QImage printImage();
    // Prints an image; throws AppError on failure (the default printer in the program, a recorder in tests).
    void setPrinter(std::function<void(const QImage &)> print) { print_ = std::move(print); }

    std::array<QLabel *, 7> Label1{};
    QPushButton *CmdPrint = nullptr;
    QPushButton *cmdexit = nullptr;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString title_;
    std::function<void(const QImage &)> print_;
};
