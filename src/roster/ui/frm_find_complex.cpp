/*
 * Lets the user tick condition rows of field, comparison and word, join them by And or Or, and
 * search the members with them. The constructor lays out the widgets and fills them with the
 * remembered search. Pressing search reads them back with rows(), has them checked, saves them,
 * joins them into one condition and tries it on the member database. Only a condition that finds
 * someone goes into result_ and closes the dialog with accept(); askComplexSearch() runs the
 * dialog and hands that result on.
 */
#include "roster/ui/frm_find_complex.h"

#include "roster/search_steps.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

using namespace roster;
using namespace members;
using twips::place;

namespace {

const QString kSource = QStringLiteral("FindComp");
constexpr double kRowTop = 480;
constexpr double kRowStep = 360;

// The waiting pictures: a ring of three dots, frame i lighting dot i.
QPixmap frame(int lit)
{
    QPixmap p(30, 30);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Top, lower right, lower left: a rising frame number moves the lit dot clockwise. The radius
    // of 4.5 keeps the dots inside the 30 pixel square.
    const QPointF dots[3] = {{15, 5}, {25, 22}, {5, 22}};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(i == lit ? QColor(0, 0, 128) : QColor(190, 190, 210));
        g.setPen(Qt::NoPen);
        g.drawEllipse(dots[i], 4.5, 4.5);
    }
    return p;
}

} // namespace

frmFindComplex::frmFindComplex(AppState &state, const Captions &captions, const QStringList &fieldNames,
                               QWidget *parent)
    : QDialog(parent), state_(state), fieldNames_(fieldNames)
{
    setObjectName(QStringLiteral("frmFindComplex"));
    setWindowTitle(QStringLiteral("복합 검색"));
    // With nine rows the height is 480 + 9 x 360 + 1000 = 4720 twips. The button line below is
    // derived from the same constants, so both follow a change of kComplexRows.
    setFixedSize(twips::px(6300), twips::px(kRowTop + kRowStep * kComplexRows + 1000));
    // The heading "포함   항   목     옵션    단어", each word over its column.
    const QString headings[4] = {QStringLiteral("포함"), QStringLiteral("항   목"), QStringLiteral("옵션"),
                                 QStringLiteral("단어")};
    const int columns[4] = {120, 540, 2580, 3540};
    QLabel *before = nullptr;
    for (int i = 0; i < 4; ++i) {
        QLabel *heading = place(new QLabel(headings[i]), this, "Label1", columns[i], 180, 1000, 255);
        // A larger desktop font moves a heading right of the one before it rather than into it.
        if (before) {
            const QFontMetrics fm = before->fontMetrics();
            // The headings are laid out 1000 wide although the first two columns start only 420
            // apart, so a label's own width does not tell where its word ends. The text is
            // measured instead, with two spaces as the gap.
            const int after =
                before->x() + fm.horizontalAdvance(before->text()) + 2 * fm.horizontalAdvance(QLatin1Char(' '));
            heading->move(std::max(heading->x(), after), heading->y());
        }
        before = heading;
    }
    const QStringList fields = complexFieldItems(captions);
    for (int i = 0; i < kComplexRows; ++i) {
        const double top = kRowTop + i * kRowStep;
        chkFind[i] = place(new QCheckBox, this, "chkFind", 180, top + 30, 300, 255);
        cboHang[i] = place(new QComboBox, this, "cboHang", 540, top, 2000, 315);
        cboFind[i] = place(new QComboBox, this, "cboFind", 2580, top, 900, 315);
        txtFind[i] = place(new QLineEdit, this, "txtFind", 3540, top, 2580, 315);
        chkFind[i]->setObjectName(QStringLiteral("chkFind_%1").arg(i));
        cboHang[i]->setObjectName(QStringLiteral("cboHang_%1").arg(i));
        cboFind[i]->setObjectName(QStringLiteral("cboFind_%1").arg(i));
        txtFind[i]->setObjectName(QStringLiteral("txtFind_%1").arg(i));
        cboHang[i]->addItems(fields);
        cboFind[i]->addItems(complexModeItems());
    }
    const double bottom = kRowTop + kRowStep * kComplexRows + 120;
    Option1[0] = place(new QRadioButton(QStringLiteral("And(그리고)")), this, "Option1_0", 180, bottom + 60, 1400, 255);
    Option1[1] = place(new QRadioButton(QStringLiteral("Or (또는)")), this, "Option1_1", 1620, bottom + 60, 1300, 255);
    // A larger desktop font widens the choices, the second keeping its gap after the first; when they would run
    // into the search button they take a smaller face.
    const int gap = Option1[1]->x() - Option1[0]->geometry().right();
    // The search button starts at 3000 twips; the second choice has to end one gap before it.
    const int end = twips::px(3000) - gap;
    // Each pass of the loop starts again from these sizes, so the width needed by a larger face
    // does not carry over to a smaller one.
    const QSize design[2] = {Option1[0]->size(), Option1[1]->size()};
    const int secondX = Option1[1]->x();
    QFont face = Option1[0]->font();
    // The first pass uses the normal face. The test looks at the size of the next pass, so 7
    // points is the smallest face applied: from 9 points it tries 9, 8.75 and so on down to 7,
    // then stops whether or not the choices fit.
    do {
        for (int i = 0; i < 2; ++i) {
            Option1[i]->setFont(face);
            Option1[i]->resize(design[i]);
            growToCaption(Option1[i]);
        }
        Option1[1]->move(std::max(secondX, Option1[0]->geometry().right() + gap), Option1[1]->y());
        face.setPointSizeF(face.pointSizeF() - 0.25);
    } while (Option1[1]->geometry().right() >= end && face.pointSizeF() >= 7);
    auto *join = new QButtonGroup(this);
    join->addButton(Option1[0]);
    join->addButton(Option1[1]);
    const QStyle::StandardPixmap icons[3] = {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogCancelButton,
                                             QStyle::SP_DialogResetButton};
    const QString tips[3] = {QStringLiteral("검색"), QStringLiteral("취소"), QStringLiteral("지우기")};
    for (int b = 0; b < 3; ++b) {
        Command1[b] = place(new QPushButton(style()->standardIcon(icons[b]), QString()), this, "Command1",
                            3000 + b * 720, bottom, 675, 495);
        Command1[b]->setObjectName(QStringLiteral("Command1_%1").arg(b));
        Command1[b]->setToolTip(tips[b]);
        // Buttons in a QDialog are auto-default, so a focused cancel or clear button would
        // otherwise take Enter away from the search.
        Command1[b]->setAutoDefault(false);
        Command1[b]->setDefault(b == 0);   // Enter searches
        connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = place(new QLabel, this, "Picture1", 5700, bottom + 30, 450, 450);
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        Picture1[i]->setPixmap(frame(i));
        // One picture starts visible; Timer1_Timer finds it and passes the turn on.
        Picture1[i]->setVisible(i == 0);
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmFindComplex::Timer1_Timer);
    Timer1->start();

    // Has to come after the loops above, since fill() writes to all the row widgets and the two
    // choices.
    fill(loadComplexSearch(state_.gsAppPath));
    CenterForm(this);
}

