#pragma once
// frmChangeZip "우편번호 바꾸기": finds the zip code of the company or home address of the member on the main screen
// through the online address search and writes it into that group's zip box (the member is not saved here). On
// opening, the address lines are split into a search text; Enter searches; one hit is taken at once, several are
// listed to pick from (Enter or a click; the arrow keys only move). The same window runs the batch fill of every
// member without a zip (addresses::fillMissingZips), with a stop button.
#include "addresses/zip_fill.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
struct AppState;

class frmChangeZip : public QDialog {
    Q_OBJECT
public:
    // The main screen's field boxes, by position.
    struct Screen {
        std::function<QString(int position)> txtData;
        std::function<void(int position, const QString &text)> setTxtData;
    };
    // tag: the tag of the company zip button, "0" (or anything reading 0) company, otherwise home.
    frmChangeZip(AppState &state, const QString &tag, Screen screen, QWidget *parent = nullptr);

    // Opens the window modally over parent, as the zip buttons do.
    static void showFor(AppState &state, const QString &tag, Screen screen, QWidget *parent);

    int miAddrGroup = 3;   // 3 company (주소11, 주소12, 우편번호1), 6 home

    QLineEdit *xTxtDong = nullptr;
    QPushButton *xCmdFind = nullptr;
    QListWidget *listZipCode = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblMessage = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *xCmdJunC2 = nullptr;
    QPushButton *xCmdStop = nullptr;
    std::array<QLabel *, 2> Label3{};
    QCheckBox *xChkSuMan = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QLineEdit *, 6> xTxtJuso{};
    QLineEdit *xTxtCount = nullptr;
    QLineEdit *Text2 = nullptr;

    // Inner heights in twips (the window's title bar comes on top): the search part only, ending above the frame
    // "변환정보", or that frame and the line below it in view.
    static constexpr int kNormalHeight = 4860;
    static constexpr int kEnlargedHeight = 9060;

    void xCmdFind_Click();
    void xCmdJunC2_Click();
    void xCmdStop_Click() { stop_ = true; }
    // The current member's split: the frame's boxes, and the search box when the split finds a search text.
    void SplitCurrentRoadAddress();
    bool running() const { return running_; }
    bool enlarged() const { return enlarged_; }
    // The first-change mark of the province box ("" or "Changed").
    QString provinceMark() const { return mark_; }

public slots:
    // Esc and the close box close the window; during a batch run they stop the run instead.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void pick(int row);
    void psModu2();
    void showWords(const std::array<QString, 6> &words);
    void xTxtJuso_Change(int index);
    void guarded(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    Screen screen_;
    QList<addresses::AddressHit> hits_;
    QString mark_;
    bool shown_ = false;
    bool enlarged_ = false;
    bool running_ = false;
    bool stop_ = false;
};
