#pragma once
// The giro window's options: "지로 설정" (output month, comma, the rates, the gaps, the giro number, the giro kind
// with the OCR line's place, the sheet length, the first running number), "용지 종류", and the four tabs of texts
// (전체알림, 메모 with the prepared mode, 일반, 항목정의), with the two hidden lists kept for their file. The
// panel shows a GiroOptions record and reads one back; the OCR place's boxes follow the giro kind.
#include "giro/giro_options.h"

#include <QObject>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace giro {

// Typing stops at n characters; a longer value read from its file is shown and kept whole (a maximum length
// would cut it when set).
void limitTyping(QLineEdit *box, int n);

// The panel's widgets, under the window's names.
struct GiroOptionsWidgets {
    QComboBox *cboMonth = nullptr;
    QCheckBox *chkComma = nullptr;
    QLineEdit *txtPersent = nullptr;
    QLineEdit *xTxtOver = nullptr;
    QLineEdit *txtCodeGap = nullptr;
    QLineEdit *txtAmtGap = nullptr;
    std::array<QLineEdit *, 1> txtOcr{};
    QLineEdit *txtLeftOcr = nullptr;
    QLineEdit *txtTopOcr = nullptr;
    QLabel *gLblOcr = nullptr;
    std::array<QRadioButton *, 3> xOptOcr{};   // MICR, OCR, 정액
    std::array<QRadioButton *, kPaperKinds> optPaper{};
    QLineEdit *txtHeight = nullptr;
    QCheckBox *xChkOld = nullptr;
    QLineEdit *xTxtCha = nullptr;
    QLabel *gLblCha = nullptr;
    QTabWidget *tabs = nullptr;   // 전체알림, 메모, 일반, 항목정의
    std::array<QLineEdit *, 12> xTxtJun{};
    std::array<QLineEdit *, 7> xTxtOn{};
    std::array<QLineEdit *, 13> xTxtHang{};
    QComboBox *cboItemOcr = nullptr;   // hidden, kept for its file
    QComboBox *cboFontOcr = nullptr;   // hidden, kept for its file
};

class GiroOptionsPanel : public QObject, public GiroOptionsWidgets {
    Q_OBJECT
public:
    GiroOptionsPanel(QWidget *window, QVBoxLayout *column);

    // The values of the three files read when the window loads: the rates and gaps, the texts, the output month
    // and the prepared mode (the running number's box shown with it).
    void showLoaded(const GiroOptions &o);
    // The values of the OCR file and the sheet kind, read when the window is first shown; `codeCaption` is the
    // caption of the member field the hidden item list offers beside 고유번호.
    void showOcr(const GiroOptions &o, const QString &codeCaption);
    // The OCR place's boxes shown for the giro kind of the option `index` (MICR, OCR, 정액).
    void xOptOcr_Click(int index);
    // `o` with the panel's values.
    GiroOptions read(GiroOptions o) const;

private:
    void build(QWidget *window, QVBoxLayout *column);
};

} // namespace giro