// Takes unticked rows too, so their words are remembered as well. Field and comparison are
// positions in the lists, not texts, and the braces follow the member order of ComplexRow.
ComplexSearch frmFindComplex::rows() const
{
    ComplexSearch s;
    for (int i = 0; i < kComplexRows; ++i)
        s.rows[i] = {chkFind[i]->isChecked(), cboHang[i]->currentIndex(), cboFind[i]->currentIndex(),
                     txtFind[i]->text()};
    s.orJoin = Option1[1]->isChecked();
    return s;
}

void frmFindComplex::fill(const ComplexSearch &search)
{
    for (int i = 0; i < kComplexRows; ++i) {
        const ComplexRow &r = search.rows[i];
        chkFind[i]->setChecked(r.ticked);
        cboHang[i]->setCurrentIndex(r.field);
        cboFind[i]->setCurrentIndex(r.mode);
        txtFind[i]->setText(r.word);
    }
    // Checking one choice releases the other, as they are exclusive.
    Option1[search.orJoin ? 1 : 0]->setChecked(true);
}

void frmFindComplex::Command1_Click(int index)
{
    switch (index) {
    case 0:
        RunEvent(kSource, QStringLiteral("Command1_Click"), state_.gsTitle, [this] { search(); });
        return;
    case 1:
        result_.reset();
        reject();
        return;
    default:
        // Clearing changes only the boxes; the saved rows stay as they are until the next search.
        fill(defaultComplexSearch());
        return;
    }
}

void frmFindComplex::search()
{
    const ComplexSearch s = rows();
    const QString refusal = complexRowRefusal(s);
    // A refused row leaves the dialog open with nothing saved, so the user can correct it.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly);
        return;
    }
    try {
        saveComplexSearch(state_.gsAppPath, s);
    } catch (const AppError &e) {
        // Only the rows' memory is lost; the search itself goes on.
        LogError(kSource, QStringLiteral("Command1_Click"), e);
        MsgBox(e.description, vbInformation);
    }
    // No condition means the list's filter is to stay, so the dialog closes as if cancelled,
    // though the rows have been saved by now.
    const std::optional<Condition> condition = complexCondition(fieldNames_, s);
    if (!condition) {
        reject();
        return;
    }
    // Both a search without a match and one the database refuses leave result_ unset and the
    // dialog open for another try.
    try {
        if (!findsMembers(*state_.gdbMember, *condition)) {
            MsgBox(QStringLiteral("해당되는 데이타가 없습니다."), vbOKOnly);
            return;
        }
    } catch (const AppError &e) {
        MsgBox(refusedSearchText(e.description), vbOKOnly);
        return;
    }
    result_ = condition;
    accept();
}

void frmFindComplex::Timer1_Timer()
{
    int showing = -1;
    // isVisibleTo() goes by the picture's own hidden state, so the turn is found even while the
    // dialog itself is not on screen. With no picture showing, -1 is passed on.
    for (int i = 0; i < 3; ++i)
        if (Picture1[i]->isVisibleTo(this))
            showing = i;
    const int next = nextAnimationFrame(showing);
    for (int i = 0; i < 3; ++i)
        Picture1[i]->setVisible(i == next);
}

std::optional<Condition> askComplexSearch(AppState &state, const Captions &captions, const QStringList &fieldNames,
                                          QWidget *parent)
{
    frmFindComplex dialog(state, captions, fieldNames, parent);
    // The return code of exec() is not needed: result_ is set just before accept() and stays empty
    // on the other ways out.
    dialog.exec();
    return dialog.result();
}
