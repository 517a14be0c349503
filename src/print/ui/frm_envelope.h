#pragma once
// The envelope option screens: frmPutSend (kinds 7, 8, 19), frmJung (18), frmCard (9), frmBig (10) and the
// wrapper screen frmNews (12), one editor whose differences are rows of a table (caption, size, the envelope drawing, the sender block's place,
// the line boxes' sizes, which controls it has). The screen binds its controls to the kind's EnvelopeSettings:
// the loader fills them once, when the screen is first shown; Continue hands the settings to the preview, the
// save writes every file of the screen.
//
// Its parts: the layout table (envelope_look), the drawing (envelope_drawing, with the painted widgets
// drawn_stroke, envelope_mark_drawing, speech_balloon and feed_drawing) and the binders of the sender block
// (envelope_sender_block), the line boxes (envelope_line_boxes) and the phrases (envelope_phrases); the window
// makes them in the order Tab follows and binds the margins, the mark, the counts and the buttons itself.
#include "print/envelope_layout.h"
#include "print/envelope_settings.h"
#include "print/print_run.h"
#include "print/sender_list.h"
#include "print/ui/zip_barcode_sample.h"
#include "members/record_display.h"

#include <QDialog>
#include <QList>
#include <QRectF>
#include <array>
#include <functional>
#include <optional>

struct AppState;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {

class EnvelopeLineBoxes;
class EnvelopePhrases;
class EnvelopeSenderBlock;
struct EnvelopeLook;

// Runs one of the screen's events: a failure is logged under the screen's name and the procedure's, and shown.
struct EnvelopeGuard {
    QString source;
    const QString *title = nullptr;
    void operator()(const QString &procedure, const std::function<void()> &handler) const;
};

// Opens the postage-paid mark editor on the screen's mark values (it changes them when the user confirms).
using MarkEditor = std::function<void(MarkValues &mark, QWidget *parent)>;
void setMarkEditor(MarkEditor editor);

class FrmEnvelope : public QDialog {
    Q_OBJECT
public:
    // printRows: the print table's row count, the number of envelopes offered.
    FrmEnvelope(AppState &state, PrintRun &run, members::RecordValues member, int printRows, QWidget *parent = nullptr);
    ~FrmEnvelope() override;

    // The settings as the controls hold them now (boxes at their stored or dragged places).
    EnvelopeSettings settings() const;

    // The "파일" menu's entries: 0 열기, 1 저장, each through the file dialog of layoutDialog.
    void mnuFileOpen_Click(int index);
    // Once a path is chosen.
    void openLayout(const QString &path);
    void saveLayout(const QString &chosen);
    // The file dialog: the chosen path, empty when cancelled; tests answer it.
    std::function<QString(const LayoutDialog &)> askLayoutPath;

    static QPoint twips(QPoint pixels);
    static QPoint pixels(QPoint twips);

    QWidget *inner = nullptr;   // the screen's inner area, below the menu: the twips are counted from it
    QFrame *Shape1 = nullptr;
    QFrame *FrameSend = nullptr;
    std::array<QCheckBox *, 3> ChkSendMan{};
    std::array<QLineEdit *, kSenderBoxes> txtSend{};
    std::array<QPushButton *, 2> cmdMove{};
    QLabel *lblPos = nullptr;
    std::array<QPushButton *, 3> cmdAddName{};
    std::array<QLabel *, kEnvelopeBoxes> PicJul{};
    std::array<QLineEdit *, 10> Text1{};    // 4..9
    std::array<QLabel *, 7> Label2{};       // 0, 3..6
    std::array<QWidget *, 7> linPaper{};    // the paper-length arrow, shown with Text1(8)
    QWidget *Picture2 = nullptr;            // the balloon; none on frmNews
    QFrame *Picture1 = nullptr;
    std::array<QLineEdit *, 2> Text2{};
    QPushButton *cmdSuPost = nullptr;
    QCheckBox *ChkJung = nullptr;           // none on frmNews, nor txtJung, gLblJung, txtMan, the menu
    std::array<QLineEdit *, 4> txtJung{};
    std::array<QLabel *, 3> gLblJung{};
    QLineEdit *txtMan = nullptr;
    QLineEdit *txtSu = nullptr;             // none on frmCard
    std::array<QRadioButton *, 4> OptPos{}; // frmCard only
    // frmNews only: "2 단"/"3 단" and the wrapper phrases, shown in PicJul(6) and PicJul(7).
    std::array<QRadioButton *, 2> optDan{};
    std::array<QCheckBox *, 2> xChkMun{};
    std::array<QLineEdit *, 2> xTxtMun{}, xTxtMunSize{};
    std::array<QPushButton *, 2> Command1{};   // 0 save and close, 1 preview
    std::array<QAction *, 2> mnuFileOpen{};

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opening();
    void nameControls();
    void buildMargins();
    void buildMark();
    void buildCounts(int below);
    void bindButtons();
    QList<QWidget *> lengthPieces() const;   // Text1(8), its caption and the paper-length arrow
    void showSettings(const EnvelopeSettings &s);
    void ChkSendMan_Click(int index);
    void save();
    void preview();
    void editMark();

    AppState &state_;
    PrintRun &run_;
    members::RecordValues member_;
    int printRows_;
    const EnvelopeLook &look_;
    const int frameHeight_;   // the sender frame in twips, tall enough for line 7 at the default size
    EnvelopeSettings settings_;        // what was read, the boxes' stored places, the mark values
    EnvelopeGuard guarded_;
    EnvelopeSenderBlock *senderBlock_ = nullptr;
    EnvelopeLineBoxes *lineBoxes_ = nullptr;
    EnvelopePhrases *phrases_ = nullptr;
    QList<QWidget *> senderDrawing_;   // the sender margins' arrows and the rule under the block
    bool opened_ = false;              // the opened marker: check boxes act only after the opening
    bool unloaded_ = false;
};

// Registers the screens of kinds 7, 8, 19, 18, 9, 10 and 12 with the print dispatch.
void registerEnvelopeWindows(AppState &state);

} // namespace print
