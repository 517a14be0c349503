/*
 * Finds a zip code for one address of the current member and writes it back through the Screen
 * callbacks, and in the same window runs a batch fill over members without one. The first show
 * splits the address into a search text; a search then either writes its single hit and closes, or
 * lists the hits for pick() to write. The batch runs inside one call that pumps events from its
 * progress callback, so running_ and stop_ carry the stop request from the button or the close box
 * into that loop. mark_ is shared by the split and the province box's change handler and decides
 * whether a change is converted.
 */
#include "addresses/ui/frm_change_zip.h"

#include "common/address_text.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/online_service.h"
#include "common/ui/window_helpers.h"
#include "platform/vb.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kSource = QStringLiteral("frmChangeZip");

using twips::place;

// Enter in the search box and in the list is handled by the window itself, never by a default button.
QPushButton *button(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
                    double height)
{
    auto *b = place(new QPushButton(text), parent, name, left, top, width, height);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

frmChangeZip::frmChangeZip(AppState &state, const QString &tag, Screen screen, QWidget *parent)
    : QDialog(parent), state_(state), screen_(std::move(screen))
{
    setObjectName(QStringLiteral("frmChangeZip"));
    setWindowTitle(QStringLiteral("우편번호 바꾸기"));
    setModal(true);
    miAddrGroup = vb::Val(tag) == 0 ? 3 : 6;
    build();
    // Where the rule does not match the login, the box stays hidden and therefore unchecked, and
    // psModu2() reads it as a full run.
    xChkSuMan->setVisible(state_.rules.equals(QStringLiteral("addresses.zipCountOnly"), state_.gsLoginId));
    resize(twips::px(9225), twips::px(kNormalHeight));
}

void frmChangeZip::showFor(AppState &state, const QString &tag, Screen screen, QWidget *parent)
{
    // The window lives on the stack and exec() blocks until it closes, so the objects captured by
    // the callbacks in screen must outlive this call and no more.
    frmChangeZip w(state, tag, std::move(screen), parent);
    w.exec();
}

void frmChangeZip::build()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE6, 0xEA, 0xD8));
    setPalette(pal);
    setAutoFillBackground(true);

    xTxtDong = place(new QLineEdit, this, "xTxtDong", 90, 60, 3825, 315);
    xTxtDong->installEventFilter(this);
    xCmdFind = button(this, "xCmdFind", QStringLiteral("찾기"), 3960, 60, 795, 315);
    connect(xCmdFind, &QPushButton::clicked, this, [this] { guarded(QStringLiteral("xCmdFind_Click"), [this] { xCmdFind_Click(); }); });

    listZipCode = place(new QListWidget, this, "listZipCode", 90, 420, 9075, 3540);
    listZipCode->installEventFilter(this);
    connect(listZipCode, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        guarded(QStringLiteral("ListZipCode_Click"), [&] { pick(listZipCode->row(item)); });
    });

    ProgressBar1 = place(new QProgressBar, this, "ProgressBar1", 90, 3720, 9075, 255);
    ProgressBar1->hide();
    xCmdJunC2 = button(this, "xCmdJunC2", QStringLiteral("5자리 우편번호 자동 입력(도로명주소)"), 90, 4050, 3435, 315);
    connect(xCmdJunC2, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("xCmdJunC2_Click"), [this] { xCmdJunC2_Click(); }); });
    Label3[0] = place(new QLabel(QStringLiteral("<<--우편번호가 없는 데이타에 우편번호를 넣어주는 기능 ")), this, "Label3_0",
                      3750, 4110, 4400, 255);
    Label3[1] = place(new QLabel(QStringLiteral("소요시간 - 평균 도로명주소: 1,000명당 2분")), this, "Label3_1", 4200,
                      4320, 3900, 255);
    // The button and its two notes share one line with the stop button: a larger desktop font draws them smaller.
    fitCaption(xCmdJunC2);
    // One face for both notes, the one the longer needs.
    QFont notes = Label3[0]->font();
    // Each note is fitted to its height first and then to its width, and the smallest result so
    // far is kept. Setting the font only after the loop makes both notes look alike.
    for (QLabel *note : Label3) {
        const QFont fits = fontFittingWidth(fontFittingHeight(note->font(), note->height()), note->text(),
                                            note->contentsRect().width(), 7);
        if (fits.pointSizeF() < notes.pointSizeF())
            notes = fits;
    }
    for (QLabel *note : Label3)
        note->setFont(notes);
    xCmdStop = button(this, "xCmdStop", QStringLiteral("중지"), 8220, 4050, 945, 315);
    xCmdStop->hide();
    // Connected without guarded() because the slot only sets a flag. The click is delivered while
    // psModu2() pumps events.
    connect(xCmdStop, &QPushButton::clicked, this, &frmChangeZip::xCmdStop_Click);
    xChkSuMan = place(new QCheckBox(QStringLiteral("갯수만")), this, "xChkSuMan", 8220, 4470, 945, 255);

    Frame2 = place(new QGroupBox(QStringLiteral("변환정보")), this, "Frame2", 90, 4920, 9045, 3705);
    Frame2->hide();   // shown with the batch fill's part of the window
    place(new QLabel(QStringLiteral("주소시~리")), Frame2, "Label_words", 120, 420, 1000, 255);
    for (int i = 0; i < 6; ++i) {
        xTxtJuso[i] = place(new QLineEdit, Frame2, "xTxtJuso", 1140 + i * 1310, 360, 1250, 315);
        xTxtJuso[i]->setObjectName(QStringLiteral("xTxtJuso_%1").arg(i));
        // The filter is needed for the focus-out that clears mark_, not for keys.
        xTxtJuso[i]->installEventFilter(this);
        connect(xTxtJuso[i], &QLineEdit::textChanged, this,
                [this, i] { guarded(QStringLiteral("xTxtJuso_Change"), [&] { xTxtJuso_Change(i); }); });
    }
    place(new QLabel(QStringLiteral("진행")), Frame2, "Label_count", 120, 900, 1000, 255);
    xTxtCount = place(new QLineEdit, Frame2, "xTxtCount", 1140, 840, 3000, 315);
    xTxtCount->setReadOnly(true);
    Text2 = place(new QLineEdit, this, "Text2", 90, 8670, 9015, 315);

    // The busy box over the list while the service is asked.
    Picture1 = place(new QFrame, this, "Picture1", 2040, 1710, 5055, 825);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    lblMessage = place(new QLabel(QStringLiteral("우편번호 검색중....")), Picture1, "lblMessage", 0, 0, 5055, 825);
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont f = lblMessage->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    lblMessage->setFont(f);
    Picture1->hide();
}

