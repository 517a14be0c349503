#pragma once
// The preview's font choice: the font box (cboFontName) with the program's font list, and 글꼴 / 적용 (Command1),
// which opens the list for editing and, pressed again, saves it and fills the box anew.
#include "platform/app_error.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace print {

class PreviewFonts : public QObject {
    Q_OBJECT
public:
    // saveFailed: told when the edited list cannot be saved, before the box is filled again.
    PreviewFonts(QString programFolder, QString programTitle, std::function<void(const AppError &)> saveFailed,
                 QWidget *window);

    QPushButton *Command1 = nullptr;        // 글꼴 / 적용
    QComboBox *cboFontName = nullptr;
    // The list while it is edited, made when first asked for and placed by `place` (the window's layout).
    QPlainTextEdit *listEdit = nullptr;
    std::function<void(QPlainTextEdit *)> place;

    // 글꼴 opens the list; 적용 saves it, fills the box with the list as saved (into `fonts` too) and chooses the
    // same place again (the first font when the list got shorter); a list that cannot be saved is told, and the
    // box is filled all the same.
    void toggle(QStringList &fonts);

private:
    QString programFolder_;
    QString programTitle_;
    std::function<void(const AppError &)> saveFailed_;
};

} // namespace print
