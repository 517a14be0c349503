/*
 * Builds the dialog frame around a mapping screen and turns its two buttons into an import or a
 * close. The constructor sets up the bare window; placeControls follows once the screen is made. A
 * click goes through run to cmdGet_Click, which hands the result of mapping to runImport and
 * closes when that returns true. The first showing centres the window and, if failure_ was set
 * beforehand, reports it and closes.
 */
#include "transfer/ui/mapping_window.h"

#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "common/ui/twips.h"
#include "transfer/ui/mapping_screen.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

MappingWindow::MappingWindow(AppState &state, const QString &source, const QString &caption, double width,
                             double height, QWidget *parent)
    : QDialog(parent), state_(state), source_(source)
{
    setObjectName(source);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::px(width), twips::px(height));
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
}

void MappingWindow::placeControls(const Places &places)
{
    gLblCount = twips::place(new QLabel, this, "gLblCount", 3900, places.countTop, 2400, 255);

    // The label's two lines break after "주소배달", as its narrow box has always shown "주소배달장    소".
    // Two lines need a little more than the design's height at today's fonts.
    auto *label = twips::place(new QLabel(QStringLiteral("주소배달\n장    소")), this, "Label1", places.labelLeft, 7020,
                               855, 480);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    // The group ids equal the array index: 0 is the company, 1 the home, which mapping() reads
    // from Option1[1].
    auto *group = new QButtonGroup(this);
    const QString options[2] = {QStringLiteral("회사"), QStringLiteral("집")};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = twips::place(new QRadioButton(options[i]), this, i == 0 ? "Option1_0" : "Option1_1",
                                  places.optionLeft, 7020 + i * 240, 795, 240);
        fillColours(Option1[i], QColor(255, 255, 192));
        group->addButton(Option1[i], i);
    }
    Option1[0]->setChecked(true);

    const QString texts[2] = {QStringLiteral("결합하기"), QStringLiteral("닫기")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCloseButton};
    const double lefts[2] = {places.importLeft, places.closeLeft};
    const double widths[2] = {1515, 975};
    for (int i = 0; i < 2; ++i) {
        cmdGet[i] = twips::place(new QPushButton(style()->standardIcon(icons[i]), texts[i]), this,
                                 i == 0 ? "cmdGet_0" : "cmdGet_1", lefts[i], 7080, widths[i], 375);
        // Push buttons in a QDialog are auto-default, so a focused close button would otherwise
        // take Enter from the merge button.
        cmdGet[i]->setAutoDefault(false);
        connect(cmdGet[i], &QPushButton::clicked, this,
                [this, i] { run(QStringLiteral("cmdGet_Click"), [this, i] { cmdGet_Click(i); }); });
    }
    cmdGet[0]->setDefault(true);   // the merge is the window's main action
}

void MappingWindow::run(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(source_, procedure, state_.gsTitle, handler);
}

// Without a screen the result is a default mapping, and the delivery choice is not read either.
transfer::FieldMapping MappingWindow::mapping() const
{
    transfer::FieldMapping m;
    if (!screen)
        return m;
    m.choices = screen->choices();
    m.homeDelivery = Option1[1]->isChecked();
    return m;
}

void MappingWindow::cmdGet_Click(int index)
{
    if (index == 0) {
        // An unset runImport or a false result leaves the window open with its choices intact, so
        // the user can try again.
        if (runImport && runImport(mapping()))
            accept();
        return;
    }
    state_.gbBusy = false;
    reject();
}

void MappingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    // Qt sends a show event at every later showing too. The flag is set before the message box,
    // whose own event loop could bring another one.
    shown_ = true;
    // Enter in a box (the mapping's name, the group) never starts the merge: the window is whole by now.
    boxesKeepEnter(this);
    CenterForm(this);
    if (!failure_.isEmpty()) {
        MsgBox(failure_, vbOKOnly, state_.gsTitle);
        // Put off until the event loop runs: exec() shows the dialog before starting its loop, so
        // a reject made here would have no loop to end.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}
