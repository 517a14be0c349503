#pragma once
// frmBomPrn: the print preview of every print kind. It opens the print table in the list's order, lays the kind
// out (settings, canvas, pages), and draws one page at a time through the kind's renderer into an image at the
// screen's resolution times the zoom.
#include "print/address_block.h"
#include "print/page_tables.h"
#include "print/preview_paging.h"
#include "print/preview_settings.h"
#include "print/print_run.h"
#include "print/renderer.h"

#include <QDialog>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QSet>
#include <array>
#include <memory>
#include <optional>

struct AppState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace print {

class PreviewBoxes;
class PreviewFonts;
class PreviewLogo;
class PreviewRange;

class FrmBomPrn : public QDialog {
    Q_OBJECT
public:
    // rows: the print table; when none is given, the account's print table on gdbTemp is read.
    FrmBomPrn(AppState &state, PrintRun &run, QWidget *parent = nullptr, std::unique_ptr<PrintRows> rows = {});
    ~FrmBomPrn() override;

    QPushButton *Command1 = nullptr;                 // 글꼴 / 적용 (PreviewFonts)
    QComboBox *cboFontName = nullptr;
    QComboBox *xCboPrinter = nullptr;
    QPushButton *cmdOffset = nullptr;                // 인쇄 위치 보정 of the printer in the box
    std::array<QLabel *, kSizeBoxes> lblFontSize{};
    std::array<QComboBox *, kSizeBoxes> cboFontSize{};
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtHa = nullptr;                      // kind 4's footer
    QLineEdit *txtPage = nullptr;
    std::array<QLineEdit *, 2> txtPg{};              // from, to (PreviewRange)
    std::array<QRadioButton *, 3> Option1{};         // 문서 전체, 현재면, 일부분
    std::array<QPushButton *, 4> cmdPage{};          // 처음, 이전, 다음, 끝
    QComboBox *cboZoom = nullptr;                    // 폭 맞춤, 쪽 맞춤, 50 % .. 200 %
    QScrollBar *VScroll1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QWidget *PicFloorOrg = nullptr;                  // the frame the canvas moves in
    QLabel *PicWorker = nullptr;                     // the canvas: the page's image
    QPushButton *cmdexit = nullptr;
    QPushButton *CmdPrint = nullptr;
    PreviewLogo *logo = nullptr;                     // xPicLogo on the canvas, xCmdPicFind, xCmdPicRemove
    PreviewBoxes *boxes = nullptr;                   // xTxt2Dan, Text1, xChkLock; the window's arrow keys
    // Where "PDF 파일" writes: the file dialog; tests give a path. Empty: nothing is printed.
    std::function<QString()> askPdfPath;
    // Whether a layout's font is installed here (fonts.h), asked before a print; tests take fonts away.
    std::function<bool(const QString &)> fontInstalled;

    int mlCurPage = 1;
    int mlPageCount = 0;
    const Paging &paging() const { return paging_; }
    const CanvasSize &canvasSize() const { return canvas_; }
    // The canvas of the page shown (kind 6: every sheet of its member).
    const CanvasSize &shownCanvas() const { return shown_; }
    double zoom() const { return zoom_; }
    const QImage &pageImage() const { return image_; }
    // The pages the print button would print, from the range choice.
    QList<int> printPages() const;
    QString fontName() const { return fontName_; }

    void DrawScreen();
    // The print button: the chosen pages, drawn by the same renderers with the preview flag off, on the printer of
    // the printer box (the kind's paper) or into a PDF file.
    void CmdPrint_Click();
    // Page `pageNumber` as the print button draws it, on any canvas (the last print's origin): tests record it.
    void drawPaperPage(canvas::Canvas &canvas, int pageNumber);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    PageContext pageContext(Primitives &draw, bool preview, int pageNumber) const;
    void loadSettings();
    void recount();
    void goPage(PageButton button);
    void showButtonStates();
    void enterPage();
    void askGiroMargins();
    void applyZoom();
    void placeCanvas();
    double screenDpi() const;
    void redraw();

    AppState &state_;
    PrintRun &run_;
    std::unique_ptr<PrintRows> rows_;
    PreviewSettings settings_;
    PageSetup setup_;
    CanvasSize canvas_;
    CanvasSize shown_;
    Paging paging_;
    QString fontName_;
    QPointF origin_;   // the chosen printer's origin (runOrigin), taken when a page is shown or a run starts
    members::Captions captions_;   // the screen's captions, for the headings of the list layouts
    AddressBlockSettings addressBlock_;   // the recipient lines of the envelope and label kinds
    QSet<QString> toldMissing_;
    double zoom_ = 1;
    QImage image_;
    // What image_ was made for: a page of the same shape is drawn on it again.
    struct ImageShape {
        QSizeF pageMm;
        double dpi = 0, zoom = 0;
        bool operator==(const ImageShape &) const = default;
    } imageShape_;
    // The chosen printer's unprintable margins, asked for that printer and paper.
    struct AskedMargins {
        QString printer;
        QPageLayout paper;
        std::optional<QMarginsF> margins;
    };
    std::optional<AskedMargins> margins_;
    QPointF shownOrigin(const QString &printer);
    bool mbReady = false;
    bool pageFirstShown_ = true;
    bool unloaded_ = false;
    PreviewFonts *fonts_ = nullptr;
    PreviewRange *range_ = nullptr;
};

// Sets the preview window as the opener of every print run's preview.
void registerPreviewWindow(AppState &state);

} // namespace print
