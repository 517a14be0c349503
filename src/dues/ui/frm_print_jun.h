#pragma once
// frmPrintJun (납입증명서): the payment certificates of the members selected in the main list, one A4 page each in
// the order of the selection, previewed a page at a time and printed on the program's current printer. It keeps
// the print font, the chairman's name and the seal option in 옵션/수첩폰트2.brv.
#include "dues/certificate_page.h"
#include "dues/certificate_settings.h"
#include "dues/ui/certificate_opener.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct AppState;

namespace print { class PageView; }

namespace dues {

class FrmPrintJun : public QDialog {
    Q_OBJECT
public:
    FrmPrintJun(AppState &state, CertificateRequest request, QWidget *parent = nullptr);
    ~FrmPrintJun() override;

    QScrollArea *PicFloorOrg = nullptr;
    print::PageView *PicWorker = nullptr;
    QLabel *gLblPage = nullptr;
    std::array<QPushButton *, 4> cmdPage{};   // 처음, 이전, 다음, 끝
    QLineEdit *xTxtFont = nullptr;
    QLineEdit *xTxtName = nullptr;
    QCheckBox *xChkIn = nullptr;              // 직인
    QCheckBox *xChkCurrent = nullptr;         // 현재면
    QPushButton *CmdPrint = nullptr;
    QPushButton *cmdexit = nullptr;
    // Where "PDF 파일" writes: the file dialog; tests give a path. Empty: nothing is printed.
    std::function<QString()> askPdfPath;

    int currentPage() const { return currentPage_; }
    int pageCount() const { return int(request_.selectedKeys.size()); }
    const CertificatePage &page() const { return page_; }
    const QImage &seal() const { return seal_; }

    void cmdPage_Click(int index);
    void CmdPrint_Click();

protected:
    void done(int result) override;

private:
    void buildWidgets();
    // The printer the print button prints on: the one last used, else the default.
    QString printer() const;
    // The page of number p (from 1): its member read by key; past the selection the empty certificate.
    CertificatePage pageFor(int p) const;
    void showPage(int p);
    void drawPreview();

    AppState &state_;
    CertificateRequest request_;
    QString previousTag_;
    QImage seal_;
    CertificatePage page_;
    int currentPage_ = 1;
    bool unloaded_ = false;
};

// Opens the window modally over parent.
void openCertificateWindow(AppState &state, CertificateRequest request, QWidget *parent);
// Sets the window as the certificates' opener.
void registerCertificateWindow(AppState &state);

} // namespace dues