void frmChangeZip::guarded(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void frmChangeZip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The split fills the search box once, when the window opens; a resize keeps what the user typed.
    if (!shown_) {
        // Set before the split runs, so a split that fails is not tried again by a later show
        // event.
        shown_ = true;
        guarded(QStringLiteral("Form_Resize"), [this] { SplitCurrentRoadAddress(); });
    }
    xTxtDong->setFocus();
}

void frmChangeZip::showWords(const std::array<QString, 6> &words)
{
    for (int i = 0; i < 6; ++i) {
        // Without the blocker, textChanged would reach xTxtJuso_Change() and the province word
        // just written would be converted as if the user had typed it.
        const QSignalBlocker quiet(xTxtJuso[i]);
        xTxtJuso[i]->setText(words[i]);
    }
}

// Fills the frame's boxes and the joined line from the two address lines of the group. The search
// box is overwritten only when the split yields a search text, and that text is left selected so
// typing replaces it.
void frmChangeZip::SplitCurrentRoadAddress()
{
    const addresses::RoadSplit r =
        addresses::splitRoadAddress(screen_.txtData(miAddrGroup), screen_.txtData(miAddrGroup + 1),
                                    addresses::SplitVariant::CurrentMember);
    // Cleared first so that a split without a province leaves the mark empty, and the first thing
    // typed into that box is still converted.
    mark_.clear();
    Text2->setText(r.joined);
    showWords(r.words);
    // Filling the province box uses up its first change: a province the split wrote keeps its long form.
    if (!r.words[0].isEmpty())
        mark_ = QStringLiteral("Changed");
    if (!r.search.isEmpty()) {
        xTxtDong->setText(r.search);
        xTxtDong->selectAll();
    }
}

// Converts the province box on its first change after the mark was cleared; the other five boxes
// are ignored. Leaving a box clears the mark, so the next visit converts once more.
void frmChangeZip::xTxtJuso_Change(int index)
{
    if (index != 0 || !mark_.isEmpty())
        return;
    // Must come before setText(): that call emits textChanged and enters this method again, and
    // the mark makes the inner call return.
    mark_ = QStringLiteral("Changed");
    xTxtJuso[0]->setText(gfJusoConv2(xTxtJuso[0]->text()));
}

