/*
 * Shows a given text in a read-only window with a close button. showText makes the viewer on the
 * heap and Qt deletes it on closing, so the returned pointer must not be used after that.
 */
#include "common/ui/text_viewer.h"

#include "common/ui/window_helpers.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes it a window of its own even with a parent, which still deletes it when
// destroyed.
TextViewer::TextViewer(const QString &title, const QString &text, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TextViewer"));
    // Needs a viewer made with new, as in showText.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    txtView = new QPlainTextEdit(this);
    txtView->setObjectName(QStringLiteral("txtView"));
    txtView->setReadOnly(true);
    // No wrapping, with the fixed-width font, keeps text columns lined up.
    txtView->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtView->setPlainText(text);
    cmdClose = new QPushButton(QStringLiteral("닫기"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtView);
    layout->addLayout(buttons);
    resize(720, 480);
}

TextViewer *TextViewer::showText(const QString &title, const QString &text, QWidget *parent)
{
    auto *v = new TextViewer(title, text, parent);
    CenterForm(v);
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}
