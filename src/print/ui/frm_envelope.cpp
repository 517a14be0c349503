#include "print/ui/frm_envelope.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "print/continuous_sheet.h"
#include "print/current_member.h"
#include "print/envelope_layout.h"
#include "print/primitives.h"
#include "print/print_table_rows.h"
#include "print/sender_block.h"
#include "print/ui/frm_post.h"
#include "print/ui/mark_picture.h"
#include "print/ui/print_dispatch.h"
#include "print/zip_barcode.h"
#include "roster/field_length.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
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
    bool centre;                 // the opening centres the window
    bool barcodeBox;             // PicJul(6) exists
    bool startNumber;            // txtSu exists
    bool feedPositions;          // OptPos(0..3) exist
    bool lengthAlways;           // Text1(8) shown whatever the kind
    bool wrapper;                // frmNews: wrapper phrases in place of the envelope phrase, no count, no menu
    double fontPoints;           // the line boxes' font
    std::array<QSize, 7> boxSizes;
    std::array<QString, 5> captions;   // Label2(0), (3), (4), (5), (6)
    std::array<int, 5> limits;         // Text1(9), (5), (6), (7), (8); 0: none
};

namespace {

constexpr int kTwipsPerPixel = 15;
const QString kSampleZip = QStringLiteral("135792");   // the barcode box's sample

QRect px(const QRect &t)
{
    return QRect(t.x() / kTwipsPerPixel, t.y() / kTwipsPerPixel, t.width() / kTwipsPerPixel,
                 t.height() / kTwipsPerPixel);
}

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
         {900, 690}, 2115, true, true, true, false, false, false, 11.25, kSmallBoxes,
         {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(70-130mm)"), kTop99,
          QStringLiteral("<- 연속용지봉투 세로길이(100-150mm, 소수점가능)")},
         {2, 3, 0, 0, 0}},
        {EnvelopeScreen::Jung, QStringLiteral("중봉투(연속용지)"), {11610, 8070}, {300, 240, 11115, 6975},
         {720, 780}, 2595, true, true, true, false, true, false, 12,
         {QSize(6075, 315), {6075, 315}, {6075, 315}, {6075, 315}, {3255, 315}, {2295, 315}, {4065, 285}},
         {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(mm)"), kDocument}, {2, 2, 0, 0, 5}},
        {EnvelopeScreen::Card, QStringLiteral("일반봉투,카드,엽서 인쇄"), {11700, 7830}, {360, 300, 11055, 6015},
         {840, 720}, 2115, false, false, false, true, true, false, 11.25,
         {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3375, 285}, {2295, 285}, {0, 0}},
         {kMargin30, kMargin30, QStringLiteral("<- 인쇄시 여백(30-130mm)"), kTop99,
          QStringLiteral("<- 세로길이(100-150mm,소숫점가능)")},
         {2, 2, 3, 3, 5}},
        {EnvelopeScreen::Big, QStringLiteral("대봉투(연속용지)"), {11610, 8070}, {300, 240, 11115, 6975},
         {900, 780}, 2595, false, true, true, false, true, false, 12, kLargeBoxes,
         {kMargin70, kMargin70, kLeft250, QStringLiteral("<- 인쇄시 여백(100-230mm)"), kDocument}, {2, 2, 3, 3, 5}},
        {EnvelopeScreen::News, QStringLiteral("신문띠지 인쇄 셋팅"), {11700, 7695}, {420, 300, 11055, 6015},
         {900, 660}, 2115, true, false, false, false, true, true, 11.25,
         {QSize(6075, 285), {6075, 285}, {6075, 285}, {6075, 285}, {3435, 285}, {2295, 315}, {6075, 285}},
         {kMargin30, QStringLiteral("인쇄시 여백(10-99mm)"), kLeft250, QStringLiteral("<- 인쇄시 여백(20-99mm)"),
          QStringLiteral("<- 연속용지봉투 세로길이(100-150mm)")},
         {2, 2, 3, 3, 5}},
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

// A grey dimension arrow (shaft and two heads) between two points of the drawing, or the white paper-length arrow.
class DimensionArrow : public QWidget {
public:
    DimensionArrow(QWidget *parent, const QString &name, QPoint fromTwips, QPoint toTwips, const QColor &colour)
        : QWidget(parent), colour_(colour)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint a = fromTwips / kTwipsPerPixel, b = toTwips / kTwipsPerPixel;
        vertical_ = a.x() == b.x();
        const QRect span = QRect(a, b).normalized();
        setGeometry(vertical_ ? span.adjusted(-kHead, 0, kHead, 0) : span.adjusted(0, -kHead, 0, kHead));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(colour_);
        // Drawn as a horizontal arrow, turned a quarter for a vertical one.
        const int length = vertical_ ? height() - 1 : width() - 1;
        if (vertical_) {
            p.translate(width() / 2, 0);
            p.rotate(90);
        } else {
            p.translate(0, height() / 2);
        }
        p.drawLine(0, 0, length, 0);
        for (int sign : {1, -1}) {
            p.drawLine(0, 0, kHead, sign * kHead);
            p.drawLine(length, 0, length - kHead, sign * kHead);
        }
    }

private:
    static constexpr int kHead = 4;
    QColor colour_;
    bool vertical_ = false;
};

