#include "transfer/ui/mapping_screen.h"

#include "common/msgbox.h"
#include "common/ui/fitted_combo.h"
#include "common/ui/window_helpers.h"
#include "common/ui/twips.h"
#include "transfer/mapping_files.h"
#include "transfer/mapping_layout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtMath>

namespace {

constexpr double kCanvasHeight = 6615;
const QColor kGrey(128, 128, 128);

// The canvas: grey, with an arrow from each grid column up to its field box.
class MappingCanvas : public QWidget {
public:
    MappingCanvas(QWidget *parent, int columns) : QWidget(parent), columns_(columns) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kGrey);
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < columns_; ++i)
            for (const QLineF &line : transfer::arrowLines(i))
                p.drawLine(QLineF(twips::pxF(line.p1()), twips::pxF(line.p2())));
    }

private:
    int columns_;
};

} // namespace

MappingScreen::MappingScreen(QWidget *window, AppState &state, const QString &source,
                             const members::Captions &captions, int columns, QTableView *grid, const Layout &layout)
    : QObject(window), grid(grid), state_(state), source_(source)
{
    PicFloorOrg = twips::place(new QFrame, window, "PicFloorOrg", 60, 60, layout.viewportWidth, 6675);
    // Only the viewport itself: a palette would pass its grey on to the grid and the boxes.
    PicFloorOrg->setStyleSheet(QStringLiteral("#PicFloorOrg { background-color: #808080; }"));
    auto *canvas = new MappingCanvas(nullptr, columns);
    PicWorker = twips::place(canvas, PicFloorOrg, "PicWorker", 0, 0, transfer::canvasWidthTwips(columns),
                             kCanvasHeight);

    const QStringList texts = transfer::fieldChoiceTexts(captions);
    for (int i = 0; i < columns; ++i) {
        auto *box = twips::place(new FittedComboBox, PicWorker, "cboField", transfer::fieldBoxLeftTwips(i), 60, 1875, 315);
        box->setObjectName(QStringLiteral("cboField_%1").arg(i));
        box->addItems(texts);
        box->setMaxVisibleItems(texts.size());
        // The list shows every caption whole ("주소(자택)-우편번호"), however narrow the box over its column.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth() + 24);
        box->view()->setTextElideMode(Qt::ElideNone);
        box->installEventFilter(this);
        cboField << box;
    }

    twips::place(grid, PicWorker, grid->objectName().toLatin1().constData(), layout.gridLeft, layout.gridTop,
                 transfer::gridWidthTwips(columns), layout.gridHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sizeGridColumns();

    HScroll1 = twips::place(new QScrollBar(Qt::Horizontal), window, "HScroll1", 60, 6720, layout.scrollWidth, 255);
    HScroll1->setRange(0, transfer::scrollMaximum(columns, layout.viewportWidth));
    HScroll1->setSingleStep(transfer::scrollStep(columns));
    HScroll1->setPageStep(transfer::scrollStep(columns));
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { guarded("HScroll1_Change", [this] { HScroll1_Change(); }); });
    // An arrow click moves the canvas by a column, not by a unit of the bar.
    connect(HScroll1, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderSingleStepSub)
            HScroll1->setSliderPosition(transfer::columnStepValue(
                HScroll1->value(), action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1, HScroll1->maximum()));
    });

    xCboPosition = twips::place(new QComboBox, window, "xCboPosition", 60, 7140, 2055, 315);
    xCboPosition->setEditable(true);
    xCboPosition->setInsertPolicy(QComboBox::NoInsert);
    // A typed name only names the mapping the save will write; a mapping is applied when it is picked from the
    // list. Neither completion nor Enter may turn a typed name into a pick, which would replace the boxes' choices.
    xCboPosition->setCompleter(nullptr);
    xCboPosition->lineEdit()->installEventFilter(this);
    connect(xCboPosition, &QComboBox::activated, this,
            [this] { guarded("xCboPosition_Click", [this] { xCboPosition_Click(); }); });
    xCmdPosSave = twips::place(new QPushButton(QStringLiteral("위치 저장")), window, "xCmdPosSave", 2160,
                               layout.saveTop, 1455, layout.saveHeight);
    xCmdPosSave->setAutoDefault(false);
    connect(xCmdPosSave, &QPushButton::clicked, this,
            [this] { guarded("xCmdPosSave_Click", [this] { xCmdPosSave_Click(); }); });

    msPosDir = transfer::mappingFolder(state_.gsAppPath);
}

