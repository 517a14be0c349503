#include "shell/ui/main_form.h"

#include "platform/app_error.h"
#include "common/app_state.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "shell/shell_settings.h"
#include "shell/sign_in_texts.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kSource = QStringLiteral("main_form.cpp");
}

MainForm::MainForm(AppState &state, QWidget *parent)
    : QMainWindow(parent), state_(state), openUrl_(desktop::openUrl)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(state_.gsTitle);
    resize(twips::px(13560), twips::px(9480));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Colours by palette, not style sheets: a sheet here would cascade into every dialog of the member screen.
    auto *central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette grey = central->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    central->setPalette(grey);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Picture2 = new QWidget(central);
    Picture2->setFixedHeight(twips::px(630));
    Picture2->setAutoFillBackground(true);
    QPalette strip = Picture2->palette();
    strip.setColor(QPalette::Window, QColor(59, 105, 156));
    Picture2->setPalette(strip);
    layout->addWidget(Picture2);

    auto *logo = new QLabel(QStringLiteral("Brevold"), Picture2);
    logo->setGeometry(twips::rect(30, 60, 2205, 555));
    logo->setStyleSheet(QStringLiteral("color:white;font:bold italic 16pt 'NanumGothic';background:transparent;"));
    gLblHomePage = new QLabel(Picture2);
    gLblHomePage->setGeometry(twips::rect(30, 0, 1845, 615));
    gLblHomePage->setStyleSheet(QStringLiteral("background:transparent;"));
    gLblHomePage->setCursor(Qt::PointingHandCursor);
    gLblHomePage->installEventFilter(this);

    DTPicker1 = new QDateEdit(QDate::currentDate(), Picture2);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd (ddd)"));
    DTPicker1->setStyleSheet(QStringLiteral("background:white;color:black;"));
    DTPicker1->setGeometry(0, twips::px(15), twips::px(2385), twips::px(315));
    // The working date takes the arrow keys only once the user clicks into it: neither Tab, nor the first focus,
    // nor a control that hides itself passes the focus here.
    DTPicker1->setFocusPolicy(Qt::ClickFocus);

    zLblDisplay4 = new QLabel(QStringLiteral("일정"), Picture2);
    zLblDisplay4->setStyleSheet(
        QStringLiteral("color:white;text-decoration:underline;font:9pt 'NanumGothic';background:transparent;"));
    zLblDisplay4->adjustSize();
    zLblDisplay4->move(0, twips::px(390));
    zLblDisplay4->setCursor(Qt::PointingHandCursor);
    zLblDisplay4->installEventFilter(this);

    area_ = new QWidget(central);
    auto *areaLayout = new QVBoxLayout(area_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 1);
    setCentralWidget(central);

    // The frame's load: the working date starts as the computer's date.
    if (tag == QLatin1String("Start"))
        DTPicker1->setDate(QDate::currentDate());
    state_.workingDateSource = [this] { return DTPicker1->date(); };
    openSchedule_ = [] { MsgBox(QStringLiteral("일정 관리 화면은 아직 준비 중입니다."), vbInformation); };
    placeStrip();
}

MainForm::~MainForm()
{
    state_.workingDateSource = nullptr;
    // A member screen that dies with the frame ends nothing: the frame is already going.
    if (screen_)
        disconnect(screen_, nullptr, this, nullptr);
}

QDate MainForm::workingDate() const { return DTPicker1->date(); }

void MainForm::setMemberScreen(QWidget *screen)
{
    if (!screen)
        return;
    tag = QStringLiteral("frmTop");
    screen_ = screen;
    screen->setParent(area_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    area_->layout()->addWidget(screen);
    connect(screen, &QObject::destroyed, this, [this] { endProgram(); });
    screen->show();
    // The screen's minimum size reaches the frame now: the resize it may force would otherwise come after the
    // placement and drop a maximised state.
    centralWidget()->layout()->activate();
    layout()->activate();
    applyPlacement();
    msResize(screen);
}

void MainForm::applyPlacement()
{
    try {
        const FramePlacement p = placement::readOrCreate(state_);
        QSize size = this->size();
        QPoint place = pos();
        if (p.appliesSize())
            size = QSize(twips::px(p.width), twips::px(p.height)).expandedTo(minimumSize());
        if (p.appliesPosition())
            place = QPoint(twips::px(p.left), twips::px(p.top));
        // The normal place stays on the screen the frame opens on, also under a maximised state.
        placedOn_ = QGuiApplication::screenAt(place);
        if (!placedOn_)
            placedOn_ = screen();
        placeWithin(QRect(place, size + decoration()));
        normal_ = QRect(pos(), this->size());
        // A frame not shown yet has no title bar and borders; it is fitted again once the window manager has
        // given it them.
        fitPending_ = !isVisible() || decoration().isNull();
        if (p.appliesState()) {
            if (p.state == 2)
                setWindowState(windowState() | Qt::WindowMaximized);
            else if (p.state == 0)
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        }
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("MDIForm_Resize"), e);
    }
}

