/*
 * Shows the results of earlier sends in a grid where the user can tick rows, cancel or delete
 * them, and export the list. The work centres on sCount, which gathers the period, the chosen kind
 * and the row limit into a query, fetches the rows and gives them to model_. showEvent queues the
 * first load; later ones come from the filters, a larger limit or a cancel that changed something.
 * The grid sees the rows through proxy_, which sorts them, so a view row must be mapped back
 * before its tick is changed.
 */
#include "sms/ui/frm_sms_end.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/service_wait.h"
#include "common/ui/window_helpers.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"
#include "sms/results_model.h"
#include "sms/sms_session.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace sms;

namespace {

const QString kSource = QStringLiteral("frmSMSEnd");

// Design places, in twips.
constexpr int kGridTop = 570;
constexpr int kExcelHeight = 330;
// Indexed by the model's column numbers, so an added or moved column needs its width at the same
// position here.
constexpr int kColumnWidths[ResultColumnCount] = {300, 700, 700, 1750, 1000, 1400, 1750, 1100, 1000, 7500, 1000};

// A check box centred in a rectangle, ticked or not.
void paintTickBox(const QWidget *widget, QPainter *painter, const QRect &rect, bool ticked)
{
    QStyleOptionButton box;
    box.initFrom(widget);
    const QSize size = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget).size();
    // QRect::center rounds down for even sizes, hence the + 1: in a cell from 0 to 19 the centre
    // is 9, a 14-pixel box starts at 9 - 7 + 1 = 3 and leaves 3 pixels on either side.
    box.rect = QRect(QPoint(rect.center().x() - size.width() / 2 + 1, rect.center().y() - size.height() / 2 + 1), size);
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

// The header, with the tick-all box in section 0.
class TickHeader : public QHeaderView {
public:
    // A header made by hand is not clickable by default, unlike the one a table view creates for
    // itself; without this, sectionClicked would not be emitted.
    explicit TickHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) { setSectionsClickable(true); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The base painting may leave the pen, font or clip changed, so the painter is put back
        // before the box is drawn on top.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (logicalIndex == ColTick && model())
            paintTickBox(this, painter, rect,
                         model()->headerData(ColTick, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked);
    }
};

// Column 0's boxes centred in their cells.
class TickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != ColTick) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // Without this flag the style still draws the cell's background and selection but no box
        // of its own at the left edge; paintTickBox then adds the centred one.
        plain.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const QWidget *widget = option.widget;
        widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        paintTickBox(widget, painter, option.rect, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    }
};

} // namespace

frmSMSEnd::frmSMSEnd(AppState &state, SmsSession &session, const QDate &firstDay, const QDate &lastDay,
                     QWidget *parent)
    : QDialog(parent), state_(state), session_(session), firstDay_(firstDay), lastDay_(lastDay)
{
    // The child widgets must exist before a resize reaches layOut, which uses them without a
    // check.
    build();
    resize(twips::px(14385), twips::px(9105));
    setWindowState(Qt::WindowMaximized);
}

