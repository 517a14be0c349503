/*
 * Edits one printer's print offset in a modal window and supplies the button that opens it. The
 * constructor fills the two boxes from the offsets stored in the settings folder; accept() puts
 * the typed values back there under the printer's name. The caller gets no values from the window,
 * as the stored offsets are what carries the change. Cancelling writes nothing.
 */
#include "print/ui/printer_offset_window.h"

#include "common/msgbox.h"
#include "platform/app_error.h"
#include "print/preview_paging.h"
#include "print/printer_offset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

namespace {

// The range is set before the value because a spin box clamps what it is given: under its default
// range, which starts at 0, a stored -1.5 would show as 0. The box has no parent here; the
// window's layout gives it one.
QDoubleSpinBox *offsetBox(double value)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(-kMaxPrinterOffsetMm, kMaxPrinterOffsetMm);
    box->setDecimals(2);   // the PDF's origin is 4.23 mm
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

} // namespace

PrinterOffsetWindow::PrinterOffsetWindow(const QString &settingsFolder, const QString &printer,
                                         std::optional<QMarginsF> margins, QWidget *parent)
    : QDialog(parent), folder_(settingsFolder), printer_(printer)
{
    setWindowTitle(QStringLiteral("인쇄 위치 보정"));
    setModal(true);
    // A PDF's entry is its origin itself (from the paper's corner); a printer's is a correction on top of the
    // corner its driver reports.
    const bool pdf = printer_ == kPdfPrinter;
    const PrinterOffsets offsets = loadPrinterOffsets(folder_);
    // With no driver margins passed, printableOrigin yields the PDF's origin for the boxes; any
    // other printer shows its bare correction.
    const QPointF offset = pdf ? printableOrigin(printer_, std::nullopt, offsets) : printerOffset(offsets, printer_);
    lblPrinter = new QLabel(printer_);
    txtX = offsetBox(offset.x());
    txtY = offsetBox(offset.y());
    lblHint = new QLabel(pdf ? QStringLiteral("PDF 파일의 위치는 종이의 왼쪽 위 모서리에서 잽니다. "
                                              "처음 값 %1 mm는 사무용 레이저 프린터의 인쇄 영역입니다.")
                                   .arg(QString::number(kPdfOriginMm, 'f', 2))
                             : unprintableMarginsHint(margins));
    lblHint->setWordWrap(true);
    auto *note = new QLabel(pdf ? QStringLiteral("PDF 파일의 모든 내용이 이 값만큼 오른쪽, 아래로 옮겨집니다.")
                                : QStringLiteral("오른쪽, 아래로 옮길 때는 양수, 왼쪽, 위로 옮길 때는 음수를 적으세요. "
                                                 "종이에 인쇄할 때만 적용됩니다."));
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    cmdOk = buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    // accept is virtual, so the base's member pointer still reaches the override below and 확인
    // saves before the window closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("프린터"), lblPrinter);
    form->addRow(QStringLiteral("가로"), txtX);
    form->addRow(QStringLiteral("세로"), txtY);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(lblHint);
    all->addWidget(note);
    all->addWidget(buttons);
}

void PrinterOffsetWindow::accept()
{
    try {
        // Loaded again rather than kept from the constructor, so that the other printers' entries
        // are written back as they stand now. A failure to load or to save ends in the catch, and
        // the return there skips QDialog::accept, which keeps the typed values on screen.
        PrinterOffsets offsets = loadPrinterOffsets(folder_);
        offsets.insert(printer_, QPointF(txtX->value(), txtY->value()));
        savePrinterOffsets(folder_, offsets);
    } catch (const AppError &e) {
        MsgBox(e.description, vbInformation);
        return;
    }
    QDialog::accept();
}

// The parent must not be null, since it is the context of the click connection. The printer box is
// held by bare pointer and has to live as long as the button can be clicked.
QPushButton *printerOffsetButton(QComboBox *printerBox, const QString &settingsFolder, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("인쇄 위치 보정"), parent);
    const auto follow = [button, printerBox] {
        button->setEnabled(!printerBox->currentText().isEmpty());
    };
    // The signal comes only on a change, so the first state is set by hand.
    follow();
    QObject::connect(printerBox, &QComboBox::currentTextChanged, button, follow);
    QObject::connect(button, &QPushButton::clicked, parent, [printerBox, settingsFolder, parent] {
        const QString printer = printerBox->currentText();
        PrinterOffsetWindow window(settingsFolder, printer, unprintableMargins(printer), parent);
        window.exec();
    });
    return button;
}

} // namespace print
