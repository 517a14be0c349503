#pragma once
// "인쇄 위치 보정": a printer's x and y offset in millimetres, with the printer's unprintable margins as a hint,
// and the button beside a printer box that opens it. For "PDF 파일" the two values are the PDF's origin itself.
#include <QDialog>
#include <QMarginsF>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace print {

class PrinterOffsetWindow : public QDialog {
    Q_OBJECT
public:
    // margins: the printer's unprintable margins, none when they are not known.
    PrinterOffsetWindow(const QString &settingsFolder, const QString &printer, std::optional<QMarginsF> margins,
                        QWidget *parent = nullptr);

    QLabel *lblPrinter = nullptr;
    QDoubleSpinBox *txtX = nullptr;   // 가로 (mm, right)
    QDoubleSpinBox *txtY = nullptr;   // 세로 (mm, down)
    QLabel *lblHint = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // 확인: the offset is kept for the printer; when it cannot be written the window says so and stays open.
    void accept() override;

private:
    QString folder_;
    QString printer_;
};

// The button "인쇄 위치 보정" for the printer box: opens the window on the box's printer, "PDF 파일" too.
QPushButton *printerOffsetButton(QComboBox *printerBox, const QString &settingsFolder, QWidget *parent);

} // namespace print
