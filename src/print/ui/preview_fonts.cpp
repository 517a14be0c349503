/*
 * Switches between showing the font list as editable text, one font a line, and saving it. The
 * caption of the button is the only record of which step comes next, and the box is refilled from
 * the stored list rather than from the text typed.
 */
#include "print/ui/preview_fonts.h"

#include "print/preview_settings.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace print {

namespace {

const QString kOpenCaption = QStringLiteral("글꼴");
const QString kApplyCaption = QStringLiteral("적용");

} // namespace

PreviewFonts::PreviewFonts(QString programFolder, QString programTitle,
                           std::function<void(const AppError &)> saveFailed, QWidget *window)
    : QObject(window), programFolder_(std::move(programFolder)), programTitle_(std::move(programTitle)),
      saveFailed_(std::move(saveFailed))
{
    Command1 = new QPushButton(kOpenCaption);
    cboFontName = new QComboBox;
}

void PreviewFonts::toggle(QStringList &fonts)
{
    if (Command1->text() == kOpenCaption) {
        Command1->setText(kApplyCaption);
        if (!listEdit) {
            listEdit = new QPlainTextEdit;
            if (place)
                place(listEdit);
        }
        listEdit->setPlainText(loadFontList(programFolder_, programTitle_).join(QLatin1Char('\n')));
        listEdit->show();
        return;
    }
    Command1->setText(kOpenCaption);
    // The apply caption is only set after the editor is made, so listEdit exists here.
    listEdit->hide();
    try {
        saveFontList(programFolder_, listEdit->toPlainText().split(QLatin1Char('\n')));
    } catch (const AppError &e) {
        saveFailed_(e);
    }
    // Read before the box is cleared, which would lose it. Place 7 in a list that now has 5 fonts
    // falls back to 0.
    int position = cboFontName->currentIndex();
    fonts = loadFontList(programFolder_, programTitle_);
    {
        const QSignalBlocker quiet(cboFontName);
        cboFontName->clear();
        cboFontName->addItems(fonts);
    }
    if (position >= int(fonts.size()) || position < 0)
        position = 0;
    // Filling the box under the blocker may already have selected an entry silently. Going through
    // -1 makes the next call a real change, so listeners hear of the choice.
    cboFontName->setCurrentIndex(-1);
    cboFontName->setCurrentIndex(position);
}

} // namespace print
