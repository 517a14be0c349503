/*
 * Builds a modal editor for one postage mark: edit boxes laid out in twips around a picture, with
 * arrows that show which distance each measure stands for. The constructor fills the boxes from
 * the given values, values() reads them back as plain text, and editMark() wraps the exchange for
 * a caller, whose own values stay untouched. The one check runs on the confirming button, which
 * asks about doubtful sizes and still lets the user keep them.
 */
#include "print/ui/frm_post.h"

#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "platform/fonts.h"
#include "print/post_mark.h"
#include "print/ui/mark_picture.h"
#include "common/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace print {

namespace {

const QString kFont = QStringLiteral("굴림체");

// A box with blue text, at its place in twips.
QLineEdit *sizeBox(QWidget *parent, const QString &name, double left, double top, double width, double height)
{
    auto *box = twips::place(new QLineEdit, parent, name.toLatin1().constData(), left, top, width, height);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::blue);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    return box;
}

QLabel *label(QWidget *parent, int index, const QString &text, double left, double top, double width)
{
    // Held in a local so that the bytes behind constData() live through the call below.
    const QByteArray name = QByteArrayLiteral("Label2_") + QByteArray::number(index);
    return twips::place(new QLabel(text), parent, name.constData(), left, top, width, 255);
}

// A dimension arrow from a to b in twips, with a head at each end.
void arrow(QPainter &p, QPointF a, QPointF b)
{
    const QPointF from(twips::px(a.x()), twips::px(a.y()));
    const QPointF to(twips::px(b.x()), twips::px(b.y()));
    p.drawLine(from, to);
    // Scales the arrow to a direction of length one; the floor of 1 keeps two equal points from
    // dividing by zero.
    const QPointF along = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF across(-along.y(), along.x());
    constexpr double kHead = 4;
    // Each head is two strokes running 4 units back along the line and 2 to either side. For a
    // level arrow drawn left to right, along is (1, 0) and across is (0, 1), so the strokes at its
    // left end finish at (+4, +2) and (+4, -2) from the tip; at the right end they finish at (-4,
    // +2) and (-4, -2).
    for (const auto &[tip, back] : {std::pair{from, along}, std::pair{to, -along}}) {
        p.drawLine(tip, tip + kHead * (back + across / 2));
        p.drawLine(tip, tip + kHead * (back - across / 2));
    }
}

} // namespace

