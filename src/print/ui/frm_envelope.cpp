#include "print/ui/frm_envelope.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/text_helpers.h"
#include "common/twips.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/continuous_sheet.h"
#include "print/current_member.h"
#include "print/envelope_layout.h"
#include "print/envelope_parts.h"
#include "print/primitives.h"
#include "print/print_table_rows.h"
#include "print/sender_block.h"
#include "print/ui/frm_post.h"
#include "print/ui/mark_picture.h"
#include "print/ui/print_dispatch.h"
#include "print/zip_barcode.h"
#include "members/field_length.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

// What a screen looks like and which controls it has; places in twips of the inner area.
struct EnvelopeLook {
    EnvelopeScreen screen;
    QString caption;
    QSize size;
    QRect envelope;              // Shape1, the envelope drawing that the boxes stay inside
    QPoint frameSend;
    int frameHeight;
    bool barcodeBox;             // PicJul(6) exists
    bool startNumber;            // txtSu exists
    bool feedPositions;          // OptPos(0..3) exist
    bool lengthAlways;           // Text1(8) shown whatever the kind
    bool wrapper;                // frmNews: wrapper phrases in place of the envelope phrase, no count, no menu
    double fontPoints;           // the line boxes' font
    std::array<QSize, 7> boxSizes;
    std::array<QString, 5> captions;   // Label2(0), (3), (4), (5), (6)
    std::array<int, 5> limits;         // Text1(9), (5), (6), (7), (8); 0: none
    QPoint mark, markButton;           // Picture1 and cmdSuPost(0)
    std::array<QPoint, 5> marginBoxes; // Text1(9), (5), (6), (7), (8), each with its caption beside it
    // The dimension arrows, from the envelope's edge to the block each margin measures: recipient left, sender
    // top, recipient top, sender left (shaft Line1(a), heads Line2(4a) .. Line2(4a + 3)).
    std::array<QLine, 4> arrows;
    QPoint balloon;                    // Picture2; the wrapper screen has none
};

namespace {

// The screen's controls have always had their places cut to whole pixels, not rounded.
using twips::rectTruncated;

const QString kMargin30 = QStringLiteral("<- 인쇄시 여백(0-30mm)");
const QString kMargin70 = QStringLiteral("<- 인쇄시 여백(10-70mm)");
const QString kLeft250 = QStringLiteral("<- 인쇄시 여백(100-250mm)");
const QString kTop99 = QStringLiteral("<- 인쇄시 여백(40-99mm)");
const QString kDocument = QStringLiteral("<- 서류봉투 세로길이(100-300mm,소숫점가능)");

const std::array<QSize, 7> kSmallBoxes{QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285},
                                       {3435, 285},      {2295, 285}, {4065, 285}};
const std::array<QSize, 7> kLargeBoxes{QSize(6075, 315), {6075, 315}, {6075, 315}, {6075, 315},
                                       {3255, 315},      {2295, 315}, {4065, 285}};

const EnvelopeLook &lookOf(EnvelopeScreen screen)
{
    static const std::array<EnvelopeLook, 5> looks{{
        {EnvelopeScreen::PutSend, QStringLiteral("편지봉투 인쇄"), {11700, 7050}, {420, 300, 11055, 6015},
         {900, 690}, 2115, true, true, false, false, false, 11.25, kSmallBoxes,
         {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(70-130mm)"), kTop99,
          QStringLiteral("<- 연속용지봉투 세로길이(100-150mm, 소수점가능)")},
         {2, 3, 0, 0, 0}, {9660, 420}, {8940, 720},
         {QPoint(2640, 300), {1020, 3000}, {1620, 5460}, {6600, 2280}, {0, 6480}},
         {QLine(420, 5380, 5040, 5380), {2520, 300, 2520, 675}, {6480, 300, 6480, 3600}, {420, 3190, 900, 3190}},
         {9600, 2280}},
        {EnvelopeScreen::Jung, QStringLiteral("중봉투(연속용지)"), {11610, 8070}, {300, 240, 11115, 6975},
         {720, 780}, 2595, true, true, false, true, false, 12,
         {QSize(6075, 315), {6075, 315}, {6075, 315}, {6075, 315}, {3255, 315}, {2295, 315}, {4065, 285}},
         {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(mm)"), kDocument}, {2, 2, 0, 0, 5},
         {9720, 300}, {9000, 780}, {QPoint(2460, 240), {840, 3570}, {1500, 6360}, {6780, 2220}, {0, 7380}},
         {QLine(300, 6280, 5220, 6280), {2340, 240, 2340, 765}, {6660, 240, 6660, 4440}, {300, 3760, 720, 3760}},
         {9660, 2160}},
        {EnvelopeScreen::Card, QStringLiteral("일반봉투,카드,엽서 인쇄"), {11700, 7830}, {360, 300, 11055, 6015},
         {840, 720}, 2115, false, false, true, true, false, 11.25,
         {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3375, 285}, {2295, 285}, {0, 0}},
         {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(30-130mm)"), kTop99,
          QStringLiteral("<- 세로길이(100-150mm,소숫점가능)")},
         // The sender's left margin under the sender block, which grows to show line 7 whole.
         {2, 2, 3, 3, 5}, {9600, 420}, {8880, 720},
         {QPoint(2580, 300), {960, 3315}, {1560, 5460}, {6540, 2280}, {0, 6480}},
         {QLine(360, 5380, 4980, 5380), {2460, 300, 2460, 705}, {6420, 300, 6420, 3540}, {360, 3220, 840, 3220}},
         {9540, 2280}},
        {EnvelopeScreen::Big, QStringLiteral("대봉투(연속용지)"), {11610, 8070}, {300, 240, 11115, 6975},
         {900, 780}, 2595, true, true, false, true, false, 12, kLargeBoxes,
         {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(100-230mm)"), kDocument}, {2, 2, 3, 3, 5},
         // 수정 a pixel left of where it would cover the mark's edge.
         {9660, 300}, {8985, 780}, {QPoint(2640, 240), {1020, 3570}, {1500, 6360}, {6780, 2220}, {0, 7380}},
         {QLine(300, 6280, 5220, 6280), {2520, 240, 2520, 765}, {6660, 240, 6660, 4440}, {300, 3760, 900, 3760}},
         {9600, 2160}},
        {EnvelopeScreen::News, QStringLiteral("신문띠지 인쇄 셋팅"), {11700, 7695}, {420, 300, 11055, 6015},
         {900, 660}, 2115, false, false, false, true, true, 11.25,
         {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3435, 285}, {2295, 315}, {6075, 285}},
         {kMargin30, QStringLiteral("인쇄시 여백(10-99mm)"), kLeft250, QStringLiteral("<- 인쇄시 여백(20-99mm)"),
          QStringLiteral("<- 연속용지봉투 세로길이(100-150mm)")},
         {2, 2, 3, 3, 5}, {9600, 420}, {8880, 720},
         // The sender's left margin at its arrow's start, its caption between the sender block (grown to show
         // line 7 whole) and the recipient's check box.
         {QPoint(2640, 300), {450, 3000}, {450, 5440}, {7320, 2280}, {0, 6480}},
         {QLine(420, 5380, 960, 5380), {2520, 300, 2520, 645}, {7200, 300, 7200, 3540}, {420, 3160, 900, 3160}},
         {}},
    }};
    for (const EnvelopeLook &look : looks)
        if (look.screen == screen)
            return look;
    return looks[0];
}