void frmSMSEnd::build()
{
    setObjectName(QStringLiteral("frmSMSEnd"));
    setWindowTitle(loadingCaption());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    const QFont gulim = fonts::font(QStringLiteral("굴림"), 9.75);

    xCboKun = twips::place(new QComboBox, this, "xCboKun", 150, 150, 1095, 300);

    static const char *const kindNames[] = {"단문완료", "단문(전송/예약중)", "장문완료", "장문(전송/예약중)"};
    // Left edge and width of each button, in twips; top and height are the same for the four. The
    // position in the array doubles as the kind that kind() returns and the query carries.
    static const int kindPlaces[][2] = {{1590, 1125}, {2820, 2085}, {4770, 1155}, {5970, 2325}};
    for (int i = 0; i < 4; ++i) {
        xOptSmSKubun[i] = twips::place(new QRadioButton(QString::fromUtf8(kindNames[i])), this, "xOptSmSKubun",
                                       kindPlaces[i][0], 180, kindPlaces[i][1], 255);
        xOptSmSKubun[i]->setObjectName(QStringLiteral("xOptSmSKubun%1").arg(i));
        xOptSmSKubun[i]->setFont(gulim);
    }
    xOptSmSKubun[0]->setChecked(true);

    xCmdDeleteYae = twips::place(new QPushButton(actionCaption(ShortDone)), this, "xCmdDeleteYae", 8550, 90, 1695, 345);
    xCmdDeleteYae->setFont(gulim);

    xCboFail = twips::place(new QComboBox, this, "xCboFail", 11190, 120, 1095, 300);
    xCboFail->hide();

    xCmdExit = twips::place(new QPushButton(QStringLiteral("닫기")), this, "xCmdExit", 12390, 60, 1020, 420);
    xCmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    xCmdExit->setToolTip(QStringLiteral("End"));

    xGrdSMS = twips::place(new QTableView, this, "xGrdSMS", 30, kGridTop, 12435, 6915);
    model_ = new ResultsModel(this);
    proxy_ = new ResultsSortProxy(this);
    proxy_->setSourceModel(model_);
    auto *header = new TickHeader(xGrdSMS);
    xGrdSMS->setHorizontalHeader(header);
    xGrdSMS->setModel(proxy_);
    xGrdSMS->setItemDelegate(new TickDelegate(xGrdSMS));
    xGrdSMS->setSelectionBehavior(QAbstractItemView::SelectRows);
    xGrdSMS->setSelectionMode(QAbstractItemView::SingleSelection);
    xGrdSMS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting belongs to headerClicked; the view's own sorting would act on the same click, even
    // one on the tick column.
    xGrdSMS->setSortingEnabled(false);
    xGrdSMS->verticalHeader()->hide();
    xGrdSMS->verticalHeader()->setDefaultSectionSize(xGrdSMS->fontMetrics().height() + 6);
    header->setSortIndicatorShown(true);
    // Section -1 means no sorted column, so the list opens in the reply's order and without an
    // arrow.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    // The design widths, the two time columns widened where this font needs more for a whole time.
    const int timeWidth = xGrdSMS->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 12;
    // Widths are set once the model is attached, because before that the header has no sections to
    // size.
    for (int c = 0; c < ResultColumnCount; ++c)
        xGrdSMS->setColumnWidth(c, c == ColRequestTime || c == ColSendTime
                                       ? qMax(twips::px(kColumnWidths[c]), timeWidth)
                                       : twips::px(kColumnWidths[c]));
    xGrdSMS->installEventFilter(this);

    xCmdExcel =
        twips::place(new QPushButton(QStringLiteral("엑셀")), this, "xCmdExcel", 90, 8670, 1170, kExcelHeight);
    xCmdExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    xCmdExcel->setToolTip(QStringLiteral("엑셀로 선택된 데이타를 보냅니다."));

    Label1 = twips::place(new QLabel(QStringLiteral("3개월 이내의 자료만 조회 가능합니다. 필요하시면 엑셀로 미리 저장해 놓으세요.")),
                          this, "Label1", 1350, 8760, 0, 0);
    Label1->adjustSize();

    // The window is for reading the list: Enter closes it, as 닫기 does, and never starts the cancel or delete.
    for (QPushButton *b : {xCmdDeleteYae, xCmdExit, xCmdExcel})
        b->setAutoDefault(false);
    xCmdExit->setDefault(true);

    // Uses clicked and not toggled: setChecked in code does not emit it, so such a change does not
    // reload the list, and a switch does not fire for both the old and the new button.
    for (int i = 0; i < 4; ++i)
        connect(xOptSmSKubun[i], &QRadioButton::clicked, this, [this, i] { xOptSmSKubun_Click(i); });
    connect(xCmdDeleteYae, &QPushButton::clicked, this, [this] { xCmdDeleteYae_Click(); });
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { xCmdExcel_Click(); });
    connect(xCmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { headerClicked(section); });
    connect(xGrdSMS, &QTableView::clicked, this, [this](const QModelIndex &index) { cellClicked(index); });
}

void frmSMSEnd::run(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void frmSMSEnd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Keeps a later showing of the same window from fetching again and from connecting the filters
    // a second time.
    if (!loadQueued_) {
        // The window is shown first, with its "fetching" caption, then the list is fetched.
        loadQueued_ = true;
        QTimer::singleShot(0, this, [this] { Form_Load(); });
    }
}