void MappingScreen::guarded(const char *procedure, const std::function<void()> &handler)
{
    RunEvent(source_, QString::fromLatin1(procedure), state_.gsTitle, handler);
}

// Each column is one box pitch wide, rounded to pixels the way the boxes' places are, so that column and box stay
// together out to the last column instead of drifting apart by a fraction of a pixel per column.
void MappingScreen::sizeGridColumns()
{
    QHeaderView *header = grid->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, twips::px((i + 1) * transfer::kColumnPitch) - twips::px(i * transfer::kColumnPitch));
    // Room for the frame and the vertical scroll bar, so the grid never scrolls sideways inside the canvas.
    const int inner = header->length() + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    grid->resize(qMax(grid->width(), inner), grid->height());
}

void MappingScreen::open()
{
    QDir().mkpath(msPosDir);
    const transfer::MappingList list = transfer::startingMappingList(
        transfer::savedMappingNames(msPosDir), transfer::readPointerName(transfer::pointerFilePath(state_.gsAppPath)),
        transfer::defaultMappingName(state_.gsDbName));
    xCboPosition->clear();
    xCboPosition->addItems(list.names);
    xCboPosition->setCurrentIndex(list.selected);
    xCboPosition_Click();
}

QList<int> MappingScreen::choices() const
{
    QList<int> out;
    for (const QComboBox *box : cboField)
        out << box->currentIndex();
    return out;
}

void MappingScreen::setChoices(const QList<int> &choices)
{
    for (int i = 0; i < cboField.size() && i < choices.size(); ++i)
        cboField[i]->setCurrentIndex(choices.at(i));
}

QString MappingScreen::mappingName() const
{
    return xCboPosition->currentText();
}

// The selected entry becomes the current mapping file first, then its file, when there is one, is applied.
void MappingScreen::xCboPosition_Click()
{
    msPosFile = transfer::mappingFilePath(state_.gsAppPath, xCboPosition->currentText());
    if (const std::optional<QList<int>> saved = transfer::readMappingFile(msPosFile))
        setChoices(transfer::appliedMapping(choices(), *saved));
}

void MappingScreen::xCmdPosSave_Click()
{
    const QString shown = xCboPosition->currentText();
    const QString name =
        InputBox(QStringLiteral("위치저장할 이름을 입력하세요"), QStringLiteral("위치저장"), shown).trimmed();
    if (name.isEmpty())
        return;
    if (const QString problem = transfer::mappingNameProblem(name); !problem.isEmpty()) {
        MsgBox(problem, vbExclamation, state_.gsTitle);
        return;
    }
    transfer::writeMappingFile(transfer::mappingFilePath(state_.gsAppPath, name), choices());
    if (name != shown) {
        xCboPosition->addItem(name);
        xCboPosition->setCurrentIndex(xCboPosition->count() - 1);
        xCboPosition_Click();
    }
}

void MappingScreen::HScroll1_Change()
{
    PicWorker->move(twips::px(transfer::canvasLeftTwips(HScroll1->value())), 0);
}

// A field box reached with the keyboard is brought into the viewport.
void MappingScreen::scrollToBox(int column)
{
    const double left = transfer::fieldBoxLeftTwips(column);
    const double unit = transfer::kScrollUnitMm * transfer::kTwipsPerMm;
    const double shownFrom = -transfer::canvasLeftTwips(HScroll1->value());
    const double shownTo = shownFrom + twips::of(PicFloorOrg->width());
    if (left < shownFrom)
        HScroll1->setValue(int(qFloor(left / unit)));
    else if (left + 1875 > shownTo)
        HScroll1->setValue(int(qCeil((left + 1875 - twips::of(PicFloorOrg->width())) / unit)));
}

bool MappingScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == xCboPosition->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (event->type() == QEvent::FocusIn)
        if (const int i = int(cboField.indexOf(static_cast<QComboBox *>(watched))); i >= 0)
            scrollToBox(i);
    return QObject::eventFilter(watched, event);
}
