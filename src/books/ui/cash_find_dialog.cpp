/*
 * Asks for a search word and a condition in a modal dialog built on the stack. The confirm button
 * and Enter in the word box accept it, and cancelling or closing it gives an empty optional, so
 * callers can tell that from an accepted empty word.
 */
#include "books/ui/cash_find_dialog.h"

#include "books/ui/cash_controls.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

using books::ui::button;
using books::ui::label;
using twips::place;

std::optional<CashFindAnswer> askCashFind(QWidget *parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmDJFind"));
    d.setWindowTitle(QStringLiteral("찾기"));
    d.setFixedSize(twips::px(5805), twips::px(2580));
    d.setFont(QFont(QStringLiteral("굴림체"), 12));
    auto *hint = label(&d, "Label2", QStringLiteral("찾으시는 단어를 입력하세요.    단어의 일부만 입력하셔도 됩니다."),
                       60, 240, 3855, 615);
    hint->setWordWrap(true);
    auto *ok = button(&d, "Command1_0", QStringLiteral("확   인"), QString(), 4320, 120, 1395, 435);
    auto *cancel = button(&d, "Command1_1", QStringLiteral("취   소"), QString(), 4320, 660, 1395, 435);
    auto *header = label(&d, "Label1_0", QStringLiteral("  내   용       조건    검색단어"), 60, 1680, 5715, 315);
    header->setFrameShape(QFrame::Box);
    label(&d, "lblFind", QStringLiteral("단어"), 60, 2160, 1695, 255, Qt::AlignCenter);
    auto *cboFind = place(new QComboBox, &d, "cboFind", 1860, 2100, 675, 405);
    // The order counts: index 0 is "=", and the other index is returned as negate.
    cboFind->addItems({QStringLiteral("="), QStringLiteral("<>")});
    auto *txtFind = place(new QLineEdit, &d, "txtFind", 2640, 2100, 3135, 375);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    // The buttons have autoDefault off, so Enter in the word box needs its own way to accept.
    QObject::connect(txtFind, &QLineEdit::returnPressed, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    txtFind->setFocus();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog still exists after exec returns, so its boxes can be read here.
    return CashFindAnswer{txtFind->text(), cboFind->currentIndex() != 0};
}
