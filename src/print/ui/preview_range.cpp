/*
 * Offers three radio buttons and answers which pages they stand for. Choosing a button runs
 * choose, which swaps the third caption and shows or hides the two page boxes, and placeBoxes
 * measures that caption to lay the boxes over its blanks. Typing is corrected as it happens,
 * against a page count asked for anew each time. The answers are worked out from the buttons and
 * boxes on each call, so no separate range is stored.
 */
#include "print/ui/preview_range.h"

#include "print/option_number.h"

#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace print {

namespace {

const QString kRangeCaption = QStringLiteral("일부분");
const QString kRangeCaptionOpen = QStringLiteral("        부터         까지");

} // namespace

PreviewRange::PreviewRange(std::function<int()> pageCount, QWidget *window)
    : QObject(window), pageCount_(std::move(pageCount))
{
    // The buttons are made without a parent. Qt makes radio buttons exclusive among those sharing
    // one, so the window has to lay all three into the same parent for range to have a single
    // answer.
    for (int i = 0; i < 3; ++i)
        Option1[i] = new QRadioButton(i == 0 ? QStringLiteral("문서 전체")
                                             : i == 1 ? QStringLiteral("현재면") : kRangeCaption);
    // Checked before the signals are connected, so choose does not run for it; the boxes are
    // hidden by hand below.
    Option1[0]->setChecked(true);
    // The page boxes sit in the blanks of the open 일부분 caption ("   부터   까지"), over the button.
    for (int i = 0; i < 2; ++i) {
        txtPg[i] = new QLineEdit(Option1[2]);
        txtPg[i]->hide();
    }
    Option1[2]->installEventFilter(this);
    for (int i = 0; i < 3; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice toggles two buttons, and only the one switched on counts.
            if (on)
                choose(i);
        });
    connect(txtPg[0], &QLineEdit::textEdited, this, [this](const QString &t) {
        // An empty box is left alone so that the number can be cleared and typed anew; "0" becomes
        // "1". textEdited is sent for typing only, so setText does not call this again.
        if (!t.isEmpty() && optionNumber(t) < 1)
            txtPg[0]->setText(QStringLiteral("1"));
    });
    connect(txtPg[1], &QLineEdit::textEdited, this, [this](const QString &t) {
        // With 5 pages, typing 8 leaves 5.
        if (optionNumber(t) > pageCount_())
            txtPg[1]->setText(QString::number(pageCount_()));
    });
}

PrintRange PreviewRange::range() const
{
    return Option1[1]->isChecked() ? PrintRange::Current
           : Option1[2]->isChecked() ? PrintRange::FromTo
                                     : PrintRange::All;
}

QList<int> PreviewRange::pages(int current) const
{
    return pagesToPrint(range(), current, int(optionNumber(txtPg[0]->text())), int(optionNumber(txtPg[1]->text())),
                        pageCount_());
}

QString PreviewRange::reversedMessage() const
{
    return reversedRangeMessage(range(), int(optionNumber(txtPg[0]->text())), int(optionNumber(txtPg[1]->text())),
                                pageCount_());
}

bool PreviewRange::eventFilter(QObject *watched, QEvent *event)
{
    // The boxes are children placed by hand, outside any layout, so they are placed again when the
    // button changes size.
    if (watched == Option1[2] && event->type() == QEvent::Resize)
        placeBoxes();
    return QObject::eventFilter(watched, event);
}

void PreviewRange::placeBoxes()
{
    QRadioButton *button = Option1[2];
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The style says where the caption starts, to the right of the round indicator; the gaps are
    // measured from there.
    const int textX = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).x();
    const QFontMetrics metrics(button->font());
    const QString caption = button->text();
    const QList<BlankRun> gaps = blankRuns(caption);
    // As high as a line of text with a little room, but no higher than the button.
    const int height = std::min(button->height(), metrics.height() + 6);
    for (int i = 0; i < 2 && i < gaps.size(); ++i) {
        // From where the gap starts to where the next word starts, as the caption is drawn.
        const int x = textX + metrics.horizontalAdvance(caption.left(gaps[i].start));
        const int end = textX + metrics.horizontalAdvance(caption.left(gaps[i].start + gaps[i].length));
        txtPg[i]->setGeometry(x, (button->height() - height) / 2, end - x, height);
    }
}

void PreviewRange::choose(int index)
{
    const bool fromTo = index == 2;
    // The caption comes first, since placeBoxes reads its blanks from the button. Placing directly
    // also covers a caption change that brings no resize.
    Option1[2]->setText(fromTo ? kRangeCaptionOpen : kRangeCaption);
    if (fromTo)
        placeBoxes();
    txtPg[0]->setVisible(fromTo);
    txtPg[1]->setVisible(fromTo);
}

} // namespace print