QSize MainForm::decoration() const { return frameGeometry().size() - size(); }

void MainForm::placeWithin(const QRect &outer)
{
    const QRect fitted = placement::fitInto(outer, placedOn_ ? placedOn_->availableGeometry() : QRect());
    const QSize inner = (fitted.size() - decoration()).expandedTo(minimumSize());
    if (inner != size())
        resize(inner);
    move(fitted.topLeft());
}

void MainForm::fitAfterDecoration()
{
    if (!fitPending_ || !isVisible() || decoration().isNull())
        return;
    fitPending_ = false;
    QTimer::singleShot(0, this, [this] {
        if (windowState() == Qt::WindowNoState)
            placeWithin(frameGeometry());
    });
}

void MainForm::msResize(QWidget *child)
{
    if (!child)
        return;
    QWidget *panel = child->findChild<QWidget *>(QStringLiteral("xFrame"));
    if (!panel)
        return;
    const int W = width();
    const int H = height();
    const int w = panel->width();
    const int h = panel->height();
    const int left = w < W ? (W - (w + twips::px(110))) / 2 : 0;
    const int top = h < H && (H - h) / 2 - twips::px(1000) > 0 ? (H - h) / 2 - twips::px(1000) : 0;
    panel->move(std::max(0, left), top);
}

FramePlacement MainForm::currentPlacement() const
{
    FramePlacement p;
    const Qt::WindowStates s = windowState();
    p.state = s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
    auto take = [&p](const QRect &g) {
        p.width = twips::of(g.width());
        p.height = twips::of(g.height());
        p.left = twips::of(g.x());
        p.top = twips::of(g.y());
    };
    take(QRect(pos(), size()));
    // Qt's own normal geometry is lost when anything resizes a maximised window, so the frame keeps its own.
    if (p.state == 2 && !p.appliesSize())
        take(normal_);
    return p;
}

void MainForm::keepNormalPlace()
{
    // The window system reports a maximised size before the maximised state, so the place is read once both
    // have arrived.
    if (normalPending_)
        return;
    normalPending_ = true;
    QTimer::singleShot(0, this, [this] {
        normalPending_ = false;
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            normal_ = QRect(pos(), size());
    });
}

void MainForm::savePlacement()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    if (const safefile::Result written = placement::write(state_, currentPlacement()); !written)
        MsgBox(written.message, vbExclamation, state_.gsTitle);
}

void MainForm::addMenus(const QList<QMenu *> &menus)
{
    for (QMenu *m : menus)
        menuBar()->addMenu(m);
}

void MainForm::endProgram()
{
    if (ending_)
        return;
    ending_ = true;
    tag = QStringLiteral("End");
    close();
    emit programEnded();
    QCoreApplication::quit();
}

void MainForm::placeStrip()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const int W = width();
    DTPicker1->move(W - DTPicker1->width() - twips::px(175), DTPicker1->y());
    zLblDisplay4->move(W + twips::px(150) - 2 * (zLblDisplay4->width() + twips::px(90)), zLblDisplay4->y());
}

void MainForm::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    keepNormalPlace();
    fitAfterDecoration();
    if (tag == QLatin1String("End")) {
        endProgram();
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        return;
    if (tag.toLower() == QLatin1String("frmtop") && screen_)
        msResize(screen_);
    placeStrip();
}

void MainForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    QTimer::singleShot(0, this, [this] { fitAfterDecoration(); });
}

void MainForm::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    // A normal frame dragged above the top of the screen comes back to the top edge.
    if (windowState() == Qt::WindowNoState && y() < 0)
        move(x(), 0);
    keepNormalPlace();
    fitAfterDecoration();
}

void MainForm::closeEvent(QCloseEvent *e)
{
    if (!ending_ && screen_) {
        // The member screen closes first; its unload saves its settings and the placement, and its closing
        // ends the program.
        if (!screen_->close()) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

bool MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == gLblHomePage) {
            const QString home = shellsettings::load(state_).homePage;
            if (signin::isOpenableLink(home))
                openUrl_(QUrl(home));
            return true;
        }
        if (watched == zLblDisplay4) {
            try {
                openSchedule_();
            } catch (const AppError &e) {
                LogError(kSource, QStringLiteral("zLblDisplay_Click"), e);
                MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
