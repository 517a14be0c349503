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

QDoubleSpinBox *offsetBox(double value)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(-kMaxPrinterOffsetMm, kMaxPrinterOffsetMm);
    box->setDecimals(1);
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
    const QPointF offset = printerOffset(loadPrinterOffsets(folder_), printer_);
    lblPrinter = new QLabel(printer_);
    txtX = offsetBox(offset.x());
    txtY = offsetBox(offset.y());
    lblHint = new QLabel(unprintableMarginsHint(margins));
    lblHint->setWordWrap(true);
    auto *note = new QLabel(QStringLiteral("오른쪽, 아래로 옮길 때는 양수, 왼쪽, 위로 옮길 때는 음수를 적으세요. "
                                           "종이에 인쇄할 때만 적용됩니다."));
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    cmdOk = buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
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
        PrinterOffsets offsets = loadPrinterOffsets(folder_);
        offsets.insert(printer_, QPointF(txtX->value(), txtY->value()));
        savePrinterOffsets(folder_, offsets);
    } catch (const AppError &e) {
        MsgBox(e.description, vbInformation);
        return;
    }
    QDialog::accept();
}

QPushButton *printerOffsetButton(QComboBox *printerBox, const QString &settingsFolder, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("인쇄 위치 보정"), parent);
    const auto follow = [button, printerBox] {
        button->setEnabled(!printerBox->currentText().isEmpty() && printerBox->currentText() != kPdfPrinter);
    };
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