void frmChangeZip::xCmdFind_Click()
{
    const QString text = addresses::zipWindowSearchText(xTxtDong->text());
    if (text.isEmpty())
        return;
    AddressSearchResult found;
    {
        WaitPointer wait;
        Picture1->show();
        Picture1->raise();
        // repaint() draws at once instead of queueing an update, so the busy box is visible before
        // the search call starts.
        Picture1->repaint();
        found = SearchAddress(state_, text);
        Picture1->hide();
    }
    // Returning before hits_ is replaced keeps an earlier list in step with its rows when the
    // service gives no answer.
    if (!found.answered) {
        MsgBox(AddressSearchFailedText(found.failure), vbOKOnly, state_.gsTitle);
        return;
    }
    hits_ = addresses::addressHits(found.reply);
    if (hits_.isEmpty()) {
        MsgBox(QStringLiteral("우편번호 명부에 없는 주소입니다."), vbOKOnly, state_.gsTitle);
        return;
    }
    if (hits_.size() == 1) {
        screen_.setTxtData(miAddrGroup + 2, hits_.first().zip);
        accept();
        return;
    }
    listZipCode->hide();
    listZipCode->raise();
    listZipCode->clear();
    // The header takes row 0, so hit n of hits_ stands in row n + 1; pick() relies on this offset.
    listZipCode->addItem(addresses::hitListHeader(int(hits_.size())));
    for (const addresses::AddressHit &h : hits_)
        listZipCode->addItem(addresses::hitListRow(h));
    // Row 1 is the first hit. Making it current emits no itemClicked, so nothing is taken until
    // Enter or a click.
    listZipCode->setCurrentRow(1);
    listZipCode->show();
    listZipCode->setFocus();
}

// With three hits, rows 1 to 3 map to hits_ 0 to 2. Row 0 and -1, the value when no row is
// current, fall through to closing.
void frmChangeZip::pick(int row)
{
    if (row >= 1 && row <= hits_.size()) {
        screen_.setTxtData(miAddrGroup + 2, hits_.at(row - 1).zip);
        accept();
        return;
    }
    // The header row closes the window without writing.
    QDialog::reject();
}

bool frmChangeZip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listZipCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the keypad's. Returning true consumes the key, so the
        // dialog does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(QStringLiteral("ListZipCode_KeyPress"), [this] { pick(listZipCode->currentRow()); });
            return true;
        }
    }
    if (watched == xTxtDong && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(QStringLiteral("xCmdFind_Click"), [this] { xCmdFind_Click(); });
            return true;
        }
    }
    // Leaving any of the six boxes arms the province conversion again. The event is not consumed,
    // since the box needs its own focus handling.
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit *box : xTxtJuso)
            if (watched == box)
                mark_.clear();
    return QDialog::eventFilter(watched, event);
}

void frmChangeZip::reject()
{
    if (running_) {
        // The window stays open here: the flag is reported by the batch's next progress callback,
        // and a close request after the run has ended closes it.
        stop_ = true;
        return;
    }
    QDialog::reject();
}

void frmChangeZip::xCmdJunC2_Click()
{
    if (running_)
        return;
    // The button is a toggle: the first click enlarges the window and starts the batch, the next
    // one, after the run, only shrinks it back.
    enlarged_ = !enlarged_;
    resize(width(), twips::px(enlarged_ ? kEnlargedHeight : kNormalHeight));
    Frame2->setVisible(enlarged_);
    SplitCurrentRoadAddress();
    if (enlarged_)
        psModu2();
}

void frmChangeZip::psModu2()
{
    // Set before any event is pumped, because reject() and xCmdJunC2_Click() read it to tell a run
    // in progress.
    running_ = true;
    // A stop left over from an earlier run would otherwise end this one at its first callback.
    stop_ = false;
    const bool countOnly = xChkSuMan->isChecked();
    lblMessage->setText(addresses::kBusyZipFill);
    // The callback delivers user events, so these controls are disabled to keep a search, a pick
    // or a second batch from starting inside the run.
    for (QWidget *w : std::initializer_list<QWidget *>{xCmdJunC2, xChkSuMan, xCmdFind, xTxtDong, listZipCode})
        w->setEnabled(false);
    ProgressBar1->show();
    xCmdStop->show();
    addresses::ZipFillOutcome outcome;
    {
        WaitPointer wait;
        outcome = addresses::fillMissingZips(state_, countOnly, [&](const addresses::ZipFillProgress &p) {
            ProgressBar1->setRange(0, p.total);
            // The position counts from zero: with a total of 200, position 0 shows 1 and position
            // 199 fills the bar.
            ProgressBar1->setValue(p.position + 1);
            Text2->setText(p.split.joined);
            showWords(p.split.words);
            if (p.worked)
                xTxtCount->setText(addresses::zipFillProgressText(p, countOnly));
            // Keeps the window painted and the stop button within reach between searches.
            QCoreApplication::processEvents();
            // Read after the events were processed, so a stop clicked during this callback is
            // reported by this same return.
            return !stop_;
        });
    }
    ProgressBar1->hide();
    xCmdStop->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{xCmdJunC2, xChkSuMan, xCmdFind, xTxtDong, listZipCode})
        w->setEnabled(true);
    // Cleared before the closing message, so the window can be closed normally from then on.
    running_ = false;
    // A run that ended well but found the service down still gets the exclamation icon.
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message, outcome.ok && !outcome.serviceDown ? vbOKOnly : vbExclamation, state_.gsTitle);
}
