#pragma once
// The preview's boxes for the giro slips and the label sizes, and its keys: xTxt2Dan with its label "장수내려인쇄"
// (shown for a giro print of one member on a sheet of several slips), the hidden Text1 (옵션/GP2800.brv), the
// size lock "크기고정" of the A4 labels, and the window's arrow keys, which it sees before its boxes: Left and
// Right go to the horizontal bar, Up and Down to the vertical one.
#include "print/renderer.h"

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace print {

class PreviewBoxes : public QObject {
    Q_OBJECT
public:
    PreviewBoxes(QWidget *window, QScrollBar *vertical, QScrollBar *horizontal);
    ~PreviewBoxes() override;

    QLabel *gLbl2Dan = nullptr;
    QLineEdit *xTxt2Dan = nullptr;
    QLineEdit *Text1 = nullptr;          // hidden
    QCheckBox *xChkLock = nullptr;       // kind 13 only

    void load(const PreviewSettings &settings, int printKind, bool slipsDownShown);
    // Text1 and the lock back into the settings, for saving.
    void store(PreviewSettings &settings) const;
    // The giro renderers' values: the margins as the settings hold them, Text1, xTxt2Dan when shown.
    GiroBoxes giro(const PreviewSettings &settings) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QScrollBar *vertical_;
    QScrollBar *horizontal_;
    bool slipsDown_ = false;
};

} // namespace print
