#include "roster/ui/record_controls.h"

#include "dues/ui/dues_panel.h"
#include "roster/record_texts.h"
#include "roster/ui/photos_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

namespace {

QRadioButton *radio(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Two options in a frame of their own, exclusive between themselves only.
QGroupBox *optionPair(RecordControls::Pair &pair, const QString &name, const QString &a, const QString &b,
                      QWidget *parent)
{
    auto *frame = new QGroupBox(parent);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    pair[0] = radio(a, name + QStringLiteral("_0"), frame);
    pair[1] = radio(b, name + QStringLiteral("_1"), frame);
    row->addWidget(pair[0]);
    row->addWidget(pair[1]);
    pair[0]->setChecked(true);
    return frame;
}

void exclusive(const RecordControls::Pair &pair, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    group->addButton(pair[0], 0);
    group->addButton(pair[1], 1);
}

} // namespace

void RecordControls::select(const Pair &pair, int option)
{
    if (pair[0])
        pair[option == 1 ? 1 : 0]->setChecked(true);
}

int RecordControls::selected(const Pair &pair) { return pair[1] && pair[1]->isChecked() ? 1 : 0; }

RecordControls::RecordControls(const Pair &optWhere, const Pair &optKum, const QString &duesTitle, QWidget *parent,
                               QObject *owner)
    : QObject(owner)
{
    panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("recordPanel"));
    auto *grid = new QGridLayout(panel);
    // Tight spacing: the display fits the record area of a 768-pixel screen at desktop fonts to 11 points.
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    // The flags and option groups.
    auto *flags = new QWidget(panel);
    auto *flagRow = new QGridLayout(flags);
    flagRow->setContentsMargins(0, 0, 0, 0);
    flagRow->setVerticalSpacing(2);
    auto check = [&](const QString &name) {
        const roster::ControlTexts t = roster::recordControlTexts(name);
        auto *box = new QCheckBox(t.caption, flags);
        box->setObjectName(name);
        box->setToolTip(t.toolTip);
        return box;
    };
    ChkAdd = check(QStringLiteral("ChkAdd"));
    xChkPrint = check(QStringLiteral("xChkPrint"));
    flagRow->addWidget(ChkAdd, 0, 0);
    flagRow->addWidget(xChkPrint, 0, 1);
    int at = 2;   // row 0 holds the two check boxes
    auto pair = [&](Pair &p, const QString &name, const QString &a, const QString &b) {
        flagRow->addWidget(optionPair(p, name, a, b, flags), at / 2, at % 2);
        ++at;
    };
    OptWhere = optWhere;
    if (!OptWhere[0]) {
        pair(OptWhere, QStringLiteral("OptWhere"), roster::recordControlTexts(QStringLiteral("OptWhere(0)")).caption,
             roster::recordControlTexts(QStringLiteral("OptWhere(1)")).caption);
        for (int i = 0; i < 2; ++i)
            OptWhere[i]->setToolTip(
                roster::recordControlTexts(QStringLiteral("OptWhere(%1)").arg(i)).toolTip);
    }
    OptKum = optKum;
    if (!OptKum[0])
        pair(OptKum, QStringLiteral("OptKum"), QStringLiteral("일반"), QStringLiteral("평생회원"));
    pair(xOptYangEum, QStringLiteral("xOptYangEum"), QStringLiteral("양"), QStringLiteral("음"));
    pair(xOptSunNap, QStringLiteral("xOptSunNap"), QStringLiteral("선납"), QStringLiteral("후납"));
    pair(xOptSungB, QStringLiteral("xOptSungB"), QStringLiteral("남"), QStringLiteral("여"));
    pair(xOptSuS, QStringLiteral("xOptSuS"), QStringLiteral("성명"), QStringLiteral("한자"));
    for (auto *p : {&OptWhere, &OptKum, &xOptYangEum, &xOptSunNap, &xOptSungB, &xOptSuS})
        exclusive(*p, panel);
    grid->addWidget(flags, 0, 0);

    // The memos.
    const QStringList memoCaptions{QStringLiteral("인물메모"), QStringLiteral("기타메모")};
    for (int i = 0; i < 2; ++i) {
        auto *caption = new QLabel(memoCaptions[i], panel);
        caption->setObjectName(QStringLiteral("lblMemo_%1").arg(i));
        RtxtData[i] = new QPlainTextEdit(panel);
        RtxtData[i]->setObjectName(QStringLiteral("RtxtData_%1").arg(i));
        // Two lines at the least, so that both memos, the flags and the dues panel beside them fit the record
        // area of a 768-pixel screen; a taller area gives them the rest.
        RtxtData[i]->setMinimumHeight(2 * RtxtData[i]->fontMetrics().lineSpacing() + 2 * RtxtData[i]->frameWidth() +
                                      2 * int(RtxtData[i]->document()->documentMargin()));
        RtxtData[i]->setTabChangesFocus(true);   // Tab leaves the memo, as in every other box of the screen
        grid->addWidget(caption, 1 + 2 * i, 0);
        grid->addWidget(RtxtData[i], 2 + 2 * i, 0);
    }

    // The dues panel (the working year's months, the arrears and the dues buttons) in a column beside the flags and
    // memos.
    duesPanel = new DuesPanel(duesTitle, panel);
    grid->addWidget(duesPanel, 0, 1, 5, 1);

    photo = new PhotoBox(panel);
    photo->setObjectName(QStringLiteral("photo"));
    grid->addWidget(photo, 0, 2, 2, 1);

    lblCount = new QLabel(panel);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    const roster::ControlTexts sel = roster::recordControlTexts(QStringLiteral("lblSelCount"));
    lblSelCount = new QLabel(sel.caption, panel);
    lblSelCount->setObjectName(QStringLiteral("lblSelCount"));
    lblSelCount->setToolTip(sel.toolTip);
    grid->addWidget(lblCount, 5, 0);
    grid->addWidget(lblSelCount, 5, 1);
    // Room beyond what the controls need goes to the memos.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(4, 1);
}
