#pragma once
// The main frame MainForm: the window the main member screen lives in. It carries the strip with the logo, the
// working date and the schedule link, restores its placement (옵션/처음위치.brv) when the member screen is first
// hosted, keeps the screen's content panel centred, and ends the program when the member screen closes.
#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "platform/desktop.h"
#include "shell/frame_placement.h"
#include "shell/ui/screen_host.h"

class QDateEdit;
class QLabel;
class QScreen;
struct AppState;

class MainForm : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    explicit MainForm(AppState &state, QWidget *parent = nullptr);
    ~MainForm() override;

    // Hosts the main member screen ("frmTop") as the frame's only child and places the frame from the
    // placement file, inside the usable area of the screen it opens on (call it before the frame is first shown,
    // so that a maximised state reaches the window manager). When the screen closes (its close accepted; the
    // frame makes it delete itself on close) the program ends directly. The screen's unload calls savePlacement() before it accepts its close; its
    // menus go into the frame's menuBar(); a content panel named "xFrame" is kept centred.
    void setMemberScreen(QWidget *screen);
    QWidget *memberScreen() const { return screen_; }

    // The working date: "today" for whatever the screens record or print (WorkingDate(state) reads it too).
    QDate workingDate() const;

    // Centres the child's content panel "xFrame" inside the frame.
    void msResize(QWidget *child);
    // The frame's placement now, in twips. A maximised frame gives its maximised size and place (its normal place
    // where the window system has not sized it yet).
    FramePlacement currentPlacement() const;
    // The frame's last place in the normal state, kept while it is maximised or minimised.
    QRect normalPlace() const { return normal_; }
    // Writes the placement file, unless the frame is minimised (the member screen's unload calls it).
    void savePlacement() override;
    // Ends the program: closes the frame without any other window's closing work.
    void endProgram() override;
    // The member screen's title, tag and menus.
    void setHostTitle(const QString &title) override { setWindowTitle(title); }
    void setHostTag(const QString &value) override { tag = value; }
    QString hostTag() const override { return tag; }
    void addMenus(const QList<QMenu *> &menus) override;

    // Seams: where web addresses go, and what opens the schedule.
    void setBrowser(desktop::UrlOpener open) { openUrl_ = std::move(open); }
    void setScheduleOpener(std::function<void()> open) { openSchedule_ = std::move(open); }

    // A text other windows write; "End" makes the next resize end the program.
    QString tag = QStringLiteral("Start");

    QWidget *Picture2 = nullptr;
    QLabel *gLblHomePage = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *zLblDisplay4 = nullptr;

signals:
    void programEnded();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyPlacement();
    void placeStrip();
    void keepNormalPlace();
    QSize decoration() const;                // title bar and borders
    void placeWithin(const QRect &outer);    // moves (and shrinks) the frame into the usable area of placedOn_
    void fitAfterDecoration();

    AppState &state_;
    QWidget *area_ = nullptr;
    QPointer<QWidget> screen_;
    desktop::UrlOpener openUrl_;
    std::function<void()> openSchedule_;
    bool ending_ = false;
    QRect normal_;
    bool normalPending_ = false;
    QPointer<QScreen> placedOn_;
    bool fitPending_ = false;
};