// A thin straight line of the drawing (the sender block's bracket, the rule under it).
QFrame *drawnLine(QWidget *parent, const QString &name, const QRect &twips, const QColor &colour = Qt::darkGray)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(px(twips));
    fillColours(line, colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// The sample picture of the barcode box: the code of a sample zip, its bars stretched to the box.
QPixmap sampleBarcode(QSize box)
{
    QPixmap picture(box);
    picture.fill(QColor(255, 255, 192));
    QPainter p(&picture);
    for (const QRectF &bar : sampleBarcodeBars(box))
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
    b->setGeometry(px(twips));
    if (limit > 0)
        b->setValidator(new roster::ByteLengthValidator(limit, b));
    return b;
}

QLabel *label(QWidget *parent, const QString &text, QPoint twips)
{
    auto *l = new QLabel(text, parent);
    l->move(twips / kTwipsPerPixel);
    return l;
}

} // namespace

void setMarkEditor(MarkEditor editor) { markEditor() = std::move(editor); }

QList<QRectF> sampleBarcodeBars(QSize box)
{
    const QList<double> lefts = zipBarcodeBars(0, kSampleZip);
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

QPoint FrmEnvelope::twips(QPoint pixels) { return pixels * kTwipsPerPixel; }
QPoint FrmEnvelope::pixels(QPoint twips) { return twips / kTwipsPerPixel; }

FrmEnvelope::FrmEnvelope(AppState &state, PrintRun &run, roster::RecordView member, int printRows, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), member_(std::move(member)), printRows_(printRows),
      look_(lookOf(envelopeVariant(run.kind).screen))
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
    inner->setFixedSize((look_.size + QSize(0, 300)) / kTwipsPerPixel);
    layout->addWidget(inner);
    fillColours(inner, QColor(192, 192, 192));

    // Below the envelope the controls of taller drawings move down with its lower edge.
    const int below = look_.envelope.bottom() - lookOf(EnvelopeScreen::PutSend).envelope.bottom();
    const QPoint shift(look_.envelope.left() - 420, look_.envelope.top() - 300);

    Shape1 = new QFrame(inner);
    Shape1->setGeometry(px(look_.envelope));
    Shape1->setFrameShape(QFrame::Box);
    fillColours(Shape1, Qt::white);

    FrameSend = new QFrame(inner);
    FrameSend->setGeometry(px(QRect(look_.frameSend, QSize(5415, look_.frameHeight))));
    // In the window's grey, so that the white line boxes and their blue text stand out from the block.
    fillColours(FrameSend, QColor(192, 192, 192));
    ChkSendMan[0] = new QCheckBox(QStringLiteral("보내는 사람"), FrameSend);
    ChkSendMan[0]->setGeometry(px(QRect(60, 30, 1500, 255)));
    cmdMove[0] = new QPushButton(QStringLiteral("◀"), FrameSend);
    cmdMove[0]->setGeometry(px(QRect(1620, 0, 315, 285)));
    cmdMove[1] = new QPushButton(QStringLiteral("▶"), FrameSend);
    cmdMove[1]->setGeometry(px(QRect(1950, 0, 315, 285)));
    lblPos = label(FrameSend, QString(), {2340, 30});
    lblPos->setMinimumWidth(45);
    const std::array<QString, 3> names{QStringLiteral("기억"), QStringLiteral("제거"), QStringLiteral("크기")};
    const std::array<int, 3> nameLeft{4440, 3780, 3120};
    for (int i = 0; i < 3; ++i) {
        cmdAddName[i] = new QPushButton(names[i], FrameSend);
        cmdAddName[i]->setGeometry(px(QRect(nameLeft[i], 0, 615, 285)));
    }
    for (int i = 0; i < kSenderBoxes; ++i) {
        const bool size = i >= 7;
        txtSend[i] = size ? box(FrameSend, QRect(5100, 300 + 300 * (i - 7), 315, 285))
                          : box(FrameSend, QRect(120, 360 + 300 * i, 4875, 315), 49);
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
    const int bracketTop = 330, bracketBottom = look_.frameHeight - 45;
    drawnLine(FrameSend, QStringLiteral("Line4"), QRect(60, bracketTop, 15, bracketBottom - bracketTop));
    drawnLine(FrameSend, QStringLiteral("Line5"), QRect(60, bracketTop, 4995, 15));
    drawnLine(FrameSend, QStringLiteral("Line7"), QRect(5040, bracketTop, 15, bracketBottom - bracketTop));
    // Enter and the arrows go through the lines, then the sizes, in order.
    QList<QWidget *> order(txtSend.begin(), txtSend.end());
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    FocusKeys::installOnArray(order);

    ChkSendMan[1] = new QCheckBox(QStringLiteral("받는 사람"), inner);
    ChkSendMan[1]->setGeometry(px(QRect(5040, 3420, 1395, 255)));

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
        b->resize(look_.boxSizes[std::min(i, 6)] / kTwipsPerPixel);
        // A face taller than the named one (its stand-in where that is missing) shrinks until the line shows whole.
        b->setFont(fontFittingHeight(boxFont, b->contentsRect().height()));
        b->setCursor(Qt::SizeAllCursor);
        // Kept inside the envelope drawing while it moves, and so in the files' 16-bit range.
        ChildDrag::install(
            b, [this, i](QWidget *) { handle(QStringLiteral("PicJul_MouseMove"), [&] { boxDragged(i); }); }, Shape1);
    }
    if (look_.barcodeBox)
        PicJul[6]->setPixmap(sampleBarcode(PicJul[6]->contentsRect().size()));
    PicJul[6]->hide();
    PicJul[7]->hide();

    Text1[4] = box(inner, {9180, 4620, 1455, 285}, look_.wrapper ? 8 : 0);
    const std::array<int, 5> margin{9, 5, 6, 7, 8};
    const std::array<QRect, 5> marginPlace{QRect(2640, 300, 435, 315), {1020, 3000, 435, 375},
                                           {1620, 5460 + below, 465, 375}, {6600, 2280, 465, 375},
                                           {0, 6480 + below, 675, 375}};
    const std::array<QPoint, 5> captionPlace{QPoint(3120, 360), {1530, 3060}, {2100, 5520 + below}, {7080, 2340},
                                             {780, 6540 + below}};
    const std::array<int, 5> labelIndex{0, 3, 4, 5, 6};
    for (int j = 0; j < 5; ++j) {
        Text1[margin[j]] = box(inner, marginPlace[j].translated(j == 4 ? QPoint() : shift), look_.limits[j]);
        Label2[labelIndex[j]] = label(inner, look_.captions[j], captionPlace[j] + (j == 4 ? QPoint() : shift));
    }
    // The dimension arrows from the envelope's edges to the blocks, each beside its margin box.
    const QRect envelope = look_.envelope;
    const QColor arrowGrey(128, 128, 128);
    senderDrawing_ = {
        new DimensionArrow(inner, QStringLiteral("Line1_1"), QPoint(2520 + shift.x(), envelope.top()),
                           QPoint(2520 + shift.x(), look_.frameSend.y()), arrowGrey),
        new DimensionArrow(inner, QStringLiteral("Line1_3"), QPoint(envelope.left(), 3190 + shift.y()),
                           QPoint(look_.frameSend.x(), 3190 + shift.y()), arrowGrey),
        drawnLine(inner, QStringLiteral("Line6"),
                  QRect(look_.frameSend.x() + 60, look_.frameSend.y() + look_.frameHeight + 15, 4980, 45), Qt::black),
    };
    new DimensionArrow(inner, QStringLiteral("Line1_0"), QPoint(envelope.left(), 5380 + below),
                       QPoint(5040 + shift.x(), 5380 + below), arrowGrey);
    new DimensionArrow(inner, QStringLiteral("Line1_2"), QPoint(6480 + shift.x(), envelope.top()),
                       QPoint(6480 + shift.x(), 3600 + shift.y()), arrowGrey);
    linPaper = new DimensionArrow(inner, QStringLiteral("linPaper"), QPoint(210, envelope.top()),
                                  QPoint(210, envelope.bottom()), Qt::white);
    for (QWidget *length : std::initializer_list<QWidget *>{Text1[8], Label2[6], linPaper})
        length->setVisible(look_.lengthAlways);
    // The drawing lies under the boxes and controls, just above the envelope.
    for (QWidget *drawn : inner->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(Line1_|Line6|linPaper)")),
                                                         Qt::FindDirectChildrenOnly))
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
    Picture1->setGeometry(px(QRect(QPoint(9660, 420) + shift, QSize(1695, 1695))));
    Text2[0] = box(Picture1, {135, 600, 1395, 240});
    Text2[1] = box(Picture1, {120, 900, 1395, 240});
    ChkSendMan[2] = new QCheckBox(QStringLiteral("요금별납 인쇄 여부"), inner);
    ChkSendMan[2]->setLayoutDirection(Qt::RightToLeft);
    ChkSendMan[2]->setGeometry(px(QRect(QPoint(7380, 420) + shift, QSize(2235, 255))));
    cmdSuPost = new QPushButton(QStringLiteral("수정"), inner);
    cmdSuPost->setGeometry(px(QRect(QPoint(8940, 720) + shift, QSize(675, 345))));
    auto *hint = label(inner, QStringLiteral("마우스로 주소 위치를\n조정할 수 있습니다"), QPoint(9600, 2280) + shift);
    fillColours(hint, QColor(255, 255, 128));
    hint->setVisible(!look_.wrapper);   // the wrapper screen has no balloon

    if (look_.wrapper) {
        optDan[0] = new QRadioButton(QStringLiteral("2 단"), inner);
        optDan[0]->setGeometry(px(QRect(1800, 6900, 700, 255)));
        optDan[1] = new QRadioButton(QStringLiteral("3 단"), inner);
        optDan[1]->setGeometry(px(QRect(1800, 7200, 700, 255)));
        label(inner, QStringLiteral("가로칸수 :"), {780, 6930});
        for (int i = 0; i < 2; ++i) {
            const int top = 6900 + 300 * i;
            xChkMun[i] = new QCheckBox(QStringLiteral("문구%1").arg(i + 1), inner);
            xChkMun[i]->setGeometry(px(QRect(2700, top, 900, 255)));
            xTxtMun[i] = box(inner, {3600, top, 2400, 270});
            label(inner, QStringLiteral("크기"), {6060, top + 30});
            xTxtMunSize[i] = box(inner, {6540, top, 435, 270}, 2);
            connect(xChkMun[i], &QCheckBox::stateChanged, this,
                    [this, i] { handle(QStringLiteral("xChkMun_Click"), [&] { xChkMun_Click(i); }); });
        }
    } else {
        ChkJung = new QCheckBox(QStringLiteral("봉투에 문구 넣기"), inner);
        ChkJung->setGeometry(px(QRect(780, 6840 + below, 2055, 255)));
        txtJung[0] = box(inner, QRect(QPoint(1050, 3690) + shift, QSize(2535, 300)));
        fillColours(txtJung[0], QColor(255, 255, 192));
        const std::array<QString, 3> phraseCaptions{QStringLiteral("좌"), QStringLiteral("상"), QStringLiteral("크기")};
        for (int i = 0; i < 3; ++i) {
            txtJung[i + 1] =
                box(inner, QRect(QPoint(1350 + 780 * i + (i == 2 ? 240 : 0), 3990) + shift, QSize(435, 285)));
            gLblJung[i] = label(inner, phraseCaptions[i], QPoint(1050 + 780 * i + (i == 2 ? 60 : 0), 4050) + shift);
        }
        // stateChanged: a stored 2 (dimmed) hides the boxes as a cleared box does.
        connect(ChkJung, &QCheckBox::stateChanged, this,
                [this] { handle(QStringLiteral("ChkJung_Click"), [&] { showPhraseBoxes(); }); });
    }

    if (look_.startNumber) {
        label(inner, QStringLiteral("시작번호"), {6240, 6480 + below});
        txtSu = box(inner, {7200, 6420 + below, 615, 270});
        txtSu->installEventFilter(this);
    }
    if (!look_.wrapper) {
        label(inner, QStringLiteral("인원수"), {6240, 6780 + below});
        txtMan = box(inner, {7200, 6720 + below, 615, 270});
        txtMan->setText(QStringLiteral("1"));
    }
    if (look_.feedPositions) {
        label(inner, QStringLiteral("봉투 넣는 위치"), {3000, 6480 + below});
        const std::array<QString, 4> feed{QStringLiteral("좌"), QStringLiteral("중"), QStringLiteral("우"),
                                          QStringLiteral("가로")};
        for (int i = 0; i < 4; ++i) {
            OptPos[i] = new QRadioButton(feed[i], inner);
            OptPos[i]->setGeometry(px(QRect(3000 + 600 * i, 6780 + below, 600, 255)));
        }
        OptPos[0]->setChecked(true);
    }

    Command1[1] = new QPushButton(QStringLiteral("✔ 계속"), inner);
    Command1[1]->setGeometry(px(QRect(8310, 6540 + below, 1575, 435)));
    Command1[0] = new QPushButton(QStringLiteral("✖ 닫기"), inner);
    Command1[0]->setGeometry(px(QRect(9990, 6540 + below, 1575, 435)));
    Shape1->lower();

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
    connect(mnuFileOpen[0], &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("열기"),
                                                          layoutFolder(state_.gsAppPath, run_.kind),
                                                          QStringLiteral("*.txt"));
        if (!path.isEmpty())
            handle(QStringLiteral("mnuFileOpen_Click"), [&] { openLayout(path); });
    });
    connect(mnuFileOpen[1], &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("저장"),
                                                          layoutFolder(state_.gsAppPath, run_.kind),
                                                          QStringLiteral("*.txt"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            handle(QStringLiteral("mnuFileOpen_Click"), [&] { saveLayout(path); });
    });
}