void frmSMSEnd::Form_Load()
{
    xCboKun->addItems(rowLimitChoices());
    xCboKun->setCurrentIndex(0);
    sCount();
    // Only now do the two filters reload the list when their choice changes.
    connect(xCboKun, &QComboBox::currentIndexChanged, this, [this] {
        run(QStringLiteral("xCboKun_Click"), [this] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);   // the closed list repaints first
            sCount();
        });
    });
    xCboFail->addItems({QStringLiteral("전체"), QStringLiteral("성공"), QStringLiteral("실패")});
    xCboFail->setCurrentIndex(0);
    connect(xCboFail, &QComboBox::currentIndexChanged, this, [this] { sCount(); });
    loaded_ = true;
}

int frmSMSEnd::kind() const
{
    for (int i = 0; i < 4; ++i)
        if (xOptSmSKubun[i]->isChecked())
            return i;
    return ShortDone;
}

void frmSMSEnd::sCount()
{
    run(QStringLiteral("sCountApi"), [this] {
        ResultsQuery query;
        query.id = session_.accountId;
        query.firstDay = firstDay_;
        query.lastDay = lastDay_;
        query.kubun = kind();
        query.fail = xCboFail->currentIndex();
        query.top = rowLimitTop(xCboKun->currentText());
        ResultsFetch fetched;
        {
            // The block ends the wait before the caption changes or a message box opens.
            ServiceWait wait(this, QStringLiteral("전송결과보기"), QStringLiteral("전송결과를 가져오고 있습니다..."));
            fetched = fetchResults(state_, query, resultsNow(clock()), wait.watch());
        }
        // The reply's order again; the next header click keeps its direction.
        proxy_->sort(-1);
        xGrdSMS->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        model_->setRows(std::move(fetched.rows));
        // Kept for the larger-limit question and the export's message, which must speak of the
        // limit this list was loaded with and not of a later choice.
        shownTop_ = query.top;
        limitReached_ = fetched.ok && rowLimitReached(model_->rowCount(), query.top);
        if (!fetched.ok) {
            setWindowTitle(failedCaption());
            MsgBox(fetched.failure, vbExclamation, state_.gsTitle);
            return;
        }
        if (!limitReached_) {
            setWindowTitle(resultsCaption(model_->rowCount()));
            return;
        }
        setWindowTitle(limitedCaption(model_->rowCount(), query.top));
        offerLargerLimit();
    });
}

void frmSMSEnd::offerLargerLimit()
{
    // A yes leads back into sCount, which may ask again at the next limit. This ends when the
    // limit is not reached, no larger one is left, the fetch fails or the user declines.
    const QStringList larger = largerRowLimits(xCboKun->currentText());
    if (larger.isEmpty() || MsgBox(largerLimitQuestion(shownTop_, larger), vbYesNo | vbQuestion, state_.gsTitle) != vbYes)
        return;
    {
        // One reload, here, whether or not the choice's own handler is connected yet.
        const QSignalBlocker quiet(xCboKun);
        xCboKun->setCurrentText(larger.first());
    }
    sCount();
}

void frmSMSEnd::xOptSmSKubun_Click(int index)
{
    run(QStringLiteral("xOptSmSKubun_Click"), [this, index] {
        // Matters when the method is called from code and not by a click: kind() reads the
        // buttons, so the query would otherwise carry the old kind.
        if (!xOptSmSKubun[index]->isChecked())
            xOptSmSKubun[index]->setChecked(true);
        xCmdDeleteYae->setText(actionCaption(index));
        sCount();
    });
}

void frmSMSEnd::headerClicked(int section)
{
    run(QStringLiteral("xGrdSMS_Click"), [this, section] {
        QHeaderView *header = xGrdSMS->horizontalHeader();
        if (section == ColTick) {
            // The header flipped its indicator on the click: the sort it shows stays the list's.
            header->setSortIndicator(proxy_->sortColumn(), proxy_->sortOrder());
            WaitPointer wait;
            model_->toggleAll();
            // The tick-all box is painted by the header, so the header's viewport is asked to
            // repaint after the ticks change.
            header->viewport()->update();
            return;
        }
        // One flag serves the whole grid and not one per column: after an ascending sort by one
        // column, a click on another sorts descending.
        const Qt::SortOrder order = nextAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder;
        nextAscending_ = !nextAscending_;
        proxy_->sort(section, order);
        // Overwrites the direction the header chose by itself on the click, so the arrow agrees
        // with the sort just made.
        header->setSortIndicator(section, order);
    });
}