// The postage-paid mark at screen scale: a circle cut by its horizontal diameter.
class MarkDrawing : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintMarkCircle(p, QRectF(rect()).adjusted(4, 4, -4, -4));
    }
};

// One straight stroke of the drawing between two points in twips (a shaft, a stroke of an arrow head, a shadow);
// the mouse goes through it to what lies under it.
class DrawnStroke : public QWidget {
public:
    DrawnStroke(QWidget *parent, const QString &name, QPoint fromTwips, QPoint toTwips, const QColor &colour,
                int width = 1)
        : QWidget(parent), colour_(colour), width_(width)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint a = twips::px(fromTwips), b = twips::px(toTwips);
        setGeometry(QRect(a, b).normalized().adjusted(-width / 2, -width / 2, width - 1 - width / 2,
                                                      width - 1 - width / 2));
        from_ = a - pos();
        to_ = b - pos();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (from_.x() != to_.x() && from_.y() != to_.y())
            p.setRenderHint(QPainter::Antialiasing);
        QPen pen(colour_, width_);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(from_, to_);
    }

private:
    QColor colour_;
    int width_;
    QPoint from_, to_;
};

// The two strokes of an arrow head at `tip`, pointing away from `towards` (the other end of its shaft).
std::array<QLine, 2> arrowHead(QPoint tip, QPoint towards)
{
    constexpr int kBack = 90, kSide = 60;   // twips
    const QPoint along = towards - tip;
    const int dx = along.x() == 0 ? 0 : (along.x() > 0 ? 1 : -1);
    const int dy = along.y() == 0 ? 0 : (along.y() > 0 ? 1 : -1);
    const QPoint back(dx * kBack, dy * kBack), side(dy * kSide, dx * kSide);
    return {QLine(tip, tip + back + side), QLine(tip, tip + back - side)};
}

// A dimension arrow: shaft Line1(shaft) and heads Line2(heads) .. Line2(heads + 3), both ends pointed.
QList<QWidget *> dimensionArrow(QWidget *parent, int shaft, int heads, const QLine &line, const QColor &colour)
{
    QList<QWidget *> pieces{
        new DrawnStroke(parent, QStringLiteral("Line1_%1").arg(shaft), line.p1(), line.p2(), colour)};
    int head = heads;
    for (const auto &[tip, other] : {std::pair{line.p1(), line.p2()}, std::pair{line.p2(), line.p1()}})
        for (const QLine &stroke : arrowHead(tip, other))
            pieces.append(new DrawnStroke(parent, QStringLiteral("Line2_%1").arg(head++), stroke.p1(), stroke.p2(),
                                          colour));
    return pieces;
}

// The extension line across an arrow's end where it meets the block it measures.
QWidget *extensionLine(QWidget *parent, int index, const QLine &arrow, const QColor &colour)
{
    constexpr int kHalf = 120;
    const QPoint end = arrow.p2();
    const QPoint across = arrow.dx() == 0 ? QPoint(kHalf, 0) : QPoint(0, kHalf);
    return new DrawnStroke(parent, QStringLiteral("Line1_%1").arg(index), end - across, end + across, colour);
}

// The balloon of the drawing: a yellow speech bubble telling that the address lines move with the mouse.
class SpeechBalloon : public QWidget {
public:
    explicit SpeechBalloon(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture2"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPointSizeF(8.25);
        setFont(f);
    }

    static QString text() { return QStringLiteral("주소 위치는 마우스로 끌어서 조정할 수 있습니다"); }