FrmEnvelope::~FrmEnvelope() = default;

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
    if (look_.centre)
        CenterForm(this);
    PicJul[6]->setVisible(look_.barcodeBox && (run_.options.zipBarcode || run_.kind == 19));
    if (run_.kind == 7 || run_.kind == 8) {
        // Kind 7 shows its length too: its second envelope on the page is placed by it.
        Text1[8]->show();
        Label2[6]->show();
        linPaper->show();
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
    for (int i = 4; i <= 9; ++i)
        Text1[i]->setText(s.Text1[i]);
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
        const int top = int(lines[i].top / kTwipsPerPixel);
        const int height = std::max(1, int(lines[i].height / kTwipsPerPixel + 0.5));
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
}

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
    for (int i = 4; i <= 9; ++i)
        s.Text1[i] = Text1[i]->text();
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
    const std::optional<int> sender = applyLayout(s, *lines);
    settings_ = s;
    showSettings(s);
    for (int i = 0; i < kLineBoxes; ++i)
        placeBox(i, s.PicJul[i]);
    if (sender && senders_ && senders_->setPosition(*sender))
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
    for (int kind : {7, 8, 19, 18, 9, 10, 12})
        registerKindWindow(kind, [&state](PrintRun &run, QWidget *parent) {
            int rows = 0;
            roster::RecordView member;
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