void frmSMSEnd::cellClicked(const QModelIndex &index)
{
    run(QStringLiteral("xGrdSMS_MouseUp"), [this, index] {
        // The index counts rows as shown, while toggle takes a row of the model: with a sort
        // active, the first row shown may be row 7 of the model.
        if (index.isValid() && index.column() == ColTick)
            model_->toggle(proxy_->mapToSource(index).row());
    });
}

bool frmSMSEnd::eventFilter(QObject *watched, QEvent *event)
{
    // The space bar ticks the current row as a click on its box does.
    if (watched == xGrdSMS && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        const QModelIndex current = xGrdSMS->currentIndex();
        if (current.isValid())
            model_->toggle(proxy_->mapToSource(current).row());
        // Taken even when there is no current row, so that the table does not act on the space bar
        // as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns pointers into the model's own rows, so they hold only until setRows replaces the list.
// The order is that of the grid as sorted.
QVector<const ResultRow *> frmSMSEnd::rowsInOrder(bool tickedOnly) const
{
    QVector<const ResultRow *> rows;
    for (const int r : proxy_->sourceRowsInOrder())
        if (!tickedOnly || model_->ticked(r))
            rows << &model_->row(r);
    return rows;
}

void frmSMSEnd::xCmdDeleteYae_Click()
{
    run(QStringLiteral("xCmdDeleteYae_Click"), [this] {
        if (MsgBox(cancelQuestion(), vbYesNo | vbQuestion, cancelTitle()) != vbYes)
            return;
        const int k = kind();
        QVector<const ResultRow *> bottomUp = rowsInOrder(true);
        // Batches are built from the bottom of the grid upwards: ticked rows shown as A, B, C go
        // in as C, B, A.
        std::reverse(bottomUp.begin(), bottomUp.end());
        CancelOutcome done;
        {
            ServiceWait wait(this, cancelTitle(), QStringLiteral("선택된 자료를 처리하고 있습니다..."));
            done = cancelMessages(state_, session_, k, cancelBatches(session_, k, bottomUp), wait.watch());
        }
        // changed is tested apart from kind, so a run reported as failed still updates the balance
        // and reloads the list if it changed something. The reload comes last, since it replaces
        // the rows that bottomUp points to.
        if (done.changed && balanceChanged)
            balanceChanged();
        if (done.kind == CancelOutcome::Kind::Failed)
            MsgBox(done.message, vbExclamation, done.title);
        else
            MsgBox(done.message, vbOKOnly, state_.gsTitle);
        if (done.changed)
            sCount();
    });
}

void frmSMSEnd::xCmdExcel_Click()
{
    run(QStringLiteral("xCmdExcel_Click"), [this] {
        {
            WaitPointer wait;
            // Ticks play no part in the export: false takes the unticked rows too.
            lastExport_ = exportResults(state_, resultsSheet(rowsInOrder(false)), clock(), openUrl);
        }
        if (lastExport_.kind == ExportOutcome::Kind::Failed) {
            MsgBox(lastExport_.message, vbExclamation, state_.gsTitle);
            return;
        }
        // The file holds the rows shown, which a row limit may have cut short.
        QString told = exportedText(model_->rowCount(), shownTop_, limitReached_);
        if (!lastExport_.message.isEmpty())
            told += QStringLiteral("\r\n") + lastExport_.message;
        MsgBox(told, vbInformation, state_.gsTitle);
    });
}

void frmSMSEnd::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

// The grid fills the window's width and height, the export button and the note below it. The window's size is
// its outer size, as the design counted it.
void frmSMSEnd::layOut()
{
    if (isMinimized())
        return;
    const int width = int(twips::of(frameGeometry().width()));
    const int height = int(twips::of(frameGeometry().height()));
    QRect grid = xGrdSMS->geometry();
    if (width - 100 > 50)
        grid.setWidth(twips::px(width - 300));
    if (height - 1000 > 100) {
        // In twips, a window height of 9105 gives the grid 9105 - 570 - 330 - 1000 = 7205. A
        // height of 1500 passes the test above but gives -400, so qMax keeps the grid at one
        // pixel.
        grid.setHeight(qMax(1, twips::px(height - kGridTop - kExcelHeight - 1000)));
        xCmdExcel->move(xCmdExcel->x(), grid.y() + grid.height() + twips::px(60));
        Label1->move(Label1->x(), xCmdExcel->y() + twips::px(90));
    }
    xGrdSMS->setGeometry(grid);
}