    // The bubble's body; the tail below it points down and left, to the address lines.
    QRectF body() const { return QRectF(1.5, 1.5, width() - 3, height() * 0.72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF b = body();
        QPainterPath bubble;
        bubble.addRoundedRect(b, 10, 10);
        QPolygonF tail;
        tail << QPointF(b.left() + b.width() * 0.30, b.bottom() - 1) << QPointF(b.left() + b.width() * 0.12, height() - 2)
             << QPointF(b.left() + b.width() * 0.50, b.bottom() - 1);
        QPainterPath tailPath;
        tailPath.addPolygon(tail);
        tailPath.closeSubpath();
        bubble = bubble.united(tailPath);
        p.setPen(QPen(QColor(128, 128, 0), 1));
        p.setBrush(QColor(255, 255, 128));
        p.drawPath(bubble);
        p.setPen(Qt::black);
        p.drawText(b.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// Under frmCard's feed options: for each, the printer's feed (a grey bar) and where the card goes into it.
class FeedDrawing : public QWidget {
public:
    FeedDrawing(QWidget *parent, int cells) : QWidget(parent), cells_(cells)
    {
        setObjectName(QStringLiteral("PicFeed"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const double cell = double(width()) / cells_;
        for (int i = 0; i < cells_; ++i) {
            const QRectF feed(i * cell + 4, 2, cell - 12, 4);
            p.fillRect(feed, QColor(128, 128, 128));
            // 좌, 중, 우 lie across the feed at its left, middle or right; 가로 stands turned, at the left.
            const bool turned = i == 3;
            const QSizeF card = turned ? QSizeF(feed.width() * 0.3, height() - 10.0)
                                       : QSizeF(feed.width() * 0.45, (height() - 10.0) * 0.6);
            const double left = i == 1 ? feed.center().x() - card.width() / 2
                              : i == 2 ? feed.right() - card.width()
                                       : feed.left();
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(QPointF(left, feed.bottom() + 2), card));
        }
    }

private:
    int cells_;
};

// A thin straight line of the drawing (the sender block's bracket, the rule under it).
QFrame *drawnLine(QWidget *parent, const QString &name, const QRect &twips, const QColor &colour = Qt::darkGray)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(rectTruncated(twips));
    fillColours(line, colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// The sample picture of the barcode box: the code of the zip the zip box shows, its bars stretched to the box.
QPixmap sampleBarcode(QSize box, const QString &digits)
{
    QPixmap picture(box);
    picture.fill(QColor(255, 255, 192));
    QPainter p(&picture);
    for (const QRectF &bar : sampleBarcodeBars(box, digits))
        p.fillRect(bar, Qt::black);
    return picture;
}

MarkEditor &markEditor()
{
    static MarkEditor editor = [](MarkValues &mark, QWidget *parent) {
        if (const std::optional<MarkValues> edited = editMark(parent, mark))
            mark = *edited;
    };
    return editor;
}

int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QLineEdit *box(QWidget *parent, const QRect &twips, int limit = 0)
{
    auto *b = new QLineEdit(parent);
    b->setGeometry(rectTruncated(twips));
    if (limit > 0)
        b->setValidator(new members::ByteLengthValidator(limit, b));
    return b;
}

QLabel *label(QWidget *parent, const QString &text, QPoint twips)
{
    auto *l = new QLabel(text, parent);
    l->move(twips::px(twips));
    return l;
}

} // namespace

void setMarkEditor(MarkEditor editor) { markEditor() = std::move(editor); }

QList<QRectF> sampleBarcodeBars(QSize box, const QString &digits)
{
    const QList<double> lefts = zipBarcodeBars(0, digits);
    QList<QRectF> bars;
    if (lefts.isEmpty() || box.isEmpty())
        return bars;
    // From the first bar's left edge to the last bar's right edge across the box.
    const double first = lefts.first();
    const double scale = box.width() / (lefts.last() - first + kBarMm.width());
    const double margin = box.height() / 5.0;
    for (double left : lefts)
        bars.append(QRectF((left - first) * scale, margin, kBarMm.width() * scale, box.height() - 2 * margin));
    return bars;
}

QPoint FrmEnvelope::twips(QPoint pixels) { return twips::of(pixels); }
QPoint FrmEnvelope::pixels(QPoint twips) { return twips::px(twips); }

FrmEnvelope::FrmEnvelope(AppState &state, PrintRun &run, members::RecordValues member, int printRows, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), member_(std::move(member)), printRows_(printRows),
      look_(lookOf(envelopeVariant(run.kind).screen)),
      frameHeight_(senderFrameHeight(look_.screen, look_.frameHeight))
{
    settings_ = envelopeDefaults(run.kind, state.printEnv);
    setWindowTitle(look_.caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!look_.wrapper) {
        auto *menu = new QMenuBar(this);
        auto *file = menu->addMenu(QStringLiteral("파일"));
        mnuFileOpen[0] = file->addAction(QStringLiteral("열기"));
        mnuFileOpen[1] = file->addAction(QStringLiteral("저장"));
        layout->setMenuBar(menu);
    }
    inner = new QWidget(this);
    // The window's size in twips counted its title bar and borders: the inner area gets that much more.
    inner->setFixedSize(twips::px(look_.size + QSize(0, 300)));
    layout->addWidget(inner);
    fillColours(inner, QColor(192, 192, 192));

    // Below the envelope the controls of taller drawings move down with its lower edge.
    const int below = look_.envelope.bottom() - lookOf(EnvelopeScreen::PutSend).envelope.bottom();

    Shape1 = new QFrame(inner);
    Shape1->setGeometry(rectTruncated(look_.envelope));
    Shape1->setFrameShape(QFrame::Box);
    fillColours(Shape1, Qt::white);

    FrameSend = new QFrame(inner);
    FrameSend->setGeometry(rectTruncated(QRect(look_.frameSend, QSize(5415, frameHeight_))));
    // In the window's grey, so that the white line boxes and their blue text stand out from the block.
    fillColours(FrameSend, QColor(192, 192, 192));
    ChkSendMan[0] = new QCheckBox(QStringLiteral("보내는 사람"), FrameSend);
    ChkSendMan[0]->setGeometry(rectTruncated(QRect(60, 30, 1500, 255)));
    cmdMove[0] = new QPushButton(QStringLiteral("◀"), FrameSend);
    cmdMove[0]->setGeometry(rectTruncated(QRect(1620, 0, 315, 285)));
    cmdMove[1] = new QPushButton(QStringLiteral("▶"), FrameSend);
    cmdMove[1]->setGeometry(rectTruncated(QRect(1950, 0, 315, 285)));
    lblPos = label(FrameSend, QString(), {2340, 30});
    lblPos->setMinimumWidth(45);
    const std::array<QString, 3> names{QStringLiteral("기억"), QStringLiteral("제거"), QStringLiteral("크기")};
    const std::array<int, 3> nameLeft{4440, 3780, 3120};
    for (int i = 0; i < 3; ++i) {
        cmdAddName[i] = new QPushButton(names[i], FrameSend);
        cmdAddName[i]->setGeometry(rectTruncated(QRect(nameLeft[i], 0, 615, 285)));
    }
    for (int i = 0; i < kSenderBoxes; ++i) {
        const bool size = i >= 7;
        txtSend[i] = size ? box(FrameSend, QRect(5100, 300 + 300 * (i - 7), 315, 285))
                          : box(FrameSend, QRect(120, 360 + 300 * i, 4875, 315), 49);
        txtSend[i]->setFont(fonts::font(QStringLiteral("굴림체"), 9.75));
        if (size) {
            txtSend[i]->setMaxLength(2);
            txtSend[i]->setText(QStringLiteral("10"));
            txtSend[i]->hide();
            txtSend[i]->installEventFilter(this);
        } else {
            txtSend[i]->setFrame(false);
            fillColours(txtSend[i], Qt::white, Qt::blue);
        }
    }
    // The bracket round the line boxes: left, top and right sides.
    const int bracketTop = 330, bracketBottom = frameHeight_ - 45;
    drawnLine(FrameSend, QStringLiteral("Line4"), QRect(60, bracketTop, 15, bracketBottom - bracketTop));
    drawnLine(FrameSend, QStringLiteral("Line5"), QRect(60, bracketTop, 4995, 15));
    drawnLine(FrameSend, QStringLiteral("Line7"), QRect(5040, bracketTop, 15, bracketBottom - bracketTop));
    // Enter and the arrows go through the lines, then the sizes, in order.
    QList<QWidget *> order(txtSend.begin(), txtSend.end());
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    FocusKeys::installOnArray(order);

    ChkSendMan[1] = new QCheckBox(QStringLiteral("받는 사람"), inner);
    ChkSendMan[1]->setGeometry(rectTruncated(QRect(5040, 3420, 1395, 255)));

    QFont boxFont(QStringLiteral("굴림체"));
    boxFont.setPointSizeF(look_.fontPoints);
    for (int i = 0; i < kEnvelopeBoxes; ++i) {
        auto *b = new QLabel(inner);
        b->setFont(boxFont);
        b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        b->setFrameShape(QFrame::Box);
        fillColours(b, QColor(255, 255, 192));
        PicJul[i] = b;
        if (!(i < 6 || look_.wrapper || (i == 6 && look_.barcodeBox))) {
            b->hide();
            continue;
        }
        b->resize(twips::px(look_.boxSizes[std::min(i, 6)]));
        // A face taller than the named one (its stand-in where that is missing) shrinks until the line shows whole.
        b->setFont(fontFittingHeight(boxFont, b->contentsRect().height()));
        b->setCursor(Qt::SizeAllCursor);
        // Kept inside the envelope drawing while it moves, and so in the files' 16-bit range.
        ChildDrag::install(
            b, [this, i](QWidget *) { handle(QStringLiteral("PicJul_MouseMove"), [&] { boxDragged(i); }); }, Shape1);
    }
    if (look_.barcodeBox)
        PicJul[6]->setToolTip(zipBarcodeNote());
    PicJul[6]->hide();
    PicJul[7]->hide();

    Text1[4] = box(inner, {9180, 4620, 1455, 285}, look_.wrapper ? 8 : 0);
    const std::array<int, 5> margin{9, 5, 6, 7, 8};
    const std::array<QSize, 5> marginSize{QSize(435, 315), {435, 375}, {465, 375}, {465, 375}, {675, 375}};
    const std::array<int, 5> captionGap{480, 510, 480, 480, 780};   // from the box's left to its caption's
    const std::array<int, 5> labelIndex{0, 3, 4, 5, 6};
    for (int j = 0; j < 5; ++j) {
        const QPoint at = look_.marginBoxes[j];
        Text1[margin[j]] = box(inner, QRect(at, marginSize[j]), look_.limits[j]);
        // The longest value the box takes shows whole, in a smaller face on a desktop with a large font.
        QLineEdit *value = Text1[margin[j]];
        value->setFont(fontFittingWidth(value->font(), QString(std::max(look_.limits[j], 3), QLatin1Char('0')),
                                        value->contentsRect().width() - 2 * value->style()->pixelMetric(
                                                                            QStyle::PM_DefaultFrameWidth) - 4,
                                        7));
        Label2[labelIndex[j]] = label(inner, look_.captions[j], at + QPoint(captionGap[j], 60));
        Label2[labelIndex[j]]->setObjectName(QStringLiteral("Label2_%1").arg(labelIndex[j]));
    }
    // The drawing: the envelope's shadow, the dimension arrows from its edges to the blocks with the extension
    // lines where they meet them, the rule under the sender block and the paper-length arrow.
    const QRect envelope = look_.envelope;
    const int right = envelope.x() + envelope.width(), bottom = envelope.y() + envelope.height();
    new DrawnStroke(inner, QStringLiteral("Line3_0"), {envelope.x() + 60, bottom + 45}, {right + 45, bottom + 45},
                    Qt::black, 3);
    new DrawnStroke(inner, QStringLiteral("Line3_1"), {right + 45, envelope.y() + 60}, {right + 45, bottom + 45},
                    Qt::black, 3);
    const QColor arrowGrey(128, 128, 128);
    QList<QWidget *> arrows[4];
    for (int a = 0; a < 4; ++a)
        arrows[a] = dimensionArrow(inner, a, 4 * a, look_.arrows[a], arrowGrey);
    // Recipient left (its extension line Line1(4)) and top stay for every kind; the sender's go with the block.
    extensionLine(inner, 4, look_.arrows[0], arrowGrey);
    senderDrawing_ = arrows[1] + arrows[3];
    senderDrawing_.append(extensionLine(inner, 5, look_.arrows[1], arrowGrey));
    senderDrawing_.append(extensionLine(inner, 6, look_.arrows[3], arrowGrey));
    senderDrawing_.append(drawnLine(inner, QStringLiteral("Line6"),
                                    QRect(look_.frameSend.x() + 60, look_.frameSend.y() + frameHeight_ + 15,
                                          4980, 45),
                                    Qt::black));
    // The paper length: a white arrow down the envelope's left side, with a bar at each end.
    const int paperX = envelope.x() - 210, paperTop = envelope.y(), paperBottom = bottom - 15;
    const QLine paper(paperX, paperTop, paperX, paperBottom);
    linPaper[0] = new DrawnStroke(inner, QStringLiteral("linPaper_0"), paper.p1(), paper.p2(), Qt::white);
    linPaper[1] = new DrawnStroke(inner, QStringLiteral("linPaper_1"), {paperX - 90, paperTop}, {paperX + 90, paperTop},
                                  Qt::white);
    linPaper[2] = new DrawnStroke(inner, QStringLiteral("linPaper_2"), {paperX - 90, paperBottom},
                                  {paperX + 90, paperBottom}, Qt::white);
    int stroke = 3;
    for (const auto &[tip, other] : {std::pair{paper.p1(), paper.p2()}, std::pair{paper.p2(), paper.p1()}})
        for (const QLine &line : arrowHead(tip, other)) {
            linPaper[stroke] = new DrawnStroke(inner, QStringLiteral("linPaper_%1").arg(stroke), line.p1(), line.p2(),
                                               Qt::white);
            ++stroke;
        }
    for (QWidget *length : lengthPieces())
        length->setVisible(look_.lengthAlways);
    // The drawing lies under the boxes and controls, just above the envelope.
    for (QWidget *drawn : inner->findChildren<QWidget *>(
             QRegularExpression(QStringLiteral("^(Line1_|Line2_|Line3_|Line6|linPaper)")), Qt::FindDirectChildrenOnly))
        drawn->stackUnder(FrameSend);

    if (look_.wrapper) {
        // A fixed sample of a recipient block, right of the boxes.
        const std::array<QString, 5> sample{QStringLiteral("받는 사람"), QStringLiteral("김동문 회장 귀하"),
                                            QStringLiteral("한빛동문회"), QStringLiteral("서울특별시 종로구 세종로 1"),
                                            QStringLiteral("110-050")};
        for (int k = 0; k < 5; ++k) {
            QLabel *l = label(inner, sample[k], QPoint(7800, 3300 + 300 * k));
            l->setObjectName(k == 0 ? QStringLiteral("Label2_7") : QStringLiteral("Label1_%1").arg(k + 3));
            fillColours(l, QColor(192, 192, 192), QColor(96, 96, 96));
        }
    }

    Picture1 = new MarkDrawing(inner);
    Picture1->setGeometry(rectTruncated(QRect(look_.mark, QSize(1695, 1695))));
    Text2[0] = box(Picture1, {135, 600, 1395, 240});
    Text2[0]->setFont(fonts::font(QStringLiteral("굴림체"), 8.25));
    Text2[1] = box(Picture1, {120, 900, 1395, 240});
    Text2[1]->setFont(fonts::font(QStringLiteral("굴림체"), 9));
    ChkSendMan[2] = new QCheckBox(QStringLiteral("요금별납 인쇄 여부"), inner);
    ChkSendMan[2]->setLayoutDirection(Qt::RightToLeft);
    ChkSendMan[2]->setGeometry(rectTruncated(QRect(look_.mark - QPoint(2280, 0), QSize(2235, 255))));
    cmdSuPost = new QPushButton(QStringLiteral("수정"), inner);
    cmdSuPost->setGeometry(rectTruncated(QRect(look_.markButton, QSize(675, 345))));
    if (!look_.wrapper) {   // the wrapper screen has no balloon
        Picture2 = new SpeechBalloon(inner);
        Picture2->setGeometry(rectTruncated(QRect(look_.balloon, QSize(1635, 1335))));
    }

    if (look_.wrapper) {
        optDan[0] = new QRadioButton(QStringLiteral("2 단"), inner);
        optDan[0]->setGeometry(rectTruncated(QRect(1800, 6900, 700, 255)));
        optDan[1] = new QRadioButton(QStringLiteral("3 단"), inner);
        optDan[1]->setGeometry(rectTruncated(QRect(1800, 7200, 700, 255)));
        for (QRadioButton *b : optDan)
            widenToCaption(b);
        label(inner, QStringLiteral("가로칸수 :"), {780, 6930})->setObjectName(QStringLiteral("Label3"));
        for (int i = 0; i < 2; ++i) {
            const int top = 6900 + 300 * i;
            xChkMun[i] = new QCheckBox(QStringLiteral("문구%1").arg(i + 1), inner);
            xChkMun[i]->setGeometry(rectTruncated(QRect(2700, top, 900, 255)));
            xTxtMun[i] = box(inner, {3600, top, 2400, 270});
            label(inner, QStringLiteral("크기"), {6060, top + 30});
            xTxtMunSize[i] = box(inner, {6540, top, 435, 270}, 2);
            connect(xChkMun[i], &QCheckBox::stateChanged, this,
                    [this, i] { handle(QStringLiteral("xChkMun_Click"), [&] { xChkMun_Click(i); }); });
        }
    } else {
        ChkJung = new QCheckBox(QStringLiteral("봉투에 문구 넣기"), inner);
        ChkJung->setGeometry(rectTruncated(QRect(780, 6840 + below, 2055, 255)));
        // Below the sender block, as on frmPutSend (its block ends at 900, 2805).
        const QPoint phrase = look_.frameSend + QPoint(0, frameHeight_) - QPoint(900, 2805);
        txtJung[0] = box(inner, QRect(QPoint(1050, 3690) + phrase, QSize(2535, 300)));
        fillColours(txtJung[0], QColor(255, 255, 192));
        const std::array<QString, 3> phraseCaptions{QStringLiteral("좌"), QStringLiteral("상"), QStringLiteral("크기")};
        for (int i = 0; i < 3; ++i) {
            txtJung[i + 1] =
                box(inner, QRect(QPoint(1350 + 780 * i + (i == 2 ? 240 : 0), 3990) + phrase, QSize(435, 285)));
            gLblJung[i] = label(inner, phraseCaptions[i], QPoint(1050 + 780 * i + (i == 2 ? 60 : 0), 4050) + phrase);
        }
        // stateChanged: a stored 2 (dimmed) hides the boxes as a cleared box does.
        connect(ChkJung, &QCheckBox::stateChanged, this,
                [this] { handle(QStringLiteral("ChkJung_Click"), [&] { showPhraseBoxes(); }); });
    }

    if (look_.startNumber) {
        label(inner, QStringLiteral("시작번호"), {6240, 6480 + below})->setObjectName(QStringLiteral("Label1"));
        txtSu = box(inner, {7200, 6420 + below, 615, 270});
        txtSu->installEventFilter(this);
    }
    if (!look_.wrapper) {
        label(inner, QStringLiteral("인원수"), {6240, 6780 + below})
            ->setObjectName(look_.screen == EnvelopeScreen::Big ? QStringLiteral("Label3") : QStringLiteral("Label3_1"));
        txtMan = box(inner, {7200, 6720 + below, 615, 270});
        txtMan->setText(QStringLiteral("1"));
    }
    if (look_.feedPositions) {
        // In the room below the length box (frmCard is the taller window).
        label(inner, QStringLiteral("봉투 넣는 위치"), {780, 7260 + below})->setObjectName(QStringLiteral("Label3_0"));
        const std::array<QString, 4> feed{QStringLiteral("좌"), QStringLiteral("중"), QStringLiteral("우"),
                                          QStringLiteral("가로")};
        for (int i = 0; i < 4; ++i) {
            OptPos[i] = new QRadioButton(feed[i], inner);
            OptPos[i]->setGeometry(rectTruncated(QRect(2400 + 690 * i, 7230 + below, 690, 255)));
            widenToCaption(OptPos[i]);
        }
        OptPos[0]->setChecked(true);
        auto *drawing = new FeedDrawing(inner, 4);
        drawing->setGeometry(rectTruncated(QRect(2400, 7500 + below, 2760, 480)));
    }

    Command1[1] = new QPushButton(QStringLiteral("✔ 계속"), inner);
    Command1[1]->setGeometry(rectTruncated(QRect(8310, 6540 + below, 1575, 435)));
    Command1[0] = new QPushButton(QStringLiteral("✖ 닫기"), inner);
    Command1[0]->setGeometry(rectTruncated(QRect(9990, 6540 + below, 1575, 435)));
    // 계속 (the preview) is the screen's main action; the sender boxes keep their Enter, which moves on.
    Command1[1]->setDefault(true);
    Shape1->lower();
    nameControls();

    for (int i = 0; i < 3; ++i)
        connect(ChkSendMan[i], &QCheckBox::toggled, this,
                [this, i] { handle(QStringLiteral("ChkSendMan_Click"), [&] { ChkSendMan_Click(i); }); });
    connect(cmdMove[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdMove_Click"), [&] { if (senders_) { senders_->movePrevious(); SendShow(); } }); });
    connect(cmdMove[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdMove_Click"), [&] { if (senders_) { senders_->moveNext(); SendShow(); } }); });
    connect(cmdAddName[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdAddName_Click"), [&] { storeSender(); }); });
    connect(cmdAddName[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdAddName_Click"), [&] { removeSender(); }); });
    connect(cmdAddName[2], &QPushButton::clicked, this, [this] {
        const bool show = !txtSend[7]->isVisible();
        for (int i = 7; i < kSenderBoxes; ++i)
            txtSend[i]->setVisible(show);
    });
    connect(cmdSuPost, &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdSuPost_Click"), [&] { editMark(); }); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("Command1_Click"), [&] { save(); }); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("Command1_Click"), [&] { preview(); }); });
    if (look_.wrapper)
        return;
    for (int i = 0; i < 2; ++i)
        connect(mnuFileOpen[size_t(i)], &QAction::triggered, this,
                [this, i] { handle(QStringLiteral("mnuFileOpen_Click"), [&] { mnuFileOpen_Click(i); }); });
    askLayoutPath = [this](const LayoutDialog &d) {
        const QString filter = QStringLiteral("(*.txt) (*.txt)");
        // The question before a file is replaced is the screen's own.
        return d.save ? QFileDialog::getSaveFileName(this, d.title, d.folder, filter, nullptr,
                                                     QFileDialog::DontConfirmOverwrite)
                      : QFileDialog::getOpenFileName(this, d.title, d.folder, filter);
    };
}

void FrmEnvelope::mnuFileOpen_Click(int index)
{
    if (!askLayoutPath)
        return;   // the wrapper screen's menu entries carry no action
    const bool save = index == 1;
    const QString path = askLayoutPath(layoutDialog(state_.gsAppPath, run_.kind, save));
    if (path.isEmpty())
        return;
    if (save)
        saveLayout(path);
    else
        openLayout(path);
}

FrmEnvelope::~FrmEnvelope() = default;

// The controls keep the names the renderers and layouts know them by: Text1_6 is Text1(6).
void FrmEnvelope::nameControls()
{
    const auto name = [](QObject *control, const QString &objectName) {
        if (control)
            control->setObjectName(objectName);
    };
    const auto names = [&](const auto &array, const QString &base, int from = 0) {
        for (int i = from; i < int(array.size()); ++i)
            name(array[i], QStringLiteral("%1_%2").arg(base).arg(i));
    };
    name(Shape1, QStringLiteral("Shape1"));
    name(FrameSend, QStringLiteral("FrameSend"));
    name(lblPos, QStringLiteral("lblPos"));
    name(Picture1, QStringLiteral("Picture1"));
    name(cmdSuPost, QStringLiteral("cmdSuPost_0"));
    name(ChkJung, QStringLiteral("ChkJung"));
    name(txtMan, QStringLiteral("txtMan"));
    name(txtSu, QStringLiteral("txtSu"));
    names(ChkSendMan, QStringLiteral("ChkSendMan"));
    names(txtSend, QStringLiteral("txtSend"));
    names(cmdMove, QStringLiteral("cmdMove"));
    names(cmdAddName, QStringLiteral("cmdAddName"));
    names(PicJul, QStringLiteral("PicJul"));
    names(Text1, QStringLiteral("Text1"), 4);
    names(Text2, QStringLiteral("Text2"));
    names(txtJung, QStringLiteral("txtJung"));
    names(gLblJung, QStringLiteral("gLblJung"));
    names(OptPos, QStringLiteral("OptPos"));
    names(optDan, QStringLiteral("optDan"));
    names(xChkMun, QStringLiteral("xChkMun"));
    names(xTxtMun, QStringLiteral("xTxtMun"));
    names(xTxtMunSize, QStringLiteral("xTxtMunSize"));
    names(Command1, QStringLiteral("Command1"));
}

QList<QWidget *> FrmEnvelope::lengthPieces() const
{
    QList<QWidget *> pieces{Text1[8], Label2[6]};
    pieces.append(QList<QWidget *>(linPaper.begin(), linPaper.end()));
    return pieces;
}

void FrmEnvelope::handle(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(envelopeVariant(run_.kind).source, procedure, state_.gsTitle, handler);
}

void FrmEnvelope::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The opening runs once: a later resize keeps what the user has edited and dragged.
    if (!opened_)
        handle(QStringLiteral("Form_Resize"), [this] { opening(); });
}

void FrmEnvelope::opening()
{
    // frmCard and frmBig first stand at the screen's centre, the others are put there now: all five end there.
    CenterForm(this);
    PicJul[6]->setVisible(look_.barcodeBox && (run_.options.zipBarcode || run_.kind == 19));
    if (run_.kind == 7 || run_.kind == 8) {
        // Kind 7 shows its length too: its second envelope on the page is placed by it.
        for (QWidget *length : lengthPieces())
            length->show();
    } else if (run_.kind == 19) {
        // Window letters: no sender block and no mark.
        for (QWidget *w : std::initializer_list<QWidget *>{FrameSend, Text1[9], Text1[5], Label2[0], Label2[3],
                                                            ChkSendMan[2], cmdSuPost, Picture1})
            w->hide();
        for (QWidget *w : senderDrawing_)
            w->hide();
    }
    settings_ = loadEnvelopeSettings(state_.gsAppPath, run_.kind, state_.printEnv);
    showSettings(settings_);
    try {
        senders_.emplace(SenderList::open(state_.gsAppPath, senderBoxes(), envelopeVariant(run_.kind).source));
        SendShow();
    } catch (const AppError &e) {
        // The block still works, without storing.
        MsgBox(e.description, vbExclamation, state_.gsTitle);
    }
    JulPos();
    if (txtMan)
        txtMan->setText(QString::number(printRows_));
    opened_ = true;
    Command1[1]->setFocus();
}

void FrmEnvelope::showSettings(const EnvelopeSettings &s)
{
    for (int i = kFirstText1; i <= kLastText1; ++i)
        Text1[i]->setText(s.*text1Entry(i));
    for (int i = 0; i < 3; ++i)
        setCheckValue(ChkSendMan[i], s.ChkSendMan[i]);
    if (txtSu)
        txtSu->setText(state_.printEnv.gsStartNo);
    Text2[0]->setText(s.mark.postOffice);
    Text2[1]->setText(s.mark.text);
    if (look_.feedPositions)
        OptPos[std::clamp(s.feedPosition, 0, 3)]->setChecked(true);
    if (look_.wrapper) {
        optDan[s.threeAcross ? 1 : 0]->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            xTxtMun[i]->setText(s.xTxtMun[i]);
            xTxtMunSize[i]->setText(s.xTxtMunSize[i]);
            setCheckValue(xChkMun[i], s.xChkMun[i]);
            xChkMun_Click(i);
        }
        return;
    }
    setCheckValue(ChkJung, s.ChkJung);
    for (int i = 0; i < 4; ++i)
        txtJung[i]->setText(s.txtJung[i]);
    showPhraseBoxes();
}

void FrmEnvelope::xChkMun_Click(int index)
{
    // The box shows the phrase as it was when ticked, where it will print.
    QLabel *phrase = PicJul[6 + index];
    if (xChkMun[index]->checkState() == Qt::Checked)
        phrase->setText(xTxtMun[index]->text());
    phrase->setVisible(xChkMun[index]->checkState() == Qt::Checked);
}

void FrmEnvelope::showPhraseBoxes()
{
    const bool shown = ChkJung->checkState() == Qt::Checked;
    for (QLineEdit *b : txtJung)
        b->setVisible(shown);
    for (QLabel *l : gLblJung)
        l->setVisible(shown);
}

void FrmEnvelope::ChkSendMan_Click(int index)
{
    if (!opened_ || index != 0)
        return;
    if (ChkSendMan[0]->checkState() == Qt::Checked)
        SendShow();
    else if (senders_)
        showSender(emptySender());
}

SenderBoxes FrmEnvelope::senderBoxes() const
{
    SenderBoxes b;
    for (int i = 0; i < kSenderBoxes; ++i)
        b[i] = txtSend[i]->text();
    return b;
}

void FrmEnvelope::showSender(const SenderBoxes &boxes)
{
    for (int i = 0; i < kSenderBoxes; ++i)
        txtSend[i]->setText(boxes[i]);
    SendPos();
}

void FrmEnvelope::SendShow()
{
    if (!senders_)
        return;
    showSender(senders_->current());
    lblPos->setText(senders_->positionLabel());
}

void FrmEnvelope::SendPos()
{
    const auto lines = print::SendPos(senderBoxes(), senderLineFactor(look_.screen));
    for (int i = 0; i < 7; ++i) {
        QLineEdit *line = txtSend[i];
        QLineEdit *size = txtSend[i + 7];
        line->setVisible(lines[i].shown);
        if (!lines[i].shown)
            continue;
        const int top = twips::pxTruncated(lines[i].top);
        const int height = std::max(1, twips::px(lines[i].height));
        line->setGeometry(line->x(), top, line->width(), height);
        size->setGeometry(size->x(), i == 0 ? size->y() : top, size->width(), height);
        QFont f = line->font();
        f.setPointSizeF(lines[i].pointSize);
        line->setFont(f);
    }
}

void FrmEnvelope::senderSizeLeft(int index)
{
    const SenderSizeLeft left = print::senderSizeLeft(txtSend[index]->text());
    txtSend[index]->setText(left.text);
    if (!left.message.isEmpty()) {
        MsgBox(left.message, vbOKOnly, state_.gsTitle);
        txtSend[index]->setText(QStringLiteral("10"));
    } else if (left.layout) {
        SendPos();
    }
}

void FrmEnvelope::storeSender()
{
    if (!senders_)
        return;
    senders_->store(senderBoxes());
    SendShow();
}

void FrmEnvelope::removeSender()
{
    if (!senders_)
        return;
    const QString refusal = senders_->remove();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly, state_.gsTitle);
        return;
    }
    SendShow();
}

void FrmEnvelope::JulPos()
{
    const auto texts = lineTexts(member_, state_.printEnv);
    for (int i = 0; i < kLineBoxes; ++i) {
        PicJul[i]->setText(texts[i]);
        PicJul[i]->setVisible(lineBoxShown(i, state_.printEnv.giLineCount));
    }
    for (int i = 0; i < (look_.wrapper ? 8 : 7); ++i)
        placeBox(i, settings_.PicJul[i]);
    if (look_.barcodeBox)
        showBarcodeSample();
}

void showZipBarcodeSample(QLabel *box, const std::optional<QString> &zip)
{
    box->setToolTip(zipBarcodeNote());
    if (zip && zipGetsBarcode(*zip)) {
        box->setText(QString());
        box->setPixmap(sampleBarcode(box->contentsRect().size(), Su(zip->trimmed())));
    } else {
        box->setPixmap(QPixmap());
        box->setText(zip ? QStringLiteral("바코드 없음(5자리 우편번호)") : QStringLiteral("우편번호 바코드(ddd-ddd만)"));
    }
}

// The barcode box shows bars only for a zip that gets them on paper; a five-digit zip gets a word instead.
void FrmEnvelope::showBarcodeSample() { showZipBarcodeSample(PicJul[6], PicJul[5]->text()); }

void FrmEnvelope::placeBox(int i, QPoint twipsPlace)
{
    PicJul[i]->move(pixels(twipsPlace));
    if (i == 0 || i == 4)
        placeFollowers();
}

void FrmEnvelope::placeFollowers()
{
    const QPoint name = settings_.PicJul[4];
    Text1[4]->move(pixels(honorificPlace(name, look_.boxSizes[4].width())));
    const QPoint first = settings_.PicJul[0];
    ChkSendMan[1]->move(pixels(QPoint(first.x(), first.y() - look_.boxSizes[0].height() - 30)));
}

void FrmEnvelope::boxDragged(int i)
{
    settings_.PicJul[i] = twips(PicJul[i]->pos());
    if (i == 0 || i == 4)
        placeFollowers();
}

EnvelopeSettings FrmEnvelope::settings() const
{
    EnvelopeSettings s = settings_;
    for (int i = kFirstText1; i <= kLastText1; ++i)
        s.*text1Entry(i) = Text1[i]->text();
    for (int i = 0; i < 3; ++i)
        s.ChkSendMan[i] = checkValue(ChkSendMan[i]);
    s.mark.postOffice = Text2[0]->text();
    s.mark.text = Text2[1]->text();
    if (look_.wrapper) {
        s.threeAcross = optDan[1]->isChecked();
        for (int i = 0; i < 2; ++i) {
            s.xChkMun[i] = checkValue(xChkMun[i]);
            s.xTxtMun[i] = xTxtMun[i]->text();
            s.xTxtMunSize[i] = xTxtMunSize[i]->text();
        }
    } else {
        s.ChkJung = checkValue(ChkJung);
        for (int i = 0; i < 4; ++i)
            s.txtJung[i] = txtJung[i]->text();
    }
    if (look_.feedPositions)
        for (int i = 0; i < 4; ++i)
            if (OptPos[i]->isChecked()) {
                s.feedPosition = i;
                break;
            }
    s.txtSend = senderBoxes();
    if (txtMan)
        s.txtMan = txtMan->text();
    return s;
}

void FrmEnvelope::save()
{
    state_.printEnv.gsHonorific = Text1[4]->text();
    if (txtSu)
        state_.printEnv.gsStartNo = startNumberText(txtSu->text());
    const QStringList failures = saveEnvelopeSettings(state_.gsAppPath, settings(), state_.printEnv);
    if (!failures.isEmpty()) {
        MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
        return;   // the screen stays open with what was typed
    }
    accept();
}

void FrmEnvelope::preview()
{
    state_.printEnv.gsHonorific = Text1[4]->text();
    run_.settings = settings();
    openPreview(run_, this);
    if (look_.screen == EnvelopeScreen::Big) {
        const QStringList failures = saveEnvelopePhrase(state_.gsAppPath, settings());
        if (!failures.isEmpty())
            MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
    }
}

void FrmEnvelope::editMark()
{
    if (!markEditor())
        return;
    MarkValues mark = settings().mark;
    markEditor()(mark, this);
    settings_.mark = mark;
    Text2[0]->setText(mark.postOffice);
    Text2[1]->setText(mark.text);
}

void FrmEnvelope::saveLayout(const QString &chosen)
{
    const QString path = layoutPath(chosen);
    if (QFileInfo::exists(path) && MsgBox(kLayoutExistsText, vbYesNo | vbQuestion, kLayoutExistsTitle) != vbYes)
        return;
    const QString failure = writeLayout(path, layoutLines(settings(), senders_ ? senders_->position() : -1));
    if (!failure.isEmpty()) {
        MsgBox(failure, vbExclamation, state_.gsTitle);
        return;
    }
    setWindowTitle(layoutCaptionPrefix(run_.kind) + path);
}

void FrmEnvelope::openLayout(const QString &path)
{
    const auto lines = readLayout(path);
    if (!lines) {
        MsgBox(QStringLiteral("%1 파일을 읽을 수 없습니다").arg(path), vbExclamation, state_.gsTitle);
        return;
    }
    EnvelopeSettings s = settings();
    const int sender = applyLayout(s, *lines);
    settings_ = s;
    showSettings(s);
    for (int i = 0; i < kLineBoxes; ++i)
        placeBox(i, s.PicJul[i]);
    if (senders_ && senders_->setPosition(sender))
        SendShow();
    setWindowTitle(layoutCaptionPrefix(run_.kind) + path);
}

void FrmEnvelope::done(int result)
{
    // Every way out stores the sender list's place and an edited sender, and the phrase of the screens that keep
    // it on closing.
    if (!unloaded_) {
        unloaded_ = true;
        handle(QStringLiteral("Form_Unload"), [this] {
            if (senders_)
                senders_->close(senderBoxes(), ChkSendMan[0]->checkState() == Qt::Checked);
        });
        if (look_.screen == EnvelopeScreen::PutSend || look_.screen == EnvelopeScreen::Jung) {
            const QStringList failures = saveEnvelopePhrase(state_.gsAppPath, settings());
            if (!failures.isEmpty())
                MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
        }
    }
    QDialog::done(result);
}

bool FrmEnvelope::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtSu)
            handle(QStringLiteral("txtSu_LostFocus"),
                   [this] { state_.printEnv.gsStartNo = startNumberText(txtSu->text()); });
        for (int i = 7; i < kSenderBoxes; ++i)
            if (watched == txtSend[i])
                handle(QStringLiteral("txtSend_LostFocus"), [this, i] { senderSizeLeft(i); });
    }
    return QDialog::eventFilter(watched, event);
}

void registerEnvelopeWindows(AppState &state)
{
    for (int kind : {kTwoFoldEnvelope, kSmallEnvelope, kWindowEnvelope, kMediumEnvelope, kCardEnvelope,
                     kLargeEnvelope, kWrapper})
        registerKindWindow(kind, [&state](PrintRun &run, QWidget *parent) {
            int rows = 0;
            members::RecordValues member;
            try {
                rows = PrintTableRows(state).count();
                member = memberView(state.gdbMember.get(), run.currentKey);
            } catch (const AppError &e) {
                LogError(envelopeVariant(run.kind).source, QStringLiteral("Form_Resize"), e);
            }
            FrmEnvelope w(state, run, member, rows, parent);
            w.exec();
        });
}

} // namespace print
