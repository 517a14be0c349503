/*
 * Shows message and input boxes with Qt widgets, taking styles and giving results as vb constants.
 * msgBox splits the style into icon, button set and default button, and keeps each Qt button
 * paired with its result in one list, which also sets the order for the default and translates the
 * pressed button back.
 */
#include "common/ui/widget_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

int WidgetDialogs::msgBox(const QString &prompt, int style, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(prompt);
    // The masked bits are compared as one value, so at most one icon is set.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Btn { QMessageBox::StandardButton b; int result; };
    QList<Btn> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore: buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}; break;
    case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    static const QHash<QMessageBox::StandardButton, QString> captions = {
        {QMessageBox::Ok, QStringLiteral("확인")}, {QMessageBox::Cancel, QStringLiteral("취소")},
        {QMessageBox::Yes, QStringLiteral("예")}, {QMessageBox::No, QStringLiteral("아니오")},
        {QMessageBox::Abort, QStringLiteral("중단")}, {QMessageBox::Retry, QStringLiteral("다시 시도")},
        {QMessageBox::Ignore, QStringLiteral("무시")}};
    QMessageBox::StandardButtons set;
    for (const Btn &b : buttons)
        set |= b.b;
    box.setStandardButtons(set);
    // button() finds only buttons already added, so the captions come after setStandardButtons.
    for (const Btn &b : buttons)
        box.button(b.b)->setText(captions.value(b.b));
    // An index into the list: vbYesNo with vbDefaultButton2 gives 1, the No button. An index past
    // the end, as with a lone OK, leaves the choice to Qt.
    const int def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].b);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn &b : buttons)
        if (b.b == chosen)
            return b.result;
    // Reached when exec's value matches no listed button; the answer is then vbCancel even for a
    // style without a cancel button, such as vbYesNo.
    return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

QString WidgetDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // A cancelled box compares equal to a confirmed empty text, so isEmpty can't tell them apart.
    return ok ? text : QString();
}