frmPost::frmPost(const MarkValues &values, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPost"));
    setWindowTitle(QStringLiteral("그림 편집"));
    setModal(true);
    setFixedSize(twips::px(6060), twips::px(4500));
    setFont(fonts::font(kFont, 9.75));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(grey);
    setAutoFillBackground(true);

    // The picture brings two line edits of its own, which the window takes over as Text2[0] and
    // txtBul. It has to exist before the tab order and the filling of the texts below use them.
    Picture1 = new MarkPicture(this);
    Picture1->move(twips::px(900), twips::px(360));
    Text2[0] = Picture1->upper;
    Text2[0]->setObjectName(QStringLiteral("Text2_0"));
    txtBul = Picture1->lower;
    txtBul->setObjectName(QStringLiteral("txtBul"));

    Text2[1] = sizeBox(this, QStringLiteral("Text2_1"), 60, 525, 495, 300);
    label(this, 6, QStringLiteral("mm"), 120, 840, 435);
    Text2[2] = sizeBox(this, QStringLiteral("Text2_2"), 1140, 0, 495, 300);
    label(this, 4, QStringLiteral("mm"), 1680, 120, 435);
    Text1[2] = sizeBox(this, QStringLiteral("Text1_2"), 1440, 2460, 615, 315);
    label(this, 0, QStringLiteral("<- 가로 길이(15-60mm)"), 2160, 2520, 3000);
    Text1[3] = sizeBox(this, QStringLiteral("Text1_3"), 3060, 1080, 615, 315);
    label(this, 5, QStringLiteral("<- 세로 길이(15-60mm)"), 3780, 1140, 2220);
    QLabel *heading = label(this, 2, QStringLiteral("그림이 봉투에 인쇄될 위치"), 120, 3300, 2715);
    heading->setAutoFillBackground(true);
    QPalette orange = heading->palette();
    orange.setColor(QPalette::Window, QColor(255, 128, 0));
    heading->setPalette(orange);
    Text1[1] = sizeBox(this, QStringLiteral("Text1_1"), 120, 3660, 495, 315);
    label(this, 1, QStringLiteral("<- 가로 위치(50-320mm)"), 720, 3720, 3000);
    Text1[0] = sizeBox(this, QStringLiteral("Text1_0"), 120, 4020, 495, 315);
    label(this, 3, QStringLiteral("<- 세로 위치(0-40mm)"), 720, 4080, 3000);

    const QString captions[2] = {QStringLiteral("확인"), QStringLiteral("취소")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = twips::place(new QPushButton(style()->standardIcon(icons[i]), captions[i]), this,
                                   i == 0 ? "Command1_0" : "Command1_1", 4560, 3420 + i * 450, 1305, 405);
        Command1[i]->setAutoDefault(false);
        Command1[i]->setDefault(i == 0);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    QWidget *const order[] = {Text1[3], Text1[2], Text1[1], Text1[0], Text2[1],    Text2[2],
                              txtBul,   Text2[0], Command1[0], Command1[1]};
    // setTabOrder links one pair at a time, so the pairs are chained from the first box to the
    // last button.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The indexes do not follow the screen: Text1[3], the height, stands highest and Text1[0], the
    // top offset, lowest. values() repeats these pairs, so a changed index must change in both
    // places.
    Text1[0]->setText(values.top);
    Text1[1]->setText(values.left);
    Text1[2]->setText(values.width);
    Text1[3]->setText(values.height);
    Text2[0]->setText(values.postOffice);
    Text2[1]->setText(values.inTop);
    Text2[2]->setText(values.inLeft);
    txtBul->setText(values.text);
    Text1[3]->setFocus();

    // Above and to the left of the screen's centre, off the middle of the envelope screen beneath.
    boxesKeepEnter(this);   // Enter in a box keeps the window open
    CenterForm(this);
    // Works from the place CenterForm has just set, so it must follow it. A window 404 pixels wide
    // and centred at x 600 moves to 600 - 134 = 466.
    move(x() - width() / 3, y() - height() / 3);
}

MarkValues frmPost::values() const
{
    // Designated initialisers must keep the order in which MarkValues declares its members.
    return MarkValues{.top = Text1[0]->text(),
                      .left = Text1[1]->text(),
                      .width = Text1[2]->text(),
                      .height = Text1[3]->text(),
                      .postOffice = Text2[0]->text(),
                      .inTop = Text2[1]->text(),
                      .inLeft = Text2[2]->text(),
                      .text = txtBul->text()};
}

void frmPost::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // An empty advice list skips the question. Any answer but Yes leaves the editor open with the
    // first doubtful box selected, ready to be overtyped.
    const QList<MarkAdvice> advice = markAdvice(values());
    if (!advice.isEmpty() && MsgBox(markAdviceQuestion(advice), vbYesNo | vbQuestion) != vbYes) {
        // The size boxes in MarkSize's order.
        const std::array<QLineEdit *, 6> boxes{Text1[0], Text1[1], Text1[2], Text1[3], Text2[1], Text2[2]};
        // The advice's size serves as the index, so this array and the enum must stay in step:
        // value 4 leads to Text2[1], the texts' distance from the top. The two text boxes hold no
        // size and are left out.
        QLineEdit *first = boxes[size_t(advice.first().size)];
        first->setFocus();
        first->selectAll();
        return;
    }
    accept();
}

void frmPost::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rule over the position boxes.
    p.setPen(QPen(QColor(64, 64, 64), 3));
    p.drawLine(QPointF(0, twips::px(3060)), QPointF(width(), twips::px(3060)));
    // Width and height of the mark in red, the texts' distances in blue; a model, not to scale.
    p.setPen(QPen(Qt::red, 1));
    // These points are fixed twips in the window, measured from the picture's corner at (900,
    // 360); moving the picture means moving all four arrows.
    arrow(p, {900, 2250}, {2595, 2250});
    arrow(p, {2820, 360}, {2820, 2055});
    p.setPen(QPen(Qt::blue, 1));
    arrow(p, {780, 360}, {780, 960});
    arrow(p, {900, 240}, {1035, 240});
}

std::optional<MarkValues> editMark(QWidget *parent, const MarkValues &current)
{
    frmPost editor(current, parent);
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    // The boxes still hold their text after exec() returns, because the editor lives until this
    // function ends.
    return editor.values();
}

} // namespace print
