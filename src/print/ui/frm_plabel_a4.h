#pragma once
// frmPLabelA4 "A4용지 라벨 인쇄", the option window of print kind 13: the sheet layout and its measures, the first
// label of the first sheet, one-member sheets, a phrase on every label and the places of the lines inside a label.
// The window binds its boxes to LabelA4Settings (print/label_a4.h), which it hands to the preview in the run.
#include "common/app_state.h"
#include "print/label_a4.h"
#include "print/print_run.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {

// One label of the sheet miniature: a white rectangle with a border of width 2.
class LabelShape : public QWidget {
    Q_OBJECT
public:
    explicit LabelShape(QWidget *parent);
    QColor border() const { return border_; }
    void setBorder(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_ = Qt::black;
};

class frmPLabelA4 : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the option files are read (made with their defaults when missing); the captions are the main
    // screen's names of the member fields, which the line boxes show.
    frmPLabelA4(AppState &state, PrintRun &run, const members::Captions &captions, QWidget *parent = nullptr);

    // What the renderer and the page count read: the boxes' values and the line boxes' places.
    LabelA4Settings settings() const;
    int layout() const { return layout_; }

    // The handlers, public for the window tests.
    void xCboKindLabel_Click(int row);
    void xOptLabel_Click(int index);
    void ChkOne_Click();
    void xChkJung_Click();
    void Command2_Click();
    void Command1_Click(int index);

    QComboBox *xCboKindLabel = nullptr;
    QComboBox *xCboColor = nullptr;
    QLineEdit *xTxtA = nullptr;
    QLineEdit *xTxtB = nullptr;
    QLineEdit *xTxtC = nullptr;
    QLineEdit *xTxtD = nullptr;
    QCheckBox *ChkOne = nullptr;
    QLineEdit *txtJang = nullptr;
    QCheckBox *xChkJung = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QLineEdit *, 4> txtJung{};
    QPushButton *Command2 = nullptr;
    std::array<QPushButton *, 2> Command1{};
    QWidget *Shape1 = nullptr;
    QList<LabelShape *> xShapeLabel;
    QList<QRadioButton *> xOptLabel;
    QFrame *FramePos = nullptr;
    QLabel *Picture2 = nullptr;
    std::array<QLabel *, 7> PicJul{};
    QLineEdit *xTxtJon = nullptr;
    QFrame *xShapeOutline = nullptr;   // the label's own size inside FramePos (its step)
    QLabel *xLblNoBarcode = nullptr;   // told on a sheet whose labels have no room for the bars

    // Whether the chosen sheet's labels are wide enough for the postal bars.
    bool sheetHoldsBarcode() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Resize();
    void Form_Unload();
    void psLabelPreview();
    void drawSheet(const LabelA4Layout &l);
    void placeDimensionMarks();
    void showPreview();
    void PicJul_Moved(int index);

    AppState &state_;
    PrintRun &run_;
    members::Captions captions_;

    bool mbLayoutReady = false;
    bool firstDisplay_ = false;   // the window's Tag "처음 디스플레이"
    bool shown_ = false;
    bool unloaded_ = false;
    int layout_ = 4;              // xTxtKind
    int positionsFile_ = 4;       // the line-position file the first display reads
    int firstLabel_ = 0;          // xTxtFirst
    LabelPreview preview_;
    BoxPlace barcode_{240, 1740};
    LabelPositionTable table_{};
    std::array<QFrame *, 4> dimensionLines_{};
    std::array<QLabel *, 4> dimensionLetters_{};
};

// Registers the window as kind 13's option window; the captions are read from the open member file.
void registerLabelA4Window(AppState &state);

} // namespace print
